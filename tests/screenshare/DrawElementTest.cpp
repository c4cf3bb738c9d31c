// The drawing elements' geometry: both hit tests, the near test, resizing and moving.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "screenshare/capture/CaptureGeometry.h"
#include "screenshare/capture/DrawElement.h"
#include "tessel/Tessel.h"
#include "tessel/sim.h"
#include "win/Cursor.h"
#include "win/CursorSim.h"

namespace {

using namespace Capture;

std::string Text(const RECT& rc) {
    return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " + std::to_string(rc.right) + ", " +
           std::to_string(rc.bottom) + ")";
}

TEST(DrawElementTest, DefaultsAndKinds) {
    CtrlPointRectangle cp(1, 2, 3, 4);
    StandardRectangle sr(RECT{1, 2, 3, 4});
    EXPECT_EQ(sr.GetKind(), 4);
    EXPECT_EQ(cp.GetKind(), 0);
    DWORD dwColor = 0;
    cp.GetColor(&dwColor);
    EXPECT_EQ(dwColor, 0xFF000000u);
    EXPECT_EQ(cp.GetLineWidth(), 1);
    EXPECT_EQ(cp.m_dwHandleFill, 0xFFFFFFFFu);
    EXPECT_EQ(cp.m_dwHandleOutline, 0xFAFF0000u);
    EXPECT_EQ(cp.m_nPointSize, 0);
    EXPECT_FALSE(cp.IsSelected());
    EXPECT_FALSE(cp.IsFixed());
    EXPECT_EQ(cp.QueryValue(7), 0);
    EXPECT_FALSE(cp.QueryFlag());
    cp.SetSelected(true);
    cp.SetColor(0xFF00AEFF);
    cp.SetLineWidth(3);
    cp.GetColor(&dwColor);
    EXPECT_TRUE(cp.IsSelected());
    EXPECT_EQ(dwColor, 0xFF00AEFFu);
    EXPECT_EQ(cp.GetLineWidth(), 3);
    RECT rc{};
    cp.GetRect(&rc);
    EXPECT_TRUE(Equal(rc, RECT{1, 2, 3, 4}));
}

TEST(DrawElementTest, RectFromTwoPointsIsNormalisedWhateverTheOrder) {
    const RECT expected{10, 20, 40, 80};
    EXPECT_TRUE(Equal(RectFromTwoPoints({10, 20}, {40, 80}), expected));
    EXPECT_TRUE(Equal(RectFromTwoPoints({40, 80}, {10, 20}), expected));
    EXPECT_TRUE(Equal(RectFromTwoPoints({10, 80}, {40, 20}), expected));
    EXPECT_TRUE(Equal(RectFromTwoPoints({40, 20}, {10, 80}), expected));
    EXPECT_TRUE(IsEmpty(RectFromTwoPoints({5, 5}, {5, 5})));
}

TEST(DrawElementTest, StandardHitTestTakesExactEdges) {
    const StandardRectangle rect(RECT{100, 100, 200, 150});
    struct Case {
        const char* name;
        POINT pt;
        int expected;
    } const cases[] = {
        {"top-left corner", {100, 100}, Hit_TopLeft},
        {"bottom-right corner", {200, 150}, Hit_BottomRight},
        {"top-right corner", {200, 100}, Hit_TopRight},
        {"bottom-left corner", {100, 150}, Hit_BottomLeft},
        {"top edge", {150, 100}, Hit_Top},
        {"right edge, outside by the half-open rule", {200, 120}, Hit_Right},
        {"bottom edge, outside by the half-open rule", {150, 150}, Hit_Bottom},
        {"left edge", {100, 120}, Hit_Left},
        {"inside", {150, 120}, Hit_Inside},
        {"inside next to the top-left corner", {101, 101}, Hit_Inside},
        {"one right of the right edge", {201, 120}, Hit_None},
        {"one above the top edge", {150, 99}, Hit_None},
        {"far away", {500, 500}, Hit_None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rect.HitTest(c.pt), c.expected);
    }
}

TEST(DrawElementTest, ControlPointsWinWithinTheirHalfOpenSquares) {
    const CtrlPointRectangle rect(100, 100, 200, 150);  // mx 150, my 125
    struct Case {
        const char* name;
        POINT pt;
        int expected;
    } const cases[] = {
        {"on the top-left point", {100, 100}, Hit_TopLeft},
        {"two left and above the top-left point", {98, 98}, Hit_TopLeft},
        {"one right and below the top-left point", {101, 101}, Hit_TopLeft},
        {"two right of the top-left point: its edge", {102, 100}, Hit_Top},
        {"two below the top-left point: inside", {102, 102}, Hit_Inside},
        {"three left of the top-left point", {97, 100}, Hit_None},
        {"on the top point", {150, 100}, Hit_Top},
        {"two above the top point", {150, 98}, Hit_Top},
        {"on the right point", {200, 125}, Hit_Right},
        {"two left of the right point", {198, 124}, Hit_Right},
        {"on the bottom-right point", {200, 150}, Hit_BottomRight},
        {"one right and below the bottom-right point", {201, 151}, Hit_BottomRight},
        {"two right of the bottom-right point", {202, 150}, Hit_None},
        {"on the bottom point", {150, 150}, Hit_Bottom},
        {"on the bottom-left point", {100, 150}, Hit_BottomLeft},
        {"on the left point", {100, 125}, Hit_Left},
        {"the right edge between points", {200, 110}, Hit_Right},
        {"inside", {130, 120}, Hit_Inside},
        {"outside", {300, 300}, Hit_None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rect.HitTest(c.pt), c.expected);
    }
}

TEST(DrawElementTest, OnANarrowRectangleTheLaterPointWins) {
    const CtrlPointRectangle rect(100, 100, 103, 150);  // mx 101: the top squares overlap
    EXPECT_EQ(rect.HitTest({100, 100}), Hit_Top) << "the top point's square covers the top-left point";
    EXPECT_EQ(rect.HitTest({102, 100}), Hit_TopRight) << "the top-right square over the top's";
    EXPECT_EQ(rect.HitTest({98, 100}), Hit_TopLeft) << "only the top-left square reaches here";
    EXPECT_EQ(rect.HitTest({104, 99}), Hit_TopRight);
}

TEST(DrawElementTest, NearTestTruncatesTheDistanceBelowFive) {
    const CtrlPointRectangle rect(100, 100, 200, 150);
    struct Case {
        const char* name;
        POINT pt;
        int expected;
    } const cases[] = {
        {"(4, 2) off the top-left: 4.47", {104, 102}, Hit_TopLeft},
        {"(3, 4) off the top-left: 5.0", {103, 104}, Hit_None},
        {"(-4, -3) off the bottom-right: 5.0", {196, 147}, Hit_None},
        {"(-4, -2) off the bottom-right", {196, 148}, Hit_BottomRight},
        {"on the left point", {100, 125}, Hit_Left},
        {"far inside", {150, 125}, Hit_None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rect.HitTestNear(c.pt), c.expected);
    }
    const CtrlPointRectangle narrow(100, 100, 104, 150);  // mx 102
    EXPECT_EQ(narrow.HitTestNear({101, 100}), Hit_TopRight) << "the later point in the table";
}

TEST(DrawElementTest, ResizeByEachCodeIsNormalised) {
    const RECT start{100, 100, 200, 150};
    struct Case {
        const char* name;
        int code;
        POINT mouse;
        RECT expected;
    } const cases[] = {
        {"left", Hit_Left, {120, 999}, {120, 100, 200, 150}},
        {"left across the right edge", Hit_Left, {260, 0}, {200, 100, 260, 150}},
        {"right", Hit_Right, {230, 0}, {100, 100, 230, 150}},
        {"right across the left edge", Hit_Right, {40, 0}, {40, 100, 100, 150}},
        {"top", Hit_Top, {0, 80}, {100, 80, 200, 150}},
        {"bottom across the top edge", Hit_Bottom, {0, 60}, {100, 60, 200, 100}},
        {"top-left", Hit_TopLeft, {90, 90}, {90, 90, 200, 150}},
        {"top-right", Hit_TopRight, {210, 90}, {100, 90, 210, 150}},
        {"bottom-left", Hit_BottomLeft, {90, 160}, {90, 100, 200, 160}},
        {"bottom-right (spanned with the old top-left)", Hit_BottomRight, {210, 160}, {100, 100, 210, 160}},
        {"inside: no resize", Hit_Inside, {150, 120}, {0, 0, 0, 0}},
        {"outside", Hit_None, {150, 120}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandardRectangle rect(start);
        rect.Resize(c.code, c.mouse.x, c.mouse.y, start.left, start.top, start.right, start.bottom);
        RECT rc{};
        rect.GetRect(&rc);
        EXPECT_TRUE(Equal(rc, c.expected)) << Text(rc);
    }
}

// The calls one pass over the round handles makes.
std::vector<std::string> HandlePass(const char* color, int style, const char* radius) {
    std::vector<std::string> calls = {"Save",          std::string("SetColor ") + color, "SetSmooth 0",
                                      "SetStrokeCap 1", "SetStrokeJoin 1", "SetStrokeWidth 2",
                                      "SetDrawStyle " + std::to_string(style)};
    for (const char* pt : {"10, 20", "110, 20", "10, 70", "110, 70", "60, 70", "60, 20", "10, 45", "110, 45"})
        calls.push_back(std::string("DrawCircle (") + pt + ", " + radius + ") #" + color + " style " +
                        std::to_string(style) + " width 2");
    calls.push_back("Restore");
    return calls;
}

TEST(DrawElementTest, TheDrawingCallByCall) {
    HGCANVAS hCanvas = Tessel::CreateCanvas(200, 100, 0);
    const std::vector<std::string> outline = {"Save",           "SetColor FF00AEFF",  "SetStrokeWidth 1", "SetSmooth 0",
                                              "SetDrawStyle 1", "DrawRectangle (10, 20, 100, 50) #FF00AEFF style 1 width 1",
                                              "Restore"};
    {
        SCOPED_TRACE("a selected standard rectangle: outline, rings, fills");
        StandardRectangle rect(RECT{10, 20, 110, 70});
        rect.SetColor(0xFF00AEFF);
        rect.SetSelected(true);
        rect.Draw(hCanvas);
        std::vector<std::string> expected = outline;
        for (const auto& pass : {HandlePass("FAFF0000", 1, "3"), HandlePass("FFFFFFFF", 0, "2")})
            expected.insert(expected.end(), pass.begin(), pass.end());
        EXPECT_EQ(tessel::sim::CanvasCalls(hCanvas), expected);
    }
    tessel::sim::ClearCanvasCalls(hCanvas);
    {
        SCOPED_TRACE("an unselected control-point rectangle: outline, then the points in table order");
        CtrlPointRectangle rect(10, 20, 110, 70);
        rect.m_dwColor = 0xFF00AEFF;
        rect.m_nPointSize = 5;
        rect.m_dwPointColor = 0xFF00AEFF;
        rect.Draw(hCanvas);
        std::vector<std::string> expected = outline;
        for (const char* call : {"Save", "SetColor FF00AEFF", "SetStrokeWidth 5", "SetSmooth 0", "SetStrokeCap 2"})
            expected.emplace_back(call);
        for (const char* pt : {"10, 20", "60, 20", "110, 20", "110, 45", "110, 70", "60, 70", "10, 70", "10, 45"})
            expected.push_back(std::string("DrawPoint (") + pt + ") #FF00AEFF style 0 width 5");
        expected.emplace_back("Restore");
        EXPECT_EQ(tessel::sim::CanvasCalls(hCanvas), expected);
    }
    Tessel::DeleteCanvas(hCanvas);
}

TEST(DrawElementTest, TheControlPointsAreFivePixelSquares) {
    HGCANVAS hCanvas = Tessel::CreateCanvas(40, 40, 0);
    CtrlPointRectangle rect(10, 10, 30, 30);
    rect.m_dwColor = 0xFF00AEFF;
    rect.m_nPointSize = 5;
    rect.m_dwPointColor = 0xFF00AEFF;
    rect.Draw(hCanvas);
    EXPECT_EQ(tessel::sim::CanvasPixel(hCanvas, 20, 10), 0xFF00AEFFu) << "the outline";
    for (int d = -2; d <= 2; ++d) {
        EXPECT_EQ(tessel::sim::CanvasPixel(hCanvas, 10 + d, 10 + d), 0xFF00AEFFu) << d;
        EXPECT_EQ(tessel::sim::CanvasPixel(hCanvas, 30 + d, 20 - d), 0xFF00AEFFu) << d;
    }
    EXPECT_EQ(tessel::sim::CanvasPixel(hCanvas, 7, 7), 0u) << "three off the corner";
    EXPECT_EQ(tessel::sim::CanvasPixel(hCanvas, 20, 20), 0u) << "the inside stays";
    Tessel::DeleteCanvas(hCanvas);
}

class DrawElementMoveTest : public folio::testkit::HostFixture {
protected:
    ~DrawElementMoveTest() override { win::sim::ResetCursorAndCapture(); }
};

TEST_F(DrawElementMoveTest, MoveOffsetsByTheMouseSinceTheOriginAndLogs) {
    StandardRectangle rect(RECT{10, 10, 50, 30});
    EXPECT_EQ(rect.SetMoveOrigin(100, 100), 0);
    EXPECT_EQ(rect.Move(107, 95), 0);
    RECT rc{};
    rect.GetRect(&rc);
    EXPECT_TRUE(Equal(rc, RECT{17, 5, 57, 25})) << Text(rc);
    POINT origin{};
    rect.GetMoveOrigin(&origin);
    EXPECT_EQ(origin.x, 107);
    EXPECT_EQ(origin.y, 95);
    EXPECT_TRUE(HasLog(L"CapturMove", L"move sz :7--5 ")) << LogText();
    EXPECT_EQ(win::sim::CurrentCursorName(), L"IDC_SIZEALL");
    rect.Move(107, 95);
    rect.GetRect(&rc);
    EXPECT_TRUE(Equal(rc, RECT{17, 5, 57, 25})) << "no mouse movement, no move";
}

}  // namespace
