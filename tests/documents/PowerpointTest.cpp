// The presentation program through automation: version and file types, the program kept
// started in advance, the export of slides at their sizes, saving, and the debugger traces.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "ConfDocLogic.h"
#include "base/ConfUtilFiles.h"
#include "com/ComRuntime.h"
#include "documents/PageFileKit.h"
#include "office/sim.h"
#include "win/FileSim.h"
#include "win/WinError.h"
#include "win/ThreadSim.h"

namespace {

namespace Ppt = MicrosoftOfficeLibrary::Powerpoint;

constexpr wchar_t kLongList[] = L"*.ppt;*.pps;*.pptm;*.ppsm;*.pot;*.potm;*.pptx;*.ppsx;*.potx;";
constexpr wchar_t kShortList[] = L"*.ppt;*.pps;*.pptm;*.ppsm;*.pot;*.potm;";

class PowerpointTest : public ::testing::Test {
protected:
    PowerpointTest() { Forget(); }
    ~PowerpointTest() override { Forget(); }

    // Nothing known of the program: no stored version (a reading out of range stores 0), no
    // availability, no waiting thread.
    static void Forget() {
        Ppt::EndPrestart();
        EXPECT_TRUE(win::sim::WaitForThreadsToEnd(5000));
        office::sim::Reset();
        office::sim::SetInstalled(true);
        office::sim::SetVersion(L"1000");
        double version = -1;
        Ppt::GetVersion(&version, 0, TRUE);
        Ppt::EndPrestart();
        office::sim::Reset();
        win::sim::ClearDebugOutput();
    }
    static bool Traced(const std::wstring& text) {
        for (const std::wstring& line : win::sim::DebugOutput())
            if (line == text) return true;
        return false;
    }
    static std::wstring Query(HRESULT* phr, DWORD capacity = 61) {
        std::vector<wchar_t> buffer(capacity + 1, L'#');
        DWORD count = capacity;
        *phr = Ppt::GetSupportedFileTypes(buffer.data(), &count, 0);
        return count == 0 ? std::wstring() : std::wstring(buffer.data(), std::min<DWORD>(count, capacity));
    }
};

TEST_F(PowerpointTest, TheFirstQueryAssumesTheLongListAndProbesThenAnswersWhatTheProbeFound) {
    office::sim::SetInstalled(true);
    office::sim::SetVersion(L"11.0");
    HRESULT hr = E_UNEXPECTED;
    EXPECT_EQ(Query(&hr), kLongList);
    EXPECT_EQ(hr, S_OK);
    EXPECT_TRUE(Traced(L"Folio | MicrosoftOfficeLibrary::Powerpoint::GetSupportedFileTypes | NULL == g_hPrestartThread"));
    ASSERT_TRUE(win::sim::WaitForThreadsToEnd(5000));
    EXPECT_TRUE(Traced(L"Folio | PrestartThread | PrestartThread Completed"));
    EXPECT_EQ(office::sim::LiveApplications(), 0) << "a probe does not keep the program";
    EXPECT_EQ(com::sim::OpenComInitializations(), 0);
    EXPECT_EQ(Query(&hr), kShortList);
    EXPECT_EQ(win::sim::RunningThreadCount(), 0) << "no second probe once it is known";
    double version = 0;
    EXPECT_EQ(Ppt::GetVersion(&version, 0, FALSE), S_OK);
    EXPECT_EQ(version, 11.0);
}

TEST_F(PowerpointTest, AVersionOutOfRangeCountsAsNoneAndTheQueryFails) {
    office::sim::SetInstalled(true);
    for (const wchar_t* text : {L"1000", L"1.0", L"none"}) {
        SCOPED_TRACE(testing::Message() << "version " << std::string(text, text + wcslen(text)));
        office::sim::SetVersion(text);
        double version = -1;
        EXPECT_EQ(Ppt::GetVersion(&version, 0, TRUE), S_OK);
        EXPECT_EQ(version, 0);
        EXPECT_TRUE(Traced(std::wstring(L"Folio | MicrosoftOfficeLibrary::Powerpoint::GetVersion | strVersion = ") + text));
        wchar_t buffer[61] = {L'#'};
        DWORD count = 61;
        EXPECT_EQ(Ppt::GetSupportedFileTypes(buffer, &count, 0), E_FAIL);
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(buffer[0], L'\0');
    }
    EXPECT_EQ(Ppt::GetVersion(nullptr, 0, TRUE), E_INVALIDARG);
}

TEST_F(PowerpointTest, AProgramThatCannotStartLeavesTheStoredVersionForTheQuery) {
    office::sim::SetInstalled(true);
    office::sim::SetVersion(L"15.0");
    double version = 0;
    ASSERT_EQ(Ppt::GetVersion(&version, 0, TRUE), S_OK);
    office::sim::SetInstalled(false);
    EXPECT_EQ(Ppt::GetVersion(&version, 0, TRUE), E_FAIL);
    EXPECT_EQ(version, 0);
    EXPECT_TRUE(Traced(L"Folio | MicrosoftOfficeLibrary::Powerpoint::GetVersion | FAILED(hr) || NULL == pPptApp "));
    HRESULT hr = E_UNEXPECTED;
    EXPECT_EQ(Query(&hr), kLongList) << "the last version read, 15.0";
    EXPECT_EQ(win::sim::RunningThreadCount(), 0) << "known as not startable: no probe";
}

TEST_F(PowerpointTest, TheListIsCopiedOnlyIntoABufferThatHoldsItAndItsZero) {
    office::sim::SetInstalled(true);
    office::sim::SetVersion(L"16.0");
    double version = 0;
    ASSERT_EQ(Ppt::GetVersion(&version, 0, TRUE), S_OK);
    HRESULT hr = E_UNEXPECTED;
    EXPECT_EQ(Query(&hr, 61), kLongList);
    EXPECT_EQ(hr, S_OK);
    std::vector<wchar_t> small(61, L'#');
    DWORD count = 60;
    EXPECT_EQ(Ppt::GetSupportedFileTypes(small.data(), &count, 0), HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(count, 60u);
    EXPECT_EQ(std::count(small.begin(), small.end(), L'#'), 61) << "nothing written";
    count = 0;
    EXPECT_EQ(Ppt::GetSupportedFileTypes(small.data(), &count, 0), S_OK);
    EXPECT_EQ(count, 60u);
    count = 5;
    EXPECT_EQ(Ppt::GetSupportedFileTypes(nullptr, &count, 0), S_OK);
    EXPECT_EQ(count, 60u);
}

TEST_F(PowerpointTest, SlidesExportNineHundredSixtyWideAtTheHeightOfTheirShape) {
    folio::test::TempDir dir;
    office::sim::SetInstalled(true);
    const struct {
        float width, height;
        INT typeRead;
        DWORD type, outHeight;
    } cases[] = {
        {1024, 576, 1, 15, 540},
        {1280, 800, 1, 16, 600},
        {720, 540, 1, 1, 720},
        {720, 540, 15, 15, 540},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const std::wstring source = L"C:\\deck" + std::to_wstring(++n) + L".pptx";
        office::sim::AddPresentationFile(source, {c.width, c.height, c.typeRead, 2});
        office::sim::ClearCalls();
        const std::wstring out = dir.WFile("out" + std::to_string(n));
        Ppt::ExportOptions options;
        ASSERT_EQ(Ppt::Export(source.c_str(), out.c_str(), L"jpg", 111, 222, &options), S_OK);
        EXPECT_EQ(options.dwSlideSizeType, c.type);
        EXPECT_EQ(options.dwOutputWidth, 960u);
        EXPECT_EQ(options.dwOutputHeight, c.outHeight);
        EXPECT_EQ(office::sim::Calls(),
                  (std::vector<std::wstring>{L"Open " + source + L" ReadOnly=1 Untitled=0 WithWindow=0",
                                             L"Export " + out + L" jpg 960x" + std::to_wstring(c.outHeight),
                                             L"Close"}));
        const std::string folder = dir.File("out" + std::to_string(n));
        EXPECT_EQ(folio::test::FilesIn(folder), (std::vector<std::string>{"Slide1.JPG", "Slide2.JPG"}));
        const folio::test::Decoded slide = folio::test::DecodeJpeg(folio::test::ReadBytes(folder + "/Slide2.JPG"));
        EXPECT_EQ(slide.width, 960);
        EXPECT_EQ(slide.height, static_cast<int>(c.outHeight));
    }
    Ppt::ExportOptions foreign;
    foreign.guidId = GUID_NULL;
    ASSERT_EQ(Ppt::Export(L"C:\\deck1.pptx", dir.WFile("foreign").c_str(), L"jpg", 0, 0, &foreign), S_OK);
    EXPECT_EQ(foreign.dwOutputHeight, 0u) << "a record of another kind is left alone";
    EXPECT_EQ(com::sim::OpenComInitializations(), 0);
    EXPECT_EQ(office::sim::LiveApplications(), 0);
}

TEST_F(PowerpointTest, AutomationErrorsAreTracedAndTheirCodesReturned) {
    folio::test::TempDir dir;
    office::sim::SetInstalled(true);
    office::sim::AddPresentationFile(L"C:\\a.ppt", {});
    constexpr HRESULT kOpenError = static_cast<HRESULT>(0x80048240u);
    office::sim::FailNextCall(L"Open", kOpenError, L"The file is locked.", L"unused");
    EXPECT_EQ(Ppt::Export(L"C:\\a.ppt", dir.WFile("x").c_str(), L"jpg", 0, 0, nullptr), kOpenError);
    EXPECT_TRUE(Traced(L"Folio | Open | MicrosoftOfficeLibrary::Powerpoint::Export | The file is locked."));
    constexpr HRESULT kExportError = static_cast<HRESULT>(0x80048241u);
    office::sim::FailNextCall(L"Export", kExportError, L"", L"Disk is full.");
    EXPECT_EQ(Ppt::Export(L"C:\\a.ppt", dir.WFile("x").c_str(), L"jpg", 0, 0, nullptr), kExportError);
    EXPECT_TRUE(Traced(L"Folio | Export | MicrosoftOfficeLibrary::Powerpoint::Export | Disk is full."));
    EXPECT_EQ(office::sim::Calls().back(), L"Close") << "closed after a failed export too";
    EXPECT_TRUE(Traced(L"Folio | MicrosoftOfficeLibrary::Powerpoint::Export | strSrc = C:\\a.ppt, strDst = " +
                       dir.WFile("x")));
    office::sim::SetInstalled(false);
    EXPECT_EQ(Ppt::Export(L"C:\\a.ppt", dir.WFile("x").c_str(), L"jpg", 0, 0, nullptr), REGDB_E_CLASSNOTREG);
}

TEST_F(PowerpointTest, APrestartHoldsTheProgramUntilItIsEnded) {
    office::sim::SetInstalled(true);
    office::sim::SetVersion(L"16.0");
    ASSERT_EQ(Ppt::Prestart(1, 0), S_OK);
    ASSERT_TRUE(win::sim::WaitForSuspendedThreads(1, 5000));
    EXPECT_EQ(office::sim::LiveApplications(), 1);
    EXPECT_EQ(Ppt::Prestart(1, 0), 1) << "one waits already";
    EXPECT_EQ(win::sim::RunningThreadCount(), 1);
    HRESULT hr = E_UNEXPECTED;
    office::sim::SetVersion(L"11.0");
    EXPECT_EQ(Query(&hr), kShortList) << "read anew while a prestart waits";
    EXPECT_TRUE(Traced(L"Folio | MicrosoftOfficeLibrary::Powerpoint::GetSupportedFileTypes | NULL != g_hPrestartThread"));
    Ppt::EndPrestart();
    ASSERT_TRUE(win::sim::WaitForThreadsToEnd(5000));
    EXPECT_EQ(office::sim::LiveApplications(), 0);
    EXPECT_EQ(com::sim::OpenComInitializations(), 0);
    win::sim::ClearDebugOutput();
    EXPECT_EQ(Query(&hr), kLongList) << "the availability was forgotten: 12.0 and a probe";
    EXPECT_TRUE(Traced(L"Folio | MicrosoftOfficeLibrary::Powerpoint::GetSupportedFileTypes | NULL == g_hPrestartThread"));
    ASSERT_TRUE(win::sim::WaitForThreadsToEnd(5000));
    EXPECT_TRUE(Traced(L"Folio | PrestartThread | PrestartThread Completed"));
}

TEST_F(PowerpointTest, APrestartWithoutAThreadFails) {
    office::sim::SetInstalled(true);
    win::sim::SetThreadCreationFails(true);
    EXPECT_EQ(Ppt::Prestart(1, 0), E_FAIL);
    win::sim::SetThreadCreationFails(false);
    EXPECT_EQ(win::sim::RunningThreadCount(), 0);
}

TEST_F(PowerpointTest, SaveAllSavesEveryOpenPresentationUntilOneFails) {
    office::sim::SetInstalled(true);
    office::sim::SetOpenPresentations(2);
    EXPECT_EQ(ConfUtil::DocComm::PPT::SaveAllPresentations(), S_OK);
    EXPECT_EQ(office::sim::Calls(), (std::vector<std::wstring>{L"Count", L"Item 1", L"Save 1", L"Item 2", L"Save 2"}));
    office::sim::ClearCalls();
    office::sim::FailNextCall(L"Save", static_cast<HRESULT>(0x80048242u), L"read-only", L"");
    EXPECT_EQ(Ppt::SaveAllPresentations(), E_FAIL);
    EXPECT_EQ(office::sim::Calls(), (std::vector<std::wstring>{L"Count", L"Item 1", L"Save 1"}));
    office::sim::SetInstalled(false);
    EXPECT_EQ(Ppt::SaveAllPresentations(), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(com::sim::OpenComInitializations(), 0);
}

// Probes write the module state while the UI thread reads it (scripts/test runs this under
// ThreadSanitizer).
TEST_F(PowerpointTest, ProbesRunWhileTheUiThreadAsksForFileTypes) {
    office::sim::SetInstalled(true);
    office::sim::SetVersion(L"14.0");
    for (int i = 0; i < 20; ++i) {
        Ppt::EndPrestart();
        HRESULT hr = E_UNEXPECTED;
        for (int j = 0; j < 5; ++j) {
            const std::wstring list = Query(&hr);
            EXPECT_EQ(hr, S_OK);
            EXPECT_EQ(list, kLongList);  // 12.0 assumed, or 14.0 found: both above 11.0
        }
    }
    EXPECT_TRUE(win::sim::WaitForThreadsToEnd(5000));
    EXPECT_EQ(office::sim::LiveApplications(), 0);
}

}  // namespace
