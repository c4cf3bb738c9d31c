/*
 * Feeds tables of view and frame sizes to the video layout functions and compares the placements
 * they return, without creating a window. Two layouts are covered: a split view that deals up to
 * 16 videos over four panels, and a main view with a strip of thumbnails below it. Both return
 * nothing when there are no videos, and otherwise a list of placements plus flags for the frames
 * around them. What a layout depends on, even the scroll view's present width, is passed in
 * through the input structure, so no case relies on an earlier one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "window/video/VideoLayoutArith.h"

using namespace VideoLayoutArith;

namespace {

// The default frame is 4:3, so an expected width follows from the height alone: 96 high gives 128
// wide, and 600 high gives 800.
std::vector<SIZE> Videos(size_t n, SIZE each = {640, 480}) { return std::vector<SIZE>(n, each); }

// SIZE has no comparison operator of its own, and as text both sizes are readable when a check
// fails.
std::string Describe(const SIZE& s) { return std::to_string(s.cx) + "x" + std::to_string(s.cy); }

// One panel of the split view as expected: its videos in order, the first tile's width, the
// others' width and the height of all.
struct CRow {
    std::vector<size_t> videos;
    LONG firstW;
    LONG w;
    LONG h;
};

// The placements of one target, in the order they are added.
std::vector<CPlacement> Of(const std::vector<CPlacement>& all, ETarget target) {
    // The order of the placements is kept, so an index into the result is the tile's place within
    // its panel.
    std::vector<CPlacement> out;
    for (const CPlacement& p : all)
        if (p.eTarget == target) out.push_back(p);
    return out;
}

// The position in this array is also the index into panelShown, panelHorizontal and the expected
// rows.
constexpr ETarget kPanels[] = {ETarget::VSplitListPanel1, ETarget::VSplitListPanel2, ETarget::VSplitListPanel3,
                               ETarget::VSplitListPanel4};

}  // namespace

TEST(VideoLayoutArith, VideoWidthFollowsTheAspectOnlyWhenNarrower) {
    // The width is the height times the frame's aspect, rounded down and limited to the view: 600
    // x 100 / 1000 = 60 for the tall video. A frame with a zero side has no aspect and gets the
    // full width. The huge aspect would overflow 32 bits if multiplied as LONG, but must still end
    // at 1000.
    const struct {
        const char* name;
        LONG W, H;
        SIZE video;
        LONG width;
    } cases[] = {
        {"wider than the view", 1000, 700, {1280, 720}, 1000},  // 700 x 1.7777778 = 1244.4
        {"narrower than the view", 1400, 700, {1280, 720}, 1244},
        {"4:3 in a wide view", 1000, 600, {640, 480}, 800},
        {"no frame size", 1000, 600, {0, 0}, 1000},
        {"no height", 1000, 600, {640, 0}, 1000},
        {"no width", 1000, 600, {0, 480}, 1000},
        {"exactly the aspect", 1600, 900, {1280, 720}, 1600},
        {"a huge aspect", 1000, 600, {std::numeric_limits<LONG>::max(), 1}, 1000},
        {"a tall video", 1000, 600, {100, 1000}, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitVideoWidth(c.W, c.H, c.video), c.width);
    }
}

TEST(VideoLayoutArith, SplitViewTableAt1000By600) {
    const struct {
        size_t n;
        // Four to eight videos make two rows, nine to fifteen three and sixteen four, so the
        // height falls from 300 to 200 to 150. From ten to fifteen each new video joins the end of
        // a row, going round from the third to the second to the first. At sixteen, videos 12, 13
        // and 14 leave those rows and form the fourth with 15.
        std::vector<CRow> rows;
    } cases[] = {
        {1, {{{0}, 800, 800, 600}}},  // one 4:3 video, sized by its aspect
        {2, {{{0}, 500, 500, 600}, {{1}, 500, 500, 600}}},
        {3, {{{0}, 500, 500, 600}, {{1, 2}, 500, 500, 300}}},
        {4, {{{0, 1}, 500, 500, 300}, {{3, 2}, 500, 500, 300}}},
        {5, {{{0, 1}, 500, 500, 300}, {{3, 2, 4}, 334, 333, 300}}},
        {6, {{{0, 1, 5}, 334, 333, 300}, {{3, 2, 4}, 334, 333, 300}}},
        {7, {{{0, 1, 5}, 334, 333, 300}, {{3, 2, 4, 6}, 250, 250, 300}}},
        {8, {{{0, 1, 5, 7}, 250, 250, 300}, {{3, 2, 4, 6}, 250, 250, 300}}},
        {9, {{{0, 1, 5}, 334, 333, 200}, {{3, 2, 4}, 334, 333, 200}, {{6, 7, 8}, 334, 333, 200}}},
        {10, {{{0, 1, 5}, 334, 333, 200}, {{3, 2, 4}, 334, 333, 200}, {{6, 7, 8, 9}, 250, 250, 200}}},
        {11, {{{0, 1, 5}, 334, 333, 200}, {{3, 2, 4, 10}, 250, 250, 200}, {{6, 7, 8, 9}, 250, 250, 200}}},
        {12, {{{0, 1, 5, 11}, 250, 250, 200}, {{3, 2, 4, 10}, 250, 250, 200}, {{6, 7, 8, 9}, 250, 250, 200}}},
        {13,
         {{{0, 1, 5, 11}, 250, 250, 200}, {{3, 2, 4, 10}, 250, 250, 200}, {{6, 7, 8, 9, 12}, 200, 200, 200}}},
        {14,
         {{{0, 1, 5, 11}, 250, 250, 200}, {{3, 2, 4, 10, 13}, 200, 200, 200}, {{6, 7, 8, 9, 12}, 200, 200, 200}}},
        {15,
         {{{0, 1, 5, 11, 14}, 200, 200, 200},
          {{3, 2, 4, 10, 13}, 200, 200, 200},
          {{6, 7, 8, 9, 12}, 200, 200, 200}}},
        {16,
         {{{0, 1, 5, 11}, 250, 250, 150},
          {{3, 2, 4, 10}, 250, 250, 150},
          {{6, 7, 8, 9}, 250, 250, 150},
          {{12, 13, 14, 15}, 250, 250, 150}}},
        {17, {}},  // more than the grid holds: nothing placed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        CSplitInput in;
        in.videoSizes = Videos(c.n);
        in.view = {1000, 600};
        const std::optional<CSplitLayout> layout = LayoutSplitView(in);
        ASSERT_TRUE(layout);

        // Up to three videos the panels stand side by side as columns; from four on they are
        // stacked as rows.
        EXPECT_EQ(layout->bSplitListHorizontal, c.n <= 3 ? TRUE : FALSE);
        // There is one mode per video even for 17, where nothing is placed.
        EXPECT_EQ(layout->viewModes, std::vector<int>(c.n, c.n == 1 ? 3 : 1));
        EXPECT_FALSE(layout->bResetScrollPosition);

        size_t placed = 0;
        for (size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE("panel " + std::to_string(k + 1));
            const std::vector<CPlacement> tiles = Of(layout->placements, kPanels[k]);
            const bool bUsed = k < c.rows.size();
            // The first panel stays shown even when 17 videos leave it empty.
            EXPECT_EQ(layout->panelShown[k], k == 0 || bUsed ? TRUE : FALSE);
            if (!bUsed) {
                EXPECT_TRUE(tiles.empty());
                continue;
            }
            const CRow& row = c.rows[k];
            ASSERT_EQ(tiles.size(), row.videos.size());
            LONG sum = 0;
            for (size_t j = 0; j < tiles.size(); ++j) {
                EXPECT_EQ(tiles[j].nVideo, row.videos[j]) << "place " << j;
                EXPECT_EQ(tiles[j].nOrder, static_cast<int>(j));
                // The first tile takes what the division leaves over: three tiles in 1000 are 333
                // each, and the first gets 1000 - 2 x 333 = 334.
                EXPECT_EQ(Describe(tiles[j].size), Describe({j == 0 ? row.firstW : row.w, row.h})) << "place " << j;
                EXPECT_EQ(tiles[j].nViewMode, c.n == 1 ? 3 : 1);
                EXPECT_EQ(tiles[j].nDisplayMode, 0) << "the split view sets no display mode";
                EXPECT_EQ(tiles[j].nElementValue, 2);
                sum += tiles[j].size.cx;
            }
            // With fewer than four videos a panel is only a column, so its tiles do not add up to
            // the width of the view.
            if (c.n >= 4) {
                EXPECT_EQ(sum, 1000) << "each row fills the width";
            }
            placed += tiles.size();
        }
        // The tiles counted per panel must equal all placements, so one with any other target
        // would show up here.
        EXPECT_EQ(placed, layout->placements.size()) << "only split panels are targets";

        // Every video is placed exactly once (none above the grid's size).
        std::vector<size_t> videos;
        for (const CPlacement& p : layout->placements) videos.push_back(p.nVideo);
        std::sort(videos.begin(), videos.end());
        std::vector<size_t> expected;
        if (c.n <= 16)
            for (size_t i = 0; i < c.n; ++i) expected.push_back(i);
        EXPECT_EQ(videos, expected);

        // The second panel is a column for two and three videos and a row for more.
        if (c.n >= 2 && c.n <= 16) {
            ASSERT_TRUE(layout->panelHorizontal[1].has_value());
            EXPECT_EQ(*layout->panelHorizontal[1], c.n <= 3 ? FALSE : TRUE);
        } else {
            EXPECT_FALSE(layout->panelHorizontal[1].has_value());
        }
        // Only the second panel ever gets a direction; for the other three the layout carries no
        // value.
        EXPECT_FALSE(layout->panelHorizontal[0].has_value());
        EXPECT_FALSE(layout->panelHorizontal[2].has_value());
        EXPECT_FALSE(layout->panelHorizontal[3].has_value());
    }
}

// Only widths hand out their remainder. 1003 / 4 is 250 with 3 left, so the first tile is 253,
// while 603 / 4 gives 150 for every row and the 3 left over go unused. In the second column of
// three videos each tile has a line to itself and stays at 500.
TEST(VideoLayoutArith, SplitViewOddWidthsGoToTheFirstTile) {
    const struct {
        size_t n;
        SIZE view;
        std::vector<std::vector<LONG>> widths;  // per panel
        LONG h;
    } cases[] = {
        {2, {1001, 600}, {{501}, {500}}, 600},
        {3, {1001, 601}, {{501}, {500, 500}}, 300},
        {16, {1003, 603}, {{253, 250, 250, 250}, {253, 250, 250, 250}, {253, 250, 250, 250}, {253, 250, 250, 250}},
         150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        CSplitInput in;
        in.videoSizes = Videos(c.n);
        in.view = c.view;
        const std::optional<CSplitLayout> layout = LayoutSplitView(in);
        ASSERT_TRUE(layout);
        for (size_t k = 0; k < c.widths.size(); ++k) {
            const std::vector<CPlacement> tiles = Of(layout->placements, kPanels[k]);
            ASSERT_EQ(tiles.size(), c.widths[k].size());
            for (size_t j = 0; j < tiles.size(); ++j) {
                EXPECT_EQ(tiles[j].size.cx, c.widths[k][j]) << "panel " << k + 1 << " place " << j;
                // The first column of two and three videos keeps the full height.
                EXPECT_EQ(tiles[j].size.cy, c.n <= 3 && k == 0 ? c.view.cy : c.h);
            }
        }
    }
}

TEST(VideoLayoutArith, SplitViewOfNothingDoesNothingAndForceResetsTheScroll) {
    CSplitInput in;
    in.view = {1000, 600};
    // No videos means no layout at all, not an empty one, so a caller has to test the result
    // before reading it.
    EXPECT_FALSE(LayoutSplitView(in));

    in.videoSizes = {{1280, 720}};
    in.bForce = TRUE;
    const std::optional<CSplitLayout> one = LayoutSplitView(in);
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->bResetScrollPosition);
    ASSERT_EQ(one->placements.size(), 1u);
    // At 600 high, 16:9 would need about 1067, more than the view has, so the width is held at
    // 1000.
    EXPECT_EQ(Describe(one->placements[0].size), "1000x600") << "a wide video fills the width";

    // The same input is used again, so bForce is still TRUE for the 17 videos.
    in.videoSizes = Videos(17);
    const std::optional<CSplitLayout> many = LayoutSplitView(in);
    ASSERT_TRUE(many);
    EXPECT_TRUE(many->bResetScrollPosition) << "the frames and the scroll view are still handled";
    EXPECT_EQ(many->bSplitListHorizontal, FALSE);
}

TEST(VideoLayoutArith, MainAndListTable) {
    const SIZE none = {0, 0};
    const struct {
        const char* name;
        std::vector<SIZE> videos;
        SIZE view;
        BOOL bCollapsed;
        // The present width of the scroll view decides whether the strip is sized again: eight
        // thumbnails need 1024, the view limits that to 1000, and a scroll view already at 1000
        // gets no strip unless bForce is set.
        LONG scrollViewWidth;
        BOOL bForce;
        // Expected:
        SIZE main;
        // An expanded strip is 100 high and its thumbnails 96, so 16:9 gives 170 and 4:3 gives
        // 128. A collapsed strip is 30 high and its thumbnails fill it: 53 and 40. A video without
        // a frame size counts as 4:3 here. In the strip only 100 wide the width is the limit: 96,
        // and from that 72 high.
        std::vector<SIZE> thumbs;
        // There is no value for a single video; otherwise it is TRUE when expanded and FALSE when
        // collapsed.
        std::optional<BOOL> listShown;
        std::optional<SIZE> strip;  // "BottomFrame" and "VideoScrollView", none: left alone
        // Scrolling starts when the thumbnails reach the available width, not only when they pass
        // it: 8 x 128 = 1024 in a view of 1024 scrolls. By the same comparison the empty strip, 0
        // in 0, counts as scrolling. It is checked only where a strip is expected.
        BOOL bScrolling;
    } cases[] = {
        {"one wide video in a narrow view", {{1280, 720}}, {1000, 700}, FALSE, 0, FALSE, {1000, 700}, {}, {}, {}, FALSE},
        {"one wide video in a wide view", {{1280, 720}}, {1400, 700}, FALSE, 0, FALSE, {1244, 700}, {}, {}, {}, FALSE},
        // One video: the empty strip is sized only when the scroll view is not already 0 wide.
        {"one video, scroll view left wide", {{1280, 720}}, {1400, 700}, FALSE, 300, FALSE, {1244, 700}, {}, {}, SIZE{0, 0}, TRUE},
        {"three videos",
         {{640, 480}, {1280, 720}, none},
         {1000, 700},
         FALSE,
         1000,
         FALSE,
         {933, 700},
         {{170, 96}, {128, 96}},
         TRUE,
         SIZE{298, 100},
         FALSE},
        {"three thumbnails of three aspects",
         {{1280, 720}, {640, 480}, {1280, 720}, none},
         {1000, 700},
         FALSE,
         0,
         FALSE,
         {1000, 700},
         {{128, 96}, {170, 96}, {128, 96}},
         TRUE,
         SIZE{426, 100},
         FALSE},
        {"collapsed",
         {{640, 480}, {1280, 720}, none},
         {1000, 700},
         TRUE,
         0,
         FALSE,
         {933, 700},
         {{53, 30}, {40, 30}},
         FALSE,
         SIZE{93, 30},
         FALSE},
        // Thumbnails that add up to the strip's width scroll.
        {"exactly the width", Videos(9), {1024, 700}, FALSE, 0, FALSE, {933, 700}, std::vector<SIZE>(8, {128, 96}), TRUE,
         SIZE{1024, 100}, TRUE},
        {"wider, scroll view already that wide", Videos(9), {1000, 700}, FALSE, 1000, FALSE, {933, 700},
         std::vector<SIZE>(8, {128, 96}), TRUE, {}, FALSE},
        {"wider, forced", Videos(9), {1000, 700}, FALSE, 1000, TRUE, {933, 700}, std::vector<SIZE>(8, {128, 96}), TRUE,
         SIZE{1000, 100}, TRUE},
        // A strip narrower than 4:3 of its height limits the width.
        {"narrow strip", {{640, 480}, none, {640, 480}}, {100, 700}, FALSE, 0, FALSE, {100, 700}, {{96, 72}, {96, 72}},
         TRUE, SIZE{100, 100}, TRUE},
        // A frame size far outside any screen is held to the 32-bit range.
        {"huge aspect",
         {none, {std::numeric_limits<LONG>::max(), 1}, {std::numeric_limits<LONG>::max(), 1}},
         {1000, 700},
         FALSE,
         0,
         FALSE,
         {1000, 700},
         {{std::numeric_limits<LONG>::max(), 96}, {std::numeric_limits<LONG>::max(), 96}},
         TRUE,
         SIZE{1000, 100},
         TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMainListInput in;
        in.videoSizes = c.videos;
        in.view = c.view;
        in.bCollapsed = c.bCollapsed;
        in.nScrollViewWidth = c.scrollViewWidth;
        in.bForce = c.bForce;
        const std::optional<CMainListLayout> layout = LayoutMainAndList(in);
        ASSERT_TRUE(layout);

        // The frame around the main video takes the whole view, however narrow the video inside it
        // turns out.
        EXPECT_EQ(Describe(layout->mainViewFrameSize), Describe(c.view));
        EXPECT_FALSE(layout->bWhiteboardPadding);
        ASSERT_EQ(layout->placements.size(), c.videos.size());
        // The main video comes first and the thumbnails follow in the order of the input, so
        // placement i + 1 holds video i + 1 at place i of the strip.
        const CPlacement& main = layout->placements[0];
        EXPECT_EQ(main.eTarget, ETarget::MainViewFrame);
        EXPECT_EQ(main.nVideo, 0u);
        EXPECT_EQ(Describe(main.size), Describe(c.main));
        EXPECT_EQ(main.nDisplayMode, 3);
        EXPECT_EQ(main.nViewMode, 3);
        EXPECT_EQ(main.nElementValue, 2);
        ASSERT_EQ(layout->placements.size() - 1, c.thumbs.size());
        for (size_t i = 0; i < c.thumbs.size(); ++i) {
            const CPlacement& thumb = layout->placements[i + 1];
            EXPECT_EQ(thumb.eTarget, ETarget::VideoListPanel);
            EXPECT_EQ(thumb.nVideo, i + 1);
            EXPECT_EQ(thumb.nOrder, static_cast<int>(i));
            EXPECT_EQ(Describe(thumb.size), Describe(c.thumbs[i])) << "thumbnail " << i;
            EXPECT_EQ(thumb.nDisplayMode, 2);
            EXPECT_EQ(thumb.nViewMode, 2);
            EXPECT_EQ(thumb.nElementValue, 1);
        }
        EXPECT_EQ(layout->bListShown, c.listShown);
        // The strip must be asserted before it is read below, since an empty optional has nothing
        // to dereference.
        ASSERT_EQ(layout->strip.has_value(), c.strip.has_value());
        if (c.strip) {
            EXPECT_EQ(Describe(layout->strip->size), Describe(*c.strip));
            EXPECT_EQ(layout->strip->bScrolling, c.bScrolling);
        }
        const BOOL bStrip = c.videos.size() > 1 ? TRUE : FALSE;
        EXPECT_EQ(layout->bBottomFrameShown, bStrip);
        EXPECT_EQ(layout->bHideAndShowShown, bStrip);
        // This size always spans the full width of the view, unlike the strip above, which shrinks
        // to the sum of its thumbnails, such as 298 for 170 and 128. With one video it is 0x0.
        EXPECT_EQ(Describe(layout->stripSize),
                  bStrip ? Describe({c.view.cx, c.bCollapsed ? 30 : 100}) : std::string("0x0"));
    }
}

TEST(VideoLayoutArith, MainAndListOfNothingDoesNothing) {
    CMainListInput in;
    in.view = {1000, 700};
    // Forcing only repeats the sizing of an existing strip; without videos there is still no
    // layout.
    in.bForce = TRUE;
    EXPECT_FALSE(LayoutMainAndList(in));
}

TEST(VideoLayoutArith, WhiteboardMainVideoAsksForTheTopPadding) {
    CMainListInput in;
    in.view = {1000, 700};
    in.videoSizes = {{0, 0}, {640, 480}};
    in.bWhiteboardMain = TRUE;
    const std::optional<CMainListLayout> board = LayoutMainAndList(in);
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->bWhiteboardPadding);
    EXPECT_EQ(Describe(board->placements[0].size), "1000x700") << "a view without a frame size fills the width";
    EXPECT_EQ(kWhiteboardParentPadding.top, 36);
    EXPECT_EQ(kWhiteboardParentPadding.left + kWhiteboardParentPadding.right + kWhiteboardParentPadding.bottom, 0);

    // Only the flag changes between the two runs, so the padding follows the flag and not the
    // missing frame size of the first video.
    in.bWhiteboardMain = FALSE;
    const std::optional<CMainListLayout> other = LayoutMainAndList(in);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->bWhiteboardPadding) << "any other main video restores the saved padding";
}

TEST(VideoLayoutArith, HideAndShowStandsAtTheStripsRightEdge) {
    const RECT bottomFrame = {287, 600, 713, 700};  // a 426 wide strip, centred
    const SIZE button = {20, 12};
    const POINT expanded = HideAndShowPosition(bottomFrame, button, FALSE);
    // The button keeps 2 from the strip's right edge in both states, so x is 691. Expanded, it
    // sits 4 above the strip, at 584.
    EXPECT_EQ(expanded.x, 713 - 20 - 2);
    EXPECT_EQ(expanded.y, 600 - 12 - 4) << "above the strip";
    // Collapsed, the strip is 30 high, from 670 to 700, and the button moves inside it: its top is
    // at 688, so that it ends on the bottom edge.
    const POINT collapsed = HideAndShowPosition({287, 670, 713, 700}, button, TRUE);
    EXPECT_EQ(collapsed.x, 691);
    EXPECT_EQ(collapsed.y, 700 - 12) << "on the strip's bottom edge";
}
