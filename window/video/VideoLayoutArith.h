// The arithmetic of the video layout's two arrangements: the main-and-list view (one large
// video over a strip of thumbnails) and the split view (a grid of up to 16 tiles). The
// functions read plain numbers and hand back records of what to do to which element; the
// layout control walks them and touches the elements. Nothing here sees an element.
#pragma once

#include <optional>
#include <vector>

#include "win/WinTypes.h"

namespace VideoLayoutArith {

// Strip heights, expanded and collapsed.
constexpr LONG kStripHeight = 100;
constexpr LONG kCollapsedStripHeight = 30;
// The size "VideoListPanel" gets on every pass.
constexpr SIZE kVideoListPanelSize = {0, 100};
// Thumbnails are fitted to 4:3.
constexpr LONG kThumbRatioCx = 4;
constexpr LONG kThumbRatioCy = 3;
// The parent's padding while the main video is a whiteboard view.
constexpr RECT kWhiteboardParentPadding = {0, 36, 0, 0};
// Background of the control and of the strip's scroll bar: opaque grey.
constexpr BYTE kStripBackgroundAlpha = 255;
constexpr BYTE kStripBackgroundGrey = 205;
// "HideAndShow" stands this far left of the strip's right edge and above an expanded strip.
constexpr LONG kHideAndShowRightOffset = 2;
constexpr LONG kHideAndShowTopOffset = 4;
// The split view holds at most this many tiles; more place none.
constexpr size_t kMaxSplitTiles = 16;
constexpr int kSplitPanelCount = 4;

// View modes of a video control: split-view tile, thumbnail, main place.
constexpr int kViewModeTile = 1;
constexpr int kViewModeThumb = 2;
constexpr int kViewModeMain = 3;
// Display modes of the main-and-list view: thumbnail, main place.
constexpr int kDisplayModeThumb = 2;
constexpr int kDisplayModeMain = 3;
// The element value set on a placed control: thumbnails 1, the main video and tiles 2.
constexpr int kElementValueThumb = 1;
constexpr int kElementValueMainOrTile = 2;

// Where a control goes.
enum class ETarget {
    MainViewFrame,     // the main place of the main-and-list view
    VideoListPanel,    // the thumbnail strip
    VSplitListPanel1,  // the split view's panels, "VSplitListPanel1" to "VSplitListPanel4"
    VSplitListPanel2,
    VSplitListPanel3,
    VSplitListPanel4,
};

// One control, in the order it is to be added: detach it from its parent, set its modes, add
// it as the next child of the target, centre it and give it the size.
struct CPlacement {
    size_t nVideo = 0;         // position in the layout's list
    ETarget eTarget = ETarget::MainViewFrame;
    int nOrder = 0;            // its position among the target's children
    SIZE size = {0, 0};
    int nDisplayMode = 0;      // 0: left as it is (the split view sets none)
    int nViewMode = 0;
    int nElementValue = 0;
};

// What the main-and-list view does with n videos (n > 0).
struct CMainListLayout {
    BOOL bWhiteboardPadding = FALSE;   // the parent's padding: kWhiteboardParentPadding, else the saved one
    SIZE mainViewFrameSize = {0, 0};   // "MainViewFrame"
    SIZE stripSize = {0, 0};           // (listW, listH)
    SIZE thumbSize = {0, 0};           // (tw, th)
    // "VideoScrollView" and "VideoListPanel" shown (expanded) or hidden (collapsed); not
    // touched for fewer than two videos.
    std::optional<BOOL> bListShown;
    std::vector<CPlacement> placements;  // every control, in list order
    // "BottomFrame" and "VideoScrollView" sizes and the scrolling switch; none: both stay as
    // they are.
    struct CStrip {
        SIZE size = {0, 0};
        BOOL bScrolling = FALSE;
    };
    std::optional<CStrip> strip;
    BOOL bBottomFrameShown = FALSE;
    BOOL bHideAndShowShown = FALSE;  // placed by HideAndShowPosition once the strip is laid out
};

struct CMainListInput {
    std::vector<SIZE> videoSizes;  // each control's last frame size, in list order; (0, 0) unknown
    SIZE view = {0, 0};            // the size of "MainViewFrame"'s parent
    BOOL bCollapsed = FALSE;
    BOOL bWhiteboardMain = FALSE;  // the control in position 0 is a whiteboard view
    LONG nScrollViewWidth = 0;     // the current width of "VideoScrollView"
    BOOL bForce = FALSE;
};

// What the split view does with n videos (n > 0).
struct CSplitLayout {
    // Re-apply the scroll view's position (first coordinate kept, second 0) when it can scroll.
    BOOL bResetScrollPosition = FALSE;
    BOOL bSplitListHorizontal = FALSE;  // "VideoSplitListPanel"
    BOOL panelShown[kSplitPanelCount] = {TRUE, FALSE, FALSE, FALSE};
    // Orientation set on a panel (TRUE horizontal); none: left as it is.
    std::optional<BOOL> panelHorizontal[kSplitPanelCount];
    // Every control gets view mode 1 (3 for a single tile) and is detached; only these are
    // placed, panel by panel in their order. Empty for more than kMaxSplitTiles videos.
    std::vector<int> viewModes;
    std::vector<CPlacement> placements;
};

struct CSplitInput {
    std::vector<SIZE> videoSizes;  // as for the main-and-list view
    SIZE view = {0, 0};            // the size of the layout control
    BOOL bForce = FALSE;
};

// The width of a video in W x H: W, or H times its aspect in single precision, truncated,
// when that is narrower. A video without a frame size fills the width.
LONG FitVideoWidth(LONG nWidth, LONG nHeight, const SIZE& videoSize);

// None for an empty layout.
std::optional<CMainListLayout> LayoutMainAndList(const CMainListInput& in);
std::optional<CSplitLayout> LayoutSplitView(const CSplitInput& in);

// Where "HideAndShow" of size `button` stands, from the rectangle of "BottomFrame" in its
// parent: at the strip's bottom edge while collapsed, above it while expanded.
POINT HideAndShowPosition(const RECT& bottomFrame, const SIZE& button, BOOL bCollapsed);

}  // namespace VideoLayoutArith
