// The area chooser's arithmetic: mask pieces, tip and toolbar positions, hit bands and their
// cursors, dragging and the finished rectangle.
#include <gtest/gtest.h>

#include <string>

#include "screenshare/choose/ChooseAreaGeometry.h"
#include "win/DisplaySim.h"

namespace {

using namespace ChooseArea;

// Two monitors: one left of the primary.
constexpr RECT kVs{-1280, 0, 1920, 1080};
constexpr RECT kPrimary{0, 0, 1920, 1080};

std::string Text(const RECT& rc) { return win::sim::RectText(rc); }
std::string Text(POINT pt) { return "(" + std::to_string(pt.x) + ", " + std::to_string(pt.y) + ")"; }
std::string Text(SIZE s) { return std::to_string(s.cx) + "x" + std::to_string(s.cy); }

TEST(ChooseAreaGeometryTest, MaskPiecesSurroundTheRectangle) {
    struct Case {
        const char* name;
        RECT rc;
        SIZE pieces[4];
    };
    const Case cases[] = {
        {"inside: 2 pixels over the rectangle", {100, 200, 500, 600}, {{1778, 202}, {1422, 598}, {1818, 482}, {1382, 878}}},
        {"empty at the top left corner: no overlap", {-1280, 0, -1280, 0}, {{0, 0}, {3200, 0}, {3200, 1080}, {0, 1080}}},
        {"empty at the left edge", {-1280, 500, -1280, 500}, {{0, 500}, {3200, 500}, {3200, 580}, {0, 580}}},
        {"one pixel off the corner: no size below 0", {-1280, 0, -1279, 1}, {{0, 2}, {3201, 0}, {3198, 1081}, {2, 1078}}},
        {"the whole virtual screen", kVs, {{3198, 2}, {2, 1078}, {3198, 2}, {2, 1078}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sizes = MaskPieceSizes(kVs, c.rc);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Text(sizes[i]), Text(c.pieces[i])) << "piece " << i + 1;
    }
}

TEST(ChooseAreaGeometryTest, ShownRectanglesAreNormalisedAndClamped) {
    EXPECT_EQ(Text(ClampInto({500, 600, 100, 200}, kVs)), Text(RECT{100, 200, 500, 600}));
    EXPECT_EQ(Text(ClampInto({-2000, -50, 2500, 1200}, kVs)), Text(kVs));
}

TEST(ChooseAreaGeometryTest, MouseTipKeepsInsideTheRightAndBottomEdges) {
    const SIZE tip{190, 36};
    struct Case {
        const char* name;
        POINT cursor;
        POINT expected;
    };
    const Case cases[] = {
        {"right of and below the cursor", {100, 100}, {113, 126}},
        {"exactly to the right edge", {1717, 100}, {1730, 126}},
        {"past the right edge: left of the cursor", {1718, 100}, {1515, 126}},
        {"exactly to the bottom edge", {100, 1018}, {113, 1044}},
        {"past the bottom edge: above the cursor", {100, 1019}, {113, 957}},
        {"the bottom right corner", {1900, 1070}, {1697, 1008}},
        {"the left monitor", {-1270, 10}, {-1257, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(MouseTipPos(kVs, c.cursor, tip)), Text(c.expected));
    }
}

TEST(ChooseAreaGeometryTest, ToolbarFollowsItsFourRules) {
    const SIZE bar{132, 30};
    struct Case {
        const char* name;
        RECT rc;
        LONG margin;
        POINT expected;
    };
    const Case cases[] = {
        {"1: under the lower right corner", {100, 100, 600, 500}, 2, {467, 501}},
        {"1: the monitor's right edge holds it", {1000, 100, 2500, 500}, 2, {1787, 501}},
        {"2: no room below: inside by the margin", {100, 100, 600, 1060}, 2, {466, 1028}},
        {"2: a locked window's margin", {100, 100, 600, 1060}, 8, {460, 1022}},
        {"2: a window filling the monitor", kPrimary, 8, {1780, 1042}},
        {"3: narrow: right of it", {100, 100, 200, 500}, 2, {201, 470}},
        {"3: narrow at the right edge: left of it", {1850, 100, 1900, 500}, 2, {1717, 470}},
        {"3: the locked window's margin counts", {100, 100, 247, 500}, 8, {248, 470}},
        {"4: low: below it", {100, 100, 600, 130}, 2, {467, 131}},
        {"4: low at the bottom edge: above it", {100, 1060, 600, 1075}, 2, {467, 1029}},
        {"3 and 4: small: the low rule decides last", {100, 100, 150, 120}, 2, {17, 121}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(ToolbarPos(c.rc, bar, c.margin, kPrimary)), Text(c.expected));
    }
}

TEST(ChooseAreaGeometryTest, InfoTipSitsOverTheTopLeftCornerElseInsideIt) {
    const SIZE tip{220, 44};
    EXPECT_EQ(Text(InfoTipPos(kVs, {100, 200, 500, 600}, tip)), Text(POINT{103, 158}));
    EXPECT_EQ(Text(InfoTipPos(kVs, {100, 42, 500, 600}, tip)), Text(POINT{103, 0})) << "just fits above";
    EXPECT_EQ(Text(InfoTipPos(kVs, {100, 41, 500, 600}, tip)), Text(POINT{103, 44})) << "inside at the top";
    EXPECT_EQ(Text(InfoTipPos(kVs, {-1280, 0, 0, 600}, tip)), Text(POINT{-1277, 3}));
}

TEST(ChooseAreaGeometryTest, HitBandsAndTheirCursors) {
    const auto bands = EdgeBands({100, 100, 300, 200});
    struct Case {
        const char* name;
        POINT pt;
        DWORD hit;
        const wchar_t* cursor;  // null: the default cursor
    };
    const Case cases[] = {
        {"inside", {150, 150}, Hit_Inside, L"sizeAll"},
        {"left edge", {100, 150}, Hit_Left, L"sizeWE"},
        {"just left of it", {97, 150}, Hit_Left, L"sizeWE"},
        {"right edge", {298, 150}, Hit_Right, L"sizeWE"},
        {"top edge", {150, 100}, Hit_Top, L"sizeNS"},
        {"bottom edge", {150, 199}, Hit_Bottom, L"sizeNS"},
        {"top left", {100, 100}, Hit_Left | Hit_Top, L"sizeNWSE"},
        {"bottom right", {299, 199}, Hit_Right | Hit_Bottom, L"sizeNWSE"},
        {"top right", {299, 100}, Hit_Right | Hit_Top, L"sizeNESW"},
        {"bottom left", {100, 199}, Hit_Left | Hit_Bottom, L"sizeNESW"},
        {"off the corner", {98, 98}, Hit_None, nullptr},
        {"far outside", {50, 50}, Hit_None, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD dwHit = HitCode(bands, c.pt);
        EXPECT_EQ(dwHit, c.hit);
        EXPECT_TRUE(CursorChanges(dwHit));
        const LPCWSTR pszCursor = CursorOfHit(dwHit);
        EXPECT_EQ(std::wstring(pszCursor != nullptr ? pszCursor : L"-"), std::wstring(c.cursor != nullptr ? c.cursor : L"-"));
    }
    EXPECT_FALSE(CursorChanges(Hit_Left | Hit_Right)) << "no band gives it; the cursor stays";
}

TEST(ChooseAreaGeometryTest, DraggingEdgesAndMovingInsideTheVirtualScreen) {
    struct Case {
        const char* name;
        RECT rc;
        DWORD hit;
        POINT pt;
        RECT expected;
        POINT last;
    };
    const Case cases[] = {
        {"a new rectangle grows from the press point", {500, 500, 500, 500}, Hit_Right | Hit_Bottom, {700, 650}, {500, 500, 700, 650}, {0, 0}},
        {"the left edge", {100, 100, 300, 200}, Hit_Left, {50, 60}, {50, 100, 300, 200}, {0, 0}},
        {"the top right corner", {100, 100, 300, 200}, Hit_Right | Hit_Top, {350, 80}, {100, 80, 350, 200}, {0, 0}},
        {"moved by the pointer's way", {100, 100, 300, 200}, Hit_Inside, {30, -20}, {130, 80, 330, 180}, {30, -20}},
        {"pushed past the left side: touches it", {-1270, 100, -1070, 200}, Hit_Inside, {-50, 0}, {-1280, 100, -1080, 200}, {-50, 0}},
        {"pushed past the bottom right corner", {1800, 1000, 1900, 1050}, Hit_Inside, {100, 100}, {1820, 1030, 1920, 1080}, {100, 100}},
        {"no part grabbed", {100, 100, 300, 200}, Hit_None, {30, 30}, {100, 100, 300, 200}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT rc = c.rc;
        POINT last{0, 0};
        DragTo(rc, c.hit, c.pt, &last, kVs);
        EXPECT_EQ(Text(rc), Text(c.expected));
        EXPECT_EQ(Text(last), Text(c.last));
    }
}

TEST(ChooseAreaGeometryTest, FinishedRectanglesKeepOffTheEdgesAndAreAtLeastTenSquare) {
    struct Case {
        const char* name;
        RECT rc;
        RECT expected;
    };
    const Case cases[] = {
        {"along the top edge: 7 below it", {100, 0, 400, 300}, {100, 7, 400, 300}},
        {"4 x 4 becomes 10 x 10", {500, 500, 504, 504}, {500, 500, 510, 510}},
        {"the bottom right corner", {1800, 1000, 1920, 1080}, {1800, 1000, 1917, 1077}},
        {"the left monitor's edge", {-1280, 100, -1000, 300}, {-1280 + 3, 100, -1000, 300}},
        {"drawn up and left", {400, 300, 100, 0}, {100, 7, 400, 300}},
        {"a line", {500, 500, 500, 800}, {500, 500, 510, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(FinishRect(c.rc, kVs)), Text(c.expected));
    }
}

}  // namespace
