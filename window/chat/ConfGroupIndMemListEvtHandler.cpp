/*
 * Keeps a conference's member list and its title in step with the group, and answers clicks on the
 * list. Init ties the handler to one group and one list element, registers for conference, group
 * and contact events, and books a first refresh for idle time. Events then take one of three ways:
 * a new title when a count changes, an update of single rows at once, or a full refresh through
 * one shared timer. List events open a chat or a menu. The destructor undoes the registrations, so
 * the callbacks need no check for a dead handler.
 */
#include "window/chat/ConfGroupIndMemListEvtHandler.h"

#include <mutex>

#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "hearth/FmtString.h"
#include "hearth/ReportIds.h"
#include "keelson/ContactState.h"
#include "keelson/GroupCode.h"
#include "keelson/GroupMgr.h"
#include "keelson/GroupUtil.h"
#include "tiller/ContactChat.h"
#include "win/Cursor.h"
#include "zk/MenuExtFiller.h"
#include "zk/PopupMenu.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfGroupIndMemListEvtHandler";
constexpr LPCWSTR kTitleFmtId = L"Conference_GroupConf_IndWnd_MemberListTitle_Fmt";
// The list's events, bound in this order.
constexpr DWORD kEvtOpenChat = 102;
constexpr DWORD kEvtMemberMenu = 100;
constexpr DWORD kEvtListMenu = 106;
// OnListEvent acts on 102, 100 and 106; the other bound events are answered with S_OK and change
// nothing.
constexpr DWORD kListEvents[] = {102, 100, 101, 103, 104, 1000, 106};
// The group events the handler follows.
constexpr INT kGroupEvtMembers = 29;
// These name one member in "dwUin" and update only that row.
constexpr INT kGroupEvtMemberInfo[] = {9, 10, 11, 31};
// These concern the whole list and book a delayed full refresh.
constexpr INT kGroupEvtReload[] = {4, 45, 46};
constexpr INT kGroupEvtPartial = 49;
// The contact-information kinds the listener hears.
constexpr DWORD kContactKinds[] = {1, 8, 9};
constexpr DWORD kContactData = 1;
constexpr DWORD kContactDataMore = 8;
constexpr DWORD kContactState = 9;
constexpr DWORD kContactHead = 2;
// Where the list's extension menu asks for items.
constexpr GUID kListMenuPoint = com::GuidFromText("{74ACA7CC-F268-43AD-B714-D427FE2EFCFE}");
// The item report ids of the member menu, in the order the helper takes them.
struct MenuReport {
    HRESULT (STDMETHODCALLTYPE IGroupMemMenuHelper::*pfnSet)(LPCWSTR);
    LPCWSTR pszName;
};
// ShowMemberMenu walks this table and calls each setter with the report id loaded by name, so a
// further item needs only a further row.
constexpr MenuReport kMenuReports[] = {
    {&IGroupMemMenuHelper::SetSendMsgReportId, L"GroupMemMenuItem_SendMsg"},
    {&IGroupMemMenuHelper::SetViewInfoReportId, L"GroupMemMenuItem_ViewInfo"},
    {&IGroupMemMenuHelper::SetAddFriendReportId, L"GroupMemMenuItem_AddFriend"},
    {&IGroupMemMenuHelper::SetRemoveReportId, L"GroupMemMenuItem_Remove"},
    {&IGroupMemMenuHelper::SetSheildReportId, L"GroupMemMenuItem_Sheild"},
    {&IGroupMemMenuHelper::SetModifyCardReportId, L"GroupMemMenuItem_ModifyCardInfo"},
    {&IGroupMemMenuHelper::SetImpeachReportId, L"GroupMemMenuItem_Impeach"},
};

template <std::size_t N>
bool IsOneOf(const INT (&values)[N], INT n) {
    for (INT v : values)
        if (v == n) return true;
    return false;
}

// The member of an event's bag: the low 32 bits of "u64MemNodeUin".
DWORD MemberOf(IJMData* pParam) {
    // For example, 0x100003039 gives 0x3039, which is member 12345. A null bag gives 0.
    ULONGLONG u64Uin = 0;
    if (pParam != nullptr) pParam->GetUInt64("u64MemNodeUin", &u64Uin);
    return static_cast<DWORD>(u64Uin & 0xFFFFFFFFu);
}

// The process's one member menu, made on first use and kept until the module unloads.
CJMComPtr<IGroupMemMenuHelper>& MemMenuHelper() {
    // All handlers share this object, so it still holds the member and group of the last menu;
    // ShowMemberMenu has to set them again each time. If creation fails the pointer stays empty
    // and the next call tries again.
    static CJMComPtr<IGroupMemMenuHelper> s_spHelper;
    if (!s_spHelper)
        Util::Core::CreateObject(com::IidOf<IGroupMemMenuHelper>(), com::IidOf<IGroupMemMenuHelper>(), s_spHelper.ppv());
    return s_spHelper;
}

}  // namespace

// Only binds the callbacks; nothing is registered until Init, so no conference or group event
// arrives before the group is known. The contact listener is bound in Init.
CConfGroupIndMemListEvtHandler::CConfGroupIndMemListEvtHandler() {
    if (m_spJoinedUserExt) {
        m_spJoinedUserExt->BindOnConfJoinedUserListChanged(&CConfGroupIndMemListEvtHandler::OnConfJoinedUserListChanged);
        m_spJoinedUserExt->BindOnConfJoinedUserStateChanged(&CConfGroupIndMemListEvtHandler::OnConfJoinedUserStateChanged);
    }
    if (m_spGroupEventExt) m_spGroupEventExt->BindOnGroupEvent(&CConfGroupIndMemListEvtHandler::OnGroupEvent);
    if (m_spTimer) m_spTimer->BindOnTimer(&CConfGroupIndMemListEvtHandler::OnTimer);
    if (m_spIdle) m_spIdle->BindOnIdle(&CConfGroupIndMemListEvtHandler::OnIdle);
}

CConfGroupIndMemListEvtHandler::~CConfGroupIndMemListEvtHandler() {
    // Copied to a local so that the teardown lambdas can capture it by value. An object whose Init
    // never ran, or failed on a null list, has registered no extension and must not unregister
    // one.
    const bool bRegistered = m_bRegistered;
    m_spJoinedUserExt.Teardown([bRegistered](auto* p) {
        if (bRegistered) CoreUnregisterExtension(com::IidOf<IConfJoinedUserInfoExt>(), p->GetUnknown());
    });
    m_spGroupEventExt.Teardown([bRegistered](auto* p) {
        if (bRegistered) CoreUnregisterExtension(com::IidOf<IJMGroupEventExt>(), p->GetUnknown());
    });
    m_spContactInfoExt.Teardown([bRegistered](auto* p) {
        if (bRegistered) CoreUnregisterExtension(com::IidOf<IJMIMContactInfoEvtExt>(), p->GetUnknown());
    });
    // A timer or idle callback may still be waiting when the window closes; erasing both keeps
    // them from calling into a destroyed object.
    m_spTimer.Teardown([](auto* cb) { JMTimer::EraseTimerCallback(cb); });
    m_spIdle.Teardown([](auto* cb) { JMTimer::EraseIdleCallback(cb); });
    // The listeners are bound to the list element, so they are removed while m_spMemberList still
    // holds it.
    m_listenerHelper.RemoveAllListeners();
    m_spTitle = nullptr;
    m_spMemberList = nullptr;
}

HRESULT STDMETHODCALLTYPE CConfGroupIndMemListEvtHandler::Init(DWORD dwGroupUin, IZKElement* pMemberList,
                                                               IUnknown* pTitle) {
    m_dwGroupUin = dwGroupUin;
    // Without a list the call fails before any listener or extension is registered; only the group
    // number has been stored.
    if (pMemberList == nullptr) return E_FAIL;
    m_spMemberList = pMemberList;
    for (DWORD dwEvent : kListEvents)
        m_listenerHelper.AddEventListener(m_spMemberList, dwEvent, &CConfGroupIndMemListEvtHandler::OnListEvent);
    m_spTitle = com::QueryTo<StaticElement>(pTitle);
    // The flag keeps the conference and group extensions from being registered a second time. It
    // is set before the contact extension is registered further down, and the destructor relies on
    // it for all three.
    if (!m_bRegistered) {
        m_bRegistered = true;
        if (m_spJoinedUserExt)
            CoreRegisterExtension(com::IidOf<IConfJoinedUserInfoExt>(), GUID_NULL, nullptr, m_spJoinedUserExt->GetUnknown());
        if (m_spGroupEventExt)
            CoreRegisterExtension(com::IidOf<IJMGroupEventExt>(), GUID_NULL, nullptr, m_spGroupEventExt->GetUnknown());
    }
    // The count must be read before the title is built, or the title would show the starting value
    // of 1.
    m_dwAllCount = GroupMemberCount();
    UpdateTitle();
    m_bIdlePending = TRUE;
    if (m_spIdle) {
        // Erasing first leaves one idle callback booked even if an earlier one has not run yet.
        JMTimer::EraseIdleCallback(m_spIdle.p());
        JMTimer::SetIdleCallback(m_spIdle.p());
    }
    CJMComPtr<IJMContactEvtFilterService> spFilterService;
    // The filter limits the contact listener to the kinds in kContactKinds. If the service cannot
    // be had, the pointer stays null and the registration is made with that.
    CJMComPtr<IJMData> spFilter;
    if (Util::Core::GetService(com::IidOf<IJMContactEvtFilterService>(), spFilterService.ppv()) && spFilterService)
        spFilterService->CreateFilter(kContactKinds, static_cast<DWORD>(std::size(kContactKinds)), &spFilter);
    if (m_spContactInfoExt) {
        CoreRegisterExtension(com::IidOf<IJMIMContactInfoEvtExt>(), GUID_NULL, spFilter, m_spContactInfoExt->GetUnknown());
        m_spContactInfoExt->BindOnContactInfoEvent(&CConfGroupIndMemListEvtHandler::OnContactInfoEvent);
    }
    return S_OK;
}

void STDMETHODCALLTYPE CConfGroupIndMemListEvtHandler::SetTitleElement(IUnknown* pTitle) {
    // The first title element wins; a later one is ignored. This serves a title that comes after
    // Init, and the counts gathered so far are shown at once.
    if (pTitle == nullptr || m_spTitle) return;
    m_spTitle = com::QueryTo<StaticElement>(pTitle);
    UpdateTitle();
}

void CConfGroupIndMemListEvtHandler::UpdateTitle() {
    // Without a title the counts are still kept in their fields, so nothing is lost until an
    // element arrives.
    if (!m_spTitle) return;
    CFmtString fmt;
    // The loaded string holds the places JOINED and ALLCOUNT. With 3 joined of 12 they become "3"
    // and "12", while wording and order stay with the string.
    fmt.PropertyDWord(L"JOINED", m_dwJoinedCount, L"%lu");
    fmt.PropertyDWord(L"ALLCOUNT", m_dwAllCount, L"%lu");
    m_spTitle->SetText(fmt.DoFormat(LoadPluginString(kTitleFmtId).GetString()).GetString());
}

DWORD CConfGroupIndMemListEvtHandler::GroupMemberCount() const {
    CJMComPtr<GroupMgr> spMgr;
    CJMComPtr<IJMGroup> spGroup;
    CJMComPtr<IJMArray> spMembers;
    DWORD dwCount = 0;
    // Each step needs the pointer from the step before, so the order of this chain matters. Any
    // failure ends it and counts as 0 members, which the title then shows.
    if (!Util::Core::GetService(com::IidOf<GroupMgr>(), spMgr.ppv()) || !spMgr ||
        FAILED(spMgr->GetGroup(m_dwGroupUin, &spGroup)) || !spGroup || FAILED(spGroup->GetMemberList(&spMembers)) ||
        !spMembers || FAILED(spMembers->GetCount(&dwCount)))
        return 0;
    return dwCount;
}

// Asks the list element anew on each call. The result is null before Init or when the element
// lacks the interface, so callers have to test it.
CJMComPtr<IZKMemberListRows> CConfGroupIndMemListEvtHandler::Rows() const {
    return com::QueryTo<IZKMemberListRows>(m_spMemberList.p());
}

// Fails when there are no rows to update; OnContactInfoEvent uses the result to decide whether a
// refresh is worth booking.
HRESULT CConfGroupIndMemListEvtHandler::UpdateNode(DWORD dwUin) {
    CJMComPtr<IZKMemberListRows> spRows = Rows();
    return spRows ? spRows->UpdateNode(dwUin, 0, 1, 0, 0) : E_FAIL;
}

void CConfGroupIndMemListEvtHandler::RequestRefresh(DWORD dwMs) {
    // A pending refresh takes every later request, shorter or longer.
    if (m_bRefreshPending || !m_spTimer) return;
    // The first request sets the time. A contact change at 0 ms books 200 ms, and a group reload
    // at 50 ms joins it. The other way round, a reload at 0 ms books 2000 ms and a contact change
    // at 100 ms waits for that.
    m_bRefreshPending = TRUE;
    JMTimer::EraseTimerCallback(m_spTimer.p(), kRefreshTimer);
    JMTimer::SetTimeout(dwMs, m_spTimer.p(), kRefreshTimer);
}

HRESULT CConfGroupIndMemListEvtHandler::OnTimer(DWORD dwTimerId) {
    if (dwTimerId != kRefreshTimer || !m_bRefreshPending) return S_OK;
    // Cleared before the work starts, so a request made during the refresh books a new timer
    // instead of being swallowed.
    m_bRefreshPending = FALSE;
    if (CJMComPtr<IZKMemberListRows> spRows = Rows()) {
        // The sort order and the cache are dropped before Refresh, so that the rows are not
        // rebuilt from old data.
        spRows->ResetSort();
        spRows->ClearCache();
        spRows->Refresh(FALSE);
        spRows->EndUpdate();
    }
    return S_OK;
}

HRESULT CConfGroupIndMemListEvtHandler::OnIdle() {
    m_bIdlePending = FALSE;
    // Makes the callback run once: it is erased before the first refresh that Init asked for.
    if (m_spIdle) JMTimer::EraseIdleCallback(m_spIdle.p());
    if (CJMComPtr<IZKMemberListRows> spRows = Rows()) spRows->Refresh(FALSE);
    return S_OK;
}

HRESULT CConfGroupIndMemListEvtHandler::OnConfJoinedUserListChanged(tagConfSessionID csid,
                                                                    const ConfJoinedUserList& list) {
    // The extension hears of other conferences too; E_FAIL answers for a session that is not this
    // group's.
    if (!(csid == SessionID())) return E_FAIL;
    const DWORD dwJoined = static_cast<DWORD>(list.size());
    FOLIO_AVLOG(3, kTag, L"OnConfJoinedUserListChanged | group=%lu, joined=%lu", m_dwGroupUin, dwJoined);
    // The title is rebuilt only when the number changes; one user leaving as another joins leaves
    // it alone.
    if (dwJoined != m_dwJoinedCount) {
        m_dwJoinedCount = dwJoined;
        UpdateTitle();
    }
    return S_OK;
}

// A change of a user's state touches neither title nor rows; the answer only tells whether the
// session is this one.
HRESULT CConfGroupIndMemListEvtHandler::OnConfJoinedUserStateChanged(tagConfSessionID csid, const ConfJoinedUserList&) {
    return csid == SessionID() ? S_OK : E_FAIL;
}

HRESULT CConfGroupIndMemListEvtHandler::OnGroupEvent(INT nEvent, DWORD dwGroupUin, IJMData* pData) {
    if (dwGroupUin != m_dwGroupUin) return S_OK;
    if (nEvent == kGroupEvtMembers) {
        // The event is only a signal: the number is counted again from the group's member list,
        // not taken from pData.
        const DWORD dwAll = GroupMemberCount();
        if (dwAll != m_dwAllCount) {
            m_dwAllCount = dwAll;
            UpdateTitle();
        }
    } else if (IsOneOf(kGroupEvtReload, nEvent)) {
        RequestRefresh(kGroupRefreshMs);
        UpdateNode(0);
    } else if (IsOneOf(kGroupEvtMemberInfo, nEvent)) {
        DWORD dwUin = 0;
        if (pData != nullptr) pData->GetDWord("dwUin", &dwUin);
        // 0 stands for a missing bag or number here, so no row is touched.
        if (dwUin != 0) UpdateNode(dwUin);
    } else if (nEvent == kGroupEvtPartial) {
        CJMComPtr<IJMArray> spUins;
        CJMComPtr<IZKMemberListRows> spRows = Rows();
        if (pData == nullptr || FAILED(pData->GetArray("arrPartialUins", &spUins)) || !spUins || !spRows) return S_OK;
        DWORD dwCount = 0;
        spUins->GetCount(&dwCount);
        // Begins only after the checks above, so no early return can leave the list between
        // BeginUpdate and EndUpdate. The pair brackets the loop so that many rows count as one
        // update.
        spRows->BeginUpdate();
        for (DWORD i = 0; i < dwCount; ++i) {
            DWORD dwUin = 0;
            if (SUCCEEDED(spUins->GetDWord(i, &dwUin))) spRows->UpdatePartial(dwUin, 0, 1, 0, 0);
        }
        spRows->EndUpdate();
    }
    return S_OK;
}

HRESULT CConfGroupIndMemListEvtHandler::OnContactInfoEvent(DWORD dwKind, DWORD dwUin) {
    CJMComPtr<IZKMemberListRows> spRows = Rows();
    if (!spRows) return S_OK;
    BOOL bFound = FALSE;
    spRows->FindNode(dwUin, 0, 1, 0, 0, &bFound);
    // The member has no row in this list. The 1 is a success code (S_FALSE), so it differs from
    // S_OK without counting as a failure.
    if (!bFound) return 1;
    if (dwKind == kContactData || dwKind == kContactDataMore) {
        // The row changes at once, and the full refresh follows because new data may move the row
        // in the sort order. A burst of such events ends in one refresh.
        if (SUCCEEDED(UpdateNode(dwUin))) RequestRefresh(kContactRefreshMs);
    } else if (dwKind == kContactState) {
        UpdateNode(dwUin);
    } else if (dwKind == kContactHead && !Util::Contact::IsBuddy(dwUin)) {
        UpdateNode(dwUin);
        FOLIO_AVLOG(3, L"StrangerHead_test", L"\u66F4\u65B0\u5934\u50CF\u4FE1\u606F\uFF01--(%u)", dwUin);
    }
    return S_OK;
}

HRESULT CConfGroupIndMemListEvtHandler::OnListEvent(DWORD dwEventId, IZKElement*, IJMData* pParam) {
    if (dwEventId == kEvtOpenChat)
        OpenMemberChat(pParam);
    else if (dwEventId == kEvtMemberMenu)
        ShowMemberMenu(pParam);
    else if (dwEventId == kEvtListMenu)
        ShowListMenu();
    return S_OK;
}

void CConfGroupIndMemListEvtHandler::OpenMemberChat(IJMData* pParam) {
    if (pParam == nullptr || Util::Group::IsVisitorInPublicGroup(m_dwGroupUin)) return;
    CJMComPtr<IJMGroupReportService> spReports;
    // The report is a side matter: without the service the chat still opens.
    if (Util::Core::GetService(com::IidOf<IJMGroupReportService>(), spReports.ppv()) && spReports)
        spReports->ReportGroupStat(kGroupStatReport, Util::Group::GetCodeByUin(m_dwGroupUin), 1);
    const DWORD dwMember = MemberOf(pParam);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    // The bag tells the chat which group the member was met in, so without one no chat is opened.
    if (!spBag) return;
    spBag->SetDWord("dwGroupUin", m_dwGroupUin);
    spBag->SetByte("cTempSessionType", 1);
    spBag->SetByte("cCFSource", 1);
    Util::ChatSession::OpenContactChatSession(dwMember, spBag);
}

void CConfGroupIndMemListEvtHandler::ShowMemberMenu(IJMData* pParam) {
    const DWORD dwMember = MemberOf(pParam);
    CJMComPtr<IGroupMemMenuHelper>& spHelper = MemMenuHelper();
    if (!spHelper) return;
    POINT pt{0, 0};
    GetCursorPos(&pt);
    spHelper->SetSourceFrameType(2);
    spHelper->SetPopupSource(3);
    spHelper->SetUin(dwMember);
    spHelper->SetKey(m_dwGroupUin);
    // Removing, editing the card and the "Sheild" item are switched off for this list. The loop
    // below still sets their report ids, as the table covers the helper's full set.
    spHelper->SetRemoveEnable(FALSE);
    spHelper->SetModifyCardInfoEnable(FALSE);
    spHelper->SetSheildEnable(FALSE);
    spHelper->SetFrame(m_spMemberList);
    // The entry is a pointer to a member function, so the smart pointer is first turned into a
    // reference and the call needs the outer parentheses.
    for (const MenuReport& report : kMenuReports) ((*spHelper).*report.pfnSet)(JMLoadReportId(report.pszName).GetString());
    spHelper->TrackPopupMenu(nullptr, pt.x, pt.y);
}

// The menu has no items of its own. What it shows comes from the extensions at kListMenuPoint,
// which get the group and the host frame through the bag.
void CConfGroupIndMemListEvtHandler::ShowListMenu() {
    CJMComPtr<PopupMenu> spMenu;
    if (!Util::Core::CreateObject(com::IidOf<PopupMenu>(), com::IidOf<PopupMenu>(), spMenu.ppv()) || !spMenu) return;
    spMenu->Create(nullptr, nullptr);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) {
        spBag->SetDWord("dwGroupUin", m_dwGroupUin);
        spBag->SetPtr("ptrMemMenuHostFrame", com::QueryTo<IZKFrame>(m_spMemberList.p()).p());
    }
    CJMComPtr<IJMMenuExtFiller> spFiller;
    if (Util::Core::CreateObject(CLSID_MenuExtFiller, com::IidOf<IJMMenuExtFiller>(), spFiller.ppv()) && spFiller) {
        spFiller->SetExtPointId(kListMenuPoint);
        spFiller->SetData(spBag);
        spFiller->FillMenu(spMenu, 0);
    }
    DWORD dwItems = 0;
    spMenu->GetItemCount(&dwItems);
    // The count starts at 0, so a missing filler, no extensions or a failed count all end here,
    // and no empty menu pops up.
    if (dwItems == 0) {
        spMenu->Discard();
        return;
    }
    POINT pt{0, 0};
    GetCursorPos(&pt);
    spMenu->TrackPopupMenu(pt.x, pt.y, 0);
}
