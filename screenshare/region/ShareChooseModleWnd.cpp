/*
 * Asks, in a dimmed popup, whether a share covers the whole monitor or a region, and passes the
 * answer on. Show drops an earlier popup, builds a new one from the layout, binds its buttons and
 * paint message, then sizes and shows it. A click on a bound button ends the popup: one fires the
 * chosen event with the stored mode and monitor, one starts the region overlay, one does nothing
 * more. HideAndClose has to run before ReleaseElements, which clears the window pointer that
 * HideAndClose works on.
 */
#include "screenshare/region/ShareChooseModleWnd.h"

#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "base/ZKHelpers.h"
#include "screenshare/capture/CaptureGeometry.h"
#include "screenshare/capture/CaptureUtil.h"
#include "tessel/Tessel.h"
#include "win/Window.h"
#include "zk/DPIScale.h"
#include "zk/ZKTexture.h"

namespace {

constexpr LPCWSTR kPreWndLayout = L"GVShareScreen.xml|SharePreWnd";
constexpr LPCWSTR kChooseModleFrame = L"ChooseModleFrame";
constexpr LPCWSTR kFullModleBtn = L"FullModleBtn";
constexpr LPCWSTR kChooseModleBtn = L"ChooseModleBtn";
constexpr LPCWSTR kCloseBtn = L"CloseBtn";
constexpr LPCWSTR kShareWndTipStatic = L"ShareWndTipStatic";
constexpr LPCWSTR kFullModleBtnTips = L"FullModleBtnTips";
constexpr LPCWSTR kChooseModleBtnTips = L"ChooseModleBtnTips";
constexpr LPCWSTR kTipAlignment = L"TOPCENTER";
constexpr LPCWSTR kAlignAttribute = L"align";

CJMComPtr<IZKElement> Child(IZKElement* pParent, LPCWSTR pszName) {
    CJMComPtr<IZKElement> spElement;
    GetElementByName<IZKElement>(pParent, pszName, &spElement);
    return spElement;
}

// Moves the element's top left corner, its size unchanged.
void MoveTo(IZKElement* pElement, LONG x, LONG y) {
    if (pElement == nullptr) return;
    SIZE size{0, 0};
    pElement->GetSize(&size);
    const RECT rc{x, y, x + size.cx, y + size.cy};
    pElement->SetRect(&rc);
}

}  // namespace

ShareChooseModleWnd::~ShareChooseModleWnd() {
    HideAndClose();
    ReleaseElements();
}

// The overlay gets the same list, so a region chosen there reaches the listeners that a
// whole-monitor choice reaches.
void ShareChooseModleWnd::SetSink(CShareScreenSinkMgr* pSink) {
    m_pSink = pSink;
    m_shareWnd.SetSink(pSink);
}

void ShareChooseModleWnd::Show(LONG nMode, HMONITOR hMonitor) {
    HideAndClose();
    ReleaseElements();
    // Kept for OnFullScreen, which runs later from a click and has no other source for them.
    m_nMode = nMode;
    m_hMonitor = hMonitor;

    const CJMStringW strLayout = ConfUtil::GetXtmlRoot() + kPreWndLayout;
    if (FAILED(CreateZKElementByXtml<IZKPopupWin>(strLayout, &m_spWin, nullptr, nullptr)) || !m_spWin) return;
    m_spChooseFrame = Child(m_spWin, kChooseModleFrame);
    m_spFullBtn = Child(m_spChooseFrame, kFullModleBtn);
    m_spChooseBtn = Child(m_spChooseFrame, kChooseModleBtn);
    m_spCloseBtn = Child(m_spChooseFrame, kCloseBtn);
    m_spTipStatic = Child(m_spWin, kShareWndTipStatic);
    m_spFullTips = Child(m_spFullBtn, kFullModleBtnTips);
    m_spChooseTips = Child(m_spChooseBtn, kChooseModleBtnTips);

    if (m_spFullBtn) m_eventHelper.AddEventListener(m_spFullBtn, ZKEvent_Click, &ShareChooseModleWnd::OnFullScreen);
    if (m_spChooseBtn)
        m_eventHelper.AddEventListener(m_spChooseBtn, ZKEvent_Click, &ShareChooseModleWnd::OnChooseRegion);
    if (m_spCloseBtn) m_eventHelper.AddEventListener(m_spCloseBtn, ZKEvent_Click, &ShareChooseModleWnd::OnCloseClick);
    if (SUCCEEDED(m_msgHelper.AddElement(m_spWin)))
        m_msgHelper.AddMessageListener(m_spWin, ZKMsg_Paint, &ShareChooseModleWnd::OnPaint);

    CDPIScaleIgnoreHelper dpiIgnore;
    RECT rcArea{0, 0, 0, 0};
    m_dcHolder.GetCaptureArea(&rcArea);
    m_spWin->SetRect(&rcArea);
    if (m_spFullBtn) {
        RECT rcFull{0, 0, 0, 0};
        m_spFullBtn->GetRect(&rcFull);
        // Both tips take the same spot, measured from the whole-monitor button: with that button
        // at (100, 50) they go to (184, 281).
        MoveTo(m_spFullTips, rcFull.left + kTipOffsetX, rcFull.top + kTipOffsetY);
        MoveTo(m_spChooseTips, rcFull.left + kTipOffsetX, rcFull.top + kTipOffsetY);
    }
    if (CJMComPtr<IZKAttributeSupporter> spAttributes = com::QueryTo<IZKAttributeSupporter>(m_spTipStatic.p()))
        spAttributes->SetAttribute(kAlignAttribute, kTipAlignment);
    if (CJMComPtr<TopWindow> spTop = com::QueryTo<TopWindow>(m_spWin.p())) spTop->ShowWindow(SW_SHOW);
}

// Ending the overlay hides its window and frees its shot; the window object stays until the
// overlay starts again or is destroyed.
void ShareChooseModleWnd::Close() {
    HideAndClose();
    m_shareWnd.End();
    ReleaseElements();
}

void ShareChooseModleWnd::HideAndClose() {
    if (!m_spWin) return;
    m_spWin->Show(FALSE);
    m_spWin->Close();
}

void ShareChooseModleWnd::ReleaseElements() {
    // Listeners go first, while the elements they were added to are still held.
    m_eventHelper.RemoveAllListeners();
    m_msgHelper.RemoveAllListeners();
    m_spWin = nullptr;
    m_spChooseFrame = nullptr;
    m_spFullBtn = nullptr;
    m_spChooseBtn = nullptr;
    m_spCloseBtn = nullptr;
    m_spTipStatic = nullptr;
    m_spFullTips = nullptr;
    m_spChooseTips = nullptr;
}

HRESULT ShareChooseModleWnd::OnFullScreen(DWORD, IZKElement*, IJMData*) {
    HideAndClose();
    // The last argument is a monitor handle here but the address of a rectangle in the toolbar's
    // region event, so a receiver has to look at the mode before using it.
    if (m_pSink != nullptr)
        m_pSink->Fire_OnShareScreenEvent(ShareEvt_Chosen, static_cast<UINT_PTR>(m_nMode),
                                         reinterpret_cast<LONG_PTR>(m_hMonitor));
    ReleaseElements();
    return S_OK;
}

// Nothing is fired yet: the toolbar reports the region once its begin button is clicked. The popup
// is closed before Start because Start takes a screenshot, which could otherwise include the
// dimmed popup.
HRESULT ShareChooseModleWnd::OnChooseRegion(DWORD, IZKElement*, IJMData*) {
    HideAndClose();
    ReleaseElements();
    m_shareWnd.Start();
    return S_OK;
}

HRESULT ShareChooseModleWnd::OnCloseClick(DWORD, IZKElement*, IJMData*) {
    HideAndClose();
    ReleaseElements();
    return S_OK;
}

HRESULT ShareChooseModleWnd::OnPaint(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    if (pMsg->hCanvas == nullptr || !m_spWin) return 0;
    // Handled: the framework shows what was painted.
    if (pbHandled != nullptr) *pbHandled = TRUE;
    RECT rcWin{0, 0, 0, 0};
    m_spWin->GetRect(&rcWin);
    // Painting starts at (0, 0) wherever the window lies on the desktop, so only its size is kept:
    // {1920, 0, 3840, 1080} becomes {0, 0, 1920, 1080}.
    const RECT rcClient{0, 0, Capture::Width(rcWin), Capture::Height(rcWin)};
    Tessel::FillSolidRect(pMsg->hCanvas, &rcClient, Capture::kMaskColor);
    return 0;
}
