// The document share session driven as its owner drives it, through a fake owner's sink: the
// view it prepares, the open results and their progress codes, the PDF plug-in check, the web
// load that starts encoding, the frames every 200 ms in the full and the compact view, the
// stop with and without telling the owner, and a session without a video logic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnnotationObject.h"
#include "ConfGlobalInfo.h"
#include "DocAppRegistry.h"
#include "HostWebBrowser.h"
#include "ShareViewEvents.h"
#include "base/adapters/ToolbarExts.h"
#include "calyx/OuterPluginUpdateSim.h"
#include "calyx/VideoEngineSim.h"
#include "documents/PageFileKit.h"
#include "documents/ability/DocAbility.h"
#include "documents/annotation/CFFolioSink.h"
#include "documents/share/FolioLogic.h"
#include "hearth/FileUtil.h"
#include "hearth/JMBSTR.h"
#include "office/sim.h"
#include "testkit/ConfStubs.h"
#include "win/ThreadSim.h"
#include "win/WinUser.h"
#include "window/WindowFixture.h"
#include "zk/MsgBoxEx.h"
#include "zk/MsgBoxExSim.h"

namespace {

namespace browser = host::browser;
using Calls = std::vector<std::string>;

// Runs the share session against a fake room, conference session and owner, with simulated Office,
// browser, plug-in check and video engine behind it. A test prepares the view, reports the right
// as granted and starts a file; running the loop and moving the clock by 50 ms completes the web
// load, after which a 200 ms timer feeds frames to the engine. Results are read from the engine's
// call script, the browser's navigations, the message boxes, the logs and the events the owner
// receives. The document ability is one shared instance, so each session must be stopped and its
// file closed before the next test.
constexpr DWORD kRoomUin = 20001;
constexpr LONG kRoomChatType = 2;
constexpr LPCWSTR kOffer = L"Conference_PptToolbar_OpenFileFailed_MessageBox";

class CRoom : public folio::test::CConfRoomInfoStub {
public:
    HRESULT STDMETHODCALLTYPE get_Uin(DWORD* p) override {
        *p = kRoomUin;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ChatType(DWORD* p) override {
        *p = kRoomChatType;
        return S_OK;
    }
};

class CSession : public folio::test::CConfSessionStub {
public:
    // Handed out by address below, so a flag the session sets in it is visible to the owner's
    // DocLoading().
    tagConfGlobalInfo global;
    CJMComPtr<IConfRoomInfo> spRoom;
    HRESULT STDMETHODCALLTYPE GetRoomInfo(IConfRoomInfo** pp) override { return spRoom.CopyTo(pp); }
    HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo** pp) override {
        *pp = &global;
        return S_OK;
    }
};

// The owner: answers the room query, hands out the session and (when it has one) the video
// logic, and records the stops it is asked for and the toolbar states raised.
class COwner {
public:
    // The handlers are bound before the toolbar extension is registered, so no state raised
    // through the registry can find it unbound. The room is attached last, before any share
    // session gets the sink.
    COwner() {
        m_spState->BindOnUpdateToolbarState(&COwner::OnUpdateToolbarState);
        CoreRegisterExtension(com::IidOf<ICFUpdateToolbarStateExt>(), nullptr, m_spState->GetUnknown());
        m_spSink->BindOnFolioEvent(&COwner::OnFolioEvent);
        m_spSink->BindOnGetVideoLogic(&COwner::OnGetVideoLogic);
        m_spSink->BindOnGetConfSession(&COwner::OnGetConfSession);
        m_spSink->BindOnGetMainWin(&COwner::OnGetMainWin);
        com::MakeObject(m_spSession);
        CJMComPtr<com::CComObjectNoLock<CRoom>> spRoom;
        com::MakeObject(spRoom);
        m_spSession->spRoom = static_cast<IConfRoomInfo*>(spRoom.p());
    }
    ~COwner() {
        m_spSink.Teardown();
        // The extension leaves the registry while its object still exists; otherwise the registry
        // would keep an entry for an owner that is gone.
        m_spState.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<ICFUpdateToolbarStateExt>(), p->GetUnknown()); });
    }

    HRESULT OnFolioEvent(LONG nEvent, void* p1, void* p2) {
        // The room query is answered through the two pointers and left out of the record, so the
        // events the tests compare hold only what the session announced.
        if (nEvent == 1) {
            *static_cast<DWORD*>(p1) = kRoomUin;
            *static_cast<LONG*>(p2) = kRoomChatType;
            return S_OK;
        }
        events.push_back(nEvent);
        return S_OK;
    }
    HRESULT OnGetVideoLogic(IAVGVideoLogic** pp) {
        // Clearing spVideo is how a test gets a session without a video logic.
        if (!spVideo) return E_FAIL;
        return spVideo.CopyTo(pp);
    }
    HRESULT OnGetConfSession(IConfSession** pp) { return CJMComPtr<IConfSession>(m_spSession.p()).CopyTo(pp); }
    HRESULT OnGetMainWin(IZKElement**) { return E_FAIL; }
    HRESULT OnUpdateToolbarState(LONG nState, LONG nReserved) {
        // Packs both arguments into one number for easy comparison: state 6 with reserved 0 is
        // recorded as 60.
        states.push_back(nState * 10 + nReserved);
        return S_OK;
    }

    ICFFolioSink* Sink() { return m_spSink.p(); }
    BOOL DocLoading() const { return m_spSession->global.bDocLoading; }

    CJMComPtr<IAVGVideoLogic> spVideo;
    std::vector<LONG> events;  // OnFolioEvent other than the room query
    std::vector<LONG> states;  // state * 10 + reserved

private:
    CJMComPtr<com::CComObjectNoLock<CSession>> m_spSession;
    CCFFolioSinkPtr<COwner> m_spSink{this};
    CCFUpdateToolbarStateExtPtr<COwner> m_spState{this};
};

class FolioLogicTest : public folio::test::WindowFixture {
protected:
    FolioLogicTest() {
        browser::Reset();
        host::OfferHostWebBrowser(Core());
        host::OfferAnnotationObject(Core());
        Core().RegisterObjectFactory(com::IidOf<IJMMsgBoxEx>(), zk::sim::CreateMsgBoxEx);
        zk::sim::ClearMsgBoxesEx();
        calyx::sim::ResetOuterPluginUpdate();
        office::sim::Reset();
        // Exports land in a folder of this test and go away with it.
        hearth::sim::SetPathAlias(L"GlobalSysTemp", m_temp.WPath());
        m_owner.spVideo = calyx::sim::NewVideoLogic(m_script);
        // The files have identical contents, so any difference in how they are handled comes from
        // their names.
        for (const char* name : {"notes.txt", "guide.pdf", "report.docx", "sheet.xlsx", "draft.wps"})
            folio::test::WriteBytes(m_dir.File(name), folio::test::Bytes{'<', 'p', '>', 'x'});
        m_spSession = new CCFFolioLogic;
        m_spSession->SetSink(m_owner.Sink());
    }
    ~FolioLogicTest() override {
        // The session is stopped and released first, then the shared ability closes its file, and
        // only then are the threads awaited and the loop emptied. Resetting the simulations
        // earlier would pull them from under work still running.
        if (m_spSession) m_spSession->StopShare(FALSE);
        m_spSession = nullptr;
        CDocAbility::GetInstance()->CloseFile();
        EXPECT_TRUE(win::sim::WaitForThreadsToEnd(5000));
        RunUntilIdle();
        calyx::sim::ResetOuterPluginUpdate();
        office::sim::Reset();
        zk::sim::DropMsgBoxExAnswers();
        browser::Reset();
    }

    CJMStringW Path(const std::string& name) const { return CJMStringW(m_dir.WFile(name).c_str()); }
    // Prepares and starts the file as the owner does once the right is granted.
    void Start(const std::string& name) {
        ASSERT_EQ(m_spSession->PrepareShare(), S_OK);
        m_spSession->OnShareRightResult(TRUE);
        // The result is deliberately not checked, because some tests start files that are refused.
        m_spSession->StartAfterShareRightOK(Path(name));
    }
    // Lets a web load (50 ms) and whatever the loop has finish.
    void Settle() {
        // Work can pass from the loop to a worker and back more than once, as when a Word export
        // ends and its page is then loaded, so several rounds are run before the clock moves.
        for (int i = 0; i < 4; ++i) {
            RunUntilIdle();
            ASSERT_TRUE(win::sim::WaitForThreadsToEnd(5000));
        }
        Advance(50);
    }
    Calls TakeCalls() {
        Calls out = std::move(m_script->calls);
        // A moved-from vector has no guaranteed contents, so it is emptied explicitly before new
        // calls are recorded.
        m_script->calls.clear();
        return out;
    }
    // The browser's address of a file of the test's folder.
    static std::wstring Url(const std::wstring& path) { return L"file:///" + path; }
    std::vector<std::wstring> Navigations() const {
        std::vector<std::wstring> out;
        for (const auto& b : browser::Browsers())
            for (const auto& n : b.navigations) out.push_back(n);
        return out;
    }
    std::vector<std::wstring> Prompts() const {
        std::vector<std::wstring> out;
        for (const auto& box : zk::sim::MsgBoxesEx()) out.push_back(box.prompt);
        return out;
    }
    // The temporary smart pointer is gone on return, so the caller gets a borrowed pointer that is
    // good only while something else holds the view. Tests that stop the share wrap it in a smart
    // pointer first.
    IZKElement* ViewElement() { return com::QueryTo<IZKElement>(m_spSession->View()).p(); }
    static std::string EncodeParams() {
        // The expected size is the whole screen, not the view. On a 1920 by 1080 screen the entry
        // reads "SetEncodeParam 1920 1080 5 1".
        return "SetEncodeParam " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " " +
               std::to_string(GetSystemMetrics(SM_CYSCREEN)) + " 5 1";
    }

    folio::test::TempDir m_dir;
    folio::test::TempDir m_temp;
    std::shared_ptr<calyx::sim::VideoEngineScript> m_script = std::make_shared<calyx::sim::VideoEngineScript>();
    COwner m_owner;
    CJMComPtr<CCFFolioLogic> m_spSession;
};

TEST_F(FolioLogicTest, PrepareMakesTheLoadingViewForTheRoom) {
    ASSERT_EQ(m_spSession->PrepareShare(), S_OK);
    ASSERT_NE(m_spSession->View(), nullptr);
    EXPECT_TRUE(HasLog(L"Calyx|CCFDocViewCtrl", L"Create | u64ChatUin=20001, dwChatType=2"));
    EXPECT_EQ(State(m_spSession->View(), L"LoadingSubText").text, L"Conference_DocLoding_SubText_Buddy");
    EXPECT_FALSE(State(m_spSession->View(), L"LoadingFrame").hidden) << "view state 1";
    EXPECT_TRUE(HasLog(L"Calyx|CCFFolioLogic", L"SetUIState | eState=1"));

    // A switch to another file prepares again on the same view.
    ICFDocViewCtrl* pView = m_spSession->View();
    // The view must be reused: a new one would leave the owner with a stale element during a
    // switch of files.
    ASSERT_EQ(m_spSession->PrepareShare(), S_OK);
    EXPECT_EQ(m_spSession->View(), pView);
}

TEST_F(FolioLogicTest, PrepareFailsWithoutAView) {
    // Points the layouts at a folder that does not exist, which makes building the view fail.
    zk::sim::SetXtmlAlias(L"Folioxtml:", m_dir.Path() + "/no-layouts");  // the view cannot be built
    EXPECT_EQ(m_spSession->PrepareShare(), E_FAIL);
    EXPECT_EQ(m_spSession->View(), nullptr);
    EXPECT_TRUE(HasLog(L"Calyx|CCFFolioLogic", L"StartShare | *** InitDocCtrl() failed."));
}

TEST_F(FolioLogicTest, ATextFileLoadsAndEncodesItsViewEvery200Ms) {
    Start("notes.txt");
    // The code already stands at 71 when the load has been started, before the page has arrived.
    EXPECT_EQ(m_spSession->GetLogicNode(FALSE), 71u);
    EXPECT_TRUE(m_owner.DocLoading());
    EXPECT_EQ(Navigations(), (std::vector<std::wstring>{Url(m_dir.WFile("notes.txt"))}));
    EXPECT_TRUE(calyx::sim::OuterPluginChecks().empty()) << "only a PDF is checked";
    EXPECT_TRUE(TakeCalls().empty()) << "nothing is encoded before the page is there";

    Settle();
    // The stops come first even though nothing was encoding, so a load that follows an earlier
    // capture starts from the same state. Source and parameters are set before the encoder starts.
    EXPECT_EQ(TakeCalls(), (Calls{"StopCapture", "StopEncode", "SetVideoSrcType 2", EncodeParams(), "StartEncode"}));
    EXPECT_FALSE(m_owner.DocLoading());
    EXPECT_EQ(m_owner.states, (std::vector<LONG>{60, 60})) << "loading, then done";
    EXPECT_EQ(m_spSession->Layer()->GetPageCount(), 1);
    EXPECT_EQ(m_spSession->Layer()->GetCurPage(), 1);
    EXPECT_FALSE(State(m_spSession->View(), L"DocFrame").hidden) << "view state 2";

    // The timer began when the page arrived at the end of Settle(), so its first tick is exactly
    // 200 ms from here.
    m_script->inputFrames.clear();
    Advance(199);
    EXPECT_TRUE(m_script->inputFrames.empty());
    Advance(1);
    ASSERT_EQ(m_script->inputFrames.size(), 1u);
    // Four more periods of 200 ms, making five frames in all.
    Advance(800);
    ASSERT_EQ(m_script->inputFrames.size(), 5u);
    for (const auto& frame : m_script->inputFrames) {
        EXPECT_EQ(frame.nFormat, 8);
        EXPECT_GT(frame.dwWidth, 0u);
        EXPECT_GT(frame.dwHeight, 0u);
        // Four bytes for each pixel, with no padding between rows.
        EXPECT_EQ(frame.dwSize, frame.dwWidth * frame.dwHeight * 4);
        EXPECT_EQ(frame.dwWidth % 16, 0u) << "the printed area is aligned for the encoder";
    }

    // The compact view is not printed again: the last picture goes out as it was.
    const calyx::sim::InputFrame full = m_script->inputFrames.back();
    m_spSession->View()->SetViewMode(kVideoViewTile);
    m_script->inputFrames.clear();
    Advance(400);
    ASSERT_EQ(m_script->inputFrames.size(), 2u);
    for (const auto& frame : m_script->inputFrames) {
        EXPECT_EQ(frame.dwWidth, full.dwWidth);
        EXPECT_EQ(frame.dwHeight, full.dwHeight);
        EXPECT_EQ(frame.dwSize, full.dwSize);
    }
    EXPECT_FALSE(HasLog(L"Calyx|CCFFolioLogic", L"没有最后一帧"));
}

TEST_F(FolioLogicTest, ACompactViewWithoutAFrameSendsAnEmptyOne) {
    Start("notes.txt");
    // The mode changes before the page arrives, so no full-size picture has been taken that could
    // be repeated. The session then sends a frame of size 0 and logs it, and the timer goes on.
    m_spSession->View()->SetViewMode(kVideoViewThumbnail);
    Settle();
    m_script->inputFrames.clear();
    Advance(200);
    ASSERT_EQ(m_script->inputFrames.size(), 1u);
    EXPECT_EQ(m_script->inputFrames[0].dwSize, 0u);
    EXPECT_TRUE(HasLog(L"Calyx|CCFFolioLogic", L"切换成小窗口，但没有最后一帧"));
}

TEST_F(FolioLogicTest, APdfWaitsForThePluginCheck) {
    struct Case {
        const char* name;
        LONG nAnswer;
        bool bLoads;
    };
    // Only the answer -2 lets the file load. Both 0 and 7 end the share, so an update under way
    // counts as a failure here.
    const Case cases[] = {{"ready", -2, true}, {"updating", 0, false}, {"failed", 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calyx::sim::ResetOuterPluginUpdate();
        calyx::sim::SetOuterPluginAnswer(2, c.nAnswer);
        browser::Reset();
        zk::sim::ClearMsgBoxesEx();
        m_owner.events.clear();
        // Each row needs a fresh session, since progress codes and the view would carry over. The
        // assignment releases the one before, which was stopped at the end of its row.
        m_spSession = new CCFFolioLogic;
        m_spSession->SetSink(m_owner.Sink());

        Start("guide.pdf");
        EXPECT_EQ(calyx::sim::OuterPluginChecks(), (Calls{"CheckAndUpdatePlugin 2 0"}));
        // The answer comes only on a later turn of the loop, so this holds for the row that loads
        // as well.
        EXPECT_TRUE(Navigations().empty()) << "nothing loads before the answer";
        EXPECT_EQ(m_spSession->GetLogicNode(FALSE), 71u);

        Settle();
        if (c.bLoads) {
            EXPECT_EQ(Navigations(), (std::vector<std::wstring>{Url(m_dir.WFile("guide.pdf"))}));
            EXPECT_TRUE(Prompts().empty());
            EXPECT_TRUE(m_owner.events.empty());
            EXPECT_NE(m_spSession->View(), nullptr);
        } else {
            EXPECT_TRUE(Navigations().empty());
            EXPECT_EQ(Prompts(), (std::vector<std::wstring>{kOffer}));
            EXPECT_EQ(m_owner.events, (std::vector<LONG>{0})) << "the share does not stay opening";
            EXPECT_EQ(m_spSession->View(), nullptr);
        }
        m_spSession->StopShare(FALSE);
    }
}

TEST_F(FolioLogicTest, APluginAnswerAfterTheShareEndedDoesNothing) {
    // The answer is held back for 100 ms, long enough for the share to stop first.
    calyx::sim::SetOuterPluginAnswer(2, 7, 100);
    Start("guide.pdf");
    m_spSession->StopShare(FALSE);
    Advance(100);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_TRUE(m_owner.events.empty());

    // Nor does one that comes once the session is gone.
    Start("guide.pdf");
    m_spSession->StopShare(FALSE);
    // With the last reference dropped, a callback that still pointed at the session would use
    // freed memory. The pending answer has to find out that its receiver is gone.
    m_spSession = nullptr;
    Advance(100);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(FolioLogicTest, AWordFileIsExportedAndItsPageLoadedWithoutThePluginCheck) {
    // Both a PDF reader and Word are registered: the file is saved by Word and the result is what
    // the browser gets.
    folio::test::InstallDocApp(HKEY_CLASSES_ROOT, folio::test::kPdfKey, L"C:\\Reader\\reader.exe");
    office::sim::SetDocAppInstalled(office::sim::DocApp::kWord, 0, true);
    Start("report.docx");
    EXPECT_EQ(m_spSession->GetLogicNode(FALSE), 30u);
    // The path is already known while the export runs. It is kept now and compared with the
    // address loaded later.
    const CJMStringW strExport = CDocAbility::GetInstance()->GetExportPath();
    ASSERT_FALSE(strExport.IsEmpty());

    Settle();
    bool bSavedAsPdf = false;
    // Looks for the one save with format 17 among the recorded calls, since other calls to Office
    // surround it.
    for (const std::wstring& call : office::sim::Calls())
        if (call.find(L"SaveAs") == 0 && call.find(L"FileFormat=17") != std::wstring::npos) bSavedAsPdf = true;
    EXPECT_TRUE(bSavedAsPdf);
    EXPECT_EQ(m_spSession->GetLogicNode(FALSE), 71u);
    // What is loaded is an exported page, yet it is not checked the way a PDF chosen by the user
    // is.
    EXPECT_TRUE(calyx::sim::OuterPluginChecks().empty());
    EXPECT_EQ(Navigations(), (std::vector<std::wstring>{Url(strExport.GetString())}));
}

TEST_F(FolioLogicTest, OpenResultsSetTheProgressCodesAndFailuresOfferTheScreenShare) {
    struct Case {
        const char* name;
        const char* file;
        BOOL bResult;
        bool bPrepared;
        DWORD dwNode;
        bool bFails;
    };
    // A row that loads ends at 71. A failed open gives a code for its kind: 33 for Word, 43 for
    // Excel and 62 for text. The last two rows fail although the open itself succeeded: 61 when
    // the view cannot show the kind, 72 when there is no view.
    const Case cases[] = {
        {"word exported", "report.docx", TRUE, true, 71, false},
        {"word failed", "report.docx", FALSE, true, 33, true},
        {"excel exported", "sheet.xlsx", TRUE, true, 71, false},
        {"excel failed", "sheet.xlsx", FALSE, true, 43, true},
        {"text opened", "notes.txt", TRUE, true, 71, false},
        {"text failed", "notes.txt", FALSE, true, 62, true},
        {"a kind the view does not show", "draft.wps", TRUE, true, 61, true},
        {"no view to load into", "notes.txt", TRUE, false, 72, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        browser::Reset();
        zk::sim::ClearMsgBoxesEx();
        m_owner.events.clear();
        m_spSession = new CCFFolioLogic;
        m_spSession->SetSink(m_owner.Sink());
        if (c.bPrepared) {
            ASSERT_EQ(m_spSession->PrepareShare(), S_OK);
        }
        // Names the file without opening it, so the result below is the only one that arrives and
        // no export takes place.
        CDocAbility::GetInstance()->SetFilePath(Path(c.file));

        // The details go in for successful rows too, and the COM codes are expected back in both
        // cases: they are taken from the bag whatever the result says.
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetDWord("dwErrorCode", 0x80070005);
        spBag->SetDWord("dwErrorNode", 21);
        spBag->SetString("strErrorMessage", L"Access denied");
        spBag->SetString("strErrorDescription", L"The file is locked");
        CJMBSTR bsPath(Path(c.file).GetString());
        EXPECT_EQ(m_spSession->OnOpenFileResult(bsPath, c.bResult, spBag), S_OK);

        // Reads with TRUE, so each code is cleared as it is checked.
        EXPECT_EQ(m_spSession->GetLogicNode(TRUE), c.dwNode);
        EXPECT_EQ(m_spSession->GetComNode(TRUE), 21u);
        EXPECT_EQ(m_spSession->GetComError(TRUE), 0x80070005u);
        if (c.bFails) {
            EXPECT_EQ(Prompts(), (std::vector<std::wstring>{kOffer}));
            EXPECT_EQ(m_owner.events, (std::vector<LONG>{0}));
            EXPECT_EQ(m_spSession->View(), nullptr);
            EXPECT_TRUE(HasLog(L"Calyx|CCFFolioLogic",
                               L"OnOpenFileResult | *** Conference_ErrorTips_OpenFileFailed\r\nAccess denied\r\nThe file is locked"));
            EXPECT_TRUE(CDocAbility::GetInstance()->GetFilePath().IsEmpty()) << "the file is closed";
        } else {
            EXPECT_TRUE(Prompts().empty());
            EXPECT_TRUE(m_owner.events.empty());
            // The Word and Excel rows also load the source file itself, because nothing was
            // exported here and there is no other path to use.
            EXPECT_EQ(Navigations(), (std::vector<std::wstring>{Url(m_dir.WFile(c.file))}));
        }
        // Failing rows log the same text, so the log is emptied to make each row prove its own.
        ClearLogs();
        m_spSession->StopShare(FALSE);
    }
}

TEST_F(FolioLogicTest, AFailureWithoutDetailsLogsTheUnknownError) {
    ASSERT_EQ(m_spSession->PrepareShare(), S_OK);
    CDocAbility::GetInstance()->SetFilePath(Path("notes.txt"));
    CJMBSTR bsPath(Path("notes.txt").GetString());
    // With no bag the message falls back to the unknown error, and the COM code stays 0.
    m_spSession->OnOpenFileResult(bsPath, FALSE, nullptr);
    EXPECT_TRUE(HasLog(L"Calyx|CCFFolioLogic",
                       L"OnOpenFileResult | *** Conference_ErrorTips_OpenFileFailed\r\nConference_ErrorTips_UnknownError"));
    EXPECT_EQ(m_spSession->GetComNode(FALSE), 0u);
}

TEST_F(FolioLogicTest, AKindTheAbilityRefusesStopsTheShareOnce) {
    Start("draft.wps");
    // Exactly one event: the refused open and the stop it leads to must not both tell the owner.
    EXPECT_EQ(m_owner.events, (std::vector<LONG>{0}));
    EXPECT_EQ(Prompts(), (std::vector<std::wstring>{kOffer}));
    EXPECT_TRUE(HasLog(L"Calyx|CCFFolioLogic", L"OpenFile() failed."));
    // Refusal by the ability gives 62, while a successful result for the same file gives 61, as in
    // the table above.
    EXPECT_EQ(m_spSession->GetLogicNode(FALSE), 62u);
}

TEST_F(FolioLogicTest, TheSameFileAgainDoesNothing) {
    Start("notes.txt");
    Settle();
    const auto before = Navigations();
    const auto callsBefore = m_script->calls;
    // The path differs only in case, so the comparison ignores it. The call succeeds without a new
    // navigation, encoder call or change of code.
    EXPECT_EQ(m_spSession->StartAfterShareRightOK(Path("NOTES.TXT")), S_OK);
    EXPECT_EQ(Navigations(), before);
    EXPECT_EQ(m_script->calls, callsBefore);
    EXPECT_EQ(m_spSession->GetLogicNode(FALSE), 71u);
}

TEST_F(FolioLogicTest, ASecondLoadWhileOneRunsGoesOn) {
    Start("notes.txt");
    CJMBSTR bsPath(Path("notes.txt").GetString());
    // A second result is fed in by hand before the first load has come back. The session logs that
    // the earlier one has not returned and navigates again rather than refusing.
    m_spSession->OnOpenFileResult(bsPath, TRUE, nullptr);
    EXPECT_TRUE(HasLog(L"Calyx|CCFFolioLogic", L"StartWithWebBrowser, LoadDocWithWebKit, 上次的加载还没返回"));
    EXPECT_EQ(Navigations().size(), 2u);
    Settle();
    EXPECT_FALSE(m_script->calls.empty()) << "the newer load still starts encoding";
}

// A missing page and a negative status are treated like a success, so a share shows whatever the
// browser displays and does not end.
TEST_F(FolioLogicTest, AnyLoadStatusShowsThePageAndEncodes) {
    for (const INT nStatus : {200, 404, -1}) {
        SCOPED_TRACE(nStatus);
        m_spSession = new CCFFolioLogic;
        m_spSession->SetSink(m_owner.Sink());
        ASSERT_EQ(m_spSession->PrepareShare(), S_OK);
        // Drops the calls recorded so far, including the stop of the previous round, so that only
        // those caused by the result are compared.
        TakeCalls();
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("StatusCode", nStatus);
        spBag->SetBool("bMain", TRUE);
        // The result is delivered directly, without a load under way, which is why the log line
        // says loading[0].
        EXPECT_EQ(m_spSession->OnResult(spBag), S_OK);
        EXPECT_TRUE(HasLog(L"Calyx|CCFFolioLogic", L"Status[" + std::to_wstring(nStatus) + L"], bMainPage[1], loading[0]"));
        EXPECT_EQ(TakeCalls(), (Calls{"StopCapture", "StopEncode", "SetVideoSrcType 2", EncodeParams(), "StartEncode"}));
        EXPECT_FALSE(State(m_spSession->View(), L"DocFrame").hidden);
        m_script->inputFrames.clear();
        Advance(200);
        EXPECT_EQ(m_script->inputFrames.size(), 1u);
        m_spSession->StopShare(FALSE);
    }
}

TEST_F(FolioLogicTest, StopTellsTheOwnerUnlessDetachedOrAsked) {
    struct Case {
        const char* name;
        BOOL bNotify;
        BOOL bDetached;
        bool bTold;
    };
    // The owner is told only when notification is asked for and the session is not detached. The
    // rest of the clean-up is the same in all three rows.
    const Case cases[] = {{"notify", TRUE, FALSE, true}, {"detached", TRUE, TRUE, false}, {"quiet", FALSE, FALSE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_owner.events.clear();
        m_owner.states.clear();
        m_spSession = new CCFFolioLogic;
        m_spSession->SetSink(m_owner.Sink());
        Start("notes.txt");
        Settle();
        m_spSession->SetDetached(c.bDetached);
        TakeCalls();
        m_owner.states.clear();
        IZKElement* pView = ViewElement();
        ASSERT_NE(pView, nullptr);
        // Keeps the element alive past the stop, so that it can still be asked whether it was
        // destroyed.
        CJMComPtr<IZKElement> spView(pView);

        EXPECT_EQ(m_spSession->StopShare(c.bNotify), S_OK);
        EXPECT_EQ(m_owner.events, c.bTold ? std::vector<LONG>{0} : std::vector<LONG>{});
        EXPECT_EQ(TakeCalls(), (Calls{"StopCapture", "StopEncode"}));
        EXPECT_FALSE(m_owner.DocLoading());
        EXPECT_EQ(m_owner.states, (std::vector<LONG>{60}));
        EXPECT_EQ(m_spSession->View(), nullptr);
        BOOL bDestroyed = FALSE;
        spView->IsDestroyed(&bDestroyed);
        EXPECT_TRUE(bDestroyed);
        EXPECT_TRUE(CDocAbility::GetInstance()->GetFilePath().IsEmpty());
        // Three periods pass after the stop; a timer left behind would have added frames.
        m_script->inputFrames.clear();
        Advance(600);
        EXPECT_TRUE(m_script->inputFrames.empty()) << "the frame timer is gone";
    }
}

TEST_F(FolioLogicTest, TheViewsLeaveEventStopsTheShareAndItsOtherEventsDoNothing) {
    Start("notes.txt");
    Settle();
    CJMComPtr<IZKElement> spView(ViewElement());
    for (DWORD dwEvent = kVideoCtrlEvt_First; dwEvent <= kVideoCtrlEvt_Last; ++dwEvent) {
        // The leave event is fired on its own below, and the mode change is left out of this loop.
        // The others must neither reach the owner nor take the view away.
        if (dwEvent == kViewEvt_LeaveShare || dwEvent == kDocViewEvt_ModeChanging) continue;
        zk::sim::FireEvent(spView, dwEvent);
    }
    EXPECT_TRUE(m_owner.events.empty());
    EXPECT_NE(m_spSession->View(), nullptr);

    zk::sim::FireEvent(spView, kViewEvt_LeaveShare);
    EXPECT_EQ(m_owner.events, (std::vector<LONG>{0}));
    EXPECT_EQ(m_spSession->View(), nullptr);
}

TEST_F(FolioLogicTest, FullScreenEventsRefreshTheBrowserOnly) {
    Start("notes.txt");
    Settle();
    // Taken after the load has settled, so the difference counts only the two events: one refresh
    // for each.
    const int nBefore = browser::Browsers().back().refreshes;
    m_spSession->OnLogicEvent(59, nullptr);
    m_spSession->OnLogicEvent(60, nullptr);
    EXPECT_EQ(browser::Browsers().back().refreshes, nBefore + 2);
}

TEST_F(FolioLogicTest, AShownWhiteBoardHoldsTheFrames) {
    Start("notes.txt");
    Settle();
    // The frames are held without stopping the encoder or the share, so they resume with no new
    // start.
    m_spSession->OnWhiteBoardShown(TRUE);
    m_script->inputFrames.clear();
    Advance(600);
    EXPECT_TRUE(m_script->inputFrames.empty());
    m_spSession->OnWhiteBoardShown(FALSE);
    // Two periods give two frames: those missed while the board was shown are not sent afterwards.
    Advance(400);
    EXPECT_EQ(m_script->inputFrames.size(), 2u);
}

TEST_F(FolioLogicTest, TheFrameCarriedOverKeepsGoingOutWhileTheFileOpens) {
    // 8 by 4 pixels at four bytes each, 128 bytes in all, so size and buffer agree.
    const std::vector<BYTE> carried(8 * 4 * 4, 0x7F);
    const SIZE size{8, 4};
    // Success is 1 here, not S_OK, so a caller must not compare the result with zero.
    EXPECT_EQ(m_spSession->SetLastFrame(&carried, &size), 1);
    EXPECT_EQ(m_spSession->Layer()->GetFrameWidth(), 8);
    EXPECT_EQ(m_spSession->Layer()->GetFrameHeight(), 4);
    std::vector<BYTE> back;
    SIZE backSize{};
    m_spSession->GetLastFrame(&back, &backSize);
    EXPECT_EQ(back, carried);
    EXPECT_EQ(backSize.cx, 8);

    // The page takes 1000 ms and the test looks at only the first 400, so the frames seen must be
    // the carried one.
    browser::SetLoadDelay(1000);
    Start("notes.txt");
    // No stops precede this start, unlike the one made when a page arrives.
    EXPECT_EQ(TakeCalls(), (Calls{"SetVideoSrcType 2", EncodeParams(), "StartEncode"})) << "encoding at once";
    m_script->inputFrames.clear();
    Advance(400);
    ASSERT_EQ(m_script->inputFrames.size(), 2u);
    EXPECT_EQ(m_script->inputFrames[0].dwWidth, 8u);
    // Four bytes of 0x7F make up one pixel, which shows that the carried picture goes out
    // unchanged.
    EXPECT_EQ(m_script->inputFrames[0].dwFirstPixel, 0x7F7F7F7Fu);
}

TEST_F(FolioLogicTest, WithoutAVideoLogicNothingIsSent) {
    // The script stays with the fixture although the engine is gone from the owner, so its empty
    // lists at the end prove that nothing was called.
    m_owner.spVideo = nullptr;
    Start("notes.txt");
    Settle();
    Advance(200);
    EXPECT_TRUE(HasLog(L"Calyx|CCFFolioLogic", L"StartEncode | *** pVideoLogic=0"));
    EXPECT_TRUE(HasLog(L"Calyx|CCFFolioLogic", L"StopEncode | ***  pVideoLogic="));
    EXPECT_TRUE(HasLog(L"Calyx|CCFFolioLogic", L"CCFFolioLogic::SendFrameToEncode, Fail. pVideoLogic is null"));
    EXPECT_TRUE(m_script->calls.empty());
    EXPECT_TRUE(m_script->inputFrames.empty());
}

TEST_F(FolioLogicTest, ARefusedRightTakesTheViewAway) {
    ASSERT_EQ(m_spSession->PrepareShare(), S_OK);
    CJMComPtr<IZKElement> spView(ViewElement());
    // The view is destroyed and released as in a stop, but no event is sent, so the owner has to
    // act on the refusal itself.
    m_spSession->OnShareRightResult(FALSE);
    EXPECT_EQ(m_spSession->View(), nullptr);
    BOOL bDestroyed = FALSE;
    spView->IsDestroyed(&bDestroyed);
    EXPECT_TRUE(bDestroyed);
    EXPECT_TRUE(m_owner.events.empty());
}

}  // namespace
