// The invitation push entry: its intake, the refusal, the completion of discussions and
// one-to-one invitations, the automatic join and the delayed step report.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InvitePushFixture.h"
#include "tiller/ChatSession.h"
#include "keelson/ReportSim.h"
#include "win/Window.h"

namespace {

using namespace folio::test;
using calyx::sim::CsRequest;

class InvitePushEntryTest : public InvitePushFixture {};

// --- intake ------------------------------------------------------------------------------------

TEST_F(InvitePushEntryTest, EachIntakeCheckDecidesInItsOrder) {
    struct Case {
        const char* name;
        std::function<void(InvitePushFixture&)> setup;
        std::optional<InvitePush> push;  // none: no bag
        HRESULT hr;
        tagConfSessionID csid;
        bool bPending;
        std::size_t routes;    // of the chat
        const char* request;   // the job's operation sent, or "" for none
        bool bRefusalMessage;
    };
    auto switchOn = [](DWORD dwNumber) {
        return [dwNumber](InvitePushFixture&) { keelson::sim::SetAutoRefuseSetting(dwNumber, 1); };
    };
    auto none = [](InvitePushFixture&) {};
    const tagConfSessionID buddy(kBuddy, 2), discuss(kDiscuss, 1), group(kGroup, 3);
    InvitePush unknownPair = DiscussPush();
    unknownPair.dwVideoMode = 2;
    InvitePush oldGroup = GroupPush();
    InvitePush timelessGroup = GroupPush();
    timelessGroup.dwTime.reset();
    InvitePush shortReserve = BuddyPush();
    shortReserve.reserve = std::vector<BYTE>{0, 0, 0, 0};
    InvitePush zeroKind = BuddyPush(70002, 0);
    InvitePush noReserve = BuddyPush();
    noReserve.reserve.reset();
    const Case cases[] = {
        {"no bag", none, std::nullopt, E_INVALIDARG, buddy, false, 0, "", false},
        {"audio under switch 5", switchOn(5), BuddyPush(70002, 1), S_FALSE, buddy, false, 0, "", true},
        {"video under switch 6", switchOn(6), BuddyPush(70002, 2), S_FALSE, buddy, false, 0, "", true},
        {"share under switch 7", switchOn(7), BuddyPush(70002, 3), S_FALSE, buddy, false, 0, "", true},
        {"a 4-byte reserve is audio", switchOn(5), shortReserve, S_FALSE, buddy, false, 0, "", true},
        {"media kind 0 is audio", switchOn(5), zeroKind, S_FALSE, buddy, false, 0, "", true},
        {"no reserve is audio", switchOn(5), noReserve, S_FALSE, buddy, false, 0, "", true},
        {"switch 7 does not guard video", switchOn(7), BuddyPush(70002, 2), S_OK, buddy, true, 0,
         "QueryRoomID_Buddy", false},
        {"a refused discussion only answers S_FALSE", switchOn(5), DiscussPush(), S_FALSE, discuss, false, 0, "",
         false},
        {"a running conference", [](InvitePushFixture& f) { f.spService->SetSession(kBuddy, 2, 5); }, BuddyPush(),
         S_FALSE, buddy, false, 0, "", false},
        {"a session in state 0 is not running", [](InvitePushFixture& f) { f.spService->SetSession(kBuddy, 2, 0); },
         BuddyPush(), S_OK, buddy, true, 0, "QueryRoomID_Buddy", false},
        {"one-to-one asks for the room id", none, BuddyPush(), S_OK, buddy, true, 0, "QueryRoomID_Buddy", false},
        {"a discussion is updated first", none, DiscussPush(), S_OK, discuss, true, 0, "", false},
        {"a group is handed over at once", none, GroupPush(), S_OK, group, false, 1, "", false},
        {"an unknown pair", none, unknownPair, E_FAIL, tagConfSessionID(kDiscuss, 0), false, 0, "", false},
        {"a group older than the login", [](InvitePushFixture&) { hearth::sim::SetLoginServerTime(1001); }, oldGroup,
         S_OK, group, false, 0, "", false},
        {"a group without a time after a login", [](InvitePushFixture&) { hearth::sim::SetLoginServerTime(1); },
         timelessGroup, S_OK, group, false, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spEntry = nullptr;
        ResetWorld();
        ResetEntryWorld();
        keelson::sim::SetGroupExist(kGroup, true);
        keelson::sim::SetGroupCode(kGroup, kGroupCode);
        hearth::sim::SetString(L"platform", L"KO_AutoRefuseFolio", L"I cannot take calls now");
        spListener->events.clear();
        spService->sessions.clear();
        spService->rooms.clear();
        com::MakeObject(spEntry);
        c.setup(*this);

        const HRESULT hr = c.push ? Push(*c.push) : Push(8, 3, nullptr);
        EXPECT_EQ(hr, c.hr);
        EXPECT_EQ(spEntry->IsInvitePending(c.csid), c.bPending);
        EXPECT_EQ(RouteCount(c.csid.dwUin), c.routes);
        const auto requests = Requests("InfoCs0x30_0x31");
        if (*c.request == '\0') {
            EXPECT_TRUE(requests.empty());
        } else {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].op, c.request);
            EXPECT_EQ(requests[0].dwUin, c.csid.dwUin);
            EXPECT_EQ(requests[0].dwRelationType, c.push->dwVideoMode);
        }
        const auto sent = tiller::sim::SentChatMsgs();
        EXPECT_EQ(sent.size(), c.bRefusalMessage ? 1u : 0u);
    }
}

TEST_F(InvitePushEntryTest, ARepeatWhileTheFirstIsCompletedChangesNothing) {
    ASSERT_EQ(Push(BuddyPush()), S_OK);
    InvitePush second = BuddyPush(70099);
    EXPECT_EQ(Push(second), S_OK);
    EXPECT_TRUE(HasLog(L"Calyx|ConfInvitePushExtEntry", L"该邀请信令已经正在处理？不应该啊！忽略该信令。"));
    EXPECT_EQ(Requests("InfoCs0x30_0x31").size(), 1u);
    // The first invitation's room still decides.
    ASSERT_TRUE(Answer("InfoCs0x30_0x31", -2, RoomIdReply(70002)));
    EXPECT_EQ(RouteCount(kBuddy), 1u);
    EXPECT_EQ(RoomIdOf(kBuddy, 2), 70002u);
    EXPECT_TRUE(HasLog(L"Calyx|ConfInvitePushExtEntry", L"收到房间邀请信令0x8D | dwVideoMode=8, dwAuthType=3, dwUin=20002"));
}

TEST_F(InvitePushEntryTest, ARefusalAnswersAsIgnoreWithoutTheClickReport) {
    keelson::sim::SetAutoRefuseSetting(5, 1);
    CHARFORMATW cf;
    cf.crTextColor = 0x00FF8000;
    cf.yHeight = 200;
    cf.dwEffects = 0x3;  // bold, italic
    cf.bCharSet = 134;
    cf.bPitchAndFamily = 2;
    wcscpy(cf.szFaceName, L"Serif Sans");
    tiller::sim::SetCharFormat(cf);

    ASSERT_EQ(Push(BuddyPush(70002, 1)), S_FALSE);
    // The room record holds what the refusal sends on.
    EXPECT_EQ(RoomIdOf(kBuddy, 2), 70002u);
    EXPECT_EQ(RoomKeyOf(kBuddy, 2), (std::vector<BYTE>{0x11, 0x22, 0x33}));
    DWORD dwRoomType = 0;
    spService->Room(kBuddy, 2)->get_RoomType(&dwRoomType);
    EXPECT_EQ(dwRoomType, 8u);
    // Ignore's actions, but nobody pressed anything.
    ASSERT_EQ(spService->embedCmds.size(), 1u);
    EXPECT_EQ(spService->embedCmds[0].wCmd, 2);
    EXPECT_EQ(spService->embedCmds[0].csid, tagConfSessionID(kBuddy, 2));
    const auto syncs = Requests("AppCs0xC1_0xC2");
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_EQ(syncs[0].dwOperation, 2u);
    EXPECT_EQ(syncs[0].dwRoomID, 70002u);
    EXPECT_EQ(syncs[0].key, (std::vector<BYTE>{0x11, 0x22, 0x33}));
    EXPECT_EQ(ReportCount(L"0X8003E2E"), 0u);
    // The message to the inviter, in the user's font.
    const auto sent = tiller::sim::SentChatMsgs();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dwUin, kBuddy);
    EXPECT_EQ(sent[0].nChatType, 0);
    EXPECT_EQ(sent[0].dwFlag, 0u);
    EXPECT_EQ(sent[0].text, L"I cannot take calls now");
    ASSERT_TRUE(sent[0].spFont);
    DWORD dwColor = 0;
    BYTE cSize = 0, cEffect = 0, cCharSet = 0, cPitch = 0;
    CJMStringW strFace;
    sent[0].spFont->GetDWord("dwColor", &dwColor);
    sent[0].spFont->GetByte("cSize", &cSize);
    sent[0].spFont->GetByte("cEffect", &cEffect);
    sent[0].spFont->GetByte("cCharSet", &cCharSet);
    sent[0].spFont->GetByte("cPitchAndFamily", &cPitch);
    Util::Data::GetJMDataStr(sent[0].spFont, "strFontName", strFace);
    EXPECT_EQ(dwColor, 0x00FF8000u);
    EXPECT_EQ(cSize, 10);
    EXPECT_EQ(cEffect, 0x3);
    EXPECT_EQ(cCharSet, 134);
    EXPECT_EQ(cPitch, 2);
    EXPECT_EQ(strFace, L"Serif Sans");
    EXPECT_EQ(RouteCount(kBuddy), 0u);

    // The same buddy's invitation routed and ignored on its tip: one report.
    keelson::sim::SetAutoRefuseSetting(5, 0);
    ASSERT_EQ(Route(kBuddy, 0, MakePush(1, 3, kBuddy, Reserve(1))), S_OK);
    ASSERT_EQ(Press(kBuddy, L"ignore"), S_OK);
    EXPECT_EQ(ReportCount(L"0X8003E2E"), 1u);
    EXPECT_EQ(spService->embedCmds.size(), 2u);
}

TEST_F(InvitePushEntryTest, ARefusalWithoutAMessageTextOrSenderSendsNoMessage) {
    keelson::sim::SetAutoRefuseSetting(6, 1);
    hearth::sim::SetString(L"platform", L"KO_AutoRefuseFolio", L"");
    ASSERT_EQ(Push(BuddyPush(70002, 2)), S_FALSE);
    EXPECT_TRUE(tiller::sim::SentChatMsgs().empty());
    EXPECT_EQ(spService->embedCmds.size(), 1u);

    // Without the host's sender the text goes nowhere; the refusal itself still answers.
    hearth::sim::SetString(L"platform", L"KO_AutoRefuseFolio", L"busy");
    Core().RegisterService(com::IidOf<IJMChatMsgSender>(), nullptr);
    ASSERT_EQ(Push(BuddyPush(70002, 2)), S_FALSE);
    EXPECT_TRUE(tiller::sim::SentChatMsgs().empty());
    EXPECT_EQ(spService->embedCmds.size(), 2u);
}

// --- the discussion road ---------------------------------------------------------------------------

TEST_F(InvitePushEntryTest, ADiscussionRoadForEachAnswer) {
    struct Case {
        const char* name;
        bool bKnown;            // the host knows the discussion already
        LONG nUpdateResult;     // the update's answer
        DWORD dwAnsweredRoom;   // the room id answered
        LONG nAppInfoResult;    // 0: no application information is asked
        bool bLeft;             // the user left the discussion before the information came
        bool bAnnounced;
        bool bRouted;
        DWORD dwAppType;        // of the room record afterwards
    };
    const Case cases[] = {
        {"created here and answered", false, -2, 70004, -2, false, true, true, 1},
        {"created here, the update failed", false, -7, 70004, -2, false, false, true, 1},
        {"known: refreshed", true, -2, 70004, -2, false, false, true, 1},
        {"another room answered", true, -2, 70099, 0, false, false, false, 0},
        {"room 0 answered", true, -2, 0, 0, false, false, false, 0},
        {"the information failed", true, -2, 70004, -5, false, false, true, 0},
        {"left before the information", true, -2, 70004, -2, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spEntry = nullptr;
        keelson::sim::ResetDiscussMgr();
        keelson::sim::SetDiscussExist(kDiscuss, true);
        calyx::sim::ClearCsRequests();
        spListener->events.clear();
        spHostEvents->discussEvents.clear();
        spService->rooms.clear();
        if (c.bKnown) keelson::sim::SetDiscussInfo(kDiscuss, {});
        keelson::sim::SetAddAnswer(c.nUpdateResult);
        keelson::sim::SetRefreshAnswer(c.nUpdateResult);
        com::MakeObject(spEntry);

        ASSERT_EQ(Push(DiscussPush()), S_OK);
        const auto calls = keelson::sim::DiscussCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0], (keelson::sim::DiscussCall{L"add", kDiscuss, 0, L"", 1}));
        if (c.bKnown) {
            EXPECT_EQ(calls.back().kind, L"refresh");
        }
        EXPECT_TRUE(Requests("InfoCs0x30_0x31").empty());
        RunUntilIdle();  // the host's answer
        EXPECT_EQ(!spHostEvents->discussEvents.empty(), c.bAnnounced);
        if (c.bAnnounced) {
            EXPECT_EQ(spHostEvents->discussEvents[0], (std::vector<DWORD>{101, 0, kDiscuss, 1, 0}));
        }
        const auto queries = Requests("InfoCs0x30_0x31");
        ASSERT_EQ(queries.size(), 1u);
        EXPECT_EQ(queries[0].op, "QueryRoomID_Discuss");
        EXPECT_EQ(queries[0].dwRelationType, 1u);

        ASSERT_TRUE(Answer("InfoCs0x30_0x31", -2, RoomIdReply(c.dwAnsweredRoom)));
        if (c.nAppInfoResult != 0) {
            const auto fetches = Requests("AppCs0x360");
            ASSERT_EQ(fetches.size(), 1u);
            EXPECT_EQ(fetches[0].dwUin, kDiscuss);
            EXPECT_EQ(fetches[0].nChatType, 3);
            EXPECT_EQ(RoomIdOf(kDiscuss, 1), 70004u);
            EXPECT_TRUE(spEntry->IsInvitePending(tagConfSessionID(kDiscuss, 1)));
            if (c.bLeft) keelson::sim::SetDiscussExist(kDiscuss, false);
            ASSERT_TRUE(Answer("AppCs0x360", c.nAppInfoResult, AppInfoReply(kDiscuss, 3, 1, 70004)));
            // The job went inside its own answer; a second fetch could start again.
            EXPECT_EQ(spEntry->FetchAppInfo(kDiscuss, 3), S_OK);
        } else {
            EXPECT_TRUE(Requests("AppCs0x360").empty());
        }
        EXPECT_FALSE(spEntry->IsInvitePending(tagConfSessionID(kDiscuss, 1)));
        EXPECT_EQ(RouteCount(kDiscuss), c.bRouted ? 1u : 0u);
        EXPECT_EQ(AppTypeOf(kDiscuss, 1), c.dwAppType);
    }
    EXPECT_TRUE(HasLog(L"Calyx|ConfInvitePushExtEntry", L"OnGetConfRoomID, Room ID NOT matched! dwOldRoomID[70004], dwNewRoomID[70099]"));
    EXPECT_TRUE(HasLog(L"Calyx|ConfInvitePushExtEntry", L"FetchDiscAppInfo_OnCallback | *** , dwUin=40004, nChatType=3 不存在，忽略该邀请信令。"));
}

TEST_F(InvitePushEntryTest, ADiscussionThatCannotBeUpdatedIsHandedOverAtOnce) {
    keelson::sim::SetAddRefused(true);
    ASSERT_EQ(Push(DiscussPush()), S_OK);
    EXPECT_TRUE(HasLog(L"Calyx|ConfInvitePushExtEntry", L"InvitePush_OnRecvData | *** UpdateDiscInfo() failed, dwDiscUin=40004"));
    EXPECT_FALSE(spEntry->IsInvitePending(tagConfSessionID(kDiscuss, 1)));
    EXPECT_EQ(RouteCount(kDiscuss), 1u);
    EXPECT_EQ(RoomIdOf(kDiscuss, 1), 70004u);
    EXPECT_TRUE(Requests("InfoCs0x30_0x31").empty());
}

TEST_F(InvitePushEntryTest, ARoomWithItsInformationIsNotAskedAgain) {
    // A record whose information was saved already: no fetch, handed over after the room id.
    CJMComPtr<IConfRoomInfo> spRoom;
    spService->GetRoomInfo(kDiscuss, 1, &spRoom, nullptr);
    spRoom->put_Attr2(0);
    keelson::sim::SetDiscussInfo(kDiscuss, {});
    ASSERT_EQ(Push(DiscussPush()), S_OK);
    RunUntilIdle();
    ASSERT_TRUE(Answer("InfoCs0x30_0x31", -2, RoomIdReply(70004)));
    EXPECT_TRUE(Requests("AppCs0x360").empty());
    EXPECT_EQ(RouteCount(kDiscuss), 1u);
}

TEST_F(InvitePushEntryTest, ARoomIdAnswerOfNoRoomWithNothingPendingResetsTheRecord) {
    CJMComPtr<IConfRoomInfo> spRoom;
    spService->GetRoomInfo(kBuddy, 2, &spRoom, nullptr);
    spRoom->put_RoomID(70002);
    spRoom->put_AttrObject(InvitePush::Buffer({1, 2}));
    EXPECT_EQ(spEntry->OnGetConfRoomID(VPCConfJobResult_Success, kBuddy, 2, 5), S_OK);
    EXPECT_EQ(RoomIdOf(kBuddy, 2), 70002u);
    EXPECT_EQ(spEntry->OnGetConfRoomID(VPCConfJobResult_Success, kBuddy, 2, 0), S_OK);
    EXPECT_EQ(RoomIdOf(kBuddy, 2), 0u);
    EXPECT_TRUE(RoomKeyOf(kBuddy, 2).empty());
    // A pending invitation answered with no room is dropped.
    ASSERT_EQ(Push(BuddyPush()), S_OK);
    ASSERT_TRUE(Answer("InfoCs0x30_0x31", -2, RoomIdReply(0)));
    EXPECT_FALSE(spEntry->IsInvitePending(tagConfSessionID(kBuddy, 2)));
    EXPECT_EQ(RouteCount(kBuddy), 0u);
}

// --- the one-to-one road ------------------------------------------------------------------------

TEST_F(InvitePushEntryTest, AOneToOneInvitationIsRoutedWithItsSidebarPanel) {
    ASSERT_EQ(Push(BuddyPush()), S_OK);
    EXPECT_EQ(RouteCount(kBuddy), 0u);
    ASSERT_TRUE(Answer("InfoCs0x30_0x31", -2, RoomIdReply(70002)));
    EXPECT_EQ(RouteCount(kBuddy), 1u);
    EXPECT_EQ(RoomIdOf(kBuddy, 2), 70002u);
    EXPECT_EQ(InvitePanelRefreshes(kBuddy), 1u);
    EXPECT_FALSE(spEntry->IsInvitePending(tagConfSessionID(kBuddy, 2)));

    // A query answer that never matched a pending invitation cannot block the next one.
    ASSERT_EQ(Push(BuddyPush(70005)), S_OK);
    EXPECT_EQ(Requests("InfoCs0x30_0x31").size(), 2u);
}

TEST_F(InvitePushEntryTest, AnAutomaticJoinRestoresTheLastCallOnlyWhileItIsFresh) {
    struct Case {
        const char* name;
        std::uint64_t waitMs;  // from the call's end to the invitation
        bool bStarts;
    } cases[] = {{"10 s after the call", 10000, true}, {"16 s after the call", 16000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spService->starts.clear();
        spService->rooms.clear();
        spListener->events.clear();
        spHostEvents->forceClosed.clear();
        tiller::sim::SetChatOpen(kInviter, 0, true);
        tagLastConfStatus status;
        status.bAudio = TRUE;
        status.bVideo = TRUE;
        status.nPPTIndex = 3;
        status.hChooseMonitor = 0x10002;
        ASSERT_EQ(spChores->SetLastConfStatus(kInviter, 0, &status), S_OK);
        Advance(c.waitMs);

        InvitePush push = DiscussPush();
        push.reserve = MediaReserve(2, 1);
        keelson::sim::SetDiscussInfo(kDiscuss, {});
        ASSERT_EQ(Push(push), S_OK);
        RunUntilIdle();
        ASSERT_TRUE(Answer("InfoCs0x30_0x31", -2, RoomIdReply(70004)));
        ASSERT_TRUE(Answer("AppCs0x360", -2, AppInfoReply(kDiscuss, 3, 2, 70004)));

        EXPECT_EQ(spHostEvents->forceClosed, std::vector<DWORD>{kInviter});
        EXPECT_EQ(RouteCount(kDiscuss), 1u);
        ASSERT_EQ(spService->starts.size(), c.bStarts ? 1u : 0u);
        if (c.bStarts) {
            EXPECT_EQ(spService->starts[0].csid, tagConfSessionID(kDiscuss, 1));
            EXPECT_EQ(spService->starts[0].eStartType, 2u);
            ASSERT_TRUE(spService->starts[0].spData);
            BOOL bMic = FALSE, bCam = FALSE;
            INT nPage = 0;
            DWORD hMonitor = 0;
            spService->starts[0].spData->GetBool("bEnableMic", &bMic);
            spService->starts[0].spData->GetBool("bEnableCam", &bCam);
            spService->starts[0].spData->GetInt("nPPTIndex", &nPage);
            spService->starts[0].spData->GetDWord("hChooseMonitor", &hMonitor);
            EXPECT_TRUE(bMic);
            EXPECT_TRUE(bCam);
            EXPECT_EQ(nPage, 3);
            EXPECT_EQ(hMonitor, 0x10002u);
            // The one-to-one window stepped back; the discussion opened as a pop-up.
            EXPECT_TRUE(IsIconic(Util::ChatSession::GetChatSessionMainHWnd(kInviter, 0)));
            const auto opened = tiller::sim::Opened();
            const auto data = tiller::sim::OpenedData();
            ASSERT_FALSE(opened.empty());
            EXPECT_EQ(opened.back().dwUin, kDiscuss);
            BOOL bPopup = FALSE;
            ASSERT_TRUE(data.back());
            data.back()->GetBool("bPopupWindow", &bPopup);
            EXPECT_TRUE(bPopup);
        }
    }
    EXPECT_TRUE(HasLog(L"Calyx|ConfInvitePushExtEntry", L"HandleInvite u64InviteFromUin[50005], Cannot find previous ended session!"));
    EXPECT_TRUE(HasLog(L"Calyx|ConfInvitePushExtEntry", L"HandleInvite csid[40004 1], StartReason[1], subType[2]， bNeedAutoJoin[1]"));
}

TEST_F(InvitePushEntryTest, AnAutomaticOneToOneJoinShowsNoSidebarPanel) {
    InvitePush push = BuddyPush();
    push.reserve = MediaReserve(1, 3);
    ASSERT_EQ(Push(push), S_OK);
    ASSERT_TRUE(Answer("InfoCs0x30_0x31", -2, RoomIdReply(70002)));
    EXPECT_EQ(RouteCount(kBuddy), 1u);
    EXPECT_EQ(InvitePanelRefreshes(kBuddy), 0u);
    // Auto-join reason 4 is no automatic join.
    push.reserve = MediaReserve(1, 4);
    spListener->events.clear();
    ASSERT_EQ(spMgr->EndAllMsgRoute(), S_OK);
    ASSERT_EQ(Push(push), S_OK);
    ASSERT_TRUE(Answer("InfoCs0x30_0x31", -2, RoomIdReply(70002)));
    EXPECT_EQ(InvitePanelRefreshes(kBuddy), 1u);
}

TEST_F(InvitePushEntryTest, TheRestoredStartTypeFollowsTheLastStatus) {
    struct Case {
        const char* name;
        std::function<void(tagLastConfStatus&)> fill;
        DWORD ulStartType;
        const wchar_t* path;  // "strFilePath" written, or null
    } cases[] = {
        {"audio only", [](tagLastConfStatus& s) { s.bAudio = TRUE; }, 1, nullptr},
        {"a screen share wins over video", [](tagLastConfStatus& s) { s.bScreenShare = s.bVideo = TRUE; }, 4, nullptr},
        {"a document with its file", [](tagLastConfStatus& s) { s.bFolio = TRUE; s.SetFilePath(L"C:\\a.ppt"); }, 6,
         L"C:\\a.ppt"},
        {"a document without a file", [](tagLastConfStatus& s) { s.bFolio = TRUE; s.bVideo = TRUE; }, 2, nullptr},
        {"video", [](tagLastConfStatus& s) { s.bVideo = TRUE; }, 2, nullptr},
        {"audio with the main panel", [](tagLastConfStatus& s) { s.bAudioMainPanel = TRUE; }, 8, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tagLastConfStatus status;
        c.fill(status);
        ASSERT_EQ(spChores->SetLastConfStatus(kInviter, 0, &status), S_OK);
        DWORD ulStartType = 99;
        CJMComPtr<IJMData> spOut = Util::Data::NewData();
        ASSERT_TRUE(spEntry->FindTransFromSession(kInviter, &ulStartType, spOut));
        EXPECT_EQ(ulStartType, c.ulStartType);
        CJMStringW strPath;
        EXPECT_EQ(Util::Data::GetJMDataStr(spOut, "strFilePath", strPath) != FALSE, c.path != nullptr);
        if (c.path != nullptr) {
            EXPECT_EQ(strPath, c.path);
        }
    }
    // Without the memory there is no record: a join with start type 0.
    Core().RegisterService(com::IidOf<IConfChoresMgr>(), nullptr);
    DWORD ulStartType = 99;
    CJMComPtr<IJMData> spOut = Util::Data::NewData();
    EXPECT_TRUE(spEntry->FindTransFromSession(kInviter, &ulStartType, spOut));
    EXPECT_EQ(ulStartType, 0u);
}

// --- the step report ---------------------------------------------------------------------------

TEST_F(InvitePushEntryTest, StepReportsComeOnePerTickLowerSessionFirst) {
    constexpr DWORD kSecondDiscuss = 40001;  // lower than kDiscuss
    keelson::sim::SetDiscussExist(kSecondDiscuss, true);
    keelson::sim::SetAddRefused(true);  // handed over at once
    keelson::sim::ClearDataReports();
    ASSERT_EQ(Push(DiscussPush(kDiscuss, 70004, 2)), S_OK);
    ASSERT_EQ(Push(DiscussPush(kSecondDiscuss, 70001, 1)), S_OK);
    // By the ticks the records know their applications: video and audio.
    auto save = [&](DWORD dwUin, DWORD dwAppType, DWORD dwRoomID) {
        CJMComPtr<IJMData> spInfo = Util::Data::NewData();
        spInfo->SetDWord("dwAppType", dwAppType);
        spInfo->SetDWord("dwRoomID", dwRoomID);
        spService->Room(dwUin, 1)->SaveAppInfo(spInfo);
    };
    save(kDiscuss, 2, 70004);
    save(kSecondDiscuss, 1, 70001);

    auto stepReports = [] {
        std::vector<DWORD> ids;
        for (const auto& r : keelson::sim::DataReports())
            if (r.reportId == 0x80099BE || r.reportId == 0x80099C7) ids.push_back(r.reportId);
        return ids;
    };
    Advance(1999);
    EXPECT_TRUE(stepReports().empty());
    Advance(1);
    EXPECT_EQ(stepReports(), std::vector<DWORD>{0x80099BE});  // audio: 40001 first
    Advance(1999);
    EXPECT_EQ(stepReports().size(), 1u);
    Advance(1);
    EXPECT_EQ(stepReports(), (std::vector<DWORD>{0x80099BE, 0x80099C7}));
    Advance(10000);
    EXPECT_EQ(stepReports().size(), 2u);
}

TEST_F(InvitePushEntryTest, AStepReportWithoutTheApplicationIsLost) {
    hearth::sim::SetLoginServerTime(5000);  // the group is dropped, its report stays due
    keelson::sim::ClearDataReports();
    CJMComPtr<IConfRoomInfo> spRoom;
    spService->GetRoomInfo(kGroup, 3, &spRoom, nullptr);  // a record that knows no application
    ASSERT_EQ(Push(GroupPush()), S_OK);
    EXPECT_EQ(RouteCount(kGroup), 0u);
    Advance(2000);
    EXPECT_TRUE(HasLog(L"Calyx|ConfInvitePushExtEntry", L"上报的时候没有拿到音视频的类型，漏报"));
    for (const auto& r : keelson::sim::DataReports()) EXPECT_NE(r.reportId, 0x80099BE);
    // The timer stopped with the set.
    ClearLogs();
    Advance(6000);
    EXPECT_FALSE(HasLog(L"Calyx|ConfInvitePushExtEntry", L"漏报"));
}

// --- the object ----------------------------------------------------------------------------------

TEST_F(InvitePushEntryTest, ItAnswersThreePushesAndALateCallFindsItGone) {
    const GUID points[] = {com::IidOf<IAVGInvitePushExt>(), com::IidOf<IAVGRoomDestroyPushExt>(),
                           com::IidOf<IAVGTermOptSyncPushExt>()};
    std::vector<CJMComPtr<IUnknown>> listeners;
    for (const GUID& point : points) {
        CJMComPtr<IUnknown> spListener;
        EXPECT_EQ(spEntry->GetExtension(point, GUID_NULL, nullptr, &spListener), S_OK);
        ASSERT_TRUE(spListener);
        CJMComPtr<IUnknown> spTyped;
        EXPECT_EQ(spListener->QueryInterface(point, spTyped.ppv()), S_OK);
        listeners.push_back(spListener);
    }
    CJMComPtr<IUnknown> spOther;
    EXPECT_EQ(spEntry->GetExtension(com::IidOf<IAVGConfListPushExt>(), GUID_NULL, nullptr, &spOther), E_NOINTERFACE);
    EXPECT_FALSE(spOther);
    EXPECT_EQ(RegistrationCount(com::IidOf<IAVGInvitePushExt>()), 0u);

    spEntry = nullptr;
    CJMComPtr<IJMData> spBag = BuddyPush().Bag();
    EXPECT_EQ(com::QueryTo<IAVGInvitePushExt>(listeners[0].p())->OnRecvData(8, 3, spBag), E_UNEXPECTED);
    EXPECT_EQ(com::QueryTo<IAVGTermOptSyncPushExt>(listeners[2].p())->OnRecvData(1, 8, 3, spBag), E_UNEXPECTED);
    // The routing still holds the button sink, which now answers E_UNEXPECTED.
    EXPECT_EQ(spMgr->IgnoreInvite(kBuddy, 0), S_OK);
    EXPECT_TRUE(spService->embedCmds.empty());
}

}  // namespace
