/*
 * Tests CConfService, which keeps room records and sessions by account and session type, through
 * its own calls and through the listeners it registers with a simulated host. A session needs a
 * room record first, so Session() calls Room() and then CreateSession(), and the service gets its
 * session from a static factory that the fixture has replaced. That factory hands out CFakeSession
 * objects: a test steers them through plain fields and hooks, then reads back which calls reached
 * them. The service is made on the first use of Service(), so whatever a test changes in the host
 * before that point is what the service finds when it is constructed. Two tests put real
 * CConfSession objects behind the service instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AdapterFakes.h"
#include "HostFixture.h"
#include "IAVGSessionExtEvt.h"
#include "IJMConferenceEventExt.h"
#include "calyx/AVCommEventExt.h"
#include "calyx/AVMutexSim.h"
#include "calyx/AVServices.h"
#include "calyx/KeepConnected.h"
#include "calyx/sim.h"
#include "core/ConfService.h"
#include "core/ConfSession.h"
#include "ConfStubs.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "hearth/sim.h"
#include "keelson/DataRouteFilterExt.h"
#include "keelson/VersionSim.h"
#include "vovido/ChatFrameExt.h"
#include "vovido/sim.h"

namespace {

using folio::testkit::HostFixture;

// Session types, passed as nType and forming half of a session's id next to the account. They are
// not chat frame types; the table in the FindSessionByChat test shows which chat type goes with
// which of them.
constexpr LONG kDiscuss = 1;
constexpr LONG kBuddy = 2;
constexpr LONG kGroup = 3;

// A session that records what the service asked of it.
class CFakeSession : public folio::test::CConfSessionStub {
public:
    // pData is kept as a bare pointer without a reference, so it is good only for comparing
    // identity while the test still holds the bag.
    struct EventCall {
        LONG nEvent;
        IJMData* pData;
        bool bQuery;
    };

    HRESULT STDMETHODCALLTYPE GetSessionState(DWORD* pdwState) override {
        // The service reads the state through this call, and a test changes it by writing the
        // field, so no notification ever goes out from a fake.
        if (pdwState == nullptr) return E_INVALIDARG;
        *pdwState = state;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Close(LONG nReason, DWORD dwCloseStatus) override {
        closes.emplace_back(nReason, dwCloseStatus);
        // The call is recorded before the hook runs, so a hook that looks at closes already finds
        // its own call there.
        if (onClose) onClose();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReleaseAdapterLogic() override {
        ++adapterLogicReleases;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FireEvent(LONG nEvent, IJMData* pData) override { return Record(nEvent, pData, false); }
    HRESULT STDMETHODCALLTYPE QueryEvent(LONG nEvent, IJMData* pData) override { return Record(nEvent, pData, true); }

    // 0 is idle and every other value counts as running.
    DWORD state = 0;
    CJMComPtr<IConfRoomInfo> room;  // what the factory was given
    std::vector<std::pair<LONG, DWORD>> closes;
    int adapterLogicReleases = 0;
    std::vector<EventCall> events;
    // Returned by FireEvent and QueryEvent alike. A test sets a value other than S_OK to see that
    // the service hands back exactly this answer.
    HRESULT eventResult = S_OK;
    // Both hooks run inside the service's call and may call back into the service, which is how
    // the tests reach re-entrant paths.
    std::function<void()> onClose;
    std::function<void()> onEvent;

private:
    // The hook may make the service drop its reference to this very object. Writing to events
    // afterwards then touches freed memory unless the caller still holds the session, which turns
    // a lifetime mistake into a visible one.
    HRESULT Record(LONG nEvent, IJMData* pData, bool bQuery) {
        if (onEvent) onEvent();
        events.push_back({nEvent, pData, bQuery});  // after the handler: touches the object once more
        return eventResult;
    }
};
using FakeSessionPtr = CJMComPtr<com::CComObjectNoLock<CFakeSession>>;

// The service of one test, with a keep-connected object, the mutex service and the texts of
// the mutex keys in the host; sessions come from the test's factory.
class ConfServiceTest : public HostFixture {
public:
    // Only the surroundings are prepared here and no service is constructed yet, so a test can
    // still take a host service away before its first call to Service().
    ConfServiceTest() {
        // The call registers the new service and fills m_pKeepConnected in one go. The pointer is
        // borrowed and valid only while that registration lasts.
        Core().RegisterService(com::IidOf<IKeepConnectedService>(),
                               calyx::sim::NewKeepConnectedService(&m_pKeepConnected));
        m_spMutexService = calyx::sim::NewAVMutexService();
        Core().RegisterService(com::IidOf<IAVMutexService>(), m_spMutexService);
        // These three texts come back in the mutex key test, which expects Initialize() to
        // register each key with its own text.
        hearth::sim::SetString(L"Folio", L"AVMutex_Conference", L"a conference");
        hearth::sim::SetString(L"Folio", L"AVMutex_Buddy", L"a call");
        hearth::sim::SetString(L"Folio", L"AVMutex_Group_Audio", L"a group call");
        // The factory is static and so outlives a single test. The one it replaces is kept for the
        // destructor, and the lambda captures this fixture, so it must not stay installed once the
        // fixture is gone.
        m_previousFactory = CConfService::SetSessionFactory([this](IConfRoomInfo* pRoom, IConfSession** ppSession) {
            if (m_bFactoryFails) return E_OUTOFMEMORY;
            FakeSessionPtr spSession;
            com::MakeObject(spSession);
            spSession->room = pRoom;
            // This second reference keeps a fake readable after the service has let go of it. The
            // vector is in creation order, so m_made[0] is the first session a test created.
            m_made.push_back(spSession);
            // QueryInterface adds the reference that the caller receives; the local pointer gives
            // up its own on return.
            return spSession->QueryInterface(com::IidOf<IConfSession>(), reinterpret_cast<void**>(ppSession));
        });
    }
    // The order matters: the service goes first, while the host it takes its listeners back from
    // is still up. Only then is the host shut down and the shared state, factory and string
    // tables, put back for the next test.
    ~ConfServiceTest() override {
        m_spService = nullptr;
        Core().Shutdown();
        CConfService::SetSessionFactory(std::move(m_previousFactory));
        hearth::sim::ClearStringTables();
    }

    // Creates the service on first use, and again after a test has set m_spService to null. A
    // stray call after a teardown therefore answers from a new, empty service, not from the old
    // one.
    CConfService& Service() {
        if (!m_spService) com::MakeObject(m_spService);
        return *m_spService;
    }

    // A room record with that application, room id and creation time.
    CJMComPtr<IConfRoomInfo> Room(DWORD dwUin, LONG nType, DWORD dwAppType, DWORD dwRoomID = 0,
                                  DWORD dwCreateTime = 0) {
        CJMComPtr<IConfRoomInfo> spRoom;
        // GetRoomInfo finds an existing record or makes one, so calling Room() twice for one id
        // changes the application data of the same record.
        EXPECT_EQ(Service().GetRoomInfo(dwUin, nType, &spRoom, nullptr), S_OK);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        CJMComPtr<IJMArray> spUins;
        spBag->NewArray("arUin64", &spUins);
        // One account in the array, in step with the dwUserNum of 1 set below.
        spUins->AddUInt64(dwUin);
        spBag->SetDWord("dwAppType", dwAppType);
        spBag->SetDWord("dwUserNum", 1);
        spBag->SetDWord("dwRoomID", dwRoomID);
        spBag->SetDWord("dwCreateTime", dwCreateTime);
        EXPECT_EQ(spRoom->SaveAppInfo(spBag), S_OK);
        return spRoom;
    }
    // A session over a room record of application type 1, in state `dwState`.
    CFakeSession* Session(DWORD dwUin, LONG nType, DWORD dwState = 0) {
        // The application type must not be 0, because CreateSession refuses a room without an
        // application.
        Room(dwUin, nType, 1);
        CJMComPtr<IConfSession> spSession;
        BOOL bCreated = FALSE;
        EXPECT_EQ(Service().CreateSession(dwUin, nType, &spSession, &bCreated), S_OK);
        // The id must be new to the service. For an id that already has a session bCreated would
        // be FALSE and m_made.back() could be some other test session.
        EXPECT_TRUE(bCreated);
        // Empty when the factory made nothing, so callers that use the pointer check it first.
        if (m_made.empty()) return nullptr;
        // The state is set after creation, so the service always takes the fake in while it is
        // idle. The returned pointer is borrowed from m_made and dangles once that vector is
        // cleared.
        m_made.back()->state = dwState;
        return m_made.back();
    }
    bool HasSession(DWORD dwUin, LONG nType) {
        CJMComPtr<IConfSession> spSession;
        // Needs both a success code and a pointer, so a success that delivers nothing counts as
        // absent.
        return SUCCEEDED(Service().GetSession(dwUin, nType, &spSession)) && spSession;
    }
    bool HasRoom(DWORD dwUin, LONG nType) {
        CJMComPtr<IConfRoomInfo> spRoom;
        return SUCCEEDED(Service().FindRoomInfo(dwUin, nType, &spRoom)) && spRoom;
    }

    // Borrowed from the registered service; a test that unregisters it must null this pointer as
    // well.
    Calyx::CKeepConnected* m_pKeepConnected = nullptr;
    CJMComPtr<IUnknown> m_spMutexService;
    CConfService::SessionFactory m_previousFactory;
    std::vector<FakeSessionPtr> m_made;
    // Read at each factory call, so a test can switch it after it has set up its rooms.
    bool m_bFactoryFails = false;
    CJMComPtr<com::CComObject<CConfService>> m_spService;
};

// --- the listeners of the service, from construction to destruction ----------------------

struct Point {
    const char* name;
    IID iid;
};
// Held from construction to destruction, so Uninitialize() must leave these registered.
const Point kConstructorPoints[] = {
    {"IJMDataRouteFilterExt", com::IidOf<IJMDataRouteFilterExt>()},
    {"IAVGSessionExtEvt", com::IidOf<IAVGSessionExtEvt>()},
    {"IJMAVCommEventExt", com::IidOf<IJMAVCommEventExt>()},
};
// Held only between Initialize() and Uninitialize().
const Point kInitializePoints[] = {
    {"IYKChatFrameExt", com::IidOf<IYKChatFrameExt>()},
    {"IJMConferenceEventExt", com::IidOf<IJMConferenceEventExt>()},
};

TEST_F(ConfServiceTest, RegistersEachListenerAtItsPointOfTheLifecycleAndTakesItBack) {
    // Checks all the registrations at one stage. The presence listener is counted on the
    // keep-connected object itself, as it is a sink there and no extension point of the host.
    auto expectRegistered = [&](const char* stage, bool constructorOnes, bool initializeOnes, std::size_t sinks) {
        SCOPED_TRACE(stage);
        for (const Point& p : kConstructorPoints)
            EXPECT_EQ(RegistrationCount(p.iid), constructorOnes ? 1u : 0u) << p.name;
        for (const Point& p : kInitializePoints)
            EXPECT_EQ(RegistrationCount(p.iid), initializeOnes ? 1u : 0u) << p.name;
        EXPECT_EQ(m_pKeepConnected->SinkCount(), sinks) << "presence listener";
    };

    expectRegistered("before", false, false, 0);
    // The bare call is enough: it constructs the service and nothing more.
    Service();
    expectRegistered("constructed", true, false, 1);
    EXPECT_TRUE(calyx::sim::RegisteredMutexKeys(m_spMutexService).empty());
    ASSERT_EQ(Service().Initialize(), S_OK);
    expectRegistered("initialised", true, true, 1);
    ASSERT_EQ(Service().Uninitialize(), S_OK);
    // Uninitialize() undoes only what Initialize() did; the constructor's three listeners and the
    // presence sink stay.
    expectRegistered("uninitialised", true, false, 1);
    // The fixture's pointer is the last reference. That the counts fall to 0 also shows that the
    // registered listeners do not keep the service alive.
    m_spService = nullptr;
    expectRegistered("destroyed", false, false, 0);
}

TEST_F(ConfServiceTest, RegistersTheRouteBagAndTheThreeChatFrameEvents) {
    Service().Initialize();
    const auto routes = MatchData(com::IidOf<IJMDataRouteFilterExt>());
    ASSERT_EQ(routes.size(), 1u);
    ASSERT_TRUE(routes[0]);
    CJMStringW strRoute, strLevel;
    EXPECT_TRUE(Util::Data::GetJMDataStr(routes[0], "route", strRoute));
    // The level is stored as text, so it is read and compared as the string "60" and not as a
    // number.
    EXPECT_TRUE(Util::Data::GetJMDataStr(routes[0], "level", strLevel));
    EXPECT_STREQ(strRoute.GetString(), L"strLinkRouteName");
    EXPECT_STREQ(strLevel.GetString(), L"60");

    const auto frames = MatchData(com::IidOf<IYKChatFrameExt>());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(vovido::sim::ChatFrameEventsOf(frames[0]), (std::vector<INT>{15, 16, 19}));
    // 14 lies just below the first wanted event, 15, and shows that the match data filters instead
    // of letting everything through.
    EXPECT_FALSE(vovido::sim::ChatFrameMatchWants(frames[0], 14));

    for (const IID& point : {com::IidOf<IAVGSessionExtEvt>(), com::IidOf<IJMAVCommEventExt>(),
                             com::IidOf<IJMConferenceEventExt>()}) {
        const auto match = MatchData(point);
        ASSERT_EQ(match.size(), 1u);
        EXPECT_FALSE(match[0]) << "registered without match data";
    }
}

// Which callbacks each registered listener has bound (a broadcast by method name reaches
// only those).
TEST_F(ConfServiceTest, BindsTheCallbacksItHandles) {
    struct Case {
        IID point;
        LPCWSTR method;
        BOOL bound;
    };
    const Case cases[] = {
        {com::IidOf<IJMDataRouteFilterExt>(), L"OnRouteData", TRUE},
        {com::IidOf<IAVGSessionExtEvt>(), L"OnSessionEvt", TRUE},
        {com::IidOf<IAVGSessionExtEvt>(), L"OnIsAnyGroupSessionRunning", TRUE},
        {com::IidOf<IJMAVCommEventExt>(), L"OnBuddyForceCloseSession", TRUE},
        {com::IidOf<IJMAVCommEventExt>(), L"OnBuddyAVStatusUpdate", FALSE},
        {com::IidOf<IYKChatFrameExt>(), L"OnEvent", TRUE},
        {com::IidOf<IYKChatFrameExt>(), L"OnComfirmCanCloseCF", TRUE},
        {com::IidOf<IJMConferenceEventExt>(), L"OnConfEvt", TRUE},
        {com::IidOf<IJMConferenceEventExt>(), L"OnConfDiscMsg", FALSE},
        {com::IidOf<IJMConferenceEventExt>(), L"OnNotifyConfSysMsg", FALSE},
        {com::IidOf<IJMConferenceEventExt>(), L"OnConfStatusUpdate", FALSE},
    };
    // Without it the chat frame and conference points would have no listener, and the size check
    // below would fail for their rows.
    Service().Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << hearth::WideToUtf8(c.method));
        const auto listeners = Listeners(c.point);
        ASSERT_EQ(listeners.size(), 1u);
        // The listener itself tells which of its methods have a handler, so a row can be checked
        // without raising the event.
        CJMComPtr<IJMMethodInfo> spInfo = com::QueryTo<IJMMethodInfo>(listeners[0].p());
        ASSERT_TRUE(spInfo);
        EXPECT_EQ(spInfo->IsMethodBound(c.method), c.bound);
    }
    // Nobody asks for the unbound one.
    const std::size_t called =
        Broadcast<IJMAVCommEventExt>(L"OnBuddyAVStatusUpdate", [](IJMAVCommEventExt* p) { p->OnBuddyAVStatusUpdate(1, 1); });
    // The listener is registered at this point, yet it is not called, because the broadcast skips
    // those that have not bound the method.
    EXPECT_EQ(called, 0u);
}

TEST_F(ConfServiceTest, ListenersHeldElsewhereStopReachingTheServiceAfterItsTeardown) {
    Service().Initialize();
    // These references outlive the registrations, as a caller's would if it had fetched the
    // listeners just before the teardown.
    CJMComPtr<IYKChatFrameExt> spChatFrame = ListenersOf<IYKChatFrameExt>().at(0);
    CJMComPtr<IAVGSessionExtEvt> spSessionEvt = ListenersOf<IAVGSessionExtEvt>().at(0);
    ASSERT_TRUE(spChatFrame);
    ASSERT_TRUE(spSessionEvt);

    Service().Uninitialize();
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    // Event 16 is among those the service asks for, so the refusal comes from the missing handler
    // and not from the event number.
    EXPECT_EQ(spChatFrame->OnEvent(0, 16, spBag), E_NOTIMPL) << "unbound at Uninitialize";

    m_spService = nullptr;
    // This listener was still bound after Uninitialize(), so only the missing service can explain
    // the error. The chat frame listener changes from E_NOTIMPL to E_UNEXPECTED, so a service that
    // is gone outranks a handler that is missing.
    EXPECT_EQ(spSessionEvt->OnSessionEvt(SessionExtEvt::SEE_SessionClose, spBag), E_UNEXPECTED);
    EXPECT_EQ(spChatFrame->OnEvent(0, 16, spBag), E_UNEXPECTED);
}

TEST_F(ConfServiceTest, InitializeRegistersTheThreeMutexKeysWithTheirTexts) {
    Service().Initialize();
    const auto keys = calyx::sim::RegisteredMutexKeys(m_spMutexService);
    struct Expected {
        GUID key;
        LPCWSTR text;
    };
    const Expected expected[] = {
        {com::GuidFromText("{0D47AA6C-8B2F-4682-A2C0-55EFDFAED57B}"), L"a conference"},
        {com::GuidFromText("{A2768365-A0B3-421F-A0DE-3A25627BF458}"), L"a call"},
        {com::GuidFromText("{15759BBA-55FC-44D7-B8E5-EA992E5385B4}"), L"a group call"},
    };
    // The keys are compared position by position below, so their order counts as well as their
    // content. A differing size has to stop the test here, before the loop indexes expected.
    ASSERT_EQ(keys.size(), std::size(expected));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(keys[i].key, expected[i].key);
        EXPECT_EQ(keys[i].text, expected[i].text);
        EXPECT_EQ(keys[i].dwLevel, 6u);
        EXPECT_EQ(keys[i].dwReserved, 0u);
        // One Initialize() registers each key exactly once.
        EXPECT_EQ(keys[i].registrations, 1);
    }
}

TEST_F(ConfServiceTest, WithoutHostServicesTheServiceStillComesUpAndDown) {
    m_pKeepConnected = nullptr;  // goes with its service
    // Both services have to go before the first Service() call, because the constructor already
    // attaches the presence listener.
    Core().UnregisterService(com::IidOf<IKeepConnectedService>());
    Core().UnregisterService(com::IidOf<IAVMutexService>());
    EXPECT_EQ(Service().Initialize(), S_OK);
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 1u);
    EXPECT_EQ(Service().Uninitialize(), S_OK);
    m_spService = nullptr;
    EXPECT_EQ(RegistrationCount(com::IidOf<IAVGSessionExtEvt>()), 0u);
}

// --- the host's view ---------------------------------------------------------------------

TEST_F(ConfServiceTest, TheHostCreatesItFromTheClassTableAndStoppingClosesEverySessionOnce) {
    // This test never calls Service(): the host makes its own instance. The fixture's factory
    // still applies to that instance, since it is static.
    AddComponent(CLSID_ConfService, {com::IidOf<IConfService>()}, L"CConfService");
    StartComponents();
    CJMComPtr<IConfService> spService;
    ASSERT_EQ(Core().GetService(com::IidOf<IConfService>(), spService.ppv()), S_OK);
    ASSERT_TRUE(spService);
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 1u) << "initialised by the host";

    for (const auto& [dwUin, nType] : {std::pair<DWORD, LONG>{100, kGroup}, {200, kBuddy}, {300, kDiscuss}}) {
        CJMComPtr<IConfRoomInfo> spRoom;
        ASSERT_EQ(spService->GetRoomInfo(dwUin, nType, &spRoom, nullptr), S_OK);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        // Any type other than 0 will do; with 0, CreateSession below would fail.
        spBag->SetDWord("dwAppType", 2);
        spRoom->SaveAppInfo(spBag);
        CJMComPtr<IConfSession> spSession;
        ASSERT_EQ(spService->CreateSession(dwUin, nType, &spSession, nullptr), S_OK);
    }
    ASSERT_EQ(m_made.size(), 3u);
    m_made[0]->state = 5;  // a running one and idle ones: all are closed

    StopComponents();
    // Comparing the whole vector checks the arguments and the count together: one Close with
    // reason 1000 and status 4, for the running session and the idle ones alike.
    for (const auto& session : m_made)
        EXPECT_EQ(session->closes, (std::vector<std::pair<LONG, DWORD>>{{1000, 4}}));
    for (const auto& [dwUin, nType] : {std::pair<DWORD, LONG>{100, kGroup}, {200, kBuddy}, {300, kDiscuss}}) {
        CJMComPtr<IConfSession> spSession;
        CJMComPtr<IConfRoomInfo> spRoom;
        // The test still holds the stopped service, so it can be asked, and it must answer that
        // its sessions and rooms are gone.
        EXPECT_EQ(spService->GetSession(dwUin, nType, &spSession), E_FAIL);
        EXPECT_EQ(spService->FindRoomInfo(dwUin, nType, &spRoom), E_FAIL);
    }
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 0u);
}

TEST_F(ConfServiceTest, UninitializeEmptiesTheSessionsBeforeItClosesThem) {
    // One running and one idle session, to show that Uninitialize() does not choose by state.
    CFakeSession* pFirst = Session(100, kGroup, 5);
    CFakeSession* pSecond = Session(200, kBuddy, 0);
    ASSERT_TRUE(pFirst && pSecond);
    std::vector<bool> seenDuringClose;
    for (CFakeSession* p : {pFirst, pSecond})
        p->onClose = [&] {
            // Starts as TRUE, so a call that failed to write its answer would be recorded as a
            // session seen.
            BOOL bAny = TRUE;
            Service().IsAnySessionRunning(&bAny);
            seenDuringClose.push_back(HasSession(100, kGroup) || HasSession(200, kBuddy) || bAny);
        };

    ASSERT_EQ(Service().Uninitialize(), S_OK);
    // Two entries mean both hooks ran, and two false values mean neither found anything. The first
    // fake still reports state 5 during its Close, so IsAnySessionRunning would say TRUE if its
    // entry were still in the map.
    EXPECT_EQ(seenDuringClose, (std::vector<bool>{false, false}));
    EXPECT_EQ(pFirst->closes.size(), 1u);
    EXPECT_EQ(pSecond->closes.size(), 1u);
    EXPECT_FALSE(HasRoom(100, kGroup));
    EXPECT_FALSE(HasRoom(200, kBuddy));

    // A second stop finds nothing more to close.
    ASSERT_EQ(Service().Uninitialize(), S_OK);
    EXPECT_EQ(pFirst->closes.size(), 1u);
}

// --- sessions --------------------------------------------------------------------------------

TEST_F(ConfServiceTest, CreateSessionNeedsARoomWithAnApplication) {
    CJMComPtr<IConfSession> spSession;
    // 7 is neither TRUE nor FALSE, so the check further down can tell an untouched flag from a
    // written one.
    BOOL bCreated = 7;
    EXPECT_EQ(Service().CreateSession(100, kGroup, nullptr, &bCreated), E_INVALIDARG);
    EXPECT_EQ(Service().CreateSession(100, kGroup, &spSession, &bCreated), E_FAIL) << "no room record";

    Room(100, kGroup, 0);
    EXPECT_EQ(Service().CreateSession(100, kGroup, &spSession, &bCreated), E_FAIL) << "application type 0";
    EXPECT_FALSE(spSession);
    EXPECT_EQ(bCreated, 7) << "untouched";
    EXPECT_TRUE(m_made.empty()) << "nothing created";
    EXPECT_FALSE(HasSession(100, kGroup));

    // The record from the call above is reused and its type goes from 0 to 3, which alone turns
    // the refusal into a success.
    CJMComPtr<IConfRoomInfo> spRoom = Room(100, kGroup, 3);
    ASSERT_EQ(Service().CreateSession(100, kGroup, &spSession, &bCreated), S_OK);
    EXPECT_EQ(bCreated, TRUE);
    ASSERT_EQ(m_made.size(), 1u);
    EXPECT_EQ(m_made[0]->room.p(), spRoom.p()) << "made over the service's room record";

    // A second request for the same id yields the existing session: the same pointer, bCreated
    // FALSE, and no further call of the factory.
    CJMComPtr<IConfSession> spAgain;
    ASSERT_EQ(Service().CreateSession(100, kGroup, &spAgain, &bCreated), S_OK);
    EXPECT_EQ(bCreated, FALSE);
    EXPECT_EQ(spAgain.p(), spSession.p());
    EXPECT_EQ(m_made.size(), 1u);
}

TEST_F(ConfServiceTest, CreateSessionFailsWhenTheSessionCannotBeMade) {
    Room(100, kGroup, 1);
    m_bFactoryFails = true;
    CJMComPtr<IConfSession> spSession;
    // The factory's E_OUTOFMEMORY is not passed on; the caller sees E_FAIL. The null last argument
    // shows that bCreated is optional.
    EXPECT_EQ(Service().CreateSession(100, kGroup, &spSession, nullptr), E_FAIL);
    EXPECT_FALSE(spSession);
    EXPECT_FALSE(HasSession(100, kGroup));
}

TEST_F(ConfServiceTest, TheOwnSessionClassIsMadeOnlyWhenItGetsItsAdapterLogic) {
    // The fixture's destructor still restores the factory from before the test, because that one
    // is held in m_previousFactory.
    CConfService::SetSessionFactory(nullptr);  // the library's own sessions
    Room(100, kGroup, 1);
    CJMComPtr<IConfSession> spSession;
    EXPECT_EQ(Service().CreateSession(100, kGroup, &spSession, nullptr), E_FAIL) << "no relation adapters";
    // A session that could not be set up must leave no entry, or the retry below would find it
    // instead of making a new one.
    EXPECT_FALSE(HasSession(100, kGroup));

    folio::test::FakeRelationAdapterMgrPtr spMgr;
    com::MakeObject(spMgr);
    Core().RegisterService(com::IidOf<IConfRelationAdapterMgr>(), spMgr->GetUnknown());
    ASSERT_EQ(Service().CreateSession(100, kGroup, &spSession, nullptr), S_OK);
    EXPECT_EQ(spMgr->requests.size(), 1u);
    CJMComPtr<IConfRoomInfo> spRoom;
    ASSERT_EQ(spSession->GetRoomInfo(&spRoom), S_OK);
    tagConfSessionID csid;
    spRoom->get_SessionID(&csid);
    EXPECT_EQ(csid, tagConfSessionID(100, kGroup));
    // Takes the session out of the service before the fixture begins its teardown.
    EXPECT_TRUE(Service().RemoveSession(tagConfSessionID(100, kGroup)));
}

TEST_F(ConfServiceTest, GetSessionHandsOutTheSessionOfThatIdOnly) {
    Session(100, kGroup);
    CJMComPtr<IConfSession> spSession;
    // A null output gives E_POINTER here, whereas CreateSession and GetRoomInfo answer
    // E_INVALIDARG.
    EXPECT_EQ(Service().GetSession(100, kGroup, nullptr), E_POINTER);
    // Both halves of the id have to match: first the right account with another type, then the
    // right type with a neighbouring account.
    EXPECT_EQ(Service().GetSession(100, kBuddy, &spSession), E_FAIL);
    EXPECT_EQ(Service().GetSession(101, kGroup, &spSession), E_FAIL);
    ASSERT_EQ(Service().GetSession(100, kGroup, &spSession), S_OK);
    // Cast to the interface first, so that both sides compare the address of the same base.
    EXPECT_EQ(static_cast<IConfSession*>(m_made[0].p()), spSession.p());
}

TEST_F(ConfServiceTest, RunningMeansAnExistingSessionInAStateOtherThanZero) {
    Session(100, kGroup, 0);
    Session(200, kBuddy, 0);
    struct Case {
        const char* name;
        DWORD groupState;
        DWORD buddyState;
        BOOL group, buddy, any;
    };
    const Case cases[] = {
        {"both idle", 0, 0, FALSE, FALSE, FALSE},
        {"group creating", 1, 0, TRUE, FALSE, TRUE},
        {"buddy in the conference", 0, 5, FALSE, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 is the group session and 1 the buddy session, in the order they were created
        // above.
        m_made[0]->state = c.groupState;
        m_made[1]->state = c.buddyState;
        // With 7 as the start value, a query that reports S_OK without writing an answer fails the
        // comparisons below.
        BOOL bGroup = 7, bBuddy = 7, bBuddyOnly = 7, bAny = 7, bAbsent = 7;
        EXPECT_EQ(Service().IsSessionRunning(100, kGroup, &bGroup), S_OK);
        EXPECT_EQ(Service().IsSessionRunning(200, kBuddy, &bBuddy), S_OK);
        EXPECT_EQ(Service().IsBuddySessionRunning(200, &bBuddyOnly), S_OK);
        EXPECT_EQ(Service().IsAnySessionRunning(&bAny), S_OK);
        // An id without a session is no error here: the call succeeds and answers FALSE.
        EXPECT_EQ(Service().IsSessionRunning(100, kBuddy, &bAbsent), S_OK);
        EXPECT_EQ(bGroup, c.group);
        EXPECT_EQ(bBuddy, c.buddy);
        EXPECT_EQ(bBuddyOnly, c.buddy);
        EXPECT_EQ(bAny, c.any);
        EXPECT_EQ(bAbsent, FALSE);
    }
    // A null output is tolerated by this call.
    EXPECT_EQ(Service().IsAnySessionRunning(nullptr), S_OK);
    BOOL bGroupBuddy = 7;
    Service().IsBuddySessionRunning(100, &bGroupBuddy);
    EXPECT_EQ(bGroupBuddy, FALSE) << "a group session is no buddy session";
}

// The library's own sessions tell the service of their state changes; the answer follows
// every change and every entry that comes or goes, and a fake beside them is still asked.
TEST_F(ConfServiceTest, AnySessionRunningFollowsTheOwnSessionsStatesAndEntries) {
    // Holds a reference to each session, so the sessions live on after they leave the map and even
    // after the service is gone.
    std::vector<CJMComPtr<IConfSession>> own;
    // What comes back is the fixture's factory for fakes, kept so that it can be installed again
    // in the second half.
    CConfService::SessionFactory fakes = CConfService::SetSessionFactory([&own](IConfRoomInfo*, IConfSession** ppSession) {
        CJMComPtr<com::CComObject<CConfSession>> spSession;
        const HRESULT hr = com::MakeObject(spSession);
        if (FAILED(hr)) return hr;
        own.emplace_back(static_cast<IConfSession*>(spSession.p()));
        return spSession->QueryInterface(com::IidOf<IConfSession>(), reinterpret_cast<void**>(ppSession));
    });
    for (const auto& [dwUin, nType] : {std::pair<DWORD, LONG>{100, kGroup}, {200, kBuddy}, {300, kDiscuss}}) {
        Room(dwUin, nType, 1);
        CJMComPtr<IConfSession> spSession;
        ASSERT_EQ(Service().CreateSession(dwUin, nType, &spSession, nullptr), S_OK);
    }
    ASSERT_EQ(own.size(), 3u);
    // Borrowed pointers, good as long as own keeps its elements.
    IConfSession* pGroup = own[0];
    IConfSession* pBuddy = own[1];
    auto anyRunning = [&] {
        BOOL bAny = 7;
        EXPECT_EQ(Service().IsAnySessionRunning(&bAny), S_OK);
        return bAny;
    };

    // The steps share one service and run in order, so each starts from the states the previous
    // ones left behind.
    struct Step {
        const char* name;
        std::function<void()> act;
        BOOL any;
    };
    // A move from 1 to 2 is no second start. Had it counted twice, the group's end and the buddy's
    // removal would still leave the answer TRUE. The buddy is in state 3 when it is removed, so
    // its entry has to stop counting with the removal, and its later changes to 0 and 4 must have
    // no effect.
    const Step steps[] = {
        {"all idle", [] {}, FALSE},
        {"the group creates", [&] { pGroup->SetSessionState(1); }, TRUE},
        {"the group goes on", [&] { pGroup->SetSessionState(2); }, TRUE},
        {"the buddy joins too", [&] { pBuddy->SetSessionState(3); }, TRUE},
        {"the group ends", [&] { pGroup->SetSessionState(0); }, TRUE},
        {"the running buddy leaves the map", [&] { EXPECT_TRUE(Service().RemoveSession(tagConfSessionID(200, kBuddy))); },
         FALSE},
        {"the buddy, out of the map, ends", [&] { pBuddy->SetSessionState(0); }, FALSE},
        {"the buddy, out of the map, starts again", [&] { pBuddy->SetSessionState(4); }, FALSE},
        {"the group starts again", [&] { pGroup->SetSessionState(1); }, TRUE},
        {"and ends again", [&] { pGroup->SetSessionState(0); }, FALSE},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(anyRunning(), step.any);
    }

    // A session of another kind beside them is asked for its state.
    CConfService::SetSessionFactory(std::move(fakes));
    // The two sessions left in the map are idle by now, so from here the answer depends on the
    // fake alone.
    CFakeSession* pFake = Session(400, kGroup, 0);
    ASSERT_TRUE(pFake);
    EXPECT_FALSE(anyRunning());
    // Writing the field tells the service nothing; the right answer needs a GetSessionState call
    // at the time of the question.
    pFake->state = 5;
    EXPECT_TRUE(anyRunning());
    pFake->state = 0;
    EXPECT_FALSE(anyRunning());

    // The service goes first; sessions that outlive it change state without it.
    pGroup->SetSessionState(1);
    EXPECT_TRUE(anyRunning());
    // The group is in state 1 at this moment, so the session has to stop reporting to the service
    // that is going away.
    m_spService = nullptr;
    // One change to idle and one to running, so both directions are tried without a service to
    // tell.
    pGroup->SetSessionState(0);
    pGroup->SetSessionState(2);
    // The test does this itself while own still holds the sessions, as there is no service left to
    // do it.
    for (auto& spSession : own) spSession->ReleaseAdapterLogic();
}

TEST_F(ConfServiceTest, CallRaisesOrQueriesOnTheSessionAndPassesItsAnswerBack) {
    CFakeSession* pSession = Session(100, kGroup);
    ASSERT_TRUE(pSession);
    // S_FALSE is a success code that differs from the fake's default S_OK, so it can only reach
    // the caller by being passed through.
    pSession->eventResult = S_FALSE;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();

    // The last argument picks the method: FALSE goes to FireEvent, TRUE to QueryEvent.
    EXPECT_EQ(Service().Call(100, kGroup, 43, spBag, FALSE), S_FALSE);
    EXPECT_EQ(Service().Call(100, kGroup, 73, spBag, TRUE), S_FALSE);
    ASSERT_EQ(pSession->events.size(), 2u);
    EXPECT_EQ(pSession->events[0].nEvent, 43);
    EXPECT_FALSE(pSession->events[0].bQuery);
    EXPECT_EQ(pSession->events[1].nEvent, 73);
    EXPECT_TRUE(pSession->events[1].bQuery);
    EXPECT_EQ(pSession->events[1].pData, spBag.p());

    EXPECT_EQ(Service().Call(100, kGroup, 43, nullptr, FALSE), E_FAIL) << "no bag";
    EXPECT_EQ(Service().Call(100, kBuddy, 43, spBag, FALSE), E_FAIL) << "no session";
    EXPECT_TRUE(HasLog(L"Calyx|ConfService", L"[CConfService::Call]Can not find the session."));
    // Still two: the refused calls never reached the session.
    EXPECT_EQ(pSession->events.size(), 2u);
}

TEST_F(ConfServiceTest, CallKeepsTheSessionAliveWhileItsEventRemovesIt) {
    CFakeSession* pSession = Session(100, kGroup);
    ASSERT_TRUE(pSession);
    // From here the map entry alone keeps the fake alive, and pSession must not be used after the
    // Call that removes it.
    m_made.clear();  // the service's reference is the only one
    // Removing the entry in the middle of the event drops the map's reference, so the session
    // survives until Record has finished only if Call holds a reference of its own.
    pSession->onEvent = [&] { Service().RemoveSession(tagConfSessionID(100, kGroup)); };
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    EXPECT_EQ(Service().Call(100, kGroup, 43, spBag, FALSE), S_OK);  // AddressSanitizer watches the rest
    // Asks the service instead of pSession, which may be freed by now.
    EXPECT_FALSE(HasSession(100, kGroup));
}

TEST_F(ConfServiceTest, FindSessionByChatMatchesTheChatTypeOfTheSessionKind) {
    CFakeSession* pDiscuss = Session(100, kDiscuss, 4);
    Session(100, kGroup, 5);
    Session(200, kBuddy, 0);
    Session(99, kGroup, 1);  // the neighbours of an account are not its sessions
    Session(101, kGroup, 2);
    Session(300, 4, 3);  // two kinds of no chat type: the first in order is found
    Session(300, 0, 6);
    ASSERT_TRUE(pDiscuss);
    struct Case {
        DWORD dwUin;
        INT nChatType;
        BOOL found;
        DWORD type, state;
    };
    // Account 300 has type 4 in state 3, created first, and type 0 in state 6. Chat type -1 finds
    // type 0, so the order is that of the types and not of creation. For account 100, -1 finds
    // nothing, since both its sessions belong to a real chat type.
    const Case cases[] = {
        {100, ChatFrame::CF_DiscussChatType, TRUE, 1, 4},
        {100, ChatFrame::CF_GroupChatType, TRUE, 3, 5},
        {100, ChatFrame::CF_BuddyChatType, FALSE, 0, 0},
        {200, ChatFrame::CF_BuddyChatType, TRUE, 2, 0},
        {200, ChatFrame::CF_TempChatType, FALSE, 0, 0},
        {300, ChatFrame::CF_GroupChatType, FALSE, 0, 0},
        {99, ChatFrame::CF_GroupChatType, TRUE, 3, 1},
        {101, ChatFrame::CF_GroupChatType, TRUE, 3, 2},
        {101, ChatFrame::CF_DiscussChatType, FALSE, 0, 0},
        {300, -1, TRUE, 0, 6},
        {100, -1, FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dwUin << " chat type " << c.nChatType);
        // Start at 0, which is also what the rows without a match expect to see afterwards.
        DWORD dwType = 0, dwState = 0;
        CJMComPtr<IConfRoomInfo> spRoom;
        EXPECT_EQ(Service().FindSessionByChat(c.dwUin, c.nChatType, &dwType, &dwState, &spRoom), c.found);
        EXPECT_EQ(dwType, c.type);
        EXPECT_EQ(dwState, c.state);
        EXPECT_EQ(static_cast<bool>(spRoom), static_cast<bool>(c.found));
    }

    // The room record comes from the rooms map: once it is gone, the session is found without one.
    Service().RemoveRoomInfo(100, kDiscuss, nullptr);
    CJMComPtr<IConfRoomInfo> spRoom;
    // The type and state outputs may be null. The result follows the session alone, so a missing
    // room record does not turn it into FALSE.
    EXPECT_TRUE(Service().FindSessionByChat(100, ChatFrame::CF_DiscussChatType, nullptr, nullptr, &spRoom));
    EXPECT_FALSE(spRoom);
}

TEST_F(ConfServiceTest, RemoveSessionReleasesTheAdapterLogicAndHandsTheSessionOut) {
    CFakeSession* pSession = Session(100, kGroup);
    ASSERT_TRUE(pSession);
    CJMComPtr<IConfSession> spRemoved;
    EXPECT_TRUE(Service().RemoveSession(tagConfSessionID(100, kGroup), &spRemoved));
    // The fake is still held by m_made, so pSession stays usable after the removal.
    EXPECT_EQ(spRemoved.p(), static_cast<IConfSession*>(pSession));
    EXPECT_EQ(pSession->adapterLogicReleases, 1);
    EXPECT_TRUE(pSession->closes.empty()) << "removing is not closing";
    EXPECT_FALSE(HasSession(100, kGroup));
    EXPECT_TRUE(HasRoom(100, kGroup)) << "the room record stays";
    EXPECT_FALSE(Service().RemoveSession(tagConfSessionID(100, kGroup), &spRemoved));
    // The pointer held the session before this call, so a failed removal does not leave the old
    // value in the caller's hands.
    EXPECT_FALSE(spRemoved);
}

// --- rooms -------------------------------------------------------------------------------

TEST_F(ConfServiceTest, GetRoomInfoCreatesTheRecordOnceForItsSessionId) {
    CJMComPtr<IConfRoomInfo> spRoom, spAgain, spFound;
    BOOL bCreated = FALSE;
    EXPECT_EQ(Service().GetRoomInfo(100, kGroup, nullptr, &bCreated), E_INVALIDARG);
    // Finding never creates, and the refused GetRoomInfo call above left no record behind either.
    EXPECT_EQ(Service().FindRoomInfo(100, kGroup, &spFound), E_FAIL);
    ASSERT_EQ(Service().GetRoomInfo(100, kGroup, &spRoom, &bCreated), S_OK);
    EXPECT_EQ(bCreated, TRUE);
    tagConfSessionID csid;
    spRoom->get_SessionID(&csid);
    EXPECT_EQ(csid, tagConfSessionID(100, kGroup));

    ASSERT_EQ(Service().GetRoomInfo(100, kGroup, &spAgain, &bCreated), S_OK);
    EXPECT_EQ(bCreated, FALSE);
    EXPECT_EQ(spAgain.p(), spRoom.p());
    ASSERT_EQ(Service().FindRoomInfo(100, kGroup, &spFound), S_OK);
    EXPECT_EQ(spFound.p(), spRoom.p());
    EXPECT_EQ(Service().FindRoomInfo(100, kBuddy, &spFound), E_FAIL);
}

TEST_F(ConfServiceTest, RemoveRoomInfoHandsTheRecordOverOrAnswersSFalse) {
    CJMComPtr<IConfRoomInfo> spRoom = Room(100, kGroup, 1);
    CJMComPtr<IConfRoomInfo> spOld;
    // S_FALSE passes SUCCEEDED, so a caller who needs to know whether a record was there must
    // compare the code itself.
    EXPECT_EQ(Service().RemoveRoomInfo(100, kBuddy, &spOld), S_FALSE) << "absent";
    EXPECT_FALSE(spOld);
    EXPECT_TRUE(HasRoom(100, kGroup));

    EXPECT_EQ(Service().RemoveRoomInfo(100, kGroup, &spOld), S_OK);
    EXPECT_EQ(spOld.p(), spRoom.p());
    EXPECT_FALSE(HasRoom(100, kGroup));
    EXPECT_EQ(Service().RemoveRoomInfo(100, kGroup, &spOld), S_FALSE) << "gone";

    Room(200, kBuddy, 1);
    // The output is optional; the record is removed all the same.
    EXPECT_EQ(Service().RemoveRoomInfo(200, kBuddy, nullptr), S_OK);
    EXPECT_FALSE(HasRoom(200, kBuddy));
}

TEST_F(ConfServiceTest, IsMarkedRoomNeedsTheSameRoomAndCreationTimeWithAnApplication) {
    constexpr DWORD kRoomID = 777;
    constexpr DWORD kTime = 1700000000;
    // Looks the record up at the time of the call, because each case runs against a new service
    // with a new record.
    auto room = [](ConfServiceTest& t) {
        CJMComPtr<IConfRoomInfo> spRoom;
        t.Service().FindRoomInfo(100, kGroup, &spRoom);
        return spRoom;
    };
    // arrange runs after the optional mark and before the question, so it stands for whatever
    // happens to the room in between.
    struct Case {
        const char* name;
        bool markFirst;
        std::function<void(ConfServiceTest&)> arrange;
        BOOL marked;
    };
    const Case cases[] = {
        {"marked, same room", true, [](ConfServiceTest&) {}, TRUE},
        {"only another session marked", false, [](ConfServiceTest& t) { t.Service().MarkRoom(100, kBuddy, kRoomID, kTime); },
         FALSE},
        {"creation time changed", true, [&](ConfServiceTest& t) { room(t)->put_CreateTime(kTime + 1); }, FALSE},
        {"room id changed", true, [&](ConfServiceTest& t) { room(t)->put_RoomID(kRoomID + 1); }, FALSE},
        {"application ended", true, [&](ConfServiceTest& t) { room(t)->ResetAppInfo(); }, FALSE},
        {"room record gone", true, [](ConfServiceTest& t) { t.Service().RemoveRoomInfo(100, kGroup, nullptr); }, FALSE},
        {"marked again after the change", true,
         [&](ConfServiceTest& t) {
             // The record and the new mark both move to kTime + 1, so they agree again. The
             // earlier mark with kTime must not stand in the way.
             room(t)->put_CreateTime(kTime + 1);
             t.Service().MarkRoom(100, kGroup, kRoomID, kTime + 1);
         },
         TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_spService = nullptr;  // a fresh service for each case
        // Application type 2 makes the room eligible, so a FALSE comes from what the case arranges
        // and not from the setup.
        Room(100, kGroup, 2, kRoomID, kTime);
        if (c.markFirst) Service().MarkRoom(100, kGroup, kRoomID, kTime);
        c.arrange(*this);
        BOOL bMarked = 7;
        EXPECT_EQ(Service().IsMarkedRoom(100, kGroup, &bMarked), S_OK);
        EXPECT_EQ(bMarked, c.marked);
    }
    EXPECT_EQ(Service().IsMarkedRoom(100, kGroup, nullptr), E_INVALIDARG);
}

// --- clock and version ---------------------------------------------------------------------

TEST_F(ConfServiceTest, MsClockCountsWholeMillisecondsOfTheCounter) {
    const ULONGLONG ullStart = Service().GetMsClock();
    EXPECT_EQ(ullStart, 1000u) << "the manual clock's counter starts at one second";
    // 1,234,567 microseconds are 1234 whole milliseconds with 567 microseconds left over, and the
    // clock shows only the whole ones.
    Clock().AdvanceUs(1234567);
    EXPECT_EQ(Service().GetMsClock(), ullStart + 1234);
    // 567 + 433 = 1000, so the kept remainder fills one more millisecond. Rounding each step down
    // by itself would lose it and stay at 1234.
    Clock().AdvanceUs(433);
    EXPECT_EQ(Service().GetMsClock(), ullStart + 1235) << "the remainder carries into the next millisecond";
    // Ten days are 864,000,000 ms. That number still fits in 32 bits, but the same span in
    // microseconds does not.
    Clock().AdvanceMs(10ull * 24 * 60 * 60 * 1000);
    EXPECT_EQ(Service().GetMsClock(), ullStart + 1235 + 10ull * 24 * 60 * 60 * 1000) << "64-bit";
}

// A plain TEST, since the function is static and needs neither a service nor a host.
TEST(ConfServiceVersion, IsMajorTimesHundredPlusMinor) {
    struct Case {
        DWORD major, minor, number;
    };
    // 9 * 100 + 6 = 906 and 10 * 100 + 12 = 1012, so a two-digit minor fills both places, while
    // 1.0 gives 100.
    for (const Case& c : {Case{9, 6, 906}, Case{10, 12, 1012}, Case{1, 0, 100}}) {
        keelson::sim::SetClientVersion(c.major, c.minor);
        EXPECT_EQ(CConfService::GetClientVersionNumber(), c.number) << c.major << "." << c.minor;
    }
    // The version is not tied to an object of this test, so without this line the 1.0 of the last
    // case would carry over to later tests.
    keelson::sim::SetClientVersion(9, 6);
}

}  // namespace
