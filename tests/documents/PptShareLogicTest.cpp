// The presentation share session against the helper's side of the shared block: preparing,
// opening (live capture or slide pictures), the helper's callbacks, paging, the preview's frame
// cache, the mask over captured frames on the engine's thread, and the stop.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ClassAliases.h"
#include "ConfLogicEvents.h"
#include "ConfStubs.h"
#include "DocAppRegistry.h"
#include "HostFixture.h"
#include "MainWinFakes.h"
#include "PptHelperView.h"
#include "PptShareBlock.h"
#include "ReportExt.h"
#include "ShareFakes.h"
#include "ShareViewEvents.h"
#include "base/CoreUtil.h"
#include "calyx/VideoEngineSim.h"
#include "documents/PageFileKit.h"
#include "documents/annotation/CFFolioSink.h"
#include "documents/ppt/IPCSDocMgr.h"
#include "documents/share/PptShareLogic.h"
#include "hearth/DataUtil.h"
#include "hearth/FileUtil.h"
#include "keelson/sim.h"
#include "vovido/MessageBox.h"
#include "vovido/MessageBoxSim.h"
#include "win/DisplaySim.h"
#include "win/FileApi.h"
#include "win/Foreground.h"
#include "win/ProcessSim.h"
#include "win/ProcessorSim.h"
#include "win/sim.h"
#include "zk/MsgBoxEx.h"
#include "zk/MsgBoxExSim.h"
#include "zk/sim.h"

namespace {

namespace Block = PptShareBlock;
using folio::test::MakeFake;

// Three distinct values, so a word that lands in the wrong place shows up. The first is the
// logged-in account, the second the room's number, the third the attribute word the open command
// must carry.
constexpr DWORD kSelfUin = 4242;
constexpr DWORD kGroup = 30001;
constexpr DWORD kAttribute = 0x11;

using folio::test::HelperView;

// The room the session asks for its account, chat type and attribute word.
class CRoom : public folio::test::CConfRoomInfoStub {
public:
    DWORD dwAttr1 = kAttribute;
    HRESULT STDMETHODCALLTYPE get_Uin(DWORD* p) override {
        *p = kGroup;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ChatType(DWORD* p) override {
        *p = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Attr1(DWORD* p) override {
        *p = dwAttr1;
        return S_OK;
    }
};

class CRoomSession : public folio::test::CConfSessionStub {
public:
    CJMComPtr<IConfRoomInfo> spRoom;
    // The out pointer is cleared before the room is checked, so a caller that ignores E_FAIL still
    // reads null rather than an old value.
    HRESULT STDMETHODCALLTYPE GetRoomInfo(IConfRoomInfo** pp) override {
        *pp = nullptr;
        return spRoom ? spRoom.CopyTo(pp) : E_FAIL;
    }
};

// The session's owner as the sink shows it.
class COwner {
public:
    // These three pointers start out null, and the getters below answer E_FAIL until the fixture
    // fills them in.
    CJMComPtr<IZKElement> spMainWin;
    CJMComPtr<IAVGVideoLogic> spVideo;
    CJMComPtr<IConfSession> spSession;
    // Just the event number is kept; both pointers that come with it are ignored. The tests
    // compare the whole list, so {0} means the owner was told once, and an empty list means it was
    // told nothing.
    std::vector<LONG> folioEvents;
    HRESULT OnFolioEvent(LONG nEvent, void*, void*) {
        folioEvents.push_back(nEvent);
        return S_OK;
    }
    HRESULT OnRaiseLogicEvent(LONG, IJMData*) { return S_OK; }
    HRESULT OnGetMainWin(IZKElement** pp) { return spMainWin ? spMainWin.CopyTo(pp) : E_FAIL; }
    HRESULT OnGetVideoLogic(IAVGVideoLogic** pp) { return spVideo ? spVideo.CopyTo(pp) : E_FAIL; }
    HRESULT OnGetConfSession(IConfSession** pp) { return spSession ? spSession.CopyTo(pp) : E_FAIL; }
};

// Runs a real CCFPptShareLogic against simulated Windows, engine and UI, with the test playing the
// helper through HelperView. What the session does is read back from the block's command words,
// the engine's call list, the view's elements and the owner's events. Time moves when the test
// calls Advance.
class PptShareLogicTest : public folio::testkit::HostFixture {
protected:
    // The resets come first because ResetPlatform clears the registry and the processes: run
    // later, it would wipe the presentation program and the helper registered further down.
    PptShareLogicTest() {
        keelson::sim::Reset();
        keelson::sim::SetSelfUin(kSelfUin);
        ResetPlatform();
        zk::sim::ResetElements();
        vovido::sim::ClearMessageBoxes();
        zk::sim::ClearMsgBoxesEx();
        calyx::sim::ClearVideoRenderCalls();
        std::filesystem::create_directories(m_root.Path());
        // The session's cache folder is found under this alias, so CacheDir() must be built from
        // the same root. The path is widened character by character, which is right for plain
        // ASCII paths.
        hearth::sim::SetPathAlias(L"GlobalSysRoot", std::wstring(m_root.Path().begin(), m_root.Path().end()));
        hearth::sim::SetPathAlias(CoreGetPluginName().GetString(), L"/opt/folio");
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        folio::testkit::AddConfiguredClassAliases(Core());
        folio::testkit::OfferMainWinFakes(Core());
        Core().RegisterObjectFactory(com::IidOf<IAVSDKVideoRender>(), &calyx::sim::CreateVideoRender);
        Core().RegisterObjectFactory(com::IidOf<IJMMsgBoxEx>(), zk::sim::CreateMsgBoxEx);
        com::MakeObject(m_spReports);
        // The recorder is registered as an extension so that reports reach m_spReports, where
        // TakeReports picks them up.
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_spReports->GetUnknown());
        folio::test::InstallDocApp(HKEY_LOCAL_MACHINE, folio::test::kPowerPointKey, L"C:\\Programs\\POWERPNT.EXE");
        // The callback runs when the simulated helper starts and keeps its process id. AnswerOpen
        // needs that id to create a show window belonging to the helper.
        win::sim::RegisterProgram(IPCSDocMgr::HelperPath().GetString(), [this](DWORD pid) { m_helperPid = pid; });

        m_spWin = zk::sim::NewWin(L"ChatWin");
        m_spPanel = folio::test::NewPanelFake(m_spWin, kGroup, 3);
        m_owner.spMainWin = com::QueryTo<IZKElement>(m_spPanel.p());
        m_owner.spVideo = calyx::sim::NewVideoLogic(m_script);
        auto spRoom = MakeFake<CRoom>();
        m_pRoom = spRoom.p();
        auto spSession = MakeFake<CRoomSession>();
        spSession->spRoom = static_cast<IConfRoomInfo*>(spRoom.p());
        m_owner.spSession = static_cast<IConfSession*>(spSession.p());
        // The sink forwards to m_owner, and its handlers are bound before the session gets the
        // sink, so no early request finds one missing.
        m_spSink->BindOnFolioEvent(&COwner::OnFolioEvent);
        m_spSink->BindOnRaiseLogicEvent(&COwner::OnRaiseLogicEvent);
        m_spSink->BindOnGetMainWin(&COwner::OnGetMainWin);
        m_spSink->BindOnGetVideoLogic(&COwner::OnGetVideoLogic);
        m_spSink->BindOnGetConfSession(&COwner::OnGetConfSession);

        m_pLogic = new CCFPptShareLogic();
        // The fixture's own reference, given back by the Release in the destructor.
        m_pLogic->AddRef();
        m_pLogic->SetSink(m_spSink.p());
    }
    // The session goes first, while the sink, owner and panel it may still call are alive. The
    // document manager is reached through GetInstance and outlives a test, so it is shut down here
    // to keep its state from the next one. The owner then drops its references before the panel is
    // destroyed, and the core closes last.
    ~PptShareLogicTest() override {
        if (m_pLogic != nullptr) m_pLogic->Release();
        IPCSDocMgr::GetInstance()->UnInit();
        m_spSink.Teardown();
        m_owner = COwner{};
        if (m_spPanel) m_spPanel->Destroy();
        m_spPanel = nullptr;
        m_spWin = nullptr;
        zk::sim::ResetElements();
        hearth::sim::SetPathAlias(CoreGetPluginName().GetString(), L"");
        hearth::sim::SetPathAlias(L"GlobalSysRoot", L"");
        ResetPlatform();
        Core().Shutdown();
    }
    // Runs before and after each test. Setting the version to 10.0 here also undoes a test that
    // picked another Windows version.
    static void ResetPlatform() {
        win::sim::ResetCreatedProcesses();
        win::sim::ResetProcesses();
        win::sim::ResetDisplay();
        win::sim::ClearRegistry();
        win::sim::ClearFiles();
        win::sim::SetOSVersion(10, 0);
    }

    CCFPptShareLogic& Logic() { return *m_pLogic; }
    std::string CacheDir() const { return m_root.Path() + "/Conference/PowerPoint"; }
    // Hands over the calls made since the last take and empties the list, so the next comparison
    // sees new calls alone. The explicit clear is needed because a moved-from vector has no
    // guaranteed contents.
    std::vector<std::string> TakeEngineCalls() {
        auto out = std::move(m_script->calls);
        m_script->calls.clear();
        return out;
    }
    // The reports of the open (the annotation toolbar sends its own).
    std::vector<std::wstring> TakeReports() {
        // Keeps codes that begin with 0X8004BF, such as 0X8004BF5, and the single code 0X8005086.
        // The other reports are thrown away too, since the recorder is emptied as a whole.
        std::vector<std::wstring> out;
        for (const std::wstring& report : m_spReports->reports)
            if (report.starts_with(L"0X8004BF") || report == L"0X8005086") out.push_back(report);
        m_spReports->reports.clear();
        return out;
    }
    // The text has the form "2/5", slide shown and slide count. Without a view or its page element
    // the result is "?", which makes a comparison fail readably instead of crashing.
    std::wstring PageNum() {
        CJMComPtr<IZKElement> spPage;
        if (!Logic().ViewCtrl() || FAILED(Logic().ViewCtrl()->GetChildElement(3, &spPage))) return L"?";
        return zk::sim::StateOf(spPage).text;
    }
    // Stands for a user's click in the share view, so there must be a view: call it after a
    // prepare that worked.
    void FireView(DWORD dwEvent) {
        zk::sim::FireEvent(com::QueryTo<IZKElement>(static_cast<ICFVideoCtrl*>(Logic().ViewCtrl())), dwEvent,
                           nullptr);
    }
    // Slide numbers count from 1. Before the open the session remembers the index and uses it once
    // the file is open; during a live share it becomes a go-to command for the helper, and with
    // slide pictures it changes the page directly.
    HRESULT RaiseResume(INT nIndex) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nPPTIndex", nIndex);
        return Logic().OnLogicEvent(Evt_OnResumePPTIndex, spBag);
    }
    // Prepared and asked to open "deck.pptx": the open command waits in the block.
    void PrepareAndOpen() {
        // A failed ASSERT leaves this helper but not the test that called it, so after a failure
        // here the later steps still run and may report follow-up failures. Look at the first
        // failure.
        ASSERT_EQ(Logic().PrepareShare(), S_OK);
        ASSERT_EQ(Logic().StartAfterShareRightOK(L"D:\\talks\\deck.pptx"), S_OK);
        ASSERT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Opening);
    }
    // The helper answers the open with a show window of its own.
    void AnswerOpen(DWORD dwResult, DWORD dwCount, DWORD dwSlide = 1, DWORD dwWidth = 800, DWORD dwHeight = 600) {
        // Needs m_helper to be set and the helper process to have been started, since the window
        // is created under m_helperPid.
        m_hShow = win::sim::AddForeignWindow(L"screenClass", m_helperPid);
        // The handle travels as a 32-bit word. The value 7 has no role in the share itself; it is
        // there to be recognised later as GetComError. Width and height end up in the encoder's
        // parameters, 800 and 600 by default.
        m_helper->Callback(Block::Cb::kOpenResult,
                           {{Block::Cb::kResult, dwResult},
                            {Block::Cb::kValue, 7},
                            {Block::Cb::kWindow, static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(m_hShow))},
                            {Block::Cb::kSlide, dwSlide},
                            {Block::Cb::kSlideCount, dwCount},
                            {Block::Cb::kWidth, dwWidth},
                            {Block::Cb::kHeight, dwHeight}});
        // The session takes up the record as time passes, not when it is written, so without this
        // step the caller would still see the old state.
        Advance(100);
    }
    // Words left out read as 0, because Callback clears the record first. Like AnswerOpen it needs
    // m_helper and lets time pass so that the session has acted on return.
    void HelperSays(DWORD dwCode, std::vector<std::pair<std::size_t, DWORD>> words = {}) {
        m_helper->Callback(dwCode, std::move(words));
        Advance(100);
    }
    // The slide pictures the helper exported, "deck<n>.JPG", each of its own colour.
    void WriteSlides(int nCount) {
        // The folder is made here because the pictures are written before the session has had its
        // chance to create it. Numbering starts at 1, and "deck" must match the name of the file
        // PrepareAndOpen asks for.
        std::filesystem::create_directories(CacheDir());
        for (int i = 1; i <= nCount; ++i)
            folio::test::WriteBytes(CacheDir() + "/deck" + std::to_string(i) + ".JPG", folio::test::MakeJpeg(32, 24, i));
    }
    // The helper's view is opened after the prepare, so it joins the block the session is already
    // using. Five slides and the default size of 800 by 600 are what the tests on a live share
    // count on.
    void Live() {
        PrepareAndOpen();
        m_helper.emplace();
        AnswerOpen(Block::Cb::kSuccess, 5);
        ASSERT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Live);
    }
    void Pictures(int nCount) {
        // The pictures must be on disk before the answer arrives, because handling the answer
        // draws the first one straight away.
        WriteSlides(nCount);
        PrepareAndOpen();
        m_helper.emplace();
        AnswerOpen(Block::Cb::kPictures, static_cast<DWORD>(nCount));
        ASSERT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Pictures);
    }

    folio::test::TempDir m_root;
    // Shared with the simulated video logic, which writes its calls and input frames here for the
    // tests to read.
    std::shared_ptr<calyx::sim::VideoEngineScript> m_script = std::make_shared<calyx::sim::VideoEngineScript>();
    CJMComPtr<com::CComObjectNoLock<folio::test::CReportRecorder>> m_spReports;
    CJMComPtr<IZKWin> m_spWin;
    CJMComPtr<IJMCFMainWinCtrl> m_spPanel;
    CRoom* m_pRoom = nullptr;
    // Declared before m_spSink, which holds its address: members are destroyed in reverse order,
    // so the owner outlives the sink.
    COwner m_owner;
    CCFFolioSinkPtr<COwner> m_spSink{&m_owner};
    CCFPptShareLogic* m_pLogic = nullptr;
    // Empty until a test opens the helper's side. AnswerOpen and HelperSays use it unchecked, so
    // emplace comes first.
    std::optional<HelperView> m_helper;
    DWORD m_helperPid = 0;
    HWND m_hShow = nullptr;
};

TEST_F(PptShareLogicTest, PrepareNeedsThePresentationProgramAndTheHelper) {
    // Takes away the program the constructor installed. The prepare then fails at its first check,
    // before any process is started, as the empty process list below confirms.
    win::sim::ClearRegistry();
    EXPECT_EQ(Logic().PrepareShare(), E_FAIL);
    EXPECT_EQ(Logic().GetLogicNode(TRUE), 52u);
    auto boxes = zk::sim::MsgBoxesEx();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, L"Conference_PptToolbar_OldVsersion_MessageBox");
    EXPECT_EQ(boxes[0].pParent, static_cast<IUnknown*>(m_owner.spMainWin.p()));
    EXPECT_TRUE(win::sim::CreateProcessCalls().empty());

    // The presentation program is back, so the helper that cannot be started is the one thing left
    // to fail. The error the session reports is the one Windows gives for a missing file.
    folio::test::InstallDocApp(HKEY_LOCAL_MACHINE, folio::test::kPowerPointKey, L"C:\\Programs\\POWERPNT.EXE");
    win::sim::RegisterProgram(IPCSDocMgr::HelperPath().GetString(), nullptr);
    EXPECT_EQ(Logic().PrepareShare(), E_FAIL) << "no helper";
    EXPECT_EQ(Logic().GetLogicNode(TRUE), 54u);
    EXPECT_EQ(Logic().GetComNode(TRUE), 203u);
    EXPECT_EQ(Logic().GetComError(TRUE), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(Logic().ViewCtrl(), nullptr);

    // A presentation program still running: the user is asked and keeps it.
    win::sim::RegisterProgram(IPCSDocMgr::HelperPath().GetString(), [this](DWORD pid) { m_helperPid = pid; });
    // A top-level window of this class, owned by a running POWERPNT.EXE, is what makes the session
    // ask the user.
    win::sim::AddForeignWindow(L"PPTFrameClass", win::sim::StartProcess(L"POWERPNT.EXE"));
    // The answer is queued beforehand because the box is answered inside PrepareShare, and the
    // test gets no turn in between.
    vovido::sim::QueueMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(Logic().PrepareShare(), E_FAIL);
    EXPECT_EQ(Logic().GetComNode(TRUE), 202u);
    const auto shown = vovido::sim::MessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, L"Conference_PptCheck_CloseCurrPpt");
    EXPECT_EQ(shown[0].caption, L"Conference_PptCheck_Prompt");
    // The low four bits of a message box type select its buttons. Masking keeps the check
    // independent of icon and other flags.
    EXPECT_EQ(shown[0].uType & 0xF, MB_OKCANCEL);
}

TEST_F(PptShareLogicTest, FrameOfThePreviousSessionIsSentUntilThePrepareFails) {
    // Four by two pixels at four bytes each, 32 bytes in all.
    std::vector<BYTE> last(4 * 2 * 4, 0x33);
    const SIZE size{4, 2};
    EXPECT_EQ(Logic().SetLastFrame(&last, &size), 1);
    win::sim::ClearRegistry();
    EXPECT_EQ(Logic().PrepareShare(), E_FAIL);
    const auto calls = TakeEngineCalls();
    // Three calls start sending the old frame and the fourth undoes that. The encoder parameters
    // in calls[1] are not compared.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "SetVideoSrcType 2");
    EXPECT_EQ(calls[2], "StartEncode");
    EXPECT_EQ(calls[3], "StopEncode") << "what the failed prepare started";

    folio::test::InstallDocApp(HKEY_LOCAL_MACHINE, folio::test::kPowerPointKey, L"C:\\Programs\\POWERPNT.EXE");
    EXPECT_EQ(Logic().PrepareShare(), S_OK);
    EXPECT_EQ(TakeEngineCalls().back(), "StartEncode") << "kept while the file opens";
    // The frame survives both the failed prepare and the successful one, so a later session could
    // be handed it in turn.
    std::vector<BYTE> got;
    SIZE gotSize{};
    EXPECT_EQ(Logic().GetLastFrame(&got, &gotSize), S_OK);
    EXPECT_EQ(got, last);
    EXPECT_EQ(gotSize.cx, 4);
    Logic().StopShare(FALSE);
    // StopEncode stands alone: neither capture nor preview had been started yet, so there is
    // nothing else to take down. Compare the four calls that end a live share.
    EXPECT_EQ(TakeEngineCalls(), (std::vector<std::string>{"StopEncode"})) << "a stop before the open ends it";
}

TEST_F(PptShareLogicTest, PrepareShowsTheViewInTheLayoutAndTheRefusedRightTakesItAway) {
    ASSERT_EQ(Logic().PrepareShare(), S_OK);
    EXPECT_EQ(Logic().GetLogicNode(FALSE), 55u);
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Prepared);
    EXPECT_EQ(win::sim::CreateProcessCalls().size(), 1u);
    ASSERT_NE(Logic().ViewCtrl(), nullptr);
    CJMComPtr<IZKElement> spLoading;
    ASSERT_EQ(Logic().ViewCtrl()->GetChildElement(7, &spLoading), S_OK);
    EXPECT_FALSE(zk::sim::StateOf(spLoading).hidden) << "view state 1: loading";
    // The view must sit in the panel's own layout, not merely exist. It is compared through the
    // same interface ViewCtrl returns, because two interfaces of one object can have different
    // addresses.
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = GetPanelPart<ICFVideoLayoutCtrl>(m_spPanel, kPanelPartVideoLayout);
    ASSERT_TRUE(spLayout);
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    spLayout->GetVideoCtrlList(&views);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(com::QueryTo<IJMPptViewCtrl>(views[0].p()).p(), Logic().ViewCtrl());
    EXPECT_EQ(Logic().PrepareShare(), S_OK) << "a second prepare keeps the helper";
    EXPECT_EQ(win::sim::CreateProcessCalls().size(), 1u);

    // Opened before the refusal so that the block stays mapped here and the stop command can still
    // be read after the session has let go.
    HelperView helper;
    EXPECT_EQ(Logic().OnShareRightResult(FALSE), S_OK);
    EXPECT_EQ(Logic().GetLogicNode(TRUE), 56u);
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Idle);
    EXPECT_EQ(Logic().ViewCtrl(), nullptr);
    EXPECT_EQ(helper.Word(Block::Cmd::kCode), Block::Cmd::kStop) << "the helper is told to stop";
    views.clear();
    spLayout->GetVideoCtrlList(&views);
    EXPECT_TRUE(views.empty());
    EXPECT_TRUE(m_owner.folioEvents.empty()) << "a refused right is the manager's own doing";
}

TEST_F(PptShareLogicTest, OpenCommandAndTheLiveShare) {
    // Replaces the fixture's 10.0 for this test; ResetPlatform sets it back at the end.
    win::sim::SetOSVersion(5, 1);
    PrepareAndOpen();
    // Opening the view after the command was written is fine: a command stays in the block until
    // the helper sets its code to 0, which TakeCommand does below.
    HelperView helper;
    EXPECT_EQ(helper.Word(Block::Cmd::kCode), Block::Cmd::kOpen);
    EXPECT_EQ(helper.CommandText(Block::Cmd::kPath), L"D:\\talks\\deck.pptx");
    const std::string cache = CacheDir();
    EXPECT_EQ(helper.CommandText(Block::Cmd::kCacheFolder), std::wstring(cache.begin(), cache.end()));
    EXPECT_TRUE(std::filesystem::is_directory(CacheDir())) << "made before the open";
    EXPECT_EQ(helper.Word(Block::Cmd::kAttribute), kAttribute);
    EXPECT_EQ(helper.Word(Block::Cmd::kAccount), kSelfUin);
    EXPECT_EQ(Logic().GetLogicNode(FALSE), 81u);
    helper.TakeCommand();

    // A second open while the first is still being opened stops the share.
    ASSERT_EQ(RaiseResume(3), S_OK) << "remembered for after the open";
    // Drops the calls made so far, so the list compared below holds what the helper's answer
    // caused and nothing earlier.
    TakeEngineCalls();
    m_helper.emplace();
    AnswerOpen(Block::Cb::kSuccess, 5);
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Live);
    EXPECT_EQ(Logic().GetLogicNode(FALSE), 83u);
    EXPECT_EQ(Logic().GetComNode(FALSE), 300u);
    // This is the value word AnswerOpen put in the callback record.
    EXPECT_EQ(Logic().GetComError(FALSE), 7u);
    EXPECT_EQ(TakeReports(), (std::vector<std::wstring>{L"0X8004BF5"}));
    // Order matters here as well as content: the encoder gets the size from the callback, 800 by
    // 600, and starts before the preview is switched on, and capture comes last.
    EXPECT_EQ(TakeEngineCalls(),
              (std::vector<std::string>{"SetVideoSrcType 2", "SetEncodeParam 800 600 10 3", "StartEncode",
                                        "SetPreviewRender 1 1", "EnablePreview 1", "SetCaptureWindow 1 0,0,0,0 1",
                                        "StartCapture"}));
    const auto renderCalls = calyx::sim::VideoRenderCalls();
    EXPECT_NE(std::find(renderCalls.begin(), renderCalls.end(), "BindTarget 0 PptWin"), renderCalls.end());
    EXPECT_NE(std::find(renderCalls.begin(), renderCalls.end(), "AddOverlay 0 ToolbarPanel"), renderCalls.end());
    // Slide 3 was asked for, yet the page still reads 1. While live, the number follows what the
    // helper reports; the go-to command checked next is just a request.
    EXPECT_EQ(PageNum(), L"1/5");
    EXPECT_EQ(m_helper->Word(Block::Cmd::kCode), Block::Cmd::kGoTo) << "the start slide";
    EXPECT_EQ(m_helper->Word(Block::Cmd::kSlide), 3u);
    HWND hTop = nullptr;
    m_spWin->GetHWND(&hTop);
    EXPECT_EQ(GetForegroundWindow(), hTop) << "the conference window comes to the front";

    // Paging goes to the helper; its slide notice moves the page number.
    FireView(kShareViewEvt_PageForward);
    EXPECT_EQ(m_helper->Word(Block::Cmd::kCode), Block::Cmd::kNext);
    FireView(kShareViewEvt_PageBack);
    EXPECT_EQ(m_helper->Word(Block::Cmd::kCode), Block::Cmd::kPrevious);
    EXPECT_EQ(RaiseResume(4), S_OK);
    EXPECT_EQ(m_helper->Word(Block::Cmd::kSlide), 4u);
    // The helper's notice is what moves both the page number and the annotation page, which keeps
    // drawings on the slide actually shown.
    HelperSays(Block::Cb::kSlideChanged, {{Block::Cb::kSlide, 4}});
    EXPECT_EQ(PageNum(), L"4/5");
    EXPECT_EQ(Logic().Annotation().GetCurPage(), 4);

    // The user's stop in the view.
    TakeEngineCalls();
    FireView(kShareViewEvt_Exit);
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Idle);
    // Capture stops before the encoder it feeds, and the preview is switched off before its render
    // is taken away.
    EXPECT_EQ(TakeEngineCalls(), (std::vector<std::string>{"StopCapture", "StopEncode", "EnablePreview 0",
                                                           "SetPreviewRender 0 0"}));
    EXPECT_EQ(m_helper->Word(Block::Cmd::kCode), Block::Cmd::kStop);
    EXPECT_EQ(m_owner.folioEvents, (std::vector<LONG>{0}));
    EXPECT_FALSE(std::filesystem::exists(CacheDir())) << "the cache goes with the control";
}

TEST_F(PptShareLogicTest, SecondOpenWhileOpeningStopsTheShare) {
    PrepareAndOpen();
    // The call returns S_OK even though it ends the share, so the state and the owner's event are
    // what show the outcome.
    ASSERT_EQ(Logic().StartAfterShareRightOK(L"D:\\talks\\other.pptx"), S_OK);
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Idle);
    EXPECT_TRUE(HasLog(L"Calyx|CCFPptShareLogic", L"请稍后重试"));
    EXPECT_EQ(m_owner.folioEvents, (std::vector<LONG>{0}));
}

TEST_F(PptShareLogicTest, PathsTooLongForTheCommandRefuseTheOpen) {
    ASSERT_EQ(Logic().PrepareShare(), S_OK);
    HelperView helper;
    // At 260 characters the path no longer fits the command's text field. The session stops
    // instead of sending a shortened path, and here too the return value is S_OK.
    ASSERT_EQ(Logic().StartAfterShareRightOK(CJMStringW(std::wstring(260, L'a'))), S_OK);
    EXPECT_EQ(helper.Word(Block::Cmd::kCode), Block::Cmd::kStop) << "no open sent: the share stopped";
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Idle);
    EXPECT_EQ(m_owner.folioEvents, (std::vector<LONG>{0}));
}

TEST_F(PptShareLogicTest, OpenResultsAndTheirReports) {
    struct Case {
        DWORD dwResult;
        const wchar_t* report;
        int state;
    };
    // The result codes are spelled out as numbers to pin the values exchanged with the helper. 300
    // leads to live capture and 301 to pictures; the rest end the share, each with its own report,
    // including 999, which is treated as a failure as well.
    const Case cases[] = {
        {300, L"0X8004BF5", CCFPptShareLogic::ShareState_Live},
        {301, L"0X8004BF6", CCFPptShareLogic::ShareState_Pictures},
        {304, L"0X8004BF7", CCFPptShareLogic::ShareState_Idle},
        {305, L"0X8004BF8", CCFPptShareLogic::ShareState_Idle},
        {306, L"0X8004BF9", CCFPptShareLogic::ShareState_Idle},
        {999, L"0X8004BFA", CCFPptShareLogic::ShareState_Idle},
    };
    // The rounds use one and the same session, so this also shows that it can be prepared again
    // after a failure or a stop. Events, boxes and engine calls are cleared per round to keep the
    // counts exact.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwResult);
        m_owner.folioEvents.clear();
        zk::sim::ClearMsgBoxesEx();
        // Written anew in each round because the cache folder is deleted when the share's view
        // goes.
        WriteSlides(2);
        PrepareAndOpen();
        m_helper.emplace();
        AnswerOpen(c.dwResult, 2);
        EXPECT_EQ(Logic().GetShareState(), c.state);
        if (c.state == CCFPptShareLogic::ShareState_Idle) {
            // A failed open sends two reports, the one for its result and then 0X8005086; an open
            // that worked sends the first kind alone.
            EXPECT_EQ(TakeReports(), (std::vector<std::wstring>{c.report, L"0X8005086"}));
            EXPECT_EQ(Logic().GetLogicNode(TRUE), 82u);
            EXPECT_EQ(Logic().GetComNode(TRUE), c.dwResult);
            EXPECT_EQ(m_owner.folioEvents, (std::vector<LONG>{0}));
            ASSERT_EQ(zk::sim::MsgBoxesEx().size(), 1u);
            EXPECT_EQ(zk::sim::MsgBoxesEx()[0].prompt, L"Conference_PptToolbar_OpenFileFailed_MessageBox");
        } else {
            EXPECT_EQ(TakeReports(), (std::vector<std::wstring>{c.report}));
            EXPECT_EQ(Logic().StopShare(FALSE), S_OK);
            // Discards whatever the stop reported, so that the next round's comparison starts from
            // an empty list.
            TakeReports();
            EXPECT_TRUE(m_owner.folioEvents.empty()) << "no notice asked for";
        }
        // A named mapping lives as long as a handle to it is open. Dropping the helper's handle
        // keeps this round's block from being carried into the next prepare.
        m_helper.reset();
        TakeEngineCalls();
    }
}

TEST_F(PptShareLogicTest, SlidePicturesWrapAndResumeAtTheStartSlide) {
    EXPECT_EQ(RaiseResume(1), S_FALSE) << "slide 1 needs no resume";
    ASSERT_EQ(RaiseResume(2), S_OK);
    Pictures(3);
    EXPECT_EQ(Logic().Annotation().GetCurPage(), 2) << "the start slide after the open";
    EXPECT_EQ(PageNum(), L"2/3");
    // Capture is stopped once and never started: in this mode the session sends the pictures
    // itself.
    const auto calls = TakeEngineCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "StopCapture"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "StartCapture"), 0);
    // The answer draws slide 1 and the remembered index then moves on to slide 2, which makes two
    // frames.
    EXPECT_EQ(calyx::sim::VideoRenderFrames(0), 2u) << "slide 1, then the start slide, drawn on the preview";

    Advance(200);
    ASSERT_EQ(m_script->inputFrames.size(), 1u) << "one frame every 200 ms";
    EXPECT_EQ(m_script->inputFrames[0].nFormat, 8);
    // Two more intervals of 200 ms bring the total to 3. A frame is sent even though the slide has
    // not changed.
    Advance(400);
    EXPECT_EQ(m_script->inputFrames.size(), 3u);

    FireView(kShareViewEvt_PageForward);
    EXPECT_EQ(PageNum(), L"3/3");
    FireView(kShareViewEvt_PageForward);
    EXPECT_EQ(PageNum(), L"1/3") << "next on the last wraps to the first";
    FireView(kShareViewEvt_PageBack);
    EXPECT_EQ(PageNum(), L"3/3") << "previous on the first wraps to the last";
    // With pictures no helper is involved, so the page changes within the call and no time has to
    // pass.
    EXPECT_EQ(RaiseResume(2), S_OK);
    EXPECT_EQ(PageNum(), L"2/3");

    // A missing picture leaves the preview as it was.
    std::filesystem::remove(CacheDir() + "/deck3.JPG");
    // The page stands at 2, so the next step asks for deck3.JPG, which has just been removed. An
    // unchanged frame count proves that nothing was drawn for it.
    const unsigned nDrawn = calyx::sim::VideoRenderFrames(0);
    FireView(kShareViewEvt_PageForward);
    EXPECT_EQ(calyx::sim::VideoRenderFrames(0), nDrawn);
    EXPECT_TRUE(HasLog(L"Calyx|CCFPptShareLogic", L"ChangeSlide file not exist"));

    // A whiteboard over the pictures sends its own frames meanwhile.
    std::size_t nSent = m_script->inputFrames.size();
    Logic().OnWhiteBoardShown(TRUE);
    // Long enough for two picture frames, so an unchanged count means that sending is really
    // paused.
    Advance(400);
    EXPECT_EQ(m_script->inputFrames.size(), nSent);
    Logic().OnWhiteBoardShown(FALSE);
    Advance(200);
    EXPECT_EQ(m_script->inputFrames.size(), nSent + 1);

    // The helper's show can be captured after all.
    HelperSays(Block::Cb::kShowState, {{Block::Cb::kResult, 300}});
    // Result 300 in a show-state record switches from pictures to live capture without a new open.
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Live);
    const std::size_t nFrames = m_script->inputFrames.size();
    Advance(400);
    EXPECT_EQ(m_script->inputFrames.size(), nFrames) << "no pictures while live";

    Logic().StopShare(FALSE);
    // Hiding a whiteboard normally resumes the pictures. After a stop it must not, or frames would
    // go out for a share that has ended.
    Logic().OnWhiteBoardShown(FALSE);
    Advance(400);
    EXPECT_EQ(m_script->inputFrames.size(), nFrames) << "nor after the stop";
}

TEST_F(PptShareLogicTest, HelperCallbacks) {
    Live();
    // A second window, different from the show window of the open, so the foreground check proves
    // that the handle in the record was used.
    const HWND hOwn = win::sim::AddForeignWindow(L"screenClass", m_helperPid);
    HelperSays(Block::Cb::kActivateWindow, {{Block::Cb::kWindow, static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(hOwn))}});
    EXPECT_EQ(GetForegroundWindow(), hOwn);

    HelperSays(6, {{Block::Cb::kResult, 1}});
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Live) << "code 6 changes nothing";
    HelperSays(Block::Cb::kNextResult, {{Block::Cb::kResult, 500}});
    EXPECT_TRUE(HasLog(L"Calyx|CCFPptShareLogic", L"OnTurnNextRes | *** ulRes=500"));

    HelperSays(Block::Cb::kShowState, {{Block::Cb::kResult, 1}});
    CJMComPtr<IZKElement> spMask;
    ASSERT_EQ(Logic().ViewCtrl()->GetChildElement(9, &spMask), S_OK);
    EXPECT_FALSE(zk::sim::StateOf(spMask).hidden) << "the show went away: the mask";

    // The account in the record picks the text: the user's own account, 4242, gives the message
    // about sharing already, and another one, 777, the message about someone else sharing.
    for (const auto& [dwAccount, text] : {std::pair<DWORD, const wchar_t*>{kSelfUin, L"Conference_Tips_SelfSharingPpt"},
                                          {777, L"Conference_Tips_OtherSharingPpt"}}) {
        vovido::sim::ClearMessageBoxes();
        HelperSays(Block::Cb::kAlreadyShared, {{Block::Cb::kValue, dwAccount}});
        const auto boxes = vovido::sim::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].caption, L"Conference_Tips_InfoTitle");
    }

    // The show cannot be captured: slide pictures from the slide shown.
    WriteSlides(5);
    HelperSays(Block::Cb::kSlideChanged, {{Block::Cb::kSlide, 2}});
    // Taken after the move to slide 2, so the comparison covers the switch to pictures alone. It
    // should show capture stopping while the encoder and the preview carry on.
    TakeEngineCalls();
    HelperSays(Block::Cb::kNotCapturable);
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Pictures);
    EXPECT_EQ(TakeEngineCalls(), (std::vector<std::string>{"StopCapture"}));
    EXPECT_EQ(PageNum(), L"2/5") << "the slide shown is drawn again";

    // An Office error stops the share and offers the screen.
    HelperSays(Block::Cb::kOfficeError, {{Block::Cb::kWindow, 99}});
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Idle);
    EXPECT_TRUE(HasLog(L"Calyx|CCFPptShareLogic", L"OfficeError"));
    ASSERT_EQ(zk::sim::MsgBoxesEx().size(), 1u);
    EXPECT_EQ(zk::sim::MsgBoxesEx()[0].prompt, L"Conference_PptToolbar_OpenFileFailed_MessageBox");
    EXPECT_EQ(m_owner.folioEvents, (std::vector<LONG>{0}));
}

TEST_F(PptShareLogicTest, HelperGoneOrRefusingStopsTheShare) {
    // Two ways for the helper to drop out: it reports that it stopped, or its initialisation
    // reports result 500. Both must end a live share and tell the owner once.
    for (const auto& [dwCode, dwResult] : {std::pair<DWORD, DWORD>{Block::Cb::kStopped, 0}, {Block::Cb::kInitialised, 500}}) {
        SCOPED_TRACE(dwCode);
        m_owner.folioEvents.clear();
        Live();
        HelperSays(dwCode, {{Block::Cb::kResult, dwResult}});
        EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Idle);
        EXPECT_EQ(m_owner.folioEvents, (std::vector<LONG>{0}));
        m_helper.reset();
    }
    // A detached session stops without telling its owner.
    m_owner.folioEvents.clear();
    Live();
    Logic().SetDetached(TRUE);
    HelperSays(Block::Cb::kStopped);
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Idle);
    EXPECT_TRUE(m_owner.folioEvents.empty());
}

TEST_F(PptShareLogicTest, NextFileWhileLiveResumesTheCapture) {
    Live();
    m_helper->TakeCommand();
    TakeEngineCalls();
    ASSERT_EQ(Logic().PrepareShare(), S_OK);
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Live) << "prepare leaves a live share";
    // A file opened from the live state gives OpeningNext rather than Opening. That difference
    // matters: a second open during Opening stops the share, while this one keeps the stream
    // going.
    ASSERT_EQ(Logic().StartAfterShareRightOK(L"D:\\talks\\next.pptx"), S_OK);
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_OpeningNext);
    EXPECT_EQ(m_helper->CommandText(Block::Cmd::kPath), L"D:\\talks\\next.pptx");
    AnswerOpen(Block::Cb::kSuccess, 3);
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Live);
    // The encoder is absent from the list, so viewers keep the same stream. Capture is paused,
    // pointed at the new show window, started and released again.
    EXPECT_EQ(TakeEngineCalls(), (std::vector<std::string>{"PauseCapture 1", "SetCaptureWindow 1 0,0,0,0 0",
                                                           "StartCapture", "PauseCapture 0"}));

    // A next file that fails while the first one is still sent ends all of the stream.
    ASSERT_EQ(Logic().StartAfterShareRightOK(L"D:\\talks\\broken.pptx"), S_OK);
    // Emptied after the open was sent, so the list below holds what the failure caused and not
    // what the open itself did.
    TakeEngineCalls();
    AnswerOpen(304, 0);
    EXPECT_EQ(Logic().GetShareState(), CCFPptShareLogic::ShareState_Idle);
    EXPECT_EQ(TakeEngineCalls(), (std::vector<std::string>{"StopCapture", "StopEncode", "EnablePreview 0",
                                                           "SetPreviewRender 0 0"}));
}

TEST_F(PptShareLogicTest, AnswersTheEngineCallbacksAndNothingElse) {
    // The session offers several COM interfaces, so the route to IUnknown is named explicitly.
    IUnknown* pUnknown = static_cast<IAVGVideoRender*>(&Logic());
    CJMComPtr<IAVGVideoMask> spMask = com::QueryTo<IAVGVideoMask>(pUnknown);
    // The raw addresses are compared because the query must return the mask interface's own part
    // of the object. Returning the address it was asked through would make calls run through the
    // wrong function table.
    EXPECT_EQ(static_cast<void*>(spMask.p()), static_cast<void*>(static_cast<IAVGVideoMask*>(&Logic())));
    EXPECT_TRUE(com::QueryTo<IAVGVideoRender>(pUnknown));
    EXPECT_FALSE(com::QueryTo<IAVSDKVideoRenderSink>(pUnknown)) << "the render's sink is an interface of its own";
}

TEST_F(PptShareLogicTest, PreviewFramesAreDrawnOnceWhileLive) {
    // 16 by 8 pixels at four bytes each, 512 bytes.
    std::vector<BYTE> pixels(16 * 8 * 4, 0x40);
    tagAVGVideoFrame frame;
    frame.dwWidth = 16;
    frame.dwHeight = 8;
    frame.dwFormat = 8;
    frame.pData = pixels.data();
    frame.dwSize = static_cast<DWORD>(pixels.size());
    // A frame that is not wanted is still answered with S_OK, so the frame count, not the result,
    // shows that it was skipped.
    EXPECT_EQ(Logic().OnVideoFrame(0, &frame, 0, 1, 2), S_OK);
    EXPECT_EQ(calyx::sim::VideoRenderFrames(0), 0u) << "not live";

    Live();
    // The frames come from another thread, as they do from the engine. The join comes before the
    // check, so both calls have finished by then.
    std::thread engine([&] {
        Logic().OnVideoFrame(0, &frame, 0, 1, 2);
        Logic().OnVideoFrame(0, &frame, 0, 1, 2);
    });
    engine.join();
    EXPECT_EQ(calyx::sim::VideoRenderFrames(0), 1u) << "an unchanged frame is not drawn twice";
    // The byte is changed in place, in the same buffer at the same address. The change is noticed
    // because the session compares contents with a copy of its own, not pointers.
    pixels[5] = 0x41;
    Logic().OnVideoFrame(0, &frame, 0, 1, 2);
    // The bytes are the same as in the call before, but the last argument goes from 2 to 3, and
    // that alone forces a redraw: 1 + 1 + 1 = 3 frames.
    Logic().OnVideoFrame(0, &frame, 0, 1, 3);
    EXPECT_EQ(calyx::sim::VideoRenderFrames(0), 3u) << "new bytes, then a new value";
    Logic().OnWhiteBoardShown(TRUE);
    // Another changed byte, so that the frame would be drawn if the whiteboard did not prevent it.
    pixels[6] = 0x42;
    Logic().OnVideoFrame(0, &frame, 0, 1, 3);
    EXPECT_EQ(calyx::sim::VideoRenderFrames(0), 3u) << "not under a whiteboard";
}

// The mask runs on the UI thread while the engine thread waits for it.
class PptShareMaskTest : public PptShareLogicTest {
protected:
    // The layer's last frame: 4 x 2 pixels of one value.
    void SetLastFrame(BYTE value) {
        std::vector<BYTE> last(4 * 2 * 4, value);
        const SIZE size{4, 2};
        Logic().SetLastFrame(&last, &size);
        Logic().Annotation().StartPush(TRUE);
    }
    // Masks the buffer on an engine thread while this thread runs the UI loop.
    void MaskOnEngineThread(std::vector<BYTE>* pBuffer, DWORD dwWidth, DWORD dwHeight) {
        // Atomic because the engine thread sets it while this thread reads it.
        std::atomic<bool> bDone{false};
        std::thread engine([&] {
            Logic().OnVideoMask(0, dwWidth, dwHeight, pBuffer->data(), static_cast<DWORD>(pBuffer->size()));
            bDone = true;
        });
        // OnVideoMask waits for work done on the UI thread, which is this one. Joining at once
        // would leave both threads waiting for each other, so the loop is run until the call has
        // returned.
        while (!bDone) {
            Loop().RunUntilIdle();
            std::this_thread::yield();
        }
        engine.join();
    }
};

TEST_F(PptShareMaskTest, CompactViewGetsTheLastFrameWhenItsSizeMatchesOnEngineThread) {
    BOOL bNeed = FALSE;
    // Outside a live share the call returns S_FALSE and leaves the out value as the caller set it,
    // which is why bNeed is initialised.
    EXPECT_EQ(Logic().IsNeedMask(0, &bNeed), S_FALSE);
    EXPECT_FALSE(bNeed) << "untouched outside the live share";
    Live();
    EXPECT_EQ(Logic().IsNeedMask(0, &bNeed), S_OK);
    EXPECT_TRUE(bNeed);
    Logic().ViewCtrl()->SetViewMode(1);
    SetLastFrame(0x7F);

    // Starts as zeros and must come back as 32 bytes of 0x7F, a full copy of the last frame.
    std::vector<BYTE> buffer(4 * 2 * 4, 0);
    MaskOnEngineThread(&buffer, 4, 2);
    EXPECT_EQ(buffer, std::vector<BYTE>(32, 0x7F));

    // An 8 by 2 frame needs 64 bytes while the stored one has 32. The session neither scales nor
    // copies a part; it logs both sizes and leaves the buffer alone.
    std::vector<BYTE> other(8 * 2 * 4, 0);
    MaskOnEngineThread(&other, 8, 2);
    EXPECT_EQ(other, std::vector<BYTE>(64, 0)) << "another size is left alone";
    EXPECT_TRUE(HasLog(L"Calyx|CCFPptShareLogic", L"request(8,2), actual(4,2)"));

    Logic().OnWhiteBoardShown(TRUE);
    EXPECT_EQ(Logic().IsNeedMask(0, &bNeed), S_FALSE);
}

TEST_F(PptShareMaskTest, FramesMaskedWhileTheShareStopsOnEngineThread) {
    Live();
    Logic().ViewCtrl()->SetViewMode(1);
    SetLastFrame(0x7F);
    // Both are shared between the two threads: bStop tells the engine thread to finish, and
    // nMasked shows this thread how far it has got.
    std::atomic<bool> bStop{false};
    std::atomic<int> nMasked{0};
    std::thread engine([&] {
        std::vector<BYTE> buffer(32, 0);
        while (!bStop) {
            Logic().OnVideoMask(0, 4, 2, buffer.data(), static_cast<DWORD>(buffer.size()));
            ++nMasked;
        }
    });
    // Waits for five masked frames, so the stop meets an engine thread that is in full flow. The
    // loop has to run meanwhile, or the first frame would never finish.
    while (nMasked < 5) {
        Loop().RunUntilIdle();
        std::this_thread::yield();
    }
    // The engine thread waits on its next frame: the stop must wake it without the loop running.
    Logic().StopShare(TRUE);
    // Set after the stop, so the engine thread goes on asking for masks during and after it. If a
    // call were left waiting, the join below would hang.
    bStop = true;
    engine.join();
    // Runs whatever the engine thread had queued before the stop, so that late work is carried out
    // against the stopped session too.
    Loop().RunUntilIdle();
    std::vector<BYTE> after(32, 0);
    // Called on the UI thread with no loop running, so it must return by itself without waiting,
    // and the zeros must stay.
    Logic().OnVideoMask(0, 4, 2, after.data(), static_cast<DWORD>(after.size()));
    EXPECT_EQ(after, std::vector<BYTE>(32, 0)) << "nothing is masked once stopped";
}

}  // namespace
