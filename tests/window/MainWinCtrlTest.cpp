// The conference main control and the independent conference window: the parts by index, the
// tip strip, the chat tab's badge, the close confirmations and the window's reports.
#include <algorithm>
#include <string>
#include <vector>

#include "zk/sim.h"
#include "WindowFixture.h"
#include "IJMConferenceEventExt.h"
#include "ReportRecorder.h"
#include "com/ComObject.h"
#include "hearth/JMBSTR.h"
#include "window/main/CFMainWin.h"
#include "window/main/CFMainWinCtrl.h"
#include "base/CoreUtil.h"
#include "keelson/PresenceSim.h"
#include "keelson/ServicesSim.h"
#include "keelson/UserSettings.h"
#include "zk/MsgBoxExSim.h"
#include "win/Window.h"
#include "zk/ZKElementLook.h"

namespace {

using folio::test::WindowFixture;

// This account goes into the control's bag, is made the signed-in one by MainWinTest and is the
// one the offline test switches off, so all three have to agree.
constexpr DWORD kUin = 4242;
constexpr INT kSessionBuddy = 2;

class MainWinCtrlTest : public WindowFixture {
protected:
    // A main control built in the independent mode (no chat window is docked into).
    CJMComPtr<IJMCFMainWinCtrl> NewCtrl(INT nUIMode = 0) {
        CJMComPtr<IJMCFMainWinCtrl> spCtrl;
        EXPECT_TRUE(Util::Core::CreateObject(CLSID_JMCFMainWinCtrl, com::IidOf<IJMCFMainWinCtrl>(), spCtrl.ppv()));
        // A function that returns a value cannot use the ASSERT_ macros, so a failed creation is
        // only recorded here and the empty pointer goes back. Callers test it with ASSERT_TRUE
        // before using it.
        if (!spCtrl) return spCtrl;
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetDWord("dwArg0", kUin);
        spBag->SetInt("nArg1", kSessionBuddy);
        spBag->SetInt("nUIMode", nUIMode);
        EXPECT_EQ(spCtrl->Create(nullptr, spBag), S_OK);
        return spCtrl;
    }
    // A missing element and an element with a null text both give an empty string, so a comparison
    // with real text also proves that the element exists.
    static std::wstring Text(IUnknown* pRoot, LPCWSTR pszName) {
        CJMBSTR bs;
        if (CJMComPtr<IZKElement> sp = Find(pRoot, pszName)) sp->GetText(&bs);
        return static_cast<BSTR>(bs) != nullptr ? std::wstring(static_cast<BSTR>(bs)) : std::wstring();
    }
    // A missing element counts as not hidden: expecting TRUE proves that the element is there,
    // expecting FALSE does not.
    static bool Hidden(IUnknown* pRoot, LPCWSTR pszName) {
        BOOL b = FALSE;
        if (CJMComPtr<IZKElement> sp = Find(pRoot, pszName)) sp->IsHidden(&b);
        return b != FALSE;
    }
};

TEST_F(MainWinCtrlTest, CreateNeedsTheAccountAndSessionType) {
    // Round 0 passes no bag at all, round 1 leaves out the account and round 2 the session type.
    // nUIMode is absent in every round and is not what is being tested.
    for (int missing = 0; missing < 3; ++missing) {
        CJMComPtr<IJMCFMainWinCtrl> spCtrl;
        ASSERT_TRUE(Util::Core::CreateObject(CLSID_JMCFMainWinCtrl, com::IidOf<IJMCFMainWinCtrl>(), spCtrl.ppv()));
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (missing != 1) spBag->SetDWord("dwArg0", kUin);
        if (missing != 2) spBag->SetInt("nArg1", kSessionBuddy);
        EXPECT_EQ(spCtrl->Create(nullptr, missing == 0 ? nullptr : spBag.p()), E_FAIL) << missing;
    }
}

TEST_F(MainWinCtrlTest, PartsByIndex) {
    CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl();
    ASSERT_TRUE(spCtrl);
    // The raw pointer is used only with calls that are expected to fail, so no reference has to be
    // released. The successful calls below use a smart pointer.
    IUnknown* pOut = nullptr;
    EXPECT_EQ(spCtrl->GetMainWinElement(0, &pOut), E_INVALIDARG);
    EXPECT_EQ(spCtrl->GetMainWinElement(17, &pOut), E_INVALIDARG);
    EXPECT_EQ(spCtrl->GetMainWinElement(3, nullptr), E_INVALIDARG);
    // Unlike 0 and 17, index 16 is not refused as an argument: the answer is E_FAIL, as for 10 and
    // 12.
    EXPECT_EQ(spCtrl->GetMainWinElement(16, &pOut), E_FAIL);
    // No presentation view stands behind 12, no session toolbar behind 10.
    EXPECT_EQ(spCtrl->GetMainWinElement(12, &pOut), E_FAIL);
    EXPECT_EQ(spCtrl->GetMainWinElement(10, &pOut), E_FAIL);
    struct Case {
        INT nIndex;
        LPCWSTR pszName;
    };
    for (const Case& c : {Case{3, L"ToolBar"}, Case{5, L"TopToolbarFrame"}, Case{8, L"ErrorTipFrame"},
                          Case{9, L"AudioStateCtrlTopFrame"}, Case{11, L"MemberList"}, Case{13, L"TopFrame"},
                          Case{14, L"ForbidFrame"}, Case{15, L"ViewPanel"}}) {
        CJMComPtr<IUnknown> spPart;
        ASSERT_EQ(spCtrl->GetMainWinElement(c.nIndex, &spPart), S_OK) << c.nIndex;
        // Both sides are compared as IZKElement, because COM promises a single pointer per object
        // only for IUnknown. Two different interfaces of the same object may have different
        // addresses.
        EXPECT_EQ(com::QueryTo<IZKElement>(spPart.p()).p(), Find(spCtrl, c.pszName).p()) << c.nIndex;
    }
}

// Index 6 is the chat control the layout made by its class id, found through its element;
// when the core cannot make it the node is left out (recorded) and index 6 answers S_OK with
// the output untouched.
TEST_F(MainWinCtrlTest, IndexSixIsTheChatControlWhenThereIsOne) {
    {
        CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl();
        ASSERT_TRUE(spCtrl);
        CJMComPtr<IUnknown> spPart;
        ASSERT_EQ(spCtrl->GetMainWinElement(6, &spPart), S_OK);
        CJMComPtr<ICFChatFrameCtrl> spChat = com::QueryTo<ICFChatFrameCtrl>(spPart.p());
        ASSERT_TRUE(spChat);
        // The chat's own parts are there: the control, not a bare element, was found.
        CJMComPtr<IZKElement> spInput;
        EXPECT_EQ(spChat->GetElementByName(L"EditMsgRichEdit", &spInput), S_OK);
        EXPECT_TRUE(spInput);
        // The first control is destroyed before the factory is replaced below, so the two halves
        // of the test do not overlap.
        spCtrl->Destroy();
    }
    // NewCtrl is not used here because it also calls Create. The layout makes its chat control
    // during Create, so the failing factory has to be registered before that call.
    CJMComPtr<IJMCFMainWinCtrl> spCtrl;
    ASSERT_TRUE(Util::Core::CreateObject(CLSID_JMCFMainWinCtrl, com::IidOf<IJMCFMainWinCtrl>(), spCtrl.ppv()));
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetDWord("dwArg0", kUin);
    spBag->SetInt("nArg1", kSessionBuddy);
    spBag->SetInt("nUIMode", 0);
    // Emptying the record first makes the count of one below belong to this Create alone.
    zk::sim::ClearCreationFailures();
    // The core cannot make the layout's chat control.
    Core().RegisterObjectFactory(CLSID_CFChatFrameCtrl, [](REFIID, void** out) -> HRESULT {
        // By COM convention a failing factory hands back a null output.
        if (out != nullptr) *out = nullptr;
        return REGDB_E_CLASSNOTREG;
    });
    ASSERT_EQ(spCtrl->Create(nullptr, spBag), S_OK);
    // The marker is only compared and never dereferenced. Starting from null would not tell an
    // untouched output from one that was set to null.
    IUnknown* const pMarker = reinterpret_cast<IUnknown*>(0x1);
    IUnknown* pOut = pMarker;
    EXPECT_EQ(spCtrl->GetMainWinElement(6, &pOut), S_OK);
    EXPECT_EQ(pOut, pMarker);
    const std::vector<std::wstring> failures = zk::sim::CreationFailures();
    ASSERT_EQ(failures.size(), 1u);
    // The record is searched for the class id in braces instead of being compared whole, so other
    // text around the id does not matter.
    EXPECT_NE(failures[0].find(L"{29D65748-147C-4E92-BDEB-B8D7AE659837}"), std::wstring::npos);
    spCtrl->Destroy();
}

TEST_F(MainWinCtrlTest, TipsQueueShowOneAfterAnotherAndReportTheEmptyQueue) {
    CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl();
    ASSERT_TRUE(spCtrl);
    folio::test::EventRecorder events;
    events.Watch(spCtrl, {1});
    CJMBSTR a(L"first"), b(L"second"), c(L"third");
    EXPECT_EQ(spCtrl->ShowErrorTip(a, TRUE, FALSE), S_OK);
    // The text that is already showing is turned down with S_FALSE and not queued again. The loop
    // below would otherwise meet "first" for a second period.
    EXPECT_EQ(spCtrl->ShowErrorTip(a, TRUE, FALSE), S_FALSE);
    EXPECT_EQ(spCtrl->ShowErrorTip(b, TRUE, FALSE), S_OK);
    EXPECT_EQ(spCtrl->ShowErrorTip(c, TRUE, FALSE), S_OK);
    EXPECT_FALSE(Hidden(spCtrl, L"ErrorTipFrame"));
    // Each tip stands for 5000 on the test clock: at 4999 it is still there, and one more step
    // brings the next. The three take 15000 together, and as the event list is still empty at
    // 14999, the event belongs to the end of the last tip.
    for (LPCWSTR pszText : {L"first", L"second", L"third"}) {
        EXPECT_EQ(Text(spCtrl, L"ErrorTipStatic"), pszText);
        Advance(4999);
        EXPECT_EQ(Text(spCtrl, L"ErrorTipStatic"), pszText);
        EXPECT_TRUE(events.All().empty());
        Advance(1);
    }
    EXPECT_TRUE(Hidden(spCtrl, L"ErrorTipFrame"));
    ASSERT_EQ(events.All().size(), 1u);
    EXPECT_EQ(events.All()[0].dwEvent, 1u);
}

TEST_F(MainWinCtrlTest, AnImmediateTipReplacesTheShownOne) {
    CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl();
    ASSERT_TRUE(spCtrl);
    CJMBSTR a(L"kept"), b(L"urgent");
    spCtrl->ShowErrorTip(a, FALSE, FALSE);
    // The TRUE in third place is what makes this tip take over the strip at once. With FALSE
    // there, as in the queue test, it would wait for the shown one to end.
    EXPECT_EQ(spCtrl->ShowErrorTip(b, TRUE, TRUE), S_OK);
    EXPECT_EQ(Text(spCtrl, L"ErrorTipStatic"), L"urgent");
    // The replaced tip left the queue; the immediate one hides by itself.
    Advance(5000);
    EXPECT_TRUE(Hidden(spCtrl, L"ErrorTipFrame"));
}

TEST_F(MainWinCtrlTest, WhileTheChatTabIsSelectedTheBadgeStaysAsItIs) {
    CJMComPtr<IJMCFMainWinCtrl> spCtrl = NewCtrl();
    ASSERT_TRUE(spCtrl);
    // Nothing here selects a tab, so the test relies on the state in which a newly created control
    // starts. Both calls answer S_FALSE.
    EXPECT_EQ(spCtrl->UpdateUnreadMsgCount(FALSE, 3), S_FALSE);
    EXPECT_EQ(spCtrl->ShowFirstUsePrompt(TRUE), S_FALSE);
}

// --- the independent window ---

using CReportListener = folio::test::CReportRecorder;

// Deriving from the other fixture reuses its helpers without running its tests again, since TEST_F
// ties each test to the class it names.
class MainWinTest : public MainWinCtrlTest {
protected:
    MainWinTest() {
        // The close status is static and outlives a window, so it is reset before each test;
        // googletest builds a new fixture object every time. The recorded boxes are cleared for
        // the same reason.
        CCFMainWin::ResetCloseStatus();
        Core().RegisterService(com::IidOf<IRegistryService>(), keelson::sim::NewRegistryService());
        Core().RegisterObjectFactory(com::IidOf<IJMMsgBoxEx>(), zk::sim::CreateMsgBoxEx);
        keelson::sim::SetSelfUin(kUin);
        zk::sim::ClearMsgBoxesEx();
    }
    ~MainWinTest() override { keelson::sim::ResetPresence(); }
    CJMComPtr<ICFMainWin> NewWin() {
        CJMComPtr<ICFMainWin> spWin;
        EXPECT_TRUE(Util::Core::CreateObject(CLSID_CFMainWin, com::IidOf<ICFMainWin>(), spWin.ppv()));
        if (spWin) {
            // Unlike the control, the window is created without a bag.
            EXPECT_EQ(spWin->Create(nullptr, nullptr), S_OK);
        }
        return spWin;
    }
    // A close request after the close button (or not); whether 66137 came and the bag's answer.
    struct Closed {
        bool bRaised = false;
        BOOL bCancelClose = FALSE;
    };
    // The same bag carries the request in and the answer out: bExitProgram is written before event
    // 256 is fired and bCancelClose is read after it. The default of -1 leaves bExitProgram out
    // altogether, which differs from passing 0.
    Closed Close(ICFMainWin* pWin, bool bButton, INT nExitProgram = -1) {
        CJMComPtr<IZKElement> spWin = com::QueryTo<IZKElement>(pWin);
        folio::test::EventRecorder events;
        events.Watch(pWin, {kMainWinEvt_Close});
        if (bButton) com::QueryTo<IZKEventSupporter>(Find(pWin, L"closebutton").p())->FireEvent(4099, Util::Data::NewData());
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (nExitProgram >= 0) spBag->SetBool("bExitProgram", nExitProgram);
        com::QueryTo<IZKEventSupporter>(pWin)->FireEvent(256, spBag);
        Closed closed;
        closed.bRaised = !events.All().empty();
        spBag->GetBool("bCancelClose", &closed.bCancelClose);
        return closed;
    }
};

TEST_F(MainWinTest, TitlesAndContainer) {
    CJMComPtr<ICFMainWin> spWin = NewWin();
    ASSERT_TRUE(spWin);
    CJMComPtr<IZKElement> spContainer;
    ASSERT_EQ(spWin->GetMainPanelContainer(&spContainer), S_OK);
    EXPECT_EQ(spContainer.p(), Find(spWin, L"MainPanelContainer").p());
    CJMBSTR bsName(L"Team");
    spWin->SetPresentationTitle(bsName);
    EXPECT_EQ(Text(spWin, L"TitleTextSessionName"), L"Team");
    EXPECT_EQ(Text(spWin, L"TitleTextBizName"), L"\u8FDC\u7A0B\u6F14\u793A");
    CJMBSTR bsTitle;
    com::QueryTo<IZKElement>(spWin.p())->GetText(&bsTitle);
    // One call updates three places: the window's own text joins the two labels, the fixed one
    // first, with " - " between them.
    EXPECT_EQ(std::wstring(static_cast<BSTR>(bsTitle)), L"\u8FDC\u7A0B\u6F14\u793A - Team");
}

TEST_F(MainWinTest, TheCloseTable) {
    struct Case {
        const char* what;
        bool bButton;
        INT nExit;
        int nBoxButton;  // -1: no box expected
        bool bTicked;
        bool bRaised;
        DWORD dwStoredAfter;
    };
    // A box appears only after the close button and without the exit flag. Button 1 lets the close
    // event through and button 2 stops it. The tick is stored only together with button 1: the
    // cancel row is ticked too, yet 0 remains.
    const Case cases[] = {
        {"no button click", false, -1, -1, false, true, 0},
        {"exit program", true, 1, -1, false, true, 0},
        {"button, cancel", true, -1, 2, true, false, 0},
        {"button, OK unticked", true, -1, 1, false, true, 0},
        {"button, OK ticked", true, -1, 1, true, true, 1},
    };
    for (const Case& c : cases) {
        // The constructor runs once for the whole table, so each row has to reset the status, the
        // stored setting and the recorded boxes itself.
        CCFMainWin::ResetCloseStatus();
        CJMComPtr<IRegistryService> spSettings;
        ASSERT_TRUE(GetRegistryService(spSettings) && spSettings);
        spSettings->SetDWord(L"c_Registry_bCloseCFIndepentWndDirectly", 0, 0);
        zk::sim::ClearMsgBoxesEx();
        // The answer has to be queued before the close request, because the box is raised while
        // that request is handled.
        if (c.nBoxButton >= 0) zk::sim::QueueMsgBoxExAnswer({c.nBoxButton, c.bTicked, nullptr});
        CJMComPtr<ICFMainWin> spWin = NewWin();
        const Closed closed = Close(spWin, c.bButton, c.nExit);
        EXPECT_EQ(closed.bRaised, c.bRaised) << c.what;
        // The request is cancelled in every row, even when the close event was raised, so the
        // event is what tells a listener about the close.
        EXPECT_TRUE(closed.bCancelClose) << c.what;
        const auto boxes = zk::sim::MsgBoxesEx();
        EXPECT_EQ(boxes.size(), c.nBoxButton >= 0 ? 1u : 0u) << c.what;
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].dwStyle, 0x41u) << c.what;
            // The box opens with its check box already ticked, so the unticked row stands for a
            // user who cleared it.
            EXPECT_TRUE(boxes[0].bCheckBoxChecked) << c.what;
        }
        DWORD dwStored = 0;
        spSettings->GetDWord(L"c_Registry_bCloseCFIndepentWndDirectly", &dwStored, 0);
        EXPECT_EQ(dwStored, c.dwStoredAfter) << c.what;
    }
}

TEST_F(MainWinTest, OfflineClosesWithoutAskingAndKeepsTheStatus) {
    keelson::sim::SetOnline(kUin, false);
    CJMComPtr<ICFMainWin> spWin = NewWin();
    ASSERT_TRUE(spWin);
    EXPECT_TRUE(Close(spWin, false).bRaised);
    // The status is read from the class, not from the window, and is still 1 after the close.
    EXPECT_EQ(CCFMainWin::CloseStatus(), 1);
    EXPECT_TRUE(zk::sim::MsgBoxesEx().empty());
}

TEST_F(MainWinTest, WindowCommandsAreCountedAndPassedOn) {
    CJMComPtr<com::CComObjectNoLock<CReportListener>> spReports;
    ASSERT_TRUE(SUCCEEDED(com::MakeObject(spReports)));
    // The recorder is registered before the window gets any command, and it is unregistered at the
    // end, before the smart pointer releases it.
    Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, static_cast<IReportExt*>(spReports.p()));
    CJMComPtr<ICFMainWin> spWin = NewWin();
    ASSERT_TRUE(spWin);
    // These are the Win32 codes for maximise, minimise, close and restore, in that order. The
    // first three are reported and restore is not, hence three reports for four commands.
    for (DWORD dwCmd : {0xF030u, 0xF020u, 0xF060u, 0xF120u}) {
        CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(spWin.p());
        ASSERT_TRUE(spMessages);
        tagZKMessage msg;
        msg.dwMsg = 930;
        msg.dwWParam = dwCmd;
        // Starting from TRUE proves that the window itself clears the flag, which lets the command
        // go on to its normal handling.
        BOOL bHandled = TRUE;
        spMessages->SendMessage(&msg, 0, 0, &bHandled);
        EXPECT_FALSE(bHandled) << dwCmd;
    }
    EXPECT_EQ(spReports->reports, (std::vector<std::wstring>{L"0X80064B9", L"0X80064BA", L"0X80064BB"}));
    // Passed on, the window carries the commands out: maximised once, then restored.
    HWND hWnd = nullptr;
    com::QueryTo<IZKWin>(spWin.p())->GetHWND(&hWnd);
    tagZKMessage maximise;
    maximise.dwMsg = 930;
    maximise.dwWParam = 0xF030;
    BOOL bHandled = FALSE;
    com::QueryTo<IZKMessageSupporter>(spWin.p())->SendMessage(&maximise, 0, 0, &bHandled);
    EXPECT_TRUE(IsZoomed(hWnd));
    // The loop has already sent one maximise, so the second brings the count to 2: a report is
    // made per command, not once per window.
    EXPECT_EQ(std::count(spReports->reports.begin(), spReports->reports.end(), L"0X80064B9"), 2);
    Core().UnregisterExtension(com::IidOf<IReportExt>(), static_cast<IReportExt*>(spReports.p()));
}

}  // namespace

