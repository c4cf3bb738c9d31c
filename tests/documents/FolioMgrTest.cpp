// The document share manager over a scripted session and recording share sessions: the start
// on the session's start type and on event 43 (before and after the conference window), the
// picker, the checks of the file, keeping or replacing the session, the right's answers, the
// sessions' sink, the stops and the usage record of each file.
#include "documents/share/FolioMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "ReportRecorder.h"
#include "ReportExt.h"
#include "base/CoreUtil.h"
#include "calyx/TipSim.h"
#include "calyx/VideoSim.h"
#include "keelson/ReportServicesSim.h"
#include "logic/ScriptedSession.h"
#include "vovido/FileDialogSim.h"
#include "vovido/MessageBoxSim.h"

namespace {

using namespace folio::test;
using Log = std::vector<std::string>;

// The value both answer helpers put into ul64Arg0. The result goes into ul64Arg1 beside it, and
// the answer to a right asked for adds its sub type in ul64Arg2.
constexpr ULONGLONG kVideoSub = 2;

// A share session that writes what the manager asks of it into the test's log.
class CFakeSession : public CCFFolioLogicBase {
public:
    CFakeSession(std::string name, int nDocType, Log* pLog) : m_name(std::move(name)), m_nDocType(nDocType), m_pLog(pLog) {}
    // Logs the moment the last reference goes, so the expected logs can place the release among
    // the other calls. The log therefore has to outlive the session.
    ~CFakeSession() override { Record("deleted"); }

    // The call is logged before hrPrepare is returned, so a preparation set to fail still shows in
    // the log.
    HRESULT PrepareShare() override {
        Record("PrepareShare");
        return hrPrepare;
    }
    HRESULT OnShareRightResult(BOOL bGranted) override { return Record("OnShareRightResult " + std::to_string(bGranted)); }
    // Forwards to the base after logging, because the base stores the pointer that Sink() reads
    // back.
    HRESULT SetSink(ICFFolioSink* pSink) override {
        Record(pSink != nullptr ? "SetSink" : "SetSink null");
        return CCFFolioLogicBase::SetSink(pSink);
    }
    // Every event goes into events, but the log takes just the resume of the slide index. That
    // keeps the expected logs free of the events the manager merely passes through.
    HRESULT OnLogicEvent(LONG nEvent, IJMData* pData) override {
        events.push_back(nEvent);
        if (nEvent == Evt_OnResumePPTIndex)
            Record("OnLogicEvent 66 nPPTIndex=" + std::to_string(LogicArg::Get(pData, LogicArg::nPPTIndex, -1)));
        return S_OK;
    }
    HRESULT SetDetached(BOOL bDetached) override {
        Record("SetDetached " + std::to_string(bDetached));
        return CCFFolioLogicBase::SetDetached(bDetached);
    }
    // Logs the bare file name, so the expected text does not depend on the temporary directory.
    HRESULT StartAfterShareRightOK(CJMStringW strPath) override {
        return Record("StartAfterShareRightOK " + std::filesystem::path(strPath.GetString()).filename().string());
    }
    HRESULT StopShare(BOOL bNotify) override { return Record("StopShare " + std::to_string(bNotify)); }
    // Writes through both pointers without a check, so the caller has to pass a buffer and a size.
    // Set lastFrame and lastSize beforehand to follow a frame from one session to the next.
    HRESULT GetLastFrame(std::vector<BYTE>* pBuffer, SIZE* pSize) override {
        *pBuffer = lastFrame;
        *pSize = lastSize;
        return Record("GetLastFrame");
    }
    // A null size logs as -1x-1 and an empty one as 0x0. The "0 0x0" that a first session logs
    // therefore shows that a real, zeroed size was passed in, not null.
    HRESULT SetLastFrame(const std::vector<BYTE>* pBuffer, const SIZE* pSize) override {
        return Record("SetLastFrame " + std::to_string(pBuffer != nullptr ? pBuffer->size() : 0) + " " +
                      std::to_string(pSize != nullptr ? pSize->cx : -1) + "x" +
                      std::to_string(pSize != nullptr ? pSize->cy : -1));
    }

    // Fills the base's progress fields, which the usage record reads in preference to the
    // manager's own codes.
    void SetNodes(DWORD dwLogic, DWORD dwCom, DWORD dwError) {
        m_dwLogicNode = dwLogic;
        m_dwComNode = dwCom;
        m_dwComError = dwError;
    }
    // A borrowed pointer. Wrap it in a CJMComPtr if it has to outlive the session or the manager.
    ICFFolioSink* Sink() const { return m_spSink.p(); }
    int DocType() const { return m_nDocType; }

    HRESULT hrPrepare = S_OK;
    std::vector<BYTE> lastFrame;
    SIZE lastSize{};
    std::vector<LONG> events;

private:
    // Answers S_OK each time, so the overrides that return it cannot fail. A failing preparation
    // needs hrPrepare.
    HRESULT Record(const std::string& text) {
        m_pLog->push_back(m_name + " " + text);
        return S_OK;
    }
    std::string m_name;
    int m_nDocType;
    Log* m_pLog;
};

// The manager with its sessions made by the test.
class CTestFolioMgr : public CCFLFolioMgr {
public:
    std::function<CJMComPtr<CCFFolioLogicBase>(int)> make;

protected:
    // Without a factory the manager gets a null session, so a test that builds its own manager has
    // to set make before it starts a file.
    CJMComPtr<CCFFolioLogicBase> NewSession(int nDocType) override { return make ? make(nDocType) : nullptr; }
};

// The tests drive the manager through OnEvent and watch three outlets: m_log for calls on the
// sessions, m_raised for rights asked for and released, and the recorders for reports, boxes and
// usage records. Sharing() brings a file to the granted state and empties these, so what follows
// belongs to the step under test.
class FolioMgrTest : public folio::testkit::HostFixture {
public:
    FolioMgrTest() : m_scripted(&m_world) {
        // The process id in the name keeps test processes running side by side out of each other's
        // files.
        m_dir = std::filesystem::temp_directory_path() / ("folio-mgr-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        // The extension decides the kind of document and the content is filler. b.pdf gets 1234
        // bytes and the others 10, so the size in its usage record cannot be mistaken for another
        // file's.
        for (const char* name : {"a.docx", "b.pdf", "c.pptx", "d.ppt", "e.wps", "f.zip", "g.txt"}) {
            std::ofstream(m_dir / name) << std::string(std::string(name) == "b.pdf" ? 1234 : 10, 'x');
        }
        // Well above the 15 below which the right is refused without being asked for; the slow
        // machine case uses 14.
        calyx::sim::SetCPULevel(40);
        vovido::sim::ClearMessageBoxes();
        vovido::sim::ClearFileDialogs();
        keelson::sim::ClearRealTimeReports();
        Core().RegisterService(com::IidOf<ICsRealTimeReportService>(), keelson::sim::NewCsRealTimeReportService(S_OK));
        com::MakeObject(m_reports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_reports->GetUnknown());

        // The start type for which the session's start event opens a document. With 2 the same
        // event is refused.
        m_world.dwStartType = 6;
        m_world.pGlobalInfo = &m_global;
        // Turns the two right events into short text: "25 sub 3" is a request with 3 in ul64Arg1,
        // "27" a release. Other events raised are left out of m_raised.
        m_world.onFired = [this](LONG nEvent, IJMData* pData) {
            if (nEvent == Evt_GetVideoRight)
                m_raised.push_back("25 sub " + std::to_string(LogicArg::Get(pData, LogicArg::ul64Arg1, 0)));
            if (nEvent == Evt_ReleaseVideoRight) m_raised.push_back("27");
        };
        com::MakeObject(m_mgr);
        // Names the sessions S1, S2 and so on in the order they are made, so a log line tells
        // whether a session was kept or replaced. The raw pointer kept in m_sessions holds no
        // reference; the returned one does.
        m_mgr->make = [this](int nDocType) {
            auto* pSession = new CFakeSession("S" + std::to_string(++m_nMade), nDocType, &m_log);
            m_sessions.push_back(pSession);
            return CJMComPtr<CCFFolioLogicBase>(pSession);
        };
        m_world.logic = static_cast<IConfSubVideoLogicBase*>(m_mgr.p());
        m_mgr->SetOwner(m_scripted.Owner());
    }
    ~FolioMgrTest() override {
        m_world.logic = nullptr;
        // Some tests have already dropped the manager, hence the check.
        if (m_mgr) m_mgr->SetOwner(nullptr);
        // Released by hand because m_log is declared after m_mgr and would be destroyed first. A
        // session still held would then write "deleted" into a dead log.
        m_mgr = nullptr;
        Core().Shutdown();
        calyx::sim::SetCPULevel(40);
        vovido::sim::ClearMessageBoxes();
        keelson::sim::ClearRealTimeReports();
        // The overload with an error code does not throw for a file system error, which would end
        // the program if it left a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    std::wstring PathOf(const char* name) const { return (m_dir / name).wstring(); }

    HRESULT Event(LONG nEvent, IJMData* pData = nullptr) { return m_mgr->OnEvent(nEvent, pData); }
    void WindowCreated() { Event(Evt_OnMainPanelBeCreated); }
    HRESULT StartOrStop(BOOL bChange, BOOL bStart, const std::wstring& path) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        LogicArg::Set(spBag, StartOrStopArg::bChangeFolio, bChange);
        LogicArg::Set(spBag, StartOrStopArg::bStartOrStopFolio, bStart);
        LogicArg::Set(spBag, StartOrStopArg::bsDocFilePath, path.c_str());
        return Event(Evt_StartOrStopFunction, spBag);
    }
    HRESULT Start(const char* name) { return StartOrStop(TRUE, TRUE, PathOf(name)); }
    // The state logic's answer to the right asked for.
    HRESULT AnswerRight(ULONGLONG u64Result, ULONGLONG u64SubType = 3) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        LogicArg::Set(spBag, LogicArg::ul64Arg0, kVideoSub);
        LogicArg::Set(spBag, LogicArg::ul64Arg1, u64Result);
        // Defaults to 3, the sub type the manager asks with. An answer with another sub type is
        // refused.
        LogicArg::Set(spBag, LogicArg::ul64Arg2, u64SubType);
        return Event(Evt_OnGetVideoRightRet, spBag);
    }
    // The state logic's answer to the release.
    HRESULT AnswerRightRelease() {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        LogicArg::Set(spBag, LogicArg::ul64Arg0, kVideoSub);
        LogicArg::Set(spBag, LogicArg::ul64Arg1, 0ULL);
        return Event(Evt_OnReleaseVideoRightRet, spBag);
    }
    // Started, granted and sharing, with the logs cleared.
    void Sharing(const char* name) {
        // The order matters: without the window the start would just be left pending, and without
        // the answer the session would not begin sharing. Clear() comes last to drop what these
        // steps logged.
        WindowCreated();
        Start(name);
        AnswerRight(0);
        Clear();
    }
    // Leaves m_sessions, m_nMade, the queued file dialogs and the CPU level as they are, so
    // session names go on counting across a Clear().
    void Clear() {
        m_log.clear();
        m_raised.clear();
        m_reports->reports.clear();
        keelson::sim::ClearRealTimeReports();
        vovido::sim::ClearMessageBoxes();
    }
    // Returns counted references, so records taken here stay valid after Clear() empties the
    // recorder.
    std::vector<CJMComPtr<IJMData>> Records() const {
        std::vector<CJMComPtr<IJMData>> out;
        for (const auto& record : keelson::sim::RealTimeReports()) out.push_back(record.spData);
        return out;
    }
    // Shows a null pointer as "<null>", so the checks for an empty string also prove that the path
    // was set to empty and not to null.
    std::wstring CurDocPath() const { return m_global.pszCurDocPath != nullptr ? m_global.pszCurDocPath : L"<null>"; }

    // Has to stay ahead of m_scripted, whose constructor takes its address; members are built in
    // the order they are declared.
    World m_world;
    ScriptedSession m_scripted;
    tagConfGlobalInfo m_global;
    CJMComPtr<com::CComObject<CTestFolioMgr>> m_mgr;
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> m_reports;
    std::filesystem::path m_dir;
    Log m_log;
    Log m_raised;
    std::vector<CFakeSession*> m_sessions;  // not owned; valid while the manager holds them
    int m_nMade = 0;
};

// A null bag gives 0xFFFFFFFF, a value no check here expects, so a missing record fails the
// comparison instead of crashing.
DWORD DWordOf(IJMData* pData, const char* key) {
    DWORD v = 0xFFFFFFFF;
    if (pData != nullptr) pData->GetDWord(key, &v);
    return v;
}
ULONGLONG UInt64Of(IJMData* pData, const char* key) {
    ULONGLONG v = ~0ULL;
    if (pData != nullptr) pData->GetUInt64(key, &v);
    return v;
}
// Returns an int so that -1, for a null bag or a failed read, stays apart from every byte value,
// 255 included.
int ByteOf(IJMData* pData, const char* key) {
    BYTE v = 0xFF;
    if (pData == nullptr || FAILED(pData->GetByte(key, &v))) return -1;
    return v;
}

TEST_F(FolioMgrTest, ADocumentConferenceStartsOnceTheWindowExistsAndSharesOnTheRight) {
    CJMComPtr<IJMData> spStart = Util::Data::NewData();
    spStart->SetString("strFilePath", PathOf("a.docx").c_str());
    // There is no window yet, so the path is merely kept: the start is pending and no session has
    // been made.
    EXPECT_EQ(Event(Evt_OnSessionStarted, spStart), S_OK);
    EXPECT_TRUE(m_mgr->IsStartPending());
    EXPECT_TRUE(m_log.empty());

    WindowCreated();
    EXPECT_FALSE(m_mgr->IsStartPending());
    // The sink and the empty last frame have to be in place before the preparation. The right is
    // asked for after that, and the share itself waits for the answer.
    EXPECT_EQ(m_log, (Log{"S1 SetSink", "S1 SetLastFrame 0 0x0", "S1 PrepareShare"}));
    EXPECT_EQ(m_raised, (Log{"25 sub 3"}));
    EXPECT_EQ(m_sessions.at(0)->DocType(), 1);
    EXPECT_EQ(m_sessions[0]->Sink(), m_mgr->Sink());
    EXPECT_EQ(m_reports->reports, (std::vector<std::wstring>{L"0X8004E52"}));
    EXPECT_EQ(CurDocPath(), PathOf("a.docx"));
    EXPECT_EQ(m_mgr->LogicNode(), 20u);

    m_log.clear();
    EXPECT_EQ(AnswerRight(0), S_OK);
    // A result of 0 is a grant. The session hears of it first and then gets the path, while the
    // node moves from 20 to 21.
    EXPECT_EQ(m_log, (Log{"S1 OnShareRightResult 1", "S1 StartAfterShareRightOK a.docx"}));
    EXPECT_EQ(m_mgr->LogicNode(), 21u);
    // Every event reaches the session first.
    EXPECT_EQ(m_sessions[0]->events.back(), Evt_OnGetVideoRightRet);
}

TEST_F(FolioMgrTest, TheSessionStartedEventActsOnlyForADocumentConferenceWithABag) {
    EXPECT_EQ(Event(Evt_OnSessionStarted, nullptr), E_FAIL);
    m_world.dwStartType = 2;
    CJMComPtr<IJMData> spStart = Util::Data::NewData();
    spStart->SetString("strFilePath", PathOf("a.docx").c_str());
    EXPECT_EQ(Event(Evt_OnSessionStarted, spStart), E_FAIL);
    // Creating the window would run any start left pending, so an empty log here proves that
    // neither refused event left one behind.
    WindowCreated();
    EXPECT_TRUE(m_log.empty());
    EXPECT_FALSE(m_mgr->IsStartPending());
}

TEST_F(FolioMgrTest, StartOrStopRequests) {
    struct Case {
        const char* name;
        bool bWindow;
        BOOL bChange, bStart;
        const char* file;  // null: an empty path
        HRESULT hr;
        Log log;
        bool bPending;
    };
    const Case kCases[] = {
        {"not a document request", true, FALSE, TRUE, "a.docx", S_OK, {}, false},
        {"a start", true, TRUE, TRUE, "a.docx", S_OK, {"S1 SetSink", "S1 SetLastFrame 0 0x0", "S1 PrepareShare"}, false},
        {"a stop with nothing shared", true, TRUE, FALSE, "a.docx", S_OK, {}, false},
        {"before the window", false, TRUE, TRUE, "a.docx", S_OK, {}, true},
        {"an empty path, the picker cancelled", true, TRUE, TRUE, nullptr, S_OK, {}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh manager for each row, so that neither the window seen nor a path kept in one row
        // reaches the next.
        com::MakeObject(m_mgr);
        m_mgr->make = [this](int) { return CJMComPtr<CCFFolioLogicBase>(new CFakeSession("S1", 0, &m_log)); };
        m_mgr->SetOwner(m_scripted.Owner());
        Clear();
        // No choice is queued afterwards, so the picker in the last row comes back as cancelled.
        vovido::sim::ClearFileDialogs();
        if (c.bWindow) WindowCreated();
        EXPECT_EQ(StartOrStop(c.bChange, c.bStart, c.file != nullptr ? PathOf(c.file) : L""), c.hr);
        EXPECT_EQ(m_log, c.log);
        EXPECT_EQ(m_mgr->IsStartPending(), c.bPending ? TRUE : FALSE);
        // The picker opens for the row with an empty path and for no other, a stop included.
        EXPECT_EQ(vovido::sim::FileDialogs().size(), c.file == nullptr ? 1u : 0u);
        m_mgr->SetOwner(nullptr);
    }
    EXPECT_EQ(Event(Evt_StartOrStopFunction, nullptr), E_INVALIDARG);
}

TEST_F(FolioMgrTest, ARequestBeforeTheWindowKeepsItsPathForTheWindowsCreation) {
    Start("b.pdf");
    EXPECT_TRUE(m_log.empty());
    WindowCreated();
    EXPECT_EQ(m_log, (Log{"S1 SetSink", "S1 SetLastFrame 0 0x0", "S1 PrepareShare"}));
    // The kind is worked out from the path kept before the window: pdf gives 5.
    EXPECT_EQ(m_sessions.at(0)->DocType(), 5);
    EXPECT_EQ(m_mgr->FilePath(), PathOf("b.pdf").c_str());
}

TEST_F(FolioMgrTest, AnEmptyPathStartsWhatThePickerGives) {
    WindowCreated();
    // Queued before the request, because the picker runs inside StartOrStop and needs its answer
    // ready.
    vovido::sim::QueueFileDialogChoice({1, PathOf("g.txt"), nullptr});
    StartOrStop(TRUE, TRUE, L"");
    ASSERT_EQ(vovido::sim::FileDialogs().size(), 1u);
    ASSERT_EQ(m_sessions.size(), 1u);
    EXPECT_EQ(m_sessions[0]->DocType(), 4);
    EXPECT_EQ(m_reports->reports, (std::vector<std::wstring>{L"0X8004E57"}));
    EXPECT_EQ(m_mgr->FilePath(), PathOf("g.txt").c_str());
}

TEST_F(FolioMgrTest, SwitchingKeepsTheSessionWhileTheKindStaysAndHandsOnTheLastFrameOtherwise) {
    Sharing("a.docx");
    CFakeSession* pFirst = m_sessions.at(0);
    Start("b.pdf");
    // Another document: the same session prepares and starts again.
    EXPECT_EQ(m_sessions.size(), 1u);
    // No SetSink and no SetLastFrame: docx and pdf share one session, which is just prepared again
    // for the new path.
    EXPECT_EQ(m_log, (Log{"S1 PrepareShare", "S1 OnShareRightResult 1", "S1 StartAfterShareRightOK b.pdf"}));
    // The right is held: the base answers at once (with its own report).
    EXPECT_EQ(m_reports->reports, (std::vector<std::wstring>{L"0X8004E5B", L"0X8006059"}));
    EXPECT_EQ(m_raised, Log{});

    Clear();
    // Six bytes and a size of 3 by 2, so the handover can be recognised below as "SetLastFrame 6
    // 3x2".
    pFirst->lastFrame = {1, 2, 3, 4, 5, 6};
    pFirst->lastSize = {3, 2};
    m_global.nPPTIndex = 4;
    Start("c.pptx");
    // The frame is read before the old session is stopped, since it is deleted before the new one
    // gets its sink. The slide index 4 travels in event 66 and is then set back to 0. From here on
    // pFirst points to a deleted object.
    EXPECT_EQ(m_log, (Log{"S1 GetLastFrame", "S1 StopShare 0", "S1 SetDetached 1", "S1 deleted", "S2 SetSink",
                          "S2 OnLogicEvent 66 nPPTIndex=4", "S2 SetLastFrame 6 3x2", "S2 PrepareShare",
                          "S2 OnShareRightResult 1", "S2 StartAfterShareRightOK c.pptx"}));
    EXPECT_EQ(m_global.nPPTIndex, 0);
    EXPECT_EQ(m_reports->reports, (std::vector<std::wstring>{L"0X8004E5B", L"0X8004E51", L"0X8006059"}));

    // Presentation to presentation keeps it; the same path again does nothing at all.
    Clear();
    Start("d.ppt");
    EXPECT_EQ(m_sessions.size(), 2u);
    // The first entry is a preparation and not a SetSink, which shows that S2 was kept from pptx
    // to ppt.
    EXPECT_EQ(m_log.front(), "S2 PrepareShare");
    Clear();
    Start("d.ppt");
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(m_reports->reports.empty());
    EXPECT_TRUE(Records().empty());
}

TEST_F(FolioMgrTest, AMissingFileOnlyShowsItsBox) {
    Sharing("a.docx");
    Start("missing.pdf");
    ASSERT_EQ(vovido::sim::MessageBoxes().size(), 1u);
    const auto box = vovido::sim::MessageBoxes()[0];
    EXPECT_EQ(box.text, (LoadPluginString(L"Conference_ErrorTips_OpenFileFailed") + L"\r\n" +
                         LoadPluginString(L"Conference_ErrorTips_FileNotExist"))
                            .GetString());
    EXPECT_EQ(box.caption, LoadPluginString(L"Conference_MsgBox_InfoTitle").GetString());
    // The file is checked before the share is touched: a.docx goes on, its session hears nothing
    // and no record is sent for it.
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(m_mgr->FilePath(), PathOf("a.docx").c_str());
}

TEST_F(FolioMgrTest, AnUnknownKindEndsTheShareWithItsBox) {
    struct Case {
        const char* name;
        const char* shared;  // null: nothing shared
        const char* file;
        bool bBox;
    };
    const Case kCases[] = {
        {"wps, nothing shared", nullptr, "e.wps", true},
        {"wps over a presentation", "c.pptx", "e.wps", true},
        {"zip over a document", "a.docx", "f.zip", true},
        // The document session is kept for a kind it cannot open; it refuses the file itself.
        {"wps over a document", "a.docx", "e.wps", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        com::MakeObject(m_mgr);
        m_mgr->make = [this](int nDocType) {
            auto* pSession = new CFakeSession("S", nDocType, &m_log);
            m_sessions.push_back(pSession);
            return CJMComPtr<CCFFolioLogicBase>(pSession);
        };
        m_mgr->SetOwner(m_scripted.Owner());
        m_world.logic = static_cast<IConfSubVideoLogicBase*>(m_mgr.p());
        if (c.shared != nullptr) {
            Sharing(c.shared);
        } else {
            WindowCreated();
            Clear();
        }
        Start(c.file);
        const auto boxes = vovido::sim::MessageBoxes();
        // Asserted, not just expected, because boxes[0] is read next.
        ASSERT_EQ(boxes.size(), c.bBox ? 1u : 0u);
        if (c.bBox) {
            EXPECT_EQ(boxes[0].text, LoadPluginString(L"Conference_Folio_UnknownDocType").GetString());
            EXPECT_EQ(boxes[0].caption, LoadPluginString(L"AV_TIP_TITLE").GetString());
            EXPECT_EQ(m_mgr->CurrentSession(), nullptr);
            // Nothing is left that would refuse the same file next time, and the right goes back.
            EXPECT_TRUE(m_mgr->FilePath().IsEmpty());
            EXPECT_TRUE(m_mgr->NewFilePath().IsEmpty());
            EXPECT_EQ(CurDocPath(), L"");
            // The release "27" appears where a right was held. With nothing shared there is none
            // to give back, and likewise no record, as the refused file does not get one of its
            // own.
            EXPECT_EQ(m_raised, c.shared != nullptr ? Log{"27"} : Log{});
            EXPECT_EQ(Records().size(), c.shared != nullptr ? 1u : 0u);
        } else {
            EXPECT_EQ(m_log, (Log{"S PrepareShare", "S OnShareRightResult 1", "S StartAfterShareRightOK e.wps"}));
        }
        m_mgr->SetOwner(nullptr);
        m_world.logic = nullptr;
    }
}

TEST_F(FolioMgrTest, RightAnswers) {
    struct Case {
        const char* name;
        int nCPULevel;
        ULONGLONG u64Result;  // the state logic's answer; unused on the slow machine
        DWORD dwNode;
    };
    // The refusal code picks the node: 1 gives 22 and 3 gives 23. The slow machine ends on 22 as
    // well, without any answer from the state logic.
    const Case kCases[] = {
        {"refused", 40, 1, 22},
        {"refused with 3", 40, 3, 23},
        {"a machine too slow to ask", 14, 0, 22},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        com::MakeObject(m_mgr);
        m_mgr->make = [this](int) { return CJMComPtr<CCFFolioLogicBase>(new CFakeSession("S", 1, &m_log)); };
        m_mgr->SetOwner(m_scripted.Owner());
        m_world.logic = static_cast<IConfSubVideoLogicBase*>(m_mgr.p());
        WindowCreated();
        Clear();
        calyx::sim::ClearChatTips();
        calyx::sim::SetCPULevel(c.nCPULevel);
        Start("a.docx");
        // On the slow machine the refusal has already come inside Start, so there is no answer to
        // send.
        if (c.nCPULevel >= 15) AnswerRight(c.u64Result);
        EXPECT_EQ(m_log, (Log{"S SetSink", "S SetLastFrame 0 0x0", "S PrepareShare", "S OnShareRightResult 0"}));
        const auto tips = calyx::sim::ChatTips();
        // The tip belongs to the slow machine; a refusal by the state logic shows none.
        ASSERT_EQ(tips.size(), c.nCPULevel < 15 ? 1u : 0u);
        if (!tips.empty()) {
            EXPECT_EQ(tips[0].text, LoadPluginString(L"Conference_LowQualityPC_ErrorText").GetString());
        }
        // The session stays; the file is given up, its record sent with the node.
        EXPECT_NE(m_mgr->CurrentSession(), nullptr);
        EXPECT_TRUE(m_mgr->FilePath().IsEmpty());
        EXPECT_EQ(CurDocPath(), L"");
        const auto records = Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(DWordOf(records[0], "dwLogicNode"), c.dwNode);
        // The same file may be asked for again.
        calyx::sim::SetCPULevel(40);
        m_log.clear();
        Start("a.docx");
        // The kept session is prepared again without a new sink. With the level back at 40 the
        // right is asked for once more, so no refusal follows.
        EXPECT_EQ(m_log, (Log{"S PrepareShare"}));
        m_mgr->SetOwner(nullptr);
        m_world.logic = nullptr;
        m_mgr = nullptr;
    }
}

TEST_F(FolioMgrTest, RightAnswersOfOtherSharesOrWithoutASessionAreRefused) {
    WindowCreated();
    // Sub type 3 is the right one, but without a session there is nobody to hand the answer to.
    EXPECT_EQ(m_mgr->OnGetSubVideoRightRet(3, 0), E_FAIL);
    Start("a.docx");
    m_log.clear();
    EXPECT_EQ(m_mgr->OnGetSubVideoRightRet(1, 0), E_FAIL);
    EXPECT_TRUE(m_log.empty());
    // A release answer with a foreign sub type gives E_INVALIDARG, where the answer to a request
    // gives E_FAIL.
    EXPECT_EQ(m_mgr->OnReleaseSubVideoRightRet(1, 0), E_INVALIDARG);
    EXPECT_EQ(m_mgr->OnReleaseSubVideoRightRet(3, 0), S_OK);
}

TEST_F(FolioMgrTest, APreparationThatFailsStopsWithoutStoppingTheSession) {
    WindowCreated();
    // Keeps no pointer in m_sessions, because this session is deleted before Start returns.
    m_mgr->make = [this](int nDocType) {
        auto* pSession = new CFakeSession("S1", nDocType, &m_log);
        pSession->hrPrepare = E_FAIL;
        return CJMComPtr<CCFFolioLogicBase>(pSession);
    };
    Start("a.docx");
    // "deleted" follows the failed preparation with no StopShare between them: a session that did
    // not get ready is dropped, not stopped.
    EXPECT_EQ(m_log, (Log{"S1 SetSink", "S1 SetLastFrame 0 0x0", "S1 PrepareShare", "S1 deleted"}));
    EXPECT_EQ(m_raised, Log{});  // the right was never asked for; its release changes nothing
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(DWordOf(records[0], "dwLogicNode"), 12u);
    EXPECT_TRUE(m_mgr->FilePath().IsEmpty());
}

TEST_F(FolioMgrTest, TheSessionsOwnStopRunsALoopTurnLater) {
    Sharing("a.docx");
    ICFFolioSink* pSink = m_sessions.at(0)->Sink();
    ASSERT_NE(pSink, nullptr);
    EXPECT_EQ(pSink->OnFolioEvent(0, nullptr, nullptr), S_OK);
    // The call comes from the session itself. Releasing it here could delete the object while its
    // own method is still running, so the stop is put off until the loop turns.
    EXPECT_NE(m_mgr->CurrentSession(), nullptr);
    EXPECT_TRUE(m_log.empty());
    RunUntilIdle();
    // The session stopped itself: it is released, not stopped again.
    EXPECT_EQ(m_log, (Log{"S1 deleted"}));
    EXPECT_EQ(m_mgr->CurrentSession(), nullptr);
    EXPECT_EQ(m_raised, (Log{"27"}));
    EXPECT_EQ(CurDocPath(), L"");
    EXPECT_EQ(Records().size(), 1u);
}

TEST_F(FolioMgrTest, TheSinkAnswers) {
    m_world.dwUin = 4321;
    m_world.dwChatType = 3;
    ICFFolioSink* pSink = m_mgr->Sink();
    DWORD dwUin = 0;
    LONG nChatType = 0;
    EXPECT_EQ(pSink->OnFolioEvent(1, &dwUin, &nChatType), S_OK);
    EXPECT_EQ(dwUin, 4321u);
    EXPECT_EQ(nChatType, 3);
    // Another event number is accepted with S_OK as well.
    EXPECT_EQ(pSink->OnFolioEvent(7, &dwUin, &nChatType), S_OK);

    CJMComPtr<IZKElement> spMainWin;
    // Without a main window or an engine the getters fail, and a null out pointer gives the same
    // E_FAIL. Once avLogic is set, the SDK getter hands out that very object.
    EXPECT_EQ(pSink->OnGetMainWin(&spMainWin), E_FAIL);
    CJMComPtr<IAVGVideoLogic> spVideo;
    EXPECT_EQ(pSink->OnGetVideoLogic(&spVideo), E_FAIL);
    CJMComPtr<IUnknown> spSDK;
    EXPECT_EQ(pSink->OnGetSDKLogic(&spSDK), E_FAIL);
    EXPECT_EQ(pSink->OnGetSDKLogic(nullptr), E_FAIL);

    auto script = std::make_shared<calyx::sim::AVGSessionScript>();
    m_world.avLogic = EngineOf(script);
    EXPECT_EQ(pSink->OnGetVideoLogic(&spVideo), S_OK);
    EXPECT_TRUE(spVideo);
    EXPECT_EQ(pSink->OnGetSDKLogic(&spSDK), S_OK);
    EXPECT_EQ(spSDK.p(), m_world.avLogic.p());
    CJMComPtr<IConfSession> spSession;
    EXPECT_EQ(pSink->OnGetConfSession(&spSession), S_OK);
    EXPECT_TRUE(spSession);

    // Emptied so that the single entry counted below can come from nothing but the sink's own
    // call.
    m_world.fired.clear();
    EXPECT_EQ(pSink->OnRaiseLogicEvent(Evt_OnPPTCurIndex, nullptr), S_OK);
    ASSERT_EQ(m_world.fired.size(), 1u);
    EXPECT_EQ(m_world.fired[0].nEvent, Evt_OnPPTCurIndex);

    // Without a session: no room, chat type -1.
    m_mgr->SetOwner(nullptr);
    // Reset so that the -1 is seen to be written by this call and not left over.
    nChatType = 0;
    EXPECT_EQ(pSink->OnFolioEvent(1, &dwUin, &nChatType), S_OK);
    EXPECT_EQ(nChatType, -1);

    // The adapter outlives the manager and then touches nothing.
    CJMComPtr<ICFFolioSink> spKept(pSink);
    m_world.logic = nullptr;
    m_mgr = nullptr;
    EXPECT_EQ(spKept->OnFolioEvent(1, &dwUin, &nChatType), E_UNEXPECTED);
}

TEST_F(FolioMgrTest, TheSessionsEndAndTheWindowsEndStopTheShare) {
    // Both rows use the same manager, so the second one shares through a new session and its log
    // lines start with S2.
    for (LONG nEvent : {Evt_OnSessionEnded, Evt_OnMainPanelDestroy}) {
        SCOPED_TRACE(nEvent);
        Sharing("a.docx");
        Event(nEvent);
        EXPECT_EQ(m_log, (Log{"S" + std::to_string(m_nMade) + " StopShare 0", "S" + std::to_string(m_nMade) + " deleted"}));
        EXPECT_EQ(m_raised, (Log{"27"}));
        EXPECT_EQ(Records().size(), 1u);
        EXPECT_TRUE(m_mgr->FilePath().IsEmpty());
        // Completes the release before the next round asks for the right again.
        AnswerRightRelease();
    }
    // After the window went, a request waits for the next one.
    Clear();
    Start("a.docx");
    EXPECT_TRUE(m_mgr->IsStartPending());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(FolioMgrTest, TheUsageRecordOfEachFile) {
    struct Case {
        const char* name;
        DWORD dwSessionType;
        int nRecordType;
    };
    // The record numbers the session types its own way: 1 stays 1, 2 becomes 3 and 3 becomes 0.
    const Case kCases[] = {{"discussion", 1, 1}, {"buddy", 2, 3}, {"group", 3, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_world.dwSessionType = c.dwSessionType;
        m_world.dwUin = 70000 + c.dwSessionType;
        Sharing("b.pdf");
        // The session's own progress codes win over the manager's.
        m_sessions.back()->SetNodes(61, 5, 0x8004);
        // The bag carries no path, as a stop does not need one. The temporary lives until the call
        // has returned.
        Event(Evt_StartOrStopFunction, [] {
            CJMComPtr<IJMData> spBag = Util::Data::NewData();
            LogicArg::Set(spBag, StartOrStopArg::bChangeFolio, TRUE);
            LogicArg::Set(spBag, StartOrStopArg::bStartOrStopFolio, FALSE);
            return spBag;
        }());
        const auto records = Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(ByteOf(records[0], "cFileType"), 5);
        EXPECT_EQ(UInt64Of(records[0], "ddwFileSize"), 1234u);
        EXPECT_EQ(ByteOf(records[0], "cSessionType"), c.nRecordType);
        EXPECT_EQ(UInt64Of(records[0], "ddwSessionID"), 70000u + c.dwSessionType);
        EXPECT_EQ(DWordOf(records[0], "dwLogicNode"), 61u);
        EXPECT_EQ(DWordOf(records[0], "dwComNode"), 5u);
        EXPECT_EQ(DWordOf(records[0], "dwComError"), 0x8004u);
        AnswerRightRelease();
    }
}

TEST_F(FolioMgrTest, ASwitchFinishesTheOldFilesRecordAndStartsTheNewOnes) {
    Sharing("a.docx");
    Start("c.pptx");
    auto records = Records();
    // The switch itself sends the record of a.docx, with its kind 1 and the node 21 reached when
    // sharing. Nothing is sent yet for c.pptx.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(ByteOf(records[0], "cFileType"), 1);
    EXPECT_EQ(DWordOf(records[0], "dwLogicNode"), 21u);
    Clear();
    StartOrStop(TRUE, FALSE, L"");
    records = Records();
    ASSERT_EQ(records.size(), 1u);
    // The record now has kind 3 for the pptx. Its node is 21 although no new answer was sent,
    // because the right was still held from a.docx.
    EXPECT_EQ(ByteOf(records[0], "cFileType"), 3);
    EXPECT_EQ(DWordOf(records[0], "dwLogicNode"), 21u);
    // A second stop has no record to send.
    Clear();
    StartOrStop(TRUE, FALSE, L"");
    EXPECT_TRUE(Records().empty());
}

}  // namespace
