// Named memory backed by the paging file, programs started by CreateProcessW, and a process's
// image in Win32 form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/FileApi.h"
#include "win/FileSim.h"
#include "win/Module.h"
#include "win/Process.h"
#include "win/ProcessImageSim.h"
#include "win/ProcessSim.h"
#include "win/WinError.h"
#include "win/sim.h"

namespace {

// Checks that a named memory block lives as long as a handle or view holds it, that only
// registered programs start, and that an image name needs the query right and enough room. Named
// asks for a block with no file behind it and reads the last error at once, before another call
// can change it. A repeated name still yields a handle, so only that error tells a new block from
// an existing one. The process tests share simulator state, which their fixture resets.
HANDLE Named(LPCWSTR name, DWORD size, DWORD* pdwError) {
    HANDLE h = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
    *pdwError = GetLastError();
    return h;
}

TEST(SharedMemoryTest, NamedMemoryIsSharedWhileAHandleOrViewIsOpen) {
    DWORD error = 0;
    HANDLE first = Named(L"Block", 64, &error);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(error, 0u);
    auto* view = static_cast<BYTE*>(MapViewOfFile(first, FILE_MAP_ALL_ACCESS, 0, 0, 64));
    ASSERT_NE(view, nullptr);
    // Index 63 is the last byte of the 64, so the read also shows that the whole block is mapped.
    EXPECT_EQ(view[63], 0) << "zeroed";
    view[5] = 42;

    HANDLE second = Named(L"Block", 64, &error);
    EXPECT_EQ(error, ERROR_ALREADY_EXISTS);
    // A length of 0 maps from the offset to the block's end, here all 64 bytes.
    auto* other = static_cast<BYTE*>(MapViewOfFile(second, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other[5], 42) << "the same memory";
    EXPECT_EQ(MapViewOfFile(second, FILE_MAP_ALL_ACCESS, 0, 0, 65), nullptr) << "past its end";

    DWORD unrelatedError = 0;
    // A new name must report 0, not an error left behind by the calls before it.
    HANDLE unrelated = Named(L"Other", 16, &unrelatedError);
    EXPECT_EQ(unrelatedError, 0u);
    CloseHandle(unrelated);

    // Both handles go while the two views stay mapped, so from here the views alone keep the name
    // alive. The next Named call has to come before they are unmapped.
    CloseHandle(first);
    CloseHandle(second);
    EXPECT_EQ(Named(L"Block", 64, &error) != nullptr && error == ERROR_ALREADY_EXISTS, true)
        << "the views still hold it";
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_TRUE(UnmapViewOfFile(other));
    EXPECT_FALSE(UnmapViewOfFile(other)) << "unmapped once";
    // The count covers the simulator's views as a whole, so the mapping refused for 65 bytes must
    // not have been counted.
    EXPECT_EQ(win::sim::MappedViewCount(), 0u);
}

TEST(SharedMemoryTest, LastHandleClosedEndsTheMemory) {
    DWORD error = 0;
    HANDLE h = Named(L"Short", 8, &error);
    auto* first = static_cast<BYTE*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 8));
    // The 7 is a marker: reading 0 at the same place later proves that the memory is fresh.
    first[0] = 7;
    UnmapViewOfFile(first);
    CloseHandle(h);
    h = Named(L"Short", 8, &error);
    EXPECT_EQ(error, 0u) << "a new block";
    auto* view = static_cast<BYTE*>(MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 8));
    EXPECT_EQ(view[0], 0);
    UnmapViewOfFile(view);
    CloseHandle(h);
    // With no file behind it the block has no length to fall back on, so a size of 0 is refused.
    EXPECT_EQ(Named(L"Empty", 0, &error), nullptr);
    EXPECT_EQ(error, ERROR_INVALID_PARAMETER);
}

class CreateProcessTest : public ::testing::Test {
protected:
    ~CreateProcessTest() override {
        win::sim::ResetCreatedProcesses();
        win::sim::ResetProcesses();
        win::sim::ResetProcessImages();
    }
};

TEST_F(CreateProcessTest, StartsOnlyRegisteredProgramsAndRecordsEveryCall) {
    std::vector<DWORD> started;
    // The callback holds the vector by reference and runs before CreateProcessW returns, so the
    // vector must exist before any start.
    win::sim::RegisterProgram(L"C:\\Apps\\Tool.exe", [&](DWORD pid) { started.push_back(pid); });

    STARTUPINFOW startup = {};
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = 5;
    PROCESS_INFORMATION info = {};
    // CreateProcessW takes a writable command line, hence a string's own buffer. The quoted
    // lower-case path must still match the registered "C:\Apps\Tool.exe".
    std::wstring commandLine = L"\"c:\\apps\\tool.exe\" -x";
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                               nullptr, &startup, &info));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], info.dwProcessId);
    // The caller owns both handles; the open count reaches 0 only after they are closed.
    EXPECT_TRUE(CloseHandle(info.hProcess));
    EXPECT_TRUE(CloseHandle(info.hThread));
    EXPECT_EQ(win::sim::OpenProcessHandleCount(), 0);

    std::wstring missing = L"C:\\Apps\\Other.exe";
    EXPECT_FALSE(CreateProcessW(L"C:\\Apps\\Other.exe", missing.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                nullptr, &info));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    const auto calls = win::sim::CreateProcessCalls();
    ASSERT_EQ(calls.size(), 2u);
    // A null application name is recorded as empty text, and the program then comes from the
    // command line.
    EXPECT_EQ(calls[0].applicationName, L"");
    EXPECT_EQ(calls[0].commandLine, L"\"c:\\apps\\tool.exe\" -x");
    EXPECT_EQ(calls[0].dwCreationFlags, CREATE_NO_WINDOW);
    EXPECT_EQ(calls[0].dwStartupFlags, STARTF_USESHOWWINDOW);
    EXPECT_EQ(calls[0].wShowWindow, 5);
    EXPECT_EQ(calls[0].dwProcessId, started[0]);
    EXPECT_EQ(calls[1].applicationName, L"C:\\Apps\\Other.exe");
    EXPECT_TRUE(calls[1].bInheritHandles);
    // A failed start is recorded too, with process id 0.
    EXPECT_EQ(calls[1].dwProcessId, 0u);
}

TEST_F(CreateProcessTest, FullImageNameInWin32Form) {
    const DWORD pid = win::sim::StartProcess(L"editor.exe");
    HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
    wchar_t name[64] = {};
    // Goes in as the buffer's size and comes back as the length without the terminator: 64 in, 22
    // out.
    DWORD n = 64;
    ASSERT_TRUE(QueryFullProcessImageNameW(h, 0, name, &n));
    EXPECT_EQ(std::wstring(name, n), L"C:\\Programs\\editor.exe");
    n = 5;
    EXPECT_FALSE(QueryFullProcessImageNameW(h, 0, name, &n));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    CloseHandle(h);
    h = OpenProcess(PROCESS_TERMINATE, FALSE, pid);
    // Set again after the failed call with 5, so that the missing right is the only reason left
    // for a refusal.
    n = 64;
    EXPECT_FALSE(QueryFullProcessImageNameW(h, 0, name, &n)) << "opened without the query right";
    CloseHandle(h);
}

}  // namespace
