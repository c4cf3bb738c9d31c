/*
 * Drives JMTimer's timeouts, intervals and async calls on a manually advanced clock, so each
 * firing can be checked to the millisecond. The callback object records every firing with its
 * clock reading and can run a test's hook from inside the timer call. Its reference count shows
 * how many timers hold it, and ActiveTimerCount shows what is still set. Fixture tests have a
 * message loop for their whole run, while the plain TEST cases create loops themselves, or none,
 * to cover a missing loop and one that goes away.
 */
#include "hearth/JMTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "com/ComObject.h"
#include "hearth/JMTimerSim.h"
#include "quillon/MessageLoop.h"
#include "win/Clock.h"

namespace {

using Fired = std::vector<std::pair<DWORD, std::uint64_t>>;  // (timer number, clock ms)

class CTestTimerCallback : public com::CComObjectRootEx, public IJMTimerCallback {
public:
    FOLIO_COM_MAP(CTestTimerCallback, IJMTimerCallback)
    ~CTestTimerCallback() {
        // As an owner's teardown does.
        JMTimer::EraseTimerCallback(this);
        // Written from the destructor, so the flag must outlive the object, whose last reference
        // may be dropped by a timer or a dying loop.
        if (destroyed != nullptr) *destroyed = true;
    }

    HRESULT STDMETHODCALLTYPE OnTimer(DWORD dwTimerId) override {
        // Recorded before the hook runs, so a hook that reads fired.size() counts the tick it is
        // in.
        fired.emplace_back(dwTimerId, win::CurrentClock().MonotonicMs());
        return onTimer ? onTimer(dwTimerId) : S_OK;
    }

    Fired fired;
    std::function<HRESULT(DWORD)> onTimer;
    bool* destroyed = nullptr;
};

using TestCallback = com::CComObjectNoLock<CTestTimerCallback>;

CJMComPtr<TestCallback> NewCallback() {
    CJMComPtr<TestCallback> cb;
    // EXPECT rather than ASSERT, since gtest's fatal assertions need a function that returns void.
    // The returned pointer holds the one reference from which the tests count.
    EXPECT_EQ(com::MakeObject(cb), S_OK);
    return cb;
}

class JMTimerTest : public ::testing::Test {
protected:
    // The fixture's clock in ms since the test started.
    std::uint64_t At(std::uint64_t ms) const { return start_ + ms; }

    win::ManualClock clock_;
    // Takes the address of clock_, so clock_ has to stay declared before it: built first and
    // destroyed last.
    Quillon::MessageLoop loop_{&clock_};
    const std::uint64_t start_ = clock_.MonotonicMs();
};

TEST_F(JMTimerTest, TimeoutFiresOnceAndIntervalRepeatsEachHoldingItsCallbackWhileActive) {
    auto cb = NewCallback();
    ASSERT_EQ(cb->RefCount(), 1u);

    EXPECT_EQ(JMTimer::SetTimeout(100, cb, 7), TRUE);
    EXPECT_EQ(cb->RefCount(), 2u);
    EXPECT_TRUE(hearth::sim::IsTimerActive(cb, 7));
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), 1u);
    // One millisecond short of the deadline; the next single step reaches it.
    loop_.AdvanceMs(99);
    EXPECT_TRUE(cb->fired.empty());
    loop_.AdvanceMs(1);
    EXPECT_EQ(cb->fired, (Fired{{7, At(100)}}));
    EXPECT_EQ(cb->RefCount(), 1u);
    EXPECT_FALSE(hearth::sim::IsTimerActive(cb, 7));
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), 0u);
    // Moves the clock from 100 to 600, so the interval set below at 600 first ticks at 650.
    loop_.AdvanceMs(500);
    EXPECT_EQ(cb->fired.size(), 1u);

    cb->fired.clear();
    EXPECT_EQ(JMTimer::SetInterval(50, cb, 8), TRUE);
    EXPECT_EQ(cb->RefCount(), 2u);
    loop_.AdvanceMs(200);
    EXPECT_EQ(cb->fired, (Fired{{8, At(650)}, {8, At(700)}, {8, At(750)}, {8, At(800)}}));
    EXPECT_EQ(cb->RefCount(), 2u);
    EXPECT_EQ(JMTimer::EraseTimerCallback(cb, 8), TRUE);
    EXPECT_EQ(cb->RefCount(), 1u);
    loop_.AdvanceMs(200);
    EXPECT_EQ(cb->fired.size(), 4u);
    // The key was erased just above, so there is nothing left to remove.
    EXPECT_EQ(JMTimer::EraseTimerCallback(cb, 8), FALSE);
}

TEST_F(JMTimerTest, SettingAnActiveKeyReplacesItsTimer) {
    auto cb = NewCallback();
    auto other = NewCallback();

    // Same key, later time: only the second fires.
    JMTimer::SetTimeout(100, cb, 1);
    JMTimer::SetTimeout(300, cb, 1);
    EXPECT_EQ(cb->RefCount(), 2u);  // one reference for the one timer
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), 1u);
    loop_.AdvanceMs(1000);
    EXPECT_EQ(cb->fired, (Fired{{1, At(300)}}));
    EXPECT_EQ(cb->RefCount(), 1u);

    // A timeout replaced by an interval of the same key.
    cb->fired.clear();
    JMTimer::SetTimeout(100, cb, 1);
    // Set at 1000, so ticks fall at 1040, 1080 and 1120, and the next at 1160 is out of reach. A
    // timeout that survived the replacement would show up at 1100.
    JMTimer::SetInterval(40, cb, 1);
    loop_.AdvanceMs(130);
    EXPECT_EQ(cb->fired, (Fired{{1, At(1040)}, {1, At(1080)}, {1, At(1120)}}));
    JMTimer::EraseTimerCallback(cb, 1);

    // Another number or another callback is another key.
    cb->fired.clear();
    JMTimer::SetTimeout(100, cb, 1);
    JMTimer::SetTimeout(100, cb, 2);
    JMTimer::SetTimeout(100, other, 1);
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), 3u);
    // The test's own reference plus one for each of the two timers on cb; the timer on other does
    // not count here.
    EXPECT_EQ(cb->RefCount(), 3u);
    loop_.AdvanceMs(100);
    // Both were due at 1130 + 100; timers due at the same moment fire in the order they were set.
    EXPECT_EQ(cb->fired, (Fired{{1, At(1230)}, {2, At(1230)}}));
    EXPECT_EQ(other->fired, (Fired{{1, At(1230)}}));
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), 0u);
}

TEST_F(JMTimerTest, EraseAndSetFromInsideOnTimer) {
    struct Case {
        const char* name;
        std::function<void(CJMComPtr<TestCallback>&)> arrange;
        // Clock readings less the case's start, because the clock runs on from one case to the
        // next.
        Fired expected;  // relative times
        // Also the number of references held beyond the test's own: the count must be 1 +
        // activeAfter.
        std::size_t activeAfter;
    };
    const Case cases[] = {
        {"interval erases itself on its third tick",
         [](CJMComPtr<TestCallback>& cb) {
             // A plain pointer, because the hook is stored in the object itself: a captured
             // CJMComPtr would make a cycle that keeps the object alive and raises the checked
             // count by one.
             TestCallback* raw = cb;
             cb->onTimer = [raw](DWORD id) {
                 if (raw->fired.size() == 3) {
                     // TRUE because an interval is still active while its own tick is being
                     // handled.
                     EXPECT_EQ(JMTimer::EraseTimerCallback(raw, id), TRUE);
                 }
                 return S_OK;
             };
             JMTimer::SetInterval(50, cb, 1);
         },
         {{1, 50}, {1, 100}, {1, 150}},
         0},
        {"interval erases another timer before it fires",
         [](CJMComPtr<TestCallback>& cb) {
             TestCallback* raw = cb;
             cb->onTimer = [raw](DWORD id) {
                 // Timer 2 is due at 75 and goes during the tick at 50. The size check limits the
                 // erase to that first tick, as a second erase would return FALSE.
                 if (id == 1 && raw->fired.size() == 1) {
                     EXPECT_EQ(JMTimer::EraseTimerCallback(raw, 2), TRUE);
                 }
                 return S_OK;
             };
             JMTimer::SetInterval(50, cb, 1);
             JMTimer::SetTimeout(75, cb, 2);
         },
         {{1, 50}, {1, 100}, {1, 150}, {1, 200}},
         1},
        {"timeout erases itself: it has already ended",
         [](CJMComPtr<TestCallback>& cb) {
             TestCallback* raw = cb;
             cb->onTimer = [raw](DWORD id) {
                 // Unlike an interval, a timeout has left the active set before its callback runs.
                 EXPECT_EQ(JMTimer::EraseTimerCallback(raw, id), FALSE);
                 return S_OK;
             };
             JMTimer::SetTimeout(30, cb, 4);
         },
         {{4, 30}},
         0},
        {"timeout sets itself again twice",
         [](CJMComPtr<TestCallback>& cb) {
             TestCallback* raw = cb;
             cb->onTimer = [raw](DWORD id) {
                 // The current firing is counted already: at 60 and 120 the size is 1 and 2 and
                 // the timer is set again, at 180 it is 3 and the chain ends. Each new timeout
                 // counts from the firing that set it.
                 if (raw->fired.size() < 3) {
                     EXPECT_EQ(JMTimer::SetTimeout(60, raw, id), TRUE);
                 }
                 return S_OK;
             };
             JMTimer::SetTimeout(60, cb, 5);
         },
         {{5, 60}, {5, 120}, {5, 180}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cb = NewCallback();
        const std::uint64_t start = clock_.MonotonicMs();
        c.arrange(cb);
        // A tick due exactly at the end of the step still fires, so a 50 ms interval gives four
        // entries.
        loop_.AdvanceMs(200);
        Fired relative;
        for (auto [id, at] : cb->fired) relative.emplace_back(id, at - start);
        EXPECT_EQ(relative, c.expected);
        EXPECT_EQ(hearth::sim::ActiveTimerCount(), c.activeAfter);
        EXPECT_EQ(cb->RefCount(), 1u + c.activeAfter);
        cb->onTimer = nullptr;
        // Removes the interval the second case leaves running; otherwise the next case would count
        // it as active.
        JMTimer::EraseTimerCallback(cb);
        EXPECT_EQ(cb->RefCount(), 1u);
    }
}

TEST_F(JMTimerTest, FailingCallbackKeepsItsInterval) {
    auto cb = NewCallback();
    // The failure is returned on every tick, yet the schedule stays at 100, 200, 300 and the timer
    // remains set.
    cb->onTimer = [](DWORD) { return E_UNEXPECTED; };
    JMTimer::SetInterval(100, cb, 3);
    loop_.AdvanceMs(300);
    EXPECT_EQ(cb->fired, (Fired{{3, At(100)}, {3, At(200)}, {3, At(300)}}));
    EXPECT_TRUE(hearth::sim::IsTimerActive(cb, 3));
    JMTimer::EraseTimerCallback(cb, 3);
}

TEST_F(JMTimerTest, EraseAllTimersOfOneCallback) {
    auto cb = NewCallback();
    auto other = NewCallback();
    JMTimer::SetInterval(10, cb, 1);
    JMTimer::SetTimeout(20, cb, 2);
    JMTimer::SetInterval(30, other, 1);
    EXPECT_EQ(cb->RefCount(), 3u);
    // Without a number the erase takes every timer of that callback. It returns TRUE if it removed
    // something, so the repeat gives FALSE.
    EXPECT_EQ(JMTimer::EraseTimerCallback(cb), TRUE);
    EXPECT_EQ(cb->RefCount(), 1u);
    EXPECT_EQ(JMTimer::EraseTimerCallback(cb), FALSE);
    loop_.AdvanceMs(30);
    EXPECT_TRUE(cb->fired.empty());
    // Shares number 1 with an erased timer but belongs to another callback, so it is untouched.
    EXPECT_EQ(other->fired, (Fired{{1, At(30)}}));
    EXPECT_TRUE(hearth::sim::IsTimerActive(other, 1));
    JMTimer::EraseTimerCallback(other);
}

TEST_F(JMTimerTest, OwnerReleasedByItsOwnTimerTearsDownCleanly) {
    bool destroyed = false;
    {
        auto cb = NewCallback();
        cb->destroyed = &destroyed;
        TestCallback* raw = cb;
        // Its last timeout erases its interval; then the timers hold no more references.
        cb->onTimer = [raw](DWORD id) {
            // Runs at 25 ms, after interval ticks at 10 and 20. Dropping the interval's reference
            // leaves the one for the running timeout, which has to keep the object, and this
            // lambda inside it, alive until OnTimer returns.
            if (id == 1) JMTimer::EraseTimerCallback(raw, 2);
            return S_OK;
        };
        JMTimer::SetInterval(10, cb, 2);
        // When the scope ends, the two timers hold the only references left.
        JMTimer::SetTimeout(25, cb, 1);
    }
    EXPECT_FALSE(destroyed);
    loop_.AdvanceMs(20);
    EXPECT_FALSE(destroyed);
    loop_.AdvanceMs(5);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), 0u);
    EXPECT_EQ(loop_.PendingCount(), 0u);
}

TEST(JMTimer, WithoutALoopNothingIsSet) {
    // A loop left current on this thread would let the calls below succeed.
    ASSERT_EQ(Quillon::MessageLoop::Current(), nullptr);
    auto cb = NewCallback();
    EXPECT_EQ(JMTimer::SetTimeout(10, cb, 1), FALSE);
    EXPECT_EQ(JMTimer::SetInterval(10, cb, 2), FALSE);
    EXPECT_EQ(cb->RefCount(), 1u);
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), 0u);
    EXPECT_EQ(JMTimer::EraseTimerCallback(cb, 1), FALSE);

    win::ManualClock clock;
    Quillon::MessageLoop loop(&clock);
    // A loop exists by now, so FALSE here is due to the null callback alone.
    EXPECT_EQ(JMTimer::SetTimeout(10, nullptr, 1), FALSE);
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), 0u);
}

TEST(JMTimer, LoopGoingAwayReleasesEveryTimer) {
    auto kept = NewCallback();
    bool orphanDestroyed = false;
    win::ManualClock clock;
    {
        Quillon::MessageLoop loop(&clock);
        JMTimer::SetInterval(10, kept, 1);
        JMTimer::SetTimeout(10, kept, 2);
        EXPECT_EQ(kept->RefCount(), 3u);
        auto orphan = NewCallback();  // held by its timer only once this scope ends
        orphan->destroyed = &orphanDestroyed;
        JMTimer::SetInterval(10, orphan, 1);
    }
    // The orphan's destructor calls EraseTimerCallback while the loop is being torn down, so
    // releasing the timers has to withstand that call coming back in.
    EXPECT_TRUE(orphanDestroyed);
    EXPECT_EQ(kept->RefCount(), 1u);
    EXPECT_TRUE(kept->fired.empty());

    // A new loop on the same clock inherits no timers, and the old keys can be used afresh.
    Quillon::MessageLoop next(&clock);
    EXPECT_EQ(hearth::sim::ActiveTimerCount(), 0u);
    EXPECT_FALSE(hearth::sim::IsTimerActive(kept, 1));
    EXPECT_EQ(JMTimer::EraseTimerCallback(kept, 1), FALSE);
    EXPECT_EQ(JMTimer::SetTimeout(5, kept, 1), TRUE);
    next.AdvanceMs(5);
    EXPECT_EQ(kept->fired.size(), 1u);
    EXPECT_EQ(kept->RefCount(), 1u);
}

}  // namespace

namespace {

class CTestAsyncCallback : public com::CComObjectRootEx, public IJMAsyncCallback {
public:
    FOLIO_COM_MAP(CTestAsyncCallback, IJMAsyncCallback)
    HRESULT STDMETHODCALLTYPE OnAsyncCall(DWORD dwCallId) override {
        calls.push_back(dwCallId);
        return S_OK;
    }
    std::vector<DWORD> calls;
};

TEST_F(JMTimerTest, AnAsyncCallRunsOnceOnALaterTurnHoldingItsCallbackUntilThen) {
    CJMComPtr<com::CComObjectNoLock<CTestAsyncCallback>> cb;
    ASSERT_EQ(com::MakeObject(cb), S_OK);
    EXPECT_EQ(JMTimer::SetAsyncCallback(cb, 101), TRUE);
    EXPECT_EQ(JMTimer::SetAsyncCallback(cb, 102), TRUE);
    EXPECT_TRUE(cb->calls.empty()) << "not from inside the call that asks for it";
    // One own reference and one for each pending call.
    EXPECT_EQ(cb->RefCount(), 3u);
    // The clock does not move: queued calls need only a turn of the loop, and they run in the
    // order they were asked for.
    loop_.RunUntilIdle();
    EXPECT_EQ(cb->calls, (std::vector<DWORD>{101, 102}));
    EXPECT_EQ(cb->RefCount(), 1u);
    loop_.RunUntilIdle();
    EXPECT_EQ(cb->calls.size(), 2u);
    // The fixture's loop is present, so it is the null callback that is refused.
    EXPECT_EQ(JMTimer::SetAsyncCallback(nullptr, 1), FALSE);
}

TEST(JMTimerNoLoopTest, AnAsyncCallNeedsALoop) {
    CJMComPtr<com::CComObjectNoLock<CTestAsyncCallback>> cb;
    ASSERT_EQ(com::MakeObject(cb), S_OK);
    EXPECT_EQ(JMTimer::SetAsyncCallback(cb, 1), FALSE);
}

}  // namespace
