/*
 * Runs the view of a shared slide show: keys, turn buttons and slide clicks become paging events
 * for the owner, while view mode and view state decide which parts are visible. A page turn is
 * delayed: StartPageTurn sets m_bPageTurnPending and starts a timer, and OnTimer raises the event
 * only if the flag is still set, which lets a double click call the turn off. SetViewMode and
 * SetViewState store their value first and then go through ApplyViewMode, which reads both. Create
 * hooks up the listeners, and Unbind removes them on a new Create, on Destroy and in the
 * destructor.
 */
#include "documents/views/JMCFPptViewCtrl.h"

#include "base/ConfUtil.h"
#include "base/FolioLog.h"
#include "documents/views/ShareViewParts.h"
#include "hearth/JMString.h"
#include "zk/ZKElementLook.h"

namespace {

constexpr LPCWSTR kLayout = L"CFPptShareViewCtrl.xml|CFPptShareWinCtrl";
constexpr LPCWSTR kTurnLeft = L"TurnLeft";
constexpr LPCWSTR kTurnRight = L"TurnRight";
constexpr LPCWSTR kExitShareBtn = L"ExitShareBtn";
constexpr LPCWSTR kPageNum = L"PageNum";
constexpr LPCWSTR kPptWin = L"PptWin";
constexpr LPCWSTR kLoading = L"Loading";
constexpr LPCWSTR kToolbarPanel = L"ToolbarPanel";
constexpr LPCWSTR kMaskFrame = L"MaskFrame";
constexpr LPCWSTR kAnnotationFrame = L"AnnotationFrame";

// The children by index; index 5 names none.
constexpr LPCWSTR kChildren[] = {kTurnLeft, kTurnRight, kExitShareBtn, kPageNum, L"PptTurn", nullptr,
                                 kPptWin,   kLoading,   kToolbarPanel, kMaskFrame, kAnnotationFrame};

constexpr DWORD kMsgClick = 109;
constexpr DWORD kMsgDoubleClick = 113;
constexpr DWORD kMsgKeyDown = 203;

enum class Turn { None, Back, Forward };

Turn TurnOfKey(DWORD dwKey) {
    switch (dwKey) {
        case 32: case 34: case 39: case 40: return Turn::Forward;  // space, page down, right, down
        case 33: case 37: case 38: return Turn::Back;              // page up, left, up
        default: return Turn::None;
    }
}

// A child the layout lacks is skipped, so SetViewState can go on with the others.
void Hide(IZKElement* pElement, BOOL bHidden) {
    if (pElement != nullptr) pElement->SetHidden(bHidden);
}

}  // namespace

// Only the handlers are bound here. The auto-show object is attached to the toolbar in Create, and
// the timer is started by StartPageTurn.
CJMCFPptViewCtrl::CJMCFPptViewCtrl() {
    if (m_spTimer) m_spTimer->BindOnTimer(&CJMCFPptViewCtrl::OnTimer);
    if (m_spAutoShow) m_spAutoShow->BindOnAutoShowPanelEvent(&CJMCFPptViewCtrl::OnAutoShowPanelEvent);
}

CJMCFPptViewCtrl::~CJMCFPptViewCtrl() {
    // Must come before the teardowns, since it uses m_spTimer and takes the auto-show callback off
    // the toolbar.
    Unbind();
    m_spTimer.Teardown();
    m_spAutoShow.Teardown();
}

void CJMCFPptViewCtrl::Unbind() {
    if (m_spTimer) JMTimer::EraseTimerCallback(m_spTimer.p());
    m_listenerHelper.RemoveAllListeners();
    m_slideListener.RemoveAllListeners();
    m_buttonListener.RemoveAllListeners();
    if (CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(m_spToolbarPanel.p()))
        spLook->SetAutoShowCallBack(nullptr);
}

HRESULT STDMETHODCALLTYPE CJMCFPptViewCtrl::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    if (FAILED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) return E_FAIL;
    // Has to run before m_spToolbarPanel is replaced, because Unbind clears the callback on the
    // panel that member still holds. It also keeps a repeated Create from doubling the listeners.
    Unbind();
    IZKElement* const pOwn = GetOwnElement();
    m_spToolbarPanel = GetElementFromChild(kToolbarPanel);
    if (CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(m_spToolbarPanel.p()))
        spLook->SetAutoShowCallBack(m_spAutoShow.p());

    m_listenerHelper.AddParamEventListener(GetElementFromChild(kTurnLeft), ZKEvent_Click,
                                           &CJMCFPptViewCtrl::OnTurnLeftClick);
    m_listenerHelper.AddParamEventListener(GetElementFromChild(kTurnRight), ZKEvent_Click,
                                           &CJMCFPptViewCtrl::OnTurnRightClick);
    m_listenerHelper.AddParamEventListener(GetElementFromChild(kExitShareBtn), ZKEvent_Click,
                                           &CJMCFPptViewCtrl::OnExitClick);
    // Whole event ranges are routed to OnOwnEvent, which picks out the few ids it acts on and
    // ignores the rest.
    for (DWORD dwEvent = kShareViewEvt_First; dwEvent <= kShareViewEvt_Last; ++dwEvent)
        m_listenerHelper.AddEventListener(pOwn, dwEvent, &CJMCFPptViewCtrl::OnOwnEvent);
    for (DWORD dwEvent = kVideoCtrlEvt_First; dwEvent <= kVideoCtrlEvt_Last; ++dwEvent)
        m_listenerHelper.AddEventListener(pOwn, dwEvent, &CJMCFPptViewCtrl::OnOwnEvent);

    // Message listeners are added only once the helper has accepted the slide element.
    if (CJMComPtr<IZKElement> spSlide = GetElementFromChild(kPptWin); spSlide && SUCCEEDED(m_slideListener.AddElement(spSlide))) {
        m_slideListener.AddMessageListener(spSlide, kMsgClick, &CJMCFPptViewCtrl::OnSlideMessage);
        m_slideListener.AddMessageListener(spSlide, kMsgDoubleClick, &CJMCFPptViewCtrl::OnSlideMessage);
    }
    ShareView::QuietToolbarButtons(m_buttonListener, m_spToolbarPanel, &CJMCFPptViewCtrl::OnQuietMessage);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFPptViewCtrl::Destroy() {
    // The listeners and callbacks come off before the base class destroys the control.
    Unbind();
    return TZKCustomControl::Destroy();
}

HRESULT CJMCFPptViewCtrl::OnQuietMessage(IZKElement*, tagZKMessage*, DWORD, DWORD, BOOL* pbHandled) {
    return ShareView::AnswerQuietMessage(pbHandled);
}

HRESULT CJMCFPptViewCtrl::OnTurnLeftClick(IJMData*) {
    PageBack();
    return S_OK;
}

HRESULT CJMCFPptViewCtrl::OnTurnRightClick(IJMData*) {
    PageForward();
    return S_OK;
}

HRESULT CJMCFPptViewCtrl::OnExitClick(IJMData*) {
    RaiseEvent(kShareViewEvt_Exit, nullptr);
    return S_OK;
}

void CJMCFPptViewCtrl::PageBack() { StartPageTurn(kTimerPageBack); }

void CJMCFPptViewCtrl::PageForward() { StartPageTurn(kTimerPageForward); }

// Only one turn can be pending, and the first request wins: a turn back asked for while a turn
// forward is waiting is dropped. The delay gives a double click time to cancel the turn that its
// first click began.
void CJMCFPptViewCtrl::StartPageTurn(DWORD dwTimerId) {
    if (m_bPageTurnPending) return;
    m_bPageTurnPending = TRUE;
    if (m_spTimer) JMTimer::SetTimeout(kPageTurnDelayMs, m_spTimer.p(), dwTimerId);
}

HRESULT CJMCFPptViewCtrl::OnTimer(DWORD dwTimerId) {
    if (dwTimerId != kTimerPageBack && dwTimerId != kTimerPageForward) return S_OK;
    // A double click clears the flag but does not stop the timer, so a call that finds the flag
    // clear ends without an event.
    if (!m_bPageTurnPending) return S_OK;
    // Cleared before the event is raised, so a handler that asks for another turn at once is not
    // refused.
    m_bPageTurnPending = FALSE;
    RaiseEvent(dwTimerId == kTimerPageBack ? kShareViewEvt_PageBack : kShareViewEvt_PageForward, nullptr);
    return S_OK;
}

// Only the full view pages on a click; in the other modes the click is passed to the owner as an
// event.
void CJMCFPptViewCtrl::OnSlideClick() {
    if (m_nViewMode == kVideoViewFull)
        PageForward();
    else
        RaiseEvent(kViewEvt_Click, nullptr);
}

// pbHandled is left as it came, so this handler does not claim the message for itself.
HRESULT CJMCFPptViewCtrl::OnSlideMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) {
    if (pMsg->dwMsg == kMsgClick)
        OnSlideClick();
    else if (pMsg->dwMsg == kMsgDoubleClick)
        m_bPageTurnPending = FALSE;
    return S_OK;
}

// Clicks and double clicks that arrive as events on the control itself are treated like those on
// the slide, and leaving the share ends in the same event as the exit button.
HRESULT CJMCFPptViewCtrl::OnOwnEvent(DWORD dwEventId, IZKElement*, IJMData*) {
    switch (dwEventId) {
        case kShareViewEvt_Click: OnSlideClick(); break;
        case kShareViewEvt_DoubleClick: m_bPageTurnPending = FALSE; break;
        case kViewEvt_LeaveShare: RaiseEvent(kShareViewEvt_Exit, nullptr); break;
        default: break;
    }
    return S_OK;
}

// Only announces the coming mode. m_nViewMode stays as it is until SetViewMode is called.
HRESULT STDMETHODCALLTYPE CJMCFPptViewCtrl::OnViewModeChanging(INT nMode) {
    if (nMode != m_nViewMode) RaiseEvent(kShareViewEvt_PptModeChanging, ShareView::ModeBag(nMode));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFPptViewCtrl::SetViewMode(INT nMode) {
    if (nMode == m_nViewMode) return S_OK;
    m_nViewMode = nMode;
    return ApplyViewMode();
}

HRESULT CJMCFPptViewCtrl::ApplyViewMode() {
    ShareView::ModeLayout layout;
    layout.pToolbarPanel = m_spToolbarPanel.p();
    // The layout holds plain pointers, so these two locals must keep their references until
    // ApplyModeLayout returns.
    const CJMComPtr<IZKElement> spLoading = GetElementFromChild(kLoading);
    const CJMComPtr<IZKElement> spMask = GetElementFromChild(kMaskFrame);
    layout.pLoading = spLoading.p();
    layout.pMask = spMask.p();
    return ShareView::ApplyModeLayout(layout, m_nViewMode, m_nViewState);
}

HRESULT STDMETHODCALLTYPE CJMCFPptViewCtrl::SetLoadingText(DWORD, INT nChatType) {
    ShareView::SetBuddyLoadingText(GetOwnElement(), nChatType);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFPptViewCtrl::GetOverlayElements(std::vector<CJMComPtr<IZKElement>>* pElements) {
    if (pElements == nullptr) return E_POINTER;
    if (!m_spToolbarPanel) return E_FAIL;
    // Elements are appended and whatever the list already holds stays. The toolbar is required,
    // while a missing mask is simply left out.
    pElements->push_back(m_spToolbarPanel);
    if (CJMComPtr<IZKElement> spMask = GetElementFromChild(kMaskFrame)) pElements->push_back(spMask);
    return S_OK;
}

// Index 6 is "PptWin" in kChildren, so reordering that table would change the element returned
// here.
HRESULT STDMETHODCALLTYPE CJMCFPptViewCtrl::GetVideoFrame(IZKElement** ppFrame) { return GetChildElement(6, ppFrame); }

// Key 39, for example, becomes Turn::Forward and calls PageForward. Repeats from a held key are
// ignored while a turn is pending. Other keys also answer S_OK.
HRESULT STDMETHODCALLTYPE CJMCFPptViewCtrl::OnKeyDown(DWORD dwMsg, DWORD dwKey) {
    if (dwMsg != kMsgKeyDown) return S_OK;
    switch (TurnOfKey(dwKey)) {
        case Turn::Forward: PageForward(); break;
        case Turn::Back: PageBack(); break;
        case Turn::None: break;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFPptViewCtrl::GetViewMode(INT* pnMode) {
    if (pnMode == nullptr) return E_FAIL;
    *pnMode = m_nViewMode;
    return S_OK;
}

// State 1 shows the loading element, 2 the slide with its annotations, and 3 the mask in place of
// the annotations. Asking for the current state is an error here, unlike in SetViewMode.
HRESULT STDMETHODCALLTYPE CJMCFPptViewCtrl::SetViewState(INT nState) {
    if (nState < 0 || nState > 3 || nState == m_nViewState) return E_INVALIDARG;
    // State 3 can only follow 2: a call going from 1 straight to 3 fails and changes nothing.
    if (nState == 3 && m_nViewState != 2) return E_FAIL;
    switch (nState) {
        case 1:
            Hide(GetElementFromChild(kLoading), FALSE);
            Hide(GetElementFromChild(kPptWin), TRUE);
            break;
        case 2:
            Hide(GetElementFromChild(kLoading), TRUE);
            Hide(GetElementFromChild(kPptWin), FALSE);
            Hide(GetElementFromChild(kMaskFrame), TRUE);
            Hide(GetElementFromChild(kAnnotationFrame), FALSE);
            break;
        case 3:
            // The slide and loading elements need no change here, because state 2 has already set
            // them.
            Hide(GetElementFromChild(kMaskFrame), FALSE);
            Hide(GetElementFromChild(kAnnotationFrame), TRUE);
            break;
        // State 0 switches no element here; it is only stored and handed on to the mode layout.
        default: break;
    }
    m_nViewState = nState;
    // Comes after the store because ApplyViewMode reads m_nViewState. Its result is not passed on
    // to the caller.
    ApplyViewMode();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFPptViewCtrl::SetPageNum(INT nCurrent, INT nCount) {
    CJMComPtr<IZKElement> spPageNum = GetElementFromChild(kPageNum);
    if (!spPageNum) return E_FAIL;
    CJMStringW strText;
    // The numbers are shown as given, without a range check: 3 and 12 give "3/12".
    strText.Format(L"%d/%d", nCurrent, nCount);
    spPageNum->SetText(strText.GetString());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFPptViewCtrl::GetChildElement(INT nIndex, IZKElement** ppElement) {
    if (ppElement == nullptr) return E_FAIL;
    *ppElement = nullptr;
    // The table has 11 entries, so 0 to 10 are in range, and the empty slot 5 fails like an index
    // outside it. The caller's pointer is already null by then.
    if (nIndex < 0 || nIndex >= static_cast<INT>(std::size(kChildren)) || kChildren[nIndex] == nullptr) return E_FAIL;
    *ppElement = GetElementFromChild(kChildren[nIndex]).Detach();
    // Detach has handed the reference to the caller, who must release the element.
    return *ppElement != nullptr ? S_OK : E_FAIL;
}
