/*
 * Tests adapters that pass interface callbacks on to methods bound on an owner, so that the owner
 * need not implement the interface. A raiser holds the adapter by reference and may outlive the
 * owner; the adapter answers E_NOTIMPL for an unbound method and E_UNEXPECTED once the owner is
 * gone. The tests follow that life through binding, dispatch and teardown, with owners known by
 * plain pointer or weak reference. Later ones call the lock-taking kinds from several threads,
 * once while the owner is being destroyed, and the last drives the timer adapter with a manual
 * clock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "module/LibraryModule.h"
#include "base/JMTimerCallback.h"
#include "base/adapters/JMCallback.h"
#include "hearth/DataUtil.h"
#include "base/ListenerAdapter.h"
#include "base/WeakOwner.h"
#include "quillon/MessageLoop.h"
#include "win/Clock.h"

namespace {

// One method with an argument and one without, so the callback macro is used in both shapes.
struct ITestSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnPing(INT n) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnQuiet() = 0;
};

}  // namespace

// Stands between two parts of the unnamed namespace because it is declared at global scope; the
// interface can still be named here.
FOLIO_DECLARE_IID(ITestSink, "{3C1E6F20-7A4B-4D5C-9E8F-0A1B2C3D4E01}");

namespace {

// This kind takes no lock, so calls are not serialised. The tests use it from one thread only.
FOLIO_ADAPTER_KIND(CTestSink, ITestSink, ::Folio::EAdapterLock::None) {
public:
    // Takes the method name, the typed parameter list and the bare names to pass on. BindOnPing,
    // which the owners call, belongs to this method.
    FOLIO_ADAPTER_CALLBACK(OnPing, (INT n), (n))
    FOLIO_ADAPTER_CALLBACK(OnQuiet, (), ())
};
FOLIO_ADAPTER_PTR(CTestSink);

// A result adapter that may be called from another thread.
FOLIO_ADAPTER_KIND(CTestResultSink, ITestSink, ::Folio::EAdapterLock::Serialised) {
public:
    FOLIO_ADAPTER_CALLBACK(OnPing, (INT n), (n))
    FOLIO_ADAPTER_CALLBACK(OnQuiet, (), ())
};
FOLIO_ADAPTER_PTR(CTestResultSink);

// An owner whose handlers sit in its second base, so binding must adjust `this`.
struct CPadding {
    virtual ~CPadding() = default;
    // Gives the first base a size, so the CHandlers part lies at another address than the COwner
    // it belongs to. A handler called with the unadjusted address would work on the wrong memory.
    long long padding[3] = {1, 2, 3};
};
struct CHandlers {
    std::vector<INT> pings;
    HRESULT m_hrAnswer = S_OK;
    HRESULT OnPingA(INT n) {
        pings.push_back(n);
        return m_hrAnswer;
    }
    HRESULT OnPingB(INT n) {
        // Stores the number negated, so the list shows which of the two handlers ran.
        pings.push_back(-n);
        return m_hrAnswer;
    }
};
class COwner : public CPadding, public CHandlers {
public:
    // The adapter keeps a way back to this object. When the holder is destroyed together with the
    // owner, that link is cut, even if a raiser still holds the adapter.
    CTestSinkPtr<COwner> m_spSink{this};
    int quiet = 0;
    HRESULT OnQuietHandler() {
        ++quiet;
        // Not S_OK, so a test can tell the handler's own answer from a plain success.
        return S_FALSE;
    }
};

enum class EOwner { Present, Cleared };
struct DispatchCase {
    const char* name;
    bool bind;
    EOwner owner;
    HRESULT expected;
    bool reachesOwner;
};

TEST(ListenerAdapter, DispatchesByOwnerAndBinding) {
    // Differs from the two codes the adapter answers with by itself, so getting it back proves
    // that the handler's result is passed on unchanged.
    const HRESULT kOwnAnswer = static_cast<HRESULT>(0x80041234u);
    // The last two rows fix the order of the checks: a missing owner counts before a missing
    // binding, so an adapter with neither answers E_UNEXPECTED and not E_NOTIMPL.
    const DispatchCase cases[] = {
        {"bound: the method's own result", true, EOwner::Present, kOwnAnswer, true},
        {"not bound", false, EOwner::Present, E_NOTIMPL, false},
        {"owner gone, method still bound", true, EOwner::Cleared, E_UNEXPECTED, false},
        {"owner gone, not bound", false, EOwner::Cleared, E_UNEXPECTED, false},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        COwner owner;
        owner.m_hrAnswer = kOwnAnswer;
        CJMComPtr<ITestSink> raiser(owner.m_spSink);  // what a raiser would hold
        if (c.bind) {
            EXPECT_TRUE(owner.m_spSink->BindOnPing(&COwner::OnPingA));
        }
        // Comes after the binding, because an adapter without an owner refuses to bind.
        if (c.owner == EOwner::Cleared) owner.m_spSink->ClearOwner();
        EXPECT_EQ(raiser->OnPing(7), c.expected);
        EXPECT_EQ(owner.pings, c.reachesOwner ? std::vector<INT>{7} : std::vector<INT>{});
    }
}

TEST(ListenerAdapter, BindingReplacesAndAdjustsToTheDeclaringClass) {
    COwner owner;
    CJMComPtr<ITestSink> raiser(owner.m_spSink);
    owner.m_spSink->BindOnPing(&COwner::OnPingA);
    owner.m_spSink->BindOnPing(&COwner::OnPingB);
    owner.m_spSink->BindOnQuiet(&COwner::OnQuietHandler);
    EXPECT_EQ(raiser->OnPing(3), S_OK);
    EXPECT_EQ(raiser->OnQuiet(), S_FALSE);
    // The 3 passed in arrives as -3, which only OnPingB stores; a 3 in the list would mean that
    // the first binding still ran.
    EXPECT_EQ(owner.pings, std::vector<INT>{-3}) << "only the latest binding runs, on the right object";
    EXPECT_EQ(owner.quiet, 1);
}

TEST(ListenerAdapter, TellsWhichMethodsAreBound) {
    COwner owner;
    CJMComPtr<IJMMethodInfo> info = com::QueryTo<IJMMethodInfo>(owner.m_spSink->GetUnknown());
    ASSERT_TRUE(info);
    // Querying back from the info interface leads to the same COM object, so it is a second face
    // of the adapter and not a helper object.
    EXPECT_TRUE(com::QueryTo<ITestSink>(info.p()).IsEqualObject(owner.m_spSink->GetUnknown()));
    EXPECT_FALSE(info->IsMethodBound(L"OnPing"));
    owner.m_spSink->BindOnPing(&COwner::OnPingA);
    EXPECT_TRUE(info->IsMethodBound(L"OnPing"));
    EXPECT_FALSE(info->IsMethodBound(L"OnQuiet"));
    // The name has to match as a whole: a shorter one, a longer one and null all count as not
    // bound.
    EXPECT_FALSE(info->IsMethodBound(L"OnPin"));
    EXPECT_FALSE(info->IsMethodBound(L"OnPingX"));
    EXPECT_FALSE(info->IsMethodBound(nullptr));
    // Drops the bindings but leaves the owner in place, so a call made now would get E_NOTIMPL and
    // not E_UNEXPECTED.
    owner.m_spSink->EmptySlots();
    EXPECT_FALSE(info->IsMethodBound(L"OnPing"));
}

TEST(ListenerAdapter, HolderOwnsOneReferenceAndNoModuleLock) {
    // Taken before the owner exists and compared with later, so locks held elsewhere in the
    // process do not matter.
    const LONG locksBefore = Folio::Module().GetLockCount();
    auto owner = std::make_unique<COwner>();
    ASSERT_TRUE(owner->m_spSink);
    EXPECT_TRUE(owner->m_spSink->HasOwner());
    EXPECT_EQ(owner->m_spSink->RefCount(), 1u);
    EXPECT_EQ(Folio::Module().GetLockCount(), locksBefore) << "an adapter does not hold the library";
    owner->m_spSink->BindOnPing(&COwner::OnPingA);

    // Teardown: slots emptied before the raiser lets go, owner cleared after, then released.
    CJMComPtr<ITestSink> raiser(owner->m_spSink);
    bool sawOrder = false;
    // The function passed in runs in the middle of the teardown, with the slots empty and the
    // owner still set. This is the moment to unregister the adapter from its raiser; a call that
    // still comes in gets E_NOTIMPL and does not reach the owner.
    owner->m_spSink.Teardown([&](auto* sink) {
        sawOrder = !sink->IsMethodBound(L"OnPing") && sink->HasOwner();
        EXPECT_EQ(raiser->OnPing(1), E_NOTIMPL) << "emptied, but the owner is still there";
    });
    EXPECT_TRUE(sawOrder);
    // The holder has given up its reference, but the adapter lives on through raiser, which is why
    // it can still be called after the owner is gone.
    EXPECT_FALSE(owner->m_spSink);
    owner.reset();
    EXPECT_EQ(raiser->OnPing(2), E_UNEXPECTED) << "a raiser that kept it touches nothing";
}

TEST(ListenerAdapter, OwnerDestroyedWithoutTeardownLeavesNoPointerBehind) {
    auto owner = std::make_unique<COwner>();
    owner->m_spSink->BindOnPing(&COwner::OnPingA);
    // Keeps the adapter alive past the owner. Without this second reference there would be nothing
    // left to call below.
    CJMComPtr<ITestSink> raiser(owner->m_spSink);
    owner.reset();
    EXPECT_EQ(raiser->OnPing(1), E_UNEXPECTED);
}

// An owner known to its adapter only by a weak reference.
class CWeakOwner {
public:
    HRESULT OnPing(INT n) {
        m_nSum += n;
        return S_OK;
    }
    INT m_nSum = 0;
    // Has to be a member, so that it ends with the owner; weak references taken from it then see
    // the owner as gone.
    Folio::TWeakOwner<CWeakOwner> m_weak{this};
};

TEST(ListenerAdapter, WeakOwnerSeenGoneAfterItsDestruction) {
    auto owner = std::make_unique<CWeakOwner>();
    // Built by hand rather than through the holder, whose destructor would clear the owner and
    // hide what the weak reference does.
    CJMComPtr<CParamComObjectNoLock<CTestSink, CWeakOwner>> adapter;
    ASSERT_EQ(com::MakeObject(adapter), S_OK);
    adapter->SetOwner(owner->m_weak.GetWeakRef());  // no plain pointer, no teardown below
    ASSERT_TRUE(adapter->BindOnPing(&CWeakOwner::OnPing));
    CJMComPtr<ITestSink> raiser(adapter);
    // Leaves raiser as the only reference to the adapter, so the owner's end can be noticed
    // through the weak reference alone.
    adapter = nullptr;

    EXPECT_EQ(raiser->OnPing(5), S_OK);
    EXPECT_EQ(owner->m_nSum, 5);
    owner.reset();
    EXPECT_EQ(raiser->OnPing(6), E_UNEXPECTED) << "the shared record outlives the owner";
}

TEST(ListenerAdapter, WeakHolderBindsToTheOwner) {
    CWeakOwner owner;
    CTestSinkPtr<CWeakOwner> holder(owner.m_weak.GetWeakRef());
    ASSERT_TRUE(holder->BindOnPing(&CWeakOwner::OnPing));
    EXPECT_EQ(holder->OnPing(4), S_OK);
    EXPECT_EQ(owner.m_nSum, 4);
    // The owner is still alive here: an explicit clear cuts the link just as the owner's
    // destruction would.
    holder->ClearOwner();
    EXPECT_EQ(holder->OnPing(4), E_UNEXPECTED);
    EXPECT_FALSE(holder->BindOnPing(&CWeakOwner::OnPing)) << "nothing to bind to without an owner";
}

// The owner of a result adapter: its handler runs while the adapter's lock is held.
class CResultOwner {
public:
    // The body can bind at once because the holder, although declared last, is built before the
    // body runs.
    explicit CResultOwner(std::atomic<int>* pHandled) : m_pHandled(pHandled) {
        m_spSink->BindOnPing(&CResultOwner::OnResult);
    }
    ~CResultOwner() {
        // Has to come first. While it runs, workers may still be calling; once it returns, no call
        // may reach the handler, so the plain flag can be set without a lock.
        m_spSink.Teardown();
        m_bDestroyed = true;
    }
    HRESULT OnResult(INT n) {
        // fetch_add returns the value before the addition. Anything but 0 means that another
        // thread is already inside, so two dispatches overlapped.
        if (m_nInside.fetch_add(1) != 0) m_bOverlapped = true;
        m_values.push_back(n);  // touches the owner: freed memory would show under ASan
        // Stretches the handler, so that a second thread would very likely run into it if the
        // calls were not serialised.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        m_nInside.fetch_sub(1);
        m_pHandled->fetch_add(1);
        // E_FAIL is not among the answers the workers accept, so a call that got in after the
        // teardown would be reported as a bad result.
        return m_bDestroyed ? E_FAIL : S_OK;
    }

    // Points to a counter in the test and not in the owner, so it can still be read when the owner
    // is gone.
    std::atomic<int>* m_pHandled;
    std::atomic<int> m_nInside{0};
    std::atomic<bool> m_bOverlapped{false};
    bool m_bDestroyed = false;
    std::vector<INT> m_values;
    CTestResultSinkPtr<CResultOwner> m_spSink{this};
};

TEST(ListenerAdapter, LockTakingKindSerialisesCallsAndSurvivesTeardownRace) {
    std::atomic<int> handled{0};
    auto owner = std::make_unique<CResultOwner>(&handled);
    CJMComPtr<ITestSink> raiser(owner->m_spSink);
    std::atomic<bool> stop{false};
    std::atomic<bool> badResult{false};
    std::vector<std::thread> workers;
    for (int w = 0; w < 3; ++w) {
        workers.emplace_back([&, w] {
            for (INT i = 0; !stop.load(); ++i) {
                // Keeps the numbers of the workers apart for their first 100000 calls: the fourth
                // call of worker 2 sends 200003.
                const HRESULT hr = raiser->OnPing(w * 100000 + i);
                // Emptied slots answer E_NOTIMPL until the owner is cleared.
                if (hr != S_OK && hr != E_NOTIMPL && hr != E_UNEXPECTED) badResult = true;
                std::this_thread::yield();
            }
        });
    }
    while (handled.load() < 20) std::this_thread::yield();
    // Read before the reset, because the flag is part of the owner. At least 20 dispatches are
    // complete by now.
    EXPECT_FALSE(owner->m_bOverlapped.load()) << "dispatches ran at the same time";
    owner.reset();  // tears down on this thread while the workers keep calling
    // Taken once the reset has returned. A dispatch that reached the owner later would raise the
    // counter during the next 5 ms, while the workers are still calling.
    const int atTeardown = handled.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop = true;
    for (auto& t : workers) t.join();
    EXPECT_FALSE(badResult.load());
    EXPECT_EQ(handled.load(), atTeardown) << "nothing reached the owner after its teardown";
    EXPECT_EQ(raiser->OnPing(1), E_UNEXPECTED);
}

// The host's result adapter forwards result and bag, one call at a time.
class CHostResultOwner {
public:
    CHostResultOwner() { m_spCallback->BindOnCallback(&CHostResultOwner::OnCallback); }
    // Tears down in the destructor body, while the counters used by the handler still exist; as
    // members they are destroyed after it.
    ~CHostResultOwner() { m_spCallback.Teardown(); }
    HRESULT OnCallback(LONG nResult, IJMData* pData) {
        // The same probe as in the other result owner: a value other than 0 means a second call is
        // inside.
        if (m_nInside.fetch_add(1) != 0) m_bOverlapped = true;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        if (pData != nullptr) m_nWithBag.fetch_add(1);
        m_nResultSum.fetch_add(nResult);
        m_nInside.fetch_sub(1);
        return S_OK;
    }
    std::atomic<int> m_nInside{0};
    std::atomic<bool> m_bOverlapped{false};
    std::atomic<int> m_nWithBag{0};
    std::atomic<long> m_nResultSum{0};
    CJMCallbackPtr<CHostResultOwner> m_spCallback{this};
};

TEST(ListenerAdapter, HostResultAdapterTakesItsLockAndForwardsResultAndBag) {
    auto owner = std::make_unique<CHostResultOwner>();
    CJMComPtr<IJMCallback> raiser(owner->m_spCallback);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    std::vector<std::thread> workers;
    for (int w = 0; w < 2; ++w) {
        workers.emplace_back([&] {
            // Every second call carries the bag. Two threads with 40 calls each give 80 results of
            // -2, so the sum is -160, and 40 calls with a bag.
            for (int i = 0; i < 40; ++i) EXPECT_EQ(raiser->OnCallback(-2, i % 2 == 0 ? spBag.p() : nullptr), S_OK);
        });
    }
    for (auto& t : workers) t.join();
    EXPECT_FALSE(owner->m_bOverlapped.load()) << "two results reached the owner at the same time";
    EXPECT_EQ(owner->m_nResultSum.load(), -2 * 80);
    EXPECT_EQ(owner->m_nWithBag.load(), 40);
    owner.reset();
    EXPECT_EQ(raiser->OnCallback(-2, nullptr), E_UNEXPECTED);
}

// The timer adapter forwards the owner's own timer number.
class CTimerOwner {
public:
    CTimerOwner() { m_spTimer->BindOnTimer(&CTimerOwner::OnTimer); }
    HRESULT OnTimer(DWORD dwTimerId) {
        m_fired.push_back(dwTimerId);
        return S_OK;
    }
    std::vector<DWORD> m_fired;
    // The adapter and not the owner is handed to the timer functions; the number given there comes
    // back in OnTimer and tells the timers apart.
    CJMTimerCallbackPtr<CTimerOwner> m_spTimer{this};
};

TEST(ListenerAdapter, TimerAdapterForwardsTheTimerNumber) {
    // Time moves only through AdvanceMs, so the firing order is exact and the test does not wait.
    win::ManualClock clock;
    Quillon::MessageLoop loop(&clock);
    CTimerOwner owner;
    ASSERT_TRUE(JMTimer::SetInterval(100, owner.m_spTimer, 3));
    ASSERT_TRUE(JMTimer::SetTimeout(150, owner.m_spTimer, 4));
    // The interval fires at 100 and 200 ms and the single timeout at 150, which gives 3, 4, 3. The
    // next tick, at 300, is still ahead.
    loop.AdvanceMs(250);
    EXPECT_EQ(owner.m_fired, (std::vector<DWORD>{3, 4, 3}));

    // Timer 3 is still repeating, so it is erased during the teardown, while the adapter pointer
    // is at hand. Timer 4 ran once and needs no erasing.
    owner.m_spTimer.Teardown([](auto* cb) { EXPECT_TRUE(JMTimer::EraseTimerCallback(cb, 3)); });
    // Covers the ticks from 300 to 700 ms; a timer left running would add five entries to the
    // three.
    loop.AdvanceMs(500);
    EXPECT_EQ(owner.m_fired.size(), 3u);
}

}  // namespace
