/*
 * Drives CConfSession through its interfaces and checks which logic objects it tells, in which
 * order and with what owner. The fixture registers a fake relation adapter manager and a scripted
 * audio/video logic with the host core, then builds one session on a counting room record. Tests
 * add fake logic objects through the session's start-list call. Each fake writes a line to a
 * shared journal before it runs the test's hook, so the journal shows the real sequence even when
 * a hook removes objects or destroys the session in the middle of a walk. The remaining tests
 * cover creation on demand, room values, event bags and refused arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "ConfAVGLogicObject.h"
#include "ConfDocLogic.h"
#include "ConfShareLogic.h"
#include "HostFixture.h"
#include "AdapterFakes.h"
#include "IConfSessionProxy.h"
#include "calyx/ConfAVGLogic.h"
#include "core/ConfRoomInfo.h"
#include "core/ConfSession.h"
#include "module/LibraryModule.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "zk/sim.h"

// Reaches the session's state, which only the call set-up moves.
class CConfSessionTestAccess {
public:
    // Stores the new state before telling the watch, so a watch that asks the session during the
    // callback already reads the new value. The old one is passed along because it can no longer
    // be read back. A session without a watch just changes its state.
    static void SetState(CConfSession* pSession, DWORD dwState) {
        const DWORD dwOld = pSession->m_dwSessionState;
        pSession->m_dwSessionState = dwState;
        if (pSession->m_pStateWatch != nullptr) pSession->m_pStateWatch->OnSessionStateChanged(dwOld, dwState);
    }
};

namespace {

using folio::testkit::HostFixture;

// Both values go into the room record through SetSessionID and are expected back in the request
// the session sends to the adapter manager.
constexpr DWORD kUin = 4242;
constexpr DWORD kTypeGroup = 3;

// --- fake logic objects ------------------------------------------------------------------

// What the fake logic objects of one test did, in order: "A:event 3", "B:query 72", "A:owner".
struct Journal {
    std::vector<std::string> lines;
    // Returns the part before the first colon of each line that contains the text, in journal
    // order. The match is a plain substring search: ":event 1" also finds "A:event 15", so a test
    // must read event 1 before it raises 15. ":owner" does not find "A:no owner", because there
    // the colon stands before "no".
    std::vector<std::string> Only(const std::string& what) const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.find(what) != std::string::npos) out.push_back(line.substr(0, line.find(':')));
        return out;
    }
};

// A logic object answering IConfBaseLogic, and also I when I is another logic interface.
template <class I>
class TFakeLogic : public com::CComObjectRootEx, public com::IDispatchImpl<I> {
public:
    // The journal is borrowed, not owned, and must outlive the fake, which still writes to it when
    // the session takes its owner away during destruction.
    TFakeLogic(std::string name, Journal* journal) : m_name(std::move(name)), m_journal(journal) {}

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        if constexpr (std::is_same_v<I, IConfBaseLogic>)
            return com::detail::QueryEntries<TFakeLogic, IConfBaseLogic, com::Via<IDispatch, IConfBaseLogic>>(
                this, riid, ppv);
        else
            return com::detail::QueryEntries<TFakeLogic, I, com::Via<IConfBaseLogic, I>, com::Via<IDispatch, I>>(
                this, riid, ppv);
    }
    IUnknown* GetUnknown() { return static_cast<IUnknown*>(static_cast<I*>(this)); }

    // The order matters to the hooks: the line is written first, then the hook runs while Owner()
    // still gives the old owner, and only then is the new one stored.
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* pOwner) override {
        m_journal->lines.push_back(m_name + (pOwner != nullptr ? ":owner" : ":no owner"));
        if (onSetOwner) onSetOwner(pOwner);
        if (m_spOwner.p() != pOwner) m_spOwner = pOwner;
        return S_OK;
    }
    // Writes its line before the hook runs, so whatever the hook causes comes later in the
    // journal. A hook of A that removes B during event 1 gives "A:event 1" and then "B:no owner".
    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override {
        m_journal->lines.push_back(m_name + ":event " + std::to_string(nEvent));
        if (onEvent) onEvent(nEvent, pData);
        return S_OK;
    }
    // Without a hook it returns E_NOTIMPL and leaves the flag as it was, which lets the query go
    // on to the next logic object. With a hook, both the result and the flag are the hook's.
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG nEvent, IJMData* pData, BOOL* pbContinue) override {
        m_journal->lines.push_back(m_name + ":query " + std::to_string(nEvent));
        return onQuery ? onQuery(nEvent, pData, pbContinue) : E_NOTIMPL;
    }

    IUnknown* Owner() const { return m_spOwner.p(); }

    // Hooks a test may set or replace at any time; an empty one is skipped. Only onQuery can
    // influence what the session gets back, since the other two methods return S_OK whatever their
    // hook does.
    std::function<void(IUnknown*)> onSetOwner;
    std::function<void(LONG, IJMData*)> onEvent;
    std::function<HRESULT(LONG, IJMData*, BOOL*)> onQuery;

private:
    std::string m_name;
    Journal* m_journal;
    // A counted reference to the owner. If the owner were the session itself, session and logic
    // would keep each other alive; the tests show it to be a separate proxy.
    CJMComPtr<IUnknown> m_spOwner;
};

using CFakeLogic = com::CComObjectNoLock<TFakeLogic<IConfBaseLogic>>;
using CFakeShareLogic = com::CComObjectNoLock<TFakeLogic<IConfSubVideoLogicBase>>;

CJMComPtr<CFakeLogic> NewFakeLogic(const std::string& name, Journal& journal) {
    CJMComPtr<CFakeLogic> spLogic;
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so cannot be
    // used in a function that returns one.
    EXPECT_EQ(S_OK, com::MakeObject(spLogic, name, &journal));
    return spLogic;
}

// The factories of a test's start list hand out the fakes the test prepared, by row.
struct StartWorld {
    // References the factories hand out from, keyed by row number. An entry left here keeps its
    // fake alive, so AddLogics empties the map once the session has taken the objects.
    std::map<int, CJMComPtr<CFakeLogic>> logics;
    // Rows whose factory notes the call and then fails with E_OUTOFMEMORY and a null output. Such
    // a row needs no entry in logics.
    std::set<int> failing;
    // Row numbers in the order the factories were called, the failing ones included.
    std::vector<int> calls;
};
// The start list holds plain function pointers, which cannot capture anything, so the factories
// reach the current test's data through this global. The fixture sets it in its constructor and
// clears it in its destructor; calling a factory outside that span would dereference null.
StartWorld* g_pStartWorld = nullptr;

// Each kRow makes a separate function with its row number built in, so a factory without arguments
// still knows which fake to give out. A row that is not in failing must have an entry in logics,
// because at() throws for an unknown one.
template <int kRow>
HRESULT CreateFakeRow(IConfBaseLogic** ppLogic) {
    *ppLogic = nullptr;
    // Noted before the failure check, so that a test can tell a factory that failed from one that
    // was never asked.
    g_pStartWorld->calls.push_back(kRow);
    if (g_pStartWorld->failing.count(kRow) != 0) return E_OUTOFMEMORY;
    // QueryInterface adds the reference the caller will own; the map keeps its own.
    return g_pStartWorld->logics.at(kRow)->QueryInterface(com::IidOf<IConfBaseLogic>(),
                                                          reinterpret_cast<void**>(ppLogic));
}

// Test keys that name no interface. KEY_Unknown is the one for which no test supplies a working
// factory, so looking it up or asking for it must fail.
FOLIO_DEFINE_GUID(KEY_A, "{0B1C2D3E-0000-4000-8000-0000000000A1}");
FOLIO_DEFINE_GUID(KEY_B, "{0B1C2D3E-0000-4000-8000-0000000000A2}");
FOLIO_DEFINE_GUID(KEY_C, "{0B1C2D3E-0000-4000-8000-0000000000A3}");
FOLIO_DEFINE_GUID(KEY_D, "{0B1C2D3E-0000-4000-8000-0000000000A4}");
FOLIO_DEFINE_GUID(KEY_Unknown, "{0B1C2D3E-0000-4000-8000-0000000000FF}");

// --- fake relation adapters ----------------------------------------------------------------

// A room record that counts how often the chosen monitor is written.
class CCountingRoomInfo : public CConfRoomInfo {
public:
    HRESULT STDMETHODCALLTYPE put_ChooseMonitor(DWORD hMonitor) override {
        ++nPutChooseMonitor;
        return CConfRoomInfo::put_ChooseMonitor(hMonitor);
    }
    // Counts direct calls from a test as well as those arriving through the session, so a test
    // that checks it must write the monitor only by way of the session.
    int nPutChooseMonitor = 0;
};

// --- the fixture -------------------------------------------------------------------------

class ConfSessionTest : public HostFixture {
protected:
    // The order is needed: InitWithRoomInfo, called in NewSession, asks the registered manager for
    // an adapter logic and fails without one, and the request carries the uin and type, so both
    // must be in the room record before the session is made.
    ConfSessionTest() {
        EXPECT_EQ(S_OK, com::MakeObject(m_spAdapterMgr));
        m_spAdapterMgr->script->bKeepParams = true;
        Core().RegisterService(com::IidOf<IConfRelationAdapterMgr>(),
                               static_cast<IConfRelationAdapterMgr*>(m_spAdapterMgr.p()));
        host::RegisterConfAVGLogic(Core(), m_avScript);
        EXPECT_EQ(S_OK, com::MakeObject(m_spRoomInfo));
        m_spRoomInfo->SetSessionID(kUin, kTypeGroup);
        m_spSession = NewSession();
        g_pStartWorld = &m_world;
    }
    // Takes the session down before the core: adapter logic first, then the last reference, in the
    // same order as the tests that destroy the session themselves. Those tests leave m_spSession
    // empty, hence the check.
    ~ConfSessionTest() override {
        g_pStartWorld = nullptr;
        if (m_spSession) m_spSession->ReleaseAdapterLogic();
        m_spSession = nullptr;
        Core().Shutdown();
    }

    // Sessions made here share the fixture's room record and adapter manager. Each successful
    // set-up requests an adapter logic, so a test that counts requests has to allow for the
    // session the constructor already made.
    CJMComPtr<com::CComObject<CConfSession>> NewSession() {
        CJMComPtr<com::CComObject<CConfSession>> spSession;
        EXPECT_EQ(S_OK, com::MakeObject(spSession));
        EXPECT_TRUE(spSession->InitWithRoomInfo(m_spRoomInfo));
        return spSession;
    }

    // Registers the fakes under their keys through the start seam, in this order.
    void AddLogics(const std::vector<std::pair<GUID, CJMComPtr<CFakeLogic>>>& logics) {
        // The position in this array equals the template argument, so the fake stored under i is
        // the one that factory i returns for key i. Adding more than five logic objects needs more
        // rows here.
        static constexpr PFN_CreateConfLogic kRows[] = {&CreateFakeRow<0>, &CreateFakeRow<1>, &CreateFakeRow<2>,
                                                         &CreateFakeRow<3>, &CreateFakeRow<4>};
        // On failure this returns from AddLogics only; the calling test carries on with nothing
        // registered.
        ASSERT_LE(logics.size(), std::size(kRows));
        std::vector<tagConfLogicFactory> list;
        for (std::size_t i = 0; i < logics.size(); ++i) {
            m_world.logics[static_cast<int>(i)] = logics[i].second;
            list.push_back({logics[i].first, kRows[i]});
        }
        m_spSession->CreateStartLogics(list);
        // Drops the test world's references, so that from here on the fakes live only through the
        // session and whatever pointers the test itself holds. The tests that remove objects in
        // the middle of a walk depend on this.
        m_world.logics.clear();
    }

    // Ignores the result code; an empty pointer means that nothing is registered under the key.
    // Since FindLogic never creates, looking does not change what is being tested.
    CJMComPtr<IUnknown> Find(REFGUID key) {
        CJMComPtr<IUnknown> spLogic;
        m_spSession->FindLogic(key, &spLogic);
        return spLogic;
    }

    // Compares object identity rather than addresses, so pointers to two different interfaces of
    // one object count as the same.
    static bool SameObject(IUnknown* a, IUnknown* b) { return CJMComPtr<IUnknown>(a).IsEqualObject(b); }

    // Declared before the members that hold fakes or the session, and therefore destroyed after
    // them. The fakes write here through a raw pointer until their end.
    Journal m_journal;
    StartWorld m_world;
    folio::test::FakeRelationAdapterMgrPtr m_spAdapterMgr;
    // Shared with the host's factory. Tests change its flags after registration and the next call
    // sees the change, for example failCreate turned on and later off again.
    std::shared_ptr<host::ConfAVGLogicScript> m_avScript = std::make_shared<host::ConfAVGLogicScript>();
    CJMComPtr<com::CComObjectNoLock<CCountingRoomInfo>> m_spRoomInfo;
    CJMComPtr<com::CComObject<CConfSession>> m_spSession;
};

// --- the start list and the seam ---------------------------------------------------------

TEST(ConfSessionStartList, NamesTheSeventeenKeysInBuildingOrder) {
    // The keys are spelled out as text, so a change to a key constant fails this test just as a
    // change in the order does.
    const GUID expected[] = {
        com::GuidFromText("{32752027-B6D0-4DED-AAC6-73572B0E5EDF}"),
        com::GuidFromText("{4C45809A-E708-479B-9FBE-727EB649FDC9}"),
        com::GuidFromText("{2150CB45-EE14-4E4F-AC09-32D404231481}"),
        com::GuidFromText("{6C0EB209-EFD7-4A57-BB90-1EFB8B5F1939}"),
        com::GuidFromText("{EE376327-EA95-44E9-B815-BD9460E32AFE}"),
        com::GuidFromText("{C0166D00-629C-47CC-AAF7-4CF1E5589ED1}"),
        com::GuidFromText("{737A7BEA-D40D-4067-8099-4A0C7BC92D8C}"),
        com::GuidFromText("{7709D62B-968C-411C-9B75-126ABF49621F}"),
        com::GuidFromText("{26C6C55C-BB04-4882-A932-7D54519FF1BD}"),
        com::GuidFromText("{C0710400-2B8D-4528-869C-AC29AD8C1FE2}"),
        com::GuidFromText("{DE5E7523-34CC-46A0-BDEF-E60B5D0A306A}"),
        com::GuidFromText("{E60C1140-7864-498C-8A24-3C3551A89160}"),
        com::GuidFromText("{35B4BBFF-3897-4903-8461-5CBD78472DCC}"),
        com::GuidFromText("{9C8B0C81-8245-47EC-8D74-771B8D3279A5}"),
        com::GuidFromText("{5FA54D88-EAB2-46AD-B0A9-B2DE8A03CCC8}"),
        com::GuidFromText("{552221AA-C605-4485-8210-50FD70BE3EC7}"),
        com::GuidFromText("{C70C53EF-C9C9-478D-9D93-3B85A093A4A2}"),
    };
    const auto list = ConfSessionStartList();
    // Must stop the test on a mismatch, because the loop runs to the size of the list and would
    // read past expected if the list were longer.
    ASSERT_EQ(std::size(expected), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_TRUE(list[i].key == expected[i]);
    }
}

// Keys of their own, not interface ids: the main-video render's and the two share logics'.
TEST(ConfSessionStartList, EveryRowBuildsALogicObjectThatAnswersItsKey) {
    const GUID ownKeys[] = {KEY_ConfMainVideoRenderLogic, KEY_ConfShareScreenLogic, KEY_ConfFolioMgrLogic};
    const auto list = ConfSessionStartList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        ASSERT_NE(list[i].pfnCreate, nullptr);
        CJMComPtr<IConfBaseLogic> spLogic;
        ASSERT_EQ(list[i].pfnCreate(&spLogic), S_OK);
        ASSERT_TRUE(spLogic);
        // For these three rows the key is not an interface the object answers, so having built an
        // object is all that is asked of them.
        if (std::find(std::begin(ownKeys), std::end(ownKeys), list[i].key) != std::end(ownKeys)) continue;
        CJMComPtr<IUnknown> spKeyed;
        EXPECT_EQ(spLogic->QueryInterface(list[i].key, spKeyed.ppv()), S_OK) << "the key is the logic's interface";
    }
}

TEST_F(ConfSessionTest, StartFactoriesRegisterInOrderUnderTheirKeysOnce) {
    // Row 2 has no fake because it is set to fail. Row 3 serves KEY_D, which stands fifth in the
    // list, after the entry with the null factory; rows and list positions differ from there on.
    m_world.logics = {{0, NewFakeLogic("A", m_journal)}, {1, NewFakeLogic("B", m_journal)},
                      {3, NewFakeLogic("D", m_journal)}};
    m_world.failing = {2};
    const tagConfLogicFactory list[] = {
        {KEY_A, &CreateFakeRow<0>}, {KEY_B, &CreateFakeRow<1>}, {KEY_C, &CreateFakeRow<2>},
        {KEY_Unknown, nullptr},     {KEY_D, &CreateFakeRow<3>},
    };
    const auto logicA = m_world.logics[0];
    const auto logicD = m_world.logics[3];
    m_spSession->CreateStartLogics(list);

    // Five entries but four calls: the entry with the null factory is passed over, and neither it
    // nor the failure of row 2 keeps the later KEY_D from being built.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), m_world.calls);
    EXPECT_TRUE(SameObject(Find(KEY_A), logicA));
    EXPECT_TRUE(SameObject(Find(KEY_D), logicD));
    EXPECT_FALSE(Find(KEY_C));  // its factory failed
    EXPECT_FALSE(Find(KEY_Unknown));
    // Each got the owner proxy before any event; events reach them in adding order.
    EXPECT_EQ((std::vector<std::string>{"A", "B", "D"}), m_journal.Only(":owner"));
    m_spSession->FireEvent(7, nullptr);
    EXPECT_EQ((std::vector<std::string>{"A", "B", "D"}), m_journal.Only(":event 7"));

    // A second run asks only the factory whose key is still free.
    m_world.calls.clear();
    m_spSession->CreateStartLogics(list);
    // A, B and D hold their keys already. KEY_Unknown is still free but has no factory to call, so
    // only row 2 is asked, its earlier failure having left no entry behind.
    EXPECT_EQ((std::vector<int>{2}), m_world.calls);
}

TEST_F(ConfSessionTest, OwnerProxyLeadsBackToTheSessionUntilItIsGone) {
    auto logic = NewFakeLogic("A", m_journal);
    AddLogics({{KEY_A, logic}});
    // The owner a logic object receives is not the session but a proxy that it can ask for the
    // session.
    auto spProxy = com::QueryTo<IConfSessionProxy>(logic->Owner());
    ASSERT_TRUE(spProxy);

    CJMComPtr<IConfSession> spSession;
    EXPECT_EQ(S_OK, spProxy->GetSession(&spSession));
    EXPECT_TRUE(SameObject(spSession, static_cast<IConfSession*>(m_spSession.p())));
    EXPECT_EQ(E_INVALIDARG, spProxy->GetSession(nullptr));
    tagConfGlobalInfo* pProxyInfo = nullptr;
    tagConfGlobalInfo* pRoomInfo = nullptr;
    EXPECT_EQ(S_OK, spProxy->GetGlobalInfo(&pProxyInfo));
    m_spRoomInfo->GetGlobalInfo(&pRoomInfo);
    // Equal addresses: the proxy passes on the room record's own structure, not a copy.
    EXPECT_EQ(pRoomInfo, pProxyInfo);
    // This reference would keep the session alive past the point below where it has to be
    // destroyed.
    spSession = nullptr;

    // A logic object asking its old owner for the session while the session is destroyed
    // gets nothing: the session is not brought back to life.
    HRESULT hrDuringTeardown = S_OK;
    // Runs when the session takes its owner away during destruction. The call with a real owner is
    // filtered out, so only the teardown is looked at.
    logic->onSetOwner = [&](IUnknown* pOwner) {
        if (pOwner != nullptr) return;
        CJMComPtr<IConfSession> spLate;
        hrDuringTeardown = spProxy->GetSession(&spLate);
        EXPECT_FALSE(spLate);
    };
    m_spSession->ReleaseAdapterLogic();
    m_spSession = nullptr;
    // The variable starts as S_OK, so this also fails if the hook was never reached.
    EXPECT_EQ(E_UNEXPECTED, hrDuringTeardown);
    EXPECT_EQ((std::vector<std::string>{"A"}), m_journal.Only(":no owner"));
    CJMComPtr<IConfSession> spAfter;
    // The test's own reference keeps the proxy alive after the session. It has to report that the
    // session is gone instead of using a stale pointer.
    EXPECT_EQ(E_UNEXPECTED, spProxy->GetSession(&spAfter));
    EXPECT_EQ(E_UNEXPECTED, spProxy->GetGlobalInfo(&pProxyInfo));
}

TEST_F(ConfSessionTest, DestructionTakesTheOwnerFromEveryLogicInAddingOrder) {
    // Added as B, A, C, which is not the order of the key values, so a store that walks its
    // entries sorted by key would show up here.
    AddLogics({{KEY_B, NewFakeLogic("B", m_journal)}, {KEY_A, NewFakeLogic("A", m_journal)},
               {KEY_C, NewFakeLogic("C", m_journal)}});
    m_spSession->ReleaseAdapterLogic();
    m_spSession = nullptr;
    EXPECT_EQ((std::vector<std::string>{"B", "A", "C"}), m_journal.Only(":no owner"));
}

// --- raising events ----------------------------------------------------------------------

TEST_F(ConfSessionTest, FireEventReachesWhoWasThereWhenItStarted) {
    auto a = NewFakeLogic("A", m_journal);
    auto b = NewFakeLogic("B", m_journal);
    auto c = NewFakeLogic("C", m_journal);
    AddLogics({{KEY_A, a}, {KEY_B, b}, {KEY_C, c}});
    auto late = NewFakeLogic("L", m_journal);
    // GetLogic turns to the host core for a key the session does not hold; this makes the core
    // answer KEY_D with the prepared fake L.
    Core().RegisterObjectFactory(KEY_D, [&](REFIID riid, void** out) { return late->QueryInterface(riid, out); });
    // During event 1, A removes C (a later one) and adds L through GetLogic.
    a->onEvent = [&](LONG nEvent, IJMData*) {
        if (nEvent != 1) return;
        // C is gone from the store at once, yet it still hears event 1, because the walk goes over
        // the set taken at its start. From event 2 on it is left out.
        EXPECT_EQ(S_OK, m_spSession->RemoveLogic(KEY_C));
        CJMComPtr<IUnknown> spAdded;
        // The reverse case: L is registered during the walk, so it misses event 1 and first hears
        // event 2, after A and B.
        EXPECT_EQ(S_OK, m_spSession->GetLogic(KEY_D, &spAdded));
    };
    auto spData = Util::Data::NewData();
    EXPECT_EQ(S_OK, m_spSession->FireEvent(1, spData));
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), m_journal.Only(":event 1"));
    EXPECT_EQ(S_OK, m_spSession->FireEvent(2, nullptr));
    EXPECT_EQ((std::vector<std::string>{"A", "B", "L"}), m_journal.Only(":event 2"));
    EXPECT_EQ(S_OK, m_spSession->FireEvent15());
    EXPECT_EQ((std::vector<std::string>{"A", "B", "L"}), m_journal.Only(":event 15"));
}

TEST_F(ConfSessionTest, FireEventSurvivesALogicDroppingTheLastReferenceToTheSession) {
    auto a = NewFakeLogic("A", m_journal);
    auto b = NewFakeLogic("B", m_journal);
    AddLogics({{KEY_A, a}, {KEY_B, b}});
    // A plain pointer, because the hook empties m_spSession while the call made through this one
    // is still running.
    IConfSession* pSession = m_spSession;
    a->onEvent = [&](LONG, IJMData*) {
        m_spSession->ReleaseAdapterLogic();
        m_spSession = nullptr;  // the session is destroyed here, inside its own walk
    };
    // After A's hook returns the session no longer exists, so the rest of the walk and the return
    // value may rest only on locals of FireEvent, including the references that keep A and B
    // alive.
    EXPECT_EQ(S_OK, pSession->FireEvent(9, nullptr));
    EXPECT_FALSE(m_spSession);
    // The walk went on over its own copy; the destruction had taken both owners first.
    EXPECT_EQ((std::vector<std::string>{"A:owner", "B:owner", "A:event 9", "A:no owner", "B:no owner", "B:event 9"}),
              m_journal.lines);
}

// What the middle of three logic objects does during the first walk of an event or a query.
enum class RelayAct { RemoveItself, RemoveTheNext, RemoveThePrevious, DropTheSession };

struct RelayCase {
    const char* name;
    bool query;
    RelayAct act;
    // Names told by event or query 1. It is A, B, C in each row, since the walk keeps to the
    // objects it found at its start whatever the middle one does.
    std::vector<std::string> toldFirst;
    std::vector<std::string> toldNext;  // by the walk after it, if the session still lives
};

// The test keeps no reference to the logic objects: a removed one lives on only through the
// walk's own reference, so a walk without one reads freed memory (the sanitize build sees it).
TEST_F(ConfSessionTest, LogicObjectsChangingTheStoreMidWalkAreTreatedAsTheWalkFoundThem) {
    const RelayCase cases[] = {
        {"event, removes itself", false, RelayAct::RemoveItself, {"A", "B", "C"}, {"A", "C"}},
        {"event, removes the next", false, RelayAct::RemoveTheNext, {"A", "B", "C"}, {"A", "B"}},
        {"event, removes the previous", false, RelayAct::RemoveThePrevious, {"A", "B", "C"}, {"B", "C"}},
        {"event, drops the session", false, RelayAct::DropTheSession, {"A", "B", "C"}, {}},
        {"query, removes itself", true, RelayAct::RemoveItself, {"A", "B", "C"}, {"A", "C"}},
        {"query, removes the next", true, RelayAct::RemoveTheNext, {"A", "B", "C"}, {"A", "B"}},
        {"query, removes the previous", true, RelayAct::RemoveThePrevious, {"A", "B", "C"}, {"B", "C"}},
        {"query, drops the session", true, RelayAct::DropTheSession, {"A", "B", "C"}, {}},
    };
    for (const RelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row may have destroyed the session already, so the pointer can be empty
        // here.
        if (m_spSession) m_spSession->ReleaseAdapterLogic();
        m_spSession = NewSession();
        // Comes after the new session is in place, because replacing the old one makes its logic
        // objects write "no owner" lines that do not belong to this row.
        m_journal.lines.clear();
        {
            // These pointers end with the inner block, before the walk begins, which leaves the
            // session's references as the only ones.
            auto a = NewFakeLogic("A", m_journal);
            auto b = NewFakeLogic("B", m_journal);
            auto last = NewFakeLogic("C", m_journal);
            const RelayAct act = c.act;
            auto onFirst = [this, act] {
                switch (act) {
                    case RelayAct::RemoveItself: m_spSession->RemoveLogic(KEY_B); break;
                    case RelayAct::RemoveTheNext: m_spSession->RemoveLogic(KEY_C); break;
                    case RelayAct::RemoveThePrevious: m_spSession->RemoveLogic(KEY_A); break;
                    case RelayAct::DropTheSession:
                        m_spSession->ReleaseAdapterLogic();
                        m_spSession = nullptr;
                        break;
                }
            };
            // onFirst is copied into both hooks, since the local goes out of scope before the walk
            // runs. It holds act by value for the same reason.
            b->onEvent = [onFirst](LONG nEvent, IJMData*) {
                // Acts on number 1 only, so the second walk shows what the first left in the store
                // without changing it again.
                if (nEvent == 1) onFirst();
            };
            b->onQuery = [onFirst](LONG nEvent, IJMData*, BOOL*) {
                if (nEvent == 1) onFirst();
                // Leaves the continue flag set, so the query goes on to C and both kinds of walk
                // can be held to the same expectations.
                return E_NOTIMPL;
            };
            AddLogics({{KEY_A, a}, {KEY_B, b}, {KEY_C, last}});
        }
        IConfSession* pSession = m_spSession;
        const std::string walk = c.query ? ":query " : ":event ";
        EXPECT_EQ(S_OK, c.query ? pSession->QueryEvent(1, nullptr) : pSession->FireEvent(1, nullptr));
        EXPECT_EQ(c.toldFirst, m_journal.Only(walk + "1"));
        if (m_spSession) {
            EXPECT_EQ(S_OK, c.query ? m_spSession->QueryEvent(2, nullptr) : m_spSession->FireEvent(2, nullptr));
        } else {
            // With the session gone there is no second walk; instead its destruction must have
            // taken the owner from all three. The check on the second walk below then expects an
            // empty list.
            EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), m_journal.Only(":no owner"));
        }
        EXPECT_EQ(c.toldNext, m_journal.Only(walk + "2"));
    }
}

// State, quietness and room values against what ChangeStartType raises.
struct ChangeStartTypeCase {
    const char* name;
    DWORD dwState;
    BOOL bQuiet;
    const wchar_t* pszFilePath;
    // 0 stands for no monitor chosen.
    DWORD hMonitor;
    std::vector<std::string> events;
    // Whether the bag of event 4 has the field at all. An empty path or a monitor of 0 is left out
    // rather than stored as an empty value. Rows that expect no event 4 have no bag, so their
    // flags are not checked.
    bool bHasFilePath;
    bool bHasMonitor;
};

TEST_F(ConfSessionTest, ChangeStartTypeRaisesEventsOnlyInTheConference) {
    // States 0 and 4 raise nothing, while 5 raises event 3 and then event 4. Quiet holds back
    // event 4 alone. In the last row both events still come, but the bag has neither field.
    const ChangeStartTypeCase cases[] = {
        {"no conference", 0, FALSE, L"C:\\a.ppt", 7, {}, false, false},
        {"entering the room", 4, FALSE, L"C:\\a.ppt", 7, {}, false, false},
        {"in the conference", 5, FALSE, L"C:\\a.ppt", 7, {"A:event 3", "A:event 4"}, true, true},
        {"in the conference, quiet", 5, TRUE, L"C:\\a.ppt", 7, {"A:event 3"}, false, false},
        {"nothing chosen", 5, FALSE, L"", 0, {"A:event 3", "A:event 4"}, false, false},
    };
    auto a = NewFakeLogic("A", m_journal);
    AddLogics({{KEY_A, a}});
    CJMComPtr<IJMData> spLastBag;
    a->onEvent = [&](LONG nEvent, IJMData* pData) {
        // Keeps the bag beyond the callback, so its contents can be checked after ChangeStartType
        // has returned.
        if (nEvent == 4) spLastBag = pData;
        if (nEvent == 3) {
            EXPECT_EQ(nullptr, pData);
        }
    };
    // Raised before each use, so the rows pass 2 to 6. No value repeats, which means a start type
    // that was not stored would be noticed, also in the rows that raise no event.
    LONG nStartType = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_journal.lines.clear();
        spLastBag = nullptr;
        CConfSessionTestAccess::SetState(m_spSession, c.dwState);
        m_spRoomInfo->put_FilePath(CJMBSTR(c.pszFilePath));
        m_spRoomInfo->put_ChooseMonitor(c.hMonitor);

        EXPECT_EQ(S_OK, m_spSession->ChangeStartType(++nStartType, c.bQuiet));
        DWORD dwStartType = 0;
        m_spSession->GetStartType(&dwStartType);
        EXPECT_EQ(static_cast<DWORD>(nStartType), dwStartType);
        EXPECT_EQ(c.events, m_journal.lines);
        // Two expected events mean that event 4 was among them and left a bag to look at.
        if (c.events.size() == 2) {
            ASSERT_TRUE(spLastBag);
            EXPECT_EQ(c.bHasFilePath ? S_OK : S_FALSE, spLastBag->HasField("strFilePath"));
            EXPECT_EQ(c.bHasMonitor ? S_OK : S_FALSE, spLastBag->HasField("hChooseMonitor"));
            CJMStringW strPath;
            Util::Data::GetJMDataStr(spLastBag, "strFilePath", strPath);
            EXPECT_STREQ(c.bHasFilePath ? c.pszFilePath : L"", strPath.GetString());
            DWORD hMonitor = 0;
            spLastBag->GetDWord("hChooseMonitor", &hMonitor);
            EXPECT_EQ(c.bHasMonitor ? c.hMonitor : 0u, hMonitor);
        }
    }
}

TEST_F(ConfSessionTest, ChangeStartTypeStopsWhenEvent3DestroyedTheSession) {
    auto a = NewFakeLogic("A", m_journal);
    AddLogics({{KEY_A, a}});
    CConfSessionTestAccess::SetState(m_spSession, 5);
    // With a monitor chosen and quiet off, event 4 would be due right after event 3 if the session
    // were still there.
    m_spRoomInfo->put_ChooseMonitor(3);
    IConfSession* pSession = m_spSession;
    a->onEvent = [&](LONG nEvent, IJMData*) {
        if (nEvent != 3) return;
        m_spSession->ReleaseAdapterLogic();
        m_spSession = nullptr;
    };
    EXPECT_EQ(S_OK, pSession->ChangeStartType(4, FALSE));
    EXPECT_FALSE(m_spSession);
    // The test still holds A, so the absence of event 4 comes from ChangeStartType stopping and
    // not from its listener having died.
    EXPECT_EQ((std::vector<std::string>{"A"}), m_journal.Only(":event 3"));
    EXPECT_TRUE(m_journal.Only(":event 4").empty());
}

// --- query walks -------------------------------------------------------------------------

// How each of the three logic objects A, B, C answers a query: 0 not at all (E_NOTIMPL, flag
// left), 1 answers (clears the flag, writes "nAnswer"), 2 fails but clears the flag, 3 keeps
// the flag and still writes.
struct QueryCase {
    const char* name;
    int answers[3];
    std::vector<std::string> asked;
    // The character code of whoever wrote last, as later writers overwrite earlier ones. With
    // answers {3, 0, 1} A writes 'A' and leaves the flag, B does nothing, and C replaces the value
    // with 'C' and ends the walk.
    INT nAnswer;  // 0: nobody wrote
};

TEST_F(ConfSessionTest, QueryWalkStopsAtTheFirstLogicThatClearsTheFlag) {
    const QueryCase cases[] = {
        {"nobody answers", {0, 0, 0}, {"A", "B", "C"}, 0},
        {"the first answers", {1, 1, 1}, {"A"}, 'A'},
        {"the second answers", {0, 1, 1}, {"A", "B"}, 'B'},
        {"the last answers", {0, 0, 1}, {"A", "B", "C"}, 'C'},
        {"a failure that clears the flag stops too", {2, 1, 1}, {"A"}, 0},
        {"writing without clearing goes on", {3, 0, 1}, {"A", "B", "C"}, 'C'},
        {"writing without clearing, nobody after", {0, 0, 3}, {"A", "B", "C"}, 'C'},
    };
    const char names[] = {'A', 'B', 'C'};
    CJMComPtr<CFakeLogic> logics[3];
    std::vector<std::pair<GUID, CJMComPtr<CFakeLogic>>> added;
    const GUID keys[] = {KEY_A, KEY_B, KEY_C};
    for (int i = 0; i < 3; ++i) {
        logics[i] = NewFakeLogic(std::string(1, names[i]), m_journal);
        added.push_back({keys[i], logics[i]});
    }
    // The three objects are registered once for all rows; each row only replaces their onQuery
    // hooks.
    AddLogics(added);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) {
            const int answer = c.answers[i];
            const INT value = names[i];
            // The flag alone decides whether the walk goes on; the result code does not. Answer 2
            // returns E_FAIL but clears the flag, so B and C are not asked, while answer 3 returns
            // S_OK and the walk continues.
            logics[i]->onQuery = [answer, value](LONG, IJMData* pData, BOOL* pbContinue) -> HRESULT {
                EXPECT_TRUE(*pbContinue);  // every logic object is asked with the flag set
                switch (answer) {
                    case 1: pData->SetInt("nAnswer", value); *pbContinue = FALSE; return S_OK;
                    case 2: *pbContinue = FALSE; return E_FAIL;
                    case 3: pData->SetInt("nAnswer", value); return S_OK;
                    default: return E_NOTIMPL;
                }
            };
        }
        m_journal.lines.clear();
        auto spData = Util::Data::NewData();
        // S_OK even when nobody answered or a logic object failed. A caller learns about an answer
        // only from what is in the bag.
        EXPECT_EQ(S_OK, m_spSession->QueryEvent(40, spData));
        EXPECT_EQ(c.asked, m_journal.Only(":query 40"));
        INT nAnswer = 0;
        spData->GetInt("nAnswer", &nAnswer);
        EXPECT_EQ(c.nAnswer, nAnswer);
    }
}

TEST_F(ConfSessionTest, GetControlReadsTheFrameTheMainPanelPutsIntoTheBag) {
    auto panel = NewFakeLogic("P", m_journal);
    auto other = NewFakeLogic("O", m_journal);
    // O is added ahead of the panel, so it is asked first. GetControl runs an ordinary query over
    // all logic objects and does not pick out the panel by its key.
    AddLogics({{KEY_A, other}, {com::IidOf<IConfMainPanelLogic>(), panel}});
    CJMComPtr<IUnknown> spPut;
    panel->onQuery = [&](LONG nEvent, IJMData* pData, BOOL* pbContinue) -> HRESULT {
        if (nEvent != 72) return E_NOTIMPL;
        EXPECT_EQ(S_FALSE, pData->HasField("pControl"));  // a new empty bag
        // While spPut is empty the panel claims the query without putting a control into the bag,
        // and GetControl must then fail rather than report an empty success.
        if (spPut) pData->SetPtr("pControl", spPut);
        *pbContinue = FALSE;
        return S_OK;
    };

    CJMComPtr<IUnknown> spControl;
    EXPECT_TRUE(FAILED(m_spSession->GetControl(&spControl)));  // nothing put
    EXPECT_FALSE(spControl);

    spPut = zk::sim::NewFrame(L"CFMainPanel").p();
    EXPECT_EQ(S_OK, m_spSession->GetControl(&spControl));
    EXPECT_TRUE(SameObject(spControl, spPut));
    auto spFrame = com::QueryTo<IZKFrame>(spControl.p());
    // Compares raw addresses on purpose: the pointer handed out is the object's IZKFrame interface
    // passed as IUnknown, not just some interface of the same object.
    EXPECT_EQ(static_cast<IUnknown*>(spFrame.p()), spControl.p());

    // An element that does not answer the frame interface is refused, and the frame from the call
    // before must not remain in the output.
    spPut = zk::sim::NewElement(L"NotAFrame").p();
    EXPECT_EQ(E_NOINTERFACE, m_spSession->GetControl(&spControl));
    EXPECT_FALSE(spControl);
    EXPECT_EQ(E_POINTER, m_spSession->GetControl(nullptr));
    // Three pairs for four calls: the one with the null output is turned away before anyone is
    // asked.
    EXPECT_EQ((std::vector<std::string>{"O", "P", "O", "P", "O", "P"}), m_journal.Only(":query 72"));
}

TEST_F(ConfSessionTest, PostEvent73QueriesWithTheCallersBag) {
    auto panel = NewFakeLogic("P", m_journal);
    AddLogics({{com::IidOf<IConfMainPanelLogic>(), panel}});
    panel->onQuery = [](LONG nEvent, IJMData* pData, BOOL* pbContinue) -> HRESULT {
        if (nEvent != 73) return E_NOTIMPL;
        pData->SetBool("bMainPanelMode", TRUE);
        *pbContinue = FALSE;
        return S_OK;
    };
    // A null bag counts as success, yet no logic object is asked, as there would be nowhere to put
    // an answer.
    EXPECT_EQ(S_OK, m_spSession->PostEvent73(nullptr));
    EXPECT_TRUE(m_journal.Only(":query").empty());
    auto spData = Util::Data::NewData();
    EXPECT_EQ(S_OK, m_spSession->PostEvent73(spData));
    BOOL bMode = FALSE;
    // The query runs on the caller's own bag, so the answer is read straight from it after the
    // call.
    EXPECT_EQ(S_OK, spData->GetBool("bMainPanelMode", &bMode));
    EXPECT_TRUE(bMode);
}

// --- finding, creating and removing ------------------------------------------------------

TEST_F(ConfSessionTest, FindLogicNeverCreates) {
    CJMComPtr<IUnknown> spLogic;
    // The host could build this object, since the fixture registered it. FindLogic must still fail
    // and leave the creation count at 0.
    EXPECT_EQ(E_FAIL, m_spSession->FindLogic(com::IidOf<IConfAVGLogic>(), &spLogic));
    EXPECT_FALSE(spLogic);
    EXPECT_EQ(0, m_avScript->created);
    EXPECT_EQ(E_INVALIDARG, m_spSession->FindLogic(KEY_A, nullptr));
}

TEST_F(ConfSessionTest, GetLogicCreatesTheAudioVideoLogicThroughTheHostOnce) {
    CJMComPtr<IUnknown> spFirst;
    ASSERT_EQ(S_OK, m_spSession->GetLogic(com::IidOf<IConfAVGLogic>(), &spFirst));
    CJMComPtr<IUnknown> spSecond;
    ASSERT_EQ(S_OK, m_spSession->GetLogic(com::IidOf<IConfAVGLogic>(), &spSecond));
    // The same interface address, not just the same object: the second call returns the kept
    // entry, and the creation count stays at 1.
    EXPECT_EQ(spFirst.p(), spSecond.p());
    EXPECT_EQ(1, m_avScript->created);
    CJMComPtr<IUnknown> spFound;
    EXPECT_EQ(S_OK, m_spSession->FindLogic(com::IidOf<IConfAVGLogic>(), &spFound));
    EXPECT_TRUE(SameObject(spFound, spFirst));

    // It is kept like the others: it has the owner proxy and gets the session's events.
    auto spProxy = com::QueryTo<IConfSessionProxy>(m_avScript->currentOwner.p());
    ASSERT_TRUE(spProxy);
    CJMComPtr<IConfSession> spOwnerSession;
    spProxy->GetSession(&spOwnerSession);
    EXPECT_TRUE(SameObject(spOwnerSession, static_cast<IConfSession*>(m_spSession.p())));
    m_spSession->FireEvent(5, nullptr);
    EXPECT_EQ((std::vector<LONG>{5}), m_avScript->events);

    CJMComPtr<IConfAVGLogic> spAVLogic;
    // GetAVLogic uses the same entry as GetLogic, so it neither creates a second object nor keeps
    // one of its own. It answers true or false instead of a result code.
    EXPECT_TRUE(m_spSession->GetAVLogic(&spAVLogic));
    EXPECT_TRUE(SameObject(spAVLogic, spFirst));
    EXPECT_EQ(1, m_avScript->created);
}

TEST_F(ConfSessionTest, AudioVideoContextGivesTheScriptedRoom) {
    m_avScript->room->members = {{1001, 0x31, 2}, {1002, 0x01, 1}};
    m_avScript->muted = {1002};
    CJMComPtr<IConfAVGLogic> spAVLogic;
    ASSERT_TRUE(m_spSession->GetAVLogic(&spAVLogic));
    CJMComPtr<IAVGContext> spContext;
    ASSERT_EQ(S_OK, spAVLogic->GetAVContext(&spContext));
    CJMComPtr<IAVGUserMgr> spUserMgr;
    ASSERT_EQ(S_OK, spContext->GetUserMgr(&spUserMgr));
    tagAVGUserInfo* pInfo = nullptr;
    ASSERT_EQ(S_OK, spUserMgr->GetUserInfo(1001, &pInfo));
    EXPECT_TRUE(pInfo->IsShareKind3());
    // GetUserInfo hands out a counted record as a raw pointer, so the caller has to release it.
    // The check that liveRecords is 0 further down would catch a forgotten release.
    pInfo->Release();
    // The pointer still holds the address of the released record; a failed lookup must overwrite
    // it with null.
    EXPECT_EQ(E_FAIL, spUserMgr->GetUserInfo(77, &pInfo));
    EXPECT_EQ(nullptr, pInfo);
    CJMComPtr<IAVGUserList> spList;
    ASSERT_EQ(S_OK, spUserMgr->GetMemberList(&spList));
    DWORD dwCount = 0;
    spList->GetCount(&dwCount);
    EXPECT_EQ(2u, dwCount);
    CJMComPtr<IAVGRoomCtrl> spRoomCtrl;
    ASSERT_EQ(S_OK, spContext->GetRoomCtrl(&spRoomCtrl));
    BOOL bMuted = FALSE;
    spRoomCtrl->IsUserMuted(1002, &bMuted);
    EXPECT_TRUE(bMuted);
    spRoomCtrl->IsUserMuted(1001, &bMuted);
    EXPECT_FALSE(bMuted);
    EXPECT_EQ(0, m_avScript->room->liveRecords.load());

    // The script is read at each call, so setting the flag also makes the context obtained earlier
    // fail.
    m_avScript->failUserMgr = true;
    EXPECT_TRUE(FAILED(spContext->GetUserMgr(&spUserMgr)));
    m_avScript->failContext = true;
    EXPECT_TRUE(FAILED(spAVLogic->GetAVContext(&spContext)));
}

TEST_F(ConfSessionTest, GetLogicThatTheHostCannotCreateChangesNothing) {
    m_avScript->failCreate = true;
    CJMComPtr<IUnknown> spLogic;
    EXPECT_EQ(E_FAIL, m_spSession->GetLogic(com::IidOf<IConfAVGLogic>(), &spLogic));
    EXPECT_EQ(E_FAIL, m_spSession->GetLogic(KEY_Unknown, &spLogic));
    EXPECT_FALSE(spLogic);
    CJMComPtr<IConfAVGLogic> spAVLogic;
    EXPECT_FALSE(m_spSession->GetAVLogic(&spAVLogic));
    // A failed creation must leave no entry under the key. Otherwise the later attempt would find
    // that entry and never ask the host again.
    EXPECT_FALSE(Find(com::IidOf<IConfAVGLogic>()));

    // Once the host can, the object is made and registered.
    m_avScript->failCreate = false;
    EXPECT_TRUE(m_spSession->GetAVLogic(&spAVLogic));
    EXPECT_TRUE(Find(com::IidOf<IConfAVGLogic>()));
    EXPECT_EQ(E_INVALIDARG, m_spSession->GetLogic(KEY_A, nullptr));
}

TEST_F(ConfSessionTest, GetLogicRefusesTheSharedSubVideoInterface) {
    int nHostRequests = 0;
    // Counts any request that gets as far as the host. It must stay at 0, which shows that the
    // session itself refuses the id before turning to the core.
    Core().RegisterObjectFactory(com::IidOf<IConfSubVideoLogicBase>(), [&](REFIID, void**) {
        ++nHostRequests;
        return E_FAIL;
    });
    CJMComPtr<CFakeShareLogic> shareScreen;
    CJMComPtr<CFakeShareLogic> folioMgr;
    ASSERT_EQ(S_OK, com::MakeObject(shareScreen, "S", &m_journal));
    ASSERT_EQ(S_OK, com::MakeObject(folioMgr, "F", &m_journal));
    Core().RegisterObjectFactory(KEY_ConfShareScreenLogic,
                                 [&](REFIID riid, void** out) { return shareScreen->QueryInterface(riid, out); });
    Core().RegisterObjectFactory(KEY_ConfFolioMgrLogic,
                                 [&](REFIID riid, void** out) { return folioMgr->QueryInterface(riid, out); });
    CJMComPtr<IUnknown> spLogic;
    ASSERT_EQ(S_OK, m_spSession->GetLogic(KEY_ConfShareScreenLogic, &spLogic));
    ASSERT_EQ(S_OK, m_spSession->GetLogic(KEY_ConfFolioMgrLogic, &spLogic));
    // Confirms the premise: the stored objects do answer this interface. Both keys lead to such
    // objects, so the interface id cannot say which of them is meant.
    ASSERT_TRUE(com::QueryTo<IConfSubVideoLogicBase>(spLogic.p()));

    EXPECT_EQ(E_FAIL, m_spSession->GetLogic(com::IidOf<IConfSubVideoLogicBase>(), &spLogic));
    // The pointer held the second share object before the call, so a refusal also has to clear the
    // output.
    EXPECT_FALSE(spLogic);
    EXPECT_EQ(0, nHostRequests);
}

TEST_F(ConfSessionTest, RemoveLogicDuringAWalkLetsThatWalkStillReachIt) {
    auto a = NewFakeLogic("A", m_journal);
    auto b = NewFakeLogic("B", m_journal);
    AddLogics({{KEY_A, a}, {KEY_B, b}});
    a->onEvent = [&](LONG nEvent, IJMData*) {
        if (nEvent == 1) {
            EXPECT_EQ(S_OK, m_spSession->RemoveLogic(KEY_B));
        }
    };
    m_spSession->FireEvent(1, nullptr);
    m_spSession->FireEvent(2, nullptr);
    // RemoveLogic takes the owner at once, but the running walk still delivers event 1 to B. A
    // logic object must therefore cope with an event that arrives after its owner has been taken
    // away.
    EXPECT_EQ((std::vector<std::string>{"A:owner", "B:owner", "A:event 1", "B:no owner", "B:event 1", "A:event 2"}),
              m_journal.lines);
    EXPECT_FALSE(Find(KEY_B));
    // Removing a key that is not registered is a success, so callers need not look first.
    EXPECT_EQ(S_OK, m_spSession->RemoveLogic(KEY_B));  // unknown by now
    EXPECT_EQ(S_OK, m_spSession->RemoveLogic(KEY_Unknown));
    EXPECT_EQ(nullptr, b->Owner());
}

TEST_F(ConfSessionTest, RemovedAudioVideoLogicIsCreatedAnewOnTheNextDemand) {
    CJMComPtr<IUnknown> spFirst;
    ASSERT_EQ(S_OK, m_spSession->GetLogic(com::IidOf<IConfAVGLogic>(), &spFirst));
    EXPECT_EQ(S_OK, m_spSession->RemoveLogic(com::IidOf<IConfAVGLogic>()));
    EXPECT_FALSE(m_avScript->currentOwner);
    CJMComPtr<IUnknown> spSecond;
    ASSERT_EQ(S_OK, m_spSession->GetLogic(com::IidOf<IConfAVGLogic>(), &spSecond));
    // The first object is still held here, so its address cannot have been reused and the
    // inequality proves that a second one was made.
    EXPECT_NE(spFirst.p(), spSecond.p());
    EXPECT_EQ(2, m_avScript->created);
    // Gives up the last reference to the removed object; a live count of 1 then shows that the
    // session had not kept it.
    spFirst = nullptr;
    EXPECT_EQ(1, m_avScript->live);
}

// --- set-up, room values and plain queries -----------------------------------------------

TEST_F(ConfSessionTest, InitWithRoomInfoCreatesTheAdapterLogicOfTheChatKind) {
    // The single request comes from the session made in the fixture's constructor.
    ASSERT_EQ(1u, m_spAdapterMgr->requests.size());
    const auto& request = m_spAdapterMgr->requests[0];
    EXPECT_EQ(kUin, request.dwUin);
    EXPECT_EQ(static_cast<int>(kTypeGroup), request.nSessionType);
    // Both sides are IUnknown pointers obtained by a query, which COM keeps equal for one object,
    // so a plain comparison is enough.
    EXPECT_EQ(com::QueryTo<IUnknown>(static_cast<IConfSession*>(m_spSession.p())).p(), request.pSessionInBag);

    CJMComPtr<IConfAdapterLogic> spAdapter;
    EXPECT_EQ(S_OK, m_spSession->GetAdapterLogic(&spAdapter));
    EXPECT_TRUE(spAdapter);
    EXPECT_EQ(S_OK, m_spSession->ReleaseAdapterLogic());
    // After the release the session reports E_FAIL and clears the output, which still held the
    // adapter from the call above.
    EXPECT_EQ(E_FAIL, m_spSession->GetAdapterLogic(&spAdapter));
    EXPECT_FALSE(spAdapter);
    EXPECT_EQ(E_INVALIDARG, m_spSession->GetAdapterLogic(nullptr));

    CJMComPtr<IConfRoomInfo> spRoomInfo;
    EXPECT_EQ(S_OK, m_spSession->GetRoomInfo(&spRoomInfo));
    EXPECT_TRUE(SameObject(spRoomInfo, static_cast<IConfRoomInfo*>(m_spRoomInfo.p())));
}

TEST_F(ConfSessionTest, InitWithRoomInfoFailsWithoutAnAdapterLogic) {
    struct Case {
        const char* name;
        bool bWithManager;
        bool bRefuse;
        bool bWithRoomInfo;
    };
    const Case cases[] = {
        {"no relation adapter manager", false, false, true},
        {"the manager refuses", true, true, true},
        {"no room information", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_spAdapterMgr->bRefuseCreate = c.bRefuse;
        if (!c.bWithManager) Core().UnregisterService(com::IidOf<IConfRelationAdapterMgr>());
        CJMComPtr<com::CComObject<CConfSession>> spSession;
        ASSERT_EQ(S_OK, com::MakeObject(spSession));
        // The set-up reports failure in each row: no service to ask, a service that refuses, and
        // no room record to take the uin and type from.
        EXPECT_FALSE(spSession->InitWithRoomInfo(c.bWithRoomInfo ? m_spRoomInfo.p() : nullptr));
        CJMComPtr<IConfAdapterLogic> spAdapter;
        EXPECT_EQ(E_FAIL, spSession->GetAdapterLogic(&spAdapter));
        tagConfGlobalInfo* pInfo = nullptr;
        // The room record is kept even when the adapter logic could not be had: the first two rows
        // can still read the global values, and only the row without a record fails.
        EXPECT_EQ(c.bWithRoomInfo ? S_OK : E_FAIL, spSession->GetGlobalInfo(&pInfo));
        // Puts the service back after the row that removed it, so the following rows fail for
        // their own reason and not for this one.
        Core().RegisterService(com::IidOf<IConfRelationAdapterMgr>(),
                               static_cast<IConfRelationAdapterMgr*>(m_spAdapterMgr.p()));
    }
}

TEST_F(ConfSessionTest, RoomValuesGoToTheRoomInformation) {
    EXPECT_EQ(S_OK, m_spSession->SetFilePath(CJMBSTR(L"D:\\deck.pptx")));
    CJMBSTR bsPath;
    m_spRoomInfo->get_FilePath(&bsPath);
    EXPECT_STREQ(L"D:\\deck.pptx", bsPath.m_str);

    EXPECT_EQ(S_OK, m_spSession->SetChooseMonitor(9));
    EXPECT_EQ(S_OK, m_spSession->SetChooseMonitor(9));  // already stored: not written again
    // Going back to 0 is a change like any other and is written. The calls 9, 9, 0 therefore give
    // two writes, the repeated 9 being skipped.
    EXPECT_EQ(S_OK, m_spSession->SetChooseMonitor(0));
    EXPECT_EQ(2, m_spRoomInfo->nPutChooseMonitor);
    DWORD hMonitor = 1;
    m_spRoomInfo->get_ChooseMonitor(&hMonitor);
    EXPECT_EQ(0u, hMonitor);

    tagConfGlobalInfo* pSessionInfo = nullptr;
    tagConfGlobalInfo* pRoomInfo = nullptr;
    EXPECT_EQ(S_OK, m_spSession->GetGlobalInfo(&pSessionInfo));
    m_spRoomInfo->GetGlobalInfo(&pRoomInfo);
    EXPECT_EQ(pRoomInfo, pSessionInfo);
}

TEST_F(ConfSessionTest, PlainQueriesAnswerTheFreshSessionAndRefuseNullOutputs) {
    // Starts at 99 so that the first 0 read back must have been written by the session and is not
    // left over from the initial value.
    DWORD dwValue = 99;
    EXPECT_EQ(S_OK, m_spSession->GetSessionState(&dwValue));
    EXPECT_EQ(0u, dwValue);
    EXPECT_EQ(S_OK, m_spSession->GetStartType(&dwValue));
    EXPECT_EQ(0u, dwValue);
    EXPECT_EQ(S_OK, m_spSession->GetStartTime(&dwValue));
    EXPECT_EQ(0u, dwValue);
    BOOL bCreator = TRUE;
    EXPECT_EQ(S_OK, m_spSession->GetRoomRequestFlag(&bCreator));
    EXPECT_FALSE(bCreator);
    EXPECT_FALSE(m_spSession->IsClosing());

    LONG nStep = -1;
    LONG nResult = -1;
    // Either output may be null as long as the other is given; with both null the call is refused
    // further down. A new session reports step 0 and result 10000.
    EXPECT_EQ(S_OK, m_spSession->GetLastStep(nullptr, &nResult));
    EXPECT_EQ(10000, nResult);
    EXPECT_EQ(S_OK, m_spSession->GetLastStep(&nStep, nullptr));
    EXPECT_EQ(0, nStep);

    DWORD dwCount = 5;
    // Any address that is not null will do. It is never dereferenced and only serves to show that
    // the call sets the list pointer to null.
    tagInterfaceServer* pList = reinterpret_cast<tagInterfaceServer*>(&dwCount);
    EXPECT_EQ(S_OK, m_spSession->GetInterfaceServerInfo(&dwCount, nullptr));
    EXPECT_EQ(5u, dwCount);  // nothing written with one output missing
    EXPECT_EQ(S_OK, m_spSession->GetInterfaceServerInfo(&dwCount, &pList));
    EXPECT_EQ(0u, dwCount);
    EXPECT_EQ(nullptr, pList);

    EXPECT_EQ(E_INVALIDARG, m_spSession->GetSessionState(nullptr));
    EXPECT_EQ(E_INVALIDARG, m_spSession->GetStartType(nullptr));
    EXPECT_EQ(E_INVALIDARG, m_spSession->GetStartTime(nullptr));
    EXPECT_EQ(E_INVALIDARG, m_spSession->GetLastStep(nullptr, nullptr));
    // Null outputs are not refused in one uniform way: most of these calls return E_INVALIDARG,
    // GetRoomInfo returns E_POINTER, and GetRoomRequestFlag accepts null and succeeds. Callers may
    // depend on each of these results.
    EXPECT_EQ(E_POINTER, m_spSession->GetRoomInfo(nullptr));
    EXPECT_EQ(S_OK, m_spSession->GetRoomRequestFlag(nullptr));
}

TEST_F(ConfSessionTest, TheClassTableCreatesSessions) {
    CJMComPtr<IClassFactory> spFactory;
    // Goes the way a COM client would, through the module's exported entry point and a class
    // factory, instead of building the object directly as the fixture does.
    ASSERT_EQ(S_OK, DllGetClassObject(CLSID_ConfSession, com::IidOf<IClassFactory>(), spFactory.ppv()));
    CJMComPtr<IConfSession> spSession;
    ASSERT_EQ(S_OK, spFactory->CreateInstance(nullptr, com::IidOf<IConfSession>(), spSession.ppv()));
    // A session made this way has had no InitWithRoomInfo call, yet it must already answer its
    // other interfaces.
    EXPECT_TRUE(com::QueryTo<IDispatch>(spSession.p()));
    EXPECT_TRUE(com::QueryTo<IProvideClassInfo>(spSession.p()));
}

}  // namespace
