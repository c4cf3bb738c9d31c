// The monitor work area: monitors of the emulated desktop, the rebuild after a display change,
// the sinks told, the fallbacks and the logical-to-physical conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "base/VirtualWorkArea.h"
#include "win/DisplaySim.h"
#include "win/ModuleSim.h"

namespace {

std::string Text(const RECT& rc) { return win::sim::RectText(rc); }

// A sink that counts its notices and the references taken on it.
class CSink : public IVirtualWorkAreaSink {
public:
    int notices = 0;
    // A balance, not a total: AddRef adds one and Release takes one away, so 0 means that no
    // reference is outstanding.
    int references = 0;
    std::function<void()> onNotice;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
    HRESULT STDMETHODCALLTYPE OnScreenDisplayChange() override {
        ++notices;
        // Called after the count is raised and inside the notice itself, which lets a test remove
        // sinks while a round is under way.
        if (onNotice) onNotice();
        return S_OK;
    }
};

// The whole monitor comes first, then its work area, here 40 shorter at the bottom, then the
// scale. The x values are negative because this monitor lies left of the one at the origin.
const win::sim::Monitor kLeft{{-1920, 0, 0, 1080}, {-1920, 0, 0, 1040}, 1.0};
const win::sim::Monitor kMain{{0, 0, 2560, 1440}, {0, 0, 2560, 1400}, 1.0};

class VirtualWorkAreaTest : public folio::testkit::HostFixture {
protected:
    // The object behind area outlives a single test, so its lists have to be marked stale after
    // the emulated monitors are set. ClearLogs comes last because ScreenDisplayChange writes a
    // line itself.
    VirtualWorkAreaTest() {
        win::sim::ResetDisplay();
        win::sim::ResetModules();
        win::sim::SetMonitors({kLeft, kMain});
        area.ScreenDisplayChange();  // whatever an earlier test left is stale now
        ClearLogs();
    }
    // Marks the lists stale once more after the reset, so that a later user of the shared object
    // does not get this test's monitors.
    ~VirtualWorkAreaTest() override {
        win::sim::ResetDisplay();
        win::sim::ResetModules();
        area.ScreenDisplayChange();
    }
    CVirtualWorkArea& area = GetVirtualWorkArea();
};

TEST_F(VirtualWorkAreaTest, TwoMonitors) {
    RECT virtualScreen{};
    EXPECT_TRUE(area.GetVirtualScreenRect(&virtualScreen));
    // The bounding box of both monitors: x runs from -1920 to 2560, and the height is that of the
    // taller one, 1440.
    EXPECT_EQ(Text(virtualScreen), "(-1920, 0, 2560, 1440)");
    EXPECT_EQ(area.GetPrimaryMonitor(), win::sim::MonitorHandle(1)) << "the one at (0, 0)";
    RECT primary{};
    EXPECT_TRUE(area.GetPrimaryMonitorRect(&primary));
    EXPECT_EQ(Text(primary), "(0, 0, 2560, 1440)");
    EXPECT_TRUE(area.IsMultiMonitor());

    std::vector<RECT> areas;
    EXPECT_TRUE(area.GetWorkAreas(areas));
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(Text(areas[0]), "(-1920, 0, 0, 1040)");
    EXPECT_EQ(Text(areas[1]), "(0, 0, 2560, 1400)");
    // The number is an upper limit, and the vector is replaced instead of extended: 1 gives one
    // entry, 3 still gives the two that exist.
    EXPECT_TRUE(area.GetWorkAreaList(areas, 1));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(Text(areas[0]), "(-1920, 0, 0, 1040)") << "the first enumerated";
    EXPECT_TRUE(area.GetWorkAreaList(areas, 3));
    EXPECT_EQ(areas.size(), 2u);

    std::vector<HMONITOR> monitors;
    EXPECT_TRUE(area.GetWorkAreasAndMonitors(areas, monitors));
    EXPECT_EQ(monitors, (std::vector<HMONITOR>{win::sim::MonitorHandle(0), win::sim::MonitorHandle(1)}));

    EXPECT_TRUE(HasLog(L"VirtualWorkArea", L"CallbackScreen, index[1], rcMonitor(0, 0, 2560, 1440)"));
    EXPECT_TRUE(HasLog(L"VirtualWorkArea", L"CallbackScreen, index[1], rcPhysicalMonitor(0, 0, 2560, 1440)"))
        << "at scale 1 the physical rectangles are the logical ones";
    for (const auto& entry : Logs())
        if (entry.tag == L"VirtualWorkArea") {
            EXPECT_FALSE(entry.av) << "the plain channel";
        }
}

TEST_F(VirtualWorkAreaTest, NoMonitorAtTheOrigin) {
    // The primary monitor is found by its corner at (0, 0), and neither of these begins there. The
    // queries for it then fail and leave the caller's rectangle as it was.
    win::sim::SetMonitors({kLeft, {{2560, 0, 4480, 1080}, {2560, 0, 4480, 1040}, 1.0}});
    area.ScreenDisplayChange();
    EXPECT_EQ(area.GetPrimaryMonitor(), nullptr);
    RECT rc{1, 2, 3, 4};
    EXPECT_FALSE(area.GetPrimaryMonitorRect(&rc));
    EXPECT_EQ(Text(rc), "(1, 2, 3, 4)");
    EXPECT_TRUE(area.GetVirtualScreenRect(&rc));
    // The gap from 0 to 2560 between the monitors is covered too, since this is a bounding box.
    EXPECT_EQ(Text(rc), "(-1920, 0, 4480, 1080)");
}

TEST_F(VirtualWorkAreaTest, DisplayChangeTellsTheSinksAndTheNextQueryRebuilds) {
    std::vector<RECT> areas;
    area.GetWorkAreaList(areas, 3);  // the monitor window exists from the first query on
    const auto windows = win::sim::TopLevelWindows();
    auto monitorWnd = std::find_if(windows.begin(), windows.end(),
                                   [](const auto& w) { return w.className == L"CVirtualWorkArea_MonitorWnd"; });
    ASSERT_NE(monitorWnd, windows.end());
    EXPECT_FALSE(monitorWnd->bVisible);
    EXPECT_EQ(Text(monitorWnd->rect), "(0, 0, 100, 100)");

    CSink first, second, removed;
    area.AddDisplayChangeSink(&first);
    area.AddDisplayChangeSink(&removed);
    area.AddDisplayChangeSink(&second);
    area.RemoveDisplayChangeSink(&removed);
    std::vector<int> order;
    first.onNotice = [&] { order.push_back(1); };
    second.onNotice = [&] { order.push_back(2); };
    // Drops the lines of the first build, so that a CallbackScreen line found below would have to
    // come from the change.
    ClearLogs();

    EXPECT_GE(win::sim::ChangeDisplay({kMain}), 1u);
    EXPECT_EQ(first.notices, 1);
    EXPECT_EQ(second.notices, 1);
    EXPECT_EQ(removed.notices, 0);
    EXPECT_EQ(order, (std::vector<int>{1, 2})) << "in registration order";
    EXPECT_TRUE(HasLog(L"VirtualWorkArea", L"ScreenDisplayChange"));
    EXPECT_FALSE(HasLog(L"VirtualWorkArea", L"CallbackScreen")) << "only marked: nothing rebuilt yet";

    area.GetWorkAreaList(areas, 3);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(Text(areas[0]), "(0, 0, 2560, 1400)");
    EXPECT_FALSE(area.IsMultiMonitor());

    win::sim::SendToTopLevelWindows(WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(first.notices, 2) << "a setting change counts too";
    EXPECT_EQ(first.references + second.references, 0) << "sinks are held without references";
    // The shared object holds bare pointers and outlives these stack objects, so they must be
    // taken out before the test returns.
    area.RemoveDisplayChangeSink(&first);
    area.RemoveDisplayChangeSink(&second);
    area.RemoveDisplayChangeSink(&second);  // not there any more: nothing
}

TEST_F(VirtualWorkAreaTest, ASinkRemovedWhileTheOthersAreToldIsNotCalled) {
    CSink first, second;
    // Runs in the middle of the round, before second has its turn. Later notices to first run it
    // again, and with second already gone that removal does nothing.
    first.onNotice = [&] { area.RemoveDisplayChangeSink(&second); };
    area.AddDisplayChangeSink(&first);
    area.AddDisplayChangeSink(&second);
    area.AddDisplayChangeSink(&first);
    // The list reads first, second, first: the opening notice takes out second, which is skipped,
    // and the other registration of first brings its count to 2.
    area.ScreenDisplayChange();
    EXPECT_EQ(first.notices, 2) << "added twice, told twice";
    EXPECT_EQ(second.notices, 0);
    area.RemoveDisplayChangeSink(&first);
    area.ScreenDisplayChange();
    EXPECT_EQ(first.notices, 3) << "one removal takes one registration";
    area.RemoveDisplayChangeSink(&first);
}

TEST_F(VirtualWorkAreaTest, MultiMonitorQueryOnlyRebuildsWhenStale) {
    // Brings the lists up to date, since the fixture's constructor left them stale.
    EXPECT_TRUE(area.IsMultiMonitor());
    ClearLogs();
    EXPECT_TRUE(area.IsMultiMonitor());
    EXPECT_FALSE(HasLog(L"VirtualWorkArea", L"UpdateVirtualWorkArea")) << "clean: not even an update";
    RECT rc{};
    area.GetVirtualScreenRect(&rc);
    // Unlike IsMultiMonitor, this query goes through the update even when nothing changed. The
    // line shows it unforced, with both work areas still listed.
    EXPECT_TRUE(HasLog(L"VirtualWorkArea", L"UpdateVirtualWorkArea step 1 bForce: 0, m_vrcWorkArea.size(): 2"));
    EXPECT_FALSE(HasLog(L"VirtualWorkArea", L"CallbackScreen")) << "an unforced update keeps good lists";
}

TEST_F(VirtualWorkAreaTest, FallbacksWithoutMonitors) {
    // With the enumeration failing, the work area comes from SystemParametersInfo. If that call
    // fails too or gives a rectangle without width, the fixed (0, 0, 1440, 1080) takes its place.
    win::sim::SetEnumDisplayMonitorsFails(true);
    win::sim::SetSystemWorkArea(RECT{0, 0, 1280, 984});
    area.ScreenDisplayChange();
    std::vector<RECT> areas;
    std::vector<HMONITOR> monitors;
    EXPECT_TRUE(area.GetWorkAreasAndMonitors(areas, monitors));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(Text(areas[0]), "(0, 0, 1280, 984)");
    EXPECT_EQ(monitors, (std::vector<HMONITOR>{win::sim::MonitorHandle(1)})) << "the system's primary monitor";
    EXPECT_TRUE(HasLog(L"VirtualWorkArea", L"UpdateVirtualWorkArea SystemParametersInfo rc(0, 0, 1280, 984)"));
    RECT rc{};
    EXPECT_TRUE(area.GetPrimaryMonitorRect(&rc));
    EXPECT_EQ(Text(rc), "(0, 0, 1280, 984)") << "filed as the monitor rectangle too";

    win::sim::SetSystemWorkArea(RECT{0, 0, 0, 984});  // no width: not used
    area.ScreenDisplayChange();
    area.GetWorkAreaList(areas, 3);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(Text(areas[0]), "(0, 0, 1440, 1080)");
    EXPECT_TRUE(HasLog(L"VirtualWorkArea", L"UpdateVirtualWorkArea make default work area(0, 0, 1440, 1080)"));

    win::sim::SetSystemWorkAreaFails(true);
    area.ScreenDisplayChange();
    area.GetWorkAreaList(areas, 3);
    EXPECT_EQ(Text(areas[0]), "(0, 0, 1440, 1080)");

    ClearLogs();
    // No ScreenDisplayChange follows, so the two monitors have to come back through the retry
    // alone.
    win::sim::SetEnumDisplayMonitorsFails(false);
    area.GetWorkAreaList(areas, 3);
    EXPECT_EQ(areas.size(), 2u) << "a failed enumeration is tried again at the next query, stale or not";
}

TEST_F(VirtualWorkAreaTest, LogicalToPhysicalWithTheMonitorsScale) {
    win::sim::SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1.5}, {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}, 2.0}});
    area.ScreenDisplayChange();
    EXPECT_EQ(area.LogicalToPhysicalRect(nullptr), E_INVALIDARG);
    RECT rc{100, 200, 300, 400};
    EXPECT_EQ(area.LogicalToPhysicalRect(&rc), S_OK);
    // This monitor's corner is (0, 0), so the coordinates are simply multiplied by 1.5: 100
    // becomes 150 and 400 becomes 600.
    EXPECT_EQ(Text(rc), "(150, 300, 450, 600)");
    rc = RECT{2000, 100, 2100, 200};
    EXPECT_EQ(area.LogicalToPhysicalRect(&rc), S_OK);
    // Distances are scaled from the monitor's corner at x = 1920: 1920 + (2000 - 1920) * 2 = 2080
    // and 1920 + (2100 - 1920) * 2 = 2280. The corner's y is 0, so 100 and 200 just double.
    EXPECT_EQ(Text(rc), "(2080, 200, 2280, 400)") << "on the second monitor, from its corner";

    std::vector<RECT> areas;
    area.GetWorkAreas(areas);
    EXPECT_EQ(Text(areas[0]), "(0, 0, 1920, 1040)") << "the work areas handed out stay logical";
    // 1920 * 1.5 = 2880 and 1040 * 1.5 = 1560; the physical rectangles show up in the log while
    // the query returns logical ones.
    EXPECT_TRUE(HasLog(L"VirtualWorkArea", L"CallbackScreen, index[0], rcPhysicalWork(0, 0, 2880, 1560)"));

    const auto windows = win::sim::TopLevelWindows();
    EXPECT_TRUE(std::any_of(windows.begin(), windows.end(), [](const auto& w) {
        return w.className == L"CVirtualWorkArea_TransformWnd" && !w.bVisible;
    }));
}

TEST_F(VirtualWorkAreaTest, SystemWithoutPerMonitorDpi) {
    // Has to be set before own is built below. The shared object already exists at this point,
    // which is why the test needs an object of its own.
    win::sim::SetPerMonitorDpiSupported(false);
    win::sim::SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1.5}});
    auto monitorWindows = [] {
        const auto windows = win::sim::TopLevelWindows();
        return std::count_if(windows.begin(), windows.end(),
                             [](const auto& w) { return w.className == L"CVirtualWorkArea_MonitorWnd"; });
    };
    // Baselines for the checks below, which compare differences because the shared object may hold
    // a load and a window itself.
    const int loads = win::sim::ModuleLoadCount(L"User32.dll");
    const auto windowsBefore = monitorWindows();
    {
        CVirtualWorkArea own;  // built on such a system
        EXPECT_EQ(win::sim::ModuleLoadCount(L"User32.dll"), loads + 1);
        RECT rc{100, 200, 300, 400};
        // S_FALSE tells the caller that nothing was converted: the rectangle stays as it is
        // although the monitor has scale 1.5.
        EXPECT_EQ(own.LogicalToPhysicalRect(&rc), S_FALSE);
        EXPECT_EQ(Text(rc), "(100, 200, 300, 400)");
        DPI_AWARENESS_CONTEXT previous = nullptr;
        EXPECT_EQ(own.SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, &previous), E_FAIL);
        EXPECT_EQ(monitorWindows(), windowsBefore) << "no window before the first query";
        std::vector<RECT> areas;
        own.GetWorkAreas(areas);
        EXPECT_EQ(monitorWindows(), windowsBefore + 1);
        EXPECT_TRUE(HasLog(L"VirtualWorkArea", L"CallbackScreen, index[0], rcPhysicalWork(0, 0, 1920, 1040)"))
            << "the physical rectangles equal the logical ones";
    }
    // The count drops again once own is destroyed at the end of the block, so it stands for loads
    // still held.
    EXPECT_EQ(win::sim::ModuleLoadCount(L"User32.dll"), loads) << "User32 goes with the object";
    EXPECT_EQ(monitorWindows(), windowsBefore) << "and so does its window";
}

TEST_F(VirtualWorkAreaTest, ThreadDpiAwarenessHandsBackThePrevious) {
    DPI_AWARENESS_CONTEXT original = nullptr, previous = nullptr;
    // The context belongs to the thread and would outlast the test, so the one found here is kept
    // and put back below.
    EXPECT_EQ(area.SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, &original), S_OK);
    EXPECT_NE(original, nullptr);
    EXPECT_EQ(area.SetThreadDpiAwarenessContext(original, &previous), S_OK);
    EXPECT_EQ(previous, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    EXPECT_EQ(area.SetThreadDpiAwarenessContext(original, nullptr), S_OK) << "the previous one is not needed";
}

}  // namespace
