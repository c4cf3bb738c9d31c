// The conference service's host events: conference events, chat-window events and the close
// question, conference links, audio/video session events, a buddy's forced close and the own
// presence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "signalling/ConfParam.h"
#include "IAVGSessionExtEvt.h"
#include "IJMConferenceEventExt.h"
#include "KnownIds.h"
#include "ReportRecorder.h"
#include "ServiceCommandsFixture.h"
#include "calyx/AVCommEventExt.h"
#include "hearth/JMBSTR.h"
#include "keelson/DataRouteFilterExt.h"
#include "keelson/DiscussMgr.h"
#include "vovido/MessageBox.h"
#include "vovido/ChatFrameSim.h"

namespace {

using folio::test::CCmdSession;
using folio::test::ServiceCommandsTest;

using folio::test::kConfLinkId;

using CReportListener = folio::test::CReportRecorder;

// Raises host events the way the host does, through its extension points, and gives back what the
// service wrote into the result, the flag or the bag.
class ConfServiceHostEventsTest : public ServiceCommandsTest {
public:
    // OnConfEvt through the host's conference-event point.
    HRESULT ConfEvt(DWORD dwUin, DWORD dwType, DWORD dwEvent, IJMData* pData, BOOL* pbHandled) {
        // Touches the service first, so that it exists and can hear the broadcast.
        Service();
        // Stays E_UNEXPECTED when no listener is reached, which none of the tests expects, so an
        // event that gets lost is noticed.
        HRESULT hr = E_UNEXPECTED;
        Broadcast<IJMConferenceEventExt>(L"OnConfEvt", [&](IJMConferenceEventExt* p) {
            hr = p->OnConfEvt(dwUin, dwType, dwEvent, pData, pbHandled);
        });
        return hr;
    }
    // A chat-window event with its chat type, as the host raises it.
    CJMComPtr<IJMData> ChatEvent(DWORD dwUin, INT nChatType, INT nEvent, INT nKey = 0) {
        Service();
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nChatFrameType", nChatType);
        // A key of 0 leaves the field out, so events that are not key presses do not carry one.
        if (nKey != 0) spBag->SetInt("nVKeyValue", nKey);
        vovido::sim::RaiseChatFrameEvent(CoreInterface(), dwUin, nEvent, spBag);
        return spBag;
    }
    // The preset 7 is neither TRUE nor FALSE, so a result of 7 means that the service left the
    // question alone.
    BOOL AskCanClose(DWORD dwUin, INT nChatType, BOOL bAsk) {
        Service();
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nChatType", nChatType);
        const std::vector<BOOL> answers =
            vovido::sim::AskChatFrameListenersOnce(CoreInterface(), dwUin, spBag, bAsk, 7);  // 7: the preset
        // An ASSERT cannot be used in a function that returns a value, so an empty list is
        // recorded as a failure and the preset is returned in place of reading answers[0].
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? 7 : answers[0];
    }
};

TEST_F(ConfServiceHostEventsTest, BeginConfStartsAudioForAChatWordAndAScreenShareOtherwise) {
    EXPECT_EQ(ConfEvt(0, 3, 1, nullptr, nullptr), E_INVALIDARG);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    // "ChatWord" picks the application: with it the new session starts 1, without it 4, as the
    // second half shows.
    spBag->SetBool("ChatWord", TRUE);
    BOOL bHandled = FALSE;
    EXPECT_EQ(ConfEvt(kGroupUin, 3, 1, spBag, &bHandled), S_OK);
    EXPECT_TRUE(bHandled);
    // m_made holds the sessions that the service created itself, in order, unlike those that a
    // test puts in place with Session.
    ASSERT_EQ(m_made.size(), 1u);
    EXPECT_EQ(m_made[0]->starts, (std::vector<LONG>{1}));

    // Set back to FALSE, so the check after the blocked start shows that the event did not claim
    // to have handled it.
    bHandled = FALSE;
    EXPECT_EQ(ConfEvt(kDiscUin, 1, 1, Util::Data::NewData(), &bHandled), CONF_E_START_BLOCKED)
        << "the group's conference still holds the audio/video mutual exclusion";
    EXPECT_FALSE(bHandled);
    Service().CheckMutexAndPrompt(FALSE, tagConfSessionID(0, 0), 1);
    // After the call above and with the first session no longer running, the very request that was
    // blocked is accepted and makes a second session.
    m_made[0]->state = 0;
    EXPECT_EQ(ConfEvt(kDiscUin, 1, 1, Util::Data::NewData(), &bHandled), S_OK);
    EXPECT_TRUE(bHandled);
    ASSERT_EQ(m_made.size(), 2u);
    EXPECT_EQ(m_made[1]->starts, (std::vector<LONG>{4}));
}

TEST_F(ConfServiceHostEventsTest, MainPanelEventsReachOnlyARunningSession) {
    // The session is in the map but its state is 0, so the events below find it and must still
    // leave it alone.
    CCmdSession* pGroup = Session(kGroupUin, 3, 0);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    // Starts as TRUE, so FALSE after the call proves that the service wrote the flag and did not
    // just leave it.
    BOOL bHandled = TRUE;
    EXPECT_EQ(ConfEvt(kGroupUin, 3, 5, nullptr, &bHandled), S_OK);
    EXPECT_FALSE(bHandled);
    EXPECT_EQ(ConfEvt(kGroupUin, 3, 6, spBag, &bHandled), S_OK);
    EXPECT_FALSE(bHandled);
    EXPECT_TRUE(pGroup->events.empty());
    EXPECT_EQ(pGroup->postEvent73, 0);

    pGroup->state = 5;
    pGroup->mainPanelMode = TRUE;
    EXPECT_EQ(ConfEvt(kGroupUin, 3, 5, nullptr, &bHandled), S_OK);
    EXPECT_TRUE(bHandled);
    // Event 5 needs no bag: it reaches the session as its event 80. Event 6 instead asks the
    // session and puts the answer into the bag.
    EXPECT_EQ(pGroup->events, (std::vector<LONG>{80}));
    bHandled = FALSE;
    EXPECT_EQ(ConfEvt(kGroupUin, 3, 6, spBag, &bHandled), S_OK);
    EXPECT_TRUE(bHandled);
    BOOL bMode = FALSE;
    EXPECT_EQ(spBag->GetBool("bMainPanelMode", &bMode), S_OK);
    EXPECT_TRUE(bMode);
}

TEST_F(ConfServiceHostEventsTest, IsConfRunningNeedsTheOwnPresenceAndMembersInTheRoom) {
    // Without a bag there is nowhere to put the answer, so the call fails. The result here is
    // E_FAIL, where the start event gives E_INVALIDARG.
    EXPECT_EQ(ConfEvt(kGroupUin, 3, 7, nullptr, nullptr), E_FAIL);
    DWORD dwRoomID = 100;
    // Two conditions are varied: two members while online count as running; no members, or being
    // offline, do not.
    struct Case {
        const char* name;
        DWORD dwUsers;
        BOOL bOnline;
        BOOL bRunning;
    };
    for (const Case& c : {Case{"empty room", 0, TRUE, FALSE}, Case{"members", 2, TRUE, TRUE},
                          Case{"offline", 2, FALSE, FALSE}}) {
        SCOPED_TRACE(c.name);
        // The order matters: the room is filled after the presence is set, otherwise the reset
        // would wipe the members and the "members" case would fail.
        m_pKeepConnected->SetSelfOnline(c.bOnline);  // a presence change resets every room
        // The number is raised before use, so the three cases get the rooms 101, 102 and 103 and
        // none inherits a room from the case before.
        Room(kGroupUin, 3, 1, ++dwRoomID, c.dwUsers);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        BOOL bHandled = FALSE, bRunning = FALSE;
        EXPECT_EQ(ConfEvt(kGroupUin, 3, 7, spBag, &bHandled), S_OK);
        spBag->GetBool("bRunning", &bRunning);
        EXPECT_EQ(bRunning, c.bRunning);
        // For this event the handled flag follows the answer, so "not running" also leaves the
        // event open for others.
        EXPECT_EQ(bHandled, c.bRunning);
    }
}

TEST_F(ConfServiceHostEventsTest, SessionIconsFollowTheApplicationTheShareAndWhetherTheOwnSessionRuns) {
    // Just the two prefixes get a text. The tip names have none and come back as their own names,
    // which is why the table can list names as expected tips.
    hearth::sim::SetString(L"Folio", L"Conference_Tips_SelfInPrefix", L"[in] ");
    hearth::sim::SetString(L"Folio", L"Conference_Tips_SelfNotInPrefix", L"[out] ");
    // One room state and the names it must lead to. The share type separates the cases of
    // application 3: share 3 gives the ppt icons, 1 and 7 the screen share icons.
    struct Case {
        DWORD dwApp;
        DWORD dwShare;
        bool bRunning;
        const wchar_t* recent;
        const wchar_t* tip;
        const wchar_t* tab;
    };
    const Case cases[] = {
        {1, 0, true, L"recent_voice_ing-fs8.png", L"Conference_Tips_MultiAudio", L"tab_voice_ing-fs8.png"},
        {1, 0, false, L"recent_voice_other-fs8.png", L"Conference_Tips_MultiAudio", L"tab_voice_other-fs8.png"},
        {2, 0, true, L"recent_video_ing-fs8.png", L"Conference_Tips_MultiVideo", L"tab_video_ing-fs8.png"},
        {2, 0, false, L"recent_video_other-fs8.png", L"Conference_Tips_MultiVideo", L"tab_video_other-fs8.png"},
        {3, 1, true, L"recent_screenshare_ing-fs8.png", L"Conference_Tips_ScreenShare", L"tab_screenshare_ing-fs8.png"},
        {3, 7, false, L"recent_screenshare_other-fs8.png", L"Conference_Tips_WatchScreenShare",
         L"tab_screenshare_other-fs8.png"},
        {3, 3, true, L"recent_ppt_ing-fs8.png", L"Conference_Tips_PPTShare", L"tab_ppt_ing-fs8.png"},
        {3, 3, false, L"recent_ppt_other-fs8.png", L"Conference_Tips_WatchPPTShare", L"tab_ppt_other-fs8.png"},
    };
    CCmdSession* pGroup = Session(kGroupUin, 3, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dwApp) + "/" + std::to_string(c.dwShare) + (c.bRunning ? " in" : " other"));
        Room(kGroupUin, 3, c.dwApp, 9, 2, c.dwShare);
        // The room is the same for members and onlookers; the own session's state alone switches
        // between the "_ing" and "_other" icons and between the two prefixes.
        pGroup->state = c.bRunning ? 5 : 0;
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        BOOL bHandled = FALSE;
        ASSERT_EQ(ConfEvt(kGroupUin, 3, 8, spBag, &bHandled), S_OK);
        EXPECT_TRUE(bHandled);
        CJMStringW strRecent, strTip, strTab;
        Util::Data::GetJMDataStr(spBag, "bsSessionNodeIcon", strRecent);
        Util::Data::GetJMDataStr(spBag, "bsSessionNodeToolTip", strTip);
        Util::Data::GetJMDataStr(spBag, "bsTabNodeIcon", strTab);
        EXPECT_EQ(std::wstring(strRecent.GetString()), std::wstring(L"Foliores:Conference\\RecentPage\\") + c.recent);
        // For application 3, share 3, running, this is "[in] Conference_Tips_PPTShare"; not
        // running it is "[out] Conference_Tips_WatchPPTShare".
        EXPECT_EQ(std::wstring(strTip.GetString()), std::wstring(c.bRunning ? L"[in] " : L"[out] ") + c.tip);
        EXPECT_EQ(std::wstring(strTab.GetString()), std::wstring(L"Foliores:Conference\\SessionTab\\") + c.tab);
    }

    // A record without an application is an error, whereas a missing record, checked below for the
    // buddy, is S_OK and handled with no icon in the bag.
    Room(kGroupUin, 3, 0);  // no application: not valid
    EXPECT_EQ(ConfEvt(kGroupUin, 3, 8, Util::Data::NewData(), nullptr), E_FAIL);
    BOOL bHandled = FALSE;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    EXPECT_EQ(ConfEvt(kBuddyUin, 2, 8, spBag, &bHandled), S_OK);  // no room record at all
    EXPECT_TRUE(bHandled);
    EXPECT_NE(spBag->HasField("bsSessionNodeIcon"), S_OK);
}

TEST_F(ConfServiceHostEventsTest, ClosingTheChatWindowClosesTheSessionUnlessItKeepsToItsMainPanel) {
    // One state of room, session and settings. A running session is spared when the keep flag is
    // set and nUIMode is 2; the flag with mode 1 still closes it.
    struct Case {
        const char* name;
        bool bRoom;
        DWORD dwState;
        BOOL bKeepFlag;
        INT nUIMode;
        bool bClosed;
    };
    const Case cases[] = {
        {"no room record", false, 0, FALSE, 0, true},
        {"not running", true, 0, TRUE, 2, false},
        {"running", true, 5, FALSE, 2, true},
        {"kept in chat-window mode", true, 5, TRUE, 1, true},
        {"kept in main-panel mode", true, 5, TRUE, 2, false},
    };
    DWORD dwUin = kDiscUin;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Raised before use, so the loop starts one above kDiscUin and leaves that account without
        // a session for the event after the loop.
        ++dwUin;  // a discussion of its own for each case
        CCmdSession* pDisc = Session(dwUin, 1, c.dwState);
        tagConfGlobalInfo* pGlobal = nullptr;
        pDisc->room->GetGlobalInfo(&pGlobal);
        pGlobal->nUIMode = c.nUIMode;
        // Removed last, because the lines above still reach the UI mode through the session's
        // room.
        if (!c.bRoom) Service().RemoveRoomInfo(dwUin, 1, nullptr);
        // Index 2 is the flag that the service asks for; flagAsked below confirms that number.
        m_spAdapterMgr->flags[2] = c.bKeepFlag;

        // A discussion has chat type 3 but session type 1, so the service has to translate between
        // them to find the session. Event 16 is the close of the window.
        ChatEvent(dwUin, 3, 16);
        if (c.bClosed)
            EXPECT_EQ(pDisc->closes, (std::vector<std::pair<LONG, DWORD>>{{1000, 2}}));
        else
            EXPECT_TRUE(pDisc->closes.empty());
    }
    ASSERT_FALSE(m_spAdapterMgr->flagAsked.empty());
    EXPECT_EQ(m_spAdapterMgr->flagAsked[0].second, 2);
    // Event 15 for an account without a session: its effect checked here is the log line with the
    // account and the chat type.
    EXPECT_EQ(ChatEvent(kDiscUin, 3, 15)->HasField("nChatType"), S_OK);
    EXPECT_TRUE(HasLog(L"Calyx|ConfService", L"OnChatFrameEvt_CreateSession | dwUin=40001, nChatType=3"));
}

TEST_F(ConfServiceHostEventsTest, EscapeAsksTheDiscussionSessionOfThatAccountOnly) {
    // Account and chat type together must lead to the discussion. If the lookup went by number
    // alone, this group would answer the key and the field would appear.
    CCmdSession* pGroup = Session(kDiscUin, 3, 5);  // a group with the same number
    pGroup->mainPanelMode = TRUE;
    EXPECT_EQ(ChatEvent(kDiscUin, 3, 19, 27)->HasField("bNeedHandleMsg"), S_FALSE);
    EXPECT_EQ(pGroup->postEvent73, 0);

    CCmdSession* pDisc = Session(kDiscUin, 1, 5);
    // The session is asked but is not in main-panel mode, so the key is left to the chat window.
    pDisc->mainPanelMode = FALSE;
    EXPECT_EQ(ChatEvent(kDiscUin, 3, 19, 27)->HasField("bNeedHandleMsg"), S_FALSE);
    pDisc->mainPanelMode = TRUE;
    // Key 13 is Enter. It is dropped before the session is asked, which the final count confirms.
    EXPECT_EQ(ChatEvent(kDiscUin, 3, 19, 13)->HasField("bNeedHandleMsg"), S_FALSE);  // not Escape
    CJMComPtr<IJMData> spBag = ChatEvent(kDiscUin, 3, 19, 27);
    BOOL bNeed = FALSE;
    EXPECT_EQ(spBag->GetBool("bNeedHandleMsg", &bNeed), S_OK);
    EXPECT_TRUE(bNeed);
    // Two questions for the three keys sent to the discussion: Escape with the mode off and Escape
    // with it on.
    EXPECT_EQ(pDisc->postEvent73, 2);
}

TEST_F(ConfServiceHostEventsTest, TheChatWindowOfARunningSessionClosesOnlyWhenTheUserSaysSo) {
    hearth::sim::SetString(L"Folio", L"Conference_MsgBox_CloseConf", L"end the conference?");
    hearth::sim::SetString(L"Folio", L"Conference_QuitConf_ConfirmWording", L"end the interview?");
    EXPECT_EQ(AskCanClose(kGroupUin, 1, TRUE), 7) << "no session: the preset stays";
    CCmdSession* pGroup = Session(kGroupUin, 3, 0);
    EXPECT_EQ(AskCanClose(kGroupUin, 1, TRUE), 7) << "not running";
    pGroup->state = 5;
    // When asking is not allowed, a running session answers FALSE straight away, so the window
    // stays open without a box.
    EXPECT_EQ(AskCanClose(kGroupUin, 1, FALSE), FALSE);
    EXPECT_TRUE(vovido::sim::MessageBoxes().empty());

    // The answer has to be queued before the question, since the box returns it while AskCanClose
    // is still running.
    vovido::sim::QueueMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(AskCanClose(kGroupUin, 1, TRUE), FALSE);
    vovido::sim::QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(AskCanClose(kGroupUin, 1, TRUE), TRUE);
    const auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"end the conference?");
    EXPECT_EQ(boxes[0].caption, L"Conference_Tips_InfoTitle");
    // 0x41 is MB_OKCANCEL with MB_ICONINFORMATION, so the user can back out, which is the IDCANCEL
    // case above.
    EXPECT_EQ(boxes[0].uType, 0x41u);
    // Agreeing to close a plain group conference writes no tip; the interview below differs in
    // exactly this.
    EXPECT_TRUE(tiller::sim::MsgTips().empty());

    // An interview discussion: its own wording, and the interviewer's end tip on yes.
    Core().RegisterService(com::IidOf<IDiscussMgr>(), keelson::sim::NewDiscussMgr());
    // Turns the discussion into an interview before the question is asked; the wording and the tip
    // below both depend on it.
    keelson::sim::SetDiscussInfo(kDiscUin, {L"interview", 0, 2, 0});
    Session(kDiscUin, 1, 5);
    vovido::sim::ClearMessageBoxes();
    vovido::sim::QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(AskCanClose(kDiscUin, 3, TRUE), TRUE);
    ASSERT_EQ(vovido::sim::MessageBoxes().size(), 1u);
    EXPECT_EQ(vovido::sim::MessageBoxes()[0].text, L"end the interview?");
    EXPECT_EQ(tiller::sim::MsgTips(),
              (std::vector<tiller::sim::MsgTip>{{kDiscUin, 3, 2, L"Conference_Hr_EndTips_ForInterviewer", 0}}));
}

TEST_F(ConfServiceHostEventsTest, AConferenceLinkOpensItsAddressAndEveryOtherRouteIsPassedOn) {
    CJMComPtr<com::CComObjectNoLock<CReportListener>> spReports;
    com::MakeObject(spReports);
    Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, spReports->GetUnknown());
    CJMComPtr<IJMData> spLink = Util::Data::NewData();
    spLink->SetString("strLinkHttp", L"https://example.invalid/conf");
    Core().RegisterService(com::IidOf<ILinkUrlService>(), keelson::sim::NewLinkUrlService(spLink.p()));
    // The route manager answers S_FALSE and a link opened by the service gives S_OK, so the result
    // alone tells which of them dealt with the route.
    Core().RegisterService(com::IidOf<ILinkRouteMgr>(), keelson::sim::NewLinkRouteMgr(S_FALSE));
    Service();
    // Raises one route with the link id to test. The name stays the same for each call, so the id
    // and the link service decide the outcome.
    auto route = [&](REFGUID guidLink, IJMData* pBehavior) {
        CJMComPtr<IJMData> spData = Util::Data::NewData();
        spData->SetGUID("guidLink", guidLink);
        CJMBSTR bsRoute(L"strLinkRouteName");
        HRESULT hr = E_UNEXPECTED;
        Broadcast<IJMDataRouteFilterExt>(L"OnRouteData",
                                         [&](IJMDataRouteFilterExt* p) { hr = p->OnRouteData(bsRoute, spData, pBehavior); });
        return hr;
    };

    EXPECT_EQ(route(kConfLinkId, nullptr), S_OK);
    const auto opened = keelson::sim::OpenedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].url, L"https://example.invalid/conf");
    EXPECT_EQ(opened[0].nModifyLevel, 0);
    EXPECT_EQ(spReports->reports, (std::vector<std::wstring>{L"0X8006926"}));
    // An opened link stops here: had it been passed on as well, the route manager would have
    // recorded a call.
    EXPECT_TRUE(keelson::sim::RouteCalls().empty());

    CJMComPtr<IJMData> spBehavior = Util::Data::NewData();
    EXPECT_EQ(route(GUID_NULL, spBehavior), S_FALSE) << "the route manager's answer";
    ASSERT_EQ(keelson::sim::RouteCalls().size(), 1u);
    EXPECT_EQ(keelson::sim::RouteCalls()[0].route, L"strLinkRouteName");
    // The very same options bag must arrive, so that what the route manager writes into it gets
    // back to whoever raised the route.
    EXPECT_EQ(keelson::sim::RouteCalls()[0].spOptions.p(), spBehavior.p());

    // A link service without a link object passes the link on too.
    Core().RegisterService(com::IidOf<ILinkUrlService>(), keelson::sim::NewLinkUrlService(nullptr));
    // The right link id is not enough: with no link object there is no address to open, so the
    // count of opened addresses stays at 1 and the routed calls go to 2.
    EXPECT_EQ(route(kConfLinkId, nullptr), S_FALSE);
    EXPECT_EQ(keelson::sim::RouteCalls().size(), 2u);
    EXPECT_EQ(keelson::sim::OpenedUrls().size(), 1u);
    // Taken out again, so the listener does not stay registered after the test is over.
    Core().UnregisterExtension(com::IidOf<IReportExt>(), spReports->GetUnknown());
}

TEST_F(ConfServiceHostEventsTest, TheCloseOfTheLastStartedDiscussionIsReportedOnce) {
    CJMComPtr<IJMData> spRequest = Util::Data::NewData();
    CJMComPtr<CConfParam> spParam(new CConfParam(TRUE, spRequest));
    spParam->dwDiscId = kDiscUin;
    // Starting through the service, not with Session, is what makes it remember this discussion as
    // the last one started.
    ASSERT_EQ(Service().StartSession(tagConfSessionID(kDiscUin, 1), 1, nullptr, nullptr, spParam), S_OK);
    // Raises event 2, the close, with nothing but the account in the bag.
    auto closed = [&](DWORD dwUin) {
        CJMComPtr<IJMData> spInfo = Util::Data::NewData();
        spInfo->SetDWord("dwUin", dwUin);
        Broadcast<IAVGSessionExtEvt>(L"OnSessionEvt", [&](IAVGSessionExtEvt* p) { p->OnSessionEvt(2, spInfo); });
    };
    // A close of another account writes nothing and must not use up the remembered discussion, or
    // the next close would go unreported.
    closed(kGroupUin);
    EXPECT_FALSE(HasLog(L"ConfInterview", L"CConfService::CloseSession"));
    closed(kDiscUin);
    // The repeat checks that the first close made the service forget the discussion; the count
    // below would be 2 otherwise.
    closed(kDiscUin);
    EXPECT_EQ(CountLogs(L"ConfInterview", L"CConfService::CloseSession, dwUin[40001]"), 1u);
}

TEST_F(ConfServiceHostEventsTest, ABuddysForcedCloseClosesItsRunningSessionInPlace) {
    CCmdSession* pBuddy = Session(kBuddyUin, 2, 0);
    Service();
    // Starts from FALSE, so TRUE can come only from a listener that found a running session to
    // close.
    auto forced = [&]() {
        BOOL bHas = FALSE;
        Broadcast<IJMAVCommEventExt>(L"OnBuddyForceCloseSession",
                                     [&](IJMAVCommEventExt* p) { p->OnBuddyForceCloseSession(kBuddyUin, &bHas, 0); });
        return bHas;
    };
    EXPECT_FALSE(forced());
    EXPECT_TRUE(pBuddy->closes.empty());
    // State 4 is enough here, while most tests use 5, so the service must not compare with 5 alone
    // to see whether a session runs.
    pBuddy->state = 4;
    EXPECT_TRUE(forced());
    EXPECT_EQ(pBuddy->closes, (std::vector<std::pair<LONG, DWORD>>{{1000, 8}}));
    // Closed but still in the map, in contrast to CloseSession, which drops a session once its
    // room has ended.
    EXPECT_TRUE(HasSession(kBuddyUin, 2));
}

TEST_F(ConfServiceHostEventsTest, GoingOfflineClosesEverySessionOnceAndResetsButKeepsTheRooms) {
    // Three types and three states, one of them idle, to show that going offline does not pass
    // over sessions that are not running.
    CCmdSession* pGroup = Session(kGroupUin, 3, 5);
    CCmdSession* pDisc = Session(kDiscUin, 1, 2);
    CCmdSession* pIdle = Session(kBuddyUin, 2, 0);
    BOOL bGroupRunning = FALSE;
    Broadcast<IAVGSessionExtEvt>(L"OnIsAnyGroupSessionRunning",
                                 [&](IAVGSessionExtEvt* p) { p->OnIsAnyGroupSessionRunning(&bGroupRunning); });
    EXPECT_TRUE(bGroupRunning);

    m_pKeepConnected->SetSelfOnline(FALSE);
    // One pair in the list means closed exactly once. The doubles are read here although their
    // sessions have left the map, as the next loop checks.
    for (CCmdSession* p : {pGroup, pDisc, pIdle})
        EXPECT_EQ(p->closes, (std::vector<std::pair<LONG, DWORD>>{{1000, 5}}));
    for (auto [dwUin, nType] : {std::pair<DWORD, LONG>{kGroupUin, 3}, {kDiscUin, 1}, {kBuddyUin, 2}}) {
        SCOPED_TRACE(dwUin);
        EXPECT_FALSE(HasSession(dwUin, nType));
        CJMComPtr<IConfRoomInfo> spRoom;
        // The record must still be found: the room is reset to application 0 but not removed.
        ASSERT_EQ(Service().FindRoomInfo(dwUin, nType, &spRoom), S_OK);
        // Starts at 9, so the 0 below has to come from the room.
        DWORD dwAppType = 9;
        spRoom->get_AppType(&dwAppType);
        EXPECT_EQ(dwAppType, 0u);
    }
    // The flag is still TRUE from the first question, so FALSE afterwards proves that the service
    // answered again and wrote it.
    Broadcast<IAVGSessionExtEvt>(L"OnIsAnyGroupSessionRunning",
                                 [&](IAVGSessionExtEvt* p) { p->OnIsAnyGroupSessionRunning(&bGroupRunning); });
    EXPECT_FALSE(bGroupRunning);
}

}  // namespace
