// CJoinGAVMgr: joins a group's audio conference from a link. The link's encrypted room
// information goes to the server (command 0x42c); on the verdict the manager opens the group
// chat and starts an audio session in it, waits until the user has become a member of the
// group, or shows the group's card or an error. Created by the host; belongs to no session.
#pragma once

#include <map>

#include "base/adapters/CVPExt.h"
#include "base/adapters/JMCallbackKey.h"
#include "base/adapters/JMGroupEventExt.h"
#include "base/adapters/JMNetSendSink.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"
#include "hearth/JMString.h"
#include "hearth/SpinLock.h"
#include "vovido/MessageBox.h"

FOLIO_DEFINE_GUID(CLSID_JoinGAVMgr, "{CD62CB34-E74D-4519-A7A3-E77036EDBB48}");

class CJoinGAVMgr : public com::CComObjectRootEx,
                    public com::IDispatchImpl<IJMExtensionProvider>,
                    public com::IProvideClassInfoImpl<> {
public:
    // An admitted join waits this long after its verdict for the user's membership.
    static constexpr DWORD kJoinWaitMs = 120000;

    CJoinGAVMgr() = default;
    ~CJoinGAVMgr();
    CJoinGAVMgr(const CJoinGAVMgr&) = delete;
    CJoinGAVMgr& operator=(const CJoinGAVMgr&) = delete;

    FOLIO_COM_MAP(CJoinGAVMgr, IJMExtensionProvider, IJMComponent, com::Via<IDispatch, IJMExtensionProvider>,
                  IProvideClassInfo)

    // IJMComponent: binds the handlers and registers the group-event listener; the stop
    // unbinds and unregisters them and forgets every waiting join and refusal.
    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override;
    // IJMExtensionProvider: the adapter for ICVPExt; S_OK with nothing written for any other point.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

private:
    // Waiting joins (PendingJoinMap): the user's membership is awaited (0) or was reported (1).
    enum : DWORD { kWaitingForMember = 0, kMemberReported = 1 };
    struct PendingJoin {
        DWORD dwState = kWaitingForMember;
        DWORD dwVerdictTick = 0;
    };
    // A refusal waiting for the group's card (JoinResultMap).
    struct JoinResult {
        INT nVerifyStatus = 99;
        CJMStringW strWording;
    };

    HRESULT OnCVPCall(BSTR bsModule, BSTR bsCommand, IJMData* pParams);
    HRESULT OnRecvReply(IJMData* pReply, IJMData* pSent);
    HRESULT OnTimeOut(IJMData* pSent);
    HRESULT OnFingerByUrlCallback(LONG nResult, DWORD dwKey, IJMData* pData);
    HRESULT OnGroupEvent(INT nEvent, DWORD dwGroupCode, IJMData* pData);

    HRESULT CheckOfflineAndPrompt();
    HRESULT JoinGroup(IJMBuffer* pRoomInfo);
    void HandleReqSucceeded(DWORD dwGroupCode);
    BOOL IsGroupMember(DWORD dwGroupCode);
    void RequestFingerByUrl(DWORD dwGroupCode);
    void FingerFinshJoinGroup(IJMData* pData);
    HRESULT ShowErrorTips(const CJMStringW& strText);
    // Under the pending lock: the waiting joins whose time is up go.
    void DropExpiredLocked(DWORD dwNow);

    CCVPExtPtr<CJoinGAVMgr> m_spCVPExt{this};
    CJMNetSendSinkPtr<CJoinGAVMgr> m_spSendSink{this};
    CJMCallbackKeyPtr<CJoinGAVMgr> m_spFingerCallback{this};
    CJMGroupEventExtPtr<CJoinGAVMgr> m_spGroupEventExt{this};
    CJMComPtr<IJMMessageBox> m_spMsgBox;  // the error box still open
    std::map<DWORD, PendingJoin> m_PendingJoinMap;
    Util::CJMSpinLock m_pendingLock;
    std::map<DWORD, JoinResult> m_JoinResultMap;
    Util::CJMSpinLock m_resultLock;
    BOOL m_bRegistered = FALSE;
};
