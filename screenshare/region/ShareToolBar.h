// The small toolbar that follows the chosen region over the region overlay, with the
// "ShareBegin" and "ShareCancel" buttons.
#pragma once

#include "base/ZKEventListenerHelper.h"
#include "com/ComPtr.h"
#include "zk/ZKElement.h"

class ShareWnd;

class ShareToolBar {
public:
    ShareToolBar() = default;
    ~ShareToolBar();
    ShareToolBar(const ShareToolBar&) = delete;
    ShareToolBar& operator=(const ShareToolBar&) = delete;

    // Builds the toolbar frame under the overlay window; without its layout the toolbar has no
    // elements and no buttons are bound.
    void Create(IZKWin* pParentWin, ShareWnd* pOwner);
    // Puts the toolbar under the region's bottom right corner (above the region when there is
    // no room below) and shows it.
    void Place(const RECT& rcRegion);
    void Show(bool bVisible);
    // Destroys and forgets the frame.
    void Release();

    IZKFrame* Frame() const { return m_spFrame.p(); }
    const RECT& RegionRect() const { return m_rcRegion; }

    // Gap between the region and the toolbar.
    static constexpr LONG kGap = 6;
    // A region narrower or lower than this is widened to it when the share begins.
    static constexpr LONG kMinRegionSize = 100;

private:
    HRESULT OnShareBegin(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnShareCancel(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);

    CJMComPtr<IZKFrame> m_spFrame;
    CJMComPtr<IZKElement> m_spBeginBtn;
    CJMComPtr<IZKElement> m_spCancelBtn;
    CJMComPtr<IZKElement> m_spShareTool;
    CJMComPtr<IZKWin> m_spParentWin;
    ShareWnd* m_pOwner = nullptr;  // not owned
    RECT m_rcRegion{0, 0, 0, 0};
    CZKEventListenerHelper<ShareToolBar> m_eventHelper{this};
};
