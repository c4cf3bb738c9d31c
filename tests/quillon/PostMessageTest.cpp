// Window messages posted from any thread arrive on the UI loop, in order.
#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "quillon/MessageLoop.h"
#include "win/Clock.h"
#include "win/Module.h"
#include "win/Thread.h"
#include "win/WinUser.h"

namespace {

struct Received {
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
    DWORD dwThread;
};
// Global because a window procedure is a plain function with no test object to reach. It has no
// lock: messages are recorded on the loop's thread, which is also the test's.
std::vector<Received> g_received;

// The checks for an empty list rely on creating and destroying a window recording nothing here.
LRESULT Receive(HWND, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    g_received.push_back({uMsg, wParam, lParam, GetCurrentThreadId()});
    return 0;
}

class PostMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_received.clear();
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = Receive;
        cls.lpszClassName = L"FolioPostMessageTest";
        RegisterClassExW(&cls);
        hWnd = CreateWindowExW(0, L"FolioPostMessageTest", L"post", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hWnd, nullptr);
    }
    void TearDown() override {
        // A test may have destroyed the window itself, so only a live one is destroyed here.
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        UnregisterClassW(L"FolioPostMessageTest", nullptr);
    }
    HWND hWnd = nullptr;
};

TEST_F(PostMessageTest, MessagesFromAnotherThreadArriveOnTheLoopInOrder) {
    win::ManualClock clock;
    Quillon::MessageLoop loop(&clock);
    BOOL posted[2] = {FALSE, FALSE};
    std::thread worker([&] {
        posted[0] = PostMessageW(hWnd, 0x84C, 1, 11);
        posted[1] = PostMessageW(hWnd, 0x84C, 0, 22);
    });
    worker.join();
    EXPECT_TRUE(posted[0]);
    EXPECT_TRUE(posted[1]);
    EXPECT_TRUE(g_received.empty()) << "nothing is delivered before the loop runs";
    loop.RunUntilIdle();
    ASSERT_EQ(g_received.size(), 2u);
    EXPECT_EQ(g_received[0].wParam, 1u);
    EXPECT_EQ(g_received[0].lParam, 11);
    EXPECT_EQ(g_received[1].lParam, 22);
    EXPECT_EQ(g_received[0].dwThread, loop.LoopThreadId());
}

TEST_F(PostMessageTest, RefusedWithoutWindowOrLoopAndDroppedForAWindowGoneSince) {
    {
        Quillon::MessageLoop loop;
        EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x7777), 1, 0, 0));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        // Accepted because the window is alive at this point; it is destroyed before the loop
        // runs, so the message has to be dropped at delivery.
        EXPECT_TRUE(PostMessageW(hWnd, 2, 0, 0));
        DestroyWindow(hWnd);
        loop.RunUntilIdle();
        EXPECT_TRUE(g_received.empty());
    }
    // Makes a fresh window after the loop's scope has ended, so only the absent loop can explain
    // the refusal. The class is still registered from the first SetUp, and the result of
    // registering it again is not read.
    SetUp();
    EXPECT_FALSE(PostMessageW(hWnd, 3, 0, 0)) << "no loop takes it";
}

}  // namespace
