// The relation adapters of buddy chats, discussions and groups.
#pragma once

#include "ConfMemberList.h"
#include "ConfWindowCtrl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/YKChatFrameExt.h"
#include "entries/adapters/ConfAdapterLogicBase.h"
#include "entries/create/CreateMgrAdapters.h"

FOLIO_DEFINE_GUID(CLSID_ConfBuddyAdapterLogic, "{28DF88D4-FA85-4002-B81B-C809CFFFD18E}");
FOLIO_DEFINE_GUID(CLSID_ConfDiscAdapterLogic, "{D221EB70-D55E-43E2-9830-71ADA3ED3D23}");
FOLIO_DEFINE_GUID(CLSID_ConfGroupAdapterLogic, "{332248A1-DF06-4DEE-BBCD-A4C110EB8581}");

// A one-to-one buddy chat: it tells the buddy by a client-to-client tip that an invitation is
// on its way, turns the toolbar's add-member action into the upgrade to a new group, and holds
// back its quick-bar extension until the chat's quick bar is built (chat-frame event 61).
class CConfBuddyAdapterLogic : public CConfAdapterLogicBase {
public:
    CConfBuddyAdapterLogic();
    ~CConfBuddyAdapterLogic() override;

    // The create-group manager's upgrade with the buddy and the conference's status; E_FAIL
    // without the manager.
    HRESULT STDMETHODCALLTYPE OnAddMember(tagLastConfStatus* pStatus) override;
    // Refreshes the buddy chat toolbar's conference items.
    HRESULT STDMETHODCALLTYPE UpdateAVPanel() override;
    // Drops a quick-bar wait; E_NOTIMPL in every case.
    HRESULT STDMETHODCALLTYPE Uninitialize() override;

    HRESULT STDMETHODCALLTYPE GetDisplayName(CJMStringW* pName) override;
    HRESULT STDMETHODCALLTYPE GetMutexText(CJMStringW* pText, int eStartType) override;
    HRESULT STDMETHODCALLTYPE GetWaitingText(BSTR* pbsText) override;
    // The buddy, then the own account.
    HRESULT STDMETHODCALLTYPE GetMemberList(IJMArray** ppList) override;
    HRESULT STDMETHODCALLTYPE RequestRoom(AppCs0x01_0x02::CCsJob* pJob, DWORD dwUin,
                                          IJMCallbackKey* pCallback) override;
    // At once when the chat's quick bar is built; otherwise kept (bShow with the container)
    // until the buddy chat's event 61 says it is. E_INVALIDARG without a container.
    HRESULT STDMETHODCALLTYPE ShowQuickbarExt(BOOL bShow, IZKElement* pContainer) override;

    // The create-group manager's question once the contacts are chosen: the upgrade is
    // cancelled (*pbCancelStartSession TRUE) when the buddy conference no longer runs.
    HRESULT OnSelContactFinish(DWORD dwUin, BOOL* pbCancelStartSession);
    // The chat window's event while the quick bar is awaited.
    HRESULT OnChatFrameEvent(DWORD dwUin, INT nEvent, IJMData* pData);

    // TRUE while a quick-bar wait is registered.
    BOOL IsWaitingForQuickbar() const { return m_spWaitingContainer != nullptr; }

protected:
    void BuildInvitees(CInviteInfo* pInfo) override;
    // The client-to-client tip, unless the buddy is 0 or the user.
    void BeforeInvite(CInviteInfo* pInfo) override;
    void DeriveStartReason(CInviteInfo* pInfo) override;
    CJMComPtr<IUnknown> WrapHostSidebarLogic(IUnknown* pHostLogic) override;

private:
    void SendInviteTip();
    void StopQuickbarWait();

    const DWORD m_dwSelfUin;
    CYKChatFrameExtPtr<CConfBuddyAdapterLogic> m_spChatFrameExt{this};
    CJMComPtr<IZKElement> m_spWaitingContainer;
    BOOL m_bWaitingShow = FALSE;
    CConfCreateGroupSinkPtr<CConfBuddyAdapterLogic> m_spCreateGroupSink{this};
};

// A discussion.
class CConfDiscAdapterLogic : public CConfAdapterLogicBase {
public:
    CConfDiscAdapterLogic();

    // Binds the account and bag, then the session helper.
    HRESULT STDMETHODCALLTYPE Initialize(DWORD dwUin, IJMData* pParams) override;
    HRESULT STDMETHODCALLTYPE GetDisplayName(CJMStringW* pName) override;
    HRESULT STDMETHODCALLTYPE GetMutexText(CJMStringW* pText, int eStartType) override;
    HRESULT STDMETHODCALLTYPE GetWaitingText(BSTR* pbsText) override;
    HRESULT STDMETHODCALLTYPE GetMemberList(IJMArray** ppList) override;
    HRESULT STDMETHODCALLTYPE RequestRoom(AppCs0x01_0x02::CCsJob* pJob, DWORD dwUin,
                                          IJMCallbackKey* pCallback) override;
    // The member-add discussion event to the discussion-event listeners.
    HRESULT STDMETHODCALLTYPE OnAddMember(tagLastConfStatus* pStatus) override;
    // The sidebar marquee and the discussion's conference toolbar items.
    HRESULT STDMETHODCALLTYPE UpdateAVPanel() override;
    HRESULT STDMETHODCALLTYPE CreateSpecialLogic(IUnknown* pTarget) override;
    // Binds the discussion's flag object (its member-list node manager) to the kept session,
    // once.
    HRESULT STDMETHODCALLTYPE BindSession() override;
    // The data of the parent's "DiscussMemList" to the target's member-list hand-over.
    HRESULT STDMETHODCALLTYPE AttachMemberList(IZKElement* pParent, IUnknown* pTarget) override;

protected:
    // The discussion's members, the own account left out.
    void BuildInvitees(CInviteInfo* pInfo) override;
    CJMComPtr<IUnknown> WrapHostSidebarLogic(IUnknown* pHostLogic) override;

private:
    CJMComPtr<IUnknown> m_spDiscFlagObject;
};

// A group. For its session it also owns the member list of the conference's own window: the
// group's node manager, the host's member-list control and its event handler.
class CConfGroupAdapterLogic : public CConfAdapterLogicBase {
public:
    CConfGroupAdapterLogic();

    HRESULT STDMETHODCALLTYPE Initialize(DWORD dwUin, IJMData* pParams) override;
    // The window of the session's main control when the bag holds a session, else the chat's.
    HRESULT STDMETHODCALLTYPE GetMainHWnd(HWND* phWnd) override;
    HRESULT STDMETHODCALLTYPE GetDisplayName(CJMStringW* pName) override;
    // "AVMutex_Group_Audio" whatever the start type.
    HRESULT STDMETHODCALLTYPE GetMutexText(CJMStringW* pText, int eStartType) override;
    HRESULT STDMETHODCALLTYPE GetWaitingText(BSTR* pbsText) override;
    HRESULT STDMETHODCALLTYPE GetMemberList(IJMArray** ppList) override;
    HRESULT STDMETHODCALLTYPE RequestRoom(AppCs0x01_0x02::CCsJob* pJob, DWORD dwUin,
                                          IJMCallbackKey* pCallback) override;
    HRESULT STDMETHODCALLTYPE HideInfoTabBtn(BOOL bHide, IZKElement* pContainer) override;
    HRESULT STDMETHODCALLTYPE ShowRelationPanels(BOOL bShow, IZKElement* pContainer) override;
    // The group's select-contact panel through the listeners that show it.
    HRESULT STDMETHODCALLTYPE OnAddMember(tagLastConfStatus* pStatus) override;
    // The group's sidebar panel and the session's marquee; S_FALSE without a session or its
    // sidebar logic.
    HRESULT STDMETHODCALLTYPE UpdateAVPanel() override;
    HRESULT STDMETHODCALLTYPE SelectSidebarConfTab() override;
    HRESULT STDMETHODCALLTYPE CreateSpecialLogic(IUnknown* pTarget) override;
    // Makes and binds the group's node manager for the kept session, once.
    HRESULT STDMETHODCALLTYPE BindSession() override;
    // The independent window's member list, when there is one, to the target.
    HRESULT STDMETHODCALLTYPE AttachMemberList(IZKElement* pParent, IUnknown* pTarget) override;
    // bCreate: makes the list (or passes pArg to its handler) and moves it under pParent;
    // otherwise takes the list out of its parent when dwKey is the one it was shown with.
    HRESULT STDMETHODCALLTYPE ShowIndWndMemberList(BOOL bCreate, DWORD dwKey, IZKElement* pParent,
                                                   IUnknown* pArg) override;
    // Destroys the independent list and lets go of it, its handler and the node manager.
    HRESULT STDMETHODCALLTYPE Uninitialize() override;

    ~CConfGroupAdapterLogic() override;

protected:
    // The record's invitees go out as they are.
    void BuildInvitees(CInviteInfo*) override {}
    CJMComPtr<IUnknown> WrapHostSidebarLogic(IUnknown* pHostLogic) override;

private:
    BOOL CreateIndWndMemberList(IZKElement* pParent, IUnknown* pArg);
    HRESULT OnIndWndMemListDestroy(IJMData* pParam);
    void ReleaseMemberListObjects();

    CJMComPtr<IConfGroupMemListNodeMgrLogic> m_spNodeMgr;
    DWORD m_dwIndListKey = 0;
    CJMComPtr<IZKMemberListCtrl> m_spIndList;
    CJMComPtr<IConfIndMemListEvtHandler> m_spIndListHandler;
    CZKEventListenerHelper<CConfGroupAdapterLogic> m_listListener{this};
};

// A new adapter of the session kind (2 buddy, 1 discussion, 3 group) with one reference; null
// for another kind.
CJMComPtr<IConfAdapterLogic> NewRelationAdapter(DWORD dwSessionType);
