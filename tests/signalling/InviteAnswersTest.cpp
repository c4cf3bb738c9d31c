// The invitation push entry's answers: the tip's buttons, starts by chat type, the mobile
// client, the sync with the other terminals and the pushes that end invitations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InvitePushFixture.h"
#include "hearth/StrConv.h"
#include "tiller/ChatSession.h"
#include "vovido/MessageBoxSim.h"

namespace {

using namespace folio::test;
using calyx::sim::CsRequest;

class InviteAnswersTest : public InvitePushFixture {
protected:
    InviteAnswersTest() {
        // Every chat has a room with its number and key, as the intake left it.
        for (const tagConfSessionID& csid :
             {tagConfSessionID(kBuddy, 2), tagConfSessionID(kGroup, 3), tagConfSessionID(kDiscuss, 1)}) {
            CJMComPtr<IConfRoomInfo> spRoom;
            spService->GetRoomInfo(csid.dwUin, static_cast<LONG>(csid.dwType), &spRoom, nullptr);
            spRoom->put_RoomID(csid.dwUin + 50000);
            spRoom->put_AttrObject(InvitePush::Buffer({0xAB, 0xCD}));
        }
    }

    // What the entry did since the last call, one text per action in a fixed order.
    std::string Actions() {
        std::string text;
        auto add = [&text](const std::string& s) { text += (text.empty() ? "" : "; ") + s; };
        for (std::size_t i = m_reports; i < spReports->reports.size(); ++i) add("report " + hearth::WideToUtf8(spReports->reports[i]));
        m_reports = spReports->reports.size();
        for (const auto& cmd : spService->embedCmds) add("embed " + std::to_string(cmd.wCmd));
        spService->embedCmds.clear();
        for (const auto& request : calyx::sim::CsRequests())
            if (request.job == "AppCs0xC1_0xC2")
                add("sync " + std::to_string(request.dwOperation) + " room " + std::to_string(request.dwRoomID));
        calyx::sim::ClearCsRequests();
        for (DWORD dwUin : spBuddyEntry->accepted) add("accept " + std::to_string(dwUin));
        spBuddyEntry->accepted.clear();
        for (const auto& start : spService->starts)
            add("start " + std::to_string(start.csid.dwUin) + "/" + std::to_string(start.csid.dwType) + " type " +
                std::to_string(start.eStartType));
        spService->starts.clear();
        for (const auto& start : spGroupEntry->starts)
            add("group " + std::to_string(start.dwUin) + " type " + std::to_string(start.eStartType) +
                (start.bInvited ? " invited" : ""));
        spGroupEntry->starts.clear();
        for (const auto& [dwUin, dwType] : spDiscEntry->starts)
            add("disc " + std::to_string(dwUin) + " type " + std::to_string(dwType));
        spDiscEntry->starts.clear();
        if (keelson::sim::MobileOrbQueryCount() > m_orbQueries) add("mobile asked");
        m_orbQueries = keelson::sim::MobileOrbQueryCount();
        return text;
    }

    HRESULT Click(LPCWSTR pszCtrl, DWORD dwUin, int nChatType, DWORD dwInviteType, DWORD dwStartType, BOOL* pbOK) {
        CJMComPtr<IJMData> spData = Util::Data::NewData();
        spData->SetDWord("dwInviteType", dwInviteType);
        spData->SetDWord("dwStartType", dwStartType);
        CJMBSTR bsCtrl(pszCtrl);
        const HRESULT hr = spEntry->OnCtrlClick(bsCtrl, dwUin, nChatType, spData);
        *pbOK = FALSE;
        spData->GetBool("bOK", pbOK);
        return hr;
    }

    // Routes a group invitation whose tip then shows; its start type is the media kind.
    void RouteGroupTip(BYTE byStartType) {
        keelson::sim::SetGroupMemCount(kGroup, 5);
        ASSERT_EQ(Route(kGroup, 1, MakePush(1, 1, kInviter, Reserve(byStartType))), S_OK);
        ASSERT_EQ(OpenTipCount(), 1u);
    }
    HWND TipWindow() const {
        const auto tips = tiller::sim::OpenTips();
        if (tips.empty()) return nullptr;
        CJMComPtr<IZKWin> spWin = com::QueryTo<IZKWin>(tips[0].spFrame.p());
        HWND hWnd = nullptr;
        if (spWin) spWin->GetHWND(&hWnd);
        return hWnd;
    }

private:
    std::size_t m_reports = 0;
    int m_orbQueries = 0;
};

TEST_F(InviteAnswersTest, EachButtonOfBothInvitationKindsInEveryChat) {
    struct Case {
        const wchar_t* ctrl;
        int nChatType;
        DWORD dwInviteType;
        DWORD dwStartType;
        const char* actions;
        BOOL bOK;
    };
    const Case cases[] = {
        // Ordinary invitations.
        {L"ignore", 0, 1, 1, "report 0X8003E2E; embed 2; sync 2 room 70002", FALSE},
        {L"ignore", 1, 1, 1, "report 0X8003E2E; sync 2 room 80003", FALSE},
        {L"ignore", 2, 1, 1, "report 0X8003E2E; sync 2 room 70002", FALSE},
        {L"ignore", 3, 1, 1, "report 0X8003E2E; sync 2 room 90004", FALSE},
        {L"joinin", 0, 1, 1, "report 0X8003E2D; accept 20002", FALSE},
        {L"joinin", 1, 1, 1, "report 0X8003E2D; group 30003 type 1 invited", FALSE},
        {L"joinin", 1, 1, 3, "report 0X8003E2D; group 30003 type 7 invited", FALSE},
        {L"joinin", 1, 1, 2, "report 0X8003E2D; group 30003 type 7 invited", FALSE},
        {L"joinin", 2, 1, 1, "report 0X8003E2D", FALSE},
        {L"joinin", 3, 1, 2, "report 0X8003E2D; start 40004/1 type 0", FALSE},
        {L"switch", 0, 1, 3, "", FALSE},
        {L"switch", 1, 1, 3, "mobile asked", FALSE},
        {L"switch", 2, 1, 3, "", FALSE},
        {L"switch", 3, 1, 1, "mobile asked", FALSE},
        {L"closebutton", 0, 1, 1, "report 0X8003E2C; sync 2 room 70002", FALSE},
        {L"closebutton", 1, 1, 1, "report 0X8003E2C; sync 2 room 80003", FALSE},
        {L"closebutton", 3, 1, 1, "report 0X8003E2C; sync 2 room 90004", FALSE},
        {L"LineOneText", 0, 1, 1, "report 0X8003E2F", FALSE},
        {L"LineOneText", 3, 1, 1, "report 0X8003E2F", FALSE},
        // Any other kind of invitation.
        {L"ignore", 0, 2, 1, "", FALSE},
        {L"ignore", 3, 2, 1, "", FALSE},
        {L"joinin", 3, 2, 4, "report 0X800512E; disc 40004 type 4", FALSE},
        {L"joinin", 0, 2, 4, "", FALSE},
        {L"joinin", 1, 2, 4, "", FALSE},
        {L"switch", 0, 2, 1, "", TRUE},
        {L"switch", 1, 2, 3, "", TRUE},
        {L"closebutton", 1, 2, 1, "sync 2 room 80003", FALSE},
        {L"closebutton", 2, 2, 1, "sync 2 room 70002", FALSE},
        {L"LineOneText", 1, 2, 1, "", FALSE},
    };
    const DWORD uins[] = {kBuddy, kGroup, kBuddy, kDiscuss};
    Actions();
    for (const Case& c : cases) {
        SCOPED_TRACE(hearth::WideToUtf8(c.ctrl) + " chat " + std::to_string(c.nChatType) + " kind " +
                     std::to_string(c.dwInviteType) + " start " + std::to_string(c.dwStartType));
        BOOL bOK = FALSE;
        EXPECT_EQ(Click(c.ctrl, uins[c.nChatType], c.nChatType, c.dwInviteType, c.dwStartType, &bOK), S_OK);
        EXPECT_EQ(Actions(), c.actions);
        EXPECT_EQ(bOK, c.bOK);
    }
    BOOL bOK = FALSE;
    EXPECT_EQ(Click(L"ignore", 0, 0, 1, 1, &bOK), E_INVALIDARG);
    EXPECT_EQ(Actions(), "");
}

TEST_F(InviteAnswersTest, IgnoreWithoutARoomKeyOrNumberOnlyReports) {
    spService->Room(kBuddy, 2)->put_AttrObject(nullptr);
    spService->Room(kGroup, 3)->put_RoomID(0);
    Actions();
    BOOL bOK = FALSE;
    Click(L"ignore", kBuddy, 0, 1, 1, &bOK);
    EXPECT_EQ(Actions(), "report 0X8003E2E; embed 2");
    Click(L"ignore", kGroup, 1, 1, 1, &bOK);
    EXPECT_EQ(Actions(), "report 0X8003E2E");
    spService->rooms.clear();
    Click(L"closebutton", kDiscuss, 3, 1, 1, &bOK);
    EXPECT_EQ(Actions(), "report 0X8003E2C");
}

TEST_F(InviteAnswersTest, ANewSyncDropsThePreviousAndItsAnswerEndsIt) {
    ASSERT_TRUE(spEntry->SyncJoinOperation(kBuddy, 0));
    ASSERT_TRUE(spEntry->SyncJoinOperation(kGroup, 1));
    auto requests = calyx::sim::CsRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].state, CsRequest::State::Dropped);
    EXPECT_EQ(requests[1].state, CsRequest::State::Pending);
    EXPECT_EQ(requests[1].key, (std::vector<BYTE>{0xAB, 0xCD}));
    ASSERT_TRUE(calyx::sim::DeliverCsReply(requests[1].dwKey, -2, nullptr));
    RunUntilIdle();
    // The answered job went with its answer: the next sync has nothing to drop.
    ASSERT_TRUE(spEntry->SyncJoinOperation(kDiscuss, 3));
    requests = calyx::sim::CsRequests();
    EXPECT_EQ(requests[1].state, CsRequest::State::Answered);
    EXPECT_TRUE(HasLog(L"Calyx|ConfInvitePushExtEntry", L"SyncJoinOperation dwUin[40004], nChatType[3]"));
    // A sync that is not sent keeps nothing.
    calyx::sim::SetCsServer([](const CsRequest&) {
        calyx::sim::CsAnswer answer;
        answer.bSend = false;
        return answer;
    });
    EXPECT_FALSE(spEntry->SyncJoinOperation(kBuddy, 0));
    EXPECT_FALSE(spEntry->SyncJoinOperation(kBuddy, 5));  // no such chat kind
}

// --- starts by chat type ---------------------------------------------------------------------------

TEST_F(InviteAnswersTest, AOneToOneAcceptEndsTheInvitationUnlessTheStartWasBlocked) {
    for (HRESULT hrAccept : {S_OK, E_FAIL, CONF_E_START_BLOCKED}) {
        SCOPED_TRACE(hrAccept);
        spBuddyEntry->hrAccept = hrAccept;
        spListener->events.clear();
        tiller::sim::SetChatOpen(kBuddy, 0, false);
        ASSERT_EQ(Route(kBuddy, 0, MakePush(1, 3, kBuddy, Reserve(1))), S_OK);
        EXPECT_EQ(spEntry->StartSession(tagConfSessionID(kBuddy, 2), FALSE, 0, 0, nullptr), hrAccept);
        EXPECT_TRUE(Util::ChatSession::IsChatSessionOpen(kBuddy, 0));
        EXPECT_EQ(spBuddyEntry->accepted.back(), kBuddy);
        const bool bEnded = hrAccept != CONF_E_START_BLOCKED;
        EXPECT_EQ(spListener->Kinds().back() == Calyx::ConfMsgRoute::IET_EndInvite, bEnded);
        BOOL bHasInvite = FALSE;
        spMgr->GetInviteState(kBuddy, 0, &bHasInvite);
        EXPECT_EQ(bHasInvite != FALSE, !bEnded);
    }
}

TEST_F(InviteAnswersTest, EachChatKindStartsThroughItsOwnDoor) {
    // A closed discussion is opened without a bag; an open one is not opened again.
    EXPECT_EQ(spEntry->StartSession(tagConfSessionID(kDiscuss, 1), FALSE, 0, 3, nullptr), S_OK);
    EXPECT_EQ(Actions(), "start 40004/1 type 0");
    ASSERT_EQ(tiller::sim::Opened().size(), 1u);
    EXPECT_FALSE(tiller::sim::Opened()[0].bFlagOrData);
    EXPECT_EQ(spEntry->StartSession(tagConfSessionID(kDiscuss, 1), TRUE, 0, 3, nullptr), S_OK);
    EXPECT_EQ(tiller::sim::Opened().size(), 1u);
    // A group chat is opened even when it is open.
    tiller::sim::SetChatOpen(kGroup, 1, true);
    EXPECT_EQ(spEntry->StartSession(tagConfSessionID(kGroup, 3), FALSE, 0, 2, nullptr), S_OK);
    EXPECT_EQ(tiller::sim::Opened().size(), 2u);
    EXPECT_EQ(Actions(), "start 40004/1 type 0; group 30003 type 2 invited");
    EXPECT_EQ(spEntry->StartSession(tagConfSessionID(0, 3), FALSE, 0, 2, nullptr), E_FAIL);
    EXPECT_EQ(spEntry->StartSession(tagConfSessionID(kGroup, 0), FALSE, 0, 2, nullptr), E_FAIL);
    // Without the needed service nothing starts.
    Core().RegisterService(com::IidOf<IConfBuddyEntry>(), nullptr);
    Core().RegisterService(com::IidOf<IConfGroupEntry>(), nullptr);
    Core().RegisterService(com::IidOf<IConfService>(), nullptr);
    EXPECT_EQ(spEntry->StartSession(tagConfSessionID(kBuddy, 2), FALSE, 0, 0, nullptr), E_FAIL);
    EXPECT_EQ(spEntry->StartSession(tagConfSessionID(kGroup, 3), FALSE, 0, 1, nullptr), E_FAIL);
    EXPECT_EQ(spEntry->StartSession(tagConfSessionID(kDiscuss, 1), FALSE, 0, 0, nullptr), E_FAIL);
    EXPECT_EQ(Actions(), "");
    EXPECT_TRUE(HasLog(L"Calyx|ConfInvitePushExtEntry", L"StartSession | dwUin=40004 eType=1 bGetLastStatus=1 dwTransFromUin=0"));
}

TEST_F(InviteAnswersTest, TheGroupEntryRefusalsShowTheirTips) {
    struct Case {
        INT nReason;
        const wchar_t* tip;  // null: none
    } cases[] = {{5, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt"},
                 {6, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt3"},
                 {1, nullptr},
                 {2, nullptr},
                 {3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nReason);
        calyx::sim::ClearChatTips();
        spGroupEntry->nRefusal = c.nReason;
        EXPECT_EQ(spEntry->StartSession(tagConfSessionID(kGroup, 3), FALSE, 0, 1, nullptr), E_FAIL);
        EXPECT_TRUE(spGroupEntry->starts.empty());
        const auto tips = calyx::sim::ChatTips();
        ASSERT_EQ(tips.size(), c.tip != nullptr ? 1u : 0u);
        if (c.tip == nullptr) continue;
        EXPECT_EQ(tips[0].kind, calyx::sim::ChatTip::Kind::Blue);
        EXPECT_EQ(tips[0].dwUin, kGroup);
        EXPECT_EQ(tips[0].nChatType, 1);
        EXPECT_EQ(tips[0].text, c.tip);
        EXPECT_EQ(tips[0].nStyle, 2);
        EXPECT_EQ(tips[0].nShowMs, 5000);
        EXPECT_EQ(tips[0].linkText, L"");
        EXPECT_EQ(tips[0].linkId, GUID_NULL);
        EXPECT_EQ(tips[0].nFlag, 1);
    }
}

// --- the mobile client ---------------------------------------------------------------------------

TEST_F(InviteAnswersTest, TheMobileClientAnswersDecideWhatTheUserSees) {
    struct Case {
        const char* name;
        BYTE byStartType;
        keelson::sim::MobileOrbAnswer answer;
        const wchar_t* url;  // the download window, or null
        const wchar_t* box;  // the box's text, or null
    };
    const Case cases[] = {
        {"no mobile client", 1, {-2, 1, 0}, L"Conference_URL_DownloadMobileOrb", nullptr},
        {"a mobile client", 1, {-2, 0, 0}, nullptr, L"Conference_Tips_SwitchToMobile_Login"},
        {"a mobile client, a share", 3, {-2, 0, 0}, nullptr, L"Conference_Tips_SwtichToMobile_Login4ScreenShare"},
        {"a failed answer counts as installed", 1, {-5, 1, 0}, nullptr, L"Conference_Tips_SwitchToMobile_Login"},
        {"an answer without its state", 2, {-2, std::nullopt, 0}, nullptr, L"Conference_Tips_SwitchToMobile_Login"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vovido::sim::ClearUrlWindows();
        vovido::sim::ClearMessageBoxes();
        ASSERT_EQ(spMgr->EndAllMsgRoute(), S_OK);
        keelson::sim::SetMobileOrbAnswer(c.answer);
        RouteGroupTip(c.byStartType);
        const HWND hTip = TipWindow();
        ASSERT_NE(hTip, nullptr);
        ASSERT_EQ(Press(kGroup, L"switch"), S_OK);
        RunUntilIdle();
        // The tip stays: the answer decides.
        EXPECT_EQ(OpenTipCount(), 1u);
        const auto urls = vovido::sim::UrlWindows();
        const auto boxes = vovido::sim::MessageBoxes();
        ASSERT_EQ(urls.size(), c.url != nullptr ? 1u : 0u);
        ASSERT_EQ(boxes.size(), c.box != nullptr ? 1u : 0u);
        if (c.url != nullptr) {
            EXPECT_EQ(urls[0].url, c.url);
            EXPECT_EQ(urls[0].nWidth, 590);
            EXPECT_EQ(urls[0].nHeight, 391);
            EXPECT_EQ(urls[0].title, L"Conference_Check_DownloadMobileOrb_Title");
            EXPECT_EQ(urls[0].hOwner, hTip);
        } else {
            EXPECT_EQ(boxes[0].text, c.box);
            EXPECT_EQ(boxes[0].caption, L"Conference_Tips_InfoTitle");
            EXPECT_EQ(boxes[0].uType, 0x40u);
            EXPECT_EQ(boxes[0].hOwner, hTip);
        }
    }
}

TEST_F(InviteAnswersTest, AMobileClientThatStandsInSwitchesAtOnce) {
    calyx::sim::SetMso(1);
    RouteGroupTip(1);
    ASSERT_EQ(Press(kGroup, L"switch"), S_OK);
    // "bOK": the routing closed the tip.
    EXPECT_EQ(OpenTipCount(), 0u);
    EXPECT_EQ(keelson::sim::MobileOrbQueryCount(), 0);
}

TEST_F(InviteAnswersTest, ALateMobileAnswerOnlyForgetsTheQuestion) {
    keelson::sim::SetMobileOrbAnswer({-2, 1, 500});
    RouteGroupTip(1);
    ASSERT_EQ(Press(kGroup, L"switch"), S_OK);
    ASSERT_EQ(Press(kGroup, L"closebutton"), S_OK);
    EXPECT_EQ(OpenTipCount(), 0u);
    Advance(500);
    EXPECT_TRUE(vovido::sim::UrlWindows().empty());
    EXPECT_TRUE(vovido::sim::MessageBoxes().empty());
    EXPECT_TRUE(HasLog(L"Calyx|ConfInvitePushExtEntry", L"GetMobileOrbInfo_OnCallback | nResult=-2, bMobileOrbInstalled=0"));
    // The question went with the answer: a second answer finds no tip to speak over.
    EXPECT_EQ(spEntry->GetMobileOrbInfo_OnCallback(-2, nullptr), S_OK);
    EXPECT_TRUE(HasLog(L"Calyx|ConfInvitePushExtEntry", L"bsType=, bsKey=, pTipWin="));
}

// --- pushes that end invitations -----------------------------------------------------------------

TEST_F(InviteAnswersTest, ATerminalSyncOfJoinOrIgnoreEndsEveryInvitation) {
    CJMComPtr<IUnknown> spListenerObject;
    ASSERT_EQ(spEntry->GetExtension(com::IidOf<IAVGTermOptSyncPushExt>(), GUID_NULL, nullptr, &spListenerObject), S_OK);
    CJMComPtr<IAVGTermOptSyncPushExt> spPush = com::QueryTo<IAVGTermOptSyncPushExt>(spListenerObject.p());
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    for (DWORD dwOperation : {1u, 2u}) {
        SCOPED_TRACE(dwOperation);
        RouteGroupTip(1);
        ASSERT_EQ(Route(kBuddy, 0, MakePush(1, 3, kBuddy, Reserve(1))), S_OK);
        ASSERT_EQ(OpenTipCount(), 2u);
        EXPECT_EQ(spPush->OnRecvData(3, 10, 1, spBag), S_OK);
        EXPECT_EQ(OpenTipCount(), 2u);
        spListener->events.clear();
        EXPECT_EQ(spPush->OnRecvData(dwOperation, 10, 1, spBag), S_OK);
        EXPECT_EQ(OpenTipCount(), 0u);
        EXPECT_EQ(spListener->Kinds(),
                  (std::vector<int>{Calyx::ConfMsgRoute::IET_EndInvite, Calyx::ConfMsgRoute::IET_EndInvite}));
    }
    EXPECT_EQ(spPush->OnRecvData(1, 10, 1, nullptr), E_INVALIDARG);
    EXPECT_TRUE(HasLog(L"Calyx|ConfInvitePushExtEntry", L"TermOptSyncPush_OnRecvData dwOperation 2 dwVideoMode 10 dwAuthType 1"));
}

TEST_F(InviteAnswersTest, ARoomDestroyedEndsItsChatsInvitation) {
    CJMComPtr<IUnknown> spListenerObject;
    ASSERT_EQ(spEntry->GetExtension(com::IidOf<IAVGRoomDestroyPushExt>(), GUID_NULL, nullptr, &spListenerObject), S_OK);
    CJMComPtr<IAVGRoomDestroyPushExt> spPush = com::QueryTo<IAVGRoomDestroyPushExt>(spListenerObject.p());
    auto signal = [](ULONGLONG u64Uin) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetUInt64("u64Uin", u64Uin);
        spBag->SetDWord("dwRoomID", 70002);
        spBag->SetDWord("dwCloseTime", 99);
        return spBag;
    };
    // A one-to-one chat without a pending invitation: ended all the same, and its panel refreshed.
    EXPECT_EQ(spPush->OnRecvData(8, 3, signal(kBuddy)), S_OK);
    ASSERT_EQ(spListener->events.size(), 1u);
    EXPECT_EQ(spListener->events[0].eEvt, Calyx::ConfMsgRoute::IET_EndInvite);
    EXPECT_EQ(spListener->events[0].dwUin, kBuddy);
    EXPECT_EQ(InvitePanelRefreshes(kBuddy), 1u);
    EXPECT_TRUE(HasLog(L"Calyx|ConfInvitePushExtEntry",
                       L"收到房间解散信令0x3B | dwVideoMode=8, dwAuthType=3, u64DiscUin=20002, dwRoomId=70002, "
                       L"dwCreateTime=0, dwCloseTime=99, dwReserved=0"));

    // A group: its tip closes, no panel.
    RouteGroupTip(1);
    EXPECT_EQ(spPush->OnRecvData(10, 1, signal(kGroup)), S_OK);
    EXPECT_EQ(OpenTipCount(), 0u);
    EXPECT_EQ(InvitePanelRefreshes(kGroup), 0u);

    // An interview discussion hears that its interview is over; another discussion does not.
    keelson::sim::SetDiscussInfo(kDiscuss, {L"", 0, 2, 1});
    keelson::sim::SetDiscussInfo(40001, {L"", 0, 2, 2});
    keelson::sim::SetDiscussExist(40001, true);
    keelson::sim::ClearDiscussCalls();
    EXPECT_EQ(spPush->OnRecvData(1, 2, signal(40001)), S_OK);
    EXPECT_TRUE(keelson::sim::DiscussCalls().empty());
    EXPECT_EQ(spPush->OnRecvData(1, 2, signal(kDiscuss)), S_OK);
    const std::vector<keelson::sim::DiscussCall> ended{{L"endInterview", kDiscuss, 0, L"", 1}};
    EXPECT_EQ(keelson::sim::DiscussCalls(), ended);
    EXPECT_EQ(spPush->OnRecvData(1, 2, nullptr), E_INVALIDARG);
}

}  // namespace
