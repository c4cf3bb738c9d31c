// The region overlay: a full-screen popup over a frozen screen shot under a dim mask, in which
// the capture states let the user drag out and adjust the region to share. The toolbar that
// follows the region reports it; Escape and a double click end the overlay silently.
#pragma once

#include <memory>

#include "ShareScreenSink.h"
#include "base/ZKMessageListenerHelper.h"
#include "com/ComPtr.h"
#include "screenshare/capture/CaptureState.h"
#include "screenshare/capture/ScreenDCHolder.h"
#include "screenshare/capture/ScreenShot.h"
#include "screenshare/region/ShareToolBar.h"
#include "zk/ZKElement.h"
#include "zk/ZKTexture.h"

class ShareWnd : public Capture::ICaptureStateOwner {
public:
    ShareWnd() = default;
    ~ShareWnd();
    ShareWnd(const ShareWnd&) = delete;
    ShareWnd& operator=(const ShareWnd&) = delete;

    // Builds the overlay (and its toolbar) over the capture area, takes the screen shot and
    // shows the overlay selecting.
    void Start();
    // Hides the overlay and lets the shot and the screen go; the state stays until the next
    // Start. Reports nothing.
    void End() override;
    void SwitchState(int nKind, const RECT& rc) override;
    void PlaceToolbar(const RECT& rc) override;
    void ShowToolbar(bool bVisible) override;
    void SetSink(CShareScreenSinkMgr* pSink) { m_pSink = pSink; }
    CShareScreenSinkMgr* Sink() const { return m_pSink; }

    // The state's services.
    RECT GetCaptureArea() override;
    HGCANVAS GetScreenShotCanvas() override { return m_screenShot.Canvas(); }
    bool HasFrame() override { return static_cast<bool>(m_spWin); }
    void Invalidate(const RECT& rc) override;

    IZKPopupWin* Window() const { return m_spWin.p(); }
    Capture::CaptureState* State() const { return m_spState.get(); }
    ShareToolBar& Toolbar() { return m_toolbar; }

    // Framework message numbers of the overlay.
    enum : DWORD {
        Msg_MouseMove = 101,
        Msg_LButtonDown = 105,
        Msg_LButtonUp = 106,
        Msg_SetCursor = 111,
        Msg_LButtonDblClk = 113,
        Msg_KeyDown = 203,
        Msg_KeyUp = 204,
        Msg_Paint = ZKMsg_Paint,
        Msg_905 = 905,
        Msg_CaptureLost = 906,
        Msg_Shown = 929,
    };

private:
    void ReleaseWindow();
    HWND WindowHandle() const;
    void OnShown();
    void Paint(HGCANVAS hCanvas);
    HRESULT OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);

    CJMComPtr<IZKPopupWin> m_spWin;
    CZKMessageListenerHelper<ShareWnd> m_msgHelper{this};
    ScreenDCHolder m_dcHolder;
    ScreenShot m_screenShot;
    std::unique_ptr<Capture::CaptureState> m_spState;
    // The state a switch replaced while one of its own operations ran; deleted after it.
    std::unique_ptr<Capture::CaptureState> m_spRetired;
    bool m_bDragging = false;
    POINT m_ptDragStart{0, 0};
    ShareToolBar m_toolbar;
    CShareScreenSinkMgr* m_pSink = nullptr;  // not owned
};
