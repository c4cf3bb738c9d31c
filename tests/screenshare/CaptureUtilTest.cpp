// The monitor queries by point and by handle, and the member-list lookup.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "screenshare/capture/CaptureUtil.h"
#include "win/DisplaySim.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;

class CaptureUtilTest : public HostFixture {
public:
    CaptureUtilTest() {
        win::sim::SetMonitors({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0},
                               {RECT{1920, 0, 3200, 1024}, RECT{1920, 24, 3200, 1024}, 1.0}});
    }
    ~CaptureUtilTest() override { win::sim::SetMonitors({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0}}); }
};

TEST_F(CaptureUtilTest, TheMonitorOfAPointAndItsRectangles) {
    struct Case {
        const char* name;
        LONG x, y;
        HMONITOR expected;
    };
    const Case cases[] = {
        {"on the first", 100, 100, win::sim::MonitorHandle(0)},
        {"on the second", 2000, 500, win::sim::MonitorHandle(1)},
        {"outside every monitor", 5000, 5000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HMONITOR h = win::sim::MonitorHandle(1);
        EXPECT_EQ(GetMonitorFromPoint(c.x, c.y, &h), S_OK);
        EXPECT_EQ(h, c.expected);
    }
    EXPECT_EQ(GetMonitorFromPoint(1, 1, nullptr), E_INVALIDARG);

    RECT rc{};
    EXPECT_EQ(GetMonitorRect(win::sim::MonitorHandle(1), &rc, FALSE), S_OK);
    EXPECT_EQ(rc.left, 1920);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(GetMonitorRect(win::sim::MonitorHandle(1), &rc, TRUE), S_OK);
    EXPECT_EQ(rc.top, 24) << "the work area";
    EXPECT_EQ(GetMonitorRect(nullptr, &rc, FALSE), E_INVALIDARG);
    EXPECT_EQ(GetMonitorRect(win::sim::MonitorHandle(0), nullptr, FALSE), E_INVALIDARG);
}

TEST_F(CaptureUtilTest, TheRectangleOfAPointFallsBackToThePrimaryMonitor) {
    struct Case {
        const char* name;
        LONG x, y;
        BOOL bWorkArea;
        RECT expected;
    };
    const Case cases[] = {
        {"the second's work area", 2000, 500, TRUE, {1920, 24, 3200, 1024}},
        {"the second's whole rectangle", 2000, 500, FALSE, {1920, 0, 3200, 1024}},
        {"outside every monitor: the primary", 5000, 5000, TRUE, {0, 0, 1920, 1040}},
    };
    for (const Case& c : cases) {
        RECT rc{};
        ASSERT_EQ(GetMonitorRectFromPoint(c.x, c.y, &rc, c.bWorkArea), S_OK) << c.name;
        EXPECT_EQ(rc.left, c.expected.left) << c.name;
        EXPECT_EQ(rc.top, c.expected.top) << c.name;
        EXPECT_EQ(rc.right, c.expected.right) << c.name;
        EXPECT_EQ(rc.bottom, c.expected.bottom) << c.name;
    }
    EXPECT_EQ(GetMonitorRectFromPoint(1, 1, nullptr, TRUE), E_INVALIDARG);
}

TEST_F(CaptureUtilTest, TheMemberListIsFoundByNameAndKind) {
    CJMComPtr<IZKFrame> spPanel = zk::sim::NewFrame(L"Panel");
    zk::sim::NewFrame(L"GroupMemList", spPanel);  // a frame of that name is no member list
    CJMComPtr<IZKMemberListCtrl> spList;
    EXPECT_FALSE(FindChildMemberList(spPanel, L"GroupMemList", &spList));
    EXPECT_FALSE(spList);
    EXPECT_FALSE(FindChildMemberList(spPanel, L"DiscussMemList", &spList));
    CJMComPtr<IZKElement> spReal = zk::sim::NewTypedElement(L"memberlist", L"DiscussMemList", spPanel);
    ASSERT_TRUE(FindChildMemberList(spPanel, L"DiscussMemList", &spList));
    EXPECT_EQ(com::QueryTo<IZKElement>(spList.p()).p(), spReal.p());
    spList = nullptr;
    EXPECT_FALSE(FindChildMemberList(nullptr, L"DiscussMemList", &spList));
    EXPECT_FALSE(FindChildMemberList(spPanel, L"DiscussMemList", nullptr));
}

TEST(FitToAspectTest, ShrinksOneSideToTheRatio) {
    struct Case {
        const char* name;
        SIZE box;
        LONG w, h;
        SIZE expected;
    } const cases[] = {
        {"landscape source", {200, 200}, 1920, 1080, {200, 112}},
        {"portrait source", {200, 200}, 1080, 1920, {112, 200}},
        {"same ratio", {160, 90}, 1920, 1080, {160, 90}},
        {"wide box, square source", {400, 100}, 50, 50, {100, 100}},
        {"a 65535 x 65535 box to a large source", {65535, 65535}, 65535, 32767, {65535, 32767}},
        {"a 65535 x 65535 box to a tall source", {65535, 65535}, 40000, 65535, {40000, 65535}},
        {"a source without width: unchanged", {200, 200}, 0, 1080, {200, 200}},
        {"a source without height: unchanged", {200, 200}, 1920, 0, {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SIZE size = c.box;
        FitToAspect(&size, c.w, c.h);
        EXPECT_EQ(size.cx, c.expected.cx);
        EXPECT_EQ(size.cy, c.expected.cy);
    }
    FitToAspect(nullptr, 10, 10);
}

}  // namespace
