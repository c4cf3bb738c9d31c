/*
 * Runs the tabs of one discussion's conference panel through callbacks bound to adapters. The
 * constructor registers most of them with the host, Init stores the discussion and the panel,
 * Create wires the tab control, and Uninit gives the history page back and lets the panel go. The
 * history tab takes two steps: RequestHistoryItem notes an open request and has the host refresh
 * the item, then GetProperties uses up that request and GetControl attaches the page. Elements are
 * looked up by name under the panel each time, so the lookups find nothing before Init or after
 * Uninit.
 */
#include "entries/tabs/ConfTabPageLogic.h"

#include <string>

#include "ConfWindowCtrl.h"
#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/HostAccess.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/NumberText.h"
#include "keelson/UserSettings.h"
#include "tiller/ChatFrameEvent.h"
#include "tiller/DiscussPageMgr.h"
#include "win/Guid.h"
#include "zk/TabButtonObject.h"
#include "zk/ZKObject.h"

namespace {

constexpr int kDiscussChat = 3;
constexpr INT kChatFrameShown = 36;       // the chat window showed its chat again
constexpr DWORD kDiscussChatShown = 28;   // the discussion's chat came to the front
constexpr DWORD kOpenHistoryChat = 125;   // chat-frame event: show the history in the chat
constexpr LPCWSTR kDiscussKind = L"discuss";
constexpr LPCWSTR kHistoryPage = L"{CD686546-AF77-4F72-A9ED-EEC0A260C77B}";

FOLIO_DEFINE_GUID(EXT_ConfTabHistory, "{DAF7887F-31EA-407E-BCBA-FAC6A0B80C79}");

// Fetched anew for each use and null when the service is not there, so each caller checks it.
CJMComPtr<IDiscussPageMgr> PageMgr() {
    CJMComPtr<IDiscussPageService> spService;
    CJMComPtr<IDiscussPageMgr> spMgr;
    if (Util::Core::GetService(&spService) && spService) spService->GetDiscussPageMgr(&spMgr);
    return spMgr;
}

CJMComPtr<IZKElement> FirstChild(IZKElement* pElement) {
    CJMComPtr<IZKElement> spChild;
    if (pElement != nullptr) pElement->GetChild(0, &spChild);
    return spChild;
}

bool IsLiveElement(IZKElement* pElement) {
    // Starts as TRUE so that an element counts as live only if the query succeeds and clearly says
    // so.
    BOOL bDestroyed = TRUE;
    return pElement != nullptr && SUCCEEDED(pElement->IsDestroyed(&bDestroyed)) && !bDestroyed;
}

}  // namespace

CConfTabPageLogic::CConfTabPageLogic() {
    // The slots are bound before the registrations below, so a host call that arrives right after
    // registering finds its handler.
    m_spPageFactory->BindCreatePage(&CConfTabPageLogic::CreatePage);
    m_spHistoryItem->BindGetControl(&CConfTabPageLogic::GetControl);
    m_spHistoryItem->BindGetProperties(&CConfTabPageLogic::GetProperties);
    m_spHistoryItem->BindOnEvent(&CConfTabPageLogic::OnItemEvent);
    m_spQuickBarExt->BindOnMsgHistoryEvt(&CConfTabPageLogic::OnMsgHistoryEvt);
    m_spTabListener->BindOnZKEvent(&CConfTabPageLogic::OnTabEvent);
    m_spPageDestroy->BindOnZKElementDestroy(&CConfTabPageLogic::OnTabPageDestroy);
    m_spChatFrameExt->BindOnEvent(&CConfTabPageLogic::OnChatFrameEvent);
    m_spDiscussEventExt->BindOnDiscussEvent(&CConfTabPageLogic::OnDiscussEvent);
    // A fresh key per object lets several panels register their own item at the same extension
    // point.
    CoCreateGuid(&m_guidItemKey);
    CoreRegisterExtension(EXT_ConfTabHistory, m_guidItemKey, nullptr, m_spHistoryItem->GetUnknown());
    CoreRegisterExtension(com::IidOf<IYKQuickBarButtonExt>(), nullptr, m_spQuickBarExt->GetUnknown());
    CoreRegisterExtension(com::IidOf<IYKChatFrameExt>(), nullptr, m_spChatFrameExt->GetUnknown());
    CoreRegisterExtension(com::IidOf<IJMDiscussEventExt>(), nullptr, m_spDiscussEventExt->GetUnknown());
}

CConfTabPageLogic::~CConfTabPageLogic() {
    m_spHistoryItem.Teardown([](auto* p) { CoreUnregisterExtension(EXT_ConfTabHistory, p->GetUnknown()); });
    m_spQuickBarExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IYKQuickBarButtonExt>(), p->GetUnknown()); });
    // This adapter and m_spDiscussMsgExt are registered in Create, not in the constructor. Uninit
    // unregisters them too; listing them here covers an object that goes away without Uninit.
    m_spDiscSidebarExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IYKDiscSidebarExt>(), p->GetUnknown()); });
    m_spDiscussMsgExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IJMDiscussEventExt>(), p->GetUnknown()); });
    m_spChatFrameExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<IYKChatFrameExt>(), p->GetUnknown()); });
    m_spDiscussEventExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IJMDiscussEventExt>(), p->GetUnknown()); });
    m_spPageFactory.Teardown();
    m_spTabListener.Teardown();
    m_spPageDestroy.Teardown();
    m_historyRequests.clear();
}

// Has to run before Create, which finds its elements through m_spPanel. Zero is refused because
// IsOwnItem treats a uin of 0 as no discussion.
HRESULT CConfTabPageLogic::Init(DWORD dwDiscussUin, IZKElement* pPanel, DWORD) {
    if (dwDiscussUin == 0 || pPanel == nullptr) return E_FAIL;
    m_dwUin = dwDiscussUin;
    m_spPanel = pPanel;
    return S_OK;
}

CJMComPtr<IZKElement> CConfTabPageLogic::Named(LPCWSTR pszName) const {
    CJMComPtr<IZKElement> spElement;
    if (m_spPanel) GetElementByName<IZKElement>(m_spPanel, pszName, &spElement);
    return spElement;
}

HRESULT CConfTabPageLogic::Create() {
    CJMComPtr<TabCtrlElement> spTabCtrl = com::QueryTo<TabCtrlElement>(Named(L"tab_ctrl").p());
    CJMComPtr<IZKElement> spContainer = Named(L"tab_container");
    if (spTabCtrl && spContainer) {
        // Container, factory and listeners are in place before the first tab is selected below, so
        // a page made by that selection comes from CreatePage and its events reach OnTabEvent.
        spTabCtrl->SetPageContainer(spContainer);
        spTabCtrl->SetPageFactory(m_spPageFactory.p());
        if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(spTabCtrl.p())) {
            spEvents->AddEventListener(kTabCreated, m_spTabListener.p());
            spEvents->AddEventListener(kTabSelected, m_spTabListener.p());
        }
    }
    if (spTabCtrl) {
        CJMComPtr<IZKTabButtonObject> spButton;
        if (Util::Core::CreateObject(&spButton) && spButton) {
            CJMComPtr<IJMData> spData = Util::Data::NewData();
            // The uin goes under the same key that IsOwnItem and OnItemEvent compare with m_dwUin.
            spData->SetDWord("dwUin", m_dwUin);
            spButton->SetItemPoint(EXT_ConfTabHistory);
            spButton->SetButtonName(L"conf_chatframe_sidebar_tabbutton");
            spButton->SetOption(1);
            spButton->SetButtonData(spData);
            spButton->CreateIn(spTabCtrl);
        }
        CJMComPtr<IZKElement> spFirst;
        if (SUCCEEDED(spTabCtrl->GetItem(0, &spFirst)) && spFirst) spTabCtrl->SelectTab(spFirst);
    }

    // A second adapter on the same extension interface as m_spDiscussEventExt: this one takes
    // messages and lives from Create to Uninit, the other takes events from the constructor on.
    m_spDiscussMsgExt->BindOnDiscussMsg(&CConfTabPageLogic::OnDiscussMsg);
    CoreRegisterExtension(com::IidOf<IJMDiscussEventExt>(), nullptr, m_spDiscussMsgExt->GetUnknown());
    CJMComPtr<IJMCFMainWinCtrl> spMainWinCtrl = com::QueryTo<IJMCFMainWinCtrl>(m_spPanel.p());
    if (spMainWinCtrl) spMainWinCtrl->UpdateUnreadMsgCount(TRUE, 0);

    if (CJMComPtr<IDiscussPageMgr> spPages = PageMgr()) {
        // The page manager already has a history page for this discussion, so its tab is requested
        // at once. The comparison is with S_OK itself; another success code such as S_FALSE counts
        // as no page.
        if (spPages->QueryPage(0, kDiscussKind, Util::String::UInt32ToStr(m_dwUin), 0) == S_OK) RequestHistoryItem();
    }

    CJMComPtr<IRegistryService> spSettings;
    // Starts as TRUE, so a read that leaves the value alone counts as the first time.
    BOOL bFirstTime = TRUE;
    if (GetRegistryService(spSettings) && spSettings) {
        spSettings->GetOneTimeFlag(&bFirstTime);
        if (bFirstTime) {
            if (spMainWinCtrl) spMainWinCtrl->ShowFirstUsePrompt(TRUE);
            spSettings->SetOneTimeFlag(FALSE);
        }
    }

    m_spDiscSidebarExt->BindOnMemCountUpdate(&CConfTabPageLogic::OnMemCountUpdate);
    CoreRegisterExtension(com::IidOf<IYKDiscSidebarExt>(), nullptr, m_spDiscSidebarExt->GetUnknown());
    // Sets the title once by hand, as OnMemCountUpdate runs only when the host reports a change.
    UpdateMemberListTitle();
    return S_OK;
}

// Settles the history page by two facts, whether the manager knows the page and whether the tab
// holds a child. With both, the child is taken out and handed back through DetachPage; with just
// one of them, ClosePage is called; with neither, nothing happens.
HRESULT CConfTabPageLogic::Uninit() {
    if (CJMComPtr<IDiscussPageMgr> spPages = PageMgr()) {
        const CJMStringW strKey = Util::String::UInt32ToStr(m_dwUin);
        const bool bPageExists = spPages->QueryPage(0, kDiscussKind, strKey, 0) == S_OK;
        if (CJMComPtr<IZKElement> spChild = FirstChild(Named(kHistoryPage))) {
            if (!bPageExists) {
                spPages->ClosePage(kDiscussKind, strKey);
            } else {
                CJMComPtr<IZKElement> spParent;
                if (SUCCEEDED(spChild->GetParent(&spParent)) && spParent) spParent->RemoveChild(spChild);
                spPages->DetachPage(kDiscussKind, strKey, spChild);
            }
        } else if (bPageExists) {
            spPages->ClosePage(kDiscussKind, strKey);
        }
    }
    if (m_spDiscSidebarExt) {
        m_spDiscSidebarExt->EmptySlots();
        CoreUnregisterExtension(com::IidOf<IYKDiscSidebarExt>(), m_spDiscSidebarExt->GetUnknown());
    }
    if (m_spDiscussMsgExt) {
        m_spDiscussMsgExt->EmptySlots();
        CoreUnregisterExtension(com::IidOf<IJMDiscussEventExt>(), m_spDiscussMsgExt->GetUnknown());
    }
    // Comes last because the search for the history page above goes through m_spPanel. From here
    // on Named returns null.
    m_spPanel = nullptr;
    return S_OK;
}

// Makes no new element: the pages of the two fixed tabs already exist in the panel and are found
// by name. Another tab name, or a button without one, gets E_FAIL and a null page. The caller
// receives a reference.
HRESULT CConfTabPageLogic::CreatePage(IZKElement* pTabButton, IZKElement* pParent, IZKElement** ppPage) {
    if (pTabButton == nullptr || pParent == nullptr || ppPage == nullptr) return E_INVALIDARG;
    *ppPage = nullptr;
    CJMBSTR bsName;
    pTabButton->GetName(&bsName);
    const std::wstring name = bsName.m_str != nullptr ? bsName.m_str : L"";
    CJMComPtr<IZKElement> spPage;
    if (name == L"tab_chatframe")
        spPage = Named(L"ChatFrameContainer");
    else if (name == L"tab_memberlist")
        spPage = Named(L"MemberList");
    if (!spPage) return E_FAIL;
    *ppPage = spPage.Detach();
    return S_OK;
}

// Rebuilds the whole title from the list control's current counts, joined members first. With 12
// members of whom 5 have joined, the text ends in (5/12).
void CConfTabPageLogic::UpdateMemberListTitle() {
    if (!m_spPanel) return;
    CJMComPtr<IZKMemberListCtrl> spList;
    if (!GetElementByName<IZKMemberListCtrl>(m_spPanel, L"DiscussMemList", &spList) || !spList) return;
    DWORD dwFirst = 0, dwSecond = 0;
    spList->GetMemberCount(&dwFirst);
    spList->GetJoinedCount(&dwSecond);
    wchar_t szTitle[256] = {};
    swprintf(szTitle, 256, L"%ls(%lu/%lu)", LoadPluginString(L"Conference_TabButtonText_MemberList").GetString(),
             static_cast<unsigned long>(dwSecond), static_cast<unsigned long>(dwFirst));
    if (CJMComPtr<IZKElement> spTab = Named(L"tab_memberlist")) spTab->SetText(szTitle);
}

HRESULT CConfTabPageLogic::OnTabEvent(DWORD dwEventId, IZKElement*, IJMData* pParam) {
    if (pParam == nullptr) return S_OK;
    if (dwEventId == kTabCreated) {
        CJMComPtr<IUnknown> spPage;
        pParam->GetPtr("pTabPage", &spPage);
        // Listening on each page as it is created is what later lets OnTabPageDestroy remove the
        // matching tab.
        if (CJMComPtr<IZKElement> spPageElement = com::QueryTo<IZKElement>(spPage.p()))
            spPageElement->AddDestroyListener(m_spPageDestroy.p());
    } else if (dwEventId == kTabSelected) {
        CJMComPtr<IUnknown> spButton;
        pParam->GetPtr("pTabButton", &spButton);
        if (CJMComPtr<TabButtonElement> spTab = com::QueryTo<TabButtonElement>(spButton.p())) spTab->SetTabState(3);
    }
    return S_OK;
}

HRESULT CConfTabPageLogic::OnTabPageDestroy(IZKElement* pPage) {
    if (pPage == nullptr) return E_INVALIDARG;
    CJMComPtr<IZKElement> spTabElement = Named(L"tab_ctrl");
    CJMComPtr<TabCtrlElement> spTabCtrl = com::QueryTo<TabCtrlElement>(spTabElement.p());
    // A page may go away together with its tab control or after Uninit. The tabs are touched only
    // while the control is still alive.
    if (!IsLiveElement(spTabElement) || !spTabCtrl) return E_FAIL;
    CJMBSTR bsName;
    pPage->GetName(&bsName);
    // The tab is removed by the page's name, so that name has to be the one the tab control knows
    // the tab by.
    spTabCtrl->RemoveTab(bsName.m_str);
    CJMComPtr<IZKElement> spFirst;
    // Falls back to the first remaining tab, whichever tab was selected before.
    if (SUCCEEDED(spTabCtrl->GetItem(0, &spFirst)) && spFirst) spTabCtrl->SelectTab(spFirst);
    return S_OK;
}

BOOL CConfTabPageLogic::IsOwnItem(BSTR bsTarget, IJMData* pQuery) const {
    if (bsTarget == nullptr || std::wstring(bsTarget) != L"default" || pQuery == nullptr) return FALSE;
    DWORD dwUin = 0;
    pQuery->GetDWord("dwUin", &dwUin);
    // The test for 0 matters before Init: m_dwUin is still 0 then, and a bag without a uin would
    // otherwise match.
    return dwUin != 0 && dwUin == m_dwUin ? TRUE : FALSE;
}

void CConfTabPageLogic::RequestHistoryItem() {
    // Noted before the refresh, since GetProperties refuses to answer without an open request and
    // may be asked during the call below.
    m_historyRequests[m_dwUin] = 1;
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    spData->SetDWord("dwUin", m_dwUin);
    CJMBSTR bsTarget(L"default");
    CoreUpdateExtensionItem(EXT_ConfTabHistory, m_guidItemKey, bsTarget.m_str, spData);
}

// Answers once per request. For discussion 1234 the entry {1234, 1} is erased on success, and a
// further query gets E_FAIL until RequestHistoryItem runs again.
HRESULT CConfTabPageLogic::GetProperties(REFGUID, BSTR bsTarget, IJMData* pQuery, IJMData** ppProps) {
    if (ppProps == nullptr || !IsOwnItem(bsTarget, pQuery)) return E_FAIL;
    auto it = m_historyRequests.find(m_dwUin);
    if (it == m_historyRequests.end() || it->second == 0) return E_FAIL;
    CJMComPtr<IJMData> spProps =
        NewItemTitleProperties(LoadPluginString(L"Conference_TabButtonText_MsgHistory").GetString(), TRUE);
    if (!spProps) return E_FAIL;
    *ppProps = spProps.Detach();
    // Erased only after the properties exist, so a failure above leaves the request open for
    // another try.
    m_historyRequests.erase(it);
    return S_OK;
}

// S_OK does not promise a control: without a parent, a page manager or a new control object,
// *ppControl stays null. The new control goes into the panel's tab_container; pParent is only
// tested for null.
HRESULT CConfTabPageLogic::GetControl(REFGUID, BSTR bsTarget, IJMData* pQuery, IZKElement* pParent,
                                      IZKControl** ppControl) {
    if (ppControl == nullptr || !IsOwnItem(bsTarget, pQuery)) return E_FAIL;
    *ppControl = nullptr;
    if (pParent == nullptr) return S_OK;
    // The dock is looked up only as a condition, and nothing below uses it. If the discussion's
    // chat has no such dock, the history page is refused.
    CJMComPtr<IZKElement> spDockPanel, spDock;
    if (FAILED(ConfUtil::FindClientAreaDockPanel(m_dwUin, kDiscussChat, &spDockPanel)) || !spDockPanel ||
        !GetElementByName<IZKElement>(spDockPanel, L"DiscussPluginDock", &spDock) || !spDock)
        return E_FAIL;
    CJMComPtr<IDiscussPageMgr> spPages = PageMgr();
    if (!spPages) return S_OK;
    CJMComPtr<IZKControl> spControl;
    CJMComPtr<IZKElement> spContainer = Named(L"tab_container");
    if (!Util::ZK::CreateObject(&spControl) || !spControl) return S_OK;
    if (spContainer) spContainer->AddChild(spControl, 0);
    spControl->SetStyle(1);
    // Hidden before the page is attached, so the control isn't visible while it is being filled.
    spControl->SetHidden(TRUE);
    spPages->AttachPage(kDiscussKind, Util::String::UInt32ToStr(m_dwUin), spControl, 0);
    *ppControl = spControl.Detach();
    return S_OK;
}

HRESULT CConfTabPageLogic::OnItemEvent(REFGUID, LONG nEvent, IJMData*, IJMData* pQuery) {
    DWORD dwUin = 0;
    if (pQuery != nullptr) pQuery->GetDWord("dwUin", &dwUin);
    if (dwUin == 0 || dwUin != m_dwUin) return E_FAIL;
    // Event 1 is turned into a chat-frame event for the same discussion; other events are accepted
    // without action.
    if (nEvent == 1) Util::ChatSession::ChatFrameEvent(m_dwUin, kDiscussChat, kOpenHistoryChat, nullptr);
    return S_OK;
}

// Works as a toggle on the state the host passes in: history not shown leads to a request for the
// tab, history shown leads to its removal. A missing flag reads as not shown.
HRESULT CConfTabPageLogic::OnMsgHistoryEvt(DWORD dwUin, DWORD, IJMData* pData) {
    if (dwUin == 0 || pData == nullptr || dwUin != m_dwUin) return E_FAIL;
    // Set for this discussion before either branch, so the host gets the mark whether the page
    // opens or closes.
    pData->SetBool("bExtHandled", TRUE);
    BOOL bShown = FALSE;
    pData->GetBool("bCurShowMsgHistory", &bShown);
    if (!bShown) {
        RequestHistoryItem();
        return S_OK;
    }
    // The page's content is detached first, so that destroying the tab's element below doesn't
    // take along a child the page manager is to get back.
    RemoveHistoryPage();
    CJMComPtr<IZKElement> spContainer = Named(L"tab_container");
    CJMComPtr<IZKElement> spHistory;
    if (spContainer && GetElementByName<IZKElement>(spContainer, kHistoryPage, &spHistory) && spHistory)
        spHistory->Destroy();
    return S_OK;
}

void CConfTabPageLogic::RemoveHistoryPage() {
    CJMComPtr<IDiscussPageMgr> spPages = PageMgr();
    CJMComPtr<IZKElement> spChild = FirstChild(Named(kHistoryPage));
    if (!spPages || !spChild) return;
    CJMComPtr<IZKElement> spParent;
    // spChild holds a reference across the removal, so the element is still there to pass to
    // DetachPage.
    if (SUCCEEDED(spChild->GetParent(&spParent)) && spParent) spParent->RemoveChild(spChild);
    spPages->DetachPage(kDiscussKind, Util::String::UInt32ToStr(m_dwUin), spChild);
}

// The arguments aren't needed: the title is read from this panel's own list, so an update for
// another discussion merely writes the same counts again.
HRESULT CConfTabPageLogic::OnMemCountUpdate(DWORD, IJMData*) {
    UpdateMemberListTitle();
    return S_OK;
}

HRESULT CConfTabPageLogic::OnDiscussMsg(DWORD, DWORD dwDiscussUin, DWORD, IJMArray* pMsgs) {
    if (pMsgs == nullptr) return E_INVALIDARG;
    // Messages of other discussions arrive here too and are ignored with S_OK, as that is no
    // error.
    if (dwDiscussUin != m_dwUin) return S_OK;
    DWORD dwCount = 0;
    pMsgs->GetCount(&dwCount);
    if (dwCount == 0) return S_OK;
    if (CJMComPtr<IJMCFMainWinCtrl> spMainWinCtrl = com::QueryTo<IJMCFMainWinCtrl>(m_spPanel.p()))
        spMainWinCtrl->UpdateUnreadMsgCount(FALSE, dwCount);
    return S_OK;
}

// Shared by OnChatFrameEvent and OnDiscussEvent. Does nothing when the tab control or the chat tab
// can't be found, as after Uninit.
void CConfTabPageLogic::SelectChatTab() {
    CJMComPtr<TabCtrlElement> spTabCtrl = com::QueryTo<TabCtrlElement>(Named(L"tab_ctrl").p());
    CJMComPtr<IZKElement> spChatTab = Named(L"tab_chatframe");
    if (!spTabCtrl || !spChatTab) return;
    spTabCtrl->SelectTab(spChatTab);
    if (CJMComPtr<TabButtonElement> spButton = com::QueryTo<TabButtonElement>(spChatTab.p())) spButton->SetTabState(0);
}

HRESULT CConfTabPageLogic::OnChatFrameEvent(DWORD dwUin, INT nEvent, IJMData* pData) {
    if (dwUin == 0 || pData == nullptr) return E_FAIL;
    INT nChatType = -1;
    // The bag may carry the chat type under either key; the second is read only if the first
    // fails. With neither, -1 remains and matches no chat type tested below.
    if (FAILED(pData->GetInt("nChatType", &nChatType))) pData->GetInt("nChatFrameType", &nChatType);
    // Only this panel's discussion switches this panel's tabs.
    if (nChatType == kDiscussChat && nEvent == kChatFrameShown && dwUin == m_dwUin) SelectChatTab();
    return S_OK;
}

HRESULT CConfTabPageLogic::OnDiscussEvent(DWORD dwEvent, DWORD, DWORD dwDiscussUin, DWORD, DWORD) {
    // The event reaches each registered panel, so the uin decides whether this one switches its
    // tab.
    if (dwEvent == kDiscussChatShown && dwDiscussUin == m_dwUin) SelectChatTab();
    return S_OK;
}
