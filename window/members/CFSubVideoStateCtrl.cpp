/*
 * SetState is the one way to change what the frame shows: it records the number, then shows one of
 * three sibling pages and hides the others. Create loads the layout, keeps the pages, binds the
 * buttons and finishes by going to the entering state, which starts a one-shot timer. When that
 * fires, OnTimer hands over to EndEntering, which moves on to idle. The click handlers leave the
 * state alone; they only broadcast, and the page changes when SetState is called again.
 */
#include "window/members/CFSubVideoStateCtrl.h"

#include "ICFToolbarEventExt.h"
#include "ReportExt.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/FmtString.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMTimer.h"
#include "keelson/ContactUtil.h"
#include "keelson/DataReport.h"

namespace {

constexpr LPCWSTR kLayout = L"ConfShareScreen.xml|CFSubVideoStateCtrl";
constexpr int kPageEntering = 0;
constexpr int kPageIdle = 1;
constexpr int kPageShare = 2;
// The share-screen button's count in the statistics service.
constexpr DWORD kShareScreenDataReport = 0x800A4B6;

void SetTextOf(IZKElement* pElement, LPCWSTR pszText) {
    if (pElement != nullptr) pElement->SetText(pszText);
}

void SetHiddenOf(IZKElement* pElement, BOOL bHidden) {
    if (pElement != nullptr) pElement->SetHidden(bHidden);
}

}  // namespace

CFSubVideoStateCtrl::CFSubVideoStateCtrl() {
    // Bound this early because Create already arms the timer through SetState.
    if (m_spTimer) m_spTimer->BindOnTimer(&CFSubVideoStateCtrl::OnTimer);
}

CFSubVideoStateCtrl::~CFSubVideoStateCtrl() {
    // Destroy has usually run Teardown before, so each step in it must bear a second run.
    Teardown();
    // The adapter goes after Teardown, which still hands it to JMTimer to erase its timers.
    m_spTimer.Teardown();
}

void CFSubVideoStateCtrl::Teardown() {
    // Every timer of the adapter goes, so that none holds it past the destroy.
    if (m_spTimer) JMTimer::EraseTimerCallback(m_spTimer.p());
    m_listenerHelper.RemoveAllListeners();
    for (CJMComPtr<IZKElement>& spPage : m_pPage) spPage = nullptr;
    m_pExitFullScreenBtn = nullptr;
    m_pToolbar = nullptr;
}

HRESULT STDMETHODCALLTYPE CFSubVideoStateCtrl::Destroy() {
    Teardown();
    return TZKCustomControl::Destroy();
}

HRESULT STDMETHODCALLTYPE CFSubVideoStateCtrl::Create(IZKElement* pParent, IJMData* pData) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    // Nothing is looked up or bound before the layout exists; on failure m_nState stays as it was.
    if (FAILED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) {
        FOLIO_AVLOG(2, LogTag().c_str(), L"Create | CreateByXtml FAILED");
        return E_FAIL;
    }
    IZKElement* const pOwn = GetOwnElement();
    // The child index is the page number: child 0 is kPageEntering, 1 is kPageIdle and 2 is
    // kPageShare. Reordering the children in the layout would show the wrong page.
    for (DWORD i = 0; i < 3; ++i) {
        // Lets go of an element from an earlier Create before the slot serves as an out pointer.
        // ShowPage skips a slot that stays null.
        m_pPage[i] = nullptr;
        pOwn->GetChild(i, &m_pPage[i]);
    }
    m_pToolbar = GetElementFromChild(L"Toolbar");
    m_pExitFullScreenBtn = GetElementFromChild(L"ExitFullScreenBtn");
    m_listenerHelper.AddEventListenerByName(pOwn, L"StartVideoBtn", ZKEvent_Click, &CFSubVideoStateCtrl::OnStartVideoClick);
    m_listenerHelper.AddEventListenerByName(pOwn, L"SharePPTBtn", ZKEvent_Click, &CFSubVideoStateCtrl::OnSharePPTClick);
    m_listenerHelper.AddEventListenerByName(pOwn, L"ShareScreenBtn", ZKEvent_Click,
                                            &CFSubVideoStateCtrl::OnShareScreenClick);
    m_listenerHelper.AddEventListenerByName(pOwn, L"ShareSWBOardBtn", ZKEvent_Click,
                                            &CFSubVideoStateCtrl::OnShareWhiteboardClick);
    // The document share is not offered from here; its command stays bound.
    SetHiddenOf(GetElementFromChild(L"SharePPTBtn"), TRUE);
    // A new control has m_nState 0, so this unforced call passes the equality check and the
    // entering page is really shown.
    SetState(kStateEntering, pData, FALSE);
    return S_OK;
}

// nPage indexes m_pPage unchecked, so it must be 0 to 2. Hiding all pages first means the caller
// needn't know which one was showing.
void CFSubVideoStateCtrl::ShowPage(int nPage) {
    for (CJMComPtr<IZKElement>& spPage : m_pPage) SetHiddenOf(spPage, TRUE);
    SetHiddenOf(m_pPage[nPage], FALSE);
}

void CFSubVideoStateCtrl::ShowEntering(IJMData* pData) {
    CJMBSTR bsName;
    // The name is optional: with no bag, no "bsArg0" or an empty one, the text element keeps what
    // it has.
    if (pData != nullptr && SUCCEEDED(pData->GetString("bsArg0", &bsName)) && bsName.m_str != nullptr &&
        *bsName.m_str != L'\0') {
        CFmtString fmt;
        fmt.PropertyStr(L"MUTEXNAME", bsName.m_str);
        const CJMStringW strText =
            fmt.DoFormat(LoadPluginString(L"Conference_Video_Entering_BYMUTEXNAME").GetString());
        SetTextOf(GetElementFromChild(L"EnteringText"), strText.GetString());
    }
    ShowPage(kPageEntering);
    // Leaving the entering state early doesn't erase this timer, so its tick can still arrive in a
    // later state.
    if (m_spTimer) JMTimer::SetTimeout(kEnteringMs, m_spTimer.p(), kEnteringTimer);
}

// The state only proposes a title; the share type decides. State 3 with type 3 gives FullSharePPT,
// state 4 with type 3 gives FullWatchingPPT, and any other type gives FullWatchingSharing whatever
// the state.
void CFSubVideoStateCtrl::ShowShare(LONG nState, IJMData* pData) {
    CJMStringW strTitle;
    CJMStringW strSubTitle;
    if (nState == kStateShareDoc) {
        strTitle = LoadPluginString(L"Conference_Video_FullSharePPT");
        CJMBSTR bsSub;
        if (pData != nullptr && SUCCEEDED(pData->GetString("strSubTitle", &bsSub)) && bsSub.m_str != nullptr)
            strSubTitle = bsSub.m_str;
    }
    ShowPage(kPageShare);
    SetHiddenOf(m_pExitFullScreenBtn, FALSE);
    DWORD dwShareType = 1;
    // Puts the default back, so the result doesn't depend on what a failed read leaves in the
    // variable. Without a bag the initial 1 stands, which means a screen.
    if (pData != nullptr && FAILED(pData->GetDWord("dwShareType", &dwShareType))) dwShareType = 1;
    if (dwShareType != kShareTypeDoc)
        strTitle = LoadPluginString(L"Conference_Video_FullWatchingSharing");
    else if (strTitle.IsEmpty())
        strTitle = LoadPluginString(L"Conference_Video_FullWatchingPPT");
    SetTextOf(GetElementFromChild(L"ShareTitle"), strTitle.GetString());
    if (CJMComPtr<IZKElement> spSub = GetElementFromChild(L"ShareSubTitle")) {
        spSub->SetText(strSubTitle.GetString());
        // Only state 3 reads a subtitle, so in state 4 this line is always hidden.
        spSub->SetHidden(strSubTitle.IsEmpty() ? TRUE : FALSE);
    }
    SetHiddenOf(GetElementFromChild(L"LoadingImageDoc"), dwShareType == kShareTypeDoc ? FALSE : TRUE);
    SetHiddenOf(GetElementFromChild(L"LoadingImageScreen"), dwShareType == kShareTypeDoc ? TRUE : FALSE);
}

HRESULT STDMETHODCALLTYPE CFSubVideoStateCtrl::SetState(LONG nState, IJMData* pData, BOOL bForce) {
    // An unforced repeat does nothing: its bag isn't read and the entering timer isn't armed
    // again. To show a new title or subtitle in the same state, pass bForce.
    if (!bForce && nState == m_nState) return S_OK;
    m_nState = nState;
    switch (nState) {
        case kStateEntering:
            ShowEntering(pData);
            break;
        case kStateIdle:
            ShowPage(kPageIdle);
            break;
        case kStateShareDoc:
        case kStateWatching:
            ShowShare(nState, pData);
            break;
        case kStateShareEnded:
            // m_nState is already 5 here, so the nested call isn't taken for a repeat, even if the
            // control was idle before: 2 becomes 5, then 2 again. A caller never finds 5 as the
            // resting state.
            SetState(kStateIdle, nullptr, FALSE);
            break;
        // An unknown number leaves the current page up, yet it is recorded in m_nState and S_OK is
        // returned.
        default:
            break;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFSubVideoStateCtrl::EndEntering() {
    // The check drops a late tick or call, so a share page that came up meanwhile isn't replaced
    // by the idle one.
    if (m_nState == kStateEntering) SetState(kStateIdle, nullptr, FALSE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFSubVideoStateCtrl::StopEnteringTimer() {
    // Only the automatic move to idle is cancelled. The state stays entering until EndEntering or
    // SetState is called.
    if (m_spTimer) JMTimer::EraseTimerCallback(m_spTimer.p(), kEnteringTimer);
    return S_OK;
}

HRESULT CFSubVideoStateCtrl::OnTimer(DWORD dwTimerId) {
    if (dwTimerId == kEnteringTimer) EndEntering();
    return S_OK;
}

HRESULT CFSubVideoStateCtrl::OnStartVideoClick(DWORD, IZKElement*, IJMData*) {
    FOLIO_BROADCAST(IReportExt, OnReport(L"0X8004785"));
    FOLIO_BROADCAST(ICFToolbarEventExt, OnToolbarEventEx(CFToolbarDef::TEvent_OpenCamera, nullptr));
    return S_OK;
}

HRESULT CFSubVideoStateCtrl::OnSharePPTClick(DWORD, IZKElement*, IJMData*) {
    FOLIO_BROADCAST(IReportExt, OnReport(L"0X8004787"));
    FOLIO_BROADCAST(ICFToolbarEventExt, OnToolbarEventEx(CFToolbarDef::TEvent_SharePPT, nullptr));
    return S_OK;
}

HRESULT CFSubVideoStateCtrl::OnShareScreenClick(DWORD, IZKElement*, IJMData*) {
    // This button alone is counted twice: here under the user's own uin and the class name, and in
    // the report broadcast that every button sends.
    Util::DataReport2::DataReport(kShareScreenDataReport, Util::Contact::GetSelfUin(), 0, kClassName, nullptr, 3);
    FOLIO_BROADCAST(IReportExt, OnReport(L"0X8004786"));
    FOLIO_BROADCAST(ICFToolbarEventExt, OnToolbarEventEx(CFToolbarDef::TEvent_ShareScreen, nullptr));
    return S_OK;
}

HRESULT CFSubVideoStateCtrl::OnShareWhiteboardClick(DWORD, IZKElement*, IJMData*) {
    FOLIO_BROADCAST(IReportExt, OnReport(L"0X8006EAE"));
    FOLIO_BROADCAST(ICFToolbarEventExt, OnToolbarEventEx(CFToolbarDef::TEvent_StartSWBoard, nullptr));
    return S_OK;
}
