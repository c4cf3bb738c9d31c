// The sink list and the share-screen adapter: advising twice, unadvising what is not held, a
// sink that unadvises itself (or empties the list) inside the event, an empty fire, the active
// flag, and the adapter's answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShareScreenSink.h"
#include "base/adapters/ShareScreenSinks.h"
#include "com/ComObject.h"

namespace {

// A sink that records its calls into a shared log and may act on the list while called.
class CRecordingSink : public com::CComObjectRootEx, public IShareScreenSink {
public:
    FOLIO_COM_MAP(CRecordingSink, IShareScreenSink)
    std::string name;
    // Borrowed from the test, and it has to be set before the first event, because the handler
    // writes through it without a check.
    std::vector<std::string>* log = nullptr;
    std::function<void()> during;
    HRESULT STDMETHODCALLTYPE OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) override {
        log->push_back(name + ":" + std::to_string(nEvent) + "," + std::to_string(wParam) + "," + std::to_string(lParam));
        // Runs after the call has been logged, so a sink that removes itself or empties the list
        // here is still on record as reached.
        if (during) during();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved1(LONG, UINT_PTR, LONG_PTR) override { return 0; }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved2(LONG, UINT_PTR, LONG_PTR) override { return 0; }
};

// The references an object holds besides the test's own.
ULONG ExtraRefs(IUnknown* p) {
    // Release returns the count that is left, so a pair of calls reads it without changing it.
    // With the test and the list each holding one, it goes 2, 3, 2, and taking off the test's own
    // leaves 1.
    p->AddRef();
    return p->Release() - 1;
}

struct ContainerCase {
    const char* name;
    // Acts on the list and the three sinks a, b, c (advised in that order) before the fire.
    std::function<void(CShareScreenSinkMgr&, CRecordingSink* a, CRecordingSink* b, CRecordingSink* c)> arrange;
    std::vector<std::string> calls;  // of one fire (4, 7, 9)
    // The size of the list once the fire is over, which may differ from the number of sinks
    // reached: one that leaves during the event is called but no longer counted.
    size_t countAfter;
};

class ShareScreenSinkMgrTest : public ::testing::TestWithParam<ContainerCase> {};

// Each row prepares the list, fires once and then compares the calls, the size of the list and the
// references. The last check catches a fire that keeps a reference from its working copy, or a
// removal that forgets to release.
TEST_P(ShareScreenSinkMgrTest, FireReachesTheListAsItWasWhenTheFireBegan) {
    std::vector<std::string> log;
    CShareScreenSinkMgr mgr;
    CJMComPtr<com::CComObjectNoLock<CRecordingSink>> a, b, c;
    com::MakeObject(a);
    com::MakeObject(b);
    com::MakeObject(c);
    // All three get the log, even those not advised yet, since one may join the list during the
    // fire.
    for (CRecordingSink* p : {a.p(), b.p(), c.p()}) p->log = &log;
    a->name = "a";
    b->name = "b";
    c->name = "c";
    GetParam().arrange(mgr, a.p(), b.p(), c.p());
    mgr.Fire_OnShareScreenEvent(4, 7, 9);
    EXPECT_EQ(log, GetParam().calls);
    EXPECT_EQ(mgr.Count(), GetParam().countAfter);
    // Whatever the fire did, each sink is referenced only by the list.
    for (CRecordingSink* p : {a.p(), b.p(), c.p()})
        EXPECT_EQ(ExtraRefs(static_cast<IShareScreenSink*>(p)), mgr.Contains(p) ? 1u : 0u) << p->name;
    // The closures refer to the local list and to the sinks by plain pointer or reference, so they
    // are dropped while those still exist.
    for (CRecordingSink* p : {a.p(), b.p(), c.p()}) p->during = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShareScreenSinkMgrTest,
    ::testing::Values(
        ContainerCase{"Empty", [](auto&, auto*, auto*, auto*) {}, {}, 0},
        ContainerCase{"AdvisedTwiceHeldOnce",
                      [](CShareScreenSinkMgr& m, auto* a, auto*, auto*) {
                          m.Advise(a);
                          m.Advise(a);
                          // A null sink adds no entry: the count stays at 1.
                          m.Advise(nullptr);
                      },
                      {"a:4,7,9"}, 1},
        ContainerCase{"UnadviseOfAStrangerChangesNothing",
                      [](CShareScreenSinkMgr& m, auto* a, auto* b, auto*) {
                          m.Advise(a);
                          EXPECT_FALSE(m.Unadvise(b));
                          EXPECT_FALSE(m.Unadvise(nullptr));
                      },
                      {"a:4,7,9"}, 1},
        ContainerCase{"SelfUnadviseSkipsNoLaterSink",
                      [](CShareScreenSinkMgr& m, auto* a, auto* b, auto* c) {
                          m.Advise(a);
                          m.Advise(b);
                          m.Advise(c);
                          // Taking b out moves c into its place. A fire that walked the live list
                          // by position would then step over c.
                          b->during = [&m, b] { m.Unadvise(b); };
                      },
                      {"a:4,7,9", "b:4,7,9", "c:4,7,9"}, 2},
        ContainerCase{"EmptiedMidFireStillReachesTheCopy",
                      [](CShareScreenSinkMgr& m, auto* a, auto* b, auto*) {
                          m.Advise(a);
                          m.Advise(b);
                          // The list is empty before b has had its turn, yet b is still called, so
                          // the fire must hold its own references until it ends.
                          a->during = [&m] { m.UnadviseAll(); };
                      },
                      {"a:4,7,9", "b:4,7,9"}, 0},
        ContainerCase{"AdvisedMidFireWaitsForTheNextFire",
                      [](CShareScreenSinkMgr& m, auto* a, auto*, auto* c) {
                          m.Advise(a);
                          // c is in the list when the fire ends, hence the count of 2, but it gets
                          // no call from this fire.
                          a->during = [&m, c] { m.Advise(c); };
                      },
                      {"a:4,7,9"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag is separate from the number of sinks: advising null adds no entry and still turns it
// on.
TEST(ShareScreenSinkMgrFlagTest, AdviseSetsTheActiveFlagAndUnadviseAllClearsIt) {
    CShareScreenSinkMgr mgr;
    EXPECT_FALSE(mgr.IsActive());
    mgr.Advise(nullptr);
    EXPECT_TRUE(mgr.IsActive());
    mgr.UnadviseAll();
    EXPECT_FALSE(mgr.IsActive());
}

// The target behind the adapter. It keeps the arguments in full width so that a shortened pointer
// would show.
class CShareOwner {
public:
    HRESULT OnShare(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) {
        seen.push_back({nEvent, wParam, lParam});
        return S_OK;
    }
    struct Seen {
        LONG nEvent;
        UINT_PTR wParam;
        LONG_PTR lParam;
    };
    std::vector<Seen> seen;
};

TEST(ShareScreenSinkAdapterTest, ForwardsPointerSizedArgumentsAndAnswersAsItShould) {
    CShareOwner owner;
    CShareScreenSinkPtr<CShareOwner> spSink{&owner};
    // Nothing is bound yet, so the adapter answers by itself. The owner is not called, which is
    // why just one entry is found below.
    EXPECT_EQ(spSink->OnShareScreenEvent(2, 1, 5), E_NOTIMPL);
    spSink->BindOnShareScreenEvent(&CShareOwner::OnShare);
    int rect = 0;
    // A real address is used as the argument because on a 64-bit build a detour through a 32-bit
    // type could change it, while a small number would pass unharmed.
    const LONG_PTR address = reinterpret_cast<LONG_PTR>(&rect);
    EXPECT_EQ(spSink->OnShareScreenEvent(ShareEvt_Chosen, 3, address), S_OK);
    ASSERT_EQ(owner.seen.size(), 1u);
    EXPECT_EQ(owner.seen[0].lParam, address);  // the whole address, high half included
    EXPECT_EQ(spSink->OnShareScreenReserved1(0, 0, 0), 0);
    EXPECT_EQ(spSink->OnShareScreenReserved2(0, 0, 0), 0);
    // This second reference keeps the sink object alive past Teardown. A late caller that still
    // holds it gets E_UNEXPECTED, and the call does not reach the owner.
    CJMComPtr<IShareScreenSink> spKept = spSink.p();
    spSink.Teardown();
    EXPECT_EQ(spKept->OnShareScreenEvent(4, 0, 0), E_UNEXPECTED);
}

}  // namespace
