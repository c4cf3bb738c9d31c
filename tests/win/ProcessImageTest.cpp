// What names another program's window: its process's image in device form, the drives'
// devices, version resources read through their first translation, and the windows' z-order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/DisplaySim.h"
#include "win/Gdi.h"
#include "win/Process.h"
#include "win/ProcessImageSim.h"
#include "win/ToolHelp.h"
#include "win/sim.h"

namespace {

// Checks what the emulated process, file version and window calls answer for state planted through
// win::sim. Each test starts processes, sets image paths or version data, or adds windows, then
// reads the result back through the Win32-style functions. ImageOf gives a failed open and an
// empty name different texts, so one comparison tells which step refused. The planted state
// outlives a single test, so the destructor resets process images, processes and the display.
class ProcessImageTest : public ::testing::Test {
protected:
    ~ProcessImageTest() override {
        win::sim::ResetProcessImages();
        win::sim::ResetProcesses();
        win::sim::ResetDisplay();
    }
    static std::wstring ImageOf(DWORD dwProcessId, DWORD dwAccess, DWORD nSize = 260) {
        const HANDLE hProcess = OpenProcess(dwAccess, FALSE, dwProcessId);
        if (hProcess == nullptr) return L"(not opened)";
        // The buffer is one element longer than the size passed on and filled with '#', so the
        // result is built from the returned count and does not lean on a terminator.
        std::vector<wchar_t> buffer(nSize + 1, L'#');
        const DWORD n = GetProcessImageFileNameW(hProcess, buffer.data(), nSize);
        CloseHandle(hProcess);
        return n == 0 ? L"(none)" : std::wstring(buffer.data(), n);
    }
};

TEST_F(ProcessImageTest, AnImageIsNamedInDeviceFormOnlyToAHandleThatMayAsk) {
    const DWORD dwEditor = win::sim::StartProcess(L"editor.exe");
    const DWORD dwTool = win::sim::StartProcess(L"tool.exe");
    win::sim::SetProcessImagePath(dwTool, L"\\Device\\HarddiskVolume2\\Tools\\tool.exe");
    EXPECT_EQ(ImageOf(dwEditor, PROCESS_QUERY_INFORMATION | PROCESS_VM_READ),
              L"\\Device\\HarddiskVolume1\\Programs\\editor.exe");
    EXPECT_EQ(ImageOf(dwTool, PROCESS_QUERY_INFORMATION), L"\\Device\\HarddiskVolume2\\Tools\\tool.exe");
    // A size of 8 leaves room for the 7 characters of "\Device" and a terminator, so the count
    // returned is 7.
    EXPECT_EQ(ImageOf(dwTool, PROCESS_QUERY_INFORMATION, 8), L"\\Device") << "cut to the buffer";
    // The open itself succeeds with the terminate right alone; it is the name call that returns 0,
    // hence "(none)" and not "(not opened)".
    EXPECT_EQ(ImageOf(dwTool, PROCESS_TERMINATE), L"(none)");
    EXPECT_EQ(ImageOf(0x7777, PROCESS_QUERY_INFORMATION), L"(not opened)");

    wchar_t szDevice[64] = {};
    // The count is the 23 characters of the device name plus two terminators, because the answer
    // is a list of strings closed by an empty one.
    EXPECT_EQ(QueryDosDeviceW(L"c:", szDevice, 64), 25u);
    EXPECT_STREQ(szDevice, L"\\Device\\HarddiskVolume1");
    EXPECT_EQ(QueryDosDeviceW(L"D:", szDevice, 64), 0u);
    win::sim::SetDosDevices({{L"D:", L"\\Device\\HarddiskVolume2"}});
    EXPECT_EQ(QueryDosDeviceW(L"D:", szDevice, 64), 25u);
    EXPECT_EQ(QueryDosDeviceW(L"D:", szDevice, 10), 0u) << "too small";
}

TEST_F(ProcessImageTest, AVersionResourceAnswersItsTranslationsAndTexts) {
    win::sim::FileVersion version;
    version.translations = {{0x0409, 0x04B0}};
    version.texts = {{0x0409, 0x04B0, L"FileDescription", L"Text Editor"}};
    win::sim::SetFileVersion(L"C:\\Programs\\Editor.exe", version);

    // Starts at 1 so that the zero expected later proves the call wrote it.
    DWORD dwHandle = 1;
    EXPECT_EQ(GetFileVersionInfoSizeW(L"C:\\Programs\\tool.exe", &dwHandle), 0u);
    const DWORD dwSize = GetFileVersionInfoSizeW(L"\\programs\\editor.exe", &dwHandle);
    ASSERT_GT(dwSize, 0u) << "a path from the root is on drive C:";
    EXPECT_EQ(dwHandle, 0u);
    std::vector<BYTE> block(dwSize);
    // One byte less than the reported size is refused, so a caller must allocate the whole size.
    EXPECT_FALSE(GetFileVersionInfoW(L"C:\\Programs\\editor.exe", 0, dwSize - 1, block.data()));
    ASSERT_TRUE(GetFileVersionInfoW(L"C:\\Programs\\editor.exe", 0, dwSize, block.data()));

    LPVOID pValue = nullptr;
    UINT uLen = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &pValue, &uLen));
    // One translation is a pair of WORDs, language then code page, which makes 4 bytes.
    ASSERT_EQ(uLen, 4u);
    EXPECT_EQ(static_cast<const WORD*>(pValue)[0], 0x0409);
    EXPECT_EQ(static_cast<const WORD*>(pValue)[1], 0x04B0);
    // The pair 0x0409, 0x04B0 becomes the eight hex digits 040904b0 in the path, and lower case is
    // accepted.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904b0\\FileDescription", &pValue, &uLen));
    EXPECT_STREQ(static_cast<const wchar_t*>(pValue), L"Text Editor");
    // This length counts characters, 11 and the terminator, whereas the translation's length above
    // counts bytes.
    EXPECT_EQ(uLen, 12u) << "characters with the terminator";
    EXPECT_FALSE(VerQueryValueW(block.data(), L"\\StringFileInfo\\080404b0\\FileDescription", &pValue, &uLen));
}

TEST_F(ProcessImageTest, TheZOrderRunsFromTheNewestDownAndARaisedWindowGoesOnTop) {
    const DWORD dwProcessId = win::sim::StartProcess(L"editor.exe");
    const HWND a = win::sim::AddForeignWindow(L"A", dwProcessId);
    const HWND b = win::sim::AddForeignWindow(L"B", dwProcessId);
    const HWND c = win::sim::AddForeignWindow(L"C", dwProcessId);
    // Starts at the top window and follows GW_HWNDNEXT downwards until null. The exact comparisons
    // hold only while no other top-level window is on the desktop.
    const auto walk = [] {
        std::vector<HWND> order;
        for (HWND h = GetTopWindow(GetDesktopWindow()); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) order.push_back(h);
        return order;
    };
    EXPECT_EQ(walk(), (std::vector<HWND>{c, b, a}));
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), b);
    ASSERT_TRUE(BringWindowToTop(a));
    EXPECT_EQ(walk(), (std::vector<HWND>{a, c, b}));
    // TopLevelWindows lists from the bottom up, the reverse of walk, so the raised window is last.
    EXPECT_EQ(win::sim::TopLevelWindows().back().hWnd, a) << "the screen shows it on top";
    EXPECT_EQ(GetTopWindow(a), nullptr) << "its children are not listed";
    EXPECT_FALSE(BringWindowToTop(reinterpret_cast<HWND>(0x4)));
}

}  // namespace
