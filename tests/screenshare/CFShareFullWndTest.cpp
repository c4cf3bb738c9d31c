// The monitor frame on the manual clock with the real top toolbar and a recording second
// window: the start and its rectangles, the share's length, the topmost walk, the screen
// saver, display changes with the user's answer, a monitor change, the toolbar's events and
// the teardown.
#include "screenshare/share/CFShareFullWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClassAliases.h"
#include "ConfLogicEvents.h"
#include "ConfWindowCtrl.h"
#include "HostFixture.h"
#include "ICFToolbarEventExt.h"
#include "ReportRecorder.h"
#include "base/CoreUtil.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "vovido/MessageBox.h"
#include "vovido/MessageBoxSim.h"
#include "win/DisplaySim.h"
#include "win/sim.h"
#include "zk/ZKElementForward.h"
#include "zk/sim.h"

namespace {

using Log = std::vector<std::string>;
using folio::test::CReportRecorder;

const win::sim::Monitor kLeft{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0};
// The work area starts 40 pixels down, unlike on kLeft where the strip is cut off at the bottom.
// That lets the toolbar test tell the top of the work area, 40, from the top of the monitor, 0.
const win::sim::Monitor kRight{RECT{1920, 0, 3200, 1024}, RECT{1920, 40, 3200, 1024}, 1.0};

// Records every event; 6's rectangle and 12's and 13's bag are read while the event runs.
class CEventLog : public com::CComObjectRootEx, public IShareScreenSink {
public:
    FOLIO_COM_MAP(CEventLog, IShareScreenSink)
    Log events;
    // Raw pointers without a reference: they are only compared with the bag the test still holds,
    // so nothing here may dereference them later.
    std::vector<IJMData*> bags;
    // Turns each event into one line of text, so a test can compare the whole sequence at once.
    // The usual form is event, wParam, lParam, as in "5 65 0". ShareEvt_Started leaves lParam out,
    // so its entry has two numbers, as in "3 3".
    HRESULT STDMETHODCALLTYPE OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) override {
        std::string text = std::to_string(nEvent) + " " + std::to_string(wParam);
        if (nEvent == ShareEvt_RectChanged) {
            // lParam is the address of a rectangle here. Writing the coordinates down at once
            // keeps the entry valid after the sender's rectangle is gone.
            text += " " + win::sim::RectText(*reinterpret_cast<const RECT*>(lParam));
        } else if (nEvent == ShareEvt_AudioCommand || nEvent == ShareEvt_MemberCommand) {
            bags.push_back(reinterpret_cast<IJMData*>(wParam));
            text = std::to_string(nEvent) + " bag " + std::to_string(lParam);
        } else if (nEvent != ShareEvt_Started) {
            text += " " + std::to_string(lParam);
        }
        events.push_back(text);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved1(LONG, UINT_PTR, LONG_PTR) override { return 0; }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved2(LONG, UINT_PTR, LONG_PTR) override { return 0; }
};

// Takes the place of the second window: element calls are forwarded to a simulated element, while
// the calls overridden here are written to `calls` in the order they arrive. Tests read that list
// to see what the frame told the window and when.
class CSecondWin : public com::CComObjectRootEx, public zk::TZKPopupWinForward<CSecondWin, IShareSecondWin> {
public:
    FOLIO_COM_MAP(CSecondWin, IShareSecondWin, IShareScreenBaseWin, IZKPopupWin, IZKWin, IZKElement)
    CSecondWin() : m_spElement(zk::sim::NewTypedElement(L"popupwindow", L"SecondWin")) {}
    IZKElement* ForwardTarget() { return m_spElement.p(); }
    Log calls;
    CShareScreenSinkMgr* pSinkMgr = nullptr;
    HRESULT STDMETHODCALLTYPE SetShareScreenSinkMgr(CShareScreenSinkMgr* p) override {
        pSinkMgr = p;
        return Record(p != nullptr ? "Sinks" : "Sinks null");
    }
    HRESULT STDMETHODCALLTYPE SetLimitMode(LONG n) override { return Record("Limit " + std::to_string(n)); }
    HRESULT STDMETHODCALLTYPE SetSharing(DWORD dw) override { return Record("Sharing " + std::to_string(dw)); }
    // The four edges are packed into one RECT for the text, so the right monitor gives
    // "MonitorRect (1920, 0, 3200, 1024) 1", with the flag last.
    HRESULT STDMETHODCALLTYPE SetMonitorRect(LONG l, LONG t, LONG r, LONG b, DWORD dw) override {
        return Record("MonitorRect " + win::sim::RectText(RECT{l, t, r, b}) + " " + std::to_string(dw));
    }
    HRESULT STDMETHODCALLTYPE Create(HWND, IJMData* p) override { return Record(p ? "Create bag" : "Create"); }
    HRESULT STDMETHODCALLTYPE Show(BOOL b) override { return Record("Show " + std::to_string(b)); }
    HRESULT STDMETHODCALLTYPE Close() override { return Record("Close"); }

private:
    HRESULT Record(const std::string& what) {
        calls.push_back(what);
        return S_OK;
    }
    CJMComPtr<IZKElement> m_spElement;
};

// Listens for what the frame asks of the conference toolbar and keeps only the event numbers; the
// bag that comes with them is ignored.
class CToolbarEvents : public com::CComObjectRootEx, public ICFToolbarEventExt {
public:
    FOLIO_COM_MAP(CToolbarEvents, ICFToolbarEventExt)
    std::vector<DWORD> events;
    HRESULT STDMETHODCALLTYPE OnToolbarEventEx(LONG nEvent, IJMData*) override {
        events.push_back(static_cast<DWORD>(nEvent));
        return S_OK;
    }
};

class CFShareFullWndTest : public folio::testkit::HostFixture {
protected:
    CFShareFullWndTest() {
        folio::testkit::AddConfiguredClassAliases(Core());
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        win::sim::ChangeDisplay({kLeft, kRight});
        // The lambda reads bRefuseSecond on each call, so a test can switch from refusal to
        // success between two frames. Each success puts a new object into spSecond, which
        // therefore always stands for the latest window and begins with an empty call list.
        Core().RegisterObjectFactory(com::IidOf<IShareSecondWin>(), [this](REFIID riid, void** out) -> HRESULT {
            if (bRefuseSecond) return E_FAIL;
            com::MakeObject(spSecond);
            return spSecond->QueryInterface(riid == com::IidOf<IShareSecondWin>() ? com::IidOf<IUnknown>() : riid, out);
        });
        com::MakeObject(spLog);
        sinks.Advise(spLog);
        com::MakeObject(spReports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, spReports->GetUnknown());
        com::MakeObject(spToolbarEvents);
        Core().RegisterExtension(com::IidOf<ICFToolbarEventExt>(), GUID_NULL, nullptr, spToolbarEvents->GetUnknown());
    }
    ~CFShareFullWndTest() override {
        // Closing the frame calls Close on the second window, so the frame goes first, while
        // spSecond and the sink list still exist. A test that closes the frame itself sets the
        // member to null, which skips this call.
        if (frame) frame->Close();
        frame = nullptr;
        spSecond = nullptr;
        sinks.UnadviseAll();
        vovido::sim::DropMessageBoxAnswers();
        zk::sim::ResetElements();
        win::sim::ChangeDisplay({kLeft});
        win::sim::ResetDisplay();
    }

    // The frame as the coordinator makes it: sink list and limit mode, then Create.
    HRESULT MakeFrame(LONG nLimitMode = 5) {
        const GUID& id = com::IidOf<ICFShareFullWnd>();
        if (!Util::Core::CreateObject(id, id, frame.ppv()) || !frame) return E_NOINTERFACE;
        // Both setters must come before Create, because Create makes the second window and passes
        // these values on to it: its list begins "Limit 5", "Sinks", "Create". When Create fails,
        // `frame` stays set and the caller has to close it.
        frame->SetShareScreenSinkMgr(&sinks);
        frame->SetLimitMode(nLimitMode);
        return frame->Create(nullptr, nullptr);
    }
    // A bag for the monitor at `index` with `rc` as its share rectangle.
    CJMComPtr<IJMData> ShareBag(std::size_t index, RECT* prc) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        LogicArg::Set(spBag, ShareArg::dwShareData, reinterpret_cast<UINT_PTR>(win::sim::MonitorHandle(index)));
        // The bag holds the address of the rectangle, not a copy, so the RECT must outlive the
        // call that reads the bag. A null prc is stored as 0, which is how the tests build a bag
        // without a rectangle.
        LogicArg::Set(spBag, ShareArg::dwShareRect, reinterpret_cast<UINT_PTR>(prc));
        return spBag;
    }
    HWND FrameHwnd() {
        HWND h = nullptr;
        frame->GetHWND(&h);
        return h;
    }
    // The framework window the frame keeps inside.
    CJMComPtr<IZKElement> FrameWindow() { return zk::sim::FindInOpenWindows(L"ShareScreenWnd"); }
    CJMComPtr<IZKElement> ToolbarWindow() {
        return zk::sim::FindInOpenWindows(L"CFTopToolbarWnd");
    }
    // Searches the recorded window position calls for one that put the frame at HWND_TOPMOST. One
    // such call is enough, however long ago it was made, so a test has to check for false before
    // the moment it expects the raise.
    bool FrameRaised() {
        for (const win::sim::WindowPosCall& call : win::sim::WindowPosCalls())
            if (call.hWnd == FrameHwnd() && call.hWndInsertAfter == HWND_TOPMOST) return true;
        return false;
    }
    void SendToFrame(DWORD dwMsg, DWORD dwWParam, DWORD dwKeyCode, BOOL* pbHandled) {
        tagZKMessage msg;
        msg.dwMsg = dwMsg;
        msg.dwWParam = dwWParam;
        msg.dwKeyCode = dwKeyCode;
        // Messages go to the inner framework window, found by its name, and not to the frame
        // object. If the ASSERT below fails it leaves only this helper; the calling test carries
        // on.
        CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(FrameWindow().p());
        ASSERT_TRUE(spMessages);
        spMessages->SendMessage(&msg, 0, 0, pbHandled);
    }

    CShareScreenSinkMgr sinks;
    CJMComPtr<com::CComObjectNoLock<CEventLog>> spLog;
    CJMComPtr<com::CComObjectNoLock<CSecondWin>> spSecond;
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> spReports;
    CJMComPtr<com::CComObjectNoLock<CToolbarEvents>> spToolbarEvents;
    CJMComPtr<ICFShareFullWnd> frame;
    bool bRefuseSecond = false;
    // A member and not a local, so that the address placed in a bag stays valid for the whole
    // test. It is a copy because ShareBag takes a pointer to a non-const RECT.
    RECT rcRight = kRight.rcMonitor;
};

TEST_F(CFShareFullWndTest, CreateNeedsTheSecondWindowAndStartNeedsMonitorAndRectangle) {
    bRefuseSecond = true;
    // The refused second window makes Create itself fail, yet the frame object exists by then, so
    // it is closed before the next attempt replaces it.
    EXPECT_EQ(MakeFrame(), E_FAIL);
    frame->Close();
    frame = nullptr;
    bRefuseSecond = false;
    ASSERT_EQ(MakeFrame(), S_OK);
    EXPECT_EQ(spSecond->calls, (Log{"Limit 5", "Sinks", "Create"}));

    RECT rc = kRight.rcMonitor;
    CJMComPtr<IJMData> spNoRect = ShareBag(1, nullptr);
    CJMComPtr<IJMData> spNoMonitor = ShareBag(1, &rc);
    // The bag is first filled completely and then loses its monitor, so the rectangle is valid and
    // the missing monitor alone causes the refusal.
    LogicArg::Set(spNoMonitor, ShareArg::dwShareData, 0);
    EXPECT_EQ(frame->StartShare(spNoRect), E_FAIL);
    EXPECT_EQ(frame->StartShare(spNoMonitor), E_FAIL);
    EXPECT_EQ(frame->StartShare(nullptr), E_FAIL);
    // A refused start must leave no trace: no event was fired and the window is still hidden.
    EXPECT_TRUE(spLog->events.empty());
    EXPECT_TRUE(zk::sim::StateOf(FrameWindow()).hidden);
}

TEST_F(CFShareFullWndTest, StartCoversTheRectangleAndPlacesTheToolbarOnTheMonitor) {
    ASSERT_EQ(MakeFrame(), S_OK);
    // Smaller than the monitor on purpose, so that the monitor's rectangle and the shared one
    // differ in the events below.
    RECT rcShare{2000, 100, 2800, 700};
    ASSERT_EQ(frame->StartShare(ShareBag(1, &rcShare)), S_OK);
    // The order is part of the check. Event 6 comes twice, with wParam 0 for the monitor's
    // rectangle and 3 for the shared one, then the start, then event 9 with the encode mode, which
    // is 1 as long as the toolbar has not changed it.
    EXPECT_EQ(spLog->events, (Log{"6 0 (1920, 0, 3200, 1024)", "6 3 (2000, 100, 2800, 700)", "3 3", "9 1 0"}));
    const zk::sim::ElementState state = zk::sim::StateOf(FrameWindow());
    EXPECT_FALSE(state.hidden);
    RECT rcFrame{};
    frame->GetRect(&rcFrame);
    EXPECT_EQ(win::sim::RectText(rcFrame), "(2000, 100, 2800, 700)");
    EXPECT_EQ(spSecond->calls.back(), "Sharing 1");
    EXPECT_NE(std::find(spSecond->calls.begin(), spSecond->calls.end(), "MonitorRect (1920, 0, 3200, 1024) 1"),
              spSecond->calls.end());

    // The toolbar sits centred at the top of the shared monitor's work area.
    CJMComPtr<IZKElement> spToolbar = ToolbarWindow();
    ASSERT_TRUE(spToolbar);
    RECT rcToolbar{};
    spToolbar->GetRect(&rcToolbar);
    // With the work area at 40 the toolbar's top is 33, seven pixels above it. The next line
    // checks the centring without a division: left plus right must equal 1920 + 3200 = 5120, which
    // puts the middle at 2560.
    EXPECT_EQ(rcToolbar.top, kRight.rcWork.top - 7);
    EXPECT_EQ(rcToolbar.left + rcToolbar.right, kRight.rcWork.left + kRight.rcWork.right);

    // A second start moves the share but tells the second window nothing new.
    spSecond->calls.clear();
    // The list was cleared just before, so a count of 0 shows that "Sharing 1" is sent when
    // sharing begins and not again on a restart.
    ASSERT_EQ(frame->StartShare(ShareBag(1, &rcRight)), S_OK);
    EXPECT_EQ(std::count(spSecond->calls.begin(), spSecond->calls.end(), "Sharing 1"), 0);
}

TEST_F(CFShareFullWndTest, OutsideLimitModeFiveTheSecondWindowGetsNoRectangle) {
    ASSERT_EQ(MakeFrame(0), S_OK);
    ASSERT_EQ(frame->StartShare(ShareBag(1, &rcRight)), S_OK);
    // The list is not cleared after MakeFrame, so this covers the calls made during Create as well
    // as those made by the start.
    for (const std::string& call : spSecond->calls) EXPECT_EQ(call.find("MonitorRect"), std::string::npos) << call;
}

TEST_F(CFShareFullWndTest, AShareOfSixtyFiveSecondsReportsSixtyFive) {
    ASSERT_EQ(MakeFrame(), S_OK);
    ASSERT_EQ(frame->StartShare(ShareBag(1, &rcRight)), S_OK);
    Advance(65000);
    spLog->events.clear();
    EXPECT_EQ(frame->StopShare(), S_OK);
    // The clock runs in milliseconds and the event carries seconds: 65000 becomes 65. The last 0
    // marks a plain stop; a stop caused by a monitor change carries 1.
    EXPECT_EQ(spLog->events, (Log{"5 65 0"}));
    EXPECT_TRUE(zk::sim::StateOf(FrameWindow()).hidden);
    // Stopped: the topmost walk no longer runs.
    win::sim::AddForeignWindow(L"Notepad", 4242);
    // Two full periods of the walk, with a foreign window on top that would have led to a raise
    // had the timer still been running.
    Advance(10000);
    EXPECT_FALSE(FrameRaised());
}

TEST_F(CFShareFullWndTest, AForeignWindowAboveMakesTheFrameTopmostWithinFiveSeconds) {
    ASSERT_EQ(MakeFrame(), S_OK);
    ASSERT_EQ(frame->StartShare(ShareBag(1, &rcRight)), S_OK);
    // Above it: a window of this process, a hidden and a minimised one of another: passed over.
    HWND hOwn = win::sim::AddFrameworkWindow();
    win::sim::SetFrameworkWindowVisible(hOwn, true);
    HWND hMinimised = win::sim::AddForeignWindow(L"Minimised", 4242);
    win::sim::SetWindowMinimised(hMinimised, true);
    HWND hHidden = win::sim::AddForeignWindow(L"Hidden", 4242);
    ShowWindow(hHidden, SW_HIDE);
    // Exactly one period, in which the walk meets only windows it passes over. It also sets the
    // clock to the start of the next period, which the 4999 + 1 below depends on.
    Advance(5000);
    EXPECT_FALSE(FrameRaised());

    HWND hForeign = win::sim::AddForeignWindow(L"Notepad", 4242);
    // Makes sure the new window really is at the top; otherwise there would be nothing above the
    // frame to react to.
    EXPECT_EQ(GetWindow(hForeign, GW_HWNDPREV), nullptr);
    Advance(4999);
    EXPECT_FALSE(FrameRaised());
    Advance(1);
    EXPECT_TRUE(FrameRaised());
    EXPECT_TRUE(win::sim::IsTopmost(FrameHwnd()));
    EXPECT_EQ(GetWindow(FrameHwnd(), GW_HWNDPREV), nullptr);
    // The frame ends up directly above the foreign window, which was not moved away or closed.
    EXPECT_EQ(GetWindow(FrameHwnd(), GW_HWNDNEXT), hForeign);
    EXPECT_TRUE(HasLog(L"Calyx|ShareRect", L"重新设置置顶"));
    win::sim::RemoveFrameworkWindow(hOwn);
}

TEST_F(CFShareFullWndTest, TheScreenSaverCommandIsConsumedOthersPassOn) {
    // Set before the frame is made, because Create already writes the screen saver's state and
    // timeout to the log.
    win::sim::SetScreenSaver(true, 300);
    ASSERT_EQ(MakeFrame(), S_OK);
    EXPECT_TRUE(HasLog(L"Calyx|ShareRect", L"[1], nTimeout[300s]"));
    // The flag starts out as the opposite of the expected answer, here and for the second command,
    // so each check proves that the frame wrote it.
    BOOL bHandled = FALSE;
    SendToFrame(CCFShareFullWnd::kMsgSysCommand, static_cast<DWORD>(SC_SCREENSAVE), 0, &bHandled);
    EXPECT_TRUE(bHandled);
    bHandled = TRUE;
    SendToFrame(CCFShareFullWnd::kMsgSysCommand, 0xF020, 0, &bHandled);
    EXPECT_FALSE(bHandled);
}

TEST_F(CFShareFullWndTest, UnpluggingAMonitorStopsAndAsksToShareAgain) {
    ASSERT_EQ(MakeFrame(), S_OK);
    ASSERT_EQ(frame->StartShare(ShareBag(1, &rcRight)), S_OK);
    const CJMComPtr<ICFShareFullWnd> spFrame = frame;
    CCFShareFullWnd* pFrame = static_cast<CCFShareFullWnd*>(spFrame.p());

    // The same monitors again: nothing.
    spLog->events.clear();
    // The message alone is not enough: the frame compares the monitors and stays quiet when they
    // are unchanged.
    SendToFrame(CCFShareFullWnd::kMsgDisplayChange, 0, 0, nullptr);
    EXPECT_TRUE(spLog->events.empty());
    EXPECT_TRUE(vovido::sim::MessageBoxes().empty());

    struct Case {
        INT nAnswer;
        std::vector<DWORD> toolbarEvents;
    };
    // The first pass takes the right monitor away and the second brings it back, so a removal and
    // an addition are both covered. Both fire the same two events; only the answer IDYES also asks
    // the toolbar to share the screen again.
    for (const Case& c : {Case{IDNO, {}}, Case{IDYES, {CFToolbarDef::TEvent_ShareScreen}}}) {
        win::sim::ChangeDisplay(c.nAnswer == IDNO ? std::vector<win::sim::Monitor>{kLeft}
                                                  : std::vector<win::sim::Monitor>{kLeft, kRight});
        spLog->events.clear();
        spToolbarEvents->events.clear();
        const std::size_t nBoxes = vovido::sim::MessageBoxes().size();
        // The answer has to be queued before the message is sent, because the box opens while
        // SendToFrame is still running.
        vovido::sim::QueueMessageBoxAnswer(c.nAnswer);
        SendToFrame(CCFShareFullWnd::kMsgDisplayChange, 0, 0, nullptr);
        EXPECT_EQ(spLog->events, (Log{"8 0 0", "4 0 0"})) << c.nAnswer;
        const std::vector<vovido::sim::MessageBoxShown> boxes = vovido::sim::MessageBoxes();
        ASSERT_EQ(boxes.size(), nBoxes + 1);
        const vovido::sim::MessageBoxShown& box = boxes.back();
        EXPECT_EQ(box.uType, MB_YESNO | MB_ICONINFORMATION);
        EXPECT_EQ(box.caption, LoadPluginString(L"CFShareFullWnd_TipTitle").GetString());
        EXPECT_EQ(box.text, LoadPluginString(L"CFShareFullWnd_TipText").GetString());
        EXPECT_EQ(spToolbarEvents->events, c.toolbarEvents) << c.nAnswer;
    }
    // The monitor was taken again from the middle of the shared one's rectangle.
    EXPECT_EQ(pFrame->Monitor(), win::sim::MonitorHandle(1));
}

TEST_F(CFShareFullWndTest, AMonitorChangeMovesTheShareAndAnIncompleteOneIsIgnored) {
    ASSERT_EQ(MakeFrame(), S_OK);
    ASSERT_EQ(frame->StartShare(ShareBag(1, &rcRight)), S_OK);
    Advance(3000);
    auto listeners = ListenersOf<IMonitorChangeSink>();
    ASSERT_EQ(listeners.size(), 1u);

    spLog->events.clear();
    CJMComPtr<IJMData> spBag = ShareBag(0, nullptr);
    // The bag names a monitor but has no rectangle. The call is refused before the running share
    // is touched, so no stop is fired and the window stays visible.
    EXPECT_EQ(listeners[0]->OnMonitorChange(spBag), E_INVALIDARG);
    EXPECT_TRUE(spLog->events.empty());
    EXPECT_FALSE(zk::sim::StateOf(FrameWindow()).hidden);

    RECT rcLeft = kLeft.rcMonitor;
    EXPECT_EQ(listeners[0]->OnMonitorChange(ShareBag(0, &rcLeft)), S_OK);
    // A move is a stop followed by a complete start. "5 3 1" reports the three seconds shared so
    // far, with 1 to mark the change; the other four are the events of any start, now with the
    // left monitor's rectangle.
    EXPECT_EQ(spLog->events, (Log{"5 3 1", "6 0 (0, 0, 1920, 1080)", "6 3 (0, 0, 1920, 1080)", "3 3", "9 1 0"}));
    EXPECT_EQ(static_cast<CCFShareFullWnd*>(frame.p())->Monitor(), win::sim::MonitorHandle(0));

    // Closed, the frame no longer listens.
    frame->Close();
    EXPECT_TRUE(ListenersOf<IMonitorChangeSink>().empty());
    EXPECT_EQ(spSecond->calls.back(), "Close");
    frame = nullptr;
}

TEST_F(CFShareFullWndTest, TheToolbarsEventsBecomeShareEvents) {
    ASSERT_EQ(MakeFrame(), S_OK);
    CJMComPtr<IZKElement> spToolbar = ToolbarWindow();
    ASSERT_TRUE(spToolbar);
    CJMComPtr<IJMData> spEncode = Util::Data::NewData();
    spEncode->SetDWord("strEncodeMode", 0);
    CJMComPtr<IJMData> spMain = Util::Data::NewData();
    spMain->SetBool("strShowMainWin", TRUE);
    spMain->SetDWord("strLocation", 1234);
    CJMComPtr<IJMData> spCommand = Util::Data::NewData();
    struct Case {
        DWORD dwEvent;
        IJMData* pBag;
        Log expected;
    };
    // Each row is fired at the toolbar on its own. Events 0, 6 and 9 lead to no share event, 5
    // hands on both values from its bag, and 7 and 8 pass the bag itself, whose pointer is
    // compared below.
    const Case cases[] = {
        {0, nullptr, {}},
        {1, nullptr, {"7 0 0"}},
        {2, nullptr, {"8 0 0"}},
        {3, spEncode, {"9 0 0"}},
        {4, nullptr, {"4 0 0"}},
        {5, spMain, {"10 1 1234"}},
        {6, nullptr, {}},
        {7, spCommand, {"12 bag 0"}},
        {8, spCommand, {"13 bag 0"}},
        {9, nullptr, {}},
    };
    for (const Case& c : cases) {
        spLog->events.clear();
        spLog->bags.clear();
        zk::sim::FireEvent(spToolbar, c.dwEvent, c.pBag);
        EXPECT_EQ(spLog->events, c.expected) << c.dwEvent;
        for (IJMData* pBag : spLog->bags) EXPECT_EQ(pBag, spCommand.p()) << c.dwEvent;
    }
    // Checked after the loop, so the whole table yields exactly this one report.
    EXPECT_EQ(spReports->reports, (std::vector<std::wstring>{L"0X800355A"}));
    // The encode mode taken from the toolbar is the one a start reports.
    spLog->events.clear();
    ASSERT_EQ(frame->StartShare(ShareBag(1, &rcRight)), S_OK);
    EXPECT_EQ(spLog->events.back(), "9 0 0");
}

TEST_F(CFShareFullWndTest, TheToolbarAndSecondWindowFollowTheFramesVisibility) {
    ASSERT_EQ(MakeFrame(), S_OK);
    CJMComPtr<IZKElement> spToolbar = ToolbarWindow();
    ASSERT_TRUE(spToolbar);
    // The key code carries the new state, 0 for shown and 1 for hidden; wParam is 0 in both
    // messages.
    SendToFrame(CCFShareFullWnd::kMsgVisibilityChange, 0, 0, nullptr);
    EXPECT_FALSE(zk::sim::StateOf(spToolbar).hidden);
    spSecond->calls.clear();
    SendToFrame(CCFShareFullWnd::kMsgVisibilityChange, 0, 1, nullptr);
    EXPECT_TRUE(zk::sim::StateOf(spToolbar).hidden);
    EXPECT_EQ(spSecond->calls, (Log{"Show 0"}));

    // A move of the frame reports its rectangle.
    RECT rc{10, 20, 110, 220};
    frame->SetRect(&rc);
    // Cleared after SetRect, so only the event caused by the message below is counted. Its wParam
    // is 3, as for the shared rectangle at a start.
    spLog->events.clear();
    SendToFrame(CCFShareFullWnd::kMsgPosChanged, 0, 0, nullptr);
    EXPECT_EQ(spLog->events, (Log{"6 3 (10, 20, 110, 220)"}));
}

TEST_F(CFShareFullWndTest, WithoutASinkListNothingIsFired) {
    const GUID& id = com::IidOf<ICFShareFullWnd>();
    ASSERT_TRUE(Util::Core::CreateObject(id, id, frame.ppv()));
    // MakeFrame is not used because it would set the sink list. The recorder is still advised on
    // `sinks`, but the frame does not know that list, so the share has to start and stop without
    // it.
    ASSERT_EQ(frame->Create(nullptr, nullptr), S_OK);
    ASSERT_EQ(frame->StartShare(ShareBag(1, &rcRight)), S_OK);
    EXPECT_TRUE(static_cast<CCFShareFullWnd*>(frame.p())->IsSharing());
    frame->StopShare();
    EXPECT_TRUE(spLog->events.empty());
}

}  // namespace
