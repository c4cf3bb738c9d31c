/*
 * Works out which panel each video goes to and how large it is, from the view size and the video
 * sizes passed in. LayoutMainAndList gives the first video the main frame and lines the others up
 * in a strip; LayoutSplitView shares the view among tiles grouped by SplitRows. Both return
 * nothing for an empty list and otherwise a plain result for the caller to apply. No state is kept
 * between calls.
 */
#include "window/video/VideoLayoutArith.h"

#include <limits>

#include "base/ConfUtil.h"

namespace VideoLayoutArith {

namespace {

// A single-precision result truncated toward zero, held inside the 32-bit range: a frame size
// comes from the video stream and may be anything.
LONG TruncateToLong(float value) {
    constexpr LONG kMin = std::numeric_limits<LONG>::min();
    constexpr LONG kMax = std::numeric_limits<LONG>::max();
    if (value <= static_cast<float>(kMin)) return kMin;
    // As a float, kMax rounds up to 2147483648, so this comparison catches every value that the
    // cast below could not hold.
    if (value >= static_cast<float>(kMax)) return kMax;
    return static_cast<LONG>(value);
}

// A thumbnail's width: its aspect times the thumbnail height, else the 4:3 width.
LONG ThumbWidth(const SIZE& videoSize, const SIZE& thumb) {
    // A height of 0 or less has no usable aspect, and returning here also avoids the division. A
    // 600 by 400 video has aspect 1.5, so a thumbnail height of 90 gives a width of 135.
    if (videoSize.cy <= 0) return thumb.cx;
    const float aspect = static_cast<float>(videoSize.cx) / static_cast<float>(videoSize.cy);
    return TruncateToLong(aspect * static_cast<float>(thumb.cy));
}

// The index is not checked and has to be 0 to 3; SplitRows returns no more than four rows.
ETarget SplitPanel(int nPanel) {
    static constexpr ETarget kPanels[kSplitPanelCount] = {ETarget::VSplitListPanel1, ETarget::VSplitListPanel2,
                                                          ETarget::VSplitListPanel3, ETarget::VSplitListPanel4};
    return kPanels[nPanel];
}

// The rows (or, for two and three videos, columns) of the split view: the videos of each
// panel, left to right or top to bottom.
std::vector<std::vector<size_t>> SplitRows(size_t n) {
    if (n == 1) return {{0}};
    if (n <= 3) {
        std::vector<std::vector<size_t>> rows = {{0}, {1}};
        if (n == 3) rows[1].push_back(2);
        return rows;
    }
    if (n <= 8) {
        // The first four run clockwise from the top left; later ones alternate, odd indexes to the
        // top row and even ones to the bottom. Eight videos give 0, 1, 5, 7 above 3, 2, 4, 6.
        std::vector<std::vector<size_t>> rows = {{0, 1}, {3, 2}};
        for (size_t i = 4; i < n; ++i) rows[i % 2 == 1 ? 0 : 1].push_back(i);
        return rows;
    }
    if (n <= 15) {
        std::vector<std::vector<size_t>> rows = {{0, 1, 5}, {3, 2, 4}, {6, 7, 8}};
        static constexpr size_t kRowByRemainder[3] = {0, 2, 1};
        // Index 9 goes to the third row, 10 to the second, 11 to the first, and so on round.
        // Twelve videos give the rows 0, 1, 5, 11 and 3, 2, 4, 10 and 6, 7, 8, 9, the same three
        // that start the full grid below.
        for (size_t i = 9; i < n; ++i) rows[kRowByRemainder[(i + 1) % 3]].push_back(i);
        return rows;
    }
    if (n == kMaxSplitTiles) return {{0, 1, 5, 11}, {3, 2, 4, 10}, {6, 7, 8, 9}, {12, 13, 14, 15}};
    // No rows means more videos than the grid holds; LayoutSplitView tests for this.
    return {};
}

}  // namespace

// The width a video takes at full height, capped at the width available. In an area of 800 by 400,
// a 400 by 400 video gets 400 and a 1200 by 400 one gets 800. An unknown size takes the full
// width.
LONG FitVideoWidth(LONG nWidth, LONG nHeight, const SIZE& videoSize) {
    if (videoSize.cx <= 0 || videoSize.cy <= 0) return nWidth;
    const float aspect = static_cast<float>(videoSize.cx) / static_cast<float>(videoSize.cy);
    const float s = static_cast<float>(nHeight) * aspect;
    // s < nWidth here, so it fits the 32-bit range.
    return static_cast<float>(nWidth) > s ? static_cast<LONG>(s) : nWidth;
}

std::optional<CMainListLayout> LayoutMainAndList(const CMainListInput& in) {
    const size_t n = in.videoSizes.size();
    if (n == 0) return std::nullopt;

    CMainListLayout out;
    out.bWhiteboardPadding = in.bWhiteboardMain;
    const LONG W = in.view.cx;
    const LONG H = in.view.cy;
    if (n >= 2) {
        out.stripSize = {W, in.bCollapsed ? kCollapsedStripHeight : kStripHeight};
        out.bListShown = in.bCollapsed ? FALSE : TRUE;
    }
    out.thumbSize = out.stripSize;
    // Starts from the strip's size and is fitted to the thumbnail ratio in place; the thumbnail
    // widths below depend on the resulting height.
    ConfUtil::Misc::FitSizeToRatio(out.thumbSize, kThumbRatioCx, kThumbRatioCy);
    out.mainViewFrameSize = {W, H};

    // Wide enough for sixteen thumbnails of any width the 32-bit range allows.
    LONGLONG total = 0;
    for (size_t i = 0; i < n; ++i) {
        CPlacement place;
        place.nVideo = i;
        if (i == 0) {
            place.eTarget = ETarget::MainViewFrame;
            place.nOrder = 0;
            place.size = {FitVideoWidth(W, H, in.videoSizes[i]), H};
            place.nDisplayMode = kDisplayModeMain;
            place.nViewMode = kViewModeMain;
            place.nElementValue = kElementValueMainOrTile;
        } else {
            place.eTarget = ETarget::VideoListPanel;
            // Video 0 is not in the list, so positions are one lower: video 3 stands at 2.
            place.nOrder = static_cast<int>(i - 1);
            place.size = {ThumbWidth(in.videoSizes[i], out.thumbSize), out.thumbSize.cy};
            place.nDisplayMode = kDisplayModeThumb;
            place.nViewMode = kViewModeThumb;
            place.nElementValue = kElementValueThumb;
            total += place.size.cx;
        }
        out.placements.push_back(place);
    }

    const LONG listW = out.stripSize.cx;
    const LONG listH = out.stripSize.cy;
    // Thumbnails narrower than the strip shrink it to their total, so with a strip of 800 a total
    // of 500 gives 500. Otherwise the full width is set, but only if the scroll view's width
    // differs or the caller forces it. With a total of 900, a current width of 800 and no force,
    // the strip stays unset and there is nothing to apply.
    if (total < listW) {
        out.strip = CMainListLayout::CStrip{{static_cast<LONG>(total), listH}, FALSE};
    } else if (in.nScrollViewWidth != listW || in.bForce) {
        out.strip = CMainListLayout::CStrip{{listW, listH}, TRUE};
    }
    out.bBottomFrameShown = n > 1 ? TRUE : FALSE;
    out.bHideAndShowShown = n > 1 ? TRUE : FALSE;
    return out;
}

std::optional<CSplitLayout> LayoutSplitView(const CSplitInput& in) {
    const size_t n = in.videoSizes.size();
    if (n == 0) return std::nullopt;

    CSplitLayout out;
    out.bResetScrollPosition = in.bForce;
    out.bSplitListHorizontal = n <= 3 ? TRUE : FALSE;
    // Filled for every video, even if there turn out to be too many to place.
    out.viewModes.assign(n, n == 1 ? kViewModeMain : kViewModeTile);

    const LONG W = in.view.cx;
    const LONG H = in.view.cy;
    const std::vector<std::vector<size_t>> rows = SplitRows(n);
    // Too many videos: the caller gets the view modes and flags but no placements.
    if (rows.empty()) return out;

    if (n == 1) {
        CPlacement place;
        place.eTarget = ETarget::VSplitListPanel1;
        // A single video keeps its aspect within the view, whereas the tiles further down fill
        // their cells whatever their aspect.
        place.size = {FitVideoWidth(W, H, in.videoSizes[0]), H};
        place.nViewMode = kViewModeMain;
        place.nElementValue = kElementValueMainOrTile;
        out.placements.push_back(place);
        return out;
    }

    // Two or three videos stand in two columns, the second stacked; more in rows.
    const bool bColumns = n <= 3;
    for (size_t k = 1; k < rows.size(); ++k) out.panelShown[k] = TRUE;
    out.panelHorizontal[1] = bColumns ? FALSE : TRUE;

    const LONG nRows = static_cast<LONG>(rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        const LONG count = static_cast<LONG>(rows[k].size());
        LONG tileW = W / count;
        // The first tile takes the remainder, so the row fills the width exactly: 100 over three
        // tiles gives 34, 33, 33.
        LONG firstW = tileW + W % count;
        LONG tileH = H / nRows;
        if (bColumns) {
            // Halves of the width; the second column's videos share the height.
            tileW = W / 2;
            // An odd width gives its spare unit to the first column: 101 splits into 51 and 50.
            // With three videos and a height of 100, the first is 100 high and the stacked two are
            // 50 each.
            firstW = k == 0 ? W / 2 + W % 2 : tileW;
            tileH = H / (k == 0 ? 1 : count);
        }
        for (size_t j = 0; j < rows[k].size(); ++j) {
            CPlacement place;
            place.nVideo = rows[k][j];
            place.eTarget = SplitPanel(static_cast<int>(k));
            place.nOrder = static_cast<int>(j);
            place.size = {j == 0 ? firstW : tileW, tileH};
            place.nViewMode = kViewModeTile;
            place.nElementValue = kElementValueMainOrTile;
            out.placements.push_back(place);
        }
    }
    return out;
}

// The result is in the same coordinates as bottomFrame. Collapsed, the button's lower edge lies on
// the frame's bottom edge; otherwise the button sits above the frame's top, with the offset
// between them.
POINT HideAndShowPosition(const RECT& bottomFrame, const SIZE& button, BOOL bCollapsed) {
    const LONG x = bottomFrame.right - button.cx - kHideAndShowRightOffset;
    const LONG y = bCollapsed ? bottomFrame.bottom - button.cy : bottomFrame.top - button.cy - kHideAndShowTopOffset;
    return {x, y};
}

}  // namespace VideoLayoutArith
