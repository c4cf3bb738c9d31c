// What the three relation adapters (buddy, discussion, group) have in common: the account and
// bag they are bound to, the chat window, the stored flags, the go-back text, the quick-bar
// extension elements and the invitation, one at a time. Each relation fills in the rest.
#pragma once

#include <deque>
#include <memory>

#include "IConfAdapterLogic.h"
#include "base/InviteInfo.h"
#include "base/adapters/JMCallbackKey.h"
#include "calyx/AppCs0x103_0x104.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"

struct IConfSession;

// The facts of one relation.
struct tagAdapterRelation {
    int nChatType;                // 0 buddy, 3 discussion, 1 group
    LPCWSTR pszTag;               // of the adapter's log records
    DWORD dwInviteVideoMode;      // sent with the invitation
    const GUID* pTopbarExtId;     // under which the top toolbar places the relation's buttons
    BOOL bOneToOne;               // GetOneToOneFlag, GetOneToOneFlag2
    BOOL bFlag0;                  // GetFlag index 0
    BOOL bFlag1;                  // GetFlag index 1
    BOOL bFlag2AlwaysOn;          // GetFlag index 2: TRUE, or the host feature's answer
    LPCWSTR pszGoBackTextId;      // the text of "GoBackBtn"
    LPCWSTR pszInviteReplyLog;    // logged with the invitation reply's result
};

// Shows or hides the relation's quick-bar extension elements of the chat window: each name in
// the container, when present; nothing without a container or for another chat type.
void SetQuickbarExtVisible(int nChatType, BOOL bVisible, IZKElement* pContainer);


class CConfAdapterLogicBase : public com::CComObjectRootEx,
                              public IConfAdapterLogic,
                              public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CConfAdapterLogicBase, IConfAdapterLogic, IProvideClassInfo)

    explicit CConfAdapterLogicBase(const tagAdapterRelation& relation);
    // A pending invitation's reply never comes now.
    virtual ~CConfAdapterLogicBase();
    CConfAdapterLogicBase(const CConfAdapterLogicBase&) = delete;
    CConfAdapterLogicBase& operator=(const CConfAdapterLogicBase&) = delete;

    HRESULT STDMETHODCALLTYPE Reserved() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Initialize(DWORD dwUin, IJMData* pParams) override;
    HRESULT STDMETHODCALLTYPE GetChatFrameWin(IZKWin** ppWin) override;
    HRESULT STDMETHODCALLTYPE GetMainHWnd(HWND* phWnd) override;
    HRESULT STDMETHODCALLTYPE InviteUsers(CInviteInfo* pInfo) override;
    HRESULT STDMETHODCALLTYPE OnAddMember(tagLastConfStatus*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UpdateAVPanel() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SelectSidebarConfTab() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOneToOneFlag(BOOL* pbFlag) override;
    HRESULT STDMETHODCALLTYPE GetOneToOneFlag2(BOOL* pbFlag) override { return GetOneToOneFlag(pbFlag); }
    HRESULT STDMETHODCALLTYPE GetTopbarExtId(GUID* pId) override;
    HRESULT STDMETHODCALLTYPE GetFlag(int nIndex, BOOL* pbFlag) override;
    HRESULT STDMETHODCALLTYPE HideInfoTabBtn(BOOL, IZKElement*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowQuickbarExt(BOOL bShow, IZKElement* pContainer) override;
    HRESULT STDMETHODCALLTYPE ShowRelationPanels(BOOL, IZKElement*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE WrapSidebarLogic(IZKElement* pSidebar) override;
    HRESULT STDMETHODCALLTYPE CreateGoBackBtn(IZKElement* pParent) override;
    HRESULT STDMETHODCALLTYPE CreateSpecialLogic(IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindSession() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AttachMemberList(IZKElement*, IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowIndWndMemberList(BOOL, DWORD, IZKElement*, IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return E_NOTIMPL; }

    DWORD Uin() const { return m_dwUin; }

protected:
    // Invitation steps of the relation: the invitees when the record has none, and the start
    // reason of an invitation whose invitees join without asking.
    virtual void BuildInvitees(CInviteInfo* pInfo) = 0;
    // What the relation tells before its invitation goes out; nothing by default.
    virtual void BeforeInvite(CInviteInfo*) {}
    virtual void DeriveStartReason(CInviteInfo* pInfo);
    // The sidebar-logic wrapper of the relation's kind, holding the host logic; null when the
    // logic is not of that kind.
    virtual CJMComPtr<IUnknown> WrapHostSidebarLogic(IUnknown* pHostLogic) = 0;

    // The session the kept bag holds under "pConfSession", or null.
    CJMComPtr<IConfSession> SessionInParams() const;
    const tagAdapterRelation& Relation() const { return m_relation; }

    DWORD m_dwUin = 0;
    CJMComPtr<IJMData> m_spParams;

private:
    // Steps 3 to 7 of an invitation: the job, the invitees, the start reason, the command.
    HRESULT SendInvite(CInviteInfo* pInfo);
    HRESULT OnInviteCallback(LONG nResult, DWORD dwKey, IJMData* pReply);

    const tagAdapterRelation m_relation;
    std::unique_ptr<AppCs0x103_0x104::CCsJob> m_pInviteJob;
    // Invitations that came while one had no reply; each is sent when the one before it has
    // its reply.
    std::deque<CJMComPtr<CInviteInfo>> m_waitingInvites;
    CJMCallbackKeyPtr<CConfAdapterLogicBase> m_spInviteReply{this};
};
