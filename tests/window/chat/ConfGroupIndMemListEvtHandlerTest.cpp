// The group's member list in the conference's own window: its title, the row updates and the
// coalesced refresh, the chat with a member and the two menus.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConfMemberList.h"
#include "IConfJoinedUserInfoExt.h"
#include "hearth/ReportIdsSim.h"
#include "hearth/sim.h"
#include "keelson/GroupCodeSim.h"
#include "keelson/GroupEventExt.h"
#include "keelson/GroupMemberListSim.h"
#include "keelson/GroupMgr.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/MsgRouteSim.h"
#include "tiller/ContactChatSim.h"
#include "win/CursorSim.h"
#include "window/WindowFixture.h"
#include "zk/MemberListRowsSim.h"
#include "zk/MenuExtFiller.h"
#include "zk/MenuExtFillerSim.h"
#include "zk/PopupMenuSim.h"

namespace {

using folio::test::WindowFixture;

constexpr DWORD kGroup = 30001;
constexpr DWORD kMember = 50002;
constexpr DWORD kStranger = 50003;
constexpr GUID kListMenuPoint = com::GuidFromText("{74ACA7CC-F268-43AD-B714-D427FE2EFCFE}");

class IndMemListHandlerTest : public WindowFixture {
protected:
    IndMemListHandlerTest() {
        Core().SetPluginName(L"Folio");
        hearth::sim::SetString(L"Folio", L"Conference_GroupConf_IndWnd_MemberListTitle_Fmt", L"$JOINED$/$ALLCOUNT$");
        Core().RegisterService(com::IidOf<GroupMgr>(), keelson::sim::NewGroupMgr());
        Core().RegisterService(com::IidOf<IJMContactEvtFilterService>(), keelson::sim::NewContactEvtFilterService());
        Core().RegisterService(com::IidOf<IJMGroupReportService>(), keelson::sim::NewGroupReportService());
        Core().RegisterObjectFactory(com::IidOf<IGroupMemMenuHelper>(), &keelson::sim::CreateGroupMemMenuHelper);
        Core().RegisterObjectFactory(com::IidOf<PopupMenu>(), &zk::sim::CreatePopupMenu);
        Core().RegisterObjectFactory(CLSID_MenuExtFiller, &zk::sim::CreateMenuExtFiller);
        for (DWORD i = 0; i < 37; ++i) keelson::sim::SetGroupMember(kGroup, 50000 + i, false, i == 0);
        keelson::sim::SetGroupCode(kGroup, 123456);
        m_list = zk::sim::NewTypedElement(L"memberlist", L"CFMemberList");
        m_title = zk::sim::NewTypedElement(L"static", L"MemberListTitle");
        zk::sim::SetMemberListNodes(m_list, {kMember, kStranger});
        keelson::sim::ResetGroupMemberList();
        tiller::sim::ClearContactChatOpens();
        zk::sim::ClearPopupMenus();
        zk::sim::ResetMenuExtFillers();
    }
    ~IndMemListHandlerTest() override {
        m_handler = nullptr;
        keelson::sim::ResetHostMgrs();
        keelson::sim::ResetGroupMemberList();
        zk::sim::ResetMenuExtFillers();
        zk::sim::ClearPopupMenus();
    }
    void MakeHandler() {
        ASSERT_TRUE(Util::Core::CreateObject(CLSID_ConfGroupIndMemListEvtHandler, com::IidOf<IConfIndMemListEvtHandler>(),
                                             m_handler.ppv()));
    }
    // Made, initialised, and past its first idle refresh, with the calls so far forgotten.
    void Ready() {
        MakeHandler();
        ASSERT_EQ(m_handler->Init(kGroup, m_list, m_title), S_OK);
        RunUntilIdle();
        zk::sim::ClearMemberListRowCalls(m_list);
    }
public:
    // What the cases of a table call.
    std::wstring Title() { return zk::sim::StateOf(m_title).text; }
    std::vector<std::string> Rows() { return zk::sim::MemberListRowCalls(m_list); }
    void JoinedList(DWORD dwUin, DWORD dwType, std::size_t nMembers) {
        ConfJoinedUserList list(nMembers);
        Broadcast<IConfJoinedUserInfoExt>(L"OnConfJoinedUserListChanged", [&](IConfJoinedUserInfoExt* p) {
            p->OnConfJoinedUserListChanged(tagConfSessionID{dwUin, dwType}, list);
        });
    }
    void GroupEvent(INT nEvent, DWORD dwGroup, IJMData* pData) {
        Broadcast<IJMGroupEventExt>(L"OnGroupEvent", [&](IJMGroupEventExt* p) { p->OnGroupEvent(nEvent, dwGroup, pData); });
    }
    // The contact listeners whose filter takes the kind hear it; their answers.
    std::vector<HRESULT> ContactEvent(DWORD dwKind, DWORD dwUin) {
        std::vector<HRESULT> answers;
        const auto listeners = Listeners(com::IidOf<IJMIMContactInfoEvtExt>());
        const auto filters = MatchData(com::IidOf<IJMIMContactInfoEvtExt>());
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            if (!keelson::sim::ContactFilterTakes(i < filters.size() ? filters[i].p() : nullptr, dwKind)) continue;
            if (auto sp = com::QueryTo<IJMIMContactInfoEvtExt>(listeners[i].p()))
                answers.push_back(sp->OnContactInfoEvent(dwKind, dwUin));
        }
        return answers;
    }
protected:
    static CJMComPtr<IJMData> Bag() { return Util::Data::NewData(); }
    static CJMComPtr<IJMData> MemberBag(DWORD dwUin) {
        CJMComPtr<IJMData> spBag = Bag();
        spBag->SetUInt64("u64MemNodeUin", (ULONGLONG{7} << 32) | dwUin);
        return spBag;
    }

    CJMComPtr<IZKElement> m_list;
    CJMComPtr<IZKElement> m_title;
    CJMComPtr<IConfIndMemListEvtHandler> m_handler;
};

TEST_F(IndMemListHandlerTest, InitRegistersTitlesAndRefreshesOnceIdle) {
    MakeHandler();
    EXPECT_EQ(m_handler->Init(kGroup, nullptr, m_title), E_FAIL);
    EXPECT_EQ(RegistrationCount(com::IidOf<IConfJoinedUserInfoExt>()), 0u) << "no list: nothing registered";
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMIMContactInfoEvtExt>()), 0u);
    EXPECT_EQ(Title(), L"");

    ASSERT_EQ(m_handler->Init(kGroup, m_list, m_title), S_OK);
    EXPECT_EQ(Title(), L"1/37") << "one joined before the first list";
    EXPECT_EQ(RegistrationCount(com::IidOf<IConfJoinedUserInfoExt>()), 1u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMGroupEventExt>()), 1u);
    ASSERT_EQ(RegistrationCount(com::IidOf<IJMIMContactInfoEvtExt>()), 1u);
    const CJMComPtr<IJMData> spFilter = MatchData(com::IidOf<IJMIMContactInfoEvtExt>()).at(0);
    for (DWORD dwKind : {1u, 8u, 9u}) EXPECT_TRUE(keelson::sim::ContactFilterTakes(spFilter, dwKind)) << dwKind;
    EXPECT_FALSE(keelson::sim::ContactFilterTakes(spFilter, 2));
    EXPECT_TRUE(Rows().empty()) << "the first refresh waits for an idle moment";
    RunUntilIdle();
    EXPECT_EQ(Rows(), std::vector<std::string>{"refresh 0"});

    // A title is held already: a second one is ignored.
    CJMComPtr<IZKElement> spOther = zk::sim::NewTypedElement(L"static", L"Other");
    m_handler->SetTitleElement(spOther);
    EXPECT_EQ(zk::sim::StateOf(spOther).text, L"");

    m_handler = nullptr;
    EXPECT_EQ(RegistrationCount(com::IidOf<IConfJoinedUserInfoExt>()), 0u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMGroupEventExt>()), 0u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMIMContactInfoEvtExt>()), 0u);
}

TEST_F(IndMemListHandlerTest, ATitleGivenLaterAndAGroupTheManagerLacks) {
    MakeHandler();
    ASSERT_EQ(m_handler->Init(40404, m_list, nullptr), S_OK);
    m_handler->SetTitleElement(nullptr);
    m_handler->SetTitleElement(m_title);
    EXPECT_EQ(Title(), L"1/0") << "a group the manager does not know counts 0";
}

TEST_F(IndMemListHandlerTest, CallbackTable) {
    struct Case {
        const char* name;
        std::function<void(IndMemListHandlerTest&)> raise;
        std::wstring title;
        std::vector<std::string> rows;
    };
    auto withUin = [](DWORD dwUin) {
        CJMComPtr<IJMData> spBag = Bag();
        spBag->SetDWord("dwUin", dwUin);
        return spBag;
    };
    auto partial = [](std::vector<DWORD> uins) {
        CJMComPtr<IJMData> spBag = Bag();
        CJMComPtr<IJMArray> spArray;
        spBag->NewArray("arrPartialUins", &spArray);
        for (DWORD dw : uins) spArray->AddDWord(dw);
        return spBag;
    };
    const Case cases[] = {
        {"joined list of another group", [](auto& t) { t.JoinedList(30002, 3, 5); }, L"1/37", {}},
        {"joined list of a discussion", [](auto& t) { t.JoinedList(kGroup, 1, 5); }, L"1/37", {}},
        {"joined list of this group", [](auto& t) { t.JoinedList(kGroup, 3, 5); }, L"5/37", {}},
        {"member count changed", [](auto& t) {
             keelson::sim::SetGroupMember(kGroup, 60000, false, false);
             t.GroupEvent(29, kGroup, nullptr);
         }, L"1/38", {}},
        {"event of another group", [](auto& t) { t.GroupEvent(4, 30002, nullptr); }, L"1/37", {}},
        {"reload", [](auto& t) { t.GroupEvent(45, kGroup, nullptr); }, L"1/37", {"update 0"}},
        {"member info", [&](auto& t) { t.GroupEvent(10, kGroup, withUin(kMember)); }, L"1/37", {"update 50002"}},
        {"member info without a bag", [](auto& t) { t.GroupEvent(31, kGroup, nullptr); }, L"1/37", {}},
        {"member info of account 0", [&](auto& t) { t.GroupEvent(9, kGroup, withUin(0)); }, L"1/37", {}},
        {"partial", [&](auto& t) { t.GroupEvent(49, kGroup, partial({kStranger, kMember})); }, L"1/37",
         {"begin", "partial 50003", "partial 50002", "end"}},
        {"partial without the array", [&](auto& t) { t.GroupEvent(49, kGroup, Bag()); }, L"1/37", {}},
        {"another event", [&](auto& t) { t.GroupEvent(12, kGroup, withUin(kMember)); }, L"1/37", {}},
        {"contact data", [](auto& t) { t.ContactEvent(1, kMember); }, L"1/37", {"find 50002", "update 50002"}},
        {"contact state", [](auto& t) { t.ContactEvent(9, kMember); }, L"1/37", {"find 50002", "update 50002"}},
        {"contact without a row", [](auto& t) { EXPECT_EQ(t.ContactEvent(8, 99999), std::vector<HRESULT>{1}); },
         L"1/37", {"find 99999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_handler = nullptr;
        keelson::sim::ResetHostMgrs();
        for (DWORD i = 0; i < 37; ++i) keelson::sim::SetGroupMember(kGroup, 50000 + i, false, i == 0);
        Ready();
        c.raise(*this);
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Rows(), c.rows);
    }
    // The same count again does not touch the title.
    JoinedList(kGroup, 3, 5);
    m_title->SetText(L"untouched");
    JoinedList(kGroup, 3, 5);
    EXPECT_EQ(Title(), L"untouched");
}

TEST_F(IndMemListHandlerTest, TheHeadOfAStrangerAndOfABuddy) {
    Ready();
    // Kind 2 is not in the listener's filter; the host may still call it.
    CJMComPtr<IJMIMContactInfoEvtExt> spListener = ListenersOf<IJMIMContactInfoEvtExt>().at(0);
    keelson::sim::SetBuddy(kMember, true);
    EXPECT_EQ(spListener->OnContactInfoEvent(2, kMember), S_OK);
    EXPECT_EQ(Rows(), std::vector<std::string>{"find 50002"});
    zk::sim::ClearMemberListRowCalls(m_list);
    EXPECT_EQ(spListener->OnContactInfoEvent(2, kStranger), S_OK);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"find 50003", "update 50003"}));
    EXPECT_TRUE(HasLog(L"StrangerHead_test", L"(50003)"));
}

TEST_F(IndMemListHandlerTest, APendingRefreshTakesLaterRequests) {
    Ready();
    GroupEvent(4, kGroup, nullptr);  // asks a refresh in 2000 ms
    Advance(100);
    ContactEvent(1, kMember);  // would ask one in 200 ms
    zk::sim::ClearMemberListRowCalls(m_list);
    Advance(1800);
    EXPECT_TRUE(Rows().empty()) << "200 ms do not shorten the pending 2000 ms";
    Advance(100);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"resetSort", "clearCache", "refresh 0", "end"}));
    zk::sim::ClearMemberListRowCalls(m_list);
    Advance(5000);
    EXPECT_TRUE(Rows().empty()) << "one refresh for both";

    // Contact data for a row without a node asks nothing.
    ContactEvent(1, 99999);
    Advance(5000);
    EXPECT_EQ(Rows(), std::vector<std::string>{"find 99999"});
}

TEST_F(IndMemListHandlerTest, OpeningAChatWithAMember) {
    Ready();
    zk::sim::FireEvent(m_list, 102, nullptr);
    keelson::sim::SetVisitorInPublicGroup(kGroup, true);
    zk::sim::FireEvent(m_list, 102, MemberBag(kMember));
    EXPECT_TRUE(tiller::sim::ContactChatOpens().empty()) << "no bag, or only a visitor: nothing";
    EXPECT_TRUE(keelson::sim::GroupStatReports().empty());
    keelson::sim::SetVisitorInPublicGroup(kGroup, false);
    zk::sim::FireEvent(m_list, 102, MemberBag(kMember));
    EXPECT_EQ(keelson::sim::GroupStatReports(), std::vector<std::string>{"0x8002D37 code=123456 value=1"});
    const tiller::sim::ContactChatOpened opened{kMember, kGroup, 1, 1};
    EXPECT_EQ(tiller::sim::ContactChatOpens(), std::vector<tiller::sim::ContactChatOpened>{opened});
}

TEST_F(IndMemListHandlerTest, TheMemberMenuInItsOrderWithOneHelper) {
    Ready();
    hearth::sim::SetReportId(L"GroupMemMenuItem_SendMsg", L"0x8002A01");
    win::sim::SetCursorPosition(300, 400);
    const int made = keelson::sim::GroupMemMenuHelpersMade();
    zk::sim::FireEvent(m_list, 100, MemberBag(kMember));
    const std::vector<std::string> calls = {
        "SetSourceFrameType 2", "SetPopupSource 3", "SetUin 50002", "SetKey 30001", "SetRemoveEnable 0",
        "SetModifyCardInfoEnable 0", "SetSheildEnable 0", "SetFrame given", "SetSendMsgReportId 0x8002A01",
        "SetViewInfoReportId GroupMemMenuItem_ViewInfo", "SetAddFriendReportId GroupMemMenuItem_AddFriend",
        "SetRemoveReportId GroupMemMenuItem_Remove", "SetSheildReportId GroupMemMenuItem_Sheild",
        "SetModifyCardReportId GroupMemMenuItem_ModifyCardInfo", "SetImpeachReportId GroupMemMenuItem_Impeach",
        "TrackPopupMenu 0,300,400"};
    EXPECT_EQ(keelson::sim::GroupMemMenuCalls(), calls);
    zk::sim::FireEvent(m_list, 100, MemberBag(kStranger));
    EXPECT_LE(keelson::sim::GroupMemMenuHelpersMade() - made, 1) << "one helper for the process";
    hearth::sim::SetReportId(L"GroupMemMenuItem_SendMsg", nullptr);
}

TEST_F(IndMemListHandlerTest, TheListMenuIsDiscardedWithoutItems) {
    Ready();
    win::sim::SetCursorPosition(10, 20);
    const int discarded = zk::sim::DiscardedPopupMenuCount();
    zk::sim::FireEvent(m_list, 106, nullptr);
    EXPECT_TRUE(zk::sim::PopupMenus().empty());
    EXPECT_EQ(zk::sim::DiscardedPopupMenuCount(), discarded + 1);
    const std::vector<std::string> told = {"point " + com::FormatGuidA(kListMenuPoint), "data dwGroupUin=30001 frame=1",
                                           "fill 0 -> 0 items"};
    EXPECT_EQ(zk::sim::MenuExtFillerCalls(), told);

    zk::sim::SetMenuExtItems(kListMenuPoint, {L"ChangkongQuiet"});
    zk::sim::FireEvent(m_list, 106, nullptr);
    ASSERT_EQ(zk::sim::PopupMenus().size(), 1u);
    EXPECT_EQ(zk::sim::PopupMenus()[0].items.at(0).name, L"ChangkongQuiet");
    EXPECT_EQ(zk::sim::PopupMenus()[0].pt.x, 10);
    EXPECT_EQ(zk::sim::PopupMenus()[0].pt.y, 20);
    EXPECT_EQ(zk::sim::DiscardedPopupMenuCount(), discarded + 1);
}

}  // namespace
