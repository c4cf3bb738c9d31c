// The host's main-thread id: the UI loop's thread, seen the same from every thread.
#include <gtest/gtest.h>

#include <thread>

#include "quillon/MainLoop.h"
#include "win/WinTypes.h"

namespace {

TEST(MainLoopTest, TheMainThreadIsTheLoopsFromAnyThread) {
    // Both start at 7, so the zeros checked below prove that a failing call still writes its
    // outputs.
    DWORD dwMain = 7, dwLogic = 7;
    EXPECT_FALSE(Util::Misc::GetMainAndLogicThreadId(&dwMain, &dwLogic)) << "no loop yet";
    EXPECT_EQ(dwMain, 0u);
    EXPECT_EQ(dwLogic, 0u);

    Quillon::MessageLoop loop;
    EXPECT_TRUE(Util::Misc::GetMainAndLogicThreadId(&dwMain, nullptr));
    EXPECT_EQ(dwMain, GetCurrentThreadId());
    DWORD dwSeen = 0, dwOther = 0;
    // The worker is joined before the checks, so its writes through the captured references are
    // finished; dwLogic arrives holding the same id as dwMain.
    std::thread([&] {
        Util::Misc::GetMainAndLogicThreadId(&dwSeen, &dwLogic);
        dwOther = GetCurrentThreadId();
    }).join();
    EXPECT_EQ(dwSeen, dwMain);
    EXPECT_EQ(dwLogic, dwMain);
    EXPECT_NE(dwOther, dwMain) << "the other thread has an id of its own";
}

}  // namespace
