// The monitor chooser as the user drives it: the row for one to four monitors, selecting and
// activating thumbnails, Finish and Exit as share-screen events, the keyboard hook while it is
// open, the close request and the rebuild on a display change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassAliases.h"
#include "HostFixture.h"
#include "screenshare/ChooserRecorders.h"
#include "base/CoreUtil.h"
#include "com/ComObject.h"
#include "screenshare/choose/CFChooseFullWin.h"
#include "win/DisplaySim.h"
#include "win/Hook.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;
using folio::testkit::CShareEventRecorder;

win::sim::Monitor MonitorAt(LONG x) { return {RECT{x, 0, x + 1920, 1080}, RECT{x, 0, x + 1920, 1040}, 1.0}; }

std::vector<win::sim::Monitor> Monitors(int n) {
    std::vector<win::sim::Monitor> monitors;
    for (int i = 0; i < n; ++i) monitors.push_back(MonitorAt(1920 * i));
    return monitors;
}

std::string Handle(std::size_t i) {
    return std::to_string(reinterpret_cast<UINT_PTR>(win::sim::MonitorHandle(i)));
}

class CFChooseFullWinTest : public HostFixture {
public:
    CFChooseFullWinTest() {
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        folio::testkit::AddConfiguredClassAliases(Core());
        com::MakeObject(m_spEvents);
        m_sinks.Advise(m_spEvents);
    }
    ~CFChooseFullWinTest() override {
        if (m_spChooser) m_spChooser->Close();
        m_spChooser = nullptr;
        zk::sim::ResetElements();
        win::sim::ChangeDisplay(Monitors(1));
        win::sim::ResetDisplay();
    }
    void Open(int nMonitors) {
        win::sim::ChangeDisplay(Monitors(nMonitors));
        ASSERT_TRUE(SUCCEEDED(com::MakeObject(m_spChooser)));
        m_spChooser->SetShareScreenSinkMgr(&m_sinks);
        ASSERT_EQ(m_spChooser->CreateChooser(nullptr, nullptr), S_OK);
        m_spChooser->Show(TRUE);
    }
    CJMComPtr<IZKElement> Find(const wchar_t* name) { return zk::sim::FindElement(m_spChooser->ForwardTarget(), name); }
    bool FinishEnabled() { return zk::sim::StateOf(Find(L"FinishBtn")).enabled; }
    IZKElement* Picture(std::size_t i) {
        CJMComPtr<IZKElement> spThumb = com::QueryTo<IZKElement>(m_spChooser->Thumbnails()[i].p());
        m_pictures.push_back(zk::sim::FindElement(spThumb, L"Thumbnail"));
        return m_pictures.back().p();
    }
    RECT RectOf(std::size_t i) {
        RECT rc{};
        m_spChooser->Thumbnails()[i]->GetRect(&rc);
        return rc;
    }

    CJMComPtr<com::CComObjectNoLock<CShareEventRecorder>> m_spEvents;
    CShareScreenSinkMgr m_sinks;
    CJMComPtr<com::CComObjectNoLock<CCFChooseFullWin>> m_spChooser;
    std::vector<CJMComPtr<IZKElement>> m_pictures;
};

TEST_F(CFChooseFullWinTest, TheRowOffersAtMostThreeMonitors) {
    struct Case {
        int nMonitors;
        std::size_t nThumbnails;
        bool bHooked;
    };
    for (const Case& c : {Case{1, 0, false}, Case{2, 2, true}, Case{3, 3, true}, Case{4, 3, true}}) {
        SCOPED_TRACE(c.nMonitors);
        Open(c.nMonitors);
        ASSERT_EQ(m_spChooser->Thumbnails().size(), c.nThumbnails);
        EXPECT_EQ(m_spChooser->IsHookTarget(), c.bHooked ? TRUE : FALSE);
        if (c.nThumbnails > 0) {
            SIZE size{};
            m_spChooser->Thumbnails()[0]->GetSize(&size);
            RECT rcFrame{};
            Find(L"WindowListFrame")->GetRect(&rcFrame);
            for (std::size_t i = 0; i < c.nThumbnails; ++i) {
                EXPECT_EQ(RectOf(i).left - rcFrame.left, static_cast<LONG>(i) * (size.cx + 15));
                EXPECT_EQ(RectOf(i).top - rcFrame.top, 20);
                HANDLE hTarget = nullptr;
                m_spChooser->Thumbnails()[i]->GetTarget(&hTarget);
                EXPECT_EQ(hTarget, win::sim::MonitorHandle(i));
            }
            const LONG n = static_cast<LONG>(c.nThumbnails);
            SIZE szWin{};
            m_spChooser->GetSize(&szWin);
            EXPECT_EQ(szWin.cx, n * (size.cx + 15) - 15 + 54);
            EXPECT_EQ(szWin.cy, size.cy + 104);
            EXPECT_FALSE(FinishEnabled());
        } else {
            EXPECT_EQ(m_spChooser->ChosenMonitor(), win::sim::MonitorHandle(0));
            // Shown with no row: it finishes at once with that monitor.
            zk::sim::SendMessage(m_spChooser->ForwardTarget(), CCFChooseFullWin::kMsgVisibilityChange, 0);
            EXPECT_EQ(m_spEvents->events, (std::vector<std::string>{"14 3 " + Handle(0)}));
        }
        m_spChooser->Close();
        EXPECT_EQ(win::sim::KeyboardHookCount(), 0u);
        m_spChooser = nullptr;
        m_spEvents->events.clear();
    }
}

TEST_F(CFChooseFullWinTest, SelectingAThumbnailEnablesFinishWhichReportsItsMonitor) {
    Open(3);
    zk::sim::FireEvent(Picture(0), CCFChooseFullWin::kThumbSelected);
    EXPECT_TRUE(FinishEnabled());
    zk::sim::FireEvent(Picture(2), CCFChooseFullWin::kThumbSelected);
    EXPECT_EQ(zk::sim::StateOf(Picture(0)).face, 2) << "the first is not selected any more";
    EXPECT_EQ(m_spChooser->ChosenMonitor(), win::sim::MonitorHandle(2));
    // Unselecting another thumbnail changes nothing; the selected one clears the choice.
    zk::sim::FireEvent(Picture(0), CCFChooseFullWin::kThumbUnselected);
    EXPECT_TRUE(FinishEnabled());
    zk::sim::FireEvent(Picture(2), CCFChooseFullWin::kThumbUnselected);
    EXPECT_FALSE(FinishEnabled());
    EXPECT_EQ(m_spChooser->ChosenMonitor(), nullptr);

    zk::sim::FireEvent(Picture(1), CCFChooseFullWin::kThumbSelected);
    ASSERT_TRUE(zk::sim::Click(Find(L"FinishBtn")));
    EXPECT_EQ(m_spEvents->events, (std::vector<std::string>{"14 3 " + Handle(1)}));
    EXPECT_TRUE(zk::sim::StateOf(m_spChooser->ForwardTarget()).hidden);

    // Asked at the host core, the chooser names the monitor chosen.
    const auto sinks = Util::Core::GetExtensions<IMonitorChoseSink>(nullptr, nullptr);
    ASSERT_EQ(sinks.size(), 1u);
    HMONITOR hMonitor = nullptr;
    sinks[0]->OnMonitorChose(&hMonitor);
    EXPECT_EQ(hMonitor, win::sim::MonitorHandle(1));
}

TEST_F(CFChooseFullWinTest, ActivatingAThumbnailFinishesAtOnceAndExitCancels) {
    Open(2);
    zk::sim::FireEvent(Picture(1), CCFChooseFullWin::kThumbActivated);
    EXPECT_EQ(m_spEvents->events, (std::vector<std::string>{"14 3 " + Handle(1)}));
    m_spChooser->Close();
    m_spChooser = nullptr;
    m_spEvents->events.clear();

    for (const wchar_t* button : {L"ExitBtn", L"CloseBtn"}) {
        Open(2);
        ASSERT_TRUE(zk::sim::Click(Find(button)));
        EXPECT_EQ(m_spEvents->events, (std::vector<std::string>{"1 0 0"}));
        m_spChooser->Close();
        m_spChooser = nullptr;
        m_spEvents->events.clear();
    }
}

TEST_F(CFChooseFullWinTest, EscapeFromAnyApplicationIsSwallowedAndCancelsWhileTheChooserShows) {
    Open(2);
    EXPECT_TRUE(win::sim::PressKeyAnywhere('A', WM_KEYDOWN)) << "other keys pass";
    EXPECT_TRUE(m_spEvents->events.empty());
    EXPECT_FALSE(win::sim::PressKeyAnywhere(VK_ESCAPE, WM_KEYDOWN));
    EXPECT_EQ(m_spEvents->events, (std::vector<std::string>{"1 0 0"}));

    // Hidden (after Finish) Escape is still swallowed but cancels nothing.
    m_spEvents->events.clear();
    zk::sim::FireEvent(Picture(0), CCFChooseFullWin::kThumbActivated);
    m_spEvents->events.clear();
    EXPECT_FALSE(win::sim::PressKeyAnywhere(VK_ESCAPE, WM_KEYUP));
    EXPECT_TRUE(m_spEvents->events.empty());

    m_spChooser->Close();
    EXPECT_EQ(win::sim::KeyboardHookCount(), 0u);
    EXPECT_TRUE(win::sim::PressKeyAnywhere(VK_ESCAPE, WM_KEYDOWN)) << "Escape reaches applications again";
}

TEST_F(CFChooseFullWinTest, TheCloseRequestIsRefusedOnceAsACancel) {
    Open(2);
    bool bHandled = false;
    zk::sim::SendMessage(m_spChooser->ForwardTarget(), CCFChooseFullWin::kMsgCloseRequest, 0, &bHandled);
    EXPECT_TRUE(bHandled);
    EXPECT_EQ(m_spEvents->events, (std::vector<std::string>{"1 0 0"}));
    bHandled = false;
    zk::sim::SendMessage(m_spChooser->ForwardTarget(), CCFChooseFullWin::kMsgCloseRequest, 0, &bHandled);
    EXPECT_FALSE(bHandled) << "closing already";
    EXPECT_EQ(m_spEvents->events.size(), 1u);
}

TEST_F(CFChooseFullWinTest, ADisplayChangeRebuildsTheRowWithTheOneHook) {
    Open(2);
    win::sim::ChangeDisplay(Monitors(3));
    zk::sim::SendMessage(m_spChooser->ForwardTarget(), CCFChooseFullWin::kMsgDisplayChange, 0);
    EXPECT_EQ(m_spChooser->Thumbnails().size(), 3u);
    EXPECT_EQ(win::sim::KeyboardHookCount(), 1u);
    win::sim::ChangeDisplay(Monitors(1));
    zk::sim::SendMessage(m_spChooser->ForwardTarget(), CCFChooseFullWin::kMsgDisplayChange, 0);
    EXPECT_FALSE(zk::sim::StateOf(com::QueryTo<IZKElement>(m_spChooser->Thumbnails()[0].p())).hidden)
        << "one monitor now shows a single thumbnail";
    EXPECT_TRUE(zk::sim::StateOf(com::QueryTo<IZKElement>(m_spChooser->Thumbnails()[1].p())).hidden);
    EXPECT_EQ(win::sim::KeyboardHookCount(), 1u);
}

}  // namespace
