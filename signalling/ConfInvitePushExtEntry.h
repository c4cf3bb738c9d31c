// CConfInvitePushExtEntry: where a room invitation from the servers enters the plug-in. It
// refuses an invitation by the user's switches, drops repeats, completes the discussion, the
// room id and the room's application information, stores the room data in the room record and
// hands the invitation to the invitation routing. It also answers the tip's buttons (join,
// ignore, the mobile client), tells the user's other terminals, and ends invitations when
// another terminal answered or the room was destroyed.
//
// Created at the audio/video plug-in level; no IJMComponent: its adapters are bound and it sets
// itself as the routing's button sink when it is made, and everything goes when it goes. UI
// thread only.
#pragma once

#include <map>
#include <memory>
#include <set>

#include "AVGKey2CsJobMgr.h"
#include "ConfSessionID.h"
#include "base/ConfJobSinkAdapter.h"
#include "base/JMTimerCallback.h"
#include "base/adapters/AVGPushExt.h"
#include "base/adapters/ConfMsgRouteSink.h"
#include "base/adapters/JMCallback.h"
#include "base/adapters/JMCallbackKey.h"
#include "base/adapters/JMDiscussSink.h"
#include "calyx/AVExtensionEntry.h"
#include "calyx/AppCs0x360.h"
#include "calyx/AppCs0xC1_0xC2.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMString.h"

FOLIO_DEFINE_GUID(CLSID_ConfInvitePushExtEntry, "{A51B5037-7C11-4801-AC23-A7F0BAEB72BD}");

struct IConfInvitePushExtEntry : IAVExtensionEntry {};
FOLIO_DECLARE_IID(IConfInvitePushExtEntry, "{6C2F8E41-3B7A-4D9C-A15E-2F0B9D4C7E13}");

class CConfInvitePushExtEntry : public com::CComObjectRootEx,
                                public IConfInvitePushExtEntry,
                                public com::IProvideClassInfoImpl<> {
public:
    // The step report timer and its period.
    static constexpr DWORD kStepReportTimer = 1;
    static constexpr DWORD kStepReportPeriodMs = 2000;

    CConfInvitePushExtEntry();
    ~CConfInvitePushExtEntry();
    CConfInvitePushExtEntry(const CConfInvitePushExtEntry&) = delete;
    CConfInvitePushExtEntry& operator=(const CConfInvitePushExtEntry&) = delete;

    FOLIO_COM_MAP(CConfInvitePushExtEntry, IConfInvitePushExtEntry,
                  com::Via<IAVExtensionEntry, IConfInvitePushExtEntry>, IProvideClassInfo)

    // The listener of the invitation, room-destroyed or terminal-sync push; E_NOINTERFACE
    // for any other point.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    // --- the invitation's intake and completion ---
    HRESULT InvitePush_OnRecvData(DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData);
    // A conference of that session runs (its state is not 0).
    BOOL HasRunningSession(const tagConfSessionID& csid);
    HRESULT UpdateDiscInfo(DWORD dwDiscUin);
    HRESULT UpdateDiscInfo_OnCallback(LONG nResult, DWORD dwDiscUin, IJMData* pReply);
    HRESULT QueryDiscRoomID(const tagConfSessionID& csid, IJMData* pData);
    HRESULT OnGetConfRoomID(VPCConfJobResult emResult, ULONGLONG u64Uin, DWORD dwSessionType, DWORD dwNewRoomID);
    // The room record's "needs application information" mark; 1 without a service or record.
    DWORD NeedFetchAppInfo(DWORD dwUin, int nChatType, IJMData* pData);
    HRESULT FetchAppInfo(DWORD dwUin, int nChatType);
    HRESULT FetchDiscAppInfo_OnCallback(LONG nResult, DWORD dwKey, IJMData* pReply);
    // Puts the room id, the room key and the relation kind (and each application information
    // given) into the session's room record; FALSE when the record cannot be had.
    BOOL SaveInviteRoomData(const tagConfSessionID& csid, IJMData* pInvite, IJMData* pAppInfo);
    HRESULT HandleInvite(const tagConfSessionID& csid, IJMData* pData);
    // Ends the one-to-one call with the inviter and restores its last status into the start
    // type and the options; FALSE when the status could not be read.
    BOOL FindTransFromSession(DWORD dwInviter, DWORD* pulNewStartType, IJMData* pOut);
    HRESULT OnInviteStepTimer(DWORD dwTimerId);
    // An invitation of that session is being completed.
    bool IsInvitePending(const tagConfSessionID& csid) const { return m_mapPendingInvite.count(csid) != 0; }

    // --- the answers ---
    HRESULT OnCtrlClick(BSTR bsCtrl, DWORD dwUin, int nChatType, IJMData* pData);
    HRESULT StartSession(tagConfSessionID csid, BOOL bGetLastStatus, DWORD dwTransFromUin, DWORD ulNewStartType,
                         IJMData* pData);
    // TRUE when the conference may move to the mobile client at once; otherwise the mobile
    // client is asked about and the answer decides what the user sees.
    BOOL ConfirmSwitchToMobile(BSTR bsKey, BOOL bShare);
    HRESULT GetMobileOrbInfo_OnCallback(LONG nResult, IJMData* pData);
    // Tells the user's other terminals that this one ignored or closed the invitation; TRUE
    // when the sync was sent.
    BOOL SyncJoinOperation(DWORD dwUin, int nChatType);
    HRESULT OnSyncJoinOperationResult(LONG nResult, DWORD dwKey, IJMData* pReply);
    HRESULT TermOptSyncPush_OnRecvData(DWORD dwOperation, DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData);
    HRESULT RoomDestroyPush_OnRecvData(DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData);
    void OnInterviewRoomDestroyed(DWORD dwDiscUin);

private:
    // The tip that asked to switch to the mobile client.
    struct tagSwitchTip {
        CJMBSTR bsType;
        CJMBSTR bsKey;
        BOOL bShare = FALSE;
    };

    // The answer of a refused one-to-one invitation, as "ignore" without the click's report.
    void RefuseInvite(const tagConfSessionID& csid, IJMData* pData);
    // What "ignore" does besides its report: the inviter of a one-to-one chat hears embedded
    // command 2, and the other terminals the sync.
    void IgnoreInvite(DWORD dwUin, int nChatType);
    void SendAutoRefuseMsg(DWORD dwUin, int nChatType, DWORD dwFlag, const CJMStringW& strText, DWORD dwReserved);
    void ClearSwitchTip();
    CJMComPtr<IJMData> TakePending(const tagConfSessionID& csid);

    CAVGInvitePushExtPtr<CConfInvitePushExtEntry> m_spInvitePush{this};
    CAVGRoomDestroyPushExtPtr<CConfInvitePushExtEntry> m_spRoomDestroyPush{this};
    CAVGTermOptSyncPushExtPtr<CConfInvitePushExtEntry> m_spTermOptSyncPush{this};
    CJMDiscussSinkPtr<CConfInvitePushExtEntry> m_spDiscussSink{this};
    CJMCallbackKeyPtr<CConfInvitePushExtEntry> m_spAppInfoCallback{this};
    CConfMsgRouteSinkPtr<CConfInvitePushExtEntry> m_spRouteSink{this};
    CJMCallbackKeyPtr<CConfInvitePushExtEntry> m_spSyncCallback{this};
    CJMCallbackPtr<CConfInvitePushExtEntry> m_spMobileCallback{this};
    CConfJobSinkPtr<CConfInvitePushExtEntry> m_spJobSink{this};
    CJMTimerCallbackPtr<CConfInvitePushExtEntry> m_spTimer{this};

    std::map<tagConfSessionID, CJMComPtr<IJMData>> m_mapPendingInvite;
    std::map<tagConfSessionID, DWORD> m_mapRoomIdQuery;
    CAVGKey2CsJobMgrT<tagConfSessionID, AppCs0x360::CCsJob> m_jobsAppInfo;
    std::set<DWORD> m_setCreatedDisc;
    std::set<tagConfSessionID> m_setStepReport;
    std::unique_ptr<AppCs0xC1_0xC2::CCsJob> m_pSyncJob;
    tagSwitchTip m_switchTip;
};
