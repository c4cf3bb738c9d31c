// The capture states over a recording owner: dragging out a region, adjusting it, the
// switch between states and the repaints they ask for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screenshare/capture/CaptureGeometry.h"
#include "screenshare/capture/CaptureState.h"
#include "tessel/Tessel.h"
#include "tessel/sim.h"
#include "win/CursorSim.h"
#include "win/ModuleSim.h"

namespace {

using namespace Capture;

std::string Text(const RECT& rc) {
    return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " + std::to_string(rc.right) + ", " +
           std::to_string(rc.bottom) + ")";
}

// Records what the states ask of it; SwitchState replaces the current state as the overlay
// does.
class RecordingOwner : public ICaptureStateOwner {
public:
    RECT area{0, 0, 1920, 1080};
    bool bFrame = true;
    std::vector<std::string> calls;
    std::unique_ptr<CaptureState> spState;
    std::unique_ptr<CaptureState> spRetired;

    HGCANVAS shot = nullptr;

    RECT GetCaptureArea() override { return area; }
    HGCANVAS GetScreenShotCanvas() override { return shot; }
    bool HasFrame() override { return bFrame; }
    void Invalidate(const RECT& rc) override { calls.push_back("Invalidate " + Text(rc)); }
    void SwitchState(int nKind, const RECT& rc) override {
        calls.push_back("SwitchState " + std::to_string(nKind) + " " + Text(rc));
        spRetired = std::move(spState);
        spState = CreateCaptureState(nKind, rc, this);
    }
    void PlaceToolbar(const RECT& rc) override { calls.push_back("PlaceToolbar " + Text(rc)); }
    void ShowToolbar(bool bVisible) override { calls.push_back(bVisible ? "ShowToolbar 1" : "ShowToolbar 0"); }
    void End() override { calls.push_back("End"); }

    RECT Rect() const {
        RECT rc{};
        spState->GetRect(&rc);
        return rc;
    }
};

class CaptureStateTest : public ::testing::Test {
protected:
    RecordingOwner owner;

    void StartSelecting() { owner.spState = CreateCaptureState(State_Select, RECT{0, 0, 0, 0}, &owner); }
    // Press, moves and release as the overlay sends them.
    void Drag(POINT down, std::vector<POINT> moves, POINT up) {
        CaptureState* pState = owner.spState.get();
        pState->OnLButtonDown(down);
        pState->OnDrag(down, down, Drag_Down);
        for (POINT pt : moves) pState->OnDrag(down, pt, Drag_Move);
        pState->OnDrag(down, up, Drag_Up);
        pState->OnLButtonUp(up);
    }
    void StartAdjusting(const RECT& rc) {
        owner.spState = CreateCaptureState(State_Adjust, rc, &owner);
        owner.calls.clear();
    }
};

TEST_F(CaptureStateTest, TheFactoryMakesEachKind) {
    const RECT rc{1, 2, 3, 4};
    struct Case {
        int kind;
        int expected;
    } const cases[] = {{0, State_Select}, {1, State_Adjust}, {2, State_Null}, {7, State_Null}, {-1, State_Null}};
    for (const Case& c : cases) {
        std::unique_ptr<CaptureState> sp = CreateCaptureState(c.kind, rc, &owner);
        ASSERT_TRUE(sp);
        EXPECT_EQ(sp->GetKind(), c.expected) << c.kind;
        RECT got{};
        sp->GetStateData(&got);
        EXPECT_TRUE(Equal(got, rc));
    }
}

TEST_F(CaptureStateTest, ADragOutSwitchesToAdjustingOnTheRectangle) {
    StartSelecting();
    Drag({300, 200}, {{350, 260}}, {400, 280});
    ASSERT_EQ(owner.spState->GetKind(), State_Adjust);
    EXPECT_TRUE(Equal(owner.Rect(), RECT{300, 200, 400, 280})) << Text(owner.Rect());
    const std::vector<std::string> expected = {
        "Invalidate (295, 195, 305, 205)",                              // the press: an empty drag
        "Invalidate (295, 195, 355, 265)",                              // the move (the last was empty)
        "Invalidate (295, 195, 355, 265)", "Invalidate (295, 195, 405, 285)",  // the release
        "SwitchState 1 (300, 200, 400, 280)",
        "Invalidate (295, 195, 405, 285)",  // the adjusting state's first paint
    };
    EXPECT_EQ(owner.calls, expected);
}

TEST_F(CaptureStateTest, ADragUpAndLeftIsNormalised) {
    StartSelecting();
    Drag({400, 300}, {}, {350, 220});
    EXPECT_TRUE(Equal(owner.Rect(), RECT{350, 220, 400, 300})) << Text(owner.Rect());
}

TEST_F(CaptureStateTest, AClickOrAFlatDragGivesAHundredMore) {
    struct Case {
        const char* name;
        POINT down, up;
        RECT expected;
    } const cases[] = {
        {"a click", {500, 400}, {500, 400}, {500, 400, 600, 500}},
        {"a horizontal drag", {500, 400}, {560, 400}, {500, 400, 660, 500}},
        {"a vertical drag", {500, 400}, {500, 430}, {500, 400, 600, 530}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartSelecting();
        Drag(c.down, {}, c.up);
        ASSERT_EQ(owner.spState->GetKind(), State_Adjust);
        EXPECT_TRUE(Equal(owner.Rect(), c.expected)) << Text(owner.Rect());
    }
}

TEST_F(CaptureStateTest, AReleaseWithoutADragKeepsSelecting) {
    StartSelecting();
    owner.spState->OnLButtonUp({10, 10});
    EXPECT_EQ(owner.spState->GetKind(), State_Select);
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(CaptureStateTest, InvalidationIsInClientCoordinatesOfTheArea) {
    owner.area = RECT{100, 50, 1100, 850};
    StartSelecting();
    owner.spState->OnDrag({200, 100}, {260, 140}, Drag_Move);
    EXPECT_EQ(owner.calls, std::vector<std::string>{"Invalidate (95, 45, 165, 95)"});
}

TEST_F(CaptureStateTest, EnteringAdjustingPlacesAndShowsTheToolbar) {
    StartSelecting();
    Drag({10, 10}, {}, {110, 60});
    owner.calls.clear();
    RECT data{};
    owner.spRetired->GetStateData(&data);
    owner.spState->OnEnter(State_Adjust, State_Select, data);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"PlaceToolbar (10, 10, 110, 60)", "ShowToolbar 1"}));
    owner.calls.clear();
    owner.spState->OnLeave(State_Null);
    EXPECT_EQ(owner.calls, std::vector<std::string>{"Invalidate (5, 5, 115, 65)"});
}

TEST_F(CaptureStateTest, AnAdjustingStateMadeWithoutAFrameRepaintsNothing) {
    owner.bFrame = false;
    owner.spState = CreateCaptureState(State_Adjust, RECT{10, 10, 20, 20}, &owner);
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(CaptureStateTest, AdjustingByEachHandleEdgeAndTheInside) {
    const RECT start{100, 100, 300, 200};  // mx 200, my 150
    struct Case {
        const char* name;
        POINT down, to;
        RECT expected;
    } const cases[] = {
        {"left edge", {100, 130}, {80, 0}, {80, 100, 300, 200}},
        {"left point past the right edge", {100, 150}, {350, 150}, {300, 100, 350, 200}},
        {"right point", {300, 150}, {320, 10}, {100, 100, 320, 200}},
        {"top point", {200, 100}, {0, 60}, {100, 60, 300, 200}},
        {"bottom edge", {250, 200}, {0, 260}, {100, 100, 300, 260}},
        {"top-left", {101, 101}, {50, 40}, {50, 40, 300, 200}},
        {"top-right", {300, 100}, {330, 90}, {100, 90, 330, 200}},
        {"bottom-left", {100, 200}, {90, 210}, {90, 100, 300, 210}},
        {"bottom-right", {299, 199}, {350, 250}, {100, 100, 350, 250}},
        {"inside", {150, 120}, {170, 150}, {120, 130, 320, 230}},
        {"outside: nothing", {400, 400}, {500, 500}, {100, 100, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAdjusting(start);
        owner.spState->OnDrag(c.down, c.down, Drag_Down);
        owner.spState->OnDrag(c.down, c.to, Drag_Move);
        owner.spState->OnDrag(c.down, {9999, 9999}, Drag_Up);
        EXPECT_TRUE(Equal(owner.Rect(), c.expected)) << Text(owner.Rect());
    }
}

TEST_F(CaptureStateTest, ADragOutsideAsksForNothing) {
    StartAdjusting(RECT{100, 100, 300, 200});
    owner.spState->OnDrag({10, 10}, {10, 10}, Drag_Down);
    owner.spState->OnDrag({10, 10}, {900, 900}, Drag_Move);
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(CaptureStateTest, AMoveRepaintsBothPlacesAndTheToolbarFollows) {
    StartAdjusting(RECT{100, 100, 300, 200});
    owner.spState->OnDrag({150, 150}, {150, 150}, Drag_Down);
    owner.calls.clear();
    owner.spState->OnDrag({150, 150}, {160, 170}, Drag_Move);
    const std::vector<std::string> expected = {"Invalidate (95, 95, 305, 205)", "Invalidate (105, 115, 315, 225)",
                                               "PlaceToolbar (110, 120, 310, 220)"};
    EXPECT_EQ(owner.calls, expected);
}

TEST_F(CaptureStateTest, TheRectangleIsKeptInsideTheAreaByMoving) {
    owner.area = RECT{0, 0, 1000, 800};
    struct Case {
        const char* name;
        RECT start;
        POINT down, to;
        RECT expected;
    } const cases[] = {
        {"past the left and top", {100, 100, 300, 200}, {150, 150}, {0, 0}, {0, 0, 200, 100}},
        {"past the right and bottom", {100, 100, 300, 200}, {150, 150}, {990, 790}, {800, 700, 1000, 800}},
        {"a handle dragged past the edges: the grown rectangle moves back", {800, 600, 900, 700}, {900, 700},
         {1100, 900}, {700, 500, 1000, 800}},
        {"larger than the area: aligned right and bottom", {0, 0, 1200, 900}, {600, 450}, {500, 400},
         {-200, -100, 1000, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAdjusting(c.start);
        owner.spState->OnDrag(c.down, c.down, Drag_Down);
        owner.spState->OnDrag(c.down, c.to, Drag_Move);
        EXPECT_TRUE(Equal(owner.Rect(), c.expected)) << Text(owner.Rect());
    }
}

TEST_F(CaptureStateTest, UncalledOperationsAreInert) {
    const RECT rc{10, 20, 30, 40};
    for (int kind : {State_Select, State_Adjust, State_Null}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<CaptureState> sp = CreateCaptureState(kind, rc, &owner);
        owner.calls.clear();
        sp->OnHook2(1);
        sp->OnHook6(1);
        sp->OnHook7(1);
        sp->OnHook8(1);
        sp->OnHook21(1, 2);
        sp->OnHook24();
        sp->OnKeyDown(27);
        sp->OnKeyUp(27);
        sp->OnLButtonDown({15, 25});
        sp->OnEnd();
        EXPECT_EQ(sp->OnHook23(), 0);
        EXPECT_EQ(sp->OnHook25(), 0);
        EXPECT_EQ(sp->OnHook26(), 1);
        std::vector<POINT> points{{1, 1}};
        sp->GetPoints(&points);
        EXPECT_TRUE(points.empty());
        std::wstring name = L"x";
        sp->GetName(&name);
        EXPECT_TRUE(name.empty());
        EXPECT_TRUE(owner.calls.empty());
        EXPECT_TRUE(Equal([&] { RECT r{}; sp->GetRect(&r); return r; }(), rc));
    }
    NullState null(rc, &owner);
    null.OnDrag({10, 20}, {500, 500}, Drag_Move);
    null.OnLButtonUp({500, 500});
    null.OnEnter(State_Null, State_Adjust, rc);
    null.OnLeave(State_Select);
    EXPECT_TRUE(owner.calls.empty());

    AdjustState adjust(rc, &owner);
    owner.calls.clear();
    RECT out{};
    adjust.CopyRect(&out);
    EXPECT_TRUE(Equal(out, rc));
    out = RECT{};
    adjust.CopyRectOut(&out);
    EXPECT_TRUE(Equal(out, rc));
    EXPECT_TRUE(adjust.AnswerTrue());
    EXPECT_FALSE(adjust.AnswerFalse());
    EXPECT_EQ(adjust.AnswerZero(), 0);
    EXPECT_TRUE(owner.calls.empty());
    adjust.EndCapture();
    EXPECT_EQ(owner.calls, std::vector<std::string>{"End"});
}

TEST_F(CaptureStateTest, TheCursorFollowsTheHitCode) {
    win::sim::LoadHostModule(L"Optic.dll", {202});
    StartAdjusting(RECT{100, 100, 300, 200});
    struct Case {
        const char* name;
        POINT pt;
        const wchar_t* cursor;
    } const cases[] = {
        {"inside", {150, 150}, L"IDC_SIZEALL"},
        {"left edge", {100, 130}, L"IDC_SIZEWE"},
        {"right point", {300, 150}, L"IDC_SIZEWE"},
        {"top point", {200, 100}, L"IDC_SIZENS"},
        {"bottom edge", {250, 200}, L"IDC_SIZENS"},
        {"top-left", {100, 100}, L"IDC_SIZENWSE"},
        {"bottom-right", {301, 201}, L"IDC_SIZENWSE"},
        {"top-right", {300, 100}, L"IDC_SIZENESW"},
        {"bottom-left", {99, 199}, L"IDC_SIZENESW"},
        {"one outside the left edge", {99, 130}, L"optic.dll#202"},
        {"far away", {900, 900}, L"optic.dll#202"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.spState->OnSetCursor(c.pt);
        EXPECT_EQ(win::sim::CurrentCursorName(), c.cursor);
    }
    win::sim::UnloadHostModules();
    owner.spState->OnSetCursor({900, 900});
    EXPECT_EQ(win::sim::CurrentCursorName(), L"") << "without the host's module no selection cursor";
    win::sim::ResetCursorAndCapture();
}

// A screen shot whose every pixel tells where it is.
class CaptureDrawTest : public CaptureStateTest {
protected:
    static DWORD Shot(int x, int y) { return 0xFF000000u | (static_cast<DWORD>(x) << 8) | static_cast<DWORD>(y); }
    static constexpr DWORD kDim = 0xFF101010u;
    static constexpr DWORD kBlue = 0xFF00AEFFu;

    CaptureDrawTest() {
        owner.area = RECT{0, 0, 200, 150};
        std::vector<DWORD> pixels;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) pixels.push_back(Shot(x, y));
        HGTEXTURE hPattern = tessel::sim::TextureFromPixels(200, 150, pixels);
        owner.shot = Tessel::CreateCanvas(200, 150, 0);
        Tessel::DrawTexture(owner.shot, hPattern, nullptr, nullptr, Tessel::kDrawCopy);
        Tessel::DeleteTexture(hPattern);
        m_hTarget = Tessel::CreateCanvas(200, 150, 0);
        const RECT all{0, 0, 200, 150};
        Tessel::FillSolidRect(m_hTarget, &all, kDim);
    }
    ~CaptureDrawTest() override {
        Tessel::DeleteCanvas(owner.shot);
        Tessel::DeleteCanvas(m_hTarget);
    }
    DWORD At(int x, int y) const { return tessel::sim::CanvasPixel(m_hTarget, x, y); }

    HGCANVAS m_hTarget = nullptr;
};

TEST_F(CaptureDrawTest, TheRegionShowsUndimmedWithItsOutlineAndPoints) {
    StartAdjusting(RECT{50, 40, 120, 90});
    owner.spState->Draw(m_hTarget);
    EXPECT_EQ(At(80, 60), Shot(80, 60)) << "inside: the shot itself";
    EXPECT_EQ(At(115, 85), Shot(115, 85));
    EXPECT_EQ(At(80, 40), kBlue) << "top edge";
    EXPECT_EQ(At(120, 60), kBlue) << "right edge";
    EXPECT_EQ(At(80, 90), kBlue) << "bottom edge";
    EXPECT_EQ(At(52, 42), kBlue) << "the top-left point's square";
    EXPECT_EQ(At(121, 50), kDim) << "outside";
    EXPECT_EQ(At(49, 60), kDim);
    EXPECT_EQ(At(80, 91), kDim);
}

TEST_F(CaptureDrawTest, ASelectingStateDrawsTheDraggedRectangle) {
    StartSelecting();
    owner.spState->Draw(m_hTarget);
    EXPECT_EQ(tessel::sim::CanvasCalls(m_hTarget).size(), 1u) << "nothing dragged: only the fill above";
    owner.spState->OnDrag({10, 10}, {60, 50}, Drag_Move);
    owner.spState->Draw(m_hTarget);
    EXPECT_EQ(At(30, 30), Shot(30, 30));
    EXPECT_EQ(At(10, 30), kBlue);
    EXPECT_EQ(At(70, 30), kDim);
}

TEST_F(CaptureDrawTest, ARegionPastTheAreaIsCutToIt) {
    StartAdjusting(RECT{150, 100, 260, 200});
    owner.spState->Draw(m_hTarget);
    EXPECT_EQ(At(199, 149), kBlue) << "the outline along the cut edges";
    EXPECT_EQ(At(175, 125), Shot(175, 125));
    EXPECT_EQ(At(149, 110), kDim);
}

TEST_F(CaptureDrawTest, TheSelectedTextureIsTheRegionAndOneMorePixel) {
    struct Case {
        const char* name;
        RECT area, rect;
        SIZE size;
        POINT first;  // the shot's pixel at the texture's (0, 0)
    } const cases[] = {
        {"inside", {0, 0, 200, 150}, {50, 40, 120, 90}, {71, 51}, {50, 40}},
        {"cut to the area", {0, 0, 200, 150}, {150, 100, 250, 200}, {50, 50}, {150, 100}},
        {"an area not at the origin", {100, 50, 300, 200}, {150, 100, 170, 120}, {21, 21}, {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.area = c.area;
        StartAdjusting(c.rect);
        HGTEXTURE hTexture = owner.spState->GetSelectedTexture();
        ASSERT_NE(hTexture, nullptr);
        SIZE size{};
        Tessel::GetTextureSize(hTexture, &size);
        EXPECT_EQ(size.cx, c.size.cx);
        EXPECT_EQ(size.cy, c.size.cy);
        EXPECT_EQ(tessel::sim::TexturePixel(hTexture, 0, 0), Shot(c.first.x, c.first.y));
        EXPECT_EQ(tessel::sim::TexturePixel(hTexture, size.cx - 1, size.cy - 1),
                  Shot(c.first.x + size.cx - 1, c.first.y + size.cy - 1));
        Tessel::DeleteTexture(hTexture);
    }
    StartSelecting();
    EXPECT_EQ(owner.spState->GetSelectedTexture(), nullptr) << "no region yet";
    NullState null(RECT{1, 1, 50, 50}, &owner);
    EXPECT_EQ(null.GetSelectedTexture(), nullptr);
}

}  // namespace
