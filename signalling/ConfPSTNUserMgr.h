// CConfPSTNUserMgr: the members who joined a discussion conference by telephone. Per session
// it keeps the phone members as the room reports them, tells the chat when one enters or
// leaves the call, warns once per running session that phone members cannot read the chat,
// looks up each member's account identifier (ksvc 0xA02) for a masked display name, and gives
// the member lists the nodes and display data of the phone members. Every change of a list
// raises a discussion member-change event, so that the member lists refresh.
//
// The host creates it as a component; others reach it as the service of IConfPSTNUserMgr.
// UI thread only.
#pragma once

#include <map>
#include <vector>

#include "IConfPSTNUserMgr.h"
#include "base/adapters/AVGSessionExtEvt.h"
#include "base/adapters/JMDiscussEventExt.h"
#include "base/adapters/KSVCRequestSink.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"
#include "hearth/JMString.h"

namespace ksvc_0xa02 {
class CKsvcJob;
}  // namespace ksvc_0xa02

FOLIO_DEFINE_GUID(CLSID_ConfPSTNUserMgr, "{D3D53431-BDE0-4F14-B908-BC69E48A728A}");

// The look-up of one tinyid's account identifier.
struct tagPSTNPhoneInfo {
    enum EState : DWORD {
        kNotAsked = 0,  // a request may be sent
        kReceived = 2,  // the identifier is known
        kFailed = 3,    // the look-up failed
    };
    CJMStringW strIdentifier;  // empty until known
    DWORD dwState = kNotAsked;
    tagConfSessionID sessionID;  // the session that asked: its member change is raised on the answer
};

class CConfPSTNUserMgr : public com::CComObjectRootEx,
                         public com::IDispatchImpl<IJMExtensionProvider>,
                         public IConfPSTNUserMgr,
                         public com::IProvideClassInfoImpl<> {
public:
    // Binds the adapters and registers the discussion-event listener with the host core.
    CConfPSTNUserMgr();
    // Detaches and unregisters the adapters; the pending look-ups go.
    ~CConfPSTNUserMgr();
    CConfPSTNUserMgr(const CConfPSTNUserMgr&) = delete;
    CConfPSTNUserMgr& operator=(const CConfPSTNUserMgr&) = delete;

    FOLIO_COM_MAP(CConfPSTNUserMgr, IJMComponent, com::Via<IDispatch, IJMExtensionProvider>, IJMExtensionProvider,
                  IConfPSTNUserMgr, IProvideClassInfo)

    // IJMComponent: the constructor and the destructor do the work.
    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }
    // IJMExtensionProvider: the session-event listener for IAVGSessionExtEvt; S_OK and nothing
    // for any other point.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    // IConfPSTNUserMgr
    HRESULT STDMETHODCALLTYPE Reserved(DWORD dwArg1, DWORD dwArg2) override;
    HRESULT STDMETHODCALLTYPE GetPSTNUserList(tagConfSessionID csid, std::vector<tagPSTNUserInfo>* pList) override;
    HRESULT STDMETHODCALLTYPE GetPSTNUserNodeData(DWORD dwDiscussUin, ULONGLONG u64MemberUin, BYTE cMemberType,
                                                  DWORD dwReserved, IJMData** ppData) override;
    HRESULT STDMETHODCALLTYPE AddPSTNUserList(tagConfSessionID csid, const std::vector<tagPSTNUserInfo>& list) override;
    HRESULT STDMETHODCALLTYPE RemovePSTNUserList(tagConfSessionID csid,
                                                 const std::vector<tagPSTNUserInfo>& list) override;
    HRESULT STDMETHODCALLTYPE RemoveAllPSTNUser(tagConfSessionID csid) override;
    HRESULT STDMETHODCALLTYPE SendGetPhoneNum(tagConfSessionID csid, ULONGLONG u64TinyId) override;
    HRESULT STDMETHODCALLTYPE GetPSTNUserNodeList(DWORD dwDiscussUin, IJMArray** ppNodes) override;

    // The display name of a phone member: the part of its identifier between the first and
    // the next "-", masked when longer than 5 characters; a default text while unknown.
    CJMStringW GetPSTNUserDisplayName(ULONGLONG u64Uin) const;

private:
    struct tagTipState {
        BOOL bRunning = FALSE;
        BOOL bShown = FALSE;  // the cannot-read warning
    };

    // Host callbacks.
    HRESULT OnAVGSessionExtEvt(INT nEvt, IJMData* pEvtInfo);
    HRESULT OnDiscussMsgOrSent(DWORD dwParam, DWORD dwDiscussUin, DWORD dwMsgType, IJMArray* pMsgs);
    HRESULT OnPhoneIdResponse(BOOL bSuccess, KSVCSoloJob::CBaseRspDataV* pRspData);

    // TRUE when the merge changed the list; a member who left the call goes to *pHangUp when
    // given instead of counting as a change.
    BOOL AddPSTNUserInternal(const tagConfSessionID& csid, const tagPSTNUserInfo& member,
                             std::vector<tagPSTNUserInfo>* pHangUp);
    BOOL RemovePSTNUserInternal(const tagConfSessionID& csid, const tagPSTNUserInfo& member);
    // A newly listed member: its look-up starts unless one was answered already; TRUE.
    BOOL StartLookUp(const tagConfSessionID& csid, ULONGLONG u64TinyId);
    BOOL FindPSTNUser(const tagConfSessionID& csid, ULONGLONG u64Uin, BYTE cMemberType, tagPSTNUserInfo& info);
    // The in-call flag follows the list: whether some listed member is in the call.
    void UpdateInCallFlag(const tagConfSessionID& csid);
    BOOL IsInCallFlagSet(const tagConfSessionID& csid) const;

    void HandleOnPhoneIdGet(ULONGLONG u64TinyId, const CJMStringW& strIdentifier);
    void HandleOnPhoneIdGetFail(ULONGLONG u64TinyId);

    void WriteEnterTip(const tagConfSessionID& csid, ULONGLONG u64Uin);
    void WriteQuitTip(const tagConfSessionID& csid, ULONGLONG u64Uin);
    void WriteTip(const tagConfSessionID& csid, const CJMStringW& strText);
    void ShowPSTNCannotRecvMsgTip(DWORD dwDiscussUin);
    void NotifyDiscMemberChange(const tagConfSessionID& csid);
    void LogPSTNUserList(const tagConfSessionID& csid);

    std::map<tagConfSessionID, std::vector<tagPSTNUserInfo>> m_mapPSTNUserList;
    std::map<ULONGLONG, tagPSTNPhoneInfo> m_mapPhoneInfo;
    CAVGSessionExtEvtPtr<CConfPSTNUserMgr> m_spSessionEvt{this};
    CJMDiscussEventExtPtr<CConfPSTNUserMgr> m_spDiscussEvt{this};
    std::map<tagConfSessionID, BOOL> m_mapInCall;
    std::map<tagConfSessionID, tagTipState> m_mapTipState;
    std::map<ULONGLONG, CJMComPtr<ksvc_0xa02::CKsvcJob>> m_mapPendingJobs;
    CKSVCRequestSinkPtr<CConfPSTNUserMgr> m_spRequestSink{this};
};
