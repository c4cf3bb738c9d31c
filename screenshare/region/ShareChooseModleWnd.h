// The pre-window of a screen share: a dimmed full-screen popup over the chosen monitor that
// asks whether to share the whole monitor or a region of it. The whole monitor is reported
// at once (share-screen event 2 with the mode and monitor it was shown for); a region goes
// through the region overlay it holds.
#pragma once

#include "ShareScreenSink.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "screenshare/capture/ScreenDCHolder.h"
#include "screenshare/capture/ScreenShot.h"
#include "screenshare/region/ShareWnd.h"
#include "zk/ZKElement.h"

class ShareChooseModleWnd {
public:
    // The share-screen logic that holds the pre-window (not held).
    explicit ShareChooseModleWnd(IUnknown* pOwner) : m_pOwner(pOwner) {}
    ~ShareChooseModleWnd();
    ShareChooseModleWnd(const ShareChooseModleWnd&) = delete;
    ShareChooseModleWnd& operator=(const ShareChooseModleWnd&) = delete;

    // Shows the pre-window over the capture area for the share mode and monitor chosen.
    void Show(LONG nMode, HMONITOR hMonitor);
    // The share-screen event list (not held); the overlay reports there too.
    void SetSink(CShareScreenSinkMgr* pSink);
    // Closes the pre-window, ends the overlay and lets every element go.
    void Close();

    IZKPopupWin* Window() const { return m_spWin.p(); }
    ShareWnd& Overlay() { return m_shareWnd; }
    IUnknown* Owner() const { return m_pOwner; }

    // Offset of the button tips from the whole-screen button's top left corner.
    static constexpr LONG kTipOffsetX = 84;
    static constexpr LONG kTipOffsetY = 231;

private:
    void ReleaseElements();
    void HideAndClose();
    HRESULT OnFullScreen(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnChooseRegion(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnCloseClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnPaint(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);

    IUnknown* m_pOwner;  // not held
    CJMComPtr<IZKPopupWin> m_spWin;
    CJMComPtr<IZKElement> m_spChooseFrame;
    CJMComPtr<IZKElement> m_spFullBtn;
    CJMComPtr<IZKElement> m_spChooseBtn;
    CJMComPtr<IZKElement> m_spCloseBtn;
    CJMComPtr<IZKElement> m_spTipStatic;
    CJMComPtr<IZKElement> m_spFullTips;
    CJMComPtr<IZKElement> m_spChooseTips;
    LONG m_nMode = 0;
    HMONITOR m_hMonitor = nullptr;
    ShareWnd m_shareWnd;
    CZKEventListenerHelper<ShareChooseModleWnd> m_eventHelper{this};
    CZKMessageListenerHelper<ShareChooseModleWnd> m_msgHelper{this};
    // The capture area of the pre-window; its own shot is never taken (the overlay takes one).
    ScreenDCHolder m_dcHolder;
    ScreenShot m_screenShot;
    CShareScreenSinkMgr* m_pSink = nullptr;  // not owned
};
