// The word processor's and the spreadsheet's export by late-bound automation: the calls made in
// order, each failure stage with its texts, the posted result, the support check, and two
// exports at once each keeping its own result.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/office/OfficeLocal.h"
#include "hearth/StrConv.h"
#include "office/DocApps.h"
#include "office/sim.h"
#include "quillon/MessageLoop.h"
#include "win/Clock.h"
#include "win/FileSim.h"
#include "win/ThreadSim.h"
#include "win/WinUser.h"

namespace {

namespace Office = MicrosoftOfficeLibrary;
using office::sim::DocApp;

// The content of one WM_EXPORT_NOTIFY message: bResult is 1 for a finished export and 0 for a
// failed one, and path is a copy of the output path sent with it.
struct Notice {
    WPARAM bResult;
    std::wstring path;
};
// Global because the window procedure is a plain function with no way to the fixture. The
// fixture's constructor empties it, so notices do not leak from test to test.
std::vector<Notice> g_notices;

LRESULT NoticeProc(HWND, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == Office::WM_EXPORT_NOTIFY) {
        // The path arrives as a new[] array that now belongs to the receiver. It is copied into
        // the notice first and then freed with delete[]; a window that drops the message without
        // this would leak it.
        auto* pszPath = reinterpret_cast<wchar_t*>(lParam);
        g_notices.push_back({wParam, pszPath});
        delete[] pszPath;
    }
    return 0;
}

struct Result {
    DWORD dwCode = 0;
    DWORD dwNode = 0;
    std::wstring message;
    std::wstring description;
};

// Get is a callable that fills the four out values, so the same reading serves both programs and
// the lookup by output path. The two strings are handed over to the caller and freed here once
// they are copied.
template <class Get>
Result ReadResult(Get get) {
    Result r;
    BSTR bsMessage = nullptr;
    BSTR bsDescription = nullptr;
    get(&r.dwCode, &r.dwNode, &bsMessage, &bsDescription);
    // A null string becomes "(null)", which keeps "no text was set" apart from an empty text in
    // the comparisons.
    r.message = bsMessage != nullptr ? bsMessage : L"(null)";
    r.description = bsDescription != nullptr ? bsDescription : L"(null)";
    SysFreeString(bsMessage);
    SysFreeString(bsDescription);
    return r;
}

// Reads the result kept for the class as a whole, not for one call. With several exports running,
// GetExportResultOf is the one that tells them apart.
Result LastWord() {
    return ReadResult([](DWORD* c, DWORD* n, BSTR* m, BSTR* d) { Office::WordLocal::GetExportResult(c, n, m, d); });
}
Result LastExcel() {
    return ReadResult([](DWORD* c, DWORD* n, BSTR* m, BSTR* d) { Office::ExcelLocal::GetExportResult(c, n, m, d); });
}

class OfficeLocalTest : public ::testing::Test {
protected:
    // WordLocal and ExcelLocal keep their state in static form, so it is reset along with the
    // simulation; otherwise a support state from an earlier test would decide this one.
    OfficeLocalTest() {
        office::sim::Reset();
        Office::WordLocal::ResetState();
        Office::ExcelLocal::ResetState();
        win::sim::ClearDebugOutput();
        g_notices.clear();
        // The process id in the name keeps test processes that run side by side out of each
        // other's folder.
        dir = std::filesystem::temp_directory_path() / ("folio-office-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = NoticeProc;
        cls.lpszClassName = L"FolioOfficeLocalTest";
        RegisterClassExW(&cls);
        hWnd = CreateWindowExW(0, L"FolioOfficeLocalTest", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    }
    ~OfficeLocalTest() override {
        // Comes first: an export thread may still write to the folder or post to the window, and
        // both are removed just below.
        EXPECT_TRUE(win::sim::WaitForThreadsToEnd(10000));
        DestroyWindow(hWnd);
        UnregisterClassW(L"FolioOfficeLocalTest", nullptr);
        office::sim::Reset();
        std::filesystem::remove_all(dir);
    }
    std::wstring Path(const std::string& name) const { return hearth::Utf8ToWide((dir / name).string()); }
    // Compares whole lines, with the line end that the trace adds, so a caller passes the full
    // text without it.
    static bool Traced(const std::wstring& line) {
        for (const std::wstring& text : win::sim::DebugOutput())
            if (text == line + L"\r\n") return true;
        return false;
    }

    // Declared before the loop, which takes its address, so that the clock is built first and
    // destroyed last.
    win::ManualClock clock;
    Quillon::MessageLoop loop{&clock};
    std::filesystem::path dir;
    HWND hWnd = nullptr;
};

TEST_F(OfficeLocalTest, WordExportsReadOnlyWithItsSettingsPutBackAndPostsThePath) {
    office::sim::SetDocAppInstalled(DocApp::kWord, 0, true);
    const std::wstring in = Path("report.docx");
    const std::wstring out = Path("report.htm");
    EXPECT_EQ(Office::WordLocal::ExportAsFormatByCOMAPI(in.c_str(), out.c_str(), 8, hWnd), S_OK);

    // The order matters around the document. Both settings are read and then put to 3 and 1 before
    // Open, so that they hold while the file is loaded; after Close they go back to the values
    // read, 1 and 0, and Quit comes last.
    const std::vector<std::wstring> expected = {
        L"Word Create 0",
        L"Get Version",
        L"Put Visible=0",
        L"Put DisplayAlerts=0",
        L"Put ShowWindowsInTaskbar=0",
        L"Get AutomationSecurity",
        L"Put AutomationSecurity=3",
        L"Get FileValidation",
        L"Put FileValidation=1",
        L"Get Documents",
        L"Open " + in + L" ConfirmConversions=missing ReadOnly=1",
        L"SaveAs " + out + L" FileFormat=8",
        L"Close SaveChanges=0",
        L"Put AutomationSecurity=1",
        L"Put FileValidation=0",
        L"Quit",
    };
    EXPECT_EQ(office::sim::Calls(), expected);
    EXPECT_EQ(office::sim::LastAutomationSecurity(), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "report.htm"));
    EXPECT_EQ(Office::WordLocal::SupportState(), 1u);
    EXPECT_DOUBLE_EQ(Office::WordLocal::Version(), 16.0);
    const Result r = LastWord();
    EXPECT_EQ(r.dwCode, 0u);
    // Node 21 with code 0 is a finished export. The other nodes name the stage that failed.
    EXPECT_EQ(r.dwNode, 21u);
    EXPECT_EQ(r.message, L"");
    EXPECT_TRUE(Traced(L"Office | WordLocal | Word.Application is started, bUseOfficeComponent=1"));
    EXPECT_TRUE(Traced(L"Office | WordLocal | Word.Version is 16.00, hr=0x00000000"));
    EXPECT_TRUE(Traced(L"Office | WordLocal | [1]Document is exported."));
    EXPECT_TRUE(Traced(L"Office | WordLocal | Word.Application is quit."));

    // The message is waiting in the queue, so the window procedure has not run during the export.
    // RunUntilIdle delivers it.
    EXPECT_TRUE(g_notices.empty()) << "posted, not sent";
    loop.RunUntilIdle();
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(g_notices[0].bResult, 1u);
    EXPECT_EQ(g_notices[0].path, out);
}

TEST_F(OfficeLocalTest, EachStageOfAFailureLeavesItsNodeTextsAndAFalseNotice) {
    // One failure for each row. The message is compared by its beginning, so whatever follows the
    // prefix stays open, as with the start error, whose code is not spelled out. The description
    // is compared in full.
    struct Case {
        const char* name;
        DocApp app;
        int nClass;              // the class installed, -1 none
        const wchar_t* version;
        const char* input;
        const wchar_t* failCall;  // scripted failure, or null
        DWORD dwNode;
        const wchar_t* messagePrefix;
        const wchar_t* description;
        bool bCloses;             // an item was opened
    };
    // An unusual code, so that finding 0x80041234 in a message proves that the error of the failed
    // call was passed through. The version checks make up their own error, 0x80004005.
    const HRESULT kErr = static_cast<HRESULT>(0x80041234u);
    // Nodes do not rise with the stages: fetching the collection is 28 but comes before opening,
    // 26, and saving, 27. The DOCX row checks that the extension is compared without regard to
    // case, while its text names it in small letters.
    const Case cases[] = {
        {"nothing installed", DocApp::kWord, -1, L"16.0", "a.doc", nullptr, 23, L"CoCreateInstance failed 0x",
         L"加载Word组建失败，请检查Word是否正确安装。", false},
        {"suite 10.0", DocApp::kWord, 0, L"10.0", "a.doc", nullptr, 24, L"Check version failed 0x80004005",
         L"Word版本过低，请升级到2003或更高版本。", false},
        {"suite 11.0 newer format in capitals", DocApp::kWord, 0, L"11.0", "a.DOCX", nullptr, 25,
         L"Version check failed 0x80004005", L"Word版本过低，无法解析docx类型文档。", false},
        {"excel 11.0 xlsx", DocApp::kExcel, 0, L"11.0", "a.xlsx", nullptr, 25, L"Version check failed 0x80004005",
         L"Excel版本过低，无法解析xlsx类型文档。", false},
        {"collection fails", DocApp::kWord, 0, L"12.0", "a.doc", L"Documents", 28, L"[1]Get Documents failed 0x80041234",
         L"[1]打开Word文档失败。", false},
        {"workbooks fail", DocApp::kExcel, 0, L"12.0", "a.xls", L"Workbooks", 28, L"[1]Get Workbooks failed 0x80041234",
         L"[1]打开Excel文档失败。", false},
        {"open fails", DocApp::kWord, 0, L"12.0", "a.doc", L"Open", 26, L"[2]Open file failed 0x80041234",
         L"[2]打开Word文档失败。", false},
        {"save fails", DocApp::kExcel, 0, L"12.0", "a.xls", L"SaveAs", 27, L"[3]Export file failed 0x80041234",
         L"[3]打开Excel文档失败。", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the simulation but not WordLocal. The first row leaves it unable to start, so the
        // second row also shows that an export tries the start again whatever the kept state says.
        office::sim::Reset();
        win::sim::ClearDebugOutput();
        g_notices.clear();
        if (c.nClass >= 0) office::sim::SetDocAppInstalled(c.app, c.nClass, true);
        office::sim::SetDocAppVersion(c.app, c.version);
        if (c.failCall != nullptr) office::sim::FailNextCall(c.failCall, kErr, L"", L"");
        const std::wstring in = Path(c.input);
        const std::wstring out = Path("out.htm");
        const bool word = c.app == DocApp::kWord;
        const HRESULT hr = word ? Office::WordLocal::ExportAsFormatByCOMAPI(in.c_str(), out.c_str(), 8, hWnd)
                                : Office::ExcelLocal::ExportAsFormatByCOMAPI(in.c_str(), out.c_str(), 44, hWnd);
        EXPECT_TRUE(FAILED(hr));
        const Result r = word ? LastWord() : LastExcel();
        EXPECT_EQ(r.dwNode, c.dwNode);
        // The kept code and the returned one have to agree, since a caller may look at either.
        EXPECT_EQ(r.dwCode, static_cast<DWORD>(hr));
        EXPECT_EQ(r.message.rfind(c.messagePrefix, 0), 0u) << hearth::WideToUtf8(r.message);
        EXPECT_EQ(r.description, c.description);
        const std::vector<std::wstring> calls = office::sim::Calls();
        // Close belongs to an opened item, so it is expected in the save row alone; the other rows
        // fail before there is anything to close.
        const bool closed = std::find(calls.begin(), calls.end(), L"Close SaveChanges=0") != calls.end();
        EXPECT_EQ(closed, c.bCloses);
        // With nothing installed there is no program to quit, and back() needs a list that is not
        // empty.
        if (c.nClass >= 0) {
            EXPECT_EQ(calls.back(), L"Quit") << "the program is always asked to quit";
            // The security setting is back at 1 after a failure too, not just after a finished
            // export.
            EXPECT_EQ(office::sim::LastAutomationSecurity(), 1);
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "out.htm"));
        loop.RunUntilIdle();
        ASSERT_EQ(g_notices.size(), 1u);
        EXPECT_EQ(g_notices[0].bResult, 0u);
    }
}

TEST_F(OfficeLocalTest, ACompatibleProductSkipsTheVersionCheckAndTheOldSuiteTakesTheOlderFormat) {
    office::sim::SetDocAppInstalled(DocApp::kWord, 2, true);
    // Version 3.0 is far below the 10.0 that the table above refuses for class 0, yet class 2
    // exports a docx with it. The version limits therefore depend on which class was started.
    office::sim::SetDocAppVersion(DocApp::kWord, L"3.0");
    const std::wstring out = Path("a.htm");
    EXPECT_EQ(Office::WordLocal::ExportAsFormatByCOMAPI(Path("a.docx").c_str(), out.c_str(), 8, nullptr), S_OK);
    EXPECT_EQ(office::sim::Calls()[0], L"Word Create 2");
    EXPECT_TRUE(Traced(L"Office | WordLocal | Word.Application is started, bUseOfficeComponent=0"));
    // Below 14.0 FileValidation is neither read nor put.
    for (const std::wstring& call : office::sim::Calls()) EXPECT_EQ(call.find(L"FileValidation"), std::wstring::npos);

    office::sim::Reset();
    office::sim::SetDocAppInstalled(DocApp::kExcel, 0, true);
    office::sim::SetDocAppVersion(DocApp::kExcel, L"11.0");
    // The same version 11.0 refuses an xlsx in the table above, so the limit at node 25 comes from
    // the file's extension and not from the version alone.
    EXPECT_EQ(Office::ExcelLocal::ExportAsFormatByCOMAPI(Path("b.xls").c_str(), out.c_str(), 44, nullptr), S_OK);
    EXPECT_EQ(LastExcel().dwNode, 21u);
    EXPECT_TRUE(Traced(L"Office | ExcelLocal | Workbook is exported."));
    loop.RunUntilIdle();
    EXPECT_TRUE(g_notices.empty()) << "no window, nothing posted";
}

// The 2003 suite takes the older format; the caller's format is the one saved with and traced.
TEST_F(OfficeLocalTest, TheOldSuiteSavesADocInTheCallersFormat) {
    office::sim::SetDocAppInstalled(DocApp::kWord, 0, true);
    office::sim::SetDocAppVersion(DocApp::kWord, L"11.0");
    const std::wstring in = Path("minutes.doc");
    const std::wstring out = Path("minutes.orb");
    // Format 17 differs from the 8 used elsewhere, so a fixed format would show up here. The
    // output extension plays no part in the choice.
    EXPECT_EQ(Office::WordLocal::ExportAsFormatByCOMAPI(in.c_str(), out.c_str(), 17, nullptr), S_OK);
    const auto calls = office::sim::Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), L"SaveAs " + out + L" FileFormat=17"), 1);
    EXPECT_EQ(LastWord().dwNode, 21u);
    EXPECT_TRUE(Traced(L"Office | WordLocal | ExportAsFormatByCOMAPI | bsInFilePath=" + in + L", bsOutFilePath=" + out +
                       L", eExpFmt=17, hMsgWnd=0x00000000"));
}

TEST_F(OfficeLocalTest, TheSupportCheckAnswersFromTheStateUnlessAskedToRecheck) {
    BOOL supported = TRUE;
    EXPECT_EQ(Office::WordLocal::IsSupportByCOMAPI(nullptr, 0, FALSE), E_INVALIDARG);
    // A failed export leaves the state "cannot start": no new start without recheck.
    Office::WordLocal::ExportAsFormatByCOMAPI(Path("a.doc").c_str(), Path("a.htm").c_str(), 8, nullptr);
    // Word could start from here on, so the FALSE below can only come from the kept state, and the
    // empty call list confirms that nothing was started.
    office::sim::SetDocAppInstalled(DocApp::kWord, 1, true);
    office::sim::ClearCalls();
    EXPECT_EQ(Office::WordLocal::IsSupportByCOMAPI(&supported, 0, FALSE), S_OK);
    EXPECT_FALSE(supported);
    EXPECT_TRUE(office::sim::Calls().empty());

    EXPECT_EQ(Office::WordLocal::IsSupportByCOMAPI(&supported, 0, TRUE), S_OK);
    EXPECT_TRUE(supported);
    // A recheck starts the program and quits it again, without opening a document or asking for
    // the version.
    EXPECT_EQ(office::sim::Calls(), (std::vector<std::wstring>{L"Word Create 1", L"Quit"}));
    EXPECT_TRUE(Traced(L"Office | WordLocal | IsSupportByCOMAPI | Word.Application is quit."));

    office::sim::FailNextCall(L"Quit", E_FAIL, L"", L"");
    // No recheck is asked for, but Excel's state is still fresh from the reset, so a start is
    // tried. It fails with the registration error and leaves state 2; Word's state 1 is kept apart
    // from it.
    EXPECT_EQ(Office::ExcelLocal::IsSupportByCOMAPI(&supported, 0, FALSE), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(supported);
    EXPECT_EQ(Office::ExcelLocal::SupportState(), 2u);
    EXPECT_EQ(LastExcel().description, L"加载Excel组建失败，请检查Excel是否正确安装。");
}

TEST_F(OfficeLocalTest, AutoInvokeRefusesANullObjectAndAnUnknownName) {
    // The null object is caught before the name is looked up, so even a valid name such as Quit
    // gives E_INVALIDARG.
    EXPECT_EQ(Office::AutoInvoke(DISPATCH_METHOD, nullptr, nullptr, L"Quit", 0), E_INVALIDARG);
    EXPECT_TRUE(Traced(L"Office | AutoInvoke | *** INVALID parameter, pDisp == NULL"));
    office::sim::SetDocAppInstalled(DocApp::kExcel, 0, true);
    // This test creates the object itself, so it also has to set up COM on its own thread.
    CoInitialize(nullptr);
    IDispatch* pApp = nullptr;
    ASSERT_EQ(CoCreateInstance(OfficeDocApps::CLSID_ExcelApplication, nullptr, CLSCTX_LOCAL_SERVER, com::IidOf<IDispatch>(),
                               reinterpret_cast<void**>(&pApp)),
              S_OK);
    // The name is unknown to Excel, so the call stops at the lookup and nothing is invoked. The
    // lookup's own error, 0x80020006, is returned and traced.
    EXPECT_EQ(Office::AutoInvoke(DISPATCH_METHOD, nullptr, pApp, L"Presentations", 0), DISP_E_UNKNOWNNAME);
    EXPECT_TRUE(Traced(L"Office | AutoInvoke | *** IDispatch::GetIDsOfNames(\"Presentations\") failed w/err 0x80020006"));
    // Released before CoUninitialize, because an interface pointer must not be used once COM is
    // shut down on the thread.
    pApp->Release();
    CoUninitialize();
}

TEST_F(OfficeLocalTest, ThreadsAreReportedAndARefusedThreadIsNode12) {
    win::sim::SetThreadCreationFails(true);
    // No thread means no later notice, so the caller learns of the failure from the return value,
    // and node 12 records it for those who read the result.
    EXPECT_EQ(Office::WordLocal::AsyncExportAsFormat(L"a.doc", L"a.htm", 8, hWnd), E_FAIL);
    win::sim::SetThreadCreationFails(false);
    EXPECT_EQ(LastWord().dwNode, 12u);
}

// Two exports in a row, the first one slow and failing: each notice and each kept result is
// the export's own, whichever finishes first.
TEST_F(OfficeLocalTest, TwoExportsAtOnceKeepTheirOwnParametersAndResults) {
    office::sim::SetDocAppInstalled(DocApp::kWord, 0, true);
    // The folder does not exist, so SaveAs fails for this export; the 300 ms delay makes it likely
    // to end after the fast one, although it is started first.
    const std::wstring slow = Path("missing-folder/slow.htm");
    const std::wstring fast = Path("fast.htm");
    office::sim::SetSaveAsDelay(slow, 300);
    ASSERT_EQ(Office::WordLocal::AsyncExportAsFormat(Path("slow.doc").c_str(), slow.c_str(), 8, hWnd), S_OK);
    ASSERT_EQ(Office::WordLocal::AsyncExportAsFormat(Path("fast.doc").c_str(), fast.c_str(), 8, hWnd), S_OK);
    // Both threads have ended before the loop runs, so both notices are in the queue and one pass
    // delivers them.
    ASSERT_TRUE(win::sim::WaitForThreadsToEnd(10000));
    loop.RunUntilIdle();

    ASSERT_EQ(g_notices.size(), 2u);
    // Matched by path, because the order of the notices depends on which thread ends first.
    for (const Notice& n : g_notices) EXPECT_EQ(n.bResult, n.path == fast ? 1u : 0u) << hearth::WideToUtf8(n.path);
    // Looks the result up by output path, the key that tells two exports of the same program
    // apart.
    auto kept = [](const std::wstring& out) {
        return ReadResult([&](DWORD* c, DWORD* n, BSTR* m, BSTR* d) {
            EXPECT_EQ(Office::WordLocal::GetExportResultOf(out.c_str(), c, n, m, d), S_OK);
        });
    };
    EXPECT_EQ(kept(fast).dwNode, 21u);
    EXPECT_EQ(kept(slow).dwNode, 27u);
    EXPECT_EQ(kept(slow).description, L"[3]打开Word文档失败。");
    DWORD dwNode = 99;
    // An output path that was not exported gives S_FALSE and leaves the caller's value alone, here
    // 99. Null is accepted for the values that are not wanted.
    EXPECT_EQ(Office::WordLocal::GetExportResultOf(L"other.htm", nullptr, &dwNode, nullptr, nullptr), S_FALSE);
    EXPECT_EQ(dwNode, 99u);
    // Each thread opened its own input.
    const auto calls = office::sim::Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), L"Open " + Path("slow.doc") + L" ConfirmConversions=missing ReadOnly=1"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), L"Open " + Path("fast.doc") + L" ConfirmConversions=missing ReadOnly=1"), 1);
}

}  // namespace
