// The user list over a scripted session: the sharer and its events, the first-list event,
// join ticks, speaking states, the room connection, phone members and the close of a
// one-to-one conference when the other member leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "IConfJoinedUserInfoExt.h"
#include "IConfPSTNUserMgr.h"
#include "ScriptedSession.h"
#include "keelson/sim.h"
#include "logic/userlist/CFLUserList.h"
#include "signalling/ConfPSTNUserMgr.h"

namespace {

using namespace folio::test;

constexpr DWORD kSelf = 10001;

// Stands beside the user list as another listener of the same extension. It stores what is
// published but answers E_NOTIMPL when asked for a list, so answers to a request have to come from
// the user list's own registration.
class CJoinedListener : public com::CComObjectRootEx, public IConfJoinedUserInfoExt {
public:
    FOLIO_COM_MAP(CJoinedListener, IConfJoinedUserInfoExt)
    std::vector<ConfJoinedUserList> lists, states;
    std::vector<tagConfSessionID> ids;
    HRESULT STDMETHODCALLTYPE OnConfJoinedUserListChanged(tagConfSessionID csid, const ConfJoinedUserList& l) override {
        ids.push_back(csid);
        lists.push_back(l);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnConfJoinedUserStateChanged(tagConfSessionID, const ConfJoinedUserList& l) override {
        states.push_back(l);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnGetConfJoinedUserList(tagConfSessionID, ConfJoinedUserList*) override { return E_NOTIMPL; }
};

// Runs a real user list and a real phone manager under a scripted session. Events go straight to
// the list's OnEvent; results are read from the session's raised events and closes, from
// m_listener and from m_pstn.
class CFLUserListTest : public folio::testkit::HostFixture {
protected:
    CFLUserListTest() : m_scripted(&m_world) {
        keelson::sim::SetSelfUin(kSelf);
        AddComponent(CLSID_ConfPSTNUserMgr, {com::IidOf<IConfPSTNUserMgr>()}, L"CConfPSTNUserMgr");
        // The components have to be started before GetService can hand out the phone manager.
        StartComponents();
        Core().GetService(com::IidOf<IConfPSTNUserMgr>(), m_pstn.ppv());
        com::MakeObject(m_list);
        m_world.logic = static_cast<IConfUserListLogic*>(m_list.p());
        m_list->SetOwner(m_scripted.Owner());
        com::MakeObject(m_listener);
        // Registered before any connection, so m_listener comes first among the listeners and the
        // user list's own entry second; a later test takes that entry by index 1.
        Core().RegisterExtension(com::IidOf<IConfJoinedUserInfoExt>(), GUID_NULL, nullptr,
                                 static_cast<IConfJoinedUserInfoExt*>(m_listener.p()));
    }
    // The world's pointer and both references are dropped before the shutdown, so list and phone
    // manager end while the core is still there.
    ~CFLUserListTest() override {
        m_world.logic = nullptr;
        m_list = nullptr;
        m_pstn = nullptr;
        Core().Shutdown();
    }
    HRESULT Event(LONG n, IJMData* p) { return m_list->OnEvent(n, p); }
    // 1 connects and registers the list as a listener, 2 disconnects and unregisters it; other
    // values fail.
    HRESULT Connect(DWORD dwSub) { return Event(Evt_OnRoomConnStateChanged, Bag({{"u32SubEvtArg", dwSub}})); }
    std::vector<ULONGLONG> Uins(const ConfJoinedUserList& list) const {
        std::vector<ULONGLONG> out;
        for (const auto& u : list) out.push_back(u.u64Uin);
        return out;
    }
    int Count(LONG nEvent) const {
        int n = 0;
        for (const Fired& f : m_world.fired) n += f.nEvent == nEvent ? 1 : 0;
        return n;
    }

    World m_world;
    ScriptedSession m_scripted;
    CJMComPtr<IConfPSTNUserMgr> m_pstn;
    CJMComPtr<com::CComObject<CCFLUserList>> m_list;
    CJMComPtr<com::CComObjectNoLock<CJoinedListener>> m_listener;
};

TEST_F(CFLUserListTest, SharerChangesAndTheirEvents) {
    ASSERT_EQ(Connect(1), S_OK);
    // A shares a screen (state 3), then B starts a document share (state 1) while A still
    // shows state 3: one update gives the end of A's and the begin of B's.
    Event(Evt_OnUserJoined, UserEvent({{kSelf, 0x02}, {20002, 0x32}}));
    Event(Evt_OnUserInfoChange, UserEvent({{20002, 0x12}}));  // 3 -> 1: the same sharer, no event
    Event(Evt_OnUserInfoChange, UserEvent({{20003, 0x12}}));
    Event(Evt_OnUserInfoChange, UserEvent({{20003, 0x02}}));  // the share ended
    // When one sharer replaces another, the end event for the old one has no ul64Arg3 at all. When
    // a share ends with no successor, the key is there with 0.
    EXPECT_EQ(m_world.raisedBags, (std::vector<std::string>{
                                      "29 ul64Arg0=0 ul64Arg1=20002 ul64Arg3=3",
                                      "29 ul64Arg0=20002 ul64Arg1=0",
                                      "29 ul64Arg0=0 ul64Arg1=20003 ul64Arg3=1",
                                      "29 ul64Arg0=20003 ul64Arg1=0 ul64Arg3=0",
                                  }));
    // Both presets are 9, so the zeros below must have been written by GetSharer.
    ULONGLONG u64 = 9;
    DWORD dwKind = 9;
    EXPECT_EQ(m_list->GetSharer(&u64, &dwKind), S_OK);
    EXPECT_EQ(u64, 0u);
    EXPECT_EQ(dwKind, 0u);
    EXPECT_EQ(m_list->GetSharer(nullptr, &dwKind), E_INVALIDARG);

    // The kind of each share state.
    const std::pair<BYTE, DWORD> kinds[] = {{1, 1}, {2, 3}, {3, 3}, {4, 4}, {5, 3}, {7, 3}};
    for (const auto& [cState, dwExpected] : kinds) {
        SCOPED_TRACE("share state " + std::to_string(cState));
        // For state 5 this is 5 << 4 | 2, which is 0x52.
        Event(Evt_OnUserInfoChange, UserEvent({{20004, static_cast<BYTE>(cState << 4 | 2)}}));
        EXPECT_EQ(m_list->GetSharer(&u64, &dwKind), S_OK);
        EXPECT_EQ(u64, 20004u);
        EXPECT_EQ(dwKind, dwExpected);
        // Ends the share again, so each state is tried as a new share and not as a change within a
        // running one.
        Event(Evt_OnUserInfoChange, UserEvent({{20004, 0x02}}));
    }
    // Event 82 ends the member's share and drops the member; the session's end ends any share.
    Event(Evt_OnUserInfoChange, UserEvent({{20004, 0x32}}));
    CJMComPtr<IJMData> stop = Util::Data::NewData();
    stop->SetUInt64("ul64UserUin", 20004);
    EXPECT_EQ(Event(Evt_StopCurrentShare, stop), S_OK);
    EXPECT_EQ(m_list->GetSharer(&u64, nullptr), S_OK);
    EXPECT_EQ(u64, 0u);
    EXPECT_EQ(Event(Evt_StopCurrentShare, nullptr), E_INVALIDARG);
    // A share has to be running here, or the session's end would have nothing to end and would
    // raise no event.
    Event(Evt_OnUserInfoChange, UserEvent({{20002, 0x32}}));
    Event(Evt_OnSessionEnded, nullptr);
    EXPECT_EQ(m_world.raisedBags.back(), "29 ul64Arg0=20002 ul64Arg1=0 ul64Arg3=0");
}

TEST_F(CFLUserListTest, TheFirstListWithAnotherMemberRaises22OncePerConnection) {
    Connect(1);
    // Neither a list with only the own member nor an empty one may use up the single event 22 of
    // this connection.
    Event(Evt_OnUserJoined, UserEvent({{kSelf, 0x02}}));
    Event(Evt_OnUserJoined, UserEvent({}));
    EXPECT_EQ(Count(Evt_OnUserListChanged), 0);
    Event(Evt_OnUserJoined, UserEvent({{kSelf, 0x02}, {20002, 0x02}}));
    Event(Evt_OnUserJoined, UserEvent({{20003, 0x02}}));
    EXPECT_EQ(Count(Evt_OnUserListChanged), 1);
    // Disconnecting and connecting again makes the event due once more, this time for a list that
    // doesn't even contain the own member.
    Connect(2);
    Connect(1);
    Event(Evt_OnUserJoined, UserEvent({{20002, 0x02}}));
    EXPECT_EQ(Count(Evt_OnUserListChanged), 2);
    // The list and its bag failures.
    EXPECT_EQ(Event(Evt_OnUserJoined, nullptr), E_FAIL);
    EXPECT_EQ(Event(Evt_OnUserUpdate19, Util::Data::NewData()), E_FAIL);
}

TEST_F(CFLUserListTest, JoinTicksSpeakingAndThePublishedList) {
    m_world.relationMembers = {20005, 0};
    Connect(1);
    // The exact comparisons with dwT0 below hold only because the test clock stands still until
    // Advance moves it.
    const DWORD dwT0 = GetTickCount();
    Event(Evt_OnUserJoined, UserEvent({{kSelf, 0x02}, {20002, 0x01, 0, 1, 2}}));
    ASSERT_FALSE(m_listener->lists.empty());
    EXPECT_EQ(m_listener->ids.back().dwUin, 30001u);
    // The relation's member 20005 is listed from the start (no state), 0 is skipped.
    EXPECT_EQ(Uins(m_listener->lists.back()), (std::vector<ULONGLONG>{kSelf, 20002, 20005}));
    const tagConfJoinedUserInfo& peer = m_listener->lists.back()[1];
    EXPECT_TRUE(peer.bVideoOn);
    EXPECT_TRUE(peer.bPhoneState);
    EXPECT_EQ(peer.dwJoinTick, dwT0);

    // Speaking.
    EXPECT_EQ(Event(Evt_OnUserAudioStateChange, Bag({{"dwArg0", 20002}, {"dwArg1", 1}})), S_OK);
    ASSERT_EQ(m_listener->states.size(), 1u);
    // Index 1 is 20002, as in the published list; a speaking change is published with the full
    // list and not just the changed member.
    EXPECT_EQ(m_listener->states[0][1].dwSpeak, 1u);
    EXPECT_EQ(Event(Evt_OnUserAudioStateChange, nullptr), E_INVALIDARG);

    // 20002 leaves and comes back later: a new join tick; the others keep theirs.
    Advance(1000);
    // The lower half 5 marks a leave, so 20002 disappears from the list while the others stay.
    Event(Evt_OnUserUpdate19, UserEvent({{20002, 0x05}}));
    EXPECT_EQ(Uins(m_listener->lists.back()), (std::vector<ULONGLONG>{kSelf, 20005}));
    Advance(1000);
    Event(Evt_OnUserInfoChange, UserEvent({{20002, 0x02}}));
    ASSERT_EQ(Uins(m_listener->lists.back()), (std::vector<ULONGLONG>{kSelf, 20002, 20005}));
    EXPECT_EQ(m_listener->lists.back()[0].dwJoinTick, dwT0);
    // The two advances of 1000 add up: 20002 came back at dwT0 + 2000, while the own member keeps
    // dwT0.
    EXPECT_EQ(m_listener->lists.back()[1].dwJoinTick, dwT0 + 2000);
    // The speaking state came before the leave and still holds after the return, so leaving the
    // list doesn't erase it.
    EXPECT_EQ(m_listener->lists.back()[1].dwSpeak, 1u);

    // The list on request: this session only.
    ASSERT_EQ(RegistrationCount(com::IidOf<IConfJoinedUserInfoExt>()), 2u);
    CJMComPtr<IConfJoinedUserInfoExt> own = com::QueryTo<IConfJoinedUserInfoExt>(
        Listeners(com::IidOf<IConfJoinedUserInfoExt>())[1].p());
    ConfJoinedUserList answer;
    EXPECT_EQ(own->OnGetConfJoinedUserList(tagConfSessionID(30001, 3), &answer), S_OK);
    EXPECT_EQ(answer, m_list->JoinedUsers());
    // Starts with one element, so a refused request that cleared or filled the list would show in
    // its size.
    ConfJoinedUserList untouched(1);
    EXPECT_EQ(own->OnGetConfJoinedUserList(tagConfSessionID(30002, 3), &untouched), E_FAIL);
    EXPECT_EQ(untouched.size(), 1u);

    // Event 7: 2 unregisters, anything but 1 and 2 fails.
    EXPECT_EQ(Connect(3), E_FAIL);
    EXPECT_EQ(Event(Evt_OnRoomConnStateChanged, nullptr), E_INVALIDARG);
    EXPECT_EQ(RegistrationCount(com::IidOf<IConfJoinedUserInfoExt>()), 2u);
    EXPECT_EQ(Connect(2), S_OK);
    EXPECT_EQ(RegistrationCount(com::IidOf<IConfJoinedUserInfoExt>()), 1u);
}

TEST_F(CFLUserListTest, PhoneMembersGoToThePhoneManager) {
    // Set before the connection; the session id (40001, 1) used for the lookups below is made of
    // these two values.
    m_world.dwUin = 40001;
    m_world.dwSessionType = 1;
    Connect(1);
    // Both members join together, but only the one with the additional phone values gets to the
    // phone manager.
    Event(Evt_OnUserJoined, UserEvent({{20002, 0x02, 0, 1, 2}, {20003, 0x02}}));
    std::vector<tagPSTNUserInfo> phones;
    ASSERT_EQ(m_pstn->GetPSTNUserList(tagConfSessionID(40001, 1), &phones), S_OK);
    ASSERT_EQ(phones.size(), 1u);
    EXPECT_EQ(phones[0].u64Uin, 20002u);
    EXPECT_EQ(phones[0].cStatus, 2);
    // The session's end also removes its phone members from the manager, which serves more than
    // this one list.
    Event(Evt_OnSessionEnded, nullptr);
    phones.clear();
    m_pstn->GetPSTNUserList(tagConfSessionID(40001, 1), &phones);
    EXPECT_TRUE(phones.empty());
}

// In a buddy conference the other member's leave closes the session (1000, 14); the close
// releases the logic, and nothing of it is touched afterwards.
TEST_F(CFLUserListTest, ALeaveClosesAOneToOneConference) {
    Connect(1);
    Event(Evt_OnUserJoined, UserEvent({{kSelf, 0x02}, {20002, 0x02}}));
    // The same leave as further down, but with the one-to-one flag still off, so no close may
    // follow.
    Event(Evt_OnUserUpdate19, UserEvent({{20002, 0x05}}));
    EXPECT_TRUE(m_world.closes.empty());

    m_world.bOneToOne = TRUE;
    // Brings 20002 back into the list; someone has to be there to leave.
    Event(Evt_OnUserInfoChange, UserEvent({{20002, 0x02}}));
    m_world.onClose = [this] {
        m_world.logic = nullptr;
        m_list = nullptr;  // the last reference from outside the handler
    };
    CJMComPtr<IJMData> leave = UserEvent({{20002, 0x05}});
    // A plain pointer on purpose: m_list becomes null in the middle of this call. The handler has
    // to hold itself alive until it has returned, otherwise the rest of it would run on a
    // destroyed object.
    IConfBaseLogic* pLogic = static_cast<IConfUserListLogic*>(m_list.p());
    EXPECT_EQ(pLogic->OnEvent(Evt_OnUserUpdate19, leave), S_OK);
    EXPECT_EQ(m_world.closes, (std::vector<std::pair<LONG, DWORD>>{{1000, 14}}));
    EXPECT_FALSE(m_list);
}

}  // namespace
