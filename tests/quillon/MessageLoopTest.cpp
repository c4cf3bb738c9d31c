/*
 * Drives MessageLoop through its task, timer and quit calls, largely on a manual clock, so that
 * due times are exact numbers. In several fixture tests, queued callbacks append a label and the
 * elapsed time to a shared list, and the test moves the clock and compares the list. Later tests
 * give a loop a thread of its own or let it run in real time, with loose upper bounds for slow
 * machines. A loop registers itself for the whole process while it lives, so a test's loop must be
 * gone before the next test makes one. The last test covers Lock on its own.
 */
#include "quillon/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "win/Clock.h"

namespace {

using Quillon::MessageLoop;

// A loop on a manual clock; times are read in ms since the fixture started.
class ManualLoopTest : public ::testing::Test {
protected:
    std::uint64_t ElapsedMs() const { return clock_.MonotonicMs() - startMs_; }

    // Records `label` with the time it ran at.
    Quillon::Task Record(std::string label) {
        // The time is read when the task runs, not when it is made. The label is copied into the
        // list, not moved, so a repeating timer can record it again.
        return [this, label = std::move(label)] { runs_.emplace_back(label, ElapsedMs()); };
    }

    // Members are destroyed in reverse order: loop_ goes before the clock it was given, and
    // startMs_ can read clock_ because it is declared after it.
    win::ManualClock clock_;
    MessageLoop loop_{&clock_};
    const std::uint64_t startMs_ = clock_.MonotonicMs();
    std::vector<std::pair<std::string, std::uint64_t>> runs_;
};

using Runs = std::vector<std::pair<std::string, std::uint64_t>>;

TEST_F(ManualLoopTest, RunsInDueOrderThenPostingOrderEachAtItsOwnTime) {
    loop_.PostDelayedTask(Record("d20a"), 20);
    // Sits between two tasks due at the same time, to show that timers and delayed tasks share one
    // posting order.
    loop_.StartTimer(20, false, Record("timer20"));
    loop_.PostDelayedTask(Record("d20b"), 20);
    loop_.PostTask(Record("now1"));
    loop_.PostDelayedTask(
        [this] {
            runs_.emplace_back("d10", ElapsedMs());
            loop_.PostTask(Record("d10-child"));  // for now: after what is already due now
            loop_.PostDelayedTask(Record("d10+15"), 15);
        },
        10);
    loop_.PostDelayedTask(Record("d10b"), 10);
    loop_.PostTask(Record("now2"));
    loop_.PostDelayedTask(Record("d25"), 25);  // same time as d10+15, posted earlier
    loop_.PostDelayedTask(Record("d40"), 40);

    // One step crosses the due times 10, 20 and 25. The clock stands at each of them in turn, so
    // callbacks read their own time rather than 30, and the 15 ms delay posted at 10 still comes
    // due at 25 within this call.
    loop_.AdvanceMs(30);

    const Runs expected{{"now1", 0},  {"now2", 0},      {"d10", 10},  {"d10b", 10},   {"d10-child", 10},
                        {"d20a", 20}, {"timer20", 20}, {"d20b", 20}, {"d25", 25}, {"d10+15", 25}};
    EXPECT_EQ(runs_, expected);
    EXPECT_EQ(ElapsedMs(), 30u);
    EXPECT_EQ(loop_.PendingCount(), 1u);  // d40

    loop_.AdvanceMs(10);  // due exactly at the end of the step
    ASSERT_EQ(runs_.size(), expected.size() + 1);
    EXPECT_EQ(runs_.back(), (std::pair<std::string, std::uint64_t>{"d40", 40}));
    EXPECT_EQ(loop_.PendingCount(), 0u);
}

TEST_F(ManualLoopTest, RunUntilIdleRunsWhatIsDueNowOnly) {
    loop_.PostTask([this] {
        runs_.emplace_back("a", ElapsedMs());
        // A nested post goes to the back of the queue, so b runs before a-child, yet it is still
        // picked up by the same RunUntilIdle. The call returns because the grandchild posts
        // nothing more.
        loop_.PostTask([this] {
            runs_.emplace_back("a-child", ElapsedMs());
            loop_.PostTask(Record("a-grandchild"));
        });
    });
    loop_.PostTask(Record("b"));
    loop_.PostDelayedTask(Record("later"), 1);

    loop_.RunUntilIdle();

    EXPECT_EQ(runs_, (Runs{{"a", 0}, {"b", 0}, {"a-child", 0}, {"a-grandchild", 0}}));
    EXPECT_EQ(loop_.PendingCount(), 1u);
    EXPECT_EQ(ElapsedMs(), 0u);
}

TEST_F(ManualLoopTest, RunNextInTimeRunsWhatIsDueElseMovesTheClockToTheNextOnly) {
    loop_.PostDelayedTask(Record("d500"), 500);
    loop_.StartTimer(300, true, Record("every300"));
    loop_.PostTask(Record("now"));
    EXPECT_TRUE(loop_.RunNextInTime());
    EXPECT_EQ(runs_, (Runs{{"now", 0}})) << "what is due first, without moving time";
    // The three calls move the clock to 300, 500 and 600: after its first firing the timer is next
    // due at 600, so d500 comes between.
    EXPECT_TRUE(loop_.RunNextInTime());
    EXPECT_TRUE(loop_.RunNextInTime());
    EXPECT_TRUE(loop_.RunNextInTime());
    EXPECT_EQ(runs_, (Runs{{"now", 0}, {"every300", 300}, {"d500", 500}, {"every300", 600}}));
    EXPECT_EQ(ElapsedMs(), 600u) << "time stops at the item it ran";
    // The timer is next due at 900, so nothing can run while the clock stays at 600.
    loop_.RunUntilIdle();
    EXPECT_EQ(runs_.size(), 4u);
}

TEST(MessageLoop, RunNextInTimeIsFalseWhenNothingWaits) {
    win::ManualClock clock;
    MessageLoop loop(&clock);
    EXPECT_FALSE(loop.RunNextInTime());
    const std::uint64_t before = clock.MonotonicMs();
    loop.PostDelayedTask([] {}, 50);
    EXPECT_TRUE(loop.RunNextInTime());
    EXPECT_EQ(clock.MonotonicMs() - before, 50u);
    EXPECT_FALSE(loop.RunNextInTime());
}

TEST_F(ManualLoopTest, RepeatingTimerKeepsItsPhaseWhateverTheStepSize) {
    struct Case {
        const char* name;
        std::uint64_t stepMs;
        int steps;
    };
    // Each case covers at least 700 ms and less than 800, so exactly seven firings fit; 33 ms
    // times 22 steps is 726. There the firing due at 100 falls inside the step from 99 to 132 and
    // must still read 100.
    const Case cases[] = {{"one step", 700, 1}, {"70 ms steps", 70, 10}, {"33 ms steps", 33, 22}, {"1 ms steps", 1, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint64_t> fired;
        // The cases share one loop and clock, so each measures from its own start.
        const std::uint64_t start = ElapsedMs();
        const Quillon::TimerId id =
            loop_.StartTimer(100, true, [&] { fired.push_back(ElapsedMs() - start); });
        for (int i = 0; i < c.steps; ++i) loop_.AdvanceMs(c.stepMs);
        EXPECT_EQ(fired, (std::vector<std::uint64_t>{100, 200, 300, 400, 500, 600, 700}));
        EXPECT_TRUE(loop_.IsTimerActive(id));
        // The callback refers to this pass's fired and start, so the timer has to be cancelled
        // before they go out of scope.
        EXPECT_TRUE(loop_.CancelTimer(id));
        EXPECT_FALSE(loop_.IsTimerActive(id));
        loop_.AdvanceMs(1000);
        EXPECT_EQ(fired.size(), 7u);
    }
}

TEST_F(ManualLoopTest, TimerCancelledFromItsOwnCallbackOrAnotherTaskStops) {
    // Cancels itself on its third firing.
    int selfFired = 0;
    // Declared before the timer starts so that the callback can capture it by reference; the
    // callback reads it only once the loop runs, when the id has been assigned.
    Quillon::TimerId self = 0;
    self = loop_.StartTimer(50, true, [&] {
        // Fires at 50, 100 and 150. A repeating timer still counts as active inside its own
        // callback, so the cancel there succeeds.
        if (++selfFired == 3) {
            EXPECT_TRUE(loop_.CancelTimer(self));
        }
    });
    // Cancelled by a task between its first and second firing.
    int otherFired = 0;
    const Quillon::TimerId other = loop_.StartTimer(100, true, [&] { ++otherFired; });
    loop_.PostDelayedTask([&] { EXPECT_TRUE(loop_.CancelTimer(other)); }, 150);
    // A one-shot timer cancelling itself finds nothing to cancel: it has already ended.
    Quillon::TimerId once = 0;
    // Starts as true, so the false expected below can only come from the callback having run.
    bool onceCancelResult = true;
    once = loop_.StartTimer(10, false, [&] { onceCancelResult = loop_.CancelTimer(once); });

    loop_.AdvanceMs(1000);

    EXPECT_EQ(selfFired, 3);
    EXPECT_EQ(otherFired, 1);
    EXPECT_FALSE(onceCancelResult);
    EXPECT_FALSE(loop_.IsTimerActive(self));
    EXPECT_FALSE(loop_.IsTimerActive(once));
    EXPECT_EQ(loop_.PendingCount(), 0u);
    EXPECT_FALSE(loop_.CancelTimer(self));
}

TEST_F(ManualLoopTest, CancellingATimerReleasesItsCallbackAtOnce) {
    auto captured = std::make_shared<int>(0);
    const Quillon::TimerId id = loop_.StartTimer(100, true, [captured] { ++*captured; });
    std::weak_ptr<int> watch = captured;
    // Leaves the timer's callback as the only owner, so the weak pointer expires exactly when the
    // callback is destroyed.
    captured.reset();
    loop_.AdvanceMs(100);
    EXPECT_EQ(*watch.lock(), 1);
    EXPECT_TRUE(loop_.CancelTimer(id));
    EXPECT_TRUE(watch.expired());
}

TEST_F(ManualLoopTest, RepeatingTimerWithZeroPeriodDoesNotSpin) {
    int fired = 0;
    loop_.StartTimer(0, true, [&] { ++fired; });
    loop_.RunUntilIdle();  // must return
    // The first firing is due at once, and the next ones come 1 ms apart: one here, then five more
    // in the 5 ms step, which makes six.
    EXPECT_EQ(fired, 1);
    loop_.AdvanceMs(5);
    EXPECT_EQ(fired, 6);
}

TEST_F(ManualLoopTest, TaskPostedFromAnotherThreadDuringAdvanceRunsInThatCall) {
    loop_.PostDelayedTask(
        [this] {
            runs_.emplace_back("at10", ElapsedMs());
            // The thread is joined inside the task, so its post is complete while the clock still
            // stands at 10 and must run before at20.
            std::thread poster([this] { loop_.PostTask(Record("from-thread")); });
            poster.join();
        },
        10);
    loop_.PostDelayedTask(Record("at20"), 20);

    loop_.AdvanceMs(50);

    EXPECT_EQ(runs_, (Runs{{"at10", 10}, {"from-thread", 10}, {"at20", 20}}));
}

TEST_F(ManualLoopTest, ManyTasksFromAThreadWhileTheLoopAdvances) {
    constexpr int kTasks = 2000;
    int ran = 0;
    bool allOnLoopThread = true;
    std::thread poster([&] {
        for (int i = 0; i < kTasks; ++i) {
            // The counters need no lock because these tasks run on the loop's thread, which is
            // also the one that reads them.
            loop_.PostTask([&] {
                ++ran;
                allOnLoopThread = allOnLoopThread && loop_.IsLoopThread();
            });
        }
    });
    // The step limit ends the wait if tasks get lost; the RunUntilIdle after the join then takes
    // whatever was posted after the last step.
    for (int i = 0; i < 100000 && ran < kTasks; ++i) loop_.AdvanceMs(1);
    poster.join();
    loop_.RunUntilIdle();
    EXPECT_EQ(ran, kTasks);
    EXPECT_TRUE(allOnLoopThread);
}

TEST(MessageLoop, ManualLoopIsCurrentAndOwnsTheProcessClockForItsLife) {
    EXPECT_EQ(MessageLoop::Current(), nullptr);
    win::ManualClock clock;
    {
        MessageLoop loop(&clock);
        EXPECT_EQ(MessageLoop::Current(), &loop);
        EXPECT_EQ(&win::CurrentClock(), &clock);
        EXPECT_TRUE(loop.IsLoopThread());
        bool otherThreadIsLoop = true;
        std::thread([&] { otherThreadIsLoop = loop.IsLoopThread(); }).join();
        EXPECT_FALSE(otherThreadIsLoop);
    }
    EXPECT_EQ(MessageLoop::Current(), nullptr);
    // Destroying the loop also takes its clock out of use for the process, so later code is not
    // left with a pointer to a dead clock.
    EXPECT_NE(&win::CurrentClock(), &clock);
}

TEST(MessageLoop, DestructionDropsQueuedWorkUnrunAndDestroysItOnTheLoopThread) {
    // The results are written through pointers because they are read after the Probe itself is
    // gone.
    struct Probe {
        Probe(bool* d, std::thread::id* on) : destroyed(d), destroyedOn(on) {}
        bool* destroyed;
        std::thread::id* destroyedOn;
        ~Probe() {
            *destroyed = true;
            *destroyedOn = std::this_thread::get_id();
        }
    };
    struct Case {
        const char* name;
        void (*queue)(MessageLoop&, Quillon::Task);
    };
    const Case cases[] = {
        {"task", [](MessageLoop& l, Quillon::Task t) { l.PostTask(std::move(t)); }},
        {"delayed task", [](MessageLoop& l, Quillon::Task t) { l.PostDelayedTask(std::move(t), 100); }},
        {"timer", [](MessageLoop& l, Quillon::Task t) { l.StartTimer(100, true, std::move(t)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true, so the check fails unless the thread really got as far as reading the
        // flag.
        bool destroyedBeforeLoop = true;
        bool destroyed = false;
        bool ran = false;
        std::thread::id destroyedOn;
        std::thread::id uiThread;
        // The loop lives on a UI thread of its own: the drop must happen there, in the destructor.
        std::thread ui([&] {
            uiThread = std::this_thread::get_id();
            win::ManualClock clock;
            auto loop = std::make_unique<MessageLoop>(&clock);
            {
                // The inner scope ends the local reference, which leaves the queued task as the
                // probe's last owner. Its destructor then marks the moment the loop lets go of the
                // task.
                auto probe = std::make_shared<Probe>(&destroyed, &destroyedOn);
                c.queue(*loop, [probe, &ran] { ran = true; });
            }
            // Read before the loop is reset, to tell a task dropped while being queued from one
            // dropped by the loop's destructor.
            destroyedBeforeLoop = destroyed;
            loop.reset();
        });
        ui.join();
        EXPECT_FALSE(destroyedBeforeLoop);
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(ran);
        EXPECT_EQ(destroyedOn, uiThread);
    }
}

TEST(MessageLoop, WorkPostedWhileDroppingIsDroppedToo) {
    win::ManualClock clock;
    bool ran = false;
    auto loop = std::make_unique<MessageLoop>(&clock);
    struct PostsOnDestruction {
        PostsOnDestruction(MessageLoop* l, bool* r) : loop(l), ran(r) {}
        MessageLoop* loop;
        bool* ran;
        ~PostsOnDestruction() {
            // The pointer is copied out because this object will be gone by the time the new task
            // could run; capturing this would dangle.
            bool* flag = ran;
            loop->PostTask([flag] { *flag = true; });
        }
    };
    auto poster = std::make_shared<PostsOnDestruction>(loop.get(), &ran);
    loop->PostTask([poster] {});
    // The queued task is now the last owner, so the destructor has not posted yet and the count is
    // still one. It posts only when the loop drops that task, in the middle of the loop's own
    // destruction.
    poster.reset();
    ASSERT_EQ(loop->PendingCount(), 1u);
    loop.reset();
    EXPECT_FALSE(ran);
}

TEST(MessageLoop, SecondLiveLoopIsAProgrammingError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    win::ManualClock clock;
    MessageLoop first(&clock);
    // In a debug build the statement dies in a child process and leaves this one untouched. With
    // NDEBUG it runs here, and the end of the block destroys the second loop, so the checks after
    // it show that the first loop and its clock are back in place.
    EXPECT_DEBUG_DEATH(
        {
            MessageLoop second;
            // Release builds: the newer loop is current while it lives.
            EXPECT_EQ(MessageLoop::Current(), &second);
        },
        "one MessageLoop per process");
    EXPECT_EQ(MessageLoop::Current(), &first);
    EXPECT_EQ(&win::CurrentClock(), &clock);
}

TEST(RealClockLoop, RunsPostedTasksFromManyThreadsOnTheLoopThreadUntilQuit) {
    MessageLoop loop;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2500;
    int ran = 0;  // touched on the loop thread only
    bool allOnLoopThread = true;
    bool inOrder = true;
    // Starts at -1 so that a thread's first task, with i equal to 0, passes the i - 1 test. Order
    // is checked per posting thread only, since tasks of different threads may interleave freely.
    std::vector<int> lastSeen(kThreads, -1);
    // Holds the posters back until all of them exist, so that they compete with each other and
    // with the running loop.
    std::atomic<bool> go{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) {
                loop.PostTask([&, t, i] {
                    allOnLoopThread = allOnLoopThread && loop.IsLoopThread();
                    inOrder = inOrder && lastSeen[t] == i - 1;
                    lastSeen[t] = i;
                    // The task that brings the count to 10000 quits. By then every post has been
                    // made, so none is left behind when Run returns.
                    if (++ran == kThreads * kPerThread) loop.Quit();
                });
            }
        });
    }
    go = true;
    const bool quit = loop.Run(30000);
    for (auto& p : posters) p.join();
    EXPECT_TRUE(quit);
    EXPECT_EQ(ran, kThreads * kPerThread);
    EXPECT_TRUE(allOnLoopThread);
    EXPECT_TRUE(inOrder);
}

TEST(RealClockLoop, QuitFromAnotherThreadEndsRunAndTimeOutEndsItOtherwise) {
    MessageLoop loop;
    using Clock = std::chrono::steady_clock;

    // Nothing to do: Run waits for its time-out and says so.
    auto t0 = Clock::now();
    EXPECT_FALSE(loop.Run(30));
    EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(30));

    // Quit from another thread wakes a Run that has nothing queued.
    t0 = Clock::now();
    std::thread quitter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        loop.Quit();
    });
    EXPECT_TRUE(loop.Run(20000));
    quitter.join();
    // Half of the 20 second time-out, so a Run that merely timed out could not pass.
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(10));

    // A delayed task runs no earlier than its delay, and a timer repeats in real time.
    int ticks = 0;
    loop.StartTimer(5, true, [&] { ++ticks; });
    t0 = Clock::now();
    Clock::time_point ranAt{};
    loop.PostDelayedTask(
        [&] {
            ranAt = Clock::now();
            loop.Quit();
        },
        40);
    EXPECT_TRUE(loop.Run(20000));
    EXPECT_GE(ranAt - t0, std::chrono::milliseconds(40));
    // About eight ticks fit into 40 ms; asking for two allows for late scheduling.
    EXPECT_GE(ticks, 2);

    // A Quit before Run makes it return at once.
    loop.Quit();
    t0 = Clock::now();
    EXPECT_TRUE(loop.Run(20000));
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(10));
}

// The counter is a plain int, so only the lock keeps increments from being lost: 4 threads times
// 10000 make 40000.
TEST(QuillonLock, ExcludesOtherThreads) {
    Quillon::Lock lock;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                Quillon::AutoLock hold(lock);
                ++counter;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 40000);

    lock.Acquire();
    bool triedWhileHeld = true;
    // Try is called from another thread because the question is whether the lock keeps others out,
    // not whether its holder could enter again. The join comes before Release, so the attempt
    // surely meets a held lock.
    std::thread([&] { triedWhileHeld = lock.Try(); }).join();
    lock.Release();
    EXPECT_FALSE(triedWhileHeld);
    bool triedWhenFree = false;
    std::thread([&] {
        triedWhenFree = lock.Try();
        // A successful Try takes the lock, so the same thread has to give it back before it ends.
        if (triedWhenFree) lock.Release();
    }).join();
    EXPECT_TRUE(triedWhenFree);
}

}  // namespace
