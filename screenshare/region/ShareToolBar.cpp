/*
 * Builds the region toolbar inside the overlay window, keeps it beside the region and turns its
 * two buttons into the end of the selection. Create comes first and stores the overlay; Place
 * records each new region and moves the frame. Both click handlers end the overlay and release the
 * frame, but only the begin button fires the chosen event, using the last region given to Place.
 */
#include "screenshare/region/ShareToolBar.h"

#include "ShareScreenSink.h"
#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "base/ZKHelpers.h"
#include "screenshare/capture/CaptureGeometry.h"
#include "screenshare/region/ShareWnd.h"
#include "zk/DPIScale.h"

namespace {

constexpr LPCWSTR kToolbarLayout = L"GVShareScreen.xml|CaptureToolbarFrame";
constexpr LPCWSTR kShareBegin = L"ShareBegin";
constexpr LPCWSTR kShareCancel = L"ShareCancel";
constexpr LPCWSTR kShareTool = L"ShareTool";
// The share mode of a region.
constexpr UINT_PTR kRegionShareMode = 3;

SIZE SizeOf(IZKElement* pElement) {
    SIZE size{0, 0};
    if (pElement != nullptr) pElement->GetSize(&size);
    return size;
}

void MoveElement(IZKElement* pElement, LONG x, LONG y) {
    const SIZE size = SizeOf(pElement);
    const RECT rc{x, y, x + size.cx, y + size.cy};
    pElement->SetRect(&rc);
}

}  // namespace

ShareToolBar::~ShareToolBar() { Release(); }

void ShareToolBar::Create(IZKWin* pParentWin, ShareWnd* pOwner) {
    Release();
    m_pOwner = pOwner;
    m_spParentWin = pParentWin;
    const CJMStringW strLayout = ConfUtil::GetXtmlRoot() + kToolbarLayout;
    if (FAILED(CreateZKElementByXtml<IZKFrame>(strLayout, &m_spFrame, pParentWin, nullptr)) || !m_spFrame) return;
    GetElementByName<IZKElement>(m_spFrame, kShareBegin, &m_spBeginBtn);
    GetElementByName<IZKElement>(m_spFrame, kShareCancel, &m_spCancelBtn);
    GetElementByName<IZKElement>(m_spFrame, kShareTool, &m_spShareTool);
    if (m_spBeginBtn) m_eventHelper.AddEventListener(m_spBeginBtn, ZKEvent_Click, &ShareToolBar::OnShareBegin);
    if (m_spCancelBtn) m_eventHelper.AddEventListener(m_spCancelBtn, ZKEvent_Click, &ShareToolBar::OnShareCancel);
}

void ShareToolBar::Place(const RECT& rcRegion) {
    m_rcRegion = rcRegion;
    if (!m_spFrame) return;
    CDPIScaleIgnoreHelper dpiIgnore;
    MoveElement(m_spFrame, rcRegion.right - SizeOf(m_spShareTool).cx, rcRegion.bottom + kGap);
    Show(true);

    RECT rcWin{0, 0, 0, 0};
    if (m_spParentWin) m_spParentWin->GetRect(&rcWin);
    const LONG H = Capture::Height(rcWin);
    const SIZE toolbar = SizeOf(m_spFrame);
    // From here on the position is relative to the overlay window, whose origin need not be (0, 0)
    // on the desktop.
    const LONG px = rcRegion.right - rcWin.left;
    const LONG py = rcRegion.bottom - rcWin.top;
    LONG x = px - toolbar.cx;
    LONG y = py + kGap;
    // In a window 1080 high with a toolbar 40 high, a region from 300 to 700 puts the toolbar at
    // 706. A region from 300 to 1060 gives 1066 + 40 > 1080, so it goes above, at 1060 - 6 - 760 -
    // 40 = 254. With less than 46 free above, it is held at 0.
    if (y + toolbar.cy > H) {
        y = py - kGap - Capture::Height(rcRegion) - toolbar.cy;
        if (y < 0) y = 0;
    }
    if (x < 0) x = 0;
    MoveElement(m_spFrame, x, y);
}

void ShareToolBar::Show(bool bVisible) {
    if (m_spShareTool) m_spShareTool->SetHidden(bVisible ? FALSE : TRUE);
    if (m_spFrame) m_spFrame->SetHidden(bVisible ? FALSE : TRUE);
}

// Only the elements go; the owner and the last region stay.
void ShareToolBar::Release() {
    m_eventHelper.RemoveAllListeners();
    if (m_spFrame) m_spFrame->Destroy();
    m_spFrame = nullptr;
    m_spBeginBtn = nullptr;
    m_spCancelBtn = nullptr;
    m_spShareTool = nullptr;
    m_spParentWin = nullptr;
}

HRESULT ShareToolBar::OnShareBegin(DWORD, IZKElement*, IJMData*) {
    if (m_pOwner != nullptr) m_pOwner->End();
    Show(false);
    RECT rc = m_rcRegion;
    // The region grows right and down from a fixed top left corner: left 500 and right 540 become
    // 500 and 600.
    if (Capture::Width(rc) < kMinRegionSize) rc.right = rc.left + kMinRegionSize;
    if (Capture::Height(rc) < kMinRegionSize) rc.bottom = rc.top + kMinRegionSize;
    // The event carries the address of a local, valid only during the call; a receiver that needs
    // the region later has to copy it.
    if (m_pOwner != nullptr && m_pOwner->Sink() != nullptr)
        m_pOwner->Sink()->Fire_OnShareScreenEvent(ShareEvt_Chosen, kRegionShareMode, reinterpret_cast<LONG_PTR>(&rc));
    Release();
    return S_OK;
}

HRESULT ShareToolBar::OnShareCancel(DWORD, IZKElement*, IJMData*) {
    if (m_pOwner != nullptr) m_pOwner->End();
    Show(false);
    Release();
    return S_OK;
}
