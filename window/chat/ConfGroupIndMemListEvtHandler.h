// CConfGroupIndMemListEvtHandler: the handler of the group's member list in the independent
// conference window. It keeps the list's title (members joined of members in the group), turns
// contact and group changes into row updates and one coalesced refresh, opens a temporary chat
// with a member and shows the member menu and the list's extension menu. UI thread only.
#pragma once

#include "ConfMemberList.h"
#include "ConfSessionID.h"
#include "ConfWindowCtrl.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/ConfJoinedUserInfoExt.h"
#include "base/adapters/JMGroupEventExt.h"
#include "base/adapters/JMIMContactInfoEvtExt.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "zk/MemberListRows.h"

// One object serves one group and one list, both given by Init. The extension, timer and idle
// members hold a pointer back to it, so they must be torn down before it goes.
class CConfGroupIndMemListEvtHandler : public com::CComObjectRootEx,
                                       public IConfIndMemListEvtHandler,
                                       public com::IProvideClassInfoImpl<> {
public:
    static constexpr const CLSID& kClassId = CLSID_ConfGroupIndMemListEvtHandler;
    static constexpr DWORD kRefreshTimer = 1;
    // Group reloads wait longer than contact changes, so a run of group events gathers into one
    // refresh.
    static constexpr DWORD kGroupRefreshMs = 2000;
    static constexpr DWORD kContactRefreshMs = 200;
    static constexpr DWORD kGroupStatReport = 0x8002D37;
    FOLIO_COM_MAP(CConfGroupIndMemListEvtHandler, IConfIndMemListEvtHandler, IProvideClassInfo)

    CConfGroupIndMemListEvtHandler();
    ~CConfGroupIndMemListEvtHandler();

    HRESULT STDMETHODCALLTYPE Init(DWORD dwGroupUin, IZKElement* pMemberList, IUnknown* pTitle) override;
    void STDMETHODCALLTYPE SetTitleElement(IUnknown* pTitle) override;

private:
    // Built from the group number on each call, so it is right only after Init. Both conference
    // callbacks compare their session with it to drop events of other conferences.
    tagConfSessionID SessionID() const { return tagConfSessionID{m_dwGroupUin, 3}; }
    void UpdateTitle();
    DWORD GroupMemberCount() const;
    void RequestRefresh(DWORD dwMs);
    HRESULT UpdateNode(DWORD dwUin);
    CJMComPtr<IZKMemberListRows> Rows() const;

    HRESULT OnListEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    void OpenMemberChat(IJMData* pParam);
    void ShowMemberMenu(IJMData* pParam);
    void ShowListMenu();
    HRESULT OnConfJoinedUserListChanged(tagConfSessionID csid, const ConfJoinedUserList& list);
    HRESULT OnConfJoinedUserStateChanged(tagConfSessionID csid, const ConfJoinedUserList& list);
    HRESULT OnGroupEvent(INT nEvent, DWORD dwGroupUin, IJMData* pData);
    HRESULT OnContactInfoEvent(DWORD dwKind, DWORD dwUin);
    HRESULT OnTimer(DWORD dwTimerId);
    HRESULT OnIdle();

    CZKEventListenerHelper<CConfGroupIndMemListEvtHandler> m_listenerHelper{this};
    CConfJoinedUserInfoExtPtr<CConfGroupIndMemListEvtHandler> m_spJoinedUserExt{this};
    CJMGroupEventExtPtr<CConfGroupIndMemListEvtHandler> m_spGroupEventExt{this};
    CJMIMContactInfoEvtExtPtr<CConfGroupIndMemListEvtHandler> m_spContactInfoExt{this};
    CJMTimerCallbackPtr<CConfGroupIndMemListEvtHandler> m_spTimer{this};
    // True from RequestRefresh until OnTimer runs; while it is set, no second timer is booked.
    BOOL m_bRefreshPending = FALSE;
    CJMIdleCallbackPtr<CConfGroupIndMemListEvtHandler> m_spIdle{this};
    BOOL m_bIdlePending = FALSE;
    CJMComPtr<IZKElement> m_spMemberList;
    DWORD m_dwGroupUin = 0;
    // May stay empty: Init can run without a usable title, and SetTitleElement fills it later.
    CJMComPtr<StaticElement> m_spTitle;
    // Init replaces this with the real count. The joined count below stays 1 until a list event
    // reports another number, so a fresh title reads 1 of the group's total.
    DWORD m_dwAllCount = 1;
    DWORD m_dwJoinedCount = 1;
    // Set by the first Init that has a list and not cleared afterwards; the destructor reads it to
    // know whether to unregister.
    bool m_bRegistered = false;
};
