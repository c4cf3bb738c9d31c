/*
 * Drives the conference invitation router against simulated host services and checks what reaches
 * the chat windows, the message store, the host's route manager and the event listener. The plain
 * tests build a route bag from a raw push and map chat types to route kinds. The fixture tests
 * send pushes through Route() and then read the recorded calls back from the keelson and tiller
 * simulators, which are global state that has to be reset between cases. An invitation stays
 * pending in the manager from its routing until it is ended or its chain is deleted, so the order
 * of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "MsgRouteFixture.h"
#include "hearth/TimeUtil.h"
#include "keelson/GroupCodeSim.h"
#include "signalling/InviteRouteBag.h"
#include "tiller/ChatSession.h"

using namespace folio::test;
using Calyx::ConfMsgRoute::IET_DisposeMsg;
using Calyx::ConfMsgRoute::IET_EndInvite;
using Calyx::ConfMsgRoute::IET_GetSidebarState;
using Calyx::ConfMsgRoute::IET_StartInvite;

namespace {

// --- the route bag ---------------------------------------------------------------------------

struct BagCase {
    const char* name;
    // The reserve bytes are read by position: index 4 is the start type, 5 the auto-join value, 6
    // the share type and 7 the inviter's terminal type. A shorter buffer leaves the later fields
    // at their presets.
    std::vector<BYTE> reserve;
    BYTE byStartType;
    BYTE byTermType;
    // 255 stands for no share type. It stays 255 unless the start type is 3 and the buffer holds
    // index 6.
    BYTE byShareType;
    bool bAutoJoin;
};

// Each row makes the buffer longer or changes one byte, to pin down which field appears at which
// length. For {0, 0, 0, 0, 3, 0, 3} the start type is 3, auto-join is off and the share type is 3;
// with start type 2 in the same place, the byte at index 6 is ignored and the share type stays
// 255.
TEST(InviteRouteBag, ReadsEachReserveByteOnlyWhenTheBufferHoldsIt) {
    const BagCase cases[] = {
        {"empty", {}, 1, 0, 255, false},
        {"four bytes: no start type", {0, 0, 0, 0}, 1, 0, 255, false},
        {"five bytes: audio", {0, 0, 0, 0, 1}, 1, 0, 255, false},
        {"five bytes: video", {0, 0, 0, 0, 2}, 2, 0, 255, false},
        {"five bytes: a share without its share byte", {0, 0, 0, 0, 3}, 3, 0, 255, false},
        {"six bytes: a share, auto-join, still no share byte", {0, 0, 0, 0, 3, 1}, 3, 0, 255, true},
        {"seven bytes: a share of a document", {0, 0, 0, 0, 3, 0, 3}, 3, 0, 3, false},
        {"seven bytes: the share byte of a video call is not read", {0, 0, 0, 0, 2, 0, 7}, 2, 0, 255, false},
        {"eight bytes: start type 0 goes as audio, a mobile inviter", {0, 0, 0, 0, 0, 0, 0, 9}, 1, 9, 255, false},
        {"auto-join 2", Reserve(2, 2), 2, 0, 255, true},
        {"auto-join 3", Reserve(2, 3), 2, 0, 255, true},
        {"auto-join 4 is none", Reserve(2, 4), 2, 0, 255, false},
        {"a whiteboard share from a desktop", Reserve(3, 0, 7, 5), 3, 5, 7, false},
    };
    for (const BagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bag for each row keeps a field set by one row from hiding a field that a later row
        // fails to set.
        CJMComPtr<IJMData> spRoute = Util::Data::NewData();
        // The inviter's number is wider than 32 bits on purpose: 0x1'0000'C355 has to come out as
        // 0xC355 once the bag stores it as a DWORD.
        ASSERT_TRUE(InviteRoute::BuildInviteRouteBag(MakePush(7, 1, 0x1'0000'C355ull, c.reserve), spRoute));
        // 0xEE is a value that no row expects, so a getter that leaves its output alone shows up
        // as a mismatch rather than passing as 0 or 255.
        BYTE byStart = 0xEE, byTerm = 0xEE, byShare = 0xEE;
        EXPECT_EQ(spRoute->GetByte("byStartType", &byStart), S_OK);
        EXPECT_EQ(spRoute->GetByte("byTermType", &byTerm), S_OK);
        EXPECT_EQ(spRoute->GetByte("byShareType", &byShare), S_OK);
        EXPECT_EQ(byStart, c.byStartType);
        EXPECT_EQ(byTerm, c.byTermType);
        EXPECT_EQ(byShare, c.byShareType);
        BOOL bAutoJoin = FALSE;
        // The auto-join field may be missing or may be FALSE; both count as off here, so the test
        // does not depend on which of them the builder uses. Values 1, 2 and 3 turn it on, while 0
        // and 4 do not.
        EXPECT_EQ(SUCCEEDED(spRoute->GetBool("bNeedAutoJoin", &bAutoJoin)) && bAutoJoin, c.bAutoJoin);
        DWORD dwSender = 0, dwTime = 0;
        WORD wAuthType = 0;
        spRoute->GetDWord("dwSenderUin", &dwSender);
        spRoute->GetDWord("dwTime", &dwTime);
        spRoute->GetWord("wAuthType", &wAuthType);
        EXPECT_EQ(dwSender, 0xC355u) << "the inviter's low 32 bits";
        EXPECT_EQ(dwTime, 7u);
        EXPECT_EQ(wAuthType, 1u);
    }
}

// A null push is valid input and still yields a filled bag: the time comes from the regulated
// clock and the sender is 0. A null bag is what makes the builder return false.
TEST(InviteRouteBag, APushWithoutValuesGivesThePresets) {
    CJMComPtr<IJMData> spRoute = Util::Data::NewData();
    ASSERT_TRUE(InviteRoute::BuildInviteRouteBag(nullptr, spRoute));
    // The sender starts at 1 so that the expected 0 has to come from the bag and not from the
    // local variable.
    DWORD dwTime = 0, dwSender = 1;
    spRoute->GetDWord("dwTime", &dwTime);
    spRoute->GetDWord("dwSenderUin", &dwSender);
    EXPECT_EQ(dwTime, static_cast<DWORD>(Util::Time::GetRegulatedTime()));
    EXPECT_EQ(dwSender, 0u);
    EXPECT_FALSE(InviteRoute::BuildInviteRouteBag(nullptr, nullptr));
}

// The two mappings are not exact inverses. Chat types 0 and 2 both become the buddy route, so the
// way back needs the account: a listed buddy gives 0 and anyone else gives 2. Unknown input gives
// a null kind in one direction and -1 in the other.
TEST(InviteRouteBag, RouteKindsAndChatTypes) {
    // This test has no fixture to tidy up after it, so it clears the global simulator itself
    // before it starts and again at the end.
    keelson::sim::Reset();
    keelson::sim::SetBuddy(kBuddy, true);
    EXPECT_STREQ(InviteRoute::ChatTypeToRouteKind(0), L"buddy");
    EXPECT_STREQ(InviteRoute::ChatTypeToRouteKind(2), L"buddy");
    EXPECT_STREQ(InviteRoute::ChatTypeToRouteKind(1), L"group");
    EXPECT_STREQ(InviteRoute::ChatTypeToRouteKind(3), L"discuss");
    EXPECT_EQ(InviteRoute::ChatTypeToRouteKind(4), nullptr);
    EXPECT_EQ(InviteRoute::RouteKindToChatType(L"buddy", kBuddy), 0);
    EXPECT_EQ(InviteRoute::RouteKindToChatType(L"buddy", kInviter), 2) << "not a buddy: a temporary chat";
    EXPECT_EQ(InviteRoute::RouteKindToChatType(L"group", 0), 1);
    EXPECT_EQ(InviteRoute::RouteKindToChatType(L"discuss", 0), 3);
    EXPECT_EQ(InviteRoute::RouteKindToChatType(L"cloudim", 0), -1);
    EXPECT_EQ(InviteRoute::RouteKindToChatType(nullptr, 0), -1);
    keelson::sim::Reset();
}

// --- routing ---------------------------------------------------------------------------------

class ConfMsgRouteMgrTest : public MsgRouteFixture {
protected:
    ConfMsgRouteMgrTest() {
        // The routes as the manager builds them: no filter runs on them here.
        Offer<ILinkRouteMgr>(keelson::sim::NewLinkRouteMgr(S_OK));
        keelson::sim::SetBuddy(kBuddy, true);
        keelson::sim::SetGroupExist(kGroup, true);
        // Five members lie below the preset threshold of ten, so group cases take the ordinary
        // path unless they change the count.
        keelson::sim::SetGroupMemCount(kGroup, 5);
    }
    // The multi-person steps written: (report id, chat kind).
    static std::vector<std::pair<DWORD, DWORD>> Steps() {
        // Keeps the order in which the reports were written, so comparing with an expected list
        // checks order and count as well as content. The second value is 2 for the group cases and
        // 1 for the discussion cases.
        std::vector<std::pair<DWORD, DWORD>> steps;
        for (const auto& r : keelson::sim::DataReports()) steps.emplace_back(r.reportId, r.value1);
        return steps;
    }
    static BOOL Behaviour(IJMData* pBag, LPCSTR key) {
        // 2 is neither TRUE nor FALSE, so a null bag or a missing key fails both expectations
        // instead of looking like a behaviour that is switched off.
        BOOL b = 2;
        if (pBag != nullptr) pBag->GetBool(key, &b);
        return b;
    }
};

// Report ids for start type 1, which the routing table below uses throughout. This one is expected
// when the chat is in front, the other when the invitation is routed to the host instead.
constexpr DWORD kStepShownActiveAudio = 0x8009A1F;
constexpr DWORD kStepTipReminderAudio = 0x80099BF;

struct RouteCase {
    const char* name;
    // Runs after the common setup of each case, so it can override that setup, for example by
    // replacing five group members with eleven.
    std::function<void()> world;
    WORD wAuthType;
    DWORD dwUin;
    int nChatType;
    ULONGLONG u64Inviter;
    HRESULT hr;
    std::vector<int> events;
    // Counts messages put into an open chat window, while the next field counts messages put into
    // the store. A closed chat gives 0 and 1: stored for later, with no window to write to.
    std::size_t written;
    std::size_t saved;
    std::vector<std::wstring> routes;
    // The behaviours of the route (tip, sound, tray, dispose), when one was routed.
    std::optional<std::array<BOOL, 4>> behaviours;
    std::vector<std::pair<DWORD, DWORD>> steps;
};

// Walks through the places a chat can be: in front, open but not in front, or closed. A chat in
// front gets the message and no host route; the others are routed, and an open one gets the
// message as well. Member count, own status and the avoidance flag then decide the behaviours sent
// with the route.
TEST_F(ConfMsgRouteMgrTest, RoutesByWhereTheChatIs) {
    // An array of FALSE values still demands that all four keys are present, because Behaviour()
    // returns 2 for a missing one.
    const std::array<BOOL, 4> kNone{FALSE, FALSE, FALSE, FALSE};
    const std::array<BOOL, 4> kTipAndSound{TRUE, TRUE, FALSE, FALSE};
    const std::array<BOOL, 4> kAll{TRUE, TRUE, TRUE, FALSE};
    const RouteCase cases[] = {
        {"a front group chat: its message and no event",
         [] { tiller::sim::SetChatOpen(kGroup, 1, true); }, 1, kGroup, 1, kInviter, S_OK, {}, 1, 1, {}, {},
         {{kStepShownActiveAudio, 2}}},
        {"a front buddy chat: its message and the event",
         [] { tiller::sim::SetChatOpen(kBuddy, 0, true); }, 3, kBuddy, 0, kInviter, S_OK, {IET_StartInvite}, 1, 1, {},
         {}, {}},
        {"a front discussion: step, message and event",
         [] { tiller::sim::SetChatOpen(kDiscuss, 3, true); }, 2, kDiscuss, 3, kInviter, S_OK, {IET_StartInvite}, 1,
         1, {}, {}, {{kStepShownActiveAudio, 1}}},
        {"an open chat that does not handle its messages counts as not in front",
         [] {
             // Being open and in front is not enough: since this chat does not handle its
             // messages, the invitation is both written to the window and routed to the host.
             tiller::sim::SetChatOpen(kBuddy, 0, true);
             tiller::sim::SetChatHandlesMsg(kBuddy, 0, false);
         },
         3, kBuddy, 0, kInviter, S_OK, {IET_StartInvite}, 1, 1, {L"buddy"}, kNone, {}},
        {"a minimised buddy chat is routed like a closed one",
         [] {
             tiller::sim::SetChatOpen(kBuddy, 0, true);
             // Minimising takes away the front position but not the window, so one message is
             // still written and the route goes out too.
             tiller::sim::SetChatMinimised(kBuddy, 0, true);
         },
         3, kBuddy, 0, kInviter, S_OK, {IET_StartInvite}, 1, 1, {L"buddy"}, kNone, {}},
        {"a closed buddy chat: stored, not written, routed", [] {}, 3, kBuddy, 0, kInviter, S_OK, {IET_StartInvite},
         0, 1, {L"buddy"}, kNone, {}},
        {"a closed discussion: routed with its step", [] {}, 2, kDiscuss, 3, kInviter, S_OK, {IET_StartInvite}, 0, 1,
         {L"discuss"}, kNone, {{kStepTipReminderAudio, 1}}},
        {"a closed group of five: routed with its step", [] {}, 1, kGroup, 1, kInviter, S_OK, {IET_StartInvite}, 0,
         1, {L"group"}, kNone, {{kStepTipReminderAudio, 2}}},
        {"a group of ten is not above the threshold", [] { keelson::sim::SetGroupMemCount(kGroup, 10); }, 1, kGroup,
         1, kInviter, S_OK, {IET_StartInvite}, 0, 1, {L"group"}, kNone, {{kStepTipReminderAudio, 2}}},
        {"a group of eleven gets the host's tip and sound and no step",
         [] { keelson::sim::SetGroupMemCount(kGroup, 11); }, 1, kGroup, 1, kInviter, S_OK, {IET_StartInvite}, 0, 1,
         {L"group"}, kTipAndSound, {}},
        {"file 19 raises the threshold",
         [] {
             // Eleven is above the preset ten but not above the configured twenty, so the route
             // keeps all behaviours off and its step is reported.
             keelson::sim::SetGroupMemCount(kGroup, 11);
             // The text begins with a UTF-8 byte order mark, and the first GroupConf element lacks
             // the wanted field. The reader has to get past both to find the 20 in the second
             // element.
             keelson::sim::SetServerConfig(
                 2, 19, "\xEF\xBB\xBF<Config><GroupConf Other=\"1\"/><GroupConf ShowTipsMemCount=\"20\"/></Config>");
         },
         1, kGroup, 1, kInviter, S_OK, {IET_StartInvite}, 0, 1, {L"group"}, kNone, {{kStepTipReminderAudio, 2}}},
        {"a file 19 without the field keeps ten",
         [] {
             keelson::sim::SetGroupMemCount(kGroup, 11);
             // The file parses but holds no threshold, so the preset of ten applies and eleven
             // members are above it.
             keelson::sim::SetServerConfig(2, 19, "<Config><GroupConf Other=\"1\"/></Config>");
         },
         1, kGroup, 1, kInviter, S_OK, {IET_StartInvite}, 0, 1, {L"group"}, kTipAndSound, {}},
        {"status 50 and a setting that allows: tip and sound", [] {
             keelson::sim::SetSelfStatus(50);
             // The same answer is given in the status 10 case below, where it changes nothing; the
             // setting is consulted because of status 50.
             keelson::sim::SetMsgSettingAnswer(0);
         }, 3, kBuddy, 0, kInviter, S_OK, {IET_StartInvite}, 0, 1, {L"buddy"}, kTipAndSound, {}},
        {"status 70 and no answer: the preset forbids", [] { keelson::sim::SetSelfStatus(70); }, 3, kBuddy, 0,
         kInviter, S_OK, {IET_StartInvite}, 0, 1, {L"buddy"}, kNone, {}},
        {"status 10 never asks", [] { keelson::sim::SetMsgSettingAnswer(0); }, 3, kBuddy, 0, kInviter, S_OK,
         {IET_StartInvite}, 0, 1, {L"buddy"}, kNone, {}},
        {"the buddy's avoidance flag: tray, tip and sound", [] { keelson::sim::SetC2CAvoidance(kBuddy, true); }, 3,
         kBuddy, 0, kInviter, S_OK, {IET_StartInvite}, 0, 1, {L"buddy"}, kAll, {}},
        {"a zero account fails", [] {}, 3, 0, 0, kInviter, E_FAIL, {}, 0, 0, {}, {}, {}},
        {"a zero sender fails", [] {}, 3, kBuddy, 0, 0, E_FAIL, {}, 0, 0, {}, {}, {}},
        {"an unknown authentication type fails", [] {}, 7, kBuddy, 0, kInviter, E_FAIL, {}, 0, 0, {}, {}, {}},
    };
    // The counter gives each case its own invitation time, so that no push repeats the one before
    // it.
    DWORD dwTime = 1000;
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also discards what the fixture's constructor put in the simulators, so the
        // account, buddy and group are set again before the case applies its own changes.
        ResetWorld();
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::SetBuddy(kBuddy, true);
        keelson::sim::SetGroupExist(kGroup, true);
        keelson::sim::SetGroupMemCount(kGroup, 5);
        // The listener belongs to the fixture and its record is cleared by hand; otherwise events
        // of the previous case would count for this one.
        spListener->events.clear();
        c.world();
        EXPECT_EQ(Route(c.dwUin, c.nChatType, MakePush(++dwTime, c.wAuthType, c.u64Inviter, Reserve(1))), c.hr);
        EXPECT_EQ(spListener->Kinds(), c.events);
        EXPECT_EQ(tiller::sim::WrittenMsgs().size(), c.written);
        EXPECT_EQ(tiller::sim::SavedMsgs().size(), c.saved);
        std::vector<std::wstring> routes;
        for (const auto& r : keelson::sim::RouteCalls()) routes.push_back(r.route);
        EXPECT_EQ(routes, c.routes);
        // The EXPECT on the routes does not stop the test when it fails, so the list is checked
        // for being non-empty before its first element is used.
        if (c.behaviours && !keelson::sim::RouteCalls().empty()) {
            IJMData* pBehaviour = keelson::sim::RouteCalls()[0].spOptions;
            EXPECT_EQ(Behaviour(pBehaviour, "bMsgBehavior_ShowTip"), (*c.behaviours)[0]);
            EXPECT_EQ(Behaviour(pBehaviour, "bMsgBehavior_PlaySound"), (*c.behaviours)[1]);
            EXPECT_EQ(Behaviour(pBehaviour, "bMsgBehavior_AddTray"), (*c.behaviours)[2]);
            EXPECT_EQ(Behaviour(pBehaviour, "bMsgBehavior_Dispose"), (*c.behaviours)[3]);
        }
        EXPECT_EQ(Steps(), c.steps);
    }
}

// Follows one invitation to a closed buddy chat and checks the bag given to the host field by
// field, including the preview text and the nested message data.
TEST_F(ConfMsgRouteMgrTest, TheRouteDataCarriesTheInvitationAndThePreview) {
    keelson::sim::SetC2CAvoidance(kBuddy, true);
    // The placeholder is filled with the name the relation gives to the conflict, so the preview
    // ends as "Invited to a call with the buddy".
    hearth::sim::SetString(L"Folio", L"Conference_MsgRoute_MsgPreView2", L"Invited to $MUTEXNAME$");
    // This status makes the router ask for the message setting, which is why the final check finds
    // exactly one query, carrying the value 77 set in the next line.
    keelson::sim::SetSelfStatus(50);
    keelson::sim::SetMsgSettingValue(77);
    // The Reserve arguments are start type, auto-join, share type and terminal type. 3, 1, 3, 2
    // therefore reappear below as dwStartType 3, bNeedAutoJoin TRUE, dwShareType 3 and dwTermType
    // 2.
    ASSERT_EQ(Route(kBuddy, 0, MakePush(4242, 3, kInviter, Reserve(3, 1, 3, 2))), S_OK);
    ASSERT_EQ(keelson::sim::RouteCalls().size(), 1u);
    IJMData* pData = keelson::sim::RouteCalls()[0].spRouteData;
    ASSERT_EQ(spListener->events.size(), 1u);
    // Compares pointers, not contents: the listener and the host share one bag, so a change made
    // through either is seen by the other.
    EXPECT_EQ(spListener->events[0].spData.p(), pData) << "the event's bag is the route data";
    CJMStringW strKey, strPreview, strMain, strSub;
    Util::Data::GetJMDataStr(pData, "key", strKey);
    Util::Data::GetJMDataStr(pData, "MSGBOX_bsPreviewMsgText", strPreview);
    Util::Data::GetJMDataStr(pData, "maintype", strMain);
    Util::Data::GetJMDataStr(pData, "subtype", strSub);
    EXPECT_EQ(strKey, L"20002");
    EXPECT_EQ(strPreview, L"Invited to a call with the buddy") << "the relation's conflict name";
    EXPECT_EQ(strMain, L"buddy");
    EXPECT_EQ(strSub, L"ConfInvite");
    DWORD dwValue = 0;
    for (auto [key, want] : {std::pair{"dwInviteTime", 4242u}, {"dwInviteUin", kInviter}, {"dwInviteType", 1u},
                             {"dwUin", kBuddy}, {"dwStartType", 3u}, {"dwShareType", 3u}, {"dwTermType", 2u},
                             {"dwMsgNotifyType", 2u}}) {
        // Cleared for each key so that a failed read cannot pass with the value left over from the
        // previous key.
        dwValue = 0;
        EXPECT_EQ(pData->GetDWord(key, &dwValue), S_OK) << key;
        EXPECT_EQ(dwValue, want) << key;
    }
    BOOL bNoResume = FALSE, bAutoJoin = FALSE;
    pData->GetBool("bMsgNoResume", &bNoResume);
    pData->GetBool("bNeedAutoJoin", &bAutoJoin);
    EXPECT_TRUE(bNoResume);
    EXPECT_TRUE(bAutoJoin);
    CJMComPtr<IJMData> spMsgData;
    // An ASSERT is needed because the nested bag is dereferenced in the next line. It holds the
    // sender of the push, as the route bag does.
    ASSERT_EQ(pData->GetData("iMsgData", &spMsgData), S_OK);
    spMsgData->GetDWord("dwSenderUin", &dwValue);
    EXPECT_EQ(dwValue, kInviter);
    EXPECT_EQ(keelson::sim::MsgSettingQueries(), (std::vector<keelson::sim::MsgSettingQuery>{{15, 77}}));
}

TEST_F(ConfMsgRouteMgrTest, TheChatMessageAndItsOptions) {
    // The group chat has to be open and in front for the message to be written at all; closed
    // chats leave WrittenMsgs() empty.
    tiller::sim::SetChatOpen(kGroup, 1, true);
    ASSERT_EQ(Route(kGroup, 1, MakePush(5555, 1, kInviter, Reserve(2))), S_OK);
    ASSERT_EQ(tiller::sim::WrittenMsgs().size(), 1u);
    const tiller::sim::WrittenMsg msg = tiller::sim::WrittenMsgs()[0];
    EXPECT_EQ(msg.dwUin, kGroup);
    EXPECT_EQ(msg.nChatType, 1);
    EXPECT_EQ(msg.dwShowType, 23u);
    EXPECT_EQ(msg.dwFlag, 1u);
    EXPECT_FALSE(msg.text.empty());
    DWORD dwShowType = 0, dwTime = 0, dwSender = 0;
    msg.spOptions->GetDWord("dwShowType", &dwShowType);
    msg.spOptions->GetDWord("dwTime", &dwTime);
    msg.spOptions->GetDWord("dwSenderUin", &dwSender);
    EXPECT_EQ(dwShowType, 23u);
    EXPECT_EQ(dwTime, 5555u);
    EXPECT_EQ(dwSender, kInviter);
    CJMStringW strTrackKey;
    Util::Data::GetJMDataStr(msg.spOptions, "strTrackConvertMsgKey", strTrackKey);
    // The tracking key is the route kind followed by the subtype, "group" plus "ConfInvite". The
    // same text names the tracked message that is converted when an older invitation is replaced.
    EXPECT_EQ(strTrackKey, L"groupConfInvite");
    for (LPCSTR key : {"bMsgCombine", "bAdd2HistoryMsg", "bTrackConvertMsg", "bConvertMsg"}) {
        // Starts as FALSE, so each of the four options has to be read as TRUE from the bag; the
        // hotword flag below starts as TRUE for the opposite reason.
        BOOL b = FALSE;
        msg.spOptions->GetBool(key, &b);
        EXPECT_TRUE(b) << key;
    }
    BOOL bHotword = TRUE;
    msg.spOptions->GetBool("bEnableHotword", &bHotword);
    EXPECT_FALSE(bHotword);
    ASSERT_EQ(tiller::sim::SavedMsgs().size(), 1u);
    const tiller::sim::SavedMsg saved = tiller::sim::SavedMsgs()[0];
    EXPECT_EQ(saved.kind, L"group");
    EXPECT_EQ(saved.dwSelfUin, kSelf);
    EXPECT_EQ(saved.dwSenderUin, kInviter);
    EXPECT_EQ(saved.dwUin, kGroup);
    // The store and the window have to show the same wording, so the stored text is compared with
    // the written one rather than with a fixed string.
    EXPECT_EQ(saved.text, msg.text);
    EXPECT_FALSE(saved.bWithCallback);
    // The older message went first: its tracked message converted, its chain cleared; the new one tracked.
    const auto track = tiller::sim::TrackCalls();
    // The order is part of the rule: the old message is converted before the new one is tracked
    // under the chat's key. With the order reversed, the conversion could hit the message just
    // added.
    ASSERT_EQ(track.size(), 2u);
    EXPECT_TRUE(track[0].bConvert);
    EXPECT_EQ(track[0].msgKey, L"groupConfInvite");
    EXPECT_FALSE(track[1].bConvert);
    EXPECT_EQ(track[1].kind, L"group");
    EXPECT_EQ(track[1].key, L"30003");
    EXPECT_EQ(tiller::sim::ClearedChains(), (std::vector<tiller::sim::ChainKey>{{L"group", L"ConfInvite", L"30003"}}));
    EXPECT_EQ(keelson::sim::SessionList(), (std::vector<keelson::sim::SessionListEntry>{{L"group", L"msg", L"30003"}}));
}

// A repeat has the same chat, time, inviter and start type. With flag 26 set for the inviter it
// returns S_FALSE and leaves no second event, stored message or route; without the flag both
// pushes are handled in full.
TEST_F(ConfMsgRouteMgrTest, ARepeatIsDroppedOnlyUnderFlag26) {
    for (bool bFlag : {false, true}) {
        SCOPED_TRACE(bFlag ? "flag 26" : "no flag");
        ResetWorld();
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::SetNewFlag(kInviter, 26, bFlag);
        spListener->events.clear();
        // The two passes use different times, so the second pass cannot be taken for a repeat of
        // an invitation from the first.
        const DWORD dwTime = bFlag ? 777 : 778;
        EXPECT_EQ(Route(kDiscuss, 3, MakePush(dwTime, 2, kInviter, Reserve(1))), S_OK);
        // S_FALSE still passes a SUCCEEDED test, so a caller that needs to know about the dropped
        // push has to compare the exact code.
        EXPECT_EQ(Route(kDiscuss, 3, MakePush(dwTime, 2, kInviter, Reserve(1))), bFlag ? S_FALSE : S_OK);
        EXPECT_EQ(spListener->events.size(), bFlag ? 1u : 2u);
        EXPECT_EQ(tiller::sim::SavedMsgs().size(), bFlag ? 1u : 2u);
        EXPECT_EQ(keelson::sim::RouteCalls().size(), bFlag ? 1u : 2u);
        // Another start type is another invitation.
        EXPECT_EQ(Route(kDiscuss, 3, MakePush(dwTime, 2, kInviter, Reserve(2))), S_OK);
    }
}

// Uses two pending invitations: the discussion is ended on its own first, which leaves the buddy
// one for EndAllMsgRoute to find.
TEST_F(ConfMsgRouteMgrTest, EndingInvitations) {
    ASSERT_EQ(Route(kBuddy, 0, MakePush(1, 3, kInviter, Reserve(1))), S_OK);
    ASSERT_EQ(Route(kDiscuss, 3, MakePush(2, 2, kInviter, Reserve(1))), S_OK);
    BOOL bHas = FALSE;
    EXPECT_EQ(spMgr->GetInviteState(kDiscuss, 3, &bHas), S_OK);
    EXPECT_TRUE(bHas) << "pending, though no listener knows of it";
    EXPECT_EQ(spMgr->GetInviteState(0, 3, &bHas), E_INVALIDARG);
    EXPECT_EQ(spMgr->GetInviteState(kDiscuss, 3, nullptr), E_INVALIDARG);

    spListener->events.clear();
    // Routing has already cleared older chains, so the later checks count from this point and not
    // from zero.
    const std::size_t cleared = tiller::sim::ClearedChains().size();
    EXPECT_EQ(spMgr->EndMsgRoute(kDiscuss, 3, TRUE, TRUE, TRUE), S_OK);
    EXPECT_EQ(tiller::sim::ClearedChains().size(), cleared + 1);
    EXPECT_EQ(spListener->Kinds(), (std::vector<int>{IET_EndInvite}));
    // The end event carries no data bag, so a listener has to identify the invitation by account
    // and chat type.
    EXPECT_EQ(spListener->events.back().spData.p(), nullptr);
    EXPECT_EQ(spMgr->GetInviteState(kDiscuss, 3, &bHas), S_OK);
    EXPECT_FALSE(bHas);
    // The state is the manager's own pending record or a listener's answer. Here the record is
    // gone and the listener alone turns the result to TRUE, so the flag is reset afterwards to
    // keep it out of the last check.
    spListener->bKnowsInvite = true;
    EXPECT_EQ(spMgr->GetInviteState(kDiscuss, 3, &bHas), S_OK);
    EXPECT_TRUE(bHas) << "a listener knows of one";
    spListener->bKnowsInvite = false;

    // Not pending: nothing cleared, the entries still hear the end.
    spListener->events.clear();
    EXPECT_EQ(spMgr->EndMsgRoute(kDiscuss, 3, TRUE, TRUE, TRUE), S_OK);
    EXPECT_EQ(tiller::sim::ClearedChains().size(), cleared + 1);
    EXPECT_EQ(spListener->Kinds(), (std::vector<int>{IET_EndInvite}));

    spListener->events.clear();
    EXPECT_EQ(spMgr->EndAllMsgRoute(), S_OK);
    // One event is expected, for the buddy, because the discussion is no longer pending. Ending
    // everything notifies the listeners but leaves the message chains in place, unlike the single
    // end above.
    ASSERT_EQ(spListener->events.size(), 1u);
    EXPECT_EQ(spListener->events[0].dwUin, kBuddy);
    EXPECT_EQ(spListener->events[0].eEvt, IET_EndInvite);
    EXPECT_EQ(tiller::sim::ClearedChains().size(), cleared + 1) << "chains are not cleared";
    EXPECT_EQ(spMgr->GetInviteState(kBuddy, 0, &bHas), S_OK);
    EXPECT_FALSE(bHas);
}

// Ignoring passes the account and chat type on to the sink and clears no chain. Types 0, 1 and 3
// are accepted; type 2 returns E_FAIL, and the sink's record shows that it heard nothing of that
// call.
TEST_F(ConfMsgRouteMgrTest, IgnoreInviteTellsTheSinkOnlyForKnownKinds) {
    for (int nChatType : {0, 1, 3}) EXPECT_EQ(spMgr->IgnoreInvite(kGroup, nChatType), S_OK);
    EXPECT_EQ(spMgr->IgnoreInvite(kBuddy, 2), E_FAIL);
    EXPECT_EQ(spSink->clicks, (std::vector<std::wstring>{L"ignore 30003 0", L"ignore 30003 1", L"ignore 30003 3"}));
    EXPECT_TRUE(tiller::sim::ClearedChains().empty());
    // The sink is optional. Without one the call still succeeds for a known chat type, so the
    // return code does not prove that anyone was told.
    spMgr->SetMsgRouteSink(nullptr);
    EXPECT_EQ(spMgr->IgnoreInvite(kGroup, 1), S_OK) << "no sink: nothing to tell";
}

TEST_F(ConfMsgRouteMgrTest, ATemporaryBuddyChatHasNoChainNorTip) {
    // The inviter's account is not a listed buddy, so this is a temporary chat of type 2. Neither
    // the arrival nor the end of its invitation may touch a message chain.
    EXPECT_EQ(Route(kInviter, 2, MakePush(3, 3, kBuddy, Reserve(1))), S_OK);
    EXPECT_TRUE(tiller::sim::ClearedChains().empty()) << "the older message of chat type 2 is not cleared";
    spMgr->EndMsgRoute(kInviter, 2, TRUE, TRUE, FALSE);
    EXPECT_TRUE(tiller::sim::ClearedChains().empty());
}

// Covers the other direction, where the host reports that a chain was deleted, disposed of or read
// elsewhere and the manager brings its own state into line.
TEST_F(ConfMsgRouteMgrTest, TheHostsChainEvents) {
    ASSERT_EQ(Route(kGroup, 1, MakePush(1, 1, kInviter, Reserve(1))), S_OK);
    const std::size_t cleared = tiller::sim::ClearedChains().size();
    spListener->events.clear();
    // The event reaches one handler even for a foreign main type, so the return value is 1 and the
    // filtering happens inside the manager. The disposal below differs: the registration itself
    // names the main type, and a foreign one reaches nobody.
    EXPECT_EQ(tiller::sim::RaiseDeleteMsgChain(CoreInterface(), L"group", L"Other", L"30003"), 1u);
    BOOL bHas = FALSE;
    spMgr->GetInviteState(kGroup, 1, &bHas);
    EXPECT_TRUE(bHas) << "another main type is not read";
    EXPECT_EQ(tiller::sim::RaiseDeleteMsgChain(CoreInterface(), L"group", L"ConfInvite", L"30003"), 1u);
    spMgr->GetInviteState(kGroup, 1, &bHas);
    EXPECT_FALSE(bHas);
    EXPECT_EQ(tiller::sim::ClearedChains().size(), cleared) << "the chain is gone already";
    // The two recorded events match the two GetInviteState calls above, each of which asks the
    // listener. The deletion ends the pending state without telling the listener that the
    // invitation ended.
    EXPECT_EQ(spListener->Kinds(), (std::vector<int>{IET_GetSidebarState, IET_GetSidebarState})) << "no end event";

    // A disposed chain message opens the chat and tells the entries what the message held.
    CJMComPtr<IJMArray> spMessages;
    Util::Data::CreateJMArray(&spMessages);
    CJMComPtr<IJMData> spFirst = Util::Data::NewData();
    spFirst->SetDWord("dwInviteUin", kInviter);
    spFirst->SetDWord("dwStartType", 2);
    spFirst->SetDWord("dwShareType", 255);
    spFirst->SetDWord("dwInviteTime", 99);
    // A field the manager does not know. The event's bag is expected to hold four fields, so this
    // one is dropped rather than passed along.
    spFirst->SetDWord("dwOther", 5);
    spMessages->AddData(spFirst);
    spListener->events.clear();
    EXPECT_EQ(tiller::sim::RaiseDisposeMsg(CoreInterface(), L"discuss", L"ConfInvite", L"40004", spMessages), 1u);
    EXPECT_EQ(tiller::sim::RaiseDisposeMsg(CoreInterface(), L"discuss", L"Other", L"40004", spMessages), 0u)
        << "registered for invitation chains only";
    EXPECT_TRUE(Util::ChatSession::IsChatSessionOpen(kDiscuss, 3));
    ASSERT_EQ(spListener->events.size(), 1u);
    EXPECT_EQ(spListener->events[0].eEvt, IET_DisposeMsg);
    EXPECT_EQ(spListener->events[0].nChatType, 3);
    DWORD dwFields = 0, dwTime = 0;
    spListener->events[0].spData->GetFieldCount(&dwFields);
    spListener->events[0].spData->GetDWord("dwInviteTime", &dwTime);
    EXPECT_EQ(dwFields, 4u);
    EXPECT_EQ(dwTime, 99u);

    // Read on another terminal: the chain goes, the invitation stays.
    ASSERT_EQ(Route(kDiscuss, 3, MakePush(5, 2, kInviter, Reserve(1))), S_OK);
    const std::size_t before = tiller::sim::ClearedChains().size();
    EXPECT_EQ(tiller::sim::RaiseReadMsgNotify(CoreInterface(), false, kDiscuss), 1u);
    // The group's invitation is no longer pending after the deletion above, yet its chain is still
    // cleared: a read notice does not depend on the pending record.
    EXPECT_EQ(tiller::sim::RaiseReadMsgNotify(CoreInterface(), true, kGroup), 1u);
    const auto chains = tiller::sim::ClearedChains();
    // Guards the two indexed reads that follow. The first new entry belongs to the discussion and
    // the second to the group, in the order the notices were raised.
    ASSERT_EQ(chains.size(), before + 2);
    EXPECT_EQ(chains[before], (tiller::sim::ChainKey{L"discuss", L"ConfInvite", L"40004"}));
    EXPECT_EQ(chains[before + 1], (tiller::sim::ChainKey{L"group", L"ConfInvite", L"30003"}));
    EXPECT_EQ(tiller::sim::TrackCalls().back().msgKey, L"groupConfInvite");
    spMgr->GetInviteState(kDiscuss, 3, &bHas);
    EXPECT_TRUE(bHas);
}

// Initialize makes one registration for each of the two event points and three for each of the two
// filtered points, one per route kind. Uninitialize has to take all of them back, and a second
// Initialize has to be able to register again.
TEST_F(ConfMsgRouteMgrTest, StartRegistersAndStopRemovesEveryRegistration) {
    EXPECT_EQ(RegistrationCount(com::IidOf<IMutilTerminalMsgMgrEventExt>()), 1u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMMsgChainEvtExt>()), 1u);
    const auto routes = MatchData(com::IidOf<IJMDataRouteFilterExt>());
    ASSERT_EQ(routes.size(), 3u);
    // The loops below compare by position, so the registration order buddy, discuss, group is part
    // of what is tested.
    const wchar_t* kinds[] = {L"buddy", L"discuss", L"group"};
    for (std::size_t i = 0; i < 3; ++i) {
        CJMStringW strRoute, strLevel, strSub;
        Util::Data::GetJMDataStr(routes[i], "route", strRoute);
        Util::Data::GetJMDataStr(routes[i], "level", strLevel);
        Util::Data::GetJMDataStr(routes[i], "subtype", strSub);
        EXPECT_EQ(strRoute, kinds[i]);
        EXPECT_EQ(strLevel, L"101");
        EXPECT_EQ(strSub, L"ConfInvite");
    }
    const auto disposals = MatchData(com::IidOf<IJMMsgChainDisposeExt>());
    ASSERT_EQ(disposals.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // A disposal registration wraps its filter in an array named "info" with a single item,
        // whereas a route filter carries its fields directly.
        CJMComPtr<IJMArray> spInfo;
        CJMComPtr<IJMData> spItem;
        DWORD dwCount = 0;
        ASSERT_EQ(disposals[i]->GetArray("info", &spInfo), S_OK);
        spInfo->GetCount(&dwCount);
        EXPECT_EQ(dwCount, 1u);
        spInfo->GetData(0, &spItem);
        CJMStringW strMain, strSub;
        Util::Data::GetJMDataStr(spItem, "maintype", strMain);
        Util::Data::GetJMDataStr(spItem, "subtype", strSub);
        EXPECT_EQ(strMain, kinds[i]);
        EXPECT_EQ(strSub, L"ConfInvite");
    }
    // It serves no point: the caller's preset out value is left as it stands.
    IUnknown* pUntouched = reinterpret_cast<IUnknown*>(0x1);
    for (REFIID point : {com::IidOf<IJMDataRouteFilterExt>(), com::IidOf<IJMMsgChainEvtExt>()}) {
        EXPECT_EQ(spMgr->GetExtension(point, GUID_NULL, nullptr, &pUntouched), S_OK);
        EXPECT_EQ(pUntouched, reinterpret_cast<IUnknown*>(0x1));
    }
    // A null out pointer is accepted here because the manager has nothing to write for this point.
    EXPECT_EQ(spMgr->GetExtension(com::IidOf<IJMDataRouteFilterExt>(), GUID_NULL, nullptr, nullptr), S_OK);

    spMgr->Uninitialize();
    for (REFIID point : {com::IidOf<IMutilTerminalMsgMgrEventExt>(), com::IidOf<IJMMsgChainEvtExt>(),
                         com::IidOf<IJMDataRouteFilterExt>(), com::IidOf<IJMMsgChainDisposeExt>()})
        EXPECT_EQ(RegistrationCount(point), 0u);
    spMgr->Initialize();
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMDataRouteFilterExt>()), 3u) << "started again";
}

// Removes six host services and then routes and ends a group invitation. Each missing service
// costs its own step, while the listener's event and the stored message still happen and both
// calls still return S_OK.
TEST_F(ConfMsgRouteMgrTest, WithoutHostServicesOnlyTheirStepsGo) {
    for (REFGUID id : {com::IidOf<IJMMsgChainService>(), com::IidOf<IJMTrackMsgService>(),
                       com::IidOf<IJMPopupTipService>(), com::IidOf<ILinkRouteMgr>(), com::IidOf<ICscConfigMgr>(),
                       com::IidOf<IConfRelationAdapterMgr>()})
        Core().UnregisterService(id);
    EXPECT_EQ(Route(kGroup, 1, MakePush(1, 1, kInviter, Reserve(1))), S_OK);
    EXPECT_EQ(spListener->Kinds(), (std::vector<int>{IET_StartInvite}));
    EXPECT_EQ(tiller::sim::SavedMsgs().size(), 1u);
    EXPECT_EQ(spMgr->EndMsgRoute(kGroup, 1, TRUE, TRUE, FALSE), S_OK);
}

}  // namespace

namespace {

// The manager as a host written against COM's binary rules sees it: a table of functions.
struct RouteMgrVtbl {
    void* QueryInterface;
    void* AddRef;
    void* Release;
    HRESULT (*SetMsgRouteSink)(void* self, IConfMsgRouteSink* pSink);
    // Slots that are not called here are plain pointers; they exist to keep the later entries at
    // the right offset.
    void* StartMsgRoute;
    void* EndMsgRoute;
    HRESULT (*EndAllMsgRoute)(void* self);
    HRESULT (*GetInviteState)(void* self, DWORD dwUin, int nChatType, BOOL* pbHasInvite);
    HRESULT (*IgnoreInvite)(void* self, DWORD dwUin, int nChatType);
    HRESULT (*GetTypeInfoCount)(void* self, UINT* pctinfo);
};

TEST_F(ConfMsgRouteMgrTest, ItsOwnOperationsComeBeforeTheDispatchSlots) {
    // The query is needed to get the pointer that belongs to this interface. An object with
    // several bases can have several tables, and another base's pointer would lead to a different
    // one.
    CJMComPtr<IConfMsgRouteMgr> spRoute = com::QueryTo<IConfMsgRouteMgr>(spMgr->GetUnknown());
    ASSERT_TRUE(spRoute);
    void* self = spRoute.p();
    // The object begins with the pointer to its function table, so one read through self yields
    // the slots. The object itself is then passed as the explicit first argument.
    const RouteMgrVtbl* vtbl = *static_cast<const RouteMgrVtbl* const*>(self);
    BOOL bHas = TRUE;
    // Each call is chosen for a result that tells its slot apart: a zero account gives
    // E_INVALIDARG and chat type 2 gives E_FAIL, so a shifted table would show.
    EXPECT_EQ(vtbl->GetInviteState(self, 0, 1, &bHas), E_INVALIDARG);
    EXPECT_EQ(vtbl->IgnoreInvite(self, kBuddy, 2), E_FAIL);
    EXPECT_EQ(vtbl->SetMsgRouteSink(self, nullptr), S_OK);
    // Type 0 is a known kind and would have been recorded by the sink, so the empty record proves
    // that the call through slot 3 took effect.
    EXPECT_EQ(vtbl->IgnoreInvite(self, kBuddy, 0), S_OK);
    EXPECT_TRUE(spSink->clicks.empty()) << "the sink was taken away through slot 3";
    EXPECT_EQ(vtbl->EndAllMsgRoute(self), S_OK);
    UINT nInfo = 9;
    EXPECT_EQ(vtbl->GetTypeInfoCount(self, &nInfo), S_OK);
    EXPECT_EQ(nInfo, 0u);
}

}  // namespace
