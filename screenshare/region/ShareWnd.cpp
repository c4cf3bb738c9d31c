/*
 * Runs the full-screen overlay on which a region is selected. Start builds the window and toolbar,
 * takes a screenshot, creates the select state and shows the window. OnMessage then turns mouse
 * and key messages into calls on the current state object, which holds the selection logic and is
 * replaced through SwitchState. Paint layers the screenshot, the mask and the state's own drawing,
 * in that order. End hides the overlay and frees the picture, while the window itself is closed by
 * ReleaseWindow.
 */
#include "screenshare/region/ShareWnd.h"

#include "base/ConfUtil.h"
#include "base/VirtualWorkArea.h"
#include "base/ZKHelpers.h"
#include "screenshare/capture/CaptureGeometry.h"
#include "screenshare/capture/CaptureUtil.h"
#include "win/Cursor.h"
#include "win/Foreground.h"
#include "win/Window.h"
#include "zk/DPIScale.h"
#include "zk/ZKPaint.h"

namespace {

constexpr LPCWSTR kOverlayLayout = L"GVShareScreen.xml|ShareWnd";
constexpr UINT kVkEscape = 27;

// The message fields have several uses: in mouse messages dwKeyCode is x and dwParam2 is y, in key
// messages dwKeyCode is the key, and in Msg_Shown it is tested as a flag. The point therefore
// means something only in the mouse cases.
POINT PointOf(const tagZKMessage& msg) {
    return POINT{static_cast<LONG>(msg.dwKeyCode), static_cast<LONG>(msg.dwParam2)};
}

}  // namespace

ShareWnd::~ShareWnd() {
    ReleaseWindow();
    m_dcHolder.Release();
    m_screenShot.Free();
    m_spState.reset();
    m_spRetired.reset();
}

void ShareWnd::ReleaseWindow() {
    // Listeners go first so that closing the window no longer reaches OnMessage; the toolbar goes
    // before the window its frame was built under.
    m_msgHelper.RemoveAllListeners();
    m_toolbar.Release();
    if (m_spWin) m_spWin->Close();
    m_spWin = nullptr;
}

void ShareWnd::Start() {
    ReleaseWindow();
    m_spState.reset();
    m_bDragging = false;

    DPI_AWARENESS_CONTEXT previous = nullptr;
    // A window takes the DPI awareness its thread has at creation, so the switch surrounds
    // creating and sizing it, and is undone only if it succeeded.
    const bool bSwitched =
        SUCCEEDED(GetVirtualWorkArea().SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, &previous));
    const CJMStringW strLayout = ConfUtil::GetXtmlRoot() + kOverlayLayout;
    if (SUCCEEDED(CreateZKElementByXtml<IZKPopupWin>(strLayout, &m_spWin, nullptr, nullptr)) && m_spWin) {
        m_toolbar.Create(m_spWin, this);
        if (SUCCEEDED(m_msgHelper.AddElement(m_spWin))) {
            for (DWORD dwMsg : {Msg_Shown, Msg_Paint, Msg_905, Msg_LButtonDown, Msg_MouseMove, Msg_LButtonUp,
                                Msg_SetCursor, Msg_LButtonDblClk, Msg_KeyDown, Msg_KeyUp, Msg_CaptureLost})
                m_msgHelper.AddMessageListener(m_spWin, dwMsg, &ShareWnd::OnMessage);
        }
        const RECT rcArea = GetCaptureArea();
        CDPIScaleIgnoreHelper dpiIgnore;
        m_spWin->SetRect(&rcArea);
    }
    if (bSwitched) GetVirtualWorkArea().SetThreadDpiAwarenessContext(previous, nullptr);

    // Taken before the window is shown, so the overlay does not appear in its own picture.
    m_screenShot.Capture(m_dcHolder);
    m_spState = Capture::CreateCaptureState(Capture::State_Select, RECT{0, 0, 0, 0}, this);
    if (CJMComPtr<TopWindow> spTop = com::QueryTo<TopWindow>(m_spWin.p())) spTop->ShowWindow(SW_SHOW);
}

// The window, its listeners and the state object outlive this call, which also comes from within
// OnMessage and the toolbar's click handlers. The next Start or the destructor closes the window.
void ShareWnd::End() {
    if (m_spWin) m_spWin->Show(FALSE);
    m_screenShot.Free();
    m_dcHolder.Release();
    if (m_spState) m_spState->OnEnd();
}

void ShareWnd::SwitchState(int nKind, const RECT& rc) {
    RECT data{0, 0, 0, 0};
    int nPreviousKind = Capture::State_Null;
    if (m_spState) {
        m_spState->GetStateData(&data);
        nPreviousKind = m_spState->GetKind();
        m_spState->OnLeave(nKind);
    }
    // The old state may be the caller: it goes once its operation has returned.
    m_spRetired = std::move(m_spState);
    // An empty rc means carrying on with the old state's rectangle: if that was {100, 100, 500,
    // 400}, a call with {0, 0, 0, 0} starts the new state on {100, 100, 500, 400}.
    m_spState = Capture::CreateCaptureState(nKind, Capture::IsEmpty(rc) ? data : rc, this);
    // The new state is told the old state's rectangle even when rc took its place; without an old
    // state it gets State_Null and zeros.
    if (m_spState) m_spState->OnEnter(nKind, nPreviousKind, data);
}

void ShareWnd::PlaceToolbar(const RECT& rc) { m_toolbar.Place(rc); }

void ShareWnd::ShowToolbar(bool bVisible) { m_toolbar.Show(bVisible); }

RECT ShareWnd::GetCaptureArea() {
    RECT rc{0, 0, 0, 0};
    m_dcHolder.GetCaptureArea(&rc);
    return rc;
}

void ShareWnd::Invalidate(const RECT& rc) {
    if (m_spWin) Util::ZK::InvalidateElement(m_spWin, &rc);
}

HWND ShareWnd::WindowHandle() const {
    HWND hWnd = nullptr;
    if (m_spWin) m_spWin->GetHWND(&hWnd);
    return hWnd;
}

void ShareWnd::OnShown() {
    const HWND hWnd = WindowHandle();
    // Only the z-order changes; the position and size set in Start stay.
    SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hWnd);
    SetActiveWindow(hWnd);
    SetFocus(hWnd);
    SetCapture(hWnd);
    SetCursor(Capture::SelectionCursor());
}

void ShareWnd::Paint(HGCANVAS hCanvas) {
    if (hCanvas == nullptr) return;
    const RECT area = GetCaptureArea();
    const RECT rcClient{0, 0, Capture::Width(area), Capture::Height(area)};
    {
        ScopedTexture shot(m_screenShot.Canvas());
        if (shot.Get() != nullptr) Tessel::DrawTexture(hCanvas, shot.Get(), &rcClient, nullptr, Tessel::kDrawBlend);
    }
    // The mask's color and fill style are undone before the state draws on the same canvas.
    Tessel::Save(hCanvas);
    Tessel::SetColor(hCanvas, Capture::kMaskColor);
    Tessel::SetDrawStyle(hCanvas, Tessel::kDrawStyleFill);
    Tessel::DrawRectangle(hCanvas, 0.0f, 0.0f, static_cast<float>(rcClient.right), static_cast<float>(rcClient.bottom));
    Tessel::Restore(hCanvas);
    if (m_spState) m_spState->Draw(hCanvas);
}

HRESULT ShareWnd::OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    const auto markHandled = [pbHandled] {
        if (pbHandled != nullptr) *pbHandled = TRUE;
    };
    const POINT pt = PointOf(*pMsg);
    switch (pMsg->dwMsg) {
        case Msg_Shown:
            if (pMsg->dwKeyCode != 0) OnShown();
            break;
        // A paint message for another element, or one without a canvas, is left unhandled.
        case Msg_Paint:
            // Handled: the framework shows what was painted.
            if (com::QueryTo<IZKElement>(m_spWin.p()).p() == pElement && pMsg->hCanvas != nullptr) {
                Paint(pMsg->hCanvas);
                markHandled();
            }
            break;
        case Msg_905:
            markHandled();
            break;
        case Msg_LButtonDown:
            SetCapture(WindowHandle());
            m_ptDragStart = pt;
            m_bDragging = true;
            if (m_spState) m_spState->OnLButtonDown(pt);
            // Tested again because OnLButtonDown may have called SwitchState; the drag then begins
            // on whichever state is current now.
            if (m_spState) m_spState->OnDrag(m_ptDragStart, pt, Capture::Drag_Down);
            markHandled();
            break;
        case Msg_MouseMove:
            if (m_bDragging && m_spState) m_spState->OnDrag(m_ptDragStart, pt, Capture::Drag_Move);
            markHandled();
            break;
        case Msg_LButtonUp:
            ReleaseCapture();
            if (m_bDragging) {
                if (m_spState) m_spState->OnDrag(m_ptDragStart, pt, Capture::Drag_Up);
                m_bDragging = false;
            }
            if (m_spState) m_spState->OnLButtonUp(pt);
            markHandled();
            break;
        case Msg_SetCursor: {
            POINT ptCursor{0, 0};
            GetCursorPos(&ptCursor);
            if (m_spState) m_spState->OnSetCursor(ptCursor);
            markHandled();
            break;
        }
        case Msg_LButtonDblClk:
            End();
            break;
        case Msg_KeyDown:
            if (m_spState) m_spState->OnKeyDown(pMsg->dwKeyCode);
            if (pMsg->dwKeyCode == kVkEscape) End();
            markHandled();
            break;
        case Msg_KeyUp:
            if (m_spState) m_spState->OnKeyUp(pMsg->dwKeyCode);
            break;
        case Msg_CaptureLost:
            ReleaseCapture();
            break;
        default:
            break;
    }
    // Cases leave through break to get here, when no state operation is running any more; a return
    // inside the switch would keep the retired state alive until a later message.
    m_spRetired.reset();
    return 0;
}
