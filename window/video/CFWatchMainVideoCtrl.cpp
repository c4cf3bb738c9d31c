/*
 * Shows one member's camera video and switches its child elements between idle, starting, running
 * and tip. Create loads the layout and calls Init, which hooks the control's own messages and
 * caches the tip elements that SetVideoState hides and shows. Setters, messages and the timer meet
 * in SetVideoState and LayoutUserInfo, which share the stored state and view mode. SetChatInfo has
 * to come before SetUin, because the name is looked up with the stored chat values.
 */
#include "window/video/CFWatchMainVideoCtrl.h"

#include "base/ConfUtil.h"
#include "base/FolioLog.h"
#include "hearth/JMTimer.h"
#include "base/VideoMemberName.h"
#include "zk/ZKElementLook.h"

namespace {

constexpr LPCWSTR kLayout = L"CFVideoWin.xml|CFVideoWin";
constexpr LPCWSTR kVideoFrame = L"VideoFrame";
constexpr LPCWSTR kTipsFrame = L"TipsFrame";
constexpr LPCWSTR kUserInfoPanel = L"UserInfoPanel";
constexpr LPCWSTR kUserNameStatic = L"UserNameStatic";
constexpr DWORD kMsgPointerEnter = 102;
constexpr DWORD kMsgPointerLeave = 103;
constexpr DWORD kMsgClick = 109;
constexpr DWORD kMsgDoubleClick = 113;
constexpr DWORD kMsgSizeChanged = 1101;
constexpr INT kViewTile = 1;
constexpr INT kViewThumbnail = 2;
constexpr INT kViewMain = 3;
constexpr INT kStateIdle = 0;
constexpr INT kStateStarting = 1;
constexpr INT kStateRunning = 2;
constexpr INT kStateTip = 3;
// The exclusive upper bound that SetVideoState checks; a new state needs this raised and a case of
// its own there.
constexpr INT kStateCount = 4;

CJMComPtr<IZKElementLook> LookOf(IZKElement* pElement) { return com::QueryTo<IZKElementLook>(pElement); }

// An element without the look interface, or a null panel for which the query yields nothing, is
// skipped silently.
void SetAutoShow(IZKElement* pPanel, BOOL bOn) {
    if (CJMComPtr<IZKElementLook> spLook = LookOf(pPanel)) spLook->SetAutoShow(bOn);
}

}  // namespace

CCFWatchMainVideoCtrl::CCFWatchMainVideoCtrl() {
    if (m_spTimer) m_spTimer->BindOnTimer(&CCFWatchMainVideoCtrl::OnTimer);
    if (m_spAutoShow) m_spAutoShow->BindOnAutoShowPanelEvent(&CCFWatchMainVideoCtrl::OnAutoShowPanelEvent);
}

CCFWatchMainVideoCtrl::~CCFWatchMainVideoCtrl() {
    // SetVideoState gave the panel the callback held by m_spAutoShow, so the panel has to let go
    // of it before the teardown below; otherwise it could still report to a destroyed control.
    if (CJMComPtr<IZKElementLook> spLook = LookOf(GetElementFromChild(kUserInfoPanel)))
        spLook->SetAutoShowCallBack(nullptr);
    // Erases the timers of this callback as part of the teardown, so that a tip still counting
    // down does not end in a call on a destroyed object.
    m_spTimer.Teardown([](auto* pCallback) { JMTimer::EraseTimerCallback(pCallback); });
    m_spAutoShow.Teardown();
    m_messageHelper.RemoveAllListeners();
}

HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    if (FAILED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"Create | CreateByXtml FAILED");
        return E_FAIL;
    }
    Init();
    return S_OK;
}

// The flag is set before the work, so a repeated call returns at once and does not register the
// listeners twice. Destroy clears it, which lets a later Create hook up its new element.
HRESULT CCFWatchMainVideoCtrl::Init() {
    if (m_bInit) return S_OK;
    m_bInit = TRUE;
    IZKElement* const pOwn = GetOwnElement();
    if (pOwn != nullptr && SUCCEEDED(m_messageHelper.AddElement(pOwn))) {
        for (DWORD dwMsg : {kMsgPointerEnter, kMsgPointerLeave, kMsgClick, kMsgDoubleClick, kMsgSizeChanged})
            m_messageHelper.AddMessageListener(pOwn, dwMsg, &CCFWatchMainVideoCtrl::OnMessage);
    }
    CJMComPtr<IZKElement> spTips = GetElementFromChild(kTipsFrame);
    if (!spTips || !GetElementFromChild(kVideoFrame)) return E_FAIL;
    for (DWORD i = 0; i < 4; ++i) {
        // Emptying the slot first keeps a tip of an earlier layout from surviving when GetChild
        // writes nothing. A slot may stay null, and SetVideoState tests each one before use.
        m_spTips[i] = nullptr;
        spTips->GetChild(i, &m_spTips[i]);
    }
    return S_OK;
}

// Listeners and timers go before the base class takes the element down, so neither can call back
// into a half-destroyed control. The timers are erased by callback alone, without an id.
HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::Destroy() {
    m_messageHelper.RemoveAllListeners();
    m_bInit = FALSE;
    JMTimer::EraseTimerCallback(m_spTimer.p());
    return TZKCustomControl::Destroy();
}

// Display modes make no difference to this control; any value is accepted and ignored.
HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::SetDisplayMode(INT) { return S_OK; }

void CCFWatchMainVideoCtrl::SetVideoFramePadding(const RECT& padding) {
    if (CJMComPtr<IZKElementLook> spLook = LookOf(GetElementFromChild(kVideoFrame))) spLook->SetPadding(&padding);
}

void CCFWatchMainVideoCtrl::RemoveBkgDraw() {
    if (CJMComPtr<IZKElementLook> spLook = LookOf(GetOwnElement())) spLook->SetBkgDraw(nullptr);
}

// Refuses modes outside 1 to 3 and also the current one: SetViewMode(3) twice gives S_OK, then
// E_INVALIDARG. The mode starts at 0, so the first valid call gets through.
HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::SetViewMode(INT nMode) {
    if (nMode < kViewTile || nMode > kViewMain || nMode == m_nViewMode) return E_INVALIDARG;
    m_nViewMode = nMode;
    switch (nMode) {
        case kViewTile:
            SetVideoFramePadding(RECT{0, 0, 0, 0});
            // A tip does not outlive a change to tile or thumbnail. Going to running hides it and
            // erases its timeout; a change to the main place lets it run on.
            if (m_nVideoState == kStateTip) SetVideoState(kStateRunning);
            break;
        case kViewThumbnail:
            // RECT lists left, top, right, bottom, so the 2 units are kept free at the right and
            // bottom edges only.
            SetVideoFramePadding(RECT{0, 0, 2, 2});
            RemoveBkgDraw();
            if (m_nVideoState == kStateTip) SetVideoState(kStateRunning);
            break;
        default:
            SetVideoFramePadding(RECT{0, 0, 0, 0});
            break;
    }
    // Has to follow the assignment of m_nViewMode, which decides where the name goes and how its
    // text is aligned.
    LayoutUserInfo();
    return S_OK;
}

// Stores the values only; a name already on display is not looked up again until the next SetUin.
HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::SetChatInfo(DWORD dwChatUin, DWORD nChatType) {
    m_dwChatUin = dwChatUin;
    m_nChatType = static_cast<INT>(nChatType);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::GetChatInfo(DWORD* pdwUin, DWORD* pdwType) {
    if (pdwUin != nullptr) *pdwUin = m_dwChatUin;
    if (pdwType != nullptr) *pdwType = static_cast<DWORD>(m_nChatType);
    return S_OK;
}

// The number 0 is stored but leaves the old name standing. For another number the name is looked
// up afresh on each call, even if the number is unchanged, and OnAutoShowPanelEvent relies on
// that.
HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::SetUin(DWORD dwUin) {
    m_dwUin = dwUin;
    if (dwUin == 0) return S_OK;
    CJMComPtr<IZKElement> spName = GetElementFromChild(kUserNameStatic);
    if (!spName) return E_FAIL;
    spName->SetText(GetVideoMemberName(m_dwChatUin, m_nChatType, dwUin).GetString());
    LayoutUserInfo();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::GetUin(DWORD* pdwUin) {
    if (pdwUin != nullptr) *pdwUin = m_dwUin;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::GetOverlayElements(std::vector<CJMComPtr<IZKElement>>* pElements) {
    if (pElements == nullptr) return E_POINTER;
    // Appends to the caller's list without clearing it.
    if (CJMComPtr<IZKElement> spTips = GetElementFromChild(kTipsFrame)) pElements->push_back(spTips);
    return S_OK;
}

// Detach hands the reference over to the caller, who has to release it. If the layout lacks the
// frame, the caller gets null and E_FAIL.
HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::GetVideoFrame(IZKElement** ppFrame) {
    if (ppFrame == nullptr) return E_POINTER;
    *ppFrame = GetElementFromChild(kVideoFrame).Detach();
    return *ppFrame != nullptr ? S_OK : E_FAIL;
}

// Returns what SetVideoSize stored last, or 0 by 0 before that; nothing is measured here.
HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::GetVideoSize(SIZE* pSize) {
    if (pSize != nullptr) *pSize = m_videoSize;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::GetVideoType(DWORD* pdwType) {
    if (pdwType != nullptr) *pdwType = kViewTypeMainVideo;
    return S_OK;
}

// Each accepted change starts from one base, with the tip timeout erased and all tips hidden, and
// the case then shows what its state needs. Repeating the current state is refused, so asking for
// the tip again after 2 s does not restart its 3 s.
HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::SetVideoState(INT nState) {
    if (nState == m_nVideoState || nState >= kStateCount) return E_INVALIDARG;
    m_nVideoState = nState;
    // Without this, a tip left after 1 s for idle would still time out at 3 s, and OnTimer would
    // turn the idle control to running.
    JMTimer::EraseTimerCallback(m_spTimer.p(), kTipTimer);
    for (const CJMComPtr<IZKElement>& spTip : m_spTips)
        if (spTip) spTip->SetHidden(TRUE);
    CJMComPtr<IZKElement> spPanel = GetElementFromChild(kUserInfoPanel);
    switch (nState) {
        case kStateIdle:
            if (spPanel) {
                SetAutoShow(spPanel, FALSE);
                spPanel->SetHidden(TRUE);
            }
            return S_OK;
        case kStateStarting:
            // The tips are picked by their child position in the tips frame: 1 for starting, 2 for
            // the timed tip. The other two are only ever hidden here.
            if (m_spTips[1]) m_spTips[1]->SetHidden(FALSE);
            return S_OK;
        case kStateRunning:
            if (spPanel) {
                SetAutoShow(spPanel, FALSE);
                spPanel->SetHidden(FALSE);
                // From here on the panel reports its showing to OnAutoShowPanelEvent, which
                // refreshes the name. The destructor takes the callback away again.
                if (CJMComPtr<IZKElementLook> spLook = LookOf(spPanel)) spLook->SetAutoShowCallBack(m_spAutoShow.p());
            }
            LayoutUserInfo();
            return S_OK;
        case kStateTip:
            if (m_spTips[2]) m_spTips[2]->SetHidden(FALSE);
            // One timeout of 3000 ms; OnTimer recognises it by kTipTimer and returns to running.
            JMTimer::SetTimeout(kTipMs, m_spTimer.p(), kTipTimer);
            return S_OK;
        default:
            return E_FAIL;
    }
}

HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::GetVideoState(INT* pnState) {
    if (pnState == nullptr) return E_INVALIDARG;
    *pnState = m_nVideoState;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::SetInfoPanelParam(DWORD dwValue) {
    CJMComPtr<IZKElementLook> spLook = LookOf(GetElementFromChild(kUserInfoPanel));
    if (!spLook) return E_FAIL;
    // The alignment is reset before a new value is set, so passing 0 simply clears it.
    spLook->SetAlignment(0);
    if (dwValue != 0) spLook->SetAlignment(dwValue);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFWatchMainVideoCtrl::SetVideoSize(const SIZE* pSize) {
    if (pSize != nullptr) m_videoSize = *pSize;
    return S_OK;
}

// Sizes the panel and the name to the control's width, then places the name by view mode. In the
// main place it is inset from the video frame: with the frame's top at 0, the name spans 8 to 30.
// Otherwise it takes the panel's top left corner with centred text. Nothing happens while any of
// the elements is missing, so early calls do no harm.
void CCFWatchMainVideoCtrl::LayoutUserInfo() {
    CJMComPtr<IZKElement> spPanel = GetElementFromChild(kUserInfoPanel);
    CJMComPtr<IZKElement> spFrame = GetElementFromChild(kVideoFrame);
    CJMComPtr<IZKElement> spName = GetElementFromChild(kUserNameStatic);
    IZKElement* const pOwn = GetOwnElement();
    if (!spPanel || !spFrame || !spName || pOwn == nullptr) return;
    SIZE size{};
    pOwn->GetSize(&size);
    spPanel->SetSize(size.cx, kNameHeight);
    spName->SetSize(size.cx, kNameHeight);
    RECT rect{};
    DWORD dwFormat = kNameFormatCentred;
    if (m_nViewMode == kViewMain) {
        spFrame->GetRect(&rect);
        rect.left += kNameInset;
        rect.top += kNameInset;
        dwFormat = kNameFormatMain;
    } else {
        spPanel->GetRect(&rect);
    }
    const RECT place{rect.left, rect.top, rect.left + size.cx, rect.top + kNameHeight};
    spName->SetRect(&place);
    if (CJMComPtr<IZKElementLook> spLook = LookOf(spName)) spLook->SetTextFormat(dwFormat);
}

// Pointer messages switch the cursor and are marked as handled. Clicks are passed on as events,
// and a size change places the name again because its width follows the control.
HRESULT CCFWatchMainVideoCtrl::OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    switch (pMsg->dwMsg) {
        case kMsgPointerEnter:
        case kMsgPointerLeave:
            if (CJMComPtr<IZKElementLook> spLook = LookOf(pElement))
                spLook->SetCursor(pMsg->dwMsg == kMsgPointerEnter ? L"hand" : L"arrow");
            if (pbHandled != nullptr) *pbHandled = TRUE;
            return S_OK;
        case kMsgClick:
            RaiseEvent(kViewEvt_Click, nullptr);
            break;
        case kMsgDoubleClick:
            RaiseEvent(kViewEvt_DoubleClick, nullptr);
            break;
        case kMsgSizeChanged:
            LayoutUserInfo();
            break;
        default:
            break;
    }
    return S_OK;
}

HRESULT CCFWatchMainVideoCtrl::OnTimer(DWORD dwTimerId) {
    if (dwTimerId == kTipTimer) SetVideoState(kStateRunning);
    return S_OK;
}

HRESULT CCFWatchMainVideoCtrl::OnAutoShowPanelEvent(DWORD dwEvent, IJMData*) {
    // Setting the stored number again repeats the name lookup, so a name that changed in the
    // meantime is right when the panel appears.
    if (dwEvent == ZKEvent_AutoShowPanelShown) SetUin(m_dwUin);
    return S_OK;
}
