// The main logic's invitations over a scripted session: the first start's invitation and
// its refusals, the waiting list of future group members and the late invitation, the watch
// over an unanswered invitation, and the invitation notice in the chat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfGlobalInfo.h"
#include "MainWinFakes.h"
#include "ConfLogicEvents.h"
#include "HostFixture.h"
#include "ClassAliases.h"
#include "HostFrameworkObjects.h"
#include "base/HostAccess.h"
#include "ScriptedSessionOf.h"
#include "base/InviteInfo.h"
#include "hearth/DataUtil.h"
#include "hearth/TimeUtil.h"
#include "keelson/GroupEventExt.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/sim.h"
#include "logic/main/CFLMain.h"
#include "tiller/MsgRouteSim.h"
#include "tiller/TrackMsg.h"
#include "tiller/sim.h"

namespace {

using namespace folio::test;

// The local user's account, set in the simulated host before the logic is created.
constexpr DWORD kSelf = 10001;
// The other side of the conference. The notice rows use this one number as discussion, group and
// buddy alike, so only the session type differs between them.
constexpr DWORD kGroup = 30001;

// Adds to the common world what the invitation tests vary. The room and the adapter below read it
// at the time of each call, so a test can change a value between two steps.
struct InviteWorld : World {
    // What InviteUsers returns; the record is kept even when this is a failure.
    HRESULT hrInvite = S_OK;
    BOOL bOneToOne2 = FALSE;
    BOOL bWaitPanel = FALSE;  // the adapter's flag 0
    std::vector<CJMComPtr<CInviteInfo>> invites;  // the records handed to InviteUsers
    // Null unless a test creates it; the room then reports success with a null object.
    CJMComPtr<IJMBuffer> key;
};

// A room with fixed, distinct answers, so that the invitation record shows which value went into
// which field.
class CInviteRoom : public CRoom {
public:
    HRESULT STDMETHODCALLTYPE get_RoomID(DWORD* p) override { return Put(p, 0x10); }
    HRESULT STDMETHODCALLTYPE get_CreateTime(DWORD* p) override { return Put(p, 0x20); }
    HRESULT STDMETHODCALLTYPE get_AttrObject(IUnknown** pp) override {
        *pp = nullptr;
        // QueryInterface adds a reference for the caller, as COM requires of a returned pointer.
        return Of()->key ? Of()->key->QueryInterface(com::IidOf<IUnknown>(), reinterpret_cast<void**>(pp)) : S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_AttrQuad(ULONGLONG* pFirst, ULONGLONG* pSecond) override {
        *pFirst = 0x123456789ull;
        *pSecond = 7;
        return S_OK;
    }

private:
    // The cast holds only while w points to an InviteWorld, which the fixture ensures by handing
    // its m_world to the session and the proxy.
    InviteWorld* Of() const { return static_cast<InviteWorld*>(w); }
    static HRESULT Put(DWORD* p, DWORD v) {
        *p = v;
        return S_OK;
    }
};

class CInviteAdapter : public CAdapter {
public:
    // Answers index 0 from the world and leaves the other indexes to the base adapter.
    HRESULT STDMETHODCALLTYPE GetFlag(int nIndex, BOOL* p) override {
        if (nIndex == 0) {
            *p = static_cast<InviteWorld*>(w)->bWaitPanel;
            return S_OK;
        }
        return CAdapter::GetFlag(nIndex, p);
    }
    HRESULT STDMETHODCALLTYPE InviteUsers(CInviteInfo* pInfo) override {
        // Recorded before the result is returned, so a refused call still counts: the "adapter
        // failure" row expects one record although nothing was sent.
        Of()->invites.emplace_back(pInfo);
        return Of()->hrInvite;
    }
    HRESULT STDMETHODCALLTYPE GetOneToOneFlag2(BOOL* p) override {
        *p = Of()->bOneToOne2;
        return S_OK;
    }

private:
    InviteWorld* Of() const { return static_cast<InviteWorld*>(w); }
};

using CInviteSession = TScriptedSession<CInviteRoom, CInviteAdapter>;

// Reads both shapes of an account list: bags with a 64-bit account and a type, as an invitation
// may carry, and plain numbers, as the waiting list holds. A null list gives an empty result, and
// an entry that cannot be read appears as 0.
std::vector<DWORD> UinsOf(IJMArray* pList) {
    std::vector<DWORD> out;
    DWORD dwCount = 0;
    if (pList != nullptr) pList->GetCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        DWORD dwUin = 0;
        CJMComPtr<IJMData> spItem;
        ULONGLONG u64 = 0;
        DWORD dwType = 0;
        if (SUCCEEDED(pList->GetData(i, &spItem)) && spItem) {
            spItem->GetUInt64("uint64_account", &u64);
            spItem->GetDWord("uint32_account_type", &dwType);
            // An EXPECT and not an ASSERT, since ASSERT macros cannot be used in a function that
            // returns a value.
            EXPECT_EQ(dwType, 1u);
            dwUin = static_cast<DWORD>(u64);
        } else {
            pList->GetDWord(i, &dwUin);
        }
        out.push_back(dwUin);
    }
    return out;
}

// Builds the plain number form of a list, used for the waiting accounts and for the new members of
// a group event.
CJMComPtr<IJMArray> ListOf(std::vector<DWORD> uins) {
    CJMComPtr<IJMArray> spList;
    Util::Data::CreateJMArray(&spList);
    for (DWORD dwUin : uins) spList->AddDWord(dwUin);
    return spList;
}

// Cuts each wide character to a char, so it suits ASCII text only, such as the string names
// compared in NoticeTextByStartType.
std::string Text(const std::wstring& w) { return std::string(w.begin(), w.end()); }

class CFLMainInviteTest : public folio::testkit::HostFixture {
protected:
    // The simulated services are global state and are reset before anything is set in them. The
    // proxy and the session share one world, and SetOwner comes last, when the logic can reach all
    // of it.
    CFLMainInviteTest() {
        keelson::sim::Reset();
        keelson::sim::ResetHostMgrs();
        tiller::sim::Reset();
        keelson::sim::SetSelfUin(kSelf);
        Core().RegisterService(com::IidOf<IJMTrackMsgService>(), tiller::sim::NewTrackMsgService());
        com::MakeObject(m_proxy);
        com::MakeObject(m_session);
        m_session->w = &m_world;
        m_proxy->w = &m_world;
        m_proxy->session = m_session.p();
        m_world.pGlobalInfo = &m_global;
        // The local user counts as the one who requested the room, the condition under which the
        // first start invites at all.
        m_world.bRoomRequest = TRUE;
        m_world.dwAttr3 = 0;
        m_world.dwStartType = 1;
        com::MakeObject(m_main);
        m_world.logic = static_cast<IConfMainLogic*>(m_main.p());
        m_main->SetOwner(static_cast<IConfSessionProxy*>(m_proxy.p()));
    }
    // Clears the world's pointer before releasing the logic, and releases the logic before the
    // core shuts down; as a plain member it would otherwise outlive the shutdown. The simulations
    // are reset after that, for the next test.
    ~CFLMainInviteTest() override {
        m_world.logic = nullptr;
        m_main = nullptr;
        Core().Shutdown();
        tiller::sim::Reset();
        keelson::sim::Reset();
        keelson::sim::ResetHostMgrs();
    }

    void FirstStart() { m_main->OnEvent(Evt_OnSessionStarted, nullptr); }
    // Delivers a group event the way the host would, through the registered listener. Exactly one
    // is expected, and it is there even before the first start, since GroupEventsThatChangeNothing
    // never starts a session.
    HRESULT GroupEvent(INT nEvent, DWORD dwGroupId, IJMData* pData) {
        auto listeners = ListenersOf<IJMGroupEventExt>();
        EXPECT_EQ(listeners.size(), 1u);
        // With no listener the helper returns an error instead of indexing an empty list.
        return listeners.empty() ? E_FAIL : listeners[0]->OnGroupEvent(nEvent, dwGroupId, pData);
    }
    // The bag of a member event: the new accounts stand as an array under "arrNewUin".
    static CJMComPtr<IJMData> NewUins(std::vector<DWORD> uins) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetArray("arrNewUin", ListOf(std::move(uins)));
        return spBag;
    }

    InviteWorld m_world;
    tagConfGlobalInfo m_global;
    CJMComPtr<com::CComObjectNoLock<CProxy>> m_proxy;
    CJMComPtr<com::CComObjectNoLock<CInviteSession>> m_session;
    CJMComPtr<com::CComObject<CCFLMain>> m_main;
};

// The first start's invitation: refused for a session joined by invitation, without room
// information or adapter, and when the adapter fails; only a sent invitation sets the flags,
// starts the watch and writes the notice.
TEST_F(CFLMainInviteTest, FirstStartInvitationTable) {
    // The column invites counts calls to the adapter, sent tells whether one succeeded; only the
    // adapter failure row has a call without a sent invitation.
    struct Row {
        const char* name;
        BOOL bInvited;
        bool roomInfo;
        bool adapter;
        HRESULT hrInvite;
        size_t invites;
        bool sent;
        const wchar_t* log;  // null: none asked for
    };
    const Row rows[] = {
        {"joined by invitation", TRUE, true, true, S_OK, 0, false, L"通过邀请进房的，不应该再发出邀请!"},
        // Without the room information the start cannot tell that it requested the room.
        {"no room information", FALSE, false, true, S_OK, 0, false, nullptr},
        {"no adapter", FALSE, true, false, S_OK, 0, false, L"InviteUser | *** FAILED! (pRoomInfo="},
        {"adapter failure", FALSE, true, true, E_FAIL, 1, false, L"InviteUser | *** FAILED! (pRoomInfo="},
        {"success", FALSE, true, true, S_OK, 1, true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one logic object and one world, so logs, flags, records and messages are
        // cleared before each start.
        tiller::sim::Reset();
        ClearLogs();
        m_global.Reset();
        m_world.invites.clear();
        m_world.closes.clear();
        m_global.bInvited = row.bInvited;
        m_session->roomInfo = row.roomInfo;
        m_world.adapter = row.adapter;
        m_world.hrInvite = row.hrInvite;
        // A one-to-one relation, so the watch is able to close the conference, and an open chat
        // below, so a notice could be written. Nothing closed or written in a row then means that
        // nothing was sent.
        m_world.bOneToOne2 = TRUE;
        tiller::sim::SetChatOpen(kGroup, 1, true);

        FirstStart();
        EXPECT_EQ(m_world.invites.size(), row.invites);
        if (row.log != nullptr) {
            EXPECT_TRUE(HasLog(L"Calyx|CFLMain", row.log));
        }
        const bool sent = row.sent;
        EXPECT_EQ(m_global.bHasInvited, sent ? 1 : 0);
        EXPECT_EQ(m_global.bWaitingAnswer, sent ? 1 : 0);
        // The notice is not written at once; one second after the start it must be there.
        Advance(1000);
        EXPECT_EQ(tiller::sim::WrittenMsgs().size(), sent ? 1u : 0u) << "the notice follows a sent invitation only";
        EXPECT_EQ(tiller::sim::SavedMsgs().size(), sent ? 1u : 0u);
        // Together with the second above this makes 60 s since the start, the moment the watch
        // closes an unanswered one-to-one conference.
        Advance(59000);
        using Closes = std::vector<std::pair<LONG, DWORD>>;
        EXPECT_EQ(m_world.closes, (sent ? Closes{{1000, 12}} : Closes{}));
        // Ends the session, so the next row can begin with a first start again.
        m_main->OnEvent(Evt_OnSessionEnded, nullptr);
    }
}

// The record of the first form: every field from the room, the session and the global
// information; no invitees of its own.
TEST_F(CFLMainInviteTest, FirstFormRecord) {
    // The settings here differ from their usual values, so a field left at its default is noticed.
    Util::Data::CreateJMBuffer(&m_world.key);
    m_global.bPeerAutoJoin = TRUE;
    m_global.nFromType = 2;
    m_world.dwStartType = 6;
    FirstStart();
    ASSERT_EQ(m_world.invites.size(), 1u);
    const CInviteInfo& info = *m_world.invites[0];
    EXPECT_EQ(info.eStartType, 6);
    EXPECT_EQ(info.emAppType, 3);
    EXPECT_EQ(info.emShareType, 3);
    EXPECT_TRUE(info.bPeerAutoJoin);
    EXPECT_EQ(info.emFromType, 2);
    EXPECT_EQ(info.dwRoomID, 0x10u);
    EXPECT_EQ(info.uConfId, 0x123456789ull);
    // Compares addresses: the record must carry the very buffer the room gave out, not a copy of
    // its content.
    EXPECT_EQ(info.pBufKey.p(), m_world.key.p());
    EXPECT_TRUE(info.bRoomCreator);
    EXPECT_EQ(info.dwRoomFlag, 0u);
    EXPECT_EQ(info.dwCreateTime, 0x20u);
    // Only the prefix, with no account after it, since this form names no invitees.
    EXPECT_EQ(std::wstring(info.strAllUins.GetString()), L"InviteUser:");
    EXPECT_FALSE(info.pInviteAccounts);
}

// The waiting list loses every group member at the first start, two in a row included.
TEST_F(CFLMainInviteTest, WaitingListDropsConsecutiveMembers) {
    keelson::sim::SetGroupMember(kGroup, 20002, false, false);
    keelson::sim::SetGroupMember(kGroup, 20003, false, false);
    // A member of a different group, who must therefore stay on the list.
    keelson::sim::SetGroupMember(30002, 20004, false, false);
    // 20002 and 20003 stand next to each other on purpose: a loop that steps on after removing
    // 20002 would skip 20003. Left over are 20001 and 20004.
    m_global.pInviteUins = ListOf({20001, 20002, 20003, 20004});
    FirstStart();
    EXPECT_EQ(UinsOf(m_global.pInviteUins), (std::vector<DWORD>{20001, 20004}));
}

// Two group events before timer 6 invite once with both accounts; the late invitation has no
// auto join and drops the waiting accounts that became members meanwhile.
TEST_F(CFLMainInviteTest, GroupEventsBeforeTimerSixInviteOnce) {
    // None of the four is a group member yet, so the first start leaves the list whole.
    m_global.pInviteUins = ListOf({20001, 20002, 20003, 20004});
    // Set to TRUE so that the FALSE expected in the late invitation cannot simply come from the
    // global setting.
    m_global.bPeerAutoJoin = TRUE;
    FirstStart();
    ASSERT_EQ(m_world.invites.size(), 1u);

    EXPECT_EQ(GroupEvent(29, kGroup, NewUins({20001})), S_OK);
    // 29999 never waited for an invitation, so it is ignored and only 20003 moves from the waiting
    // list to the pending accounts. That is why both events log a size of 1.
    EXPECT_EQ(GroupEvent(29, kGroup, NewUins({20003, 29999})), S_OK);
    EXPECT_EQ(CountLogs(L"Calyx|CFLMain", L"EVENT_MEMBER_CHANGE_DETAIL, pArrUinSize[1]"), 2u);
    EXPECT_EQ(UinsOf(m_global.pInviteUins), (std::vector<DWORD>{20002, 20004}));
    // 20004 becomes a member without an event of its own, so only the check made with the late
    // invitation can drop it from the list.
    keelson::sim::SetGroupMember(kGroup, 20004, false, false);
    // The late invitation is due 1000 ms after the events: nothing at 999, one invitation for both
    // events a millisecond later.
    Advance(999);
    EXPECT_EQ(m_world.invites.size(), 1u);
    Advance(1);
    ASSERT_EQ(m_world.invites.size(), 2u);
    const CInviteInfo& late = *m_world.invites[1];
    EXPECT_EQ(UinsOf(late.pInviteAccounts), (std::vector<DWORD>{20001, 20003}));
    EXPECT_FALSE(late.bPeerAutoJoin);
    EXPECT_EQ(std::wstring(late.strAllUins.GetString()), L"InviteUser:");
    // Of the four, 20001 and 20003 were invited and 20004 had joined already, so 20002 alone still
    // waits.
    EXPECT_EQ(UinsOf(m_global.pInviteUins), (std::vector<DWORD>{20002}));
    EXPECT_TRUE(HasLog(L"Calyx|CFLMain", L"CCFLMain::OnTimer_StartInvitePartial"));
    // The pending accounts went with that invitation: nothing more later.
    Advance(5000);
    EXPECT_EQ(m_world.invites.size(), 2u);
}

// Another group, another event, no bag, an empty or missing waiting list change nothing.
TEST_F(CFLMainInviteTest, GroupEventsThatChangeNothing) {
    struct Row {
        const char* name;
        INT nEvent;
        DWORD dwGroup;
        bool bag;
        std::vector<DWORD> waiting;
        // Separates a null list from an empty one; both must be harmless.
        bool noList;
        // An event that does not concern the logic still succeeds; only group 0 is refused as an
        // invalid argument.
        HRESULT hr;
    };
    const Row rows[] = {
        {"another group", 29, 30002, true, {20001}, false, S_OK},
        {"another event", 28, kGroup, true, {20001}, false, S_OK},
        {"no bag", 29, kGroup, false, {20001}, false, S_OK},
        {"empty waiting list", 29, kGroup, true, {}, false, S_OK},
        {"no waiting list", 29, kGroup, true, {}, true, S_OK},
        {"group 0", 29, 0, true, {20001}, false, E_INVALIDARG},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_world.invites.clear();
        m_global.pInviteUins = row.noList ? nullptr : ListOf(row.waiting);
        // The temporary bag lives until the end of this whole expression, so the raw pointer stays
        // valid during the call.
        EXPECT_EQ(GroupEvent(row.nEvent, row.dwGroup, row.bag ? NewUins({20001}).p() : nullptr), row.hr);
        // Twice the delay of a late invitation, so one started by mistake would have shown up.
        Advance(2000);
        EXPECT_TRUE(m_world.invites.empty());
        if (!row.noList) {
            EXPECT_EQ(UinsOf(m_global.pInviteUins), row.waiting);
        }
    }
}

// The watch closes a one-to-one conference whose invitation is unanswered after 60 s; event 22
// ends the wait (and the watch) and keeps the invited flag.
TEST_F(CFLMainInviteTest, InvitationWatch) {
    // The flag is what lets the watch close the conference; the second half of the test repeats
    // the wait without it.
    m_world.bOneToOne2 = TRUE;
    FirstStart();
    // Half of the 60 s limit, so the watch is still running when the member list changes.
    Advance(30000);
    m_main->OnEvent(Evt_OnUserListChanged, nullptr);
    EXPECT_EQ(m_global.bWaitingAnswer, 0);
    EXPECT_EQ(m_global.bHasInvited, 1);
    // 150 s after the start in total, well beyond the limit, and still no close.
    Advance(120000);
    EXPECT_TRUE(m_world.closes.empty());
    m_main->OnEvent(Evt_OnSessionEnded, nullptr);

    // A discussion or group relation is never closed by the watch.
    m_world.bOneToOne2 = FALSE;
    FirstStart();
    // Three times the limit, so a watch that merely closes later would be seen too.
    Advance(180000);
    EXPECT_TRUE(m_world.closes.empty());
}

// The notice by session type: the bag, the tracking keys, the write only into an open chat,
// the recent list and the store with their argument orders.
TEST_F(CFLMainInviteTest, NoticePerSessionType) {
    struct Row {
        const char* name;
        DWORD dwSessionType;
        int nChatType;
        bool open;
        // Whether the local user requested the room, as the logic sees it when the notice is made,
        // not when the session starts.
        BOOL bRoomRequestAtTip;
        const wchar_t* kind;
        const wchar_t* trackKey;  // null: not tracked
        keelson::sim::SessionListEntry recent;
        // The two accounts given to the store. For a buddy they depend on who requested the room:
        // own request stores kGroup as dwSelfUin and kSelf as the sender, the peer's request the
        // reverse. Discussions and groups use kSelf for both.
        DWORD saveSelf, saveSender;
        DWORD iMsgSender;  // 0: no "iMsgData"
    };
    const Row rows[] = {
        {"discussion, open", 1, 3, true, TRUE, L"discuss", L"discConfInvite", {L"discuss", L"msg", L"30001"}, kSelf,
         kSelf, 0},
        {"discussion, closed", 1, 3, false, TRUE, L"discuss", L"discConfInvite", {L"discuss", L"msg", L"30001"},
         kSelf, kSelf, 0},
        {"group, open", 3, 1, true, TRUE, L"group", L"groupConfInvite", {L"group", L"msg", L"30001"}, kSelf, kSelf, 0},
        {"buddy, own request", 2, 0, true, TRUE, L"buddy", nullptr, {L"contact", L"buddy", L"30001"}, kGroup, kSelf,
         kSelf},
        {"buddy, the peer's request", 2, 0, true, FALSE, L"buddy", nullptr, {L"contact", L"buddy", L"30001"}, kSelf,
         kGroup, kGroup},
        {"buddy, closed", 2, 0, false, TRUE, L"buddy", nullptr, {L"contact", L"buddy", L"30001"}, kGroup, kSelf, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tiller::sim::Reset();
        keelson::sim::ResetContacts();
        // Set again after the contacts are reset, so the row does not depend on what that reset
        // clears.
        keelson::sim::SetSelfUin(kSelf);
        m_global.Reset();
        m_world.bRoomRequest = TRUE;
        m_world.dwSessionType = row.dwSessionType;
        m_world.dwChatType = static_cast<DWORD>(row.nChatType);
        if (row.open) tiller::sim::SetChatOpen(kGroup, row.nChatType, true);
        FirstStart();
        // Switched only after the start, which needs TRUE to send an invitation at all; the
        // notice, one second later, then sees the row's own value.
        m_world.bRoomRequest = row.bRoomRequestAtTip;
        Advance(1000);

        const auto written = tiller::sim::WrittenMsgs();
        // A closed chat gets no message, but the tracking, the recent list and the store below are
        // still checked: the closed discussion row has 0 written, 1 tracked and 1 saved.
        ASSERT_EQ(written.size(), row.open ? 1u : 0u);
        if (row.open) {
            const auto& msg = written[0];
            EXPECT_EQ(msg.dwUin, kGroup);
            EXPECT_EQ(msg.nChatType, row.nChatType);
            EXPECT_EQ(msg.dwShowType, 23u);
            EXPECT_EQ(msg.dwFlag, 1u);
            EXPECT_EQ(msg.text, L"Conference_Tips_InviteAbstract_Audio");
            // Except for the two accounts and the show type, whose expected values are not zero,
            // the variables start with a value the test rejects, so an option absent from the bag
            // fails its check.
            DWORD dwShowType = 0, dwSender = 0, dwTime = 1;
            BOOL bCombine = FALSE, bHistory = FALSE, bHotword = TRUE;
            msg.spOptions->GetDWord("dwShowType", &dwShowType);
            msg.spOptions->GetBool("bMsgCombine", &bCombine);
            msg.spOptions->GetBool("bAdd2HistoryMsg", &bHistory);
            msg.spOptions->GetBool("bEnableHotword", &bHotword);
            msg.spOptions->GetDWord("dwTime", &dwTime);
            msg.spOptions->GetDWord("dwSenderUin", &dwSender);
            EXPECT_EQ(dwShowType, 23u);
            EXPECT_TRUE(bCombine);
            EXPECT_TRUE(bHistory);
            EXPECT_FALSE(bHotword);
            EXPECT_EQ(dwTime, static_cast<DWORD>(Util::Time::GetRegulatedTime()));
            // The outer sender is the local user in every row, even for the peer's request; the
            // sender that changes is the one inside "iMsgData".
            EXPECT_EQ(dwSender, kSelf);
            CJMComPtr<IJMData> spMsgData;
            msg.spOptions->GetData("iMsgData", &spMsgData);
            // The inner bag accompanies only a message to a buddy; in the discussion and group
            // rows it must be absent.
            EXPECT_EQ(static_cast<bool>(spMsgData), row.iMsgSender != 0);
            if (spMsgData) {
                DWORD dwInner = 0;
                spMsgData->GetDWord("dwSenderUin", &dwInner);
                EXPECT_EQ(dwInner, row.iMsgSender);
            }
        }
        const auto tracked = tiller::sim::TrackCalls();
        // Buddy conferences are not tracked, so their rows expect no call here.
        ASSERT_EQ(tracked.size(), row.trackKey != nullptr ? 1u : 0u);
        if (row.trackKey != nullptr) {
            EXPECT_FALSE(tracked[0].bConvert);
            EXPECT_EQ(tracked[0].kind, row.kind);
            EXPECT_EQ(tracked[0].key, L"30001");
            EXPECT_EQ(tracked[0].msgKey, row.trackKey);
        }
        // Compares the whole list, so a second entry would fail as well as a wrong one. The id is
        // stored as decimal text.
        EXPECT_EQ(keelson::sim::SessionList(), (std::vector<keelson::sim::SessionListEntry>{row.recent}));
        const auto saved = tiller::sim::SavedMsgs();
        // Saved exactly once, whether the chat is open or closed.
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].kind, row.kind);
        EXPECT_EQ(saved[0].dwSelfUin, row.saveSelf);
        EXPECT_EQ(saved[0].dwSenderUin, row.saveSender);
        EXPECT_EQ(saved[0].dwUin, kGroup);
        EXPECT_FALSE(saved[0].bWithCallback);
        m_main->OnEvent(Evt_OnSessionEnded, nullptr);
    }
}

// The abstract text by start type; a document share (6) gives the audio text.
TEST_F(CFLMainInviteTest, NoticeTextByStartType) {
    // Types 3, 4 and 5 share one text, while 6 and 8 give the same text as 1.
    const std::pair<DWORD, const wchar_t*> rows[] = {
        {1, L"Conference_Tips_InviteAbstract_Audio"},       {2, L"Conference_Tips_InviteAbstract_Video"},
        {3, L"Conference_Tips_InviteAbstract_ScreenShare"}, {4, L"Conference_Tips_InviteAbstract_ScreenShare"},
        {5, L"Conference_Tips_InviteAbstract_ScreenShare"}, {6, L"Conference_Tips_InviteAbstract_Audio"},
        {8, L"Conference_Tips_InviteAbstract_Audio"},       {9, L"Conference_Tips_InviteAbstract_WhiteboardShare"},
    };
    for (const auto& [dwStartType, text] : rows) {
        SCOPED_TRACE("start type " + std::to_string(dwStartType));
        tiller::sim::Reset();
        m_global.Reset();
        m_world.dwStartType = dwStartType;
        FirstStart();
        Advance(1000);
        // No chat is opened in this test, so the text is read from the store, which receives the
        // notice even for a closed chat.
        const auto saved = tiller::sim::SavedMsgs();
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(Text(saved[0].text), Text(text));
        m_main->OnEvent(Evt_OnSessionEnded, nullptr);
    }
}

// A relation whose flag 0 is set has the panel wait for the answer: the buddy texts on the
// panel's tip strip, until the member list changes.
TEST_F(CFLMainInviteTest, WaitingPanelOfARelationWithFlagZero) {
    // The aliases and the fakes must be registered before CreateObject, which is expected to
    // deliver the panel fake.
    folio::testkit::AddWindowClassAliases(Core());
    folio::testkit::OfferMainWinFakes(Core());
    // Starts the call record empty, since the final check compares it as a whole.
    host::ClearHostObjectCalls();
    CJMComPtr<IJMCFMainWinCtrl> spPanel;
    ASSERT_TRUE(Util::Core::CreateObject(&spPanel) && spPanel);
    m_world.control = spPanel.p();
    // The logic has to know the panel before the start, because the wait text is shown on it.
    m_main->OnEvent(Evt_OnMainPanelBeCreated, nullptr);
    m_world.bWaitPanel = TRUE;
    FirstStart();
    m_main->OnEvent(Evt_OnUserListChanged, nullptr);
    // The first text belongs to the start, the second to the change of the member list; any other
    // recorded call in between would fail the comparison.
    EXPECT_EQ(host::HostObjectCalls(), (std::vector<std::string>{"MainWinCtrl.ShowErrorTip Conference_Buddy_WaitText",
                                                                   "MainWinCtrl.ShowErrorTip Conference_Buddy_AcceptText"}));
}

}  // namespace
