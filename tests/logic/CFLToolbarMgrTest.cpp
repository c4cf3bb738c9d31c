// The toolbar manager over a scripted session: the share switch through the pending share,
// the toolbar states from the right, sharer and member events, the toolbar commands and the
// drop menu's choices, the conference status and the view assist frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "MainWinFakes.h"
#include "ICFToolbarEventExt.h"
#include "LastConfStatus.h"
#include "ClassAliases.h"
#include "VideoAreaSteps.h"
#include "VideoCtrlFakes.h"
#include "ChooserFake.h"
#include "ScriptedSession.h"
#include "ShareFakes.h"
#include "base/CoreUtil.h"
#include "base/HostAccess.h"
#include "calyx/VideoSim.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "keelson/sim.h"
#include "logic/toolbar/CFLToolbarMgr.h"
#include "vovido/FileDialogSim.h"
#include "vovido/MessageBox.h"
#include "vovido/MessageBoxSim.h"
#include "zk/sim.h"

namespace {

using namespace folio::test;

// Three different numbers, so an event that carries the wrong one falls into another case: as the
// sharer, kSelf gives no toolbar state while kOther gives 7.
constexpr DWORD kSelf = 10001;
constexpr DWORD kGroup = 30001;
constexpr DWORD kOther = 20002;

// The start-or-stop bag as text: the keys present, in a fixed order.
std::string StartOrStopText(IJMData* pData) {
    // A key that can't be read leaves no trace in the text, while a key stored as FALSE shows as
    // "=0". The expectations rely on that difference: "not mentioned" and "mentioned as off" are
    // two results.
    std::string text;
    // The keys are looked up by their exact spelling, "Singel" included; a corrected letter here
    // would drop the key from the text without any error.
    for (const char* key : {"bOpenVideo", "bStartOrStopVideo", "bOpenShareScreen", "bStartOrStopShareScreen",
                            "bChangeFolio", "bStartOrStopFolio", "bChangeSingleWBoard", "bStartOrStopSingelWBoard"}) {
        BOOL b = FALSE;
        if (SUCCEEDED(pData->GetBool(key, &b))) text += std::string(text.empty() ? "" : " ") + key + "=" + std::to_string(b);
    }
    // These parts put a blank in front without looking whether text is empty, so they read well
    // only behind at least one BOOL key.
    for (const char* key : {"eShareMode", "hChooseMonitor"}) {
        DWORD v = 0;
        if (SUCCEEDED(pData->GetDWord(key, &v))) text += std::string(" ") + key + "=" + std::to_string(v);
    }
    // A key that is present but holds a null string still adds " path=" with nothing behind it,
    // because the null is replaced before the conversion to UTF-8.
    CJMBSTR bs;
    if (SUCCEEDED(pData->GetString("bsDocFilePath", &bs))) text += " path=" + hearth::WideToUtf8(bs.m_str ? bs.m_str : L"");
    return text;
}

// Registered as an extension in the fixture's constructor, it keeps the published states in their
// order, so a test can compare the whole sequence and notice an extra state as well as a lacking
// one.
class CStateRecorder : public com::CComObjectRootEx, public ICFUpdateToolbarStateExt {
public:
    FOLIO_COM_MAP(CStateRecorder, ICFUpdateToolbarStateExt)
    std::vector<LONG> states;
    // The check on nReserved is non-fatal: a wrong value marks the running test as failed, yet the
    // state is still recorded and the caller gets S_OK.
    HRESULT STDMETHODCALLTYPE OnUpdateToolbarState(LONG nState, LONG nReserved) override {
        EXPECT_EQ(nReserved, 0);
        states.push_back(nState);
        return S_OK;
    }
};

// Puts a real toolbar manager under a scripted session. Tests feed it in two ways: session events
// go straight to its OnEvent, toolbar commands go through the extension broadcast. What it does in
// return is read from m_starts, m_world.fired, m_states, m_reports and the share fields of
// m_global.
class CFLToolbarMgrTest : public folio::testkit::HostFixture {
protected:
    CFLToolbarMgrTest() : m_scripted(&m_world) {
        // Reset runs before SetSelfUin, so it can't take away the own uin that is set right after
        // it.
        keelson::sim::Reset();
        keelson::sim::SetSelfUin(kSelf);
        calyx::sim::SetCPULevel(40);
        vovido::sim::ClearMessageBoxes();
        vovido::sim::ClearFileDialogs();
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        Core().SetPluginName(L"Folio");
        folio::testkit::OfferChooserFake(Core());
        folio::testkit::AddWindowClassAliases(Core());
        folio::testkit::OfferMainWinFakes(Core());
        m_world.pGlobalInfo = &m_global;
        m_world.dwUin = kGroup;
        // Turns each raised event 43 into text at the moment it is raised, so later changes to the
        // bag don't alter what was recorded. A test that assigns its own onFired loses this
        // recording, and m_starts then stays empty.
        m_world.onFired = [this](LONG nEvent, IJMData* pData) {
            if (nEvent == Evt_StartOrStopFunction && pData != nullptr) m_starts.push_back(StartOrStopText(pData));
        };
        com::MakeObject(m_mgr);
        // The manager is entered twice: as the world's one logic and under its interface id for
        // lookups by key. The destructor has to clear both entries.
        m_world.logic = static_cast<IConfToolbarMgrLogic*>(m_mgr.p());
        m_world.logics[com::IidOf<IConfToolbarMgrLogic>()] = static_cast<IConfToolbarMgrLogic*>(m_mgr.p());
        m_mgr->SetOwner(m_scripted.Owner());
        // The menu finds the session through the conference service.
        m_service->sessions[{kGroup, 3}] = m_scripted.session.p();
        Core().RegisterService(com::IidOf<IConfService>(), m_service->GetUnknown());
        Core().RegisterExtension(com::IidOf<ICFUpdateToolbarStateExt>(), GUID_NULL, nullptr, m_states->GetUnknown());
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_reports->GetUnknown());
    }
    // The world's references go first, then the owner link, then the manager itself. Only after
    // that is the core shut down, so the manager is released while the services and extensions it
    // used still exist.
    ~CFLToolbarMgrTest() override {
        m_world.logic = nullptr;
        m_world.logics.clear();
        // Guarded because m_mgr stays null if MakeObject failed in the constructor.
        if (m_mgr) m_mgr->SetOwner(nullptr);
        m_mgr = nullptr;
        Core().Shutdown();
        vovido::sim::ClearMessageBoxes();
        vovido::sim::ClearFileDialogs();
        zk::sim::ResetElements();
    }

    // Calls the manager directly, not through the session, so the event itself doesn't appear in
    // m_world.fired; only what the manager raises in answer can. Values are stored as 64-bit
    // numbers because keys are typed and a narrower value would not be read under them.
    HRESULT Fire(LONG nEvent, std::initializer_list<std::pair<const char*, ULONGLONG>> u64s) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        for (const auto& [key, value] : u64s) spBag->SetUInt64(key, value);
        return m_mgr->OnEvent(nEvent, spBag);
    }
    // Only type 2 with result 0 counts as a grant of the share: (2, 0, 1) makes ShareState() 1,
    // whereas (1, 0, 1) and (2, 5, 1) leave it at 0. The third value becomes the new share state.
    HRESULT RightGranted(ULONGLONG type, ULONGLONG result, ULONGLONG subType) {
        return Fire(Evt_OnGetVideoRightRet, {{"ul64Arg0", type}, {"ul64Arg1", result}, {"ul64Arg2", subType}});
    }
    // Only (2, 0) sets a pending share going. (1, 0) is the release of another right and (2, 2) is
    // a failed one; both leave the pending fields as they are.
    HRESULT RightReleased(ULONGLONG type, ULONGLONG result) {
        return Fire(Evt_OnReleaseVideoRightRet, {{"ul64Arg0", type}, {"ul64Arg1", result}});
    }
    // The preset 99 is no share state used here, so a getter that writes nothing shows up as 99
    // and can't pass for "no own share", which is 0.
    ULONGLONG ShareState() {
        ULONGLONG v = 99;
        m_mgr->GetShareState(&v);
        return v;
    }
    // A panel in a window as the session's control; the toolbar listener is registered.
    void CreatePanel() {
        m_win = zk::sim::NewWin(L"ChatWin");
        m_panel = NewPanelFake(m_win, kGroup, 3);
        // A fatal assertion in a helper returns from the helper only; the calling test goes on,
        // without the control and without the created event.
        ASSERT_TRUE(m_panel);
        // Set before the event, so that a handler asking the session for its control already finds
        // the panel.
        m_world.control = m_panel.p();
        m_mgr->OnEvent(Evt_OnMainPanelBeCreated, nullptr);
    }
    // Reaches the manager only while it is registered as a toolbar listener, that is from the
    // panel's created event to its destroyed event. Outside that span the command goes nowhere.
    void ToolbarCommand(LONG nEvent, IJMData* pData = nullptr) {
        FOLIO_BROADCAST(ICFToolbarEventExt, OnToolbarEventEx(nEvent, pData));
    }

    // Has to stay ahead of m_scripted: members are built in the order of their declaration, and
    // m_scripted is given the address of m_world.
    World m_world;
    tagConfGlobalInfo m_global;
    ScriptedSession m_scripted;
    CJMComPtr<com::CComObject<CCFLToolbarMgr>> m_mgr;
    // This fake and the two recorders below are made by member initializers, so they exist when
    // the constructor's body registers them.
    CJMComPtr<com::CComObjectNoLock<CSessionService>> m_service = MakeFake<CSessionService>();
    CJMComPtr<com::CComObjectNoLock<CStateRecorder>> m_states = MakeFake<CStateRecorder>();
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> m_reports = MakeFake<CReportRecorder>();
    CJMComPtr<IJMCFMainWinCtrl> m_panel;
    CJMComPtr<IZKWin> m_win;
    std::vector<std::string> m_starts;
};

TEST_F(CFLToolbarMgrTest, DocumentChosenWhileTheScreenIsHeldWaitsForTheSubVideoRelease) {
    CreatePanel();
    // Sub type 1 is the screen, so from here on the own screen share is running.
    ASSERT_EQ(RightGranted(2, 0, 1), S_OK);
    EXPECT_EQ(ShareState(), 1u);
    // Both answers are queued before the command, because the box and the picker are answered
    // while the command is still being handled.
    vovido::sim::QueueMessageBoxAnswer(IDOK);
    vovido::sim::QueueFileDialogChoice({1, L"C:\\docs\\plan.pptx", nullptr});
    ToolbarCommand(CFToolbarDef::TEvent_SharePPT);
    // The screen-to-document box, then the picker; the screen share is told to stop.
    auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Conference_ErrorTips_ScreenToDoc");
    ASSERT_EQ(m_starts.size(), 1u);
    // bStartOrStopShareScreen is absent, which here means "stop the screen". The document keys are
    // present as 0: the document isn't started by this event, though its path already travels
    // along.
    EXPECT_EQ(m_starts[0],
              "bOpenShareScreen=1 bChangeFolio=0 bStartOrStopFolio=0 bChangeSingleWBoard=0 path=C:\\docs\\plan.pptx");
    // The pending types use the same numbers as the share states: 1 screen, 3 document, 4
    // whiteboard.
    EXPECT_EQ(m_global.nPendingSubVideoType, 3);
    EXPECT_EQ(std::wstring(m_global.strPendingDocPath.GetString()), L"C:\\docs\\plan.pptx");

    // The camera's main-video release and a failed release leave the document waiting.
    RightReleased(1, 0);
    RightReleased(2, 2);
    EXPECT_EQ(m_starts.size(), 1u);
    EXPECT_EQ(m_global.nPendingSubVideoType, 3);
    EXPECT_EQ(ShareState(), 1u);
    // The sub-video right's release starts the document.
    RightReleased(2, 0);
    ASSERT_EQ(m_starts.size(), 2u);
    EXPECT_EQ(m_starts[1], "bChangeFolio=1 bStartOrStopFolio=1 path=C:\\docs\\plan.pptx");
    // Type and path are both cleared once the document has been started, so a later release can't
    // start it a second time.
    EXPECT_EQ(m_global.nPendingSubVideoType, 0);
    EXPECT_EQ(std::wstring(m_global.strPendingDocPath.GetString()), L"");
    EXPECT_EQ(ShareState(), 0u);
}

TEST_F(CFLToolbarMgrTest, PendingScreenAndWhiteboardStartOnTheRelease) {
    // A pending screen share without its monitor waits on.
    m_global.nPendingSubVideoType = 1;
    // The bag carries the mode but no monitor, so the first release must raise nothing and keep
    // type 1 for a later one.
    m_global.pPendingShareData = Util::Data::NewData();
    m_global.pPendingShareData->SetDWord("eShareMode", 3);
    RightReleased(2, 0);
    EXPECT_TRUE(m_starts.empty());
    EXPECT_EQ(m_global.nPendingSubVideoType, 1);
    // 0x65 is 101, which is how the monitor reads in the expected text. With this key added, the
    // same release that failed to start the screen before now does.
    m_global.pPendingShareData->SetDWord("hChooseMonitor", 0x65);
    RightReleased(2, 0);
    ASSERT_EQ(m_starts.size(), 1u);
    EXPECT_EQ(m_starts[0], "bOpenShareScreen=1 bStartOrStopShareScreen=1 eShareMode=3 hChooseMonitor=101");
    EXPECT_EQ(m_global.nPendingSubVideoType, 0);
    EXPECT_TRUE(m_global.pPendingShareData) << "the pending bag is kept";

    // The screen's bag from above is still set, yet none of its keys gets into the whiteboard's
    // start event.
    m_global.nPendingSubVideoType = 4;
    RightReleased(2, 0);
    ASSERT_EQ(m_starts.size(), 2u);
    EXPECT_EQ(m_starts[1], "bChangeSingleWBoard=1 bStartOrStopSingelWBoard=1");
    // The whole list is compared, so the whiteboard start reported once and the screen start
    // before it reported nothing.
    EXPECT_EQ(m_reports->reports, std::vector<std::wstring>{L"0x8006EA5"});
    // Nothing pending: nothing raised. Without a bag nothing at all.
    RightReleased(2, 0);
    EXPECT_EQ(m_starts.size(), 2u);
    // A release without a bag is accepted and ignored, unlike event 43 without one, which answers
    // E_INVALIDARG.
    EXPECT_EQ(m_mgr->OnEvent(Evt_OnReleaseVideoRightRet, nullptr), S_OK);
}

TEST_F(CFLToolbarMgrTest, ToolbarStatesFromRightsSharersAndVideos) {
    // bJoined, dwUin and nVideos matter only to the join-or-quit rows. For other members the count
    // decides: joining gives 3 at 16 but nothing at 15, leaving gives 4 at 15 but nothing at 16.
    // The own member gives 1 or 2 whatever the count. The whiteboard right changes the share state
    // to 4 without publishing any toolbar state.
    const struct {
        const char* name;
        LONG nEvent;
        std::vector<std::pair<const char*, ULONGLONG>> u64s;
        BOOL bJoined;
        DWORD dwUin;
        INT nVideos;
        std::vector<LONG> states;
        ULONGLONG shareState;
    } cases[] = {
        {"main-video right", Evt_OnGetVideoRightRet, {{"ul64Arg0", 1}, {"ul64Arg1", 0}, {"ul64Arg2", 1}}, 0, 0, 0, {}, 0},
        {"refused right", Evt_OnGetVideoRightRet, {{"ul64Arg0", 2}, {"ul64Arg1", 5}, {"ul64Arg2", 1}}, 0, 0, 0, {}, 0},
        {"screen right", Evt_OnGetVideoRightRet, {{"ul64Arg0", 2}, {"ul64Arg1", 0}, {"ul64Arg2", 1}}, 0, 0, 0, {5}, 1},
        {"document right", Evt_OnGetVideoRightRet, {{"ul64Arg0", 2}, {"ul64Arg1", 0}, {"ul64Arg2", 3}}, 0, 0, 0, {6}, 3},
        {"whiteboard right", Evt_OnGetVideoRightRet, {{"ul64Arg0", 2}, {"ul64Arg1", 0}, {"ul64Arg2", 4}}, 0, 0, 0, {}, 4},
        {"nobody shares", Evt_OnShareUinChanged, {{"ul64Arg1", 0}}, 0, 0, 0, {8}, 0},
        {"another member shares", Evt_OnShareUinChanged, {{"ul64Arg1", kOther}}, 0, 0, 0, {7}, 0},
        {"the own share", Evt_OnShareUinChanged, {{"ul64Arg1", kSelf}}, 0, 0, 0, {}, 0},
        {"own video joined", Evt_OnUserJoinQuit, {}, TRUE, kSelf, 3, {1}, 0},
        {"own video left", Evt_OnUserJoinQuit, {}, FALSE, kSelf, 3, {2}, 0},
        {"16 joined", Evt_OnUserJoinQuit, {}, TRUE, kOther, 16, {3}, 0},
        {"15 joined", Evt_OnUserJoinQuit, {}, TRUE, kOther, 15, {}, 0},
        {"15 left", Evt_OnUserJoinQuit, {}, FALSE, kOther, 15, {4}, 0},
        {"16 left", Evt_OnUserJoinQuit, {}, FALSE, kOther, 16, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the share state back to 0 between the rows; the recorder is cleared afterwards, so
        // nothing published by this reset counts towards the row.
        m_mgr->OnEvent(Evt_OnSessionEnded, nullptr);
        m_states->states.clear();
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        for (const auto& [key, value] : c.u64s) spBag->SetUInt64(key, value);
        // This event reads other slots with other types, a BOOL, a DWORD and an INT, so it can't
        // be filled through the 64-bit pairs.
        if (c.nEvent == Evt_OnUserJoinQuit) {
            LogicArg::Set(spBag, LogicArg::bArg0, c.bJoined);
            LogicArg::Set(spBag, LogicArg::dwArg0, c.dwUin);
            LogicArg::Set(spBag, LogicArg::nArg0, c.nVideos);
        }
        m_mgr->OnEvent(c.nEvent, spBag);
        EXPECT_EQ(m_states->states, c.states);
        EXPECT_EQ(ShareState(), c.shareState);
    }
    // The session's end forgets the own share.
    RightGranted(2, 0, 3);
    m_mgr->OnEvent(Evt_OnSessionEnded, nullptr);
    EXPECT_EQ(ShareState(), 0u);
}

TEST_F(CFLToolbarMgrTest, PanelCreatedTellsTheToolbarsWhoShares) {
    auto spUserList = MakeFake<CUserList>();
    // Takes the user list's place in lookups by key; its u64Sharer is what the manager learns as
    // the current sharer when the panel is created.
    m_world.logics[com::IidOf<IConfUserListLogic>()] = spUserList->GetUnknown();
    // State 9 needs three things together: another member shares, bHasInvited is FALSE and the
    // adapter's flag is TRUE. Rows three and five each change one of the last two and lose the 9.
    // With sharer 0 nothing is published, although OnShareUinChanged with 0 gives state 8.
    const struct {
        ULONGLONG sharer;
        BOOL bHasInvited;
        BOOL bFlag1;
        std::vector<LONG> states;
    } cases[] = {
        {0, FALSE, TRUE, {}},
        {kSelf, TRUE, TRUE, {5}},
        {kOther, TRUE, TRUE, {7}},
        {kOther, FALSE, TRUE, {7, 9}},
        {kOther, FALSE, FALSE, {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sharer) + "/" + std::to_string(c.bHasInvited) + "/" + std::to_string(c.bFlag1));
        m_states->states.clear();
        spUserList->u64Sharer = c.sharer;
        m_global.bHasInvited = c.bHasInvited;
        m_world.bAdapterFlag1 = c.bFlag1;
        m_mgr->OnEvent(Evt_OnMainPanelBeCreated, nullptr);
        EXPECT_EQ(m_states->states, c.states);
        // Takes back the registration made by the created event, so every round starts
        // unregistered and the count after the loop is 0.
        m_mgr->OnEvent(Evt_OnMainPanelDestroy, nullptr);
    }
    EXPECT_EQ(RegistrationCount(com::IidOf<ICFToolbarEventExt>()), 0u);
}

TEST_F(CFLToolbarMgrTest, ToolbarCommandsBetweenPanelCreatedAndDestroyed) {
    ToolbarCommand(CFToolbarDef::TEvent_OpenCamera);
    EXPECT_TRUE(m_starts.empty()) << "nobody listens before the panel exists";
    CreatePanel();
    // CreatePanel has already sent this event once. Were the manager registered twice, each
    // following command would be carried out twice.
    m_mgr->OnEvent(Evt_OnMainPanelBeCreated, nullptr);
    EXPECT_EQ(RegistrationCount(com::IidOf<ICFToolbarEventExt>()), 1u) << "a second event 11 registers once";
    ToolbarCommand(CFToolbarDef::TEvent_OpenCamera);
    ToolbarCommand(CFToolbarDef::TEvent_CloseCamera);
    EXPECT_EQ(m_starts, (std::vector<std::string>{"bOpenVideo=1 bStartOrStopVideo=1", "bOpenVideo=1 bStartOrStopVideo=0"}));
    // Drops the camera events, so the count below covers only the next two commands. Command 3
    // adds nothing to it.
    m_world.fired.clear();
    ToolbarCommand(CFToolbarDef::TEvent_StartSWBoard);
    ToolbarCommand(3);
    ASSERT_EQ(m_world.fired.size(), 1u);
    EXPECT_EQ(m_world.fired[0].nEvent, Evt_StartSingleWBoard);

    // The screen command asks the chooser; its answer starts the screen share.
    const std::size_t nStarts = folio::testkit::ChooserStarts(Core()).size();
    ToolbarCommand(CFToolbarDef::TEvent_ShareScreen);
    ASSERT_EQ(folio::testkit::ChooserStarts(Core()).size(), nStarts + 1);
    HRESULT hrSink = E_FAIL;
    // The answer's 3 and 0x66 come back as eShareMode=3 and hChooseMonitor=102 in the start event.
    ASSERT_TRUE(folio::testkit::AnswerChooser(Core(), 1, 3, 0x66, &hrSink));
    EXPECT_EQ(m_starts.back(), "bOpenShareScreen=1 bStartOrStopShareScreen=1 eShareMode=3 hChooseMonitor=102");

    // The choose window opens under the frame the command names.
    CJMComPtr<IZKFrame> spSource = zk::sim::NewFrame(L"ShareBtn", m_win);
    CJMComPtr<IJMData> spSourceBag = Util::Data::NewData();
    // The bag gets a plain pointer, so spSource has to outlive the command that reads it.
    spSourceBag->SetPtr("pSourceFrame", spSource.p());
    ToolbarCommand(CFToolbarDef::TEvent_PopupConferenceChooseWin, spSourceBag);
    ASSERT_TRUE(zk::sim::FindInOpenWindows(L"Win_ShareChoose"));
    // The button in the choose window closes the window and raises the same event as the toolbar's
    // own whiteboard command.
    ASSERT_TRUE(zk::sim::Click(zk::sim::FindInOpenWindows(L"ShareWBoardBtn")));
    EXPECT_FALSE(zk::sim::FindInOpenWindows(L"Win_ShareChoose"));
    EXPECT_EQ(m_world.fired.back().nEvent, Evt_StartSingleWBoard);

    m_mgr->OnEvent(Evt_OnMainPanelDestroy, nullptr);
    m_starts.clear();
    ToolbarCommand(CFToolbarDef::TEvent_OpenCamera);
    EXPECT_TRUE(m_starts.empty());
    // Sent directly to OnEvent, so it reaches the manager even though its toolbar registration is
    // gone.
    EXPECT_EQ(m_mgr->OnEvent(Evt_StartOrStopFunction, nullptr), E_INVALIDARG);
}

TEST_F(CFLToolbarMgrTest, DocumentRequestsByTheToolbarAndTheMenu) {
    CreatePanel();
    // Event 43 asking the toolbar to change the document, with its path.
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    // The two HandleByToolbar keys ask the manager to act. It answers by raising a new event 43
    // with the plain keys, and that one is what m_starts records; the request itself bypasses the
    // session.
    spBag->SetBool("bChangeFolioHandleByToolbar", TRUE);
    spBag->SetBool("bStartOrStopFolioHandleByToolbar", TRUE);
    spBag->SetString("bsDocFilePath", L"C:\\b.doc");
    m_mgr->OnEvent(Evt_StartOrStopFunction, spBag);
    ASSERT_FALSE(m_starts.empty());
    EXPECT_EQ(m_starts.back(), "bOpenShareScreen=0 bChangeFolio=1 bStartOrStopFolio=1 bChangeSingleWBoard=0 path=C:\\b.doc");
    // A menu choice without a path opens the picker; a cancelled picker raises nothing.
    m_starts.clear();
    vovido::sim::QueueFileDialogChoice({2, L"", nullptr});
    CJMComPtr<IJMData> spEmpty = Util::Data::NewData();
    m_mgr->OnConfActionSelect(kGroup, kConfActionShareDoc, spEmpty);
    // One dialog in all, so the request above, which brought its own path, opened no picker.
    EXPECT_EQ(vovido::sim::FileDialogs().size(), 1u);
    EXPECT_TRUE(m_starts.empty());
    // While the whiteboard runs the document waits for its release.
    RightGranted(2, 0, 4);
    CJMComPtr<IJMData> spChosen = Util::Data::NewData();
    spChosen->SetString("strFilePath", L"C:\\c.xls");
    m_mgr->OnConfActionSelect(kGroup, kConfActionShareDoc, spChosen);
    ASSERT_EQ(m_starts.size(), 1u);
    EXPECT_EQ(m_starts[0], "bOpenShareScreen=0 bChangeFolio=0 bStartOrStopFolio=0 bChangeSingleWBoard=1 path=C:\\c.xls");
    EXPECT_EQ(m_global.nPendingSubVideoType, 3);
    // Any other own share kind refuses silently.
    m_starts.clear();
    // 7 is neither screen, document nor whiteboard. The choice brings a valid path, so the refusal
    // can only come from the share state.
    RightGranted(2, 0, 7);
    m_mgr->OnConfActionSelect(kGroup, kConfActionShareDoc, spChosen);
    EXPECT_TRUE(m_starts.empty());
}

TEST_F(CFLToolbarMgrTest, ConfStatusByTheOwnShare) {
    m_global.bCameraOn = TRUE;
    m_global.nUIMode = 2;
    m_global.pszCurDocPath = L"C:\\d.ppt";
    // Replaces the fixture's hook and plays the part that answers the slide query: the manager
    // raises the event with a bag and reads nPPTCurIndex back from it, here 4.
    m_world.onFired = [](LONG nEvent, IJMData* pData) {
        if (nEvent == Evt_OnPPTCurIndex && pData != nullptr) pData->SetInt("nPPTCurIndex", 4);
    };
    EXPECT_EQ(m_mgr->GetConfStatus(nullptr), E_FAIL);
    RightGranted(2, 0, 3);
    tagLastConfStatus status;
    ASSERT_EQ(m_mgr->GetConfStatus(&status), S_OK);
    EXPECT_EQ(status.valid, 1u);
    EXPECT_TRUE(status.bVideo);
    EXPECT_TRUE(status.bFolio);
    EXPECT_FALSE(status.bScreenShare);
    EXPECT_EQ(std::wstring(status.FilePath()), L"C:\\d.ppt");
    EXPECT_EQ(status.nPPTIndex, 4);
    EXPECT_TRUE(status.bAudioMainPanel);
    RightGranted(2, 0, 4);
    // A fresh structure, so no flag or path of the document status can be mistaken for the
    // whiteboard's.
    tagLastConfStatus whiteboard;
    // With nUIMode 2 bAudioMainPanel was set, with 1 it is not.
    m_global.nUIMode = 1;
    ASSERT_EQ(m_mgr->GetConfStatus(&whiteboard), S_OK);
    EXPECT_TRUE(whiteboard.bWhiteBoardShare);
    EXPECT_FALSE(whiteboard.bFolio);
    EXPECT_FALSE(whiteboard.bAudioMainPanel);
}

TEST_F(CFLToolbarMgrTest, ViewAssistFrameFollowsTheFirstViewAndItsExitButton) {
    CreatePanel();
    CJMComPtr<IZKElement> spAssist = zk::sim::FindInOpenWindows(L"ViewFrameAssist");
    ASSERT_TRUE(spAssist);
    // A document view that wants the assist frame.
    auto spDoc = MakeFake<CFakeVideoCtrl>();
    spDoc->Setup(kOther, kViewTypeShared);
    // The one setting in which spDoc differs from spShare further down; owner and view type are
    // the same.
    spDoc->bNeedAssist = true;
    CJMComPtr<ICFVideoLayoutCtrl> spLayoutCtrl = GetPanelPart<ICFVideoLayoutCtrl>(m_panel, kPanelPartVideoLayout);
    ASSERT_TRUE(spLayoutCtrl);
    ASSERT_EQ(spLayoutCtrl->AddVideoCtrl(spDoc), S_OK);
    EXPECT_FALSE(zk::sim::StateOf(spAssist).hidden) << "the document view wants the assist frame";
    // The exit button makes the first view leave its shared content.
    CJMComPtr<IUnknown> spLayout;
    // Reaches the layout by the main window's element number, a second way beside GetPanelPart
    // above.
    ASSERT_EQ(m_panel->GetMainWinElement(7, &spLayout), S_OK);
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    com::QueryTo<ICFVideoLayoutCtrl>(spLayout.p())->GetVideoCtrlList(&views);
    ASSERT_EQ(views.size(), 1u);
    int nLeaves = 0;
    // Counts whatever OnZKEvent brings. It doesn't look at the event number, because it is added
    // for kViewEvt_LeaveShare alone.
    class CLeaveListener : public com::CComObjectRootEx, public IZKEventListener {
    public:
        FOLIO_COM_MAP(CLeaveListener, IZKEventListener)
        int* pCount = nullptr;
        HRESULT STDMETHODCALLTYPE OnZKEvent(DWORD, IZKElement*, IJMData*) override {
            ++*pCount;
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE OnZKNameEvent(LPCWSTR, IZKElement*, IJMData*) override { return S_OK; }
    };
    auto spListener = MakeFake<CLeaveListener>();
    // A plain pointer to a local, so nLeaves has to exist for as long as the view can still send
    // events to the listener.
    spListener->pCount = &nLeaves;
    com::QueryTo<IZKEventSupporter>(views[0].p())->AddEventListener(kViewEvt_LeaveShare, spListener);
    ASSERT_TRUE(zk::sim::Click(zk::sim::FindInOpenWindows(L"ExitShareBtn")));
    EXPECT_EQ(nLeaves, 1);
    EXPECT_EQ(m_reports->reports, std::vector<std::wstring>{L"0X8004E63"});
    // A watched share and a video do not want it: the frame hides.
    ASSERT_EQ(spLayoutCtrl->DelVideoCtrl(spDoc), S_OK);
    auto spShare = MakeFake<CFakeVideoCtrl>();
    spShare->Setup(kOther, kViewTypeShared);
    ASSERT_EQ(spLayoutCtrl->AddVideoCtrl(spShare), S_OK);
    EXPECT_TRUE(zk::sim::StateOf(spAssist).hidden);
    ASSERT_EQ(spLayoutCtrl->DelVideoCtrl(spShare), S_OK);
    ASSERT_TRUE(host::AddLayoutVideo(Core(), m_panel, kOther, 2));
    EXPECT_TRUE(zk::sim::StateOf(spAssist).hidden);
}

}  // namespace
