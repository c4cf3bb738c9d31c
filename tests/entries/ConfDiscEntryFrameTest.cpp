// The discussion entry in its chat windows: the chat-frame events by window type, the pop-tip
// count, the message heads and notices of interview discussions, the education bubble's close,
// the discussion handle and the sidebar's guide question.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ConfStubs.h"
#include "DiscFlagMgrLink.h"
#include "HostFixture.h"
#include "IConfDiscMemListNodeMgrLogic.h"
#include "entries/discussion/ConfDiscEntry.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/DiscussRemarkMgr.h"
#include "keelson/DiscussSim.h"
#include "keelson/HrDiscussServices.h"
#include "keelson/HrDiscussServicesSim.h"
#include "keelson/PresenceSim.h"
#include "keelson/ServicesSim.h"
#include "keelson/UserSettings.h"
#include "keelson/sim.h"
#include "signalling/ConfEntryServiceMgr.h"
#include "tiller/ChatFrameMgr.h"
#include "tiller/ChatFrameMgrSim.h"
#include "vovido/BubbleTipSim.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;
using keelson::sim::HrServiceCall;

// The signed-in account. The head test also uses the number 10001 as a sender with bSelfMsg FALSE
// and still expects a custom head, so the message's flag decides whether a message is the user's
// own, not a comparison with this account.
constexpr DWORD kSelf = 10001;
// The fixture gives this discussion confState 2 and kPlainDisc confState 0. Nearly every test here
// runs the same call on both to show that the interview handling depends on that state.
constexpr DWORD kHrDisc = 40004;
constexpr DWORD kPlainDisc = 40005;
constexpr DWORD kSender = 20002;
// Must stay equal to the value name the entry writes: PopTips() reads the count back through it,
// and the unreadable store's test spells the same name out in its expected text.
constexpr LPCWSTR kPopTips = L"c_Registry_SS_dwDiscEntryPopTips";

// Builds an entry on simulated services, with one interview discussion and one plain one. Tests
// call the entry's methods directly and look at the simulators' records; Initialize() is not
// called here, unlike in the other entry fixture.
class ConfDiscEntryFrameTest : public HostFixture {
public:
    // The services are registered before the entry is made, so they can be found from its
    // construction on. The simulators' state lives outside the fixture, hence the clearing first:
    // records of an earlier test would otherwise appear in HrServiceCalls() or DiscussCalls().
    ConfDiscEntryFrameTest() {
        keelson::sim::ClearHrServiceCalls();
        keelson::sim::ResetDiscussMgr();
        keelson::sim::ClearDiscussCalls();
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::SetOnline(kSelf, true);
        Core().RegisterService(com::IidOf<IDiscussMgr>(), keelson::sim::NewDiscussMgr());
        Core().RegisterService(com::IidOf<IDiscussRemarkMgr>(), keelson::sim::NewDiscussRemarkMgr());
        Core().RegisterService(com::IidOf<IHrDiscussFrameService>(), keelson::sim::NewHrDiscussFrameService());
        Core().RegisterService(com::IidOf<IHrDiscussStateService>(), keelson::sim::NewHrDiscussStateService());
        // The store is kept in a member as well as registered, so PopTips() reads the very object
        // the entry finds through the core.
        m_spRegistry = com::QueryTo<IRegistryService>(keelson::sim::NewRegistryService().p());
        Core().RegisterService(com::IidOf<IRegistryService>(), m_spRegistry);
        com::MakeObject(m_spEntryServiceMgr);
        Core().RegisterService(com::IidOf<IConfEntryServiceMgr>(), m_spEntryServiceMgr->GetUnknown());
        Discussion(kHrDisc, 2);
        Discussion(kPlainDisc, 0);
        com::MakeObject(m_spEntry);
    }
    // The entry goes first, while the core still runs, because its teardown takes back the
    // registrations it made with the host. Only then is the core shut down and the simulators'
    // state cleared for the next test.
    ~ConfDiscEntryFrameTest() override {
        m_spEntry = nullptr;
        Core().Shutdown();
        keelson::sim::ClearHrServiceCalls();
        keelson::sim::ResetDiscussMgr();
        zk::sim::ResetElements();
    }

    // The kind is stored as confState, where 2 means an interview discussion. The discussion is
    // marked as existing in a separate call, since the info alone does not say so.
    static void Discussion(DWORD dwUin, INT nKind) {
        keelson::sim::DiscussInfo info;
        info.confState = nKind;
        info.confAttr = 0;
        keelson::sim::SetDiscussInfo(dwUin, info);
        keelson::sim::SetDiscussExist(dwUin, true);
    }
    // An empty optional leaves nChatFrameType out of the bag altogether. That differs from passing
    // 0, which is a buddy window and is accepted.
    static CJMComPtr<IJMData> Bag(std::optional<INT> frameType) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (frameType) spBag->SetInt("nChatFrameType", *frameType);
        return spBag;
    }
    // A failed read counts as 0, the state before any pop-tip. The preset 99 is no count the tests
    // expect, so a read that succeeds without filling in the value shows up as a mismatch.
    DWORD PopTips() {
        DWORD dw = 99;
        if (FAILED(m_spRegistry->GetDWord(kPopTips, &dw, 0))) return 0;
        return dw;
    }

    CConfDiscEntry& Entry() { return *m_spEntry; }

    CJMComPtr<IRegistryService> m_spRegistry;
    CJMComPtr<com::CComObjectNoLock<CConfEntryServiceMgr>> m_spEntryServiceMgr;
    // Cleared in the destructor's body. Left to the member's own destruction, the entry would be
    // released after Core().Shutdown().
    CJMComPtr<com::CComObjectNoLock<CConfDiscEntry>> m_spEntry;
};

// The window type is what decides the result: 3 and 0 are accepted with S_OK, while 1, 2 and a
// missing type give S_FALSE, whichever of the six events arrives.
TEST_F(ConfDiscEntryFrameTest, EventsActOnlyInDiscussionAndBuddyWindows) {
    struct Case {
        const char* name;
        std::optional<INT> frameType;
        HRESULT hr;
    } cases[] = {
        {"discussion window", 3, S_OK},
        {"buddy window", 0, S_OK},
        {"group window", 1, S_FALSE},
        {"temporary chat", 2, S_FALSE},
        {"no frame type", std::nullopt, S_FALSE},
    };
    for (const Case& c : cases) {
        // These are the six events the entry registers for. Five window cases times six events
        // make thirty calls, all on the plain discussion so that no interview handling mixes in.
        for (INT nEvent : {15, 58, 16, 14, 61, 65}) {
            SCOPED_TRACE(std::string(c.name) + ", event " + std::to_string(nEvent));
            EXPECT_EQ(Entry().OnChatFrameEvent(kPlainDisc, nEvent, Bag(c.frameType)), c.hr);
        }
    }
    // A missing bag is answered like a bag without a frame type, so the pointer has to be tested
    // before the type is read.
    EXPECT_EQ(Entry().OnChatFrameEvent(kPlainDisc, 15, nullptr), S_FALSE);
}

TEST_F(ConfDiscEntryFrameTest, ThePopTipCountStopsAtTwo) {
    // Four openings in a row: the stored count goes from 0 to 1, then to 2, and the third and
    // fourth leave it at 2.
    for (DWORD expected : {1u, 2u, 2u, 2u}) {
        Entry().OnChatFrameEvent(kPlainDisc, 15, Bag(3));
        EXPECT_EQ(PopTips(), expected);
    }
    Entry().OnChatFrameEvent(kPlainDisc, 15, Bag(0));
    Entry().OnChatFrameEvent(kPlainDisc, 16, Bag(3));
    EXPECT_EQ(PopTips(), 2u) << "only event 15 of a discussion window counts";
}

// The count is read from the store on each event and not remembered by the entry. With reads that
// fail, each event starts from 0 and writes 1 again; a remembered count would have written 2 the
// second time.
TEST_F(ConfDiscEntryFrameTest, AStoreThatCannotBeReadCountsFromZeroEachTime) {
    // A store whose reads fail and whose writes are recorded.
    class CUnreadableStore : public com::CComObjectRootEx, public IRegistryService {
    public:
        FOLIO_COM_MAP(CUnreadableStore, IRegistryService)
        HRESULT STDMETHODCALLTYPE GetDWord(LPCWSTR, DWORD*, DWORD) override { return E_FAIL; }
        // Name and value are joined into one text, such as "c_Registry_SS_dwDiscEntryPopTips=1",
        // so a single comparison checks both, along with the number and order of the writes.
        HRESULT STDMETHODCALLTYPE SetDWord(LPCWSTR pszKey, DWORD dwValue, DWORD) override {
            writes.push_back(std::wstring(pszKey) + L"=" + std::to_wstring(dwValue));
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE GetString(LPCWSTR, BSTR*, DWORD) override { return E_FAIL; }
        HRESULT STDMETHODCALLTYPE SetString(LPCWSTR, LPCWSTR, DWORD) override { return E_FAIL; }
        HRESULT STDMETHODCALLTYPE GetOneTimeFlag(BOOL*) override { return E_FAIL; }
        HRESULT STDMETHODCALLTYPE SetOneTimeFlag(BOOL) override { return E_FAIL; }
        std::vector<std::wstring> writes;
    };
    CJMComPtr<com::CComObjectNoLock<CUnreadableStore>> spStore;
    com::MakeObject(spStore);
    // This takes the place of the fixture's store after the entry was built. The writes expected
    // below therefore also show that the entry looks the service up at the event and does not hold
    // on to an earlier one. PopTips() would still read the old store.
    Core().RegisterService(com::IidOf<IRegistryService>(), static_cast<IRegistryService*>(spStore.p()));
    Entry().OnChatFrameEvent(kPlainDisc, 15, Bag(3));
    Entry().OnChatFrameEvent(kPlainDisc, 15, Bag(3));
    EXPECT_EQ(spStore->writes, (std::vector<std::wstring>{L"c_Registry_SS_dwDiscEntryPopTips=1",
                                                          L"c_Registry_SS_dwDiscEntryPopTips=1"}))
        << "a failed read leaves the preset 0";
}

// Event 14 lets the entry change a message's head before it is shown. All of these must hold: an
// interview discussion, bSelfMsg FALSE and a sender other than 10000. The neighbouring number
// 10001 shows that the exclusion is one exact value and not a range.
TEST_F(ConfDiscEntryFrameTest, OtherSendersInInterviewDiscussionsGetTheirOwnHead) {
    // Just kSender gets a show name. Sender 10001 has none, yet still gets the custom head.
    keelson::sim::SetDiscussMemShowName(kHrDisc, kSender, L"Candidate Lee");
    struct Case {
        const char* name;
        DWORD dwDisc;
        DWORD dwSender;
        BOOL bSelf;
        bool custom;
    } cases[] = {
        {"another sender in an interview", kHrDisc, kSender, FALSE, true},
        {"the user's own message", kHrDisc, kSender, TRUE, false},
        {"sender 10000", kHrDisc, 10000, FALSE, false},
        {"sender 10001", kHrDisc, 10001, FALSE, true},
        {"no interview", kPlainDisc, kSender, FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJMComPtr<IJMData> spBag = Bag(3);
        CJMComPtr<IJMData> spMsg;
        // The message is a child bag inside the event's bag. The entry writes the head fields into
        // the child, where spMsg sees them, and the sender's names into the outer bag.
        spBag->NewData("iMsgData", &spMsg);
        spMsg->SetBool("bSelfMsg", c.bSelf);
        spMsg->SetDWord("dwSenderUin", c.dwSender);
        // The result is S_OK with or without a custom head, so it tells the caller nothing about
        // the choice; bCustomMsgHead does.
        EXPECT_EQ(Entry().OnChatFrameEvent(c.dwDisc, 14, spBag), S_OK);
        // Both start as the opposite of what a custom head gives, so a variable that was not
        // filled in cannot pass.
        BOOL bCustom = FALSE, bPicClick = TRUE;
        spMsg->GetBool("bCustomMsgHead", &bCustom);
        EXPECT_EQ(bCustom != FALSE, c.custom);
        if (!c.custom) {
            // HasField reports absence as S_FALSE, which is a success code. Testing it with
            // SUCCEEDED would take a missing field for a present one.
            EXPECT_EQ(spBag->HasField("strSenderShowName"), S_FALSE);
            continue;
        }
        spMsg->GetBool("bHeadPicEnableClick", &bPicClick);
        EXPECT_FALSE(bPicClick);
        CJMComPtr<IJMData> spHead;
        // An assertion rather than an expectation, since the head bag is used right after and
        // would be null on failure.
        ASSERT_EQ(spMsg->GetData("dataCustomMsgHead", &spHead), S_OK);
        CJMBSTR bsFormat;
        spHead->GetString("strMsgHeadFormat", &bsFormat);
        EXPECT_STREQ(bsFormat.m_str, L"$Nick$ $Time$");
        CJMBSTR bsForce, bsShow;
        spBag->GetString("bsShowNameByForce", &bsForce);
        spBag->GetString("strSenderShowName", &bsShow);
        const wchar_t* pszName = c.dwSender == kSender ? L"Candidate Lee" : L"";
        EXPECT_STREQ(bsForce.m_str, pszName);
        EXPECT_STREQ(bsShow.m_str, pszName);
    }
}

// Event 61 sends frameReady and event 16 sends frameState, both for the interview alone. The last
// number of frameState depends on the window: 0 for the discussion window (type 3) and 1 for the
// buddy window (type 0).
TEST_F(ConfDiscEntryFrameTest, InterviewFrameNoticesAndTheTimerByDiscussion) {
    Entry().OnChatFrameEvent(kHrDisc, 61, Bag(3));
    Entry().OnChatFrameEvent(kPlainDisc, 61, Bag(3));
    Entry().OnChatFrameEvent(kHrDisc, 16, Bag(3));
    Entry().OnChatFrameEvent(kHrDisc, 16, Bag(0));
    // Four events give three records, because event 61 of the plain discussion sends nothing. The
    // comparison also fixes their order.
    EXPECT_EQ(keelson::sim::HrServiceCalls(), (std::vector<HrServiceCall>{
                                                  {L"frameReady", {kHrDisc, 1}},
                                                  {L"frameState", {14, kHrDisc, 0}},
                                                  {L"frameState", {14, kHrDisc, 1}},
                                              }));
    // The test clock is moved to just before the limit and then by one more millisecond: nothing
    // at 499, the write at 500. The flag manager's log line serves as proof that it ran.
    Advance(499);
    EXPECT_FALSE(HasLog(L"", L"[CDiscFlagMgr::WriteHrConfInfo]|uConfUin[40004]"));
    Advance(1);
    EXPECT_TRUE(HasLog(L"", L"[CDiscFlagMgr::WriteHrConfInfo]|uConfUin[40004]"))
        << "500 ms after the interview frame was built";
    EXPECT_FALSE(HasLog(L"", L"[CDiscFlagMgr::WriteHrConfInfo]|uConfUin[40005]"));
}

TEST_F(ConfDiscEntryFrameTest, EventFifteenClosesAShownBubbleWhileTheFrameManagerSaysSo) {
    // The alias lets the bubble load its layout from the test resources. It is process-wide state,
    // so it is set back at the end of the test.
    zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
    CJMComPtr<IZKFrame> spChat = zk::sim::NewFrame(L"ChatFrame");
    CJMComPtr<IZKElement> spAnchor =
        zk::sim::NewTypedElement(L"button", L"{E2A2BE5A-ED5F-4B2E-BC4A-54A90073783B}", spChat);
    Entry().EducationMgr().SetTarget(spChat, FALSE);
    Entry().EducationMgr().StartIfIdle();
    // Without a bubble on screen the checks below would prove nothing, so the test stops here if
    // it did not open.
    ASSERT_TRUE(Entry().EducationMgr().IsShowing());

    Core().RegisterService(com::IidOf<ChatFrameMgr>(), tiller::sim::NewChatFrameMgr(false));
    // Account 10002 has no discussion set up, and the window is a buddy's. Whether the bubble
    // closes thus depends on the frame manager's state and not on the discussion.
    EXPECT_EQ(Entry().OnChatFrameEvent(kSelf + 1, 15, Bag(0)), S_OK);
    EXPECT_TRUE(Entry().EducationMgr().IsShowing()) << "the manager's state is FALSE";

    // Swapping the service between two events works because the entry asks for the frame manager
    // when the event arrives.
    Core().RegisterService(com::IidOf<ChatFrameMgr>(), tiller::sim::NewChatFrameMgr(true));
    // Closing the bubble turns the result into S_FALSE, although the same event in the same window
    // gave S_OK a moment ago.
    EXPECT_EQ(Entry().OnChatFrameEvent(kSelf + 1, 15, Bag(0)), S_FALSE);
    EXPECT_FALSE(Entry().EducationMgr().IsShowing());
    zk::sim::SetXtmlAlias(L"Folioxtml:", "");
}

// The entry supplies a handle of its own when the discussion is an interview and no earlier
// listener has set the handled flag. In the other cases it returns S_OK with no handle and makes
// no discussion call.
TEST_F(ConfDiscEntryFrameTest, TheHandleOfInterviewDiscussionsOnly) {
    struct Case {
        const char* name;
        DWORD dwDisc;
        BOOL bHandledBefore;
        bool taken;
    } cases[] = {
        {"interview", kHrDisc, FALSE, true},
        {"already taken", kHrDisc, TRUE, false},
        {"no interview", kPlainDisc, FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keelson::sim::ClearDiscussCalls();
        CJMComPtr<IUnknown> spHandle;
        // An in and out value: the entry reads it to see whether another listener has already
        // answered, and sets it when it answers itself.
        BOOL bHandled = c.bHandledBefore;
        EXPECT_EQ(Entry().OnGetDiscussHandle(c.dwDisc, &spHandle, &bHandled), S_OK);
        EXPECT_EQ(spHandle != nullptr, c.taken);
        if (!c.taken) {
            EXPECT_TRUE(keelson::sim::DiscussCalls().empty());
            continue;
        }
        EXPECT_TRUE(bHandled);
        EXPECT_TRUE(com::QueryTo<IJMDiscussHandle>(spHandle.p()));
        ASSERT_FALSE(keelson::sim::DiscussCalls().empty());
        // Creating the handle asks for the names first. Just the first call is pinned down, so
        // others may follow it; the list was cleared at the top of the loop, so the first one
        // belongs to this case.
        EXPECT_EQ(keelson::sim::DiscussCalls().front(), (keelson::sim::DiscussCall{L"prepareNames", kHrDisc, 0, L"Orb", 0}));
    }

    // The contact picker follows the same rule: an interview gets a bag with two flags and is
    // marked handled, while a plain discussion gets no bag at all.
    for (DWORD dwDisc : {kHrDisc, kPlainDisc}) {
        SCOPED_TRACE(dwDisc);
        CJMComPtr<IJMData> spInfo;
        BOOL bHandled = FALSE;
        EXPECT_EQ(Entry().GetSelectContactCtrlInfo(dwDisc, &spInfo, &bHandled), S_OK);
        EXPECT_EQ(bHandled != FALSE, dwDisc == kHrDisc);
        if (dwDisc != kHrDisc) {
            EXPECT_FALSE(spInfo);
            continue;
        }
        BOOL bOnlyName = FALSE, bNoShare = FALSE;
        spInfo->GetBool("bOnlyShowName", &bOnlyName);
        spInfo->GetBool("bDiscussAddPopupMenuDisableShare", &bNoShare);
        EXPECT_TRUE(bOnlyName);
        EXPECT_TRUE(bNoShare);
    }
}

// Two results are told apart here: whether the entry takes the upload over, and whether names are
// queried. An account that is already a member leads to a query but leaves the upload to the host.
TEST_F(ConfDiscEntryFrameTest, MembersAddedToAnInterviewGoThroughTheFlagManager) {
    // Account 50005 is in neither list, which makes it the new member in the cases below.
    keelson::sim::SetDiscussMembers(kHrDisc, {kSelf, kSender});
    keelson::sim::SetDiscussMembers(kPlainDisc, {kSelf, kSender});
    // Builds the nested shape the entry expects: an array whose first item is a bag, with the
    // accounts in its arMemsUin array. For an empty list that inner array is still there but has
    // no items.
    auto request = [](std::vector<DWORD> accounts) {
        CJMComPtr<IJMArray> spRequest;
        Util::Data::CreateJMArray(&spRequest);
        CJMComPtr<IJMData> spFirst = Util::Data::NewData();
        CJMComPtr<IJMArray> spUins;
        spFirst->NewArray("arMemsUin", &spUins);
        for (DWORD dw : accounts) spUins->AddDWord(dw);
        spRequest->AddData(spFirst);
        return spRequest;
    };
    struct Case {
        const char* name;
        DWORD dwDisc;
        std::vector<DWORD> accounts;
        bool handled;
        bool queried;
    } cases[] = {
        {"a new member of an interview", kHrDisc, {50005}, true, true},
        {"only members already in it", kHrDisc, {kSender}, false, true},
        {"no accounts", kHrDisc, {}, false, false},
        {"no interview", kPlainDisc, {50005}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keelson::sim::ClearDiscussCalls();
        BOOL bHandled = FALSE;
        EXPECT_EQ(Entry().UpLoadDiscMember(c.dwDisc, request(c.accounts), nullptr, &bHandled), S_OK);
        EXPECT_EQ(bHandled != FALSE, c.handled);
        // Looks through all recorded calls, because the query need not be the first or the only
        // one.
        bool queried = false;
        for (const auto& call : keelson::sim::DiscussCalls())
            queried = queried || call == keelson::sim::DiscussCall{L"queryNames", c.dwDisc, kSelf, L"", 0};
        EXPECT_EQ(queried, c.queried);
    }
    BOOL bHandled = TRUE;
    keelson::sim::ClearDiscussCalls();
    EXPECT_EQ(Entry().UpLoadDiscMember(kHrDisc, request({50005}), nullptr, &bHandled), S_OK);
    EXPECT_TRUE(keelson::sim::DiscussCalls().empty()) << "handled already";
    // Neither the request nor the flag pointer is given, and the call must still return S_OK, so
    // both have to be tested before use.
    EXPECT_EQ(Entry().UpLoadDiscMember(kHrDisc, nullptr, nullptr, nullptr), S_OK);
}

// A session whose logic answers event 84 with a frame and a point, or with nothing.
class CGuideSession : public folio::test::CConfSessionStub {
public:
    // Left null, it plays a session in which no logic answers: the event is recorded but the bag
    // stays as it was.
    CJMComPtr<IZKFrame> spFrame;
    std::vector<LONG> events;
    // The result is S_OK in both situations, so the caller has to look into the bag for a frame to
    // learn whether anything answered.
    HRESULT STDMETHODCALLTYPE FireEvent(LONG nEvent, IJMData* pData) override {
        events.push_back(nEvent);
        if (spFrame && pData != nullptr) {
            pData->SetPtr("pShowEduTipFrame", spFrame);
            pData->SetInt("nShowEduTipPointX", 12);
            pData->SetInt("nShowEduTipPointY", 34);
        }
        return S_OK;
    }
};

class CGuideService : public folio::test::CConfServiceStub {
public:
    CJMComPtr<IConfSession> spSession;
    // Answers for one pair alone, kPlainDisc with session type 1, which also checks that the entry
    // asks with the discussion type. The out pointer is cleared first so that a failure leaves
    // null.
    HRESULT STDMETHODCALLTYPE GetSession(DWORD dwUin, LONG nType, IConfSession** pp) override {
        *pp = nullptr;
        if (!spSession || dwUin != kPlainDisc || nType != 1) return E_FAIL;
        return spSession.CopyTo(pp);
    }
};

// Walks down the entry's checks one at a time: no flag pointer gives E_FAIL; no service or no
// session gives S_FALSE; a session without a frame gives S_OK unhandled; a frame gives the bubble
// and sets the flag.
TEST_F(ConfDiscEntryFrameTest, TheSidebarGuideShowsWhereTheSessionsLogicSays) {
    BOOL bHandled = FALSE;
    EXPECT_EQ(Entry().QueryOtherDisUIShowAddMemBtnEdu(kPlainDisc, nullptr), E_FAIL);
    EXPECT_EQ(Entry().QueryOtherDisUIShowAddMemBtnEdu(kPlainDisc, &bHandled), S_FALSE) << "no conference service";

    CJMComPtr<com::CComObjectNoLock<CGuideService>> spService;
    CJMComPtr<com::CComObjectNoLock<CGuideSession>> spSession;
    com::MakeObject(spService);
    com::MakeObject(spSession);
    Core().RegisterService(com::IidOf<IConfService>(), static_cast<IConfService*>(spService.p()));
    EXPECT_EQ(Entry().QueryOtherDisUIShowAddMemBtnEdu(kPlainDisc, &bHandled), S_FALSE) << "no session";

    spService->spSession = static_cast<IConfSession*>(spSession.p());
    vovido::sim::ClearGuideBubbles();
    EXPECT_EQ(Entry().QueryOtherDisUIShowAddMemBtnEdu(kPlainDisc, &bHandled), S_OK);
    EXPECT_FALSE(bHandled) << "no logic gave a frame";
    EXPECT_TRUE(vovido::sim::GuideBubbles().empty());

    spSession->spFrame = zk::sim::NewFrame(L"AddMemberFrame");
    EXPECT_EQ(Entry().QueryOtherDisUIShowAddMemBtnEdu(kPlainDisc, &bHandled), S_OK);
    EXPECT_TRUE(bHandled);
    // One event 84 comes from the call without a frame and one from the call with it. The three
    // calls before them ended before reaching a session.
    EXPECT_EQ(spSession->events, (std::vector<LONG>{84, 84}));
    const auto bubbles = vovido::sim::GuideBubbles();
    // Two calls reached the session but just the second had a frame to show the bubble at. Its
    // point, 12 and 34, arrives unchanged from the session's bag.
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0].tipName, L"AV_Discuss_NewAddUserBtn");
    EXPECT_EQ(bubbles[0].frameName, L"AddMemberFrame");
    EXPECT_EQ(bubbles[0].x, 12);
    EXPECT_EQ(bubbles[0].y, 34);
}

// The interview window's opening and closing reach the discussion's node manager.
class CNodeMgrCalls : public com::CComObjectRootEx, public com::IDispatchImpl<IConfDiscMemListNodeMgrLogic> {
public:
    FOLIO_COM_MAP(CNodeMgrCalls, IConfDiscMemListNodeMgrLogic)
    std::vector<std::string> calls;
    HRESULT STDMETHODCALLTYPE InitNodeMgr(DWORD, IConfSession*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE StartNodeExt() override {
        calls.push_back("start");
        return S_OK;
    }
    // The flag becomes part of the text, so "stop 1" in the expected list means a forced stop.
    HRESULT STDMETHODCALLTYPE StopNodeExt(BOOL bForce) override {
        calls.push_back("stop " + std::to_string(bForce));
        return S_OK;
    }
};

// Stands in for the flag manager's link. GetMemListNodeMgr is the one method with an effect; the
// others just satisfy the interface.
class CNodeMgrLink : public IDiscFlagMgrLink {
public:
    CJMComPtr<com::CComObjectNoLock<CNodeMgrCalls>> mgr;
    std::vector<DWORD> asked;
    void OnSessionBegin(DWORD) override {}
    BOOL GetConfId(ULONGLONG, IConfJobSink*) override { return FALSE; }
    void SetHrDiscRight(ULONGLONG, BOOL) override {}
    void SetHrDiscInfo(ULONGLONG, ULONGLONG, const CJMStringW&, const CJMStringW&, const CJMStringW&) override {}
    // Hands out the same manager for any discussion, so leaving plain discussions alone has to be
    // the entry's own decision. The member mgr must be filled before the first call, since it is
    // used here without a test.
    BOOL GetMemListNodeMgr(DWORD dwDiscUin, CJMComPtr<IUnknown>* ppMgr) override {
        asked.push_back(dwDiscUin);
        *ppMgr = mgr->GetUnknown();
        return TRUE;
    }
};

TEST_F(ConfDiscEntryFrameTest, InterviewWindowStartsAndStopsTheNodeManager) {
    CNodeMgrLink link;
    com::MakeObject(link.mgr);
    // A plain pointer to a local object is installed, so it must be taken out again before this
    // test returns.
    Folio::SetDiscFlagMgrLink(&link);
    Entry().OnChatFrameEvent(kPlainDisc, 15, Bag(3));
    Entry().OnChatFrameEvent(kPlainDisc, 16, Bag(3));
    EXPECT_TRUE(link.mgr->calls.empty()) << "a plain discussion keeps its manager as the conference has it";
    // Two openings give two starts, so the entry passes each one on without checking for a repeat.
    // Event 16 from the buddy window (type 0) stops nothing; the one from the discussion window
    // does, with force.
    Entry().OnChatFrameEvent(kHrDisc, 15, Bag(3));
    Entry().OnChatFrameEvent(kHrDisc, 15, Bag(3));
    Entry().OnChatFrameEvent(kHrDisc, 16, Bag(0));
    Entry().OnChatFrameEvent(kHrDisc, 16, Bag(3));
    EXPECT_EQ(link.mgr->calls, (std::vector<std::string>{"start", "start", "stop 1"}));
    Folio::SetDiscFlagMgrLink(nullptr);
    // Without a link the event must still be survivable. The manager object is alive in this
    // scope, so its unchanged three records show that nothing reached it.
    Entry().OnChatFrameEvent(kHrDisc, 15, Bag(3));
    EXPECT_EQ(link.mgr->calls.size(), 3u);
}

}  // namespace
