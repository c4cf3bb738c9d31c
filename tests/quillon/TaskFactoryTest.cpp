/*
 * Checks that tasks made by a ScopedRunnableMethodFactory call their owner's method only while the
 * factory lives and has not revoked them. Tasks are queued on a manual-clock loop, then the owner
 * is revoked or destroyed, and the log and call count show what still ran. Worker threads may make
 * and post tasks, but the owner's methods run on the loop's thread, which is also where the tests
 * revoke and destroy. The last test covers PostTaskToLoop with and without a loop.
 */
#include "quillon/TaskFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "quillon/MainLoop.h"
#include "win/Clock.h"

namespace {

using Quillon::MessageLoop;

// An owner in the usual shape: the factory is its last member.
class Owner {
public:
    explicit Owner(std::vector<std::string>* log) : log_(log) {}

    void Note(std::string text, int n) {
        calls_ += 1;
        log_->push_back(text + ":" + std::to_string(n));
    }
    // Returns a value, unlike Note, to show that the factory also accepts methods whose result
    // nobody reads.
    HRESULT Touch() {
        calls_ += 1;
        return S_OK;
    }
    int calls() const { return calls_; }
    Quillon::ScopedRunnableMethodFactory<Owner>& factory() { return factory_; }

private:
    std::vector<std::string>* log_;
    int calls_ = 0;
    // As the last member it is destroyed first, which cuts off outstanding tasks while log_ and
    // calls_ still exist.
    Quillon::ScopedRunnableMethodFactory<Owner> factory_{this};
};

class TaskFactoryTest : public ::testing::Test {
protected:
    win::ManualClock clock_;
    MessageLoop loop_{&clock_};
    std::vector<std::string> log_;
};

TEST_F(TaskFactoryTest, TaskCallsTheMethodWithItsBoundArguments) {
    Owner owner(&log_);
    std::string text = "hello";
    loop_.PostTask(owner.factory().NewRunnableMethod(&Owner::Note, text, 7));
    text = "changed";  // the task holds its own copy
    loop_.PostTask(owner.factory().NewRunnableMethod(&Owner::Touch));
    EXPECT_TRUE(log_.empty());
    loop_.RunUntilIdle();
    EXPECT_EQ(log_, (std::vector<std::string>{"hello:7"}));
    EXPECT_EQ(owner.calls(), 2);
}

TEST_F(TaskFactoryTest, TaskQueuedForAnOwnerThatIsGoneNeverRuns) {
    auto owner = std::make_unique<Owner>(&log_);
    loop_.PostTask(owner->factory().NewRunnableMethod(&Owner::Note, std::string("now"), 1));
    loop_.PostDelayedTask(owner->factory().NewRunnableMethod(&Owner::Note, std::string("later"), 2), 50);
    owner.reset();  // a run through the freed owner would be caught by AddressSanitizer
    // Goes past the 50 ms delay, so both the immediate and the delayed task have had their chance
    // to run.
    loop_.AdvanceMs(100);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(loop_.PendingCount(), 0u);
}

TEST_F(TaskFactoryTest, RevokeAllDropsEarlierTasksOnly) {
    Owner owner(&log_);
    auto& factory = owner.factory();
    EXPECT_TRUE(factory.empty());
    loop_.PostTask(factory.NewRunnableMethod(&Owner::Note, std::string("before"), 1));
    EXPECT_FALSE(factory.empty());
    factory.RevokeAll();
    // Revoking empties the factory at once, though the loop has not run since the task was posted.
    // The factory stays usable, and the next task is not affected by the earlier revocation.
    EXPECT_TRUE(factory.empty());
    loop_.PostTask(factory.NewRunnableMethod(&Owner::Note, std::string("after"), 2));
    EXPECT_FALSE(factory.empty());
    loop_.RunUntilIdle();
    EXPECT_EQ(log_, (std::vector<std::string>{"after:2"}));
    EXPECT_TRUE(factory.empty());  // the run task is gone
}

TEST_F(TaskFactoryTest, WorkerThreadsHandOverWhileTheLoopRevokesThenTheOwnerGoes) {
    auto owner = std::make_unique<Owner>(&log_);
    Owner* raw = owner.get();
    constexpr int kWorkers = 4;
    constexpr int kPerWorker = 500;

    // Workers make and post tasks while the loop runs them and revokes now and then.
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&] {
            // Workers only make and post the task; calls_ changes on the loop's thread and so
            // needs no lock. The owner has to outlive these threads because they reach the factory
            // through a raw pointer.
            for (int i = 0; i < kPerWorker; ++i) loop_.PostTask(raw->factory().NewRunnableMethod(&Owner::Touch));
            done.fetch_add(1);
        });
    }
    // Runs until the last worker has reported, so posting, running and revoking overlap.
    for (int step = 0; done.load() < kWorkers; ++step) {
        loop_.AdvanceMs(1);
        if (step % 8 == 0) raw->factory().RevokeAll();
    }
    for (auto& w : workers) w.join();
    loop_.RunUntilIdle();
    const int callsBefore = raw->calls();
    // Only an upper limit of 2000 can be checked, since the number of tasks caught by a revocation
    // depends on timing.
    EXPECT_LE(callsBefore, kWorkers * kPerWorker);
    loop_.PostTask(raw->factory().NewRunnableMethod(&Owner::Touch));
    loop_.RunUntilIdle();
    EXPECT_EQ(raw->calls(), callsBefore + 1);

    // Results handed over from workers, then the owner is destroyed before they run.
    workers.clear();
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kPerWorker; ++i) loop_.PostTask(raw->factory().NewRunnableMethod(&Owner::Note, std::string("late"), w));
        });
    }
    for (auto& w : workers) w.join();
    EXPECT_EQ(loop_.PendingCount(), static_cast<std::size_t>(kWorkers * kPerWorker));
    // Destroyed only after the workers are joined, when nobody can be inside the factory any more.
    // All 2000 tasks are still waiting, and the empty log shows that none of them reached Note.
    owner.reset();
    loop_.RunUntilIdle();
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(loop_.PendingCount(), 0u);
}

// Uses no fixture, because the first half needs a process without a loop.
TEST(PostTaskToLoop, PostsToTheLoopOrRunsAtOnceWithoutOne) {
    EXPECT_EQ(Util::Misc::IsInitAsyncMsgLoop(), FALSE);
    EXPECT_EQ(Util::Misc::GetMainThreadLoop(), nullptr);
    int ran = 0;
    Quillon::PostTaskToLoop([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    Quillon::PostTaskToLoop([&] { ++ran; }, 100);  // no loop: the delay cannot be kept
    EXPECT_EQ(ran, 2);

    win::ManualClock clock;
    MessageLoop loop(&clock);
    EXPECT_EQ(Util::Misc::IsInitAsyncMsgLoop(), TRUE);
    EXPECT_EQ(Util::Misc::GetMainThreadLoop(), &loop);
    std::vector<std::string> order;
    Quillon::PostTaskToLoop([&] { order.push_back("delayed"); }, 30);
    Quillon::PostTaskToLoop([&] { order.push_back("now"); });
    EXPECT_TRUE(order.empty());
    loop.RunUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"now"}));
    // Stops 1 ms short of the 30 ms delay; the next step reaches it exactly.
    loop.AdvanceMs(29);
    EXPECT_EQ(order.size(), 1u);
    loop.AdvanceMs(1);
    EXPECT_EQ(order, (std::vector<std::string>{"now", "delayed"}));
}

}  // namespace
