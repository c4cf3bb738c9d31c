// The document ability: its hidden message window, the kinds by suffix, which kinds open at
// once, the exports of word-processor and spreadsheet files with their answer, error bag and
// reports, and the answer of an earlier export dropped once another file is open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ReportRecorder.h"
#include "base/ConfUtil.h"
#include "documents/DocAppRegistry.h"
#include "documents/PageFileKit.h"
#include "documents/ability/DocAbility.h"
#include "documents/office/OfficeLocal.h"
#include "hearth/FileUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/TimeUtil.h"
#include "office/sim.h"
#include "win/FileSim.h"
#include "win/RegistrySim.h"
#include "win/ThreadSim.h"
#include "win/WinUser.h"

namespace {

namespace Office = MicrosoftOfficeLibrary;
using office::sim::DocApp;

// One call of the sink, copied out as plain values so that a test can read it long after the bag
// is gone. The defaults stay in place for the text and number fields when no bag came with the
// answer, so bBag has to be checked before a zero code or node means something.
struct Answer {
    std::wstring path;
    BOOL bResult = FALSE;
    bool bBag = false;
    std::wstring strErrorCode, strErrorMessage, strErrorDescription;
    DWORD dwErrorCode = 0, dwErrorNode = 0;
};

// A failed read or a null string comes back as "(none)", so a key that is absent from the bag
// can't pass for one that holds empty text. The success case relies on this: it compares
// strErrorMessage with L"" and would fail on a missing message.
std::wstring Text(IJMData* bag, const char* key) {
    CJMBSTR bs;
    if (FAILED(bag->GetString(key, &bs)) || bs.m_str == nullptr) return L"(none)";
    return bs.m_str;
}

// Stands in for the caller of OpenFile. It reads the bag during the callback and keeps the answers
// in the order they arrive, which lets tests check the number of answers as well as their content.
class CSinkRecorder : public com::CComObjectRootEx, public IDocAbilitySink {
public:
    FOLIO_COM_MAP(CSinkRecorder, IDocAbilitySink)
    HRESULT STDMETHODCALLTYPE OnOpenFileResult(BSTR bsFilePath, BOOL bResult, IJMData* pData) override {
        Answer a;
        a.path = bsFilePath != nullptr ? bsFilePath : L"";
        a.bResult = bResult;
        a.bBag = pData != nullptr;
        if (pData != nullptr) {
            a.strErrorCode = Text(pData, "strErrorCode");
            a.strErrorMessage = Text(pData, "strErrorMessage");
            a.strErrorDescription = Text(pData, "strErrorDescription");
            pData->GetDWord("dwErrorCode", &a.dwErrorCode);
            pData->GetDWord("dwErrorNode", &a.dwErrorNode);
        }
        answers.push_back(a);
        return S_OK;
    }
    std::vector<Answer> answers;
};

// Runs the one shared ability against simulated Office, registry, file and thread state. Because
// GetInstance() hands out the same object to each test, whatever a test leaves open would reach
// the next one; the destructor therefore closes the file and clears the simulations.
class CDocAbilityTest : public folio::testkit::HostFixture {
protected:
    CDocAbilityTest() {
        Reset();
        // Points the system temp folder at m_temp, so the export folder that the ability empties
        // and deletes lies inside the test's own directory.
        hearth::sim::SetPathAlias(L"GlobalSysTemp", m_temp.WPath());
        com::MakeObject(m_spSink);
        com::MakeObject(m_spReports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_spReports->GetUnknown());
    }
    ~CDocAbilityTest() override {
        // The order matters: running export threads still use the simulated Office state, so they
        // have to end before Reset() clears it. Closing the file then makes their queued answers
        // stale, and RunUntilIdle() drains those while the window and the core are still there.
        EXPECT_TRUE(win::sim::WaitForThreadsToEnd(10000));
        Ability()->CloseFile();
        RunUntilIdle();
        Reset();
        hearth::sim::SetPathAlias(L"GlobalSysTemp", L"");
        Core().Shutdown();
    }
    // Clears the simulations but not the ability itself, which keeps its path, kind and sink. A
    // test that calls this between cases also has to call CloseFile().
    static void Reset() {
        office::sim::Reset();
        Office::WordLocal::ResetState();
        Office::ExcelLocal::ResetState();
        win::sim::ClearRegistry();
        win::sim::ClearFiles();
    }
    static CDocAbility* Ability() { return CDocAbility::GetInstance(); }

    // A source file on disk.
    std::wstring Source(const std::string& name) {
        // Three bytes are enough, since the simulated programs are told separately what to do with
        // a file. What counts is that it exists: an export of a missing file is refused at the
        // start. Sources live in m_work, apart from the export folder that gets emptied.
        folio::test::WriteBytes(m_work.File(name), {'d', 'o', 'c'});
        return m_work.WFile(name);
    }
    // The export folder as the test sees it.
    std::string ExportFolder() const { return m_temp.File("Folio"); }
    // Where an export of that file name goes in this second.
    std::wstring ExportPathOf(const std::wstring& fileName) const {
        // The name is the MD5 of the bare file name followed by the time as decimal digits:
        // "Plan.docx" at time 100 hashes "Plan.docx100". The result matches an export only if both
        // read the same time value, so call this right next to OpenFile.
        CJMStringW strTime;
        strTime.Format(L"%lu", static_cast<DWORD>(Util::Time::GetRegulatedTime()));
        const CJMStringW strName = ConfUtil::Misc::GetStringMD5(CJMStringW(fileName.c_str()) + strTime);
        const std::string folder = ExportFolder();
        return std::wstring(folder.begin(), folder.end()) + L"/" + strName.GetString() + L".orb";
    }
    // The export threads end and their answers arrive.
    void Settle() {
        // Waiting comes first because the threads post their answers to the message window;
        // pumping earlier could find the queue still empty. A failed ASSERT here leaves just this
        // helper, and the calling test goes on.
        ASSERT_TRUE(win::sim::WaitForThreadsToEnd(10000));
        RunUntilIdle();
    }
    // Compares the complete recorded call, arguments included, so "SaveAs" alone would not match
    // "SaveAs <path> FileFormat=17".
    bool Called(const std::wstring& call) const {
        for (const std::wstring& c : office::sim::Calls())
            if (c == call) return true;
        return false;
    }

    // The folders are members declared ahead of the recorders, so they exist before the
    // constructor body uses them and are removed after the destructor body has closed the file.
    folio::test::TempDir m_temp;
    folio::test::TempDir m_work;
    CJMComPtr<com::CComObjectNoLock<CSinkRecorder>> m_spSink;
    CJMComPtr<com::CComObjectNoLock<folio::test::CReportRecorder>> m_spReports;
};

TEST_F(CDocAbilityTest, OneHiddenMessageWindowAtTheCorner) {
    CDocAbility* pAbility = Ability();
    EXPECT_EQ(CDocAbility::GetInstance(), pAbility);
    const HWND hWnd = pAbility->GetMessageWindow();
    ASSERT_NE(hWnd, nullptr);
    // Finding the window by class and name shows that these two strings are really registered, and
    // comparing handles shows that GetInstance() did not make a second window.
    EXPECT_EQ(FindWindowW(L"DOC_ABILITY_WNDCLASS", L"DOC_ABILITY_WNDNAME"), hWnd);
    EXPECT_FALSE(IsWindowVisible(hWnd));
    RECT rc{};
    ASSERT_TRUE(GetWindowRect(hWnd, &rc));
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 100);
    EXPECT_EQ(rc.bottom, 100);
}

// The less obvious rows: "report.docx.txt" is text because the last dot decides, "trailing." has
// an empty suffix, and "a.docm" shows that the suffix must match in full. In "C:\\old.doc\\notes"
// the last dot sits in the folder name, so the suffix is "doc\\notes", which names no kind.
TEST_F(CDocAbilityTest, TheKindIsTheTextAfterTheLastDotWithoutCase) {
    const struct {
        const wchar_t* path;
        int eDocType;
    } cases[] = {
        {L"C:\\work\\Report.DOCX", kDocTypeWord}, {L"a.doc", kDocTypeWord},      {L"b.xls", kDocTypeExcel},
        {L"B.XlSx", kDocTypeExcel},              {L"c.ppt", kDocTypePowerPoint}, {L"c.PPTX", kDocTypePowerPoint},
        {L"notes.Txt", kDocTypeText},            {L"d.pdf", kDocTypePdf},        {L"e.wps", kDocTypeWps},
        {L"f.dps", kDocTypeDps},                 {L"g.ET", kDocTypeEt},          {L"h.xml", kDocTypeXml},
        {L"i.html", kDocTypeHtml},               {L"j.htm", kDocTypeHtm},        {L"k.mht", kDocTypeMht},
        {L"archive.zip", kDocTypeUnknown},       {L"README", kDocTypeUnknown},   {L"trailing.", kDocTypeUnknown},
        {L"report.docx.txt", kDocTypeText},      {L"C:\\old.doc\\notes", kDocTypeUnknown},
        {L"a.docm", kDocTypeUnknown},            {L"", kDocTypeUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::filesystem::path(c.path).string());
        EXPECT_EQ(CDocAbility::GetDocType(c.path), c.eDocType);
    }
}

TEST_F(CDocAbilityTest, ThePathIsTakenOnlyWhenItDiffersBeyondLetterCase) {
    CDocAbility* pAbility = Ability();
    const std::wstring notes = Source("Notes.txt");
    EXPECT_TRUE(pAbility->SetFilePath(notes.c_str()));
    EXPECT_EQ(pAbility->GetDocType(), kDocTypeText);
    EXPECT_TRUE(HasLog(L"Calyx|CDocAbility", L"SetFilePath | eDocType=4, path=" + notes));
    EXPECT_TRUE(pAbility->OpenFile(m_spSink));

    // The same file in other letters changes nothing: the sink and the kind stay.
    std::wstring other = notes;
    // "Notes.txt" has 9 characters, so the last 9 of the path are swapped for the upper-case name
    // and the folder part stays as it was.
    other.replace(other.size() - 9, 9, L"NOTES.TXT");
    EXPECT_FALSE(pAbility->SetFilePath(other.c_str()));
    EXPECT_EQ(std::wstring(pAbility->GetFilePath().GetString()), notes);
    EXPECT_EQ(pAbility->GetDocType(), kDocTypeText);
    // Opening the same file a second time works without setting the path again, and the sink gets
    // a second answer.
    EXPECT_TRUE(pAbility->OpenFile(m_spSink));
    EXPECT_EQ(m_spSink->answers.size(), 2u);

    // Another file closes the first: the temporary folder goes and the sink is let go.
    std::filesystem::create_directories(ExportFolder());
    // This path names no file on disk. SetFilePath takes it all the same, since the kind comes
    // from the text of the path.
    EXPECT_TRUE(pAbility->SetFilePath(L"slides.pptx"));
    EXPECT_TRUE(HasLog(L"Calyx|CDocAbility", L"CloseFile() " + notes));
    EXPECT_FALSE(std::filesystem::exists(ExportFolder()));
    EXPECT_EQ(pAbility->GetDocType(), kDocTypePowerPoint);
    pAbility->CloseFile();
    EXPECT_TRUE(pAbility->GetFilePath().IsEmpty());
    EXPECT_EQ(pAbility->GetDocType(), kDocTypeUnknown);
}

// The kinds in this table are answered before OpenFile returns, and its return value equals the
// bResult handed to the sink. A FALSE here thus comes with an answer, unlike an export that cannot
// start, which returns FALSE and leaves the sink unheard.
TEST_F(CDocAbilityTest, ShownKindsOpenAtOnceAndOthersFailAtOnce) {
    const struct {
        const char* name;
        BOOL bResult;
    } cases[] = {
        {"a.txt", TRUE},  {"a.pdf", TRUE},  {"a.xml", TRUE},  {"a.html", TRUE}, {"a.htm", TRUE},
        {"a.mht", TRUE},  {"a.pptx", FALSE}, {"a.wps", FALSE}, {"a.dps", FALSE}, {"a.et", FALSE},
        {"a.zip", FALSE},
    };
    CDocAbility* pAbility = Ability();
    EXPECT_FALSE(pAbility->OpenFile(nullptr));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_spSink->answers.clear();
        // WFile() gives just the path and the file is not created, so for these kinds the result
        // depends on the suffix and not on the disk.
        const std::wstring path = m_work.WFile(c.name);
        ASSERT_TRUE(pAbility->SetFilePath(path.c_str()));
        EXPECT_EQ(pAbility->OpenFile(m_spSink), c.bResult);
        ASSERT_EQ(m_spSink->answers.size(), 1u) << "answered inside the call";
        EXPECT_EQ(m_spSink->answers[0].path, path);
        EXPECT_EQ(m_spSink->answers[0].bResult, c.bResult);
        EXPECT_FALSE(m_spSink->answers[0].bBag);
    }
    EXPECT_TRUE(office::sim::Calls().empty());
}

// Format 17 (PDF) when a PDF viewer is registered, else 8; the folder is emptied first and the
// output is named by the MD5 of the file name and the regulated second.
TEST_F(CDocAbilityTest, AWordFileIsExportedIntoTheEmptiedFolderInTheFormatTheMachineCanShow) {
    office::sim::SetDocAppInstalled(DocApp::kWord, 0, true);
    for (const bool bPdfViewer : {true, false}) {
        SCOPED_TRACE(bPdfViewer ? "with a PDF viewer" : "without");
        // The viewer registered in the first pass has to go before the second, or both passes
        // would export as 17.
        win::sim::ClearRegistry();
        office::sim::ClearCalls();
        m_spSink->answers.clear();
        if (bPdfViewer) folio::test::InstallDocApp(HKEY_CLASSES_ROOT, folio::test::kPdfKey, m_work.WFile("viewer.exe"));
        std::filesystem::create_directories(ExportFolder());
        folio::test::WriteBytes(ExportFolder() + "/stale.orb", {1});

        const std::wstring source = Source(bPdfViewer ? "Plan.docx" : "Plan.doc");
        // Computed shortly before OpenFile because the time is part of the name.
        const std::wstring expected = ExportPathOf(bPdfViewer ? L"Plan.docx" : L"Plan.doc");
        const DWORD dwFormat = bPdfViewer ? 17 : 8;
        ASSERT_TRUE(Ability()->SetFilePath(source.c_str()));
        ASSERT_TRUE(Ability()->OpenFile(m_spSink));
        // The old file is already gone when OpenFile returns, so the folder is emptied within the
        // call and not by the export thread, whose own output must survive.
        EXPECT_FALSE(folio::test::Exists(ExportFolder() + "/stale.orb"));
        EXPECT_EQ(std::wstring(Ability()->GetExportPath().GetString()), expected);
        EXPECT_TRUE(HasLog(L"Calyx|CDocAbility", L"AsyncExportWordAsFormat | eExpFmt=" + std::to_wstring(dwFormat) +
                                                     L", strWord=" + source + L", strExp=" + expected));
        // The export thread may be done by now, but its answer needs the message loop, which first
        // runs in Settle(). The sink is therefore called on the thread that pumps the window.
        EXPECT_TRUE(m_spSink->answers.empty()) << "the answer comes through the window";

        Settle();
        EXPECT_TRUE(Called(L"SaveAs " + expected + L" FileFormat=" + std::to_wstring(dwFormat)));
        ASSERT_EQ(m_spSink->answers.size(), 1u);
        const Answer& a = m_spSink->answers[0];
        EXPECT_EQ(a.path, expected);
        EXPECT_TRUE(a.bResult);
        ASSERT_TRUE(a.bBag);
        EXPECT_EQ(a.strErrorCode, L"0x00000000");
        // Node 21 goes with a successful export; the failure cases below carry 23 to 27.
        EXPECT_EQ(a.dwErrorNode, 21u);
        EXPECT_EQ(a.strErrorMessage, L"");
        // The awaited path is cleared once its answer has been passed on, so a later notice with
        // the same path would no longer match.
        EXPECT_TRUE(Ability()->GetExportPath().IsEmpty());
        EXPECT_TRUE(HasLog(L"Calyx|CDocAbility", L"MessageWndProc | WM_EXPORT_NOTIFY received, bResult=1"));
        EXPECT_TRUE(m_spReports->reports.empty());
        Ability()->CloseFile();
    }
}

TEST_F(CDocAbilityTest, AnExportThatCannotStartIsRefusedWithoutAnAnswer) {
    CDocAbility* pAbility = Ability();
    // The file is missing.
    ASSERT_TRUE(pAbility->SetFilePath(m_work.WFile("gone.xlsx").c_str()));
    EXPECT_FALSE(pAbility->OpenFile(m_spSink));
    // No thread for the export.
    ASSERT_TRUE(pAbility->SetFilePath(Source("Sheet.xlsx").c_str()));
    // The switch stays on until it is turned back, so it covers just this one OpenFile.
    win::sim::SetThreadCreationFails(true);
    EXPECT_FALSE(pAbility->OpenFile(m_spSink));
    win::sim::SetThreadCreationFails(false);
    EXPECT_TRUE(HasLog(L"Calyx|CDocAbility",
                       L"AsyncExportExcelAsFormat | *** MicrosoftOfficeLibrary::ExcelLocal::AsyncExportAsFormat() failed"));
    // Run even though both opens were refused, to show that nothing arrives late through the
    // window either.
    Settle();
    EXPECT_TRUE(m_spSink->answers.empty());
    EXPECT_TRUE(office::sim::Calls().empty());
}

// Unlike a refused start, these exports do begin: OpenFile returns TRUE and the failure comes
// later through the sink. With no program installed three reports are sent, while a failing Open
// or SaveAs sends one.
TEST_F(CDocAbilityTest, AFailedExportAnswersWithItsErrorBagAndReports) {
    const struct {
        const char* name;
        const char* file;
        DocApp app;
        bool bInstalled;
        const wchar_t* failCall;
        DWORD dwNode;
        std::vector<std::wstring> reports;
    } cases[] = {
        {"no word processor", "a.doc", DocApp::kWord, false, nullptr, 23, {L"0X8004E59", L"0X8005084", L"0X8004E6C"}},
        {"no spreadsheet program", "a.xls", DocApp::kExcel, false, nullptr, 23,
         {L"0X8004E5A", L"0X8005085", L"0X8004E6C"}},
        {"the workbook does not open", "a.xlsx", DocApp::kExcel, true, L"Open", 26, {L"0X8004E5A"}},
        {"the document is not saved", "a.docx", DocApp::kWord, true, L"SaveAs", 27, {L"0X8004E59"}},
    };
    const HRESULT kErr = static_cast<HRESULT>(0x80041234u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Uninstalls the program of the case before and drops its prepared failure. It must run
        // before the two lines that set up this case, or it would wipe them.
        Reset();
        m_spSink->answers.clear();
        m_spReports->reports.clear();
        if (c.bInstalled) office::sim::SetDocAppInstalled(c.app, 0, true);
        if (c.failCall != nullptr) office::sim::FailNextCall(c.failCall, kErr, L"", L"");
        ASSERT_TRUE(Ability()->SetFilePath(Source(c.file).c_str()));
        ASSERT_TRUE(Ability()->OpenFile(m_spSink));
        // Has to be read before Settle(), because delivering the answer clears the export path.
        const std::wstring awaited = Ability()->GetExportPath().GetString();
        Settle();

        ASSERT_EQ(m_spSink->answers.size(), 1u);
        const Answer& a = m_spSink->answers[0];
        EXPECT_EQ(a.path, awaited);
        EXPECT_FALSE(a.bResult);
        ASSERT_TRUE(a.bBag);
        EXPECT_EQ(a.dwErrorNode, c.dwNode);
        // The code is checked for being non-zero and for agreeing with its text form, not for
        // equality with kErr, since two of the cases fail without a call returning it.
        EXPECT_NE(a.dwErrorCode, 0u);
        wchar_t szCode[16];
        // Eight padded hex digits after "0x", so 0x80041234 becomes "0x80041234" and 0 would be
        // "0x00000000". That is 10 characters plus the terminator, which fits the buffer of 16.
        swprintf(szCode, 16, L"0x%08X", a.dwErrorCode);
        EXPECT_EQ(a.strErrorCode, szCode);
        EXPECT_FALSE(a.strErrorMessage.empty());
        EXPECT_FALSE(a.strErrorDescription.empty());
        EXPECT_EQ(m_spReports->reports, c.reports);
        Ability()->CloseFile();
    }
}

// The first file's export is slow; a second file is opened meanwhile and fails fast. The
// first answer, arriving last, is dropped; the second is answered with its own result.
TEST_F(CDocAbilityTest, TwoExportsInARowTheLateFirstAnswerIsDropped) {
    office::sim::SetDocAppInstalled(DocApp::kWord, 0, true);
    office::sim::SetDocAppVersion(DocApp::kWord, L"11.0");  // opens .doc, not .docx
    // The delay is tied to the output path, so the path must be known before the export starts.
    // The check after OpenFile confirms the guess; with another time value the delay would miss
    // and the order of the two answers would be open.
    const std::wstring first = ExportPathOf(L"old.doc");
    office::sim::SetSaveAsDelay(first, 300);

    ASSERT_TRUE(Ability()->SetFilePath(Source("old.doc").c_str()));
    ASSERT_TRUE(Ability()->OpenFile(m_spSink));
    EXPECT_EQ(std::wstring(Ability()->GetExportPath().GetString()), first);
    // Closes the first file but does not stop its export, which runs on and still posts its
    // notice.
    ASSERT_TRUE(Ability()->SetFilePath(Source("new.docx").c_str()));
    ASSERT_TRUE(Ability()->OpenFile(m_spSink));
    const std::wstring second = Ability()->GetExportPath().GetString();
    EXPECT_NE(second, first);
    Settle();

    ASSERT_EQ(m_spSink->answers.size(), 1u);
    EXPECT_EQ(m_spSink->answers[0].path, second);
    EXPECT_FALSE(m_spSink->answers[0].bResult);
    EXPECT_EQ(m_spSink->answers[0].dwErrorNode, 25u) << "the second export's own result";
    // WordLocal keeps one last result for its exports, and the slow first one writes it last. The
    // sink still got node 25, so the answer must carry the result of its own export and not read
    // this shared one.
    DWORD dwLastNode = 0;
    Office::WordLocal::GetExportResult(nullptr, &dwLastNode, nullptr, nullptr);
    EXPECT_EQ(dwLastNode, 21u) << "while the last result recorded is the first's";
    EXPECT_TRUE(HasLog(L"Calyx|CDocAbility", L"OnExportResult | bResult=1, strOutFilePath=" + first));
    EXPECT_TRUE(HasLog(L"Calyx|CDocAbility", L"OnExportResult | *** 转换后的文件路径不匹配，直接忽略"));
    // One report, from the failed second export; the dropped first one succeeded and reports
    // nothing.
    EXPECT_EQ(m_spReports->reports, std::vector<std::wstring>{L"0X8004E59"});
}

// The first export is done and its answer waits in the queue when a second file is opened:
// it arrives while the second export is awaited and is dropped.
TEST_F(CDocAbilityTest, AnAnswerQueuedBeforeASecondOpenIsDropped) {
    office::sim::SetDocAppInstalled(DocApp::kExcel, 0, true);
    ASSERT_TRUE(Ability()->SetFilePath(Source("q1.xlsx").c_str()));
    ASSERT_TRUE(Ability()->OpenFile(m_spSink));
    const std::wstring first = Ability()->GetExportPath().GetString();
    // Waits for the thread without pumping, which leaves the finished answer in the queue.
    // Settle() here would deliver it and the case would be lost.
    ASSERT_TRUE(win::sim::WaitForThreadsToEnd(10000));
    EXPECT_TRUE(m_spSink->answers.empty());

    // Armed after the first export has ended, so it is the Open of q2.xlsx that fails. The
    // differing results, success for q1 and node 26 for q2, tell the two answers apart.
    office::sim::FailNextCall(L"Open", static_cast<HRESULT>(0x80041234u), L"", L"");
    ASSERT_TRUE(Ability()->SetFilePath(Source("q2.xlsx").c_str()));
    ASSERT_TRUE(Ability()->OpenFile(m_spSink));
    const std::wstring second = Ability()->GetExportPath().GetString();
    Settle();

    ASSERT_EQ(m_spSink->answers.size(), 1u);
    EXPECT_EQ(m_spSink->answers[0].path, second);
    EXPECT_FALSE(m_spSink->answers[0].bResult);
    EXPECT_EQ(m_spSink->answers[0].dwErrorNode, 26u);
    EXPECT_TRUE(HasLog(L"Calyx|CDocAbility", L"OnExportResult | bResult=1, strOutFilePath=" + first +
                                                 L", strExpFilePath=" + second));
}

// A file closed while its export runs gets no answer; neither does a stray notice.
TEST_F(CDocAbilityTest, AClosedFileHearsNothingOfItsExport) {
    office::sim::SetDocAppInstalled(DocApp::kExcel, 0, true);
    ASSERT_TRUE(Ability()->SetFilePath(Source("Budget.xlsx").c_str()));
    ASSERT_TRUE(Ability()->OpenFile(m_spSink));
    Ability()->CloseFile();
    Settle();
    EXPECT_TRUE(m_spSink->answers.empty());

    // The notice carries its path as a heap array in LPARAM. The test does not delete it after
    // posting, as the buffer goes along with the message.
    auto* pszStray = new wchar_t[4]{L'a', L'.', L'x', 0};
    ASSERT_TRUE(PostMessageW(Ability()->GetMessageWindow(), Office::WM_EXPORT_NOTIFY, TRUE,
                             reinterpret_cast<LPARAM>(pszStray)));
    // A notice without a path. Nothing is awaited at this point, yet a null path must not count as
    // a match for the empty awaited one.
    ASSERT_TRUE(PostMessageW(Ability()->GetMessageWindow(), Office::WM_EXPORT_NOTIFY, FALSE, 0));
    RunUntilIdle();
    EXPECT_TRUE(m_spSink->answers.empty());
    // Three dropped notices: the finished export of Budget.xlsx, the stray path and the null path.
    EXPECT_EQ(CountLogs(L"Calyx|CDocAbility", L"OnExportResult | *** 转换后的文件路径不匹配，直接忽略"), 3u);
}

}  // namespace
