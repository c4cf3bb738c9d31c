// The sharing panel with the real monitor previews: its two looks, the clocks and the
// choose-again button, its buttons and clicks, the previews for one to four monitors with
// their captions, a click on a preview moving the share, and a change of the monitor count
// (the shared monitor kept, then gone).
#include "screenshare/share/CFShareScreenCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassAliases.h"
#include "ConfLogicEvents.h"
#include "HostFixture.h"
#include "base/CoreUtil.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "hearth/sim.h"
#include "win/DisplaySim.h"
#include "zk/sim.h"

namespace {

using Log = std::vector<std::string>;
using win::sim::Monitor;

// The monitors stand side by side from left to right. Only this one has a work area smaller than
// its full area, 1040 against 1080 lines, so a resolution taken from the wrong rectangle would
// show.
const Monitor kFirst{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0};
const Monitor kSecond{RECT{1920, 0, 3200, 1024}, RECT{1920, 0, 3200, 1024}, 1.0};
const Monitor kThird{RECT{3200, 0, 4480, 720}, RECT{3200, 0, 4480, 720}, 1.0};
const Monitor kFourth{RECT{4480, 0, 5760, 720}, RECT{4480, 0, 5760, 720}, 1.0};

class CPanelEvents : public com::CComObjectRootEx, public IShareScreenSink {
public:
    FOLIO_COM_MAP(CPanelEvents, IShareScreenSink)
    Log events;
    HRESULT STDMETHODCALLTYPE OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) override {
        events.push_back(std::to_string(nEvent) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved1(LONG, UINT_PTR, LONG_PTR) override { return 0; }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved2(LONG, UINT_PTR, LONG_PTR) override { return 0; }
};

// Hears the events the panel raises on its own element and keeps their numbers in order; events
// raised by name are accepted and dropped.
class CRaised : public com::CComObjectRootEx, public IZKEventListener {
public:
    FOLIO_COM_MAP(CRaised, IZKEventListener)
    std::vector<DWORD> raised;
    HRESULT STDMETHODCALLTYPE OnZKEvent(DWORD dwEvent, IZKElement*, IJMData*) override {
        raised.push_back(dwEvent);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnZKNameEvent(LPCWSTR, IZKElement*, IJMData*) override { return S_OK; }
};

// The monitor chooser's answer and the monitor frame's ear.
class CShareSide : public com::CComObjectRootEx, public IMonitorChoseSink, public IMonitorChangeSink {
public:
    FOLIO_COM_MAP(CShareSide, IMonitorChoseSink, IMonitorChangeSink)
    HMONITOR hChosen = nullptr;
    Log moves;
    // Answers with the value hChosen has at the moment of the call, so it must be set before the
    // panel asks.
    HRESULT STDMETHODCALLTYPE OnMonitorChose(HMONITOR* phMonitor) override {
        *phMonitor = hChosen;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnMonitorChange(IJMData* pData) override {
        // The bag carries the rectangle as an address, which is read while the call runs and kept
        // as text. An address of 0 becomes "no rect", so a move without a rectangle shows up in
        // the log and does not crash.
        const ULONGLONG uRect = LogicArg::Get(pData, ShareArg::dwShareRect, 0);
        const auto hMonitor =
            reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(LogicArg::Get(pData, ShareArg::dwShareData, 0)));
        std::string text = "monitor " + std::to_string(IndexOf(hMonitor));
        text += uRect != 0 ? " " + win::sim::RectText(*reinterpret_cast<const RECT*>(uRect)) : " no rect";
        moves.push_back(text);
        return S_OK;
    }
    // Turns a handle back into its position, so that expected texts can name monitors by number.
    // The search ends after four, the largest set used here, and gives -1 for a handle that is
    // none of them.
    static int IndexOf(HMONITOR h) {
        for (int i = 0; i < 4; ++i)
            if (win::sim::MonitorHandle(i) == h) return i;
        return -1;
    }
};

class CFShareScreenCtrlTest : public folio::testkit::HostFixture {
protected:
    CFShareScreenCtrlTest() {
        folio::testkit::AddConfiguredClassAliases(Core());
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        // Loaded before a panel exists, since the tests compare captions and plug-in strings by
        // their text.
        hearth::sim::LoadStringTable(CoreGetPluginName().GetString(),
                                     std::string(FOLIO_TEST_SOURCE_DIR) + "/host/config/strings.txt", nullptr);
        com::MakeObject(spEvents);
        com::MakeObject(spSide);
        // One object serves two interfaces, each with its own IUnknown base, so the casts are
        // needed to say which of the two is registered.
        Core().RegisterExtension(com::IidOf<IMonitorChoseSink>(), GUID_NULL, nullptr,
                                 static_cast<IMonitorChoseSink*>(spSide.p()));
        Core().RegisterExtension(com::IidOf<IMonitorChangeSink>(), GUID_NULL, nullptr,
                                 static_cast<IMonitorChangeSink*>(spSide.p()));
        spParent = zk::sim::NewWin(L"ConfWindow");
    }
    ~CFShareScreenCtrlTest() override {
        // Some tests have already destroyed the panel or closed its parent and leave the member
        // set, so Unadvise and Destroy must also work on such a panel.
        if (panel) {
            panel->Unadvise(spEvents);
            panel->Destroy();
        }
        panel = nullptr;
        zk::sim::ResetElements();
        win::sim::ChangeDisplay({kFirst});
        win::sim::ResetDisplay();
        hearth::sim::ClearStringTables();
    }

    // The panel on these monitors, the chooser having chosen monitor `nChosen`.
    void MakePanel(std::vector<Monitor> monitors, int nChosen) {
        // The order matters: the display must be in place before a handle is taken by its index,
        // and the chosen monitor must be set before Create.
        win::sim::ChangeDisplay(std::move(monitors));
        spSide->hChosen = win::sim::MonitorHandle(static_cast<std::size_t>(nChosen));
        const GUID& id = com::IidOf<ICFShareScreenCtrl>();
        ASSERT_TRUE(Util::Core::CreateObject(id, id, panel.ppv()));
        ASSERT_EQ(panel->Create(spParent, nullptr), S_OK);
        // Advised only after Create, so events raised while the panel is being built do not reach
        // the log.
        panel->Advise(spEvents);
    }
    CCFShareScreenCtrl* Panel() { return static_cast<CCFShareScreenCtrl*>(panel.p()); }
    CJMComPtr<IZKElement> Element(LPCWSTR name) {
        CJMComPtr<IZKElement> sp;
        panel->GetElementByName(name, &sp);
        return sp;
    }
    CJMComPtr<IZKElement> ChildOf(IUnknown* pParent, LPCWSTR name) {
        CJMComPtr<IZKElement> sp;
        // Searches below the given parent and not in the whole panel, because every preview has
        // children with the same names, such as "Caption" and "PreviewFrame1".
        com::QueryTo<IZKElement>(pParent)->GetElementByName(name, &sp);
        return sp;
    }
    std::wstring Text(IZKElement* p) { return zk::sim::StateOf(p).text; }
    bool Hidden(IZKElement* p) { return zk::sim::StateOf(p).hidden; }
    std::string Margins(LPCWSTR name) {
        RECT rc{};
        Element(name)->GetMargins(&rc);
        return win::sim::RectText(rc);
    }
    // The user picks the preview at `index` (its picture's event 1).
    void PickPreview(std::size_t index) {
        // The event is fired at the picture inside the preview, not at the preview itself. An
        // index beyond the last preview throws from at().
        CJMComPtr<IZKElement> spPicture = ChildOf(Panel()->Previews().at(index), L"Thumbnail");
        ASSERT_TRUE(spPicture);
        zk::sim::FireEvent(spPicture, 1, Util::Data::NewData());
    }

    CJMComPtr<com::CComObjectNoLock<CPanelEvents>> spEvents;
    CJMComPtr<com::CComObjectNoLock<CShareSide>> spSide;
    CJMComPtr<IZKWin> spParent;
    CJMComPtr<ICFShareScreenCtrl> panel;
};

TEST_F(CFShareScreenCtrlTest, TheFullAndTheCompactLook) {
    MakePanel({kFirst}, 0);
    struct Look {
        INT nMode;
        bool tipHidden, smallHidden, controlsHidden;
        std::string frameMargins, panelMargins;
    };
    // The full look leaves 100 pixels free at the bottom of the panel and shows the controls; the
    // compact one drops that margin, hides them and puts a one pixel margin around the frame.
    const Look full{3, false, true, false, "(0, 0, 0, 0)", "(0, 0, 0, 100)"};
    const Look compact{1, true, false, true, "(1, 1, 1, 1)", "(0, 0, 0, 0)"};
    // Mode 3 comes first and last, so the way back from compact is tested too. The values 7 and 0
    // stand for input outside the known modes.
    for (const auto& [nSet, look] : std::vector<std::pair<INT, Look>>{
             {3, full}, {1, compact}, {7, compact}, {0, compact}, {2, compact}, {3, full}}) {
        panel->SetViewMode(nSet);
        // An unknown mode falls back to 1, while 2 is kept although it looks the same: 7 gives 1,
        // 2 gives 2 and 3 gives 3.
        EXPECT_EQ(Panel()->ViewMode(), look.nMode == 3 ? 3 : (nSet == 2 ? 2 : 1)) << nSet;
        EXPECT_EQ(Hidden(Element(L"SharingTip")), look.tipHidden) << nSet;
        EXPECT_EQ(Hidden(Element(L"SharingTipSmall")), look.smallHidden) << nSet;
        EXPECT_EQ(Hidden(Element(L"ControlFrame")), look.controlsHidden) << nSet;
        EXPECT_EQ(Margins(L"CFShareScreenCtrlFrame"), look.frameMargins) << nSet;
        EXPECT_EQ(Margins(L"SharingPanel"), look.panelMargins) << nSet;
    }
    DWORD dwType = 0;
    panel->GetVideoType(&dwType);
    EXPECT_EQ(dwType, 3u);
}

TEST_F(CFShareScreenCtrlTest, TheClocksAndTheChooseAgainButton) {
    MakePanel({kFirst, kSecond}, 1);
    CJMComPtr<IJMData> spMonitor = Util::Data::NewData();
    spMonitor->SetDWord("nShareMode", 3);
    CJMComPtr<IJMData> spWindow = Util::Data::NewData();
    spWindow->SetDWord("nShareMode", 2);

    panel->SetClockState(1, spMonitor);
    // The start time is set to zero before the clock runs, and the small clock gets the same two
    // calls, so both looks show the same time.
    EXPECT_EQ(zk::sim::ControlCallsOf(Element(L"Clock")), (Log{"SetStartTime 0", "StartClock 1"}));
    EXPECT_EQ(zk::sim::ControlCallsOf(Element(L"ClockSmall")), (Log{"SetStartTime 0", "StartClock 1"}));
    EXPECT_FALSE(Hidden(Element(L"Btn_Rechoose")));
    EXPECT_EQ(zk::sim::StateOf(Element(L"Btn_Rechoose")).face, 0);

    // The same state again does nothing, also with another share mode.
    panel->SetClockState(1, spWindow);
    // Still the two calls from the first start. The repeated state is dropped together with its
    // bag, so the button also keeps its face.
    EXPECT_EQ(zk::sim::ControlCallsOf(Element(L"Clock")).size(), 2u);
    EXPECT_EQ(zk::sim::StateOf(Element(L"Btn_Rechoose")).face, 0);
    ASSERT_TRUE(zk::sim::Click(Element(L"Btn_Rechoose")));
    // The event carries the share mode of the start that counted, 3, and not the 2 from the
    // ignored call.
    EXPECT_EQ(spEvents->events, (Log{"0 3 0"}));

    // Passing through state 0 is what makes the next 1 count as a change. Stopping needs no bag.
    panel->SetClockState(0, nullptr);
    EXPECT_EQ(zk::sim::ControlCallsOf(Element(L"Clock")).back(), "StartClock 0");
    panel->SetClockState(1, spWindow);
    EXPECT_FALSE(Hidden(Element(L"Btn_Rechoose")));
    EXPECT_EQ(zk::sim::StateOf(Element(L"Btn_Rechoose")).face, 1);

    // On one monitor a monitor share cannot be chosen again.
    win::sim::ChangeDisplay({kFirst});
    // The number of monitors matters when the clock is started, so it is stopped and started again
    // after the display has changed.
    panel->SetClockState(0, nullptr);
    panel->SetClockState(1, spMonitor);
    EXPECT_TRUE(Hidden(Element(L"Btn_Rechoose")));
}

TEST_F(CFShareScreenCtrlTest, TheButtonsAndClicks) {
    MakePanel({kFirst}, 0);
    // Each click flips the button: the first sets face 1 and raises event 7, the second sets face
    // 0 and raises event 8.
    ASSERT_TRUE(zk::sim::Click(Element(L"Btn_SmallWinReview")));
    EXPECT_EQ(zk::sim::StateOf(Element(L"Btn_SmallWinReview")).face, 1);
    ASSERT_TRUE(zk::sim::Click(Element(L"Btn_SmallWinReview")));
    EXPECT_EQ(zk::sim::StateOf(Element(L"Btn_SmallWinReview")).face, 0);
    EXPECT_EQ(spEvents->events, (Log{"7 0 0", "8 0 0"}));

    // The review window itself tells of its state: the button follows, nothing is raised.
    spEvents->events.clear();
    auto listeners = ListenersOf<IPreviewWinStateExt>();
    ASSERT_EQ(listeners.size(), 1u);
    listeners[0]->OnPreviewStateChange(TRUE);
    EXPECT_EQ(zk::sim::StateOf(Element(L"Btn_SmallWinReview")).face, 1);
    EXPECT_TRUE(spEvents->events.empty());
    // The button was never clicked to open the review, yet this click raises 8 and not 7. The
    // state reported by the window decides what the next click means.
    ASSERT_TRUE(zk::sim::Click(Element(L"Btn_SmallWinReview")));
    EXPECT_EQ(spEvents->events, (Log{"8 0 0"}));

    spEvents->events.clear();
    ASSERT_TRUE(zk::sim::Click(Element(L"Btn_ExitShare")));
    // Leaving raises the stop first and then event 8, and both remembered monitors are cleared.
    EXPECT_EQ(spEvents->events, (Log{"4 0 0", "8 0 0"}));
    EXPECT_EQ(Panel()->SharedMonitor(), nullptr);
    EXPECT_EQ(Panel()->ChosenMonitor(), nullptr);

    // A click and a double click on the panel are told on it.
    CJMComPtr<com::CComObjectNoLock<CRaised>> spRaised;
    com::MakeObject(spRaised);
    CJMComPtr<IZKEventSupporter> spSupporter = com::QueryTo<IZKEventSupporter>(panel.p());
    ASSERT_TRUE(spSupporter);
    for (DWORD dwEvent : {CCFShareScreenCtrl::kEvtClick, CCFShareScreenCtrl::kEvtDoubleClick})
        spSupporter->AddEventListener(dwEvent, spRaised);
    CJMComPtr<IZKElement> spOwn = com::QueryTo<IZKElement>(panel.p());
    for (DWORD dwMsg : {CCFShareScreenCtrl::kMsgClick, CCFShareScreenCtrl::kMsgDoubleClick})
        EXPECT_TRUE(zk::sim::SendMessage(spOwn, dwMsg, 0)) << dwMsg;
    EXPECT_EQ(spRaised->raised,
              (std::vector<DWORD>{CCFShareScreenCtrl::kEvtClick, CCFShareScreenCtrl::kEvtDoubleClick}));
    // The listener is taken off while the panel still exists, ahead of the Destroy below.
    spSupporter->RemoveAllEventListener(spRaised);

    // Destroyed, the panel no longer hears the review window.
    panel->Destroy();
    EXPECT_TRUE(ListenersOf<IPreviewWinStateExt>().empty());
}

TEST_F(CFShareScreenCtrlTest, PreviewsForTwoMonitorsWithCaptionsAndResolutions) {
    MakePanel({kFirst, kSecond}, 1);
    const auto& previews = Panel()->Previews();
    ASSERT_EQ(previews.size(), 2u);
    // Create builds the previews but leaves them hidden; Relayout places and shows them.
    for (const auto& spPreview : previews) EXPECT_TRUE(Hidden(com::QueryTo<IZKElement>(spPreview.p()))) << "before";
    EXPECT_EQ(Panel()->CurrentPreview(), previews[1].p());
    SIZE size{};
    previews[0]->GetSize(&size);
    SIZE container{};
    Element(L"PreviewFrameContainer")->GetSize(&container);
    // Two previews with a gap of 44 between them and none after the last: for a width of 200 that
    // is (200 + 44) * 2 - 44 = 444.
    EXPECT_EQ(container.cx, (size.cx + 44) * 2 - 44);
    EXPECT_EQ(container.cy, size.cy + 20);

    ASSERT_EQ(panel->Relayout(), S_OK);
    EXPECT_TRUE(HasLog(L"CFShareScreen", L"ReLayout PrimaryMonitor["));
    RECT rc0{}, rc1{};
    com::QueryTo<IZKElement>(previews[0].p())->GetRect(&rc0);
    com::QueryTo<IZKElement>(previews[1].p())->GetRect(&rc1);
    // Measured from left edge to left edge, so it is one preview's width plus the gap.
    EXPECT_EQ(rc1.left - rc0.left, size.cx + 44);
    struct Expected {
        std::wstring caption;
        bool secondLineHidden;
        std::wstring resolution;
    };
    // The resolution comes from the full monitor rectangle: 3200 - 1920 = 1280 by 1024 for the
    // second, and 1080 lines, not the work area's 1040, for the first.
    const Expected expected[] = {{L"Main screen", true, L"Resolution: 1920 x 1080"},
                                 {L"Second screen", false, L"Resolution: 1280 x 1024"}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(Hidden(com::QueryTo<IZKElement>(previews[i].p()))) << i;
        CJMComPtr<IJMData> spCaptions;
        ASSERT_EQ(previews[i]->GetCaptions(&spCaptions), S_OK);
        BSTR bsCaption = nullptr;
        spCaptions->GetString("Caption", &bsCaption);
        EXPECT_EQ(std::wstring(bsCaption != nullptr ? bsCaption : L""), expected[i].caption) << i;
        // The caller owns the string it was given and has to free it; a null one is compared as
        // empty text above.
        SysFreeString(bsCaption);
        BOOL bHidden = FALSE;
        // In this bag "Caption1" is a flag that says whether the second caption line is hidden,
        // not a text.
        spCaptions->GetBool("Caption1", &bHidden);
        EXPECT_EQ(bHidden != FALSE, expected[i].secondLineHidden) << i;
        BSTR bsResolution = nullptr;
        previews[i]->GetResolutionText(&bsResolution);
        EXPECT_EQ(std::wstring(bsResolution != nullptr ? bsResolution : L""), expected[i].resolution) << i;
        SysFreeString(bsResolution);
        HANDLE hTarget = nullptr;
        previews[i]->GetTarget(&hTarget);
        EXPECT_EQ(hTarget, win::sim::MonitorHandle(i)) << i;
    }
    EXPECT_EQ(Panel()->CurrentPreview(), previews[1].p());
    // The inner frame marks the current preview, so it must be visible on the chosen one and
    // hidden on the other.
    EXPECT_FALSE(Hidden(ChildOf(previews[1], L"PreviewFrame1")));
    EXPECT_TRUE(Hidden(ChildOf(previews[0], L"PreviewFrame1")));
}

TEST_F(CFShareScreenCtrlTest, OneMonitorShowsNoCaptionsAndFourGiveThreePreviews) {
    MakePanel({kFirst}, 0);
    panel->Relayout();
    ASSERT_EQ(Panel()->Previews().size(), 1u);
    // With a single monitor the three text elements still exist in the preview and are only
    // hidden.
    for (LPCWSTR name : {L"Caption", L"Caption1", L"Resolution"})
        EXPECT_TRUE(Hidden(ChildOf(Panel()->Previews()[0], name))) << hearth::WideToUtf8(name);
    // The first panel is taken down completely before MakePanel fills the same member again and
    // changes the display under it.
    panel->Unadvise(spEvents);
    panel->Destroy();
    panel = nullptr;

    MakePanel({kFirst, kSecond, kThird, kFourth}, 2);
    // The number of previews stops at three, even though the display has four monitors.
    ASSERT_EQ(Panel()->Previews().size(), 3u);
    panel->Relayout();
    const auto& previews = Panel()->Previews();
    SIZE size{};
    previews[0]->GetSize(&size);
    RECT rc0{}, rc2{};
    com::QueryTo<IZKElement>(previews[0].p())->GetRect(&rc0);
    com::QueryTo<IZKElement>(previews[2].p())->GetRect(&rc2);
    // Three previews stand closer together than two, with a gap of 20 in place of 44; from the
    // first to the third there are two widths and two gaps.
    EXPECT_EQ(rc2.left - rc0.left, 2 * (size.cx + 20));
    // Three monitors: the monitor captions, no resolution line.
    CJMComPtr<IJMData> spCaptions;
    previews[0]->GetCaptions(&spCaptions);
    BSTR bsCaption = nullptr;
    spCaptions->GetString("Caption", &bsCaption);
    // With three previews the caption is the common text followed by a number counted from 1, so
    // index 0 ends in "1".
    EXPECT_EQ(std::wstring(bsCaption), LoadPluginString(L"Conference_ChooseFull_Screen").GetString() + std::wstring(L"1"));
    SysFreeString(bsCaption);
    EXPECT_EQ(Panel()->CurrentPreview(), previews[2].p());

    // The conference window closing takes the panel's element, and the review window's listener.
    ASSERT_EQ(ListenersOf<IPreviewWinStateExt>().size(), 1u);
    // Destroy is not called here: closing the parent alone has to end the panel's registration.
    spParent->Close();
    EXPECT_TRUE(ListenersOf<IPreviewWinStateExt>().empty());
}

TEST_F(CFShareScreenCtrlTest, PickingAnotherPreviewMovesTheShareTheSharedOneNothing) {
    MakePanel({kFirst, kSecond}, 1);
    panel->Relayout();
    spEvents->events.clear();
    // Monitor 1 was the chooser's answer, so it already counts as the shared one and picking it
    // must neither raise an event nor move the share.
    PickPreview(1);
    EXPECT_TRUE(spEvents->events.empty());
    EXPECT_TRUE(spSide->moves.empty());

    PickPreview(0);
    EXPECT_EQ(spEvents->events, (Log{"8 0 0"}));
    // The move names the new monitor together with its full rectangle. Events and moves are kept
    // in separate logs, so their order relative to each other is not tested.
    EXPECT_EQ(spSide->moves, (Log{"monitor 0 (0, 0, 1920, 1080)"}));
    EXPECT_EQ(Panel()->CurrentPreview(), Panel()->Previews()[0].p());
    EXPECT_EQ(Panel()->SharedMonitor(), win::sim::MonitorHandle(0));
    EXPECT_FALSE(Hidden(ChildOf(Panel()->Previews()[0], L"PreviewFrame1")));
    EXPECT_TRUE(Hidden(ChildOf(Panel()->Previews()[1], L"PreviewFrame1")));
}

TEST_F(CFShareScreenCtrlTest, AMonitorCountChangeKeepsTheSharedMonitorOrStopsWhenItIsGone) {
    MakePanel({kFirst, kSecond, kThird}, 1);
    panel->Relayout();
    auto listeners = ListenersOf<IMonitorNumChangeSink>();
    ASSERT_EQ(listeners.size(), 1u);

    // Another monitor goes: the share stays on the shared one, told with its rectangle.
    spEvents->events.clear();
    win::sim::ChangeDisplay({kFirst, kSecond});
    // Changing the simulated display is followed by a call to the listener, which stands for the
    // notice that the number of monitors has changed.
    listeners[0]->OnMonitorNumChange();
    EXPECT_EQ(spEvents->events, (Log{"8 0 0"}));
    // The shared monitor keeps its place and rectangle, but the move is still sent, and the
    // previews are rebuilt for the two that remain.
    EXPECT_EQ(spSide->moves, (Log{"monitor 1 (1920, 0, 3200, 1024)"}));
    EXPECT_EQ(Panel()->Previews().size(), 2u);

    // The shared monitor goes: the share stops, nobody is told to move it.
    spEvents->events.clear();
    spSide->moves.clear();
    win::sim::ChangeDisplay({kFirst});
    // The listener fetched at the start is used again, so the panel must stay registered through
    // the first change.
    listeners[0]->OnMonitorNumChange();
    // Event 8 comes first and the stop second, the reverse of the exit button's order.
    EXPECT_EQ(spEvents->events, (Log{"8 0 0", "4 0 0"}));
    EXPECT_TRUE(spSide->moves.empty());
    EXPECT_EQ(Panel()->Previews().size(), 1u);
}

}  // namespace
