// The group entry's listeners: the start pre-check, the deferred close of a group's session,
// the unread badges, the host's group event, the sidebar's questions, the open-course switch
// and the dynamic tab's forwarding.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ConfGlobalInfo.h"
#include "ConfStubs.h"
#include "GroupAppParts.h"
#include "GroupEntryWorld.h"
#include "HostFixture.h"
#include "IConfGroupDymicTabLogic.h"
#include "IConfGroupEntry.h"
#include "ReportRecorder.h"
#include "entries/group/ConfGroupEntry.h"
#include "hearth/DataUtil.h"
#include "keelson/CSCMgr.h"
#include "keelson/GroupCodeSim.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/sim.h"
#include "tiller/ChatFrameEventSim.h"
#include "tiller/sim.h"
#include "vovido/GroupChatExt.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;
using folio::test::CRoomStub;
using folio::test::CSessionStub;
using folio::test::CWorldService;

// Group A has a code registered by the fixture and group B has none. The uin identifies a group in
// session, close and room calls, while the badge updates are keyed by the code, so kGroupA shows
// up as kCodeA there.
constexpr DWORD kSelf = 10001;
constexpr DWORD kGroupA = 30001;
constexpr DWORD kGroupB = 30002;
constexpr DWORD kCodeA = 730001;
constexpr DWORD kDisc = 40001;
// Selects the sink that receives configuration changes. The bags carry the same id as text,
// "4092", and the two have to agree for a change to be accepted.
constexpr DWORD kConfigOpenCourse = 4092;

// The smallest bag a session event needs. In these tests nType 3 is a group and 1 a discussion;
// the entry answers S_FALSE to the latter.
CJMComPtr<IJMData> SessionBag(DWORD dwUin, INT nType) {
    CJMComPtr<IJMData> sp = Util::Data::NewData();
    sp->SetDWord("dwUin", dwUin);
    sp->SetInt("nType", nType);
    return sp;
}

// A negative nReason leaves out both the reason and the status, so dwStatus is ignored then. The
// entry fills the gap with its defaults: CloseBag(kGroupA, TRUE) ends as a close with reason 1000
// and status 0, while CloseBag(kGroupB, TRUE, 1003, 7) keeps 1003 and 7.
CJMComPtr<IJMData> CloseBag(DWORD dwUin, BOOL bFromOtherToNone, INT nReason = -1, DWORD dwStatus = 0) {
    CJMComPtr<IJMData> sp = SessionBag(dwUin, 3);
    sp->SetBool("bFromOtherToNone", bFromOtherToNone);
    if (nReason >= 0) {
        sp->SetInt("nReason_Close", nReason);
        sp->SetDWord("dwCloseStatus", dwStatus);
    }
    return sp;
}

// A configuration bag: {"id", "Item": [{"id", "value"}...]}.
CJMComPtr<IJMData> ConfigBag(LPCWSTR pszId, std::vector<std::pair<LPCWSTR, LPCWSTR>> items) {
    CJMComPtr<IJMData> sp = Util::Data::NewData();
    sp->SetString("id", pszId);
    CJMComPtr<IJMArray> spItems;
    sp->NewArray("Item", &spItems);
    // The order of the items is kept, which matters to the cases where the same id occurs twice
    // and the last one decides.
    for (const auto& [pszItemId, pszValue] : items) {
        CJMComPtr<IJMData> spItem = Util::Data::NewData();
        spItem->SetString("id", pszItemId);
        spItem->SetString("value", pszValue);
        spItems->AddData(spItem);
    }
    return sp;
}

// Builds the entry and the host parts on first use, not in the constructor. A test can therefore
// set up a configuration before the entry reads it, or leave the host parts out to see how the
// entry behaves without them.
class ConfGroupEntryListenersTest : public HostFixture {
public:
    ConfGroupEntryListenersTest() {
        // The simulators hold state outside the fixture, so it is cleared before anything is set
        // as well as on the way out. SetSelfUin and SetGroupCode have to come after the resets.
        keelson::sim::ResetHostMgrs();
        keelson::sim::ClearGroupCodes();
        tiller::sim::Reset();
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::SetGroupCode(kGroupA, kCodeA);
        Core().RegisterService(com::IidOf<CSCMgr>(), keelson::sim::NewCSCMgr());
        // The conference service is a stub that records closes and starts and holds the sessions
        // and rooms a test adds. It is registered here so that it is present before any entry is
        // made.
        com::MakeObject(m_spService);
        Core().RegisterService(com::IidOf<IConfService>(), static_cast<IConfService*>(m_spService.p()));
        com::MakeObject(m_spReports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_spReports->GetUnknown());
    }
    ~ConfGroupEntryListenersTest() override {
        // The entry is held twice, by the service registration and by m_spEntry, and both go
        // first. Members are destroyed after this body, so without the explicit releases the entry
        // and the parts, which were built on Core(), would outlive Core().Shutdown().
        Core().UnregisterService(com::IidOf<IConfGroupEntry>());
        m_spEntry = nullptr;
        m_parts.reset();
        Core().Shutdown();
        keelson::sim::ResetHostMgrs();
        keelson::sim::ClearGroupCodes();
        tiller::sim::Reset();
        zk::sim::ResetElements();
    }

    // The first call constructs the entry, and with that runs whatever its constructor reads and
    // registers. Anything the constructor must see, such as the current configuration, has to be
    // set before this call.
    CConfGroupEntry& Entry() {
        if (!m_spEntry) {
            com::MakeObject(m_spEntry);
            Core().RegisterService(com::IidOf<IConfGroupEntry>(), static_cast<IConfGroupEntry*>(m_spEntry.p()));
        }
        return *m_spEntry;
    }
    // Calling this has an effect even when the result is dropped: it brings the host's side into
    // being. Tests that need the pre-check or badge recorder call it before raising the event.
    host::CGroupAppParts& Parts() {
        if (!m_parts) m_parts = std::make_unique<host::CGroupAppParts>(Core());
        return *m_parts;
    }
    // The entry's answer at `point`, as interface I.
    template <class I>
    CJMComPtr<I> Answer() {
        // Asks the entry itself, bypassing the registered listeners. For IAVGSessionExtEvt the two
        // ways lead to different behaviour: the object obtained here runs the pre-check on event
        // 3, the one from Registered() does not.
        CJMComPtr<IUnknown> sp;
        Entry().GetExtension(com::IidOf<I>(), GUID_NULL, nullptr, &sp);
        return com::QueryTo<I>(sp.p());
    }
    // The listener the entry registered at `point`.
    template <class I>
    CJMComPtr<I> Registered() {
        // The entry has to exist before the listeners are listed. The first listener of the
        // interface is taken, or null when there is none.
        Entry();
        std::vector<CJMComPtr<I>> listeners = ListenersOf<I>();
        return listeners.empty() ? nullptr : listeners.front();
    }

    CJMComPtr<com::CComObjectNoLock<CWorldService>> m_spService;
    CJMComPtr<com::CComObjectNoLock<folio::test::CReportRecorder>> m_spReports;
    std::unique_ptr<host::CGroupAppParts> m_parts;
    // Null until Entry() is called; a test that wants the entry gone has to clear this and the
    // service registration.
    CJMComPtr<com::CComObjectNoLock<CConfGroupEntry>> m_spEntry;
};

// --- the start pre-check ---------------------------------------------------------------------

TEST_F(ConfGroupEntryListenersTest, PreCheckAsksTheHostAndWritesItsAnswerBack) {
    Parts().SetPreCheckAnswer(FALSE);
    CJMComPtr<IAVGSessionExtEvt> spExt = Answer<IAVGSessionExtEvt>();
    ASSERT_TRUE(spExt);
    CJMComPtr<IJMData> spBag = SessionBag(kGroupA, 3);
    spBag->SetBool("bAudio", 7);
    EXPECT_EQ(spExt->OnSessionEvt(3, spBag), S_OK);
    // Starts at the opposite of the expected answer, so the check passes on a value that was
    // written and not on the initial one.
    BOOL bContinue = TRUE;
    ASSERT_EQ(spBag->GetBool("bContinue", &bContinue), S_OK);
    EXPECT_FALSE(bContinue);
    ASSERT_EQ(Parts().PreChecks().size(), 1u);
    EXPECT_EQ(Parts().PreChecks()[0].dwValue, 0u);
    EXPECT_EQ(Parts().PreChecks()[0].dwGroupUin, kGroupA);
    EXPECT_EQ(Parts().PreChecks()[0].bAudio, TRUE);  // any non-zero flag is passed as TRUE
    EXPECT_TRUE(HasLog(L"Calyx|ConfGroupEntry", L"OnAVGSessionExtEvt Evt [3] dwUin [30001] eType [3] bAudio [7]"));
}

TEST_F(ConfGroupEntryListenersTest, PreCheckWithoutTheHostServiceLetsTheStartGoOn) {
    // Parts() is deliberately not called, so there is no host to ask. The entry still writes
    // bContinue, as TRUE.
    CJMComPtr<IAVGSessionExtEvt> spExt = Answer<IAVGSessionExtEvt>();
    CJMComPtr<IJMData> spBag = SessionBag(kGroupA, 3);
    EXPECT_EQ(spExt->OnSessionEvt(3, spBag), S_OK);
    BOOL bContinue = FALSE;
    ASSERT_EQ(spBag->GetBool("bContinue", &bContinue), S_OK);
    EXPECT_TRUE(bContinue);
}

TEST_F(ConfGroupEntryListenersTest, SessionEventsThatAreNotAboutAGroupAreLeftAlone) {
    // The host is present, so an empty PreChecks() at the end means it was not asked, not that it
    // was missing.
    Parts();
    CJMComPtr<IAVGSessionExtEvt> spExt = Answer<IAVGSessionExtEvt>();
    // Event 0 and a null bag are invalid arguments. A discussion or a zero uin is a valid call
    // that does not concern the entry, hence S_FALSE. Event 1 for a real group is accepted with
    // S_OK but starts no pre-check.
    EXPECT_EQ(spExt->OnSessionEvt(0, SessionBag(kGroupA, 3)), E_INVALIDARG);
    EXPECT_EQ(spExt->OnSessionEvt(3, nullptr), E_INVALIDARG);
    CJMComPtr<IJMData> spDisc = SessionBag(kDisc, 1);
    EXPECT_EQ(spExt->OnSessionEvt(3, spDisc), S_FALSE);
    EXPECT_EQ(spExt->OnSessionEvt(3, SessionBag(0, 3)), S_FALSE);
    EXPECT_EQ(spExt->OnSessionEvt(1, SessionBag(kGroupA, 3)), S_OK);
    EXPECT_FALSE(Util::Data::HasField(spDisc, "bContinue"));
    EXPECT_TRUE(Parts().PreChecks().empty());
}

// --- the deferred close --------------------------------------------------------------------

struct DeferredCloseCase {
    // The defaults describe the case in which group A is closed; every other case changes one
    // condition and expects A to be left out. Group B is queued and closed in all of them, so the
    // batch itself always runs.
    const char* name;
    bool bChatOpenAtEvent = false;    // group A's chat is open when its close arrives
    // FALSE keeps the close from being queued at all.
    BOOL bFromOtherToNone = TRUE;
    DWORD dwStateAtCall = 0;          // group A's session state when the call runs
    bool bChatOpenAtCall = false;     // group A's chat opened before the call runs
    bool bExpectAClosed = true;
};

class DeferredCloseTest : public ConfGroupEntryListenersTest,
                          public ::testing::WithParamInterface<DeferredCloseCase> {};

TEST_P(DeferredCloseTest, ClosesTheGroupsOnTheNextTurnInUinOrder) {
    const DeferredCloseCase& c = GetParam();
    CJMComPtr<IAVGSessionExtEvt> spExt = Registered<IAVGSessionExtEvt>();
    ASSERT_TRUE(spExt);
    // The chat type is 1 here, although the session bag of the same group carries nType 3; the two
    // numberings differ.
    tiller::sim::SetChatOpen(kGroupA, 1, c.bChatOpenAtEvent);
    // Group B first: the map, not the arrival, gives the order.
    EXPECT_EQ(spExt->OnSessionEvt(2, CloseBag(kGroupB, TRUE, 1003, 7)), S_OK);
    EXPECT_EQ(spExt->OnSessionEvt(2, CloseBag(kGroupA, c.bFromOtherToNone)), S_OK);
    // One callback serves the whole batch: the first queued close asks for it and the second
    // joins. The count is 1 in the cases where A queues nothing too, because B has already asked.
    EXPECT_EQ(CountLogs(L"Calyx|ConfGroupEntry", L"OnSessionExtEvt_SessionClose SetAsyncCallback"), 1u);
    EXPECT_TRUE(m_spService->closes.empty()) << "nothing closes before the loop turns";

    // The state is changed between the queueing and the call, because the entry checks again when
    // the call runs. A session that is running again, or a chat opened meanwhile, cancels a close
    // that was rightly queued.
    if (c.dwStateAtCall != 0) m_spService->AddSession(kGroupA).dwState = c.dwStateAtCall;
    if (c.bChatOpenAtCall) tiller::sim::SetChatOpen(kGroupA, 1, true);
    RunUntilIdle();

    // Each close is uin, type, reason, status. A comes first because 30001 sorts before 30002,
    // although B arrived first. A's bag had no reason, so 1000 and 0 are expected; B keeps its own
    // 1003 and 7.
    std::vector<CWorldService::Close> expected;
    if (c.bExpectAClosed) expected.push_back({kGroupA, 3, 1000, 0});
    expected.push_back({kGroupB, 3, 1003, 7});
    EXPECT_EQ(m_spService->closes, expected);
    // A close that was skipped at the call is dropped from the queue, not kept for a later turn.
    EXPECT_EQ(Entry().PendingCloseCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeferredCloseTest,
    ::testing::Values(DeferredCloseCase{"TwoGroupsBeforeTheCall"},
                      DeferredCloseCase{"OpenChatQueuesNothing", true, TRUE, 0, false, false},
                      DeferredCloseCase{"NotFromOtherToNoneQueuesNothing", false, FALSE, 0, false, false},
                      DeferredCloseCase{"SessionRunningAgain", false, TRUE, 1, false, false},
                      DeferredCloseCase{"ChatOpenedBeforeTheCall", false, TRUE, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfGroupEntryListenersTest, ALaterCloseOfTheSameGroupReplacesTheBagAndANewBatchAsksAgain) {
    CJMComPtr<IAVGSessionExtEvt> spExt = Registered<IAVGSessionExtEvt>();
    spExt->OnSessionEvt(2, CloseBag(kGroupA, TRUE, 1001, 1));
    // Same uin, so the pending entry is overwritten: the count stays 1 and the single close
    // carries 1002 and 2, with no trace of 1001.
    spExt->OnSessionEvt(2, CloseBag(kGroupA, TRUE, 1002, 2));
    EXPECT_EQ(Entry().PendingCloseCount(), 1u);
    RunUntilIdle();
    EXPECT_EQ(m_spService->closes, (std::vector<CWorldService::Close>{{kGroupA, 3, 1002, 2}}));

    spExt->OnSessionEvt(2, CloseBag(kGroupB, TRUE));
    // The log count is cumulative: one for the first batch and one for this. Once a batch has run,
    // the next close must ask for a callback again, or it would stay queued.
    EXPECT_EQ(CountLogs(L"Calyx|ConfGroupEntry", L"OnSessionExtEvt_SessionClose SetAsyncCallback"), 2u);
    RunUntilIdle();
    EXPECT_EQ(m_spService->closes.size(), 2u);
}

TEST_F(ConfGroupEntryListenersTest, TheRegisteredSessionListenerDoesNotPreCheck) {
    // With the host available, a pre-check would leave bContinue in the bag. Its absence shows
    // that this listener accepts event 3 without asking, which keeps the host from being asked
    // twice for one start.
    Parts();
    CJMComPtr<IAVGSessionExtEvt> spExt = Registered<IAVGSessionExtEvt>();
    CJMComPtr<IJMData> spBag = SessionBag(kGroupA, 3);
    EXPECT_EQ(spExt->OnSessionEvt(3, spBag), S_OK);
    EXPECT_FALSE(Util::Data::HasField(spBag, "bContinue"));
    EXPECT_EQ(spExt->OnSessionEvt(2, SessionBag(kDisc, 1)), S_FALSE);
}

// --- the unread badges ---------------------------------------------------------------------

struct BadgeCase {
    const char* name;
    DWORD dwSessionType;
    bool bHasAppType;
    DWORD dwAppType;
    // Compared in order: first the badge that gets the member count, then the other one, set to 0.
    // Empty means that neither badges nor the sidebar are touched.
    std::vector<host::UnreadUpdate> expected;
};

class BadgeTest : public ConfGroupEntryListenersTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgeTest, TheMemberCountGoesToTheBadgeOfTheRoomsKind) {
    const BadgeCase& c = GetParam();
    // The badge updates are recorded by the host parts, so they have to exist before the room
    // update arrives.
    Parts();
    CJMComPtr<IConfRoomInfoExt> spExt = Registered<IConfRoomInfoExt>();
    ASSERT_TRUE(spExt);
    CRoomStub& room = m_spService->AddRoom(kGroupA);
    room.dwUserCount = 4;
    room.bHasAppType = c.bHasAppType;
    room.dwAppType = c.dwAppType;
    // Drops refreshes asked for during the set-up, so that the count below belongs to this one
    // update. Two badge changes lead to a single refresh.
    Core().ClearUpdateItems();
    EXPECT_EQ(spExt->OnAppInfoUpdate(tagConfSessionID(kGroupA, c.dwSessionType), m_spService->rooms[kGroupA]), S_OK);
    EXPECT_EQ(Parts().UnreadUpdates(), c.expected);
    EXPECT_EQ(Core().UpdateItems().size(), c.expected.empty() ? 0u : 1u) << "the sidebar panel is refreshed";
}

// The keys of the two badges in the expected updates. A room of application type 2 puts its 4
// members on kVideo and clears kAudio; types 1 and 3, and a room without a type, do the reverse.
constexpr ULONGLONG kAudio = 1104753436;
constexpr ULONGLONG kVideo = 101850586;

INSTANTIATE_TEST_SUITE_P(
    Cases, BadgeTest,
    ::testing::Values(BadgeCase{"Audio", 3, true, 1, {{kCodeA, kAudio, 4}, {kCodeA, kVideo, 0}}},
                      BadgeCase{"Video", 3, true, 2, {{kCodeA, kVideo, 4}, {kCodeA, kAudio, 0}}},
                      BadgeCase{"Share", 3, true, 3, {{kCodeA, kAudio, 4}, {kCodeA, kVideo, 0}}},
                      BadgeCase{"NoAppTypeCountsAsAudio", 3, false, 0, {{kCodeA, kAudio, 4}, {kCodeA, kVideo, 0}}},
                      BadgeCase{"Discussion", 1, true, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the group event and the sidebar ----------------------------------------------------------

TEST_F(ConfGroupEntryListenersTest, GroupEventTwoClosesTheGroupsSession) {
    CJMComPtr<IJMGroupEventExt> spExt = Registered<IJMGroupEventExt>();
    ASSERT_TRUE(spExt);
    CSessionStub& session = m_spService->AddSession(kGroupA);
    // Event 1 does not close even for a group that has a session; event 2 is the one that does.
    EXPECT_EQ(spExt->OnGroupEvent(1, kGroupA, nullptr), S_OK);
    EXPECT_EQ(spExt->OnGroupEvent(2, kGroupB, nullptr), S_OK);  // no session
    EXPECT_TRUE(session.closes.empty());
    EXPECT_EQ(spExt->OnGroupEvent(2, kGroupA, nullptr), S_OK);
    // This close goes straight to the session object with 1000 and 10. It needs no turn of the
    // loop, unlike the deferred close, which goes through the service.
    EXPECT_EQ(session.closes, (std::vector<std::pair<LONG, DWORD>>{{1000, 10}}));
}

TEST_F(ConfGroupEntryListenersTest, TheConferenceTabOfTheSidebarIsCounted) {
    CJMComPtr<IChatFrameSidebarAVPanelExt> spExt = Answer<IChatFrameSidebarAVPanelExt>();
    ASSERT_TRUE(spExt);
    // The two elements differ in their name, which is how the conference tab is told from the
    // others.
    CJMComPtr<IZKElement> spConfTab = zk::sim::NewElement(L"{4B8A3398-6FBA-4B40-A037-E5DD545EE98A}");
    CJMComPtr<IZKElement> spOtherTab = zk::sim::NewElement(L"InfoTab");
    auto Raise = [&](INT nEvent, IUnknown* pSource, IZKElement* pTab) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetPtr("pTabButton", pTab);
        return spExt->OnGroupSidebarTabChange(nEvent, pSource, spBag);
    };
    // Three near misses, each with one condition off: another tab, another event number, no source
    // element. The same element with event 1 and a source is then counted once.
    EXPECT_EQ(Raise(1, spOtherTab, spOtherTab), S_OK);
    EXPECT_EQ(Raise(2, spConfTab, spConfTab), S_OK);
    EXPECT_EQ(Raise(1, nullptr, spConfTab), S_OK);
    EXPECT_TRUE(m_spReports->reports.empty());
    EXPECT_EQ(Raise(1, spConfTab, spConfTab), S_OK);
    EXPECT_EQ(m_spReports->reports, std::vector<std::wstring>{L"0X80064A1"});
}

struct InfoFrameCase {
    const char* name;
    bool bSession;
    INT nUIMode;
    DWORD dwState;
    bool bRoom;
    BOOL bOnlySelf;
    DWORD dwAppType;
    // The value is written together with bSecond or not at all; in the table both are -1 or
    // neither is.
    BOOL bHide;  // -1: not written
    BOOL bSecond;
};

class InfoFrameTest : public ConfGroupEntryListenersTest, public ::testing::WithParamInterface<InfoFrameCase> {};

TEST_P(InfoFrameTest, AnswersWhetherTheInformationFrameHides) {
    const InfoFrameCase& c = GetParam();
    // Without a session nothing is added, so the service has none to return for the group. The
    // room is set up independently, which allows a room without a session and the reverse.
    if (c.bSession) {
        CSessionStub& session = m_spService->AddSession(kGroupA);
        session.info.nUIMode = c.nUIMode;
        session.dwState = c.dwState;
    }
    if (c.bRoom) {
        CRoomStub& room = m_spService->AddRoom(kGroupA);
        room.bOnlySelf = c.bOnlySelf;
        room.dwAppType = c.dwAppType;
    }
    // -1 is neither TRUE nor FALSE, so an answer of FALSE can be told from no answer. The return
    // value cannot show that, as it is S_OK in both cases. For example, mode 1 with state 5 and
    // application type 2 gives TRUE and FALSE, while type 0 leaves both at -1.
    BOOL bHide = -1, bSecond = -1;
    EXPECT_EQ(Answer<IChatFrameSidebarAVPanelExt>()->OnQueryInfoFrameHidden(1, kGroupA, &bHide, &bSecond), S_OK);
    EXPECT_EQ(bHide, c.bHide);
    EXPECT_EQ(bSecond, c.bSecond);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InfoFrameTest,
    ::testing::Values(InfoFrameCase{"MainPanelMode", true, 2, 5, false, FALSE, 0, TRUE, TRUE},
                      InfoFrameCase{"AloneBeforeTheStart", true, 1, 0, true, TRUE, 1, FALSE, FALSE},
                      InfoFrameCase{"RunningRoom", true, 1, 5, true, FALSE, 2, TRUE, FALSE},
                      InfoFrameCase{"RoomWithoutApplication", true, 1, 5, true, FALSE, 0, -1, -1},
                      InfoFrameCase{"NoRoom", true, 1, 0, false, TRUE, 1, -1, -1},
                      InfoFrameCase{"NoSession", false, 0, 0, true, TRUE, 1, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfGroupEntryListenersTest, InfoFrameQuestionsOutsideItsCaseAreNotAnswered) {
    CJMComPtr<IChatFrameSidebarAVPanelExt> spExt = Answer<IChatFrameSidebarAVPanelExt>();
    BOOL bHide = -1, bSecond = -1;
    // A first argument other than 1, a zero uin or a missing output pointer gives S_FALSE, with
    // bHide left as it was.
    EXPECT_EQ(spExt->OnQueryInfoFrameHidden(2, kGroupA, &bHide, &bSecond), S_FALSE);
    EXPECT_EQ(spExt->OnQueryInfoFrameHidden(1, 0, &bHide, &bSecond), S_FALSE);
    EXPECT_EQ(spExt->OnQueryInfoFrameHidden(1, kGroupA, nullptr, &bSecond), S_FALSE);
    EXPECT_EQ(bHide, -1);
    // Done last, since the questions above are asked with the service in place. A valid question
    // without it is a failure, E_FAIL, not S_FALSE.
    Core().UnregisterService(com::IidOf<IConfService>());
    EXPECT_EQ(spExt->OnQueryInfoFrameHidden(1, kGroupA, &bHide, &bSecond), E_FAIL);
}

// --- the open-course switch ------------------------------------------------------------------

TEST_F(ConfGroupEntryListenersTest, TheCurrentConfigurationIsReadAtConstruction) {
    CJMComPtr<IJMData> spData = ConfigBag(L"4092", {{L"other", L"0"}, {L"Switch", L"1"}});
    // Has to precede the first Entry(), because the constructor reads the value; no change event
    // is raised here. The item is spelled "Switch" and placed second, so it is found by its id
    // regardless of case, not by position.
    keelson::sim::SetCSCConfigData(kConfigOpenCourse, spData);
    EXPECT_TRUE(Entry().OpenCourseSwitch());
    EXPECT_EQ(keelson::sim::CSCMiscSinkCount(kConfigOpenCourse), 1u);
    // Both references must go for the entry to be destroyed; with one left, the sink would still
    // be counted.
    Core().UnregisterService(com::IidOf<IConfGroupEntry>());
    m_spEntry = nullptr;
    EXPECT_EQ(keelson::sim::CSCMiscSinkCount(kConfigOpenCourse), 0u) << "the sink goes with the entry";
}

struct ConfigStep {
    LPCWSTR pszId;
    std::vector<std::pair<LPCWSTR, LPCWSTR>> items;
    HRESULT hr;
    // The state after this step, with all earlier steps applied: one entry runs through the whole
    // table, so reordering the steps changes the expected values.
    BOOL bSwitchAfter;
};

TEST_F(ConfGroupEntryListenersTest, ConfigurationChangesTurnTheSwitchOnAndOff) {
    Entry();
    // The rejected steps carry "0" while the switch is on, so a bag wrongly accepted would show.
    // In the step with "1" and then "2", the last value decides and 2 does not turn the switch on;
    // taking the first would give TRUE.
    const std::vector<ConfigStep> steps = {
        {L"4092", {{L"SWITCH", L"1"}}, S_OK, TRUE},
        {L"4093", {{L"switch", L"0"}}, E_NOTIMPL, TRUE},      // another configuration
        {L"4092x", {{L"switch", L"0"}}, E_NOTIMPL, TRUE},     // not a number
        {L"4092", {{L"other", L"0"}}, S_OK, TRUE},            // no switch: kept
        {L"4092", {{L"switch", L"0"}}, S_OK, FALSE},
        {L"4092", {{L"switch", L"1"}, {L"switch", L"2"}}, S_OK, FALSE},  // the last one wins
        {L"4092", {{L"switch", L"0"}, {L"sWitch", L"1"}}, S_OK, TRUE},
    };
    for (const ConfigStep& step : steps) {
        CJMComPtr<IJMData> spData = ConfigBag(step.pszId, step.items);
        // Every bag is raised on the 4092 sink, so a refusal comes from the entry comparing the id
        // inside the bag. The one-element vector also shows that a single sink is registered.
        EXPECT_EQ(keelson::sim::RaiseCSCConfigChange(kConfigOpenCourse, spData), std::vector<HRESULT>{step.hr})
            << std::wstring(step.pszId);
        EXPECT_EQ(Entry().OpenCourseSwitch(), step.bSwitchAfter) << std::wstring(step.pszId);
    }
    EXPECT_EQ(keelson::sim::RaiseCSCConfigChange(kConfigOpenCourse, nullptr), std::vector<HRESULT>{E_NOTIMPL});
}

// --- the dynamic tab -----------------------------------------------------------------------

class DymicTabTest : public ConfGroupEntryListenersTest {
public:
    DymicTabTest() {
        // The tab's layout is read through this alias, so it has to be set before a tab is
        // created. The build must define FOLIO_TEST_SOURCE_DIR.
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        tiller::sim::ClearChatFrameEvents();
        m_spParent = zk::sim::NewFrame(L"ToolbarFrame");
        com::MakeObject(m_spGroupApp);
        Core().RegisterService(com::IidOf<IConfEntryServiceMgr>(),
                               static_cast<IConfEntryServiceMgr*>(m_spGroupApp.p()));
    }
    // The bag travels as a plain number, which holds no reference. A temporary such as ParentBag()
    // still lives through the call, since it is destroyed at the end of the caller's full
    // expression.
    HRESULT Raise(INT nEvent, DWORD_PTR dwValue1, IJMData* pData) {
        CJMComPtr<IAppGroupToolbarCtrlEvtExt> spExt = Answer<IAppGroupToolbarCtrlEvtExt>();
        return spExt->OnDymicBtnLocalModeEvt(nEvent, dwValue1, reinterpret_cast<DWORD_PTR>(pData));
    }
    CJMComPtr<IJMData> ParentBag() {
        CJMComPtr<IJMData> sp = Util::Data::NewData();
        sp->SetPtr("pParentFrame", m_spParent);
        return sp;
    }
    // Tabs are counted in the order of the parent's children, so nTab 1 is the second one created.
    // Null is returned when there is no such tab.
    CJMComPtr<IZKElement> Button(LPCWSTR pszName, std::size_t nTab = 0) {
        std::vector<CJMComPtr<IZKElement>> tabs = zk::sim::ChildrenOf(m_spParent);
        return nTab < tabs.size() ? zk::sim::FindElement(tabs[nTab], pszName) : nullptr;
    }
    CJMComPtr<IZKFrame> m_spParent;
    CJMComPtr<com::CComObjectNoLock<folio::test::CCardsAndApp>> m_spGroupApp;
};

TEST_F(DymicTabTest, LocalModeIsAskedForLabelFive) {
    CJMComPtr<IJMData> spFive = Util::Data::NewData();
    spFive->SetDWord("dwCustomLabelId", 5);
    CJMComPtr<IJMData> spSix = Util::Data::NewData();
    spSix->SetDWord("dwCustomLabelId", 6);
    // Another label and a missing bag are both accepted with S_OK; the answer lies in whether
    // bDymicBtnUseLocal was written, not in the return value.
    EXPECT_EQ(Raise(1, 0, spFive), S_OK);
    EXPECT_EQ(Raise(1, 0, spSix), S_OK);
    EXPECT_EQ(Raise(1, 0, nullptr), S_OK);
    BOOL bLocal = FALSE;
    EXPECT_EQ(spFive->GetBool("bDymicBtnUseLocal", &bLocal), S_OK);
    EXPECT_TRUE(bLocal);
    EXPECT_FALSE(Util::Data::HasField(spSix, "bDymicBtnUseLocal"));
}

TEST_F(DymicTabTest, TheTabShowsThreeButtonsAndAClickStarts) {
    // Event 2 creates the tab for the group in dwValue1, inside the frame named by the bag.
    ASSERT_EQ(Raise(2, kGroupA, ParentBag()), S_OK);
    for (LPCWSTR name : {L"AudioBtn", L"VideoBtn", L"ShareScreenBtn"}) {
        CJMComPtr<IZKElement> spButton = Button(name);
        ASSERT_TRUE(spButton) << std::wstring(name);
        EXPECT_TRUE(zk::sim::StateOf(spButton).visible);
    }
    // The fourth button is part of the layout but hidden, so it is looked up first to tell hidden
    // from absent.
    ASSERT_TRUE(Button(L"ShareDocBtn"));
    EXPECT_TRUE(zk::sim::StateOf(Button(L"ShareDocBtn")).hidden);

    Parts();
    ASSERT_TRUE(zk::sim::Click(Button(L"VideoBtn")));
    const std::vector<tiller::sim::ChatFrameEventRaised> events = tiller::sim::ChatFrameEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].dwUin, kGroupA);
    EXPECT_EQ(events[0].nChatType, 1);
    EXPECT_EQ(events[0].nEvent, 174u);
    // One click has three effects: the chat frame event, the start at the service and the start
    // notice. The video button's type 2 appears in both the start and the notice.
    EXPECT_EQ(m_spService->starts, (std::vector<std::pair<DWORD, DWORD>>{{kGroupA, 2}}));
    ASSERT_EQ(m_spGroupApp->calls.size(), 1u) << "the start notice";
    EXPECT_EQ(m_spGroupApp->calls[0].op, "StartNotice");
    EXPECT_EQ(m_spGroupApp->calls[0].dwUin, kGroupA);
    EXPECT_EQ(m_spGroupApp->calls[0].dwStartType, 2u);
}

TEST_F(DymicTabTest, DestroyUnwiresTheButtonsAndASecondTabReplacesTheFirst) {
    Raise(2, kGroupA, ParentBag());
    Raise(2, kGroupA, ParentBag());
    // The first tab's element stays in the parent after the second is made, hence two children;
    // what is replaced is the tab the entry keeps for the group.
    ASSERT_EQ(zk::sim::ChildrenOf(m_spParent).size(), 2u);
    CJMComPtr<IZKElement> spOld = Button(L"AudioBtn", 0);
    CJMComPtr<IZKElement> spNew = Button(L"AudioBtn", 1);
    EXPECT_EQ(Raise(4, kGroupA, nullptr), S_OK);
    EXPECT_EQ(zk::sim::ListenersOf(spNew).events, 0u);
    EXPECT_EQ(Raise(4, kGroupB, nullptr), S_OK);  // no tab: nothing
    // Cleared so that anything found afterwards comes from the click on the unwired button.
    tiller::sim::ClearChatFrameEvents();
    zk::sim::Click(spNew);
    EXPECT_TRUE(tiller::sim::ChatFrameEvents().empty());
    EXPECT_TRUE(m_spService->starts.empty());
}

}  // namespace
