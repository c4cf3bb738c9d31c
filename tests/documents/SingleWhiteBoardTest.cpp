// The single whiteboard over a scripted session, the conference window's fake over the real
// video layout, the real frame, whiteboard view, wrapper and annotation toolbar, and the
// engine's recording video logic: the requests against each running share, the conference
// started as a whiteboard share, the right's answers, the frames of the computed size with a
// stroke in them, the exit button, and the class made through the library's export.
#include "documents/whiteboard/CFLSingleWhiteBoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AnnotationObject.h"
#include "ClassAliases.h"
#include "ConfWindowCtrl.h"
#include "HostFixture.h"
#include "MainWinFakes.h"
#include "ShareFakes.h"
#include "WhiteBoardCanvas.h"
#include "base/CoreUtil.h"
#include "calyx/VideoEngineSim.h"
#include "hearth/FileUtil.h"
#include "hearth/JMTimerSim.h"
#include "hearth/StrConv.h"
#include "hearth/sim.h"
#include "keelson/sim.h"
#include "logic/ScriptedSession.h"
#include "module/LibraryModule.h"
#include "vovido/MessageBox.h"
#include "vovido/MessageBoxSim.h"
#include "zk/sim.h"

namespace {

using namespace folio::test;
using Log = std::vector<std::string>;

// The own user and the conference carry different numbers, so using one in place of the other does
// not go unnoticed.
constexpr DWORD kSelf = 10001;
constexpr DWORD kGroup = 30001;

std::string Narrow(const std::wstring& s) { return hearth::WideToUtf8(s.c_str()); }

// The tests drive m_logic through OnEvent. What it raises comes back through m_world.onFired into
// Fired, which turns each event into a line of text in m_raised. The engine's side is read from
// m_video, which records the calls and the frames put in.
class SingleWhiteBoardTest : public folio::testkit::HostFixture {
protected:
    SingleWhiteBoardTest() : m_scripted(&m_world) {
        // The simulators keep state for the whole process, so what an earlier test left is cleared
        // before anything is set up. The logic is made last, when the world it looks into is
        // complete.
        keelson::sim::Reset();
        keelson::sim::SetSelfUin(kSelf);
        vovido::sim::ClearMessageBoxes();
        zk::sim::ResetElements();
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        hearth::sim::SetPathAlias(L"platformres", std::wstring(L"" FOLIO_TEST_SOURCE_DIR) + L"/res/platformres");
        Core().SetPluginName(L"Folio");
        // Each text is made from its own id, so a test can tell from the shown text which id was
        // looked up.
        for (LPCWSTR id : {L"Conference_ErrorTips_DocToSWBoard", L"Conference_ErrorTips_ScreenToSWBoard",
                           L"Conference_ErrorTips_NowSWBoarding", L"AV_Frame_Tip", L"Conference_WBoardToobar_CloseShare",
                           L"Conference_WBoardToobar_CloseShareTip", L"Conference_PptToobar_CloseShare",
                           L"Conference_PptToobar_CloseShareTip"})
            hearth::sim::SetString(L"Folio", id, (std::wstring(L"text of ") + id).c_str());
        folio::testkit::AddConfiguredClassAliases(Core());
        folio::testkit::OfferMainWinFakes(Core());
        host::OfferAnnotationObject(Core());
        host::OfferWhiteBoardCanvas(Core());
        // Canvases made through this factory are also kept in m_canvases, so a test can look at
        // the strokes in a canvas that the whiteboard view created for itself.
        Core().RegisterObjectFactory(com::IidOf<IWhiteBoardCanvas>(), [this](REFIID riid, void** out) {
            CJMComPtr<com::CComObjectNoLock<host::CHostWhiteBoardCanvas>> sp;
            com::MakeObject(sp);
            m_canvases.push_back(sp);
            return sp->QueryInterface(riid, out);
        });
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_reports->GetUnknown());

        m_engine->video = m_video;
        m_world.avLogic = EngineOf(m_engine);
        m_world.pGlobalInfo = &m_global;
        m_world.dwUin = kGroup;
        // Type 2 opens no whiteboard by itself. A test that wants another type sets it before it
        // sends the session start.
        m_world.dwStartType = 2;
        // The toolbar manager is found by interface id in this map. Its ullState tells the logic
        // which share is running, and erasing the entry leaves the logic unable to ask.
        m_world.logics[com::IidOf<IConfToolbarMgrLogic>()] = static_cast<IConfToolbarMgrLogic*>(m_toolbar.p());
        m_world.onFired = [this](LONG nEvent, IJMData* pData) { Fired(nEvent, pData); };
        m_win = zk::sim::NewWin(L"ChatWin");
        m_mainCtrl = NewPanelFake(m_win, kGroup, 3);
        m_world.control = m_mainCtrl.p();
        m_panelLogic->panel = m_mainCtrl;
        m_world.logics[com::IidOf<IConfMainPanelLogic>()] = static_cast<IConfMainPanelLogic*>(m_panelLogic.p());

        com::MakeObject(m_logic);
        // The world also gets the logic itself, so events the logic raises are delivered to it as
        // well. That is how its own stop request reaches it in the whiteboard row of the table
        // below.
        m_world.logic = static_cast<IConfSingleWhiteBoardLogic*>(m_logic.p());
        m_logic->SetOwner(m_scripted.Owner());
    }
    ~SingleWhiteBoardTest() override {
        // Cleared first, so that the events raised by the closing session end do not come back
        // into the logic.
        m_world.logic = nullptr;
        if (m_logic) {
            // The session end goes out while the owner is still set, because a running share gives
            // its right back through the owner. Tests that have already ended the session may get
            // a second end here, which finds nothing to stop.
            m_logic->OnEvent(Evt_OnSessionEnded, nullptr);
            m_logic->SetOwner(nullptr);
        }
        m_logic = nullptr;
        // The world and the fakes hold references to the panel and to each other's interfaces.
        // They are let go before Core is shut down and the elements are reset.
        m_world.logics.clear();
        m_world.avLogic = nullptr;
        m_world.control = nullptr;
        m_panelLogic->panel = nullptr;
        m_mainCtrl = nullptr;
        Core().Shutdown();
        vovido::sim::ClearMessageBoxes();
        zk::sim::ResetElements();
    }

    // Writes the event number and then those known keys that are present, in a fixed order, so the
    // text does not depend on the order in which the bag was filled. A key with the value 0 is
    // written and a missing key is left out, as in "43 bChangeFolio=1 bStartOrStopFolio=0". Keys
    // not listed here do not show up.
    void Fired(LONG nEvent, IJMData* pData) {
        std::string text = std::to_string(nEvent);
        if (pData != nullptr) {
            for (const char* key : {"bOpenShareScreen", "bStartOrStopShareScreen", "bChangeFolio", "bStartOrStopFolio",
                                    "bChangeSingleWBoard", "bStartOrStopSingelWBoard"}) {
                BOOL b = FALSE;
                if (SUCCEEDED(pData->GetBool(key, &b))) text += std::string(" ") + key + "=" + std::to_string(b);
            }
            for (const char* key : {"ul64Arg0", "ul64Arg1"}) {
                ULONGLONG v = 0;
                if (SUCCEEDED(pData->GetUInt64(key, &v))) text += std::string(" ") + key + "=" + std::to_string(v);
            }
        }
        m_raised.push_back(text);
    }
    // Hands over the events since the last call and empties the list, so calling it without using
    // the result discards what came before.
    Log TakeRaised() { return std::exchange(m_raised, {}); }

    // Event 26 with the given values; a key given as -1 is left out.
    HRESULT RightResult(long long arg0, long long arg1, long long arg2) {
        // In the tests' use, arg0 is the kind of right (2 for the sub-video, 1 for the main
        // video), arg1 the result with 0 for granted, and arg2 the share type, 4 for the
        // whiteboard. So (2, 0, 4) grants the whiteboard its right.
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (arg0 >= 0) spBag->SetUInt64("ul64Arg0", static_cast<ULONGLONG>(arg0));
        if (arg1 >= 0) spBag->SetUInt64("ul64Arg1", static_cast<ULONGLONG>(arg1));
        if (arg2 >= 0) spBag->SetUInt64("ul64Arg2", static_cast<ULONGLONG>(arg2));
        return m_logic->OnEvent(Evt_OnGetVideoRightRet, spBag);
    }
    HRESULT StartOrStop(BOOL bChange, BOOL bStart) {
        // bChange says whether the request concerns the whiteboard at all, and bStart whether to
        // start or stop it. The keys must match the logic's spelling letter for letter, "Singel"
        // included.
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetBool("bChangeSingleWBoard", bChange);
        spBag->SetBool("bStartOrStopSingelWBoard", bStart);
        return m_logic->OnEvent(Evt_StartOrStopFunction, spBag);
    }

    CJMComPtr<ICFVideoLayoutCtrl> Layout() const {
        return GetPanelPart<ICFVideoLayoutCtrl>(m_mainCtrl, kPanelPartVideoLayout);
    }
    // The layout's views by their framework names.
    std::vector<std::string> Views() const {
        // A missing layout gives an empty list. A view without an element is listed as "?", so the
        // number of names still equals the number of views.
        std::vector<std::string> names;
        std::vector<CJMComPtr<ICFVideoCtrl>> views;
        if (CJMComPtr<ICFVideoLayoutCtrl> spLayout = Layout()) spLayout->GetVideoCtrlList(&views);
        for (const auto& spView : views) {
            CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(spView.p());
            names.push_back(spElement ? Narrow(zk::sim::StateOf(spElement).name) : "?");
        }
        return names;
    }
    // The page the sub-video state control shows: "EnteringPage", "IdlePage", ...
    std::string StatePage() const {
        // Answers the first page that exists and is not hidden, or "none". Part 1 of the panel is
        // the same control that the tests query as ICFSubVideoStateCtrl.
        CJMComPtr<IZKElement> spState = GetPanelPart<IZKElement>(m_mainCtrl, 1);
        for (LPCWSTR page : {L"EnteringPage", L"IdlePage", L"SharePage"})
            if (CJMComPtr<IZKElement> sp = zk::sim::FindElement(spState, page); sp && !zk::sim::StateOf(sp).hidden)
                return Narrow(page);
        return "none";
    }
    CJMComPtr<IZKElement> ExitButton() const {
        // The search goes through ViewFrameAssist first, so a button of the same name elsewhere in
        // the view panel is not taken by mistake.
        return zk::sim::FindElement(zk::sim::FindElement(GetPanelPart<IZKElement>(m_mainCtrl, kPanelPartViewPanel),
                                                         L"ViewFrameAssist"),
                                    L"ExitShareBtn");
    }
    // Conference started, the whiteboard asked for with nothing shared, its area 1000 x 601.
    void Request() {
        // The session start has to come first, since it makes the layer the request needs. The
        // area is sized before the right is granted, because the encode size is worked out from it
        // when the grant arrives. A failed ASSERT leaves only this helper.
        ASSERT_EQ(m_logic->OnEvent(Evt_OnSessionStarted, nullptr), S_OK);
        ASSERT_EQ(m_logic->OnEvent(Evt_StartSingleWBoard, nullptr), S_OK);
        ASSERT_NE(m_logic->Frame(), nullptr);
        CJMComPtr<IZKElement> spArea;
        m_logic->Frame()->GetFrameElement(0, &spArea);
        ASSERT_TRUE(spArea);
        spArea->SetSize(1000, 601);
    }
    void Share() {
        Request();
        ASSERT_EQ(RightResult(2, 0, 4), S_OK);
    }

    // Declared ahead of m_scripted, which takes its address in the constructor. Destruction runs
    // the other way round, so the session goes before the world it points to.
    World m_world;
    ScriptedSession m_scripted;
    tagConfGlobalInfo m_global;
    // Both scripts are shared with the engine's objects, so a test can still read the recorded
    // calls and frames after the logic has stopped.
    std::shared_ptr<calyx::sim::AVGSessionScript> m_engine = std::make_shared<calyx::sim::AVGSessionScript>();
    std::shared_ptr<calyx::sim::VideoEngineScript> m_video = std::make_shared<calyx::sim::VideoEngineScript>();
    CJMComPtr<com::CComObjectNoLock<CShareStateLogic>> m_toolbar = MakeFake<CShareStateLogic>();
    CJMComPtr<com::CComObjectNoLock<CPanelLogic>> m_panelLogic = MakeFake<CPanelLogic>();
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> m_reports = MakeFake<CReportRecorder>();
    CJMComPtr<IZKWin> m_win;
    CJMComPtr<IJMCFMainWinCtrl> m_mainCtrl;
    CJMComPtr<com::CComObjectNoLock<CCFLSingleWhiteBoard>> m_logic;
    Log m_raised;
    std::vector<CJMComPtr<com::CComObjectNoLock<host::CHostWhiteBoardCanvas>>> m_canvases;  // every canvas made
};

TEST_F(SingleWhiteBoardTest, EncodeSizeIsSixteenAlignedEvenAndFourByThree) {
    struct Row {
        SIZE in, out;
    };
    // Each result is n * 16 by n * 12, with n the largest whole number that fits both sides. For
    // 1000 x 601 the width allows 62 and the height 50, so n = 50 gives 800 x 600. For 300 x 900
    // the width decides: n = 18 gives 288 x 216. In 15 x 1 no unit fits and the size is zero.
    for (const Row& r : {Row{{1000, 601}, {800, 600}}, Row{{464, 348}, {464, 348}}, Row{{1007, 755}, {992, 744}},
                         Row{{300, 900}, {288, 216}}, Row{{15, 1}, {0, 0}}}) {
        SCOPED_TRACE(std::to_string(r.in.cx) + "x" + std::to_string(r.in.cy));
        const SIZE got = CCFLSingleWhiteBoard::EncodeSize(r.in);
        EXPECT_EQ(got.cx, r.out.cx);
        EXPECT_EQ(got.cy, r.out.cy);
    }
}

TEST_F(SingleWhiteBoardTest, RequestsAgainstEachRunningShare) {
    ASSERT_EQ(m_logic->OnEvent(Evt_OnSessionStarted, nullptr), S_OK);
    struct Row {
        const char* name;
        ULONGLONG ullState;
        INT nAnswer;
        const char* box;   // the question's text id, "" for none
        const char* stop;  // the events raised, "|" between them, "" for none
        bool bPending;
    };
    // The state picks the question: 3 is a document, 1 the screen, 4 the whiteboard itself. State
    // 2 brings no box and no stop event; the request is only noted. OK stops the running share and
    // leaves the whiteboard pending, and Cancel changes nothing.
    const Row rows[] = {
        {"a document, OK", 3, IDOK, "Conference_ErrorTips_DocToSWBoard", "43 bChangeFolio=1 bStartOrStopFolio=0", true},
        {"a document, Cancel", 3, IDCANCEL, "Conference_ErrorTips_DocToSWBoard", "", false},
        {"the screen, OK", 1, IDOK, "Conference_ErrorTips_ScreenToSWBoard",
         "43 bOpenShareScreen=1 bStartOrStopShareScreen=0", true},
        {"the screen, Cancel", 1, IDCANCEL, "Conference_ErrorTips_ScreenToSWBoard", "", false},
        // The logic hears its own stop request too, and gives the right back.
        {"the whiteboard, OK", 4, IDOK, "Conference_ErrorTips_NowSWBoarding",
         "43 bChangeSingleWBoard=1 bStartOrStopSingelWBoard=0|27 ul64Arg0=2", true},
        {"another kind waits unasked", 2, IDOK, "", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The pending values are set anew for each row. The old path is there so that both
        // outcomes can be seen: OK must empty it and Cancel must leave it.
        m_global.nPendingSubVideoType = 0;
        m_global.pPendingShareData = nullptr;
        m_global.strPendingDocPath = L"old.doc";
        TakeRaised();
        vovido::sim::ClearMessageBoxes();
        // An answer is queued even for the row that asks nothing. There the empty list of boxes
        // proves that no question came up.
        vovido::sim::QueueMessageBoxAnswer(row.nAnswer);
        m_toolbar->ullState = row.ullState;

        EXPECT_EQ(m_logic->OnEvent(Evt_StartSingleWBoard, nullptr), S_OK);

        const auto boxes = vovido::sim::MessageBoxes();
        if (*row.box == '\0') {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(Narrow(boxes[0].text), std::string("text of ") + row.box);
            EXPECT_EQ(Narrow(boxes[0].caption), "text of AV_Frame_Tip");
            EXPECT_EQ(boxes[0].uType, static_cast<UINT>(MB_OKCANCEL | MB_ICONINFORMATION));
            // Over the main panel's view panel.
            EXPECT_EQ(boxes[0].pParent, GetPanelPart<IUnknown>(m_mainCtrl, kPanelPartViewPanel).p());
        }
        // Joining the events into one string checks their number, order and content in a single
        // comparison.
        std::string raised;
        for (const std::string& event : TakeRaised()) raised += (raised.empty() ? "" : "|") + event;
        EXPECT_EQ(raised, row.stop);
        // 4 is the whiteboard's type. It is stored so that the whiteboard can follow once the
        // running share has ended; the type, the path and the share data have to change together
        // or not at all.
        EXPECT_EQ(m_global.nPendingSubVideoType, row.bPending ? 4 : 0);
        EXPECT_EQ(Narrow(m_global.strPendingDocPath.GetString()), row.bPending ? "" : "old.doc");
        EXPECT_EQ(m_global.pPendingShareData != nullptr, row.bPending);
        EXPECT_EQ(m_logic->Frame(), nullptr) << "nothing starts while another share runs";
    }

    // Nothing shared: the frame comes at once, without a question, and the right is asked.
    vovido::sim::ClearMessageBoxes();
    // The last row left 4 here. After the reset, a value still at 0 shows that a request served at
    // once leaves nothing pending.
    m_global.nPendingSubVideoType = 0;
    m_toolbar->ullState = 0;
    EXPECT_EQ(m_logic->OnEvent(Evt_StartSingleWBoard, nullptr), S_OK);
    EXPECT_TRUE(vovido::sim::MessageBoxes().empty());
    // Event 25 asks for the right with the same numbers the answer later carries: 2 for the
    // sub-video and 4 for the whiteboard.
    EXPECT_EQ(TakeRaised(), (Log{"25 ul64Arg0=2 ul64Arg1=4"}));
    EXPECT_EQ(m_global.nPendingSubVideoType, 0);
    ASSERT_NE(m_logic->Frame(), nullptr);
    EXPECT_EQ(Views(), (std::vector<std::string>{"CFSingleWhiteBoardCtrl"}));
    EXPECT_TRUE(HasLog(L"Calyx|CCFLSingleWhiteBoard", L"StartPreShare"));

    // Without the toolbar manager nothing can be asked.
    m_world.logics.erase(com::IidOf<IConfToolbarMgrLogic>());
    EXPECT_EQ(m_logic->OnEvent(Evt_StartSingleWBoard, nullptr), E_FAIL);
}

TEST_F(SingleWhiteBoardTest, WithoutTheSessionStartNothingOpens) {
    // Both ways of asking, the direct request and the start function, need the layer that the
    // session start makes. Without it they fail before any right is asked for.
    EXPECT_EQ(m_logic->OnEvent(Evt_StartSingleWBoard, nullptr), E_FAIL);
    EXPECT_EQ(StartOrStop(TRUE, TRUE), E_FAIL);
    EXPECT_EQ(m_logic->Frame(), nullptr);
    EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(SingleWhiteBoardTest, AConferenceStartedAsWhiteBoardShareOpensItAfterThreeSeconds) {
    // Type 9 is the start type that opens the whiteboard without a request. It is set before the
    // session start, which is the event that sets the timer going.
    m_world.dwStartType = 9;
    CJMComPtr<ICFSubVideoStateCtrl> spState = GetPanelPart<ICFSubVideoStateCtrl>(m_mainCtrl, 1);
    ASSERT_TRUE(spState);
    // The state control is put on its entering page by hand, so that the later change to the idle
    // page can be seen as the timer's work.
    spState->SetState(1, nullptr, FALSE);
    ASSERT_EQ(StatePage(), "EnteringPage");
    ASSERT_EQ(m_logic->OnEvent(Evt_OnSessionStarted, nullptr), S_OK);
    EXPECT_TRUE(HasLog(L"Calyx|CCFLSingleWhiteBoard", L"CFLWhiteBoard::SessionStart"));
    // 2999 ms and then 1 ms pin the delay to exactly 3000 ms. Nothing may be opened or asked for
    // one millisecond early.
    Advance(2999);
    EXPECT_EQ(m_logic->Frame(), nullptr);
    EXPECT_TRUE(TakeRaised().empty());
    EXPECT_EQ(StatePage(), "EnteringPage");
    Advance(1);
    EXPECT_EQ(StatePage(), "IdlePage") << "the start timer ends the entering page";
    ASSERT_NE(m_logic->Frame(), nullptr);
    EXPECT_EQ(TakeRaised(), (Log{"25 ul64Arg0=2 ul64Arg1=4"}));
    EXPECT_EQ(Views(), (std::vector<std::string>{"CFSingleWhiteBoardCtrl"}));
    // Longer than another full delay, so a repeating timer would show itself with a second request
    // for the right.
    Advance(5000);
    EXPECT_TRUE(TakeRaised().empty()) << "one start only";
}

TEST_F(SingleWhiteBoardTest, AnotherStartTypeWaitsForARequest) {
    m_world.dwStartType = 2;
    ASSERT_EQ(m_logic->OnEvent(Evt_OnSessionStarted, nullptr), S_OK);
    Advance(10000);
    EXPECT_EQ(m_logic->Frame(), nullptr);
    EXPECT_TRUE(TakeRaised().empty());
    // A bag whose change flag is FALSE belongs to another share's request. It is accepted with
    // S_OK and ignored, whereas a missing bag is an error.
    EXPECT_EQ(StartOrStop(FALSE, TRUE), S_OK) << "not the whiteboard's request";
    EXPECT_EQ(m_logic->Frame(), nullptr);
    EXPECT_EQ(StartOrStop(TRUE, TRUE), S_OK);
    EXPECT_NE(m_logic->Frame(), nullptr);
    EXPECT_EQ(m_logic->OnEvent(Evt_StartOrStopFunction, nullptr), E_FAIL);
}

TEST_F(SingleWhiteBoardTest, AConferenceEndedBeforeTheStartTimerStartsNothing) {
    m_world.dwStartType = 9;
    GetPanelPart<ICFSubVideoStateCtrl>(m_mainCtrl, 1)->SetState(1, nullptr, FALSE);
    ASSERT_EQ(m_logic->OnEvent(Evt_OnSessionStarted, nullptr), S_OK);
    // Counted after the session start, so the start timer is included. The end must bring the
    // number down by exactly one, leaving other timers alone.
    const std::size_t nTimers = hearth::sim::ActiveTimerCount();
    Advance(1000);
    ASSERT_EQ(m_logic->OnEvent(Evt_OnSessionEnded, nullptr), S_OK);
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), nTimers - 1) << "the end takes the start timer away";
    EXPECT_EQ(m_logic->Annotation(), nullptr);
    // Drops whatever the session end raised, so the check after the wait sees only events that a
    // leftover timer would cause.
    TakeRaised();
    Advance(3000);
    EXPECT_EQ(m_logic->Frame(), nullptr);
    EXPECT_TRUE(TakeRaised().empty()) << "no right asked for a gone layer";
    EXPECT_EQ(StatePage(), "EnteringPage") << "the state control's own waiting timer was cancelled at the start";
}

TEST_F(SingleWhiteBoardTest, AStopBeforeTheStartTimerCancelsIt) {
    m_world.dwStartType = 9;
    ASSERT_EQ(m_logic->OnEvent(Evt_OnSessionStarted, nullptr), S_OK);
    Advance(1000);
    // The stop comes before any frame exists and before the right was asked for. It still raises
    // event 27 to give the right back, and it has to cancel the waiting timer, or the whiteboard
    // would open two seconds later.
    ASSERT_EQ(StartOrStop(TRUE, FALSE), S_OK);
    EXPECT_EQ(TakeRaised(), (Log{"27 ul64Arg0=2"}));
    Advance(3000);
    EXPECT_EQ(m_logic->Frame(), nullptr) << "the whiteboard stopped stays stopped";
    EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(SingleWhiteBoardTest, RightAnswersOfOtherSharesAreIgnoredAndARefusalStops) {
    struct Row {
        const char* name;
        long long arg0, arg1, arg2;
        bool bShown;    // the whiteboard is shown
        bool bStopped;  // the share stopped and gave the right back
    };
    // An answer counts only when both the kind of right and the share type are the whiteboard's. A
    // matching answer without a result is treated as a refusal, so a missing value can never start
    // the encoding.
    const Row rows[] = {
        {"a screen share's answer", 2, 0, 1, false, false},
        {"the main video's answer", 1, 0, 4, false, false},
        {"no result: the preset refuses", 2, -1, 4, false, true},
        {"refused", 2, 1, 4, false, true},
        {"granted", 2, 0, 4, true, false},
    };
    ASSERT_EQ(m_logic->OnEvent(Evt_OnSessionStarted, nullptr), S_OK);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new share is started for each row. The request for the right that this raises is then
        // discarded, so only the answer's own effects are compared.
        ASSERT_EQ(StartOrStop(TRUE, TRUE), S_OK);
        m_video->calls.clear();
        TakeRaised();
        EXPECT_EQ(RightResult(row.arg0, row.arg1, row.arg2), S_OK);
        EXPECT_EQ(m_logic->Annotation()->IsWhiteBoardShown() != FALSE, row.bShown);
        const Log raised = TakeRaised();
        EXPECT_EQ(raised, row.bStopped ? Log{"27 ul64Arg0=2"} : Log{});
        // An ignored answer leaves the frame up, still waiting for the right one. Only a refusal
        // takes it down.
        EXPECT_EQ(m_logic->Frame() == nullptr, row.bStopped);
        if (row.bStopped) {
            EXPECT_TRUE(Views().empty());
        }
        // Brings the logic back to its starting point for the next row. After a refusal the share
        // is already stopped, and stopping it again must succeed as well.
        ASSERT_EQ(StartOrStop(TRUE, FALSE), S_OK);
    }
}

TEST_F(SingleWhiteBoardTest, AGrantedRightSendsFramesOfTheComputedSizeWithTheStrokes) {
    Share();
    // The order is checked too: source type, then parameters, then start. The size comes from the
    // 1000 x 601 area: 601 / 12 gives 50 units, so 50 * 16 = 800 and 50 * 12 = 600.
    EXPECT_EQ(m_video->calls, (Log{"SetVideoSrcType 2", "SetEncodeParam 800 600 10 3", "StartEncode"}));
    EXPECT_TRUE(HasLog(L"Calyx|CCFLSingleWhiteBoard", L"[CCFLSingleWhiteBoard::StartEncode] | *** pVideoLogic="));
    EXPECT_TRUE(HasLog(L"Calyx|CCFLSingleWhiteBoard", L"GetRightRet[0], ul64SubVideoType[4]"));
    EXPECT_TRUE(m_logic->Annotation()->IsWhiteBoardShown());
    EXPECT_EQ(m_logic->Annotation()->GetFrameWidth(), 800);
    EXPECT_EQ(m_logic->Annotation()->GetFrameHeight(), 600);
    EXPECT_EQ(Views(), (std::vector<std::string>{"CFWhiteBoardViewCtrl"})) << "the whiteboard stands in for the frame";

    // A frame every 200 ms, blank until something is drawn.
    Advance(1000);
    // 1000 ms at one frame per 200 ms makes 5. Each frame has four bytes a pixel, so 800 * 600 * 4
    // = 1920000 bytes.
    ASSERT_EQ(m_video->inputFrames.size(), 5u);
    for (const auto& frame : m_video->inputFrames) {
        EXPECT_EQ(frame.nFormat, 8);
        EXPECT_EQ(frame.dwWidth, 800u);
        EXPECT_EQ(frame.dwHeight, 600u);
        EXPECT_EQ(frame.dwSize, 800u * 600u * 4u);
        EXPECT_EQ(frame.dwInked, 0u);
    }

    // A stroke with the pen (the whiteboard's first tool) shows in the next frame.
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    Layout()->GetVideoCtrlList(&views);
    ASSERT_EQ(views.size(), 1u);
    CJMComPtr<IZKElement> spView = com::QueryTo<IZKElement>(views[0].p());
    ASSERT_TRUE(spView);
    // The messages go straight to the drawing surface inside the view, so the test depends on the
    // surface's name but not on the window's hit testing.
    CJMComPtr<IZKMessageSupporter> spSurface =
        com::QueryTo<IZKMessageSupporter>(zk::sim::FindElement(spView, L"WhiteBoardFrame").p());
    ASSERT_TRUE(spSurface);
    // The three messages belong together in this order and make one stroke from x = 100 to x = 300
    // at height 150. dwKeyCode carries the x position and dwParam2 the y position.
    for (auto [dwMsg, x] : {std::pair<DWORD, DWORD>{105, 100}, {101, 300}, {106, 300}}) {
        tagZKMessage msg;
        msg.dwMsg = dwMsg;
        msg.dwKeyCode = x;
        msg.dwParam2 = 150;
        spSurface->SendMessage(&msg, 0, 0, nullptr);
    }
    // One canvas in all: the share does not make a second one that the frames could be taken from
    // by mistake.
    ASSERT_EQ(m_canvases.size(), 1u);
    EXPECT_EQ(m_canvases[0]->Strokes().size(), 1u);
    // The blank frames are removed first. Exactly one period later there must be one new frame,
    // and it has to contain the stroke already.
    m_video->inputFrames.clear();
    Advance(200);
    ASSERT_EQ(m_video->inputFrames.size(), 1u);
    EXPECT_GT(m_video->inputFrames[0].dwInked, 0u);
    EXPECT_EQ(m_video->inputFrames[0].dwWidth, 800u);
}

TEST_F(SingleWhiteBoardTest, TheExitButtonStopsTheShareAndGivesTheRightBack) {
    Share();
    CJMComPtr<IZKElement> spExit = ExitButton();
    ASSERT_TRUE(spExit);
    EXPECT_EQ(Narrow(zk::sim::StateOf(spExit).text), "text of Conference_WBoardToobar_CloseShare");
    EXPECT_EQ(Narrow(zk::sim::StateOf(spExit).tooltip), "text of Conference_WBoardToobar_CloseShareTip");
    // Starting the share has left events and engine calls behind. They are cleared so that what
    // follows belongs to the click alone.
    TakeRaised();
    m_video->calls.clear();
    m_reports->reports.clear();

    // One click has to do the whole stop: report the use, give the right back, stop the encoder
    // and take the view out of the layout. If one step were left out, the session or the engine
    // would go on believing in a share that the user has ended.
    ASSERT_TRUE(zk::sim::Click(spExit));
    EXPECT_EQ(m_reports->reports, (std::vector<std::wstring>{L"0x8006E9A"}));
    EXPECT_EQ(TakeRaised(), (Log{"27 ul64Arg0=2"}));
    EXPECT_EQ(m_video->calls, (Log{"StopEncode"}));
    EXPECT_TRUE(HasLog(L"Calyx|CCFLSingleWhiteBoard", L"CCFLSingleWhiteBoard::StopEncode()"));
    EXPECT_EQ(m_logic->Frame(), nullptr);
    EXPECT_TRUE(Views().empty());
    // The button also serves other shares, so its text and tooltip must go back to the general
    // ones when the whiteboard is done with it.
    EXPECT_EQ(Narrow(zk::sim::StateOf(spExit).text), "text of Conference_PptToobar_CloseShare");
    EXPECT_EQ(Narrow(zk::sim::StateOf(spExit).tooltip), "text of Conference_PptToobar_CloseShareTip");

    // No frames after the stop, and the button is the whiteboard's no more.
    m_video->inputFrames.clear();
    Advance(1000);
    EXPECT_TRUE(m_video->inputFrames.empty());
    m_reports->reports.clear();
    // The click still reaches the button, which stays in the panel. No report and no event means
    // that the whiteboard no longer listens to it; otherwise it would answer for the next share.
    ASSERT_TRUE(zk::sim::Click(spExit));
    EXPECT_TRUE(m_reports->reports.empty());
    EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(SingleWhiteBoardTest, WithoutTheEngineTheWhiteBoardShowsButNothingIsEncoded) {
    // Taken away before the request, so the logic finds no engine when the grant arrives.
    m_world.avLogic = nullptr;
    Request();
    // The failure comes from the encoding alone. The whiteboard is shown before that step and is
    // not taken back, so the user can still draw although nothing is sent.
    EXPECT_EQ(RightResult(2, 0, 4), E_FAIL);
    EXPECT_TRUE(m_logic->Annotation()->IsWhiteBoardShown());
    EXPECT_EQ(Views(), (std::vector<std::string>{"CFWhiteBoardViewCtrl"}));
    EXPECT_TRUE(m_video->calls.empty());
    Advance(1000);
    EXPECT_TRUE(m_video->inputFrames.empty());
}

TEST_F(SingleWhiteBoardTest, TheSessionEndStopsTheShareAndTheLayer) {
    Share();
    TakeRaised();
    // Ending the session has to include the full stop of the share: the right is given back first,
    // and then the annotation layer goes, which a later request would need.
    ASSERT_EQ(m_logic->OnEvent(Evt_OnSessionEnded, nullptr), S_OK);
    EXPECT_EQ(TakeRaised(), (Log{"27 ul64Arg0=2"}));
    EXPECT_EQ(m_logic->Frame(), nullptr);
    EXPECT_EQ(m_logic->Annotation(), nullptr);
    EXPECT_FALSE(m_logic->IsInit());
    EXPECT_TRUE(HasLog(L"Calyx|CCFLSingleWhiteBoard", L"CFLWhiteBoard::SessionEnd"));
    // A second end finds nothing to stop.
    ASSERT_EQ(m_logic->OnEvent(Evt_OnSessionEnded, nullptr), S_OK);
    // The second end must not give the right back again. The fixture's destructor depends on this
    // too, since it sends one more end.
    EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(SingleWhiteBoardTest, TheClassIdCreatesThroughTheExport) {
    CJMComPtr<IClassFactory> spFactory;
    // Creation goes through the class id and the exported function, the way a host would make the
    // class, and not through MakeObject as in the fixture.
    ASSERT_EQ(DllGetClassObject(CLSID_CFLSingleWhiteBoard, com::IidOf<IClassFactory>(), spFactory.ppv()), S_OK);
    CJMComPtr<IConfSingleWhiteBoardLogic> spLogic;
    ASSERT_EQ(spFactory->CreateInstance(nullptr, com::IidOf<IConfSingleWhiteBoardLogic>(), spLogic.ppv()), S_OK);
    CJMComPtr<IConfBaseLogic> spBase = com::QueryTo<IConfBaseLogic>(spLogic.p());
    ASSERT_TRUE(spBase);
    // An instance from the factory has no owner until one is set. With an owner in place, the
    // failure below comes from the session that was not started.
    EXPECT_EQ(spBase->SetOwner(m_scripted.Owner()), S_OK);
    EXPECT_EQ(spBase->OnEvent(Evt_StartSingleWBoard, nullptr), E_FAIL) << "no layer before the session starts";
    // The owner belongs to the fixture, so the logic is detached from it before its last reference
    // goes.
    spBase->SetOwner(nullptr);
}

}  // namespace
