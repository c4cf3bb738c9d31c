// The relation adapters of buddy chats, discussions and groups, slot by slot, their
// invitation one at a time, and the manager that makes them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "IConfAdapterLogic.h"
#include "IConfRelationAdapterMgr.h"
#include "IWrapperSidebarLogic.h"
#include "base/InviteInfo.h"
#include "base/adapters/JMCallbackKey.h"
#include "calyx/AppCs0x01_0x02.h"
#include "calyx/CsJobSim.h"
#include "core/ConfService.h"
#include "entries/adapters/ConfRelationAdapterMgr.h"
#include "entries/adapters/ConfRelationAdapters.h"
#include "entries/sidebar/ConfSidebarLogicWrappers.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/sim.h"
#include "keelson/DiscussMgr.h"
#include "keelson/DiscussSim.h"
#include "keelson/MsgRouteSim.h"
#include "keelson/GroupMgr.h"
#include "keelson/HostFeature.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/sim.h"
#include "tiller/sim.h"
#include "zk/SidebarLogicSim.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;

// Four different accounts, so an adapter that answers for the wrong one gives a value the checks
// can tell apart.
constexpr DWORD kSelf = 10001;
constexpr DWORD kBuddy = 20002;
constexpr DWORD kDisc = 40001;
constexpr DWORD kGroup = 30001;

// One relation: its session kind, chat type and account.
struct Relation {
    const char* name;
    DWORD dwSessionType;
    int nChatType;
    DWORD dwUin;
};
// The order is part of the contract: tests pair this table with their own expected arrays by
// index, and use kRelations[0], [1] and [2] directly as buddy, discussion and group.
const Relation kRelations[] = {
    {"buddy", kSessionBuddy, kChatBuddy, kBuddy},
    {"discussion", kSessionDiscuss, kChatDiscuss, kDisc},
    {"group", kSessionGroup, kChatGroup, kGroup},
};

// The simulators keep their state outside the fixture, so it would carry over from one test to the
// next. The fixture calls this on both sides of a test; a simulator that a new test changes has to
// be reset here too.
void ResetWorld() {
    keelson::sim::Reset();
    keelson::sim::ResetHostMgrs();
        keelson::sim::SetHostFeatureOn(false);
    calyx::sim::ClearCsRequests();
    // Takes away an answering function a test has installed, such as one that refuses to send,
    // which would otherwise answer the next test's commands as well.
    calyx::sim::SetCsServer(nullptr);
    tiller::sim::Reset();
    zk::sim::ClearSidebarLogicCalls();
    hearth::sim::ClearStringTables();
}

class RelationAdaptersTest : public HostFixture {
public:
    // Clears the simulators first and fills them afterwards; the other way round the names and
    // services set here would be lost. Neither the discussion nor the group gets members, so tests
    // that need some add them.
    RelationAdaptersTest() {
        ResetWorld();
        keelson::sim::SetSelfUin(kSelf);
        Core().RegisterService(com::IidOf<GroupMgr>(), keelson::sim::NewGroupMgr());
        Core().RegisterService(com::IidOf<IDiscussMgr>(), keelson::sim::NewDiscussMgr());
        Core().RegisterService(com::IidOf<IHostFeatureComponent>(), keelson::sim::NewHostFeatureComponent());
        keelson::sim::SetPublicName(kBuddy, L"Ann");
        keelson::sim::DiscussInfo disc;
        disc.name = L"Design review";
        keelson::sim::SetDiscussInfo(kDisc, disc);
        keelson::sim::SetDiscussName(kDisc, L"Design review");
        keelson::sim::SetGroupName(kGroup, L"Readers");
    }
    ~RelationAdaptersTest() override {
        // The core goes down while the simulators still hold their state, and only then is that
        // state cleared.
        Core().Shutdown();
        ResetWorld();
    }

    // Makes a new adapter on every call and binds it to the relation's account. In
    // Adapter(r)->Call() it lives only to the end of that expression, so a test that depends on
    // state kept between calls, such as a pending invitation, must hold the pointer. An unknown
    // session kind gives null.
    static CJMComPtr<IConfAdapterLogic> Adapter(const Relation& r, IJMData* pParams = nullptr) {
        CJMComPtr<IConfAdapterLogic> sp = NewRelationAdapter(r.dwSessionType);
        if (sp) sp->Initialize(r.dwUin, pParams);
        return sp;
    }
    // Returns copies of the commands issued so far for one job. The result does not grow with
    // later commands, so tests ask again after each reply.
    std::vector<calyx::sim::CsRequest> Requests(const std::string& job) const {
        std::vector<calyx::sim::CsRequest> out;
        for (const auto& r : calyx::sim::CsRequests())
            if (r.job == job) out.push_back(r);
        return out;
    }
};

// --- the fixed answers ---------------------------------------------------------------------

TEST_F(RelationAdaptersTest, FixedAnswersOfEachRelation) {
    // What one relation answers; the entries stand in the order of kRelations.
    struct Expected {
        BOOL bOneToOne;
        GUID topbarId;
        // flags[n] is the answer to GetFlag(n).
        BOOL flags[3];       // host feature off
        BOOL bFlag2FeatureOn;
        HRESULT hrMainHWndNull;
        HRESULT hrUninitialize;
        const wchar_t* pszGoBack;
        // This and the next field are compared for the buddy only, in the branch near the end of
        // the loop.
        HRESULT hrOnAddMember;  // without the create-group manager
        HRESULT hrUpdateAVPanel;
    };
    const Expected expected[] = {
        {TRUE, com::GuidFromText("{3E0A9DEE-8D6A-4B7E-A748-B7F61D0DD466}"), {FALSE, TRUE, FALSE}, TRUE, S_OK, E_NOTIMPL,
         L"Conference_Toolbar_Text_Handup", E_FAIL, S_OK},
        {FALSE, com::GuidFromText("{8ACFD15E-0D24-4394-994F-14B7A7948DF8}"), {FALSE, FALSE, FALSE}, TRUE, S_OK, E_NOTIMPL,
         L"Conference_Toolbar_Text_GoBack", E_NOTIMPL, E_NOTIMPL},
        {FALSE, com::GuidFromText("{F63B2634-C6AB-44C8-8581-3F12C45D9846}"), {FALSE, FALSE, TRUE}, TRUE, E_INVALIDARG,
         S_OK, L"Conference_Toolbar_Text_GoBack", E_NOTIMPL, E_NOTIMPL},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const Relation& r = kRelations[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(r.name);
        // The round before left the feature on, and the flags in the table hold for the feature
        // being off.
        keelson::sim::SetHostFeatureOn(false);
        CJMComPtr<IConfAdapterLogic> sp = Adapter(r);
        ASSERT_TRUE(sp);
        EXPECT_EQ(sp->Reserved(), S_OK);
        // 2 is neither TRUE nor FALSE, so an adapter that returns S_OK without writing its output
        // fails the comparison. The same preset is put back before the later calls.
        BOOL b = 2;
        EXPECT_EQ(sp->GetOneToOneFlag(&b), S_OK);
        EXPECT_EQ(b, e.bOneToOne);
        b = 2;
        EXPECT_EQ(sp->GetOneToOneFlag2(&b), S_OK);
        EXPECT_EQ(b, e.bOneToOne);
        EXPECT_EQ(sp->GetOneToOneFlag(nullptr), E_INVALIDARG);
        GUID id{};
        EXPECT_EQ(sp->GetTopbarExtId(&id), S_OK);
        EXPECT_EQ(id, e.topbarId);
        EXPECT_EQ(sp->GetTopbarExtId(nullptr), E_INVALIDARG);
        for (int n = 0; n < 3; ++n) {
            b = 2;
            EXPECT_EQ(sp->GetFlag(n, &b), S_OK) << n;
            EXPECT_EQ(b, e.flags[n]) << n;
        }
        // Flag 2 follows the host feature for the buddy and the discussion, FALSE when it is off
        // and TRUE when it is on. For the group it is TRUE either way.
        keelson::sim::SetHostFeatureOn(true);
        b = 2;
        sp->GetFlag(2, &b);
        EXPECT_EQ(b, e.bFlag2FeatureOn);
        b = 2;
        // Valid flag numbers run from 0 to 2. One past the end and one below the start are
        // refused, and the refusal must not touch the output.
        EXPECT_EQ(sp->GetFlag(3, &b), E_FAIL);
        EXPECT_EQ(b, 2) << "unchanged";
        EXPECT_EQ(sp->GetFlag(-1, &b), E_FAIL);
        EXPECT_EQ(sp->GetFlag(0, nullptr), E_INVALIDARG);
        // The relations differ here: the group refuses a null output, while the buddy and the
        // discussion accept it.
        EXPECT_EQ(sp->GetMainHWnd(nullptr), e.hrMainHWndNull);

        // The go-back text; a missing parent or button is no failure.
        CJMComPtr<IZKFrame> spParent = zk::sim::NewFrame(L"Toolbar");
        // The adapter finds the button by this name under the parent it is given. No string tables
        // are loaded in this test, so the text that arrives is the string's id, which is what the
        // table lists.
        CJMComPtr<IZKElement> spGoBack = zk::sim::NewTypedElement(L"button", L"GoBackBtn", spParent);
        EXPECT_EQ(sp->CreateGoBackBtn(spParent), S_OK);
        EXPECT_EQ(zk::sim::StateOf(spGoBack).text, e.pszGoBack);
        EXPECT_EQ(sp->CreateGoBackBtn(nullptr), S_OK);
        EXPECT_EQ(sp->CreateGoBackBtn(zk::sim::NewFrame(L"Empty")), S_OK);

        // The buddy's later slots are not here yet; the discussion's and the group's are in
        // DiscGroupAdaptersTest.
        if (r.dwSessionType == kSessionBuddy) {
            EXPECT_EQ(sp->OnAddMember(nullptr), e.hrOnAddMember);
            EXPECT_EQ(sp->UpdateAVPanel(), e.hrUpdateAVPanel);
            EXPECT_EQ(sp->SelectSidebarConfTab(), E_NOTIMPL);
            EXPECT_EQ(sp->CreateSpecialLogic(nullptr), E_NOTIMPL);
            EXPECT_EQ(sp->BindSession(), E_NOTIMPL);
            EXPECT_EQ(sp->AttachMemberList(nullptr, nullptr), E_NOTIMPL);
            EXPECT_EQ(sp->ShowIndWndMemberList(TRUE, 1, nullptr, nullptr), E_NOTIMPL);
        }
        EXPECT_EQ(sp->Uninitialize(), e.hrUninitialize);
    }
    keelson::sim::SetHostFeatureOn(false);
    Core().UnregisterService(com::IidOf<IHostFeatureComponent>());
    BOOL b = 2;
    Adapter(kRelations[0])->GetFlag(2, &b);
    EXPECT_FALSE(b) << "without the host's component the feature is off";
}

TEST_F(RelationAdaptersTest, NamesTextsAndMembersOfEachRelation) {
    // The only text given in this test, so the other lookups come back as their ids. The display
    // name takes the place of $NAME$: with the buddy's name Ann the result is "Waiting for Ann".
    hearth::sim::SetString(L"Folio", L"Conference_Buddy_TopToolbar_WaitingText", L"Waiting for $NAME$");
    struct Expected {
        const wchar_t* pszName;
        const wchar_t* pszWaiting;
        // Start type and the id of the text expected for it.
        std::vector<std::pair<int, const wchar_t*>> mutexTexts;
    };
    // Start types without a text of their own fall back to the general one, out-of-range values
    // included: for the buddy 3 and 5 both give the screen text, while 0, 7, 8, -1 and 10 give
    // plain AVMutex_Buddy. The group has a single text whatever the start type.
    const Expected expected[] = {
        {L"Ann", L"Waiting for Ann",
         {{1, L"AVMutex_Buddy_Share_Voice"}, {2, L"AVMutex_Buddy_Share_Video"}, {3, L"AVMutex_Buddy_Share_Screen"},
          {5, L"AVMutex_Buddy_Share_Screen"}, {6, L"AVMutex_Buddy_Share_Doc"}, {9, L"AVMutex_Buddy_Share_Wboard"},
          {0, L"AVMutex_Buddy"}, {7, L"AVMutex_Buddy"}, {8, L"AVMutex_Buddy"}, {-1, L"AVMutex_Buddy"},
          {10, L"AVMutex_Buddy"}}},
        {L"Design review", L"Conference_DiscGroup_TopToolbar_WaitingText",
         {{1, L"AVMutex_Conference_Voice"}, {2, L"AVMutex_Conference_Video"}, {4, L"AVMutex_Conference_Share_Screen"},
          {6, L"AVMutex_Conference_Share_Doc"}, {9, L"AVMutex_Conference_Share_Wboard"}, {7, L"AVMutex_Conference"},
          {-3, L"AVMutex_Conference"}}},
        {L"Readers", L"Conference_DiscGroup_TopToolbar_WaitingText",
         {{1, L"AVMutex_Group_Audio"}, {6, L"AVMutex_Group_Audio"}, {0, L"AVMutex_Group_Audio"}}},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const Relation& r = kRelations[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(r.name);
        CJMComPtr<IConfAdapterLogic> sp = Adapter(r);
        CJMStringW strText;
        EXPECT_EQ(sp->GetDisplayName(&strText), S_OK);
        EXPECT_EQ(std::wstring(strText.GetString()), e.pszName);
        EXPECT_EQ(sp->GetDisplayName(nullptr), E_INVALIDARG);
        for (const auto& [nStartType, pszId] : e.mutexTexts) {
            // strText is reused from round to round, so an answer has to replace the text before
            // it and not add to it.
            EXPECT_EQ(sp->GetMutexText(&strText, nStartType), S_OK);
            EXPECT_EQ(std::wstring(strText.GetString()), pszId) << nStartType;
        }
        EXPECT_EQ(sp->GetMutexText(nullptr, 1), E_INVALIDARG);
        CJMBSTR bsWaiting;
        EXPECT_EQ(sp->GetWaitingText(&bsWaiting.m_str), S_OK);
        EXPECT_EQ(std::wstring(bsWaiting.m_str), e.pszWaiting);
        EXPECT_EQ(sp->GetWaitingText(nullptr), E_INVALIDARG);
    }
}

// The accounts of a member list: plain numbers or member bags.
std::vector<DWORD> AccountsOf(IJMArray* pList) {
    std::vector<DWORD> out;
    DWORD dwCount = 0;
    // A null list counts as an empty one, so a failed GetMemberList can be passed in directly.
    if (pList == nullptr) return out;
    pList->GetCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        DWORD dwUin = 0;
        CJMComPtr<IJMData> spMember;
        // An entry is tried as a bag first. A plain number gives no bag and is then read as a
        // number from the list itself, so one helper serves both list forms.
        if (SUCCEEDED(pList->GetData(i, &spMember)) && spMember)
            spMember->GetDWord("dwUin", &dwUin);
        else
            pList->GetDWord(i, &dwUin);
        // Added even when nothing could be read, as 0, so the result has as many entries as the
        // list and a bad entry shows up in the comparison.
        out.push_back(dwUin);
    }
    return out;
}

TEST_F(RelationAdaptersTest, MemberListsComeFromTheHostAndAnEmptyOneFails) {
    CJMComPtr<IJMArray> spList;
    // A buddy chat needs no member data from the simulators: its list is the peer followed by the
    // user.
    EXPECT_EQ(Adapter(kRelations[0])->GetMemberList(&spList), S_OK);
    EXPECT_EQ(AccountsOf(spList), (std::vector<DWORD>{kBuddy, kSelf}));
    EXPECT_EQ(Adapter(kRelations[0])->GetMemberList(nullptr), E_INVALIDARG);

    // No members yet: both fail and leave the output as preset.
    for (const Relation& r : {kRelations[1], kRelations[2]}) {
        SCOPED_TRACE(r.name);
        // Cleared before the call, so that the check after it shows the failing call put no list
        // there.
        spList = nullptr;
        EXPECT_EQ(Adapter(r)->GetMemberList(&spList), E_FAIL);
        EXPECT_FALSE(spList);
        EXPECT_EQ(Adapter(r)->GetMemberList(nullptr), E_INVALIDARG);
    }
    // The user's own account stays in the member lists. Invitations treat it differently: there a
    // discussion leaves the user out.
    keelson::sim::SetDiscussMembers(kDisc, {kSelf, 50005, 50006});
    keelson::sim::SetGroupMember(kGroup, kSelf, false, false);
    keelson::sim::SetGroupMember(kGroup, 60006, false, false);
    spList = nullptr;
    EXPECT_EQ(Adapter(kRelations[1])->GetMemberList(&spList), S_OK);
    EXPECT_EQ(AccountsOf(spList), (std::vector<DWORD>{kSelf, 50005, 50006}));
    spList = nullptr;
    EXPECT_EQ(Adapter(kRelations[2])->GetMemberList(&spList), S_OK);
    EXPECT_EQ(AccountsOf(spList), (std::vector<DWORD>{kSelf, 60006}));
    spList = nullptr;
    EXPECT_EQ(Adapter({"unknown discussion", kSessionDiscuss, kChatDiscuss, 49999})->GetMemberList(&spList), E_FAIL);
    // The group's members are still set, so the failure below comes from the missing service
    // alone. It stays unregistered for the rest of the test, which is why this step comes last.
    Core().UnregisterService(com::IidOf<GroupMgr>());
    EXPECT_EQ(Adapter(kRelations[2])->GetMemberList(&spList), E_FAIL);
}

TEST_F(RelationAdaptersTest, TheRoomRequestOfEachRelation) {
    CJMCallbackKeyPtr<RelationAdaptersTest> spReply{this};
    struct Expected {
        std::string op;
        DWORD dwRelationType;
        DWORD dwSubType;
        std::vector<BYTE> tlv;
    };
    // The buddy has a request of its own that also carries the peer's account as four bytes, high
    // byte first: 20002 is 0x4E22, since 78 * 256 + 34 = 20002. The discussion and the group share
    // one request and differ in relation type and subtype.
    const Expected expected[] = {
        {"RequestBuddyRoom", 8, 0, {0x00, 0x00, 0x4E, 0x22}},  // 20002 in network order
        {"RequestConfRoom", 2, 1, {}},
        {"RequestConfRoom", 1, 10, {}},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const Relation& r = kRelations[i];
        SCOPED_TRACE(r.name);
        // Drops the command of the round before, so that the count of one below speaks for this
        // relation alone.
        calyx::sim::ClearCsRequests();
        AppCs0x01_0x02::CCsJob job;
        EXPECT_EQ(Adapter(r)->RequestRoom(&job, r.dwUin, spReply), S_OK);
        const auto requests = Requests("AppCs0x01_0x02");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].op, expected[i].op);
        EXPECT_EQ(requests[0].dwUin, r.dwUin);
        EXPECT_EQ(requests[0].dwRelationType, expected[i].dwRelationType);
        EXPECT_EQ(requests[0].dwSubType, expected[i].dwSubType);
        EXPECT_EQ(requests[0].dwAudioMode, 0u);
        EXPECT_EQ(requests[0].tlv, expected[i].tlv);
        EXPECT_EQ(Adapter(r)->RequestRoom(nullptr, r.dwUin, spReply), E_INVALIDARG);
    }
    // The job's refusal is the adapter's answer.
    calyx::sim::SetCsServer([](const calyx::sim::CsRequest&) {
        calyx::sim::CsAnswer a;
        // Makes the simulated job refuse to send, which RequestRoom has to pass on as a failure.
        a.bSend = false;
        return a;
    });
    AppCs0x01_0x02::CCsJob job;
    EXPECT_EQ(Adapter(kRelations[2])->RequestRoom(&job, kGroup, spReply), E_FAIL);
    // The key was made from the fixture's pointer, so it is torn down while the fixture is still
    // alive.
    spReply.Teardown();
}

// --- the chat window -----------------------------------------------------------------------

TEST_F(RelationAdaptersTest, TheChatWindowAndWhatTheConferenceShowsOrHidesInIt) {
    for (const Relation& r : kRelations) {
        SCOPED_TRACE(r.name);
        CJMComPtr<IConfAdapterLogic> sp = Adapter(r);
        // Starts as a non-null value, so the null expected below can only come from the adapter
        // having written it.
        HWND hWnd = reinterpret_cast<HWND>(1);
        EXPECT_EQ(sp->GetMainHWnd(&hWnd), S_OK);
        EXPECT_EQ(hWnd, nullptr) << "the chat is not open";
        CJMComPtr<IZKWin> spWin;
        // This call opens the chat, whereas GetMainHWnd only reports a window that is already
        // there. The order of the three steps matters: asked first, GetMainHWnd gives null; asked
        // after this, it gives the handle of the window opened here.
        EXPECT_EQ(sp->GetChatFrameWin(&spWin), S_OK) << "the chat opens";
        ASSERT_TRUE(spWin);
        HWND hChat = nullptr;
        spWin->GetHWND(&hChat);
        EXPECT_EQ(sp->GetMainHWnd(&hWnd), S_OK);
        EXPECT_EQ(hWnd, hChat);
        EXPECT_EQ(sp->GetChatFrameWin(nullptr), E_INVALIDARG);
    }
    // The refusal is set for the account next to kGroup, 30002, so the group used in the rest of
    // the test can still open its chat.
    tiller::sim::SetOpenRefused(kGroup + 1, kChatGroup, true);
    CJMComPtr<IZKWin> spWin;
    EXPECT_EQ(Adapter({"closed group", kSessionGroup, kChatGroup, kGroup + 1})->GetChatFrameWin(&spWin), E_FAIL);

    // The quick-bar extension elements of each chat window, in place and at once.
    const std::vector<std::wstring> buddyQuickbar = {L"9B9076AA-65B5-4254-A329-34A818C48904",
                                                     L"{D86526C7-104E-4D43-8CA7-D8E0860B2698}",
                                                     L"6ADF6D03-C603-4889-A402-30DAED07A558", L"QuickbarExtFrame"};
    const std::vector<std::wstring> groupQuickbar = {L"{3865E7A0-AD1E-444C-8446-8810A2F49ACB}",
                                                     L"{8CEF8E70-8939-4ec3-A027-475F3CE4462B}", L"QuickbarExtFrame"};
    struct QuickbarCase {
        const Relation& r;
        const std::vector<std::wstring>& names;
    };
    // Only the buddy and the group are checked here, since their windows have different sets of
    // elements.
    for (const QuickbarCase& q : {QuickbarCase{kRelations[0], buddyQuickbar}, QuickbarCase{kRelations[2], groupQuickbar}}) {
        SCOPED_TRACE(q.r.name);
        CJMComPtr<IZKFrame> spFrame = tiller::sim::ChatFrame(q.r.dwUin, q.r.nChatType);
        ASSERT_TRUE(spFrame);
        CJMComPtr<IConfAdapterLogic> sp = Adapter(q.r);
        // Hides first and then shows, so both directions are seen as a change. hidden is the
        // opposite of bShow: FALSE must give hidden elements and TRUE visible ones.
        for (BOOL bShow : {FALSE, TRUE}) {
            EXPECT_EQ(sp->ShowQuickbarExt(bShow, spFrame), S_OK);
            for (const std::wstring& name : q.names)
                EXPECT_EQ(zk::sim::StateOf(zk::sim::FindElement(spFrame, name)).hidden, !bShow) << name.c_str();
        }
    }
    // A missing frame is an error to the buddy's adapter, while the group's answers S_OK.
    EXPECT_EQ(Adapter(kRelations[0])->ShowQuickbarExt(FALSE, nullptr), E_INVALIDARG);
    EXPECT_EQ(Adapter(kRelations[2])->ShowQuickbarExt(FALSE, nullptr), S_OK) << "nothing happens";

    // The group's info tab and side panels; the other relations have none.
    CJMComPtr<IZKFrame> spGroupFrame = tiller::sim::ChatFrame(kGroup, kChatGroup);
    CJMComPtr<IConfAdapterLogic> spGroup = Adapter(kRelations[2]);
    // Looks the element up again on every use, so each check reads the state after the latest
    // call.
    const auto Hidden = [&](const wchar_t* name) { return zk::sim::StateOf(zk::sim::FindElement(spGroupFrame, name)).hidden; };
    EXPECT_EQ(spGroup->HideInfoTabBtn(TRUE, spGroupFrame), S_OK);
    EXPECT_TRUE(Hidden(L"GroupInfoTabBtn"));
    EXPECT_EQ(spGroup->HideInfoTabBtn(FALSE, spGroupFrame), S_OK);
    EXPECT_FALSE(Hidden(L"GroupInfoTabBtn"));
    // ShowRelationPanels takes "show" and HideInfoTabBtn takes "hide", so the same BOOL has
    // opposite effects in the two calls.
    EXPECT_EQ(spGroup->ShowRelationPanels(FALSE, spGroupFrame), S_OK);
    for (const wchar_t* name : {L"GroupNoticeCenter", L"GroupAppContainerFrame", L"GroupMemOnlineCount", L"GroupSearch"})
        EXPECT_TRUE(Hidden(name)) << name;
    EXPECT_FALSE(Hidden(L"GroupMemListPanel")) << "the member list keeps its visibility";
    EXPECT_EQ(spGroup->ShowRelationPanels(TRUE, spGroupFrame), S_OK);
    EXPECT_FALSE(Hidden(L"GroupSearch"));
    EXPECT_EQ(spGroup->HideInfoTabBtn(TRUE, nullptr), E_INVALIDARG);
    EXPECT_EQ(spGroup->ShowRelationPanels(TRUE, nullptr), E_INVALIDARG);
    // A valid frame is passed, so the answer shows that the slot itself is not implemented and not
    // that an argument was bad.
    for (const Relation& r : {kRelations[0], kRelations[1]}) {
        EXPECT_EQ(Adapter(r)->HideInfoTabBtn(TRUE, spGroupFrame), E_NOTIMPL) << r.name;
        EXPECT_EQ(Adapter(r)->ShowRelationPanels(TRUE, spGroupFrame), E_NOTIMPL) << r.name;
    }
}

TEST_F(RelationAdaptersTest, EachRelationWrapsOnlyTheSidebarLogicOfItsKind) {
    for (const Relation& r : kRelations) {
        SCOPED_TRACE(r.name);
        CJMComPtr<IZKElement> spSidebar = zk::sim::NewTypedElement(L"sidebar", L"YKSidebar");
        // A second interface on the same control; through it the test swaps the logic the adapter
        // will find.
        CJMComPtr<IYKSidebarCtrl> spCtrl = com::QueryTo<IYKSidebarCtrl>(spSidebar.p());
        CJMComPtr<IConfAdapterLogic> sp = Adapter(r);
        EXPECT_EQ(sp->WrapSidebarLogic(spSidebar), E_FAIL) << "no logic in the control";
        // Picks a kind that does not match: the buddy is offered a group logic, the discussion and
        // the group a buddy logic.
        const int nOtherChat = r.nChatType == kChatBuddy ? kChatGroup : kChatBuddy;
        spCtrl->SetSidebarLogic(zk::sim::NewHostSidebarLogic(nOtherChat));
        EXPECT_EQ(sp->WrapSidebarLogic(spSidebar), E_FAIL) << "a logic of another kind";

        const CJMComPtr<IUnknown> spHost = zk::sim::NewHostSidebarLogic(r.nChatType);
        // Replaces the mismatched logic. The two refusals before it leave the adapter usable, as
        // the same one now succeeds.
        spCtrl->SetSidebarLogic(spHost);
        EXPECT_EQ(sp->WrapSidebarLogic(spSidebar), S_OK);
        CJMComPtr<IUnknown> spNow;
        spCtrl->GetSidebarLogic(&spNow);
        // The host's logic was set as a plain host object, so an answer to this interface shows
        // that the adapter has put its wrapper in the control.
        CJMComPtr<IWrapperSidebarLogic> spWrapper = com::QueryTo<IWrapperSidebarLogic>(spNow.p());
        ASSERT_TRUE(spWrapper) << "the control's logic is the wrapper now";
        CJMComPtr<IUnknown> spWrapped;
        ASSERT_EQ(spWrapper->GetWrappedLogic(&spWrapped), S_OK);
        // COM promises equal pointers for one object only when both are asked for as IUnknown, so
        // both sides are queried before they are compared.
        EXPECT_EQ(com::QueryTo<IUnknown>(spWrapped.p()).p(), com::QueryTo<IUnknown>(spHost.p()).p());
        EXPECT_EQ(sp->WrapSidebarLogic(nullptr), E_INVALIDARG);
        EXPECT_EQ(sp->WrapSidebarLogic(zk::sim::NewElement(L"plain")), E_FAIL) << "no sidebar control";
    }
}

// --- the invitation ------------------------------------------------------------------------

CJMComPtr<CInviteInfo> NewInvite(int eStartType, std::vector<DWORD> invitees = {}) {
    // A record with recognisable values in its fields, so that a command can be traced back to it
    // field by field.
    CJMComPtr<CInviteInfo> sp(new CInviteInfo());
    sp->SetStartType(eStartType);
    sp->dwRoomID = 70001;
    // Needs more than 32 bits: cut to a DWORD it would be 2, so a narrowing on the way to the
    // command is caught.
    sp->uConfId = 0x100000002ull;
    sp->dwRoomFlag = 3;
    sp->bRoomCreator = TRUE;
    sp->dwCreateTime = 1234;
    // The list builder appends each account and a semicolon to this prefix; 90001 gives
    // "InviteUser:90001;".
    sp->strAllUins = L"InviteUser:";
    // Without invitees the record keeps only the prefix and no list is built. It is then up to the
    // adapter to supply them, as the buddy's and the discussion's do.
    if (!invitees.empty()) {
        CJMComPtr<IJMArray> spMembers;
        Util::Data::CreateJMArray(&spMembers);
        for (DWORD dwUin : invitees) spMembers->AddDWord(dwUin);
        BuildInviteAccountList(spMembers, FALSE, &sp->pInviteAccounts, &sp->strAllUins);
    }
    return sp;
}

TEST_F(RelationAdaptersTest, AnInvitationGoesOutWithTheRelationsInviteesModeAndReason) {
    // The user's own account and a zero are put among the members on purpose. Both must be left
    // out when the discussion fills in the invitees, so 50005 and 50006 remain.
    keelson::sim::SetDiscussMembers(kDisc, {kSelf, 50005, 0, 50006});
    struct Case {
        const char* name;
        const Relation& r;
        // When this is empty the buddy invites the peer, the discussion its members, and the group
        // nobody. Invitees already in the record go out as they are.
        std::vector<DWORD> given;     // the record's invitees
        BOOL bPeerAutoJoin;
        // Counts only together with bPeerAutoJoin. In the cases below the buddy gives reason 3 for
        // type 3 and 0 for type 2, the discussion gives 2 for type 2, and the group gives 1 for
        // type 0. Without auto join the reason is 0 even when the type is 3.
        int emFromType;
        std::vector<ULONGLONG> sent;  // the invitees that go out
        // 1 for the buddy and the discussion, 2 for the group.
        DWORD dwVideoMode;
        int emStartReason;
        const wchar_t* pszAllUins;
        const wchar_t* pszTag;
    };
    const Case cases[] = {
        {"buddy", kRelations[0], {}, FALSE, 3, {kBuddy}, 1, 0, L"InviteUser:20002;", L"Calyx|ConfBuddy"},
        {"buddy, auto join from type 3", kRelations[0], {}, TRUE, 3, {kBuddy}, 1, 3, L"InviteUser:20002;",
         L"Calyx|ConfBuddy"},
        {"buddy, auto join from type 2", kRelations[0], {}, TRUE, 2, {kBuddy}, 1, 0, L"InviteUser:20002;",
         L"Calyx|ConfBuddy"},
        {"discussion members", kRelations[1], {}, FALSE, 0, {50005, 50006}, 1, 0, L"InviteUser:50005;50006;",
         L"Calyx|ConfService"},
        {"discussion, auto join from type 2", kRelations[1], {70007}, TRUE, 2, {70007}, 1, 2, L"InviteUser:70007;",
         L"Calyx|ConfService"},
        {"group as given, auto join", kRelations[2], {80008, 80009}, TRUE, 0, {80008, 80009}, 2, 1,
         L"InviteUser:80008;80009;", L"Calyx|ConfGroup"},
        {"group with none", kRelations[2], {}, FALSE, 0, {}, 2, 0, L"InviteUser:", L"Calyx|ConfGroup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calyx::sim::ClearCsRequests();
        ClearLogs();
        // Start type 6 is what the command later carries as app type 3 and share type 3, so the
        // adapter translates the number and does not copy it.
        CJMComPtr<CInviteInfo> spInfo = NewInvite(6, c.given);
        spInfo->bPeerAutoJoin = c.bPeerAutoJoin;
        spInfo->emFromType = c.emFromType;
        CJMComPtr<IJMBuffer> spKey;
        Util::Data::CreateJMBuffer(&spKey);
        // Three different bytes, so a key that is cut short or reordered on the way to the command
        // shows.
        const BYTE key[] = {9, 8, 7};
        spKey->SetData(key, 3);
        spInfo->pBufKey = spKey;

        CJMComPtr<IConfAdapterLogic> sp = Adapter(c.r);
        EXPECT_EQ(sp->InviteUsers(spInfo), S_OK);
        // The adapter writes its own account into the caller's record; NewInvite leaves that field
        // alone.
        EXPECT_EQ(spInfo->uUin, c.r.dwUin);
        // The text is completed in the record itself. For the buddy the prefix "InviteUser:"
        // becomes "InviteUser:20002;", while a group without invitees keeps the bare prefix.
        EXPECT_EQ(std::wstring(spInfo->strAllUins.GetString()), c.pszAllUins);
        const auto requests = Requests("AppCs0x103_0x104");
        ASSERT_EQ(requests.size(), 1u);
        const auto& q = requests[0];
        EXPECT_EQ(q.op, "InviteUser_Conference");
        EXPECT_EQ(q.accounts, c.sent);
        EXPECT_EQ(q.dwRoomID, 70001u);
        EXPECT_EQ(q.uConfId, 0x100000002ull);
        EXPECT_EQ(q.dwRoomFlag, 3u);
        EXPECT_EQ(q.bRoomCreator, TRUE);
        EXPECT_EQ(q.dwVideoMode, c.dwVideoMode);
        EXPECT_EQ(q.nAppType, 3);
        EXPECT_EQ(q.nShareType, 3);
        EXPECT_EQ(q.nStartReason, c.emStartReason);
        EXPECT_EQ(q.key, (std::vector<BYTE>{9, 8, 7}));
        EXPECT_EQ(q.dwCreateTime, 1234u);
        // The key is also what DeliverCsReply takes to find a command, so the record can be
        // matched with its reply.
        EXPECT_EQ(spInfo->dwCookie, q.dwKey) << "the command's cookie lands in the record";
        EXPECT_TRUE(HasLog(c.pszTag, L"InviteUser 发出邀请： [")) << LogText();
        EXPECT_TRUE(HasLog(c.pszTag, L"CInviteInfo: uUin[" + std::to_wstring(c.r.dwUin) + L"]"));
    }
}

TEST_F(RelationAdaptersTest, ASecondInvitationWaitsForTheFirstReplyAndThenGoesOut) {
    struct Case {
        const Relation& r;
        const wchar_t* pszReplyLog;
        const wchar_t* pszTag;
    };
    for (const Case& c : {Case{kRelations[0], L"InviteUser_OnCallback Buddy | nResult=-2", L"Calyx|ConfBuddy"},
                          Case{kRelations[1], L"InviteUser_OnCallback | nResult=-2", L"Calyx|ConfService"},
                          Case{kRelations[2], L"InviteUser_OnCallback Buddy | nResult=-2", L"Calyx|ConfGroup"}}) {
        SCOPED_TRACE(c.r.name);
        calyx::sim::ClearCsRequests();
        ClearLogs();
        // One adapter is held for the whole round, because the pending command and the waiting
        // records belong to it.
        CJMComPtr<IConfAdapterLogic> sp = Adapter(c.r);
        CJMComPtr<CInviteInfo> spFirst = NewInvite(1, {90001});
        CJMComPtr<CInviteInfo> spSecond = NewInvite(2, {90002, 90003});
        CJMComPtr<CInviteInfo> spThird = NewInvite(1, {90004});
        EXPECT_EQ(sp->InviteUsers(spFirst), S_OK);
        // S_FALSE means the record was taken and waits its turn. It passes SUCCEEDED, so a caller
        // that must know whether the command has gone out has to compare with S_OK.
        EXPECT_EQ(sp->InviteUsers(spSecond), S_FALSE);
        EXPECT_EQ(sp->InviteUsers(spThird), S_FALSE);
        EXPECT_EQ(spSecond->uUin, c.r.dwUin) << "the refused record gets the account";
        EXPECT_TRUE(HasLog(c.pszTag, L"InviteUsers, 上次任务还未结束, "));
        ASSERT_EQ(Requests("AppCs0x103_0x104").size(), 1u) << "one command while the reply is pending";

        // The reply carries a failure, -2, and still frees the adapter for the next record: what
        // counts is that the command has ended, not how.
        ASSERT_TRUE(calyx::sim::DeliverCsReply(Requests("AppCs0x103_0x104")[0].dwKey, -2, nullptr));
        // Runs the loop until nothing is left, so that work set off by the reply is done before
        // the checks.
        RunUntilIdle();
        EXPECT_TRUE(HasLog(c.pszTag, c.pszReplyLog)) << LogText();
        // Asked for again, as the earlier vector was a copy taken before the second command
        // existed.
        auto requests = Requests("AppCs0x103_0x104");
        ASSERT_EQ(requests.size(), 2u) << "after the reply the waiting record goes out";
        EXPECT_EQ(requests[1].accounts, (std::vector<ULONGLONG>{90002, 90003}));
        EXPECT_EQ(requests[1].nAppType, 2) << "with its own fields";
        EXPECT_EQ(spSecond->dwCookie, requests[1].dwKey);

        // Another failing reply, now to the second command. It shows that the queue moves on once
        // for each reply and keeps its order: 90002 and 90003 went out before 90004.
        calyx::sim::DeliverCsReply(requests[1].dwKey, -5, nullptr);
        RunUntilIdle();
        requests = Requests("AppCs0x103_0x104");
        ASSERT_EQ(requests.size(), 3u);
        EXPECT_EQ(requests[2].accounts, (std::vector<ULONGLONG>{90004}));
    }
}

TEST_F(RelationAdaptersTest, AnInvitationThatCannotBeSentFailsAndLetsTheNextOneGo) {
    // Every command is refused at sending, so no reply will ever come to release the adapter.
    calyx::sim::SetCsServer([](const calyx::sim::CsRequest&) {
        calyx::sim::CsAnswer a;
        a.bSend = false;
        return a;
    });
    CJMComPtr<IConfAdapterLogic> sp = Adapter(kRelations[2]);
    EXPECT_EQ(sp->InviteUsers(NewInvite(1, {90001})), E_FAIL);
    // The log line for the invitation is there even though the sending failed, so it does not
    // prove that a command went out.
    EXPECT_TRUE(HasLog(L"Calyx|ConfGroup", L"InviteUser 发出邀请： "));
    calyx::sim::SetCsServer(nullptr);
    // The same adapter is used again. Had the failed command been kept as pending, this would
    // answer S_FALSE and the record would wait for a reply that cannot come.
    EXPECT_EQ(sp->InviteUsers(NewInvite(1, {90002})), S_OK) << "no job was kept";
    // The invitation before this one is still unanswered, so the null record is refused before the
    // adapter looks at whether it is busy.
    EXPECT_EQ(sp->InviteUsers(nullptr), E_INVALIDARG);
}

TEST_F(RelationAdaptersTest, AnAdapterGoneBeforeTheReplyLeavesNothingBehind) {
    {
        // Held only by this block, so the closing brace lets the adapter go with one command
        // unanswered and a second record waiting.
        CJMComPtr<IConfAdapterLogic> sp = Adapter(kRelations[1]);
        keelson::sim::SetDiscussMembers(kDisc, {50005});
        EXPECT_EQ(sp->InviteUsers(NewInvite(1)), S_OK);
        EXPECT_EQ(sp->InviteUsers(NewInvite(2)), S_FALSE);
    }
    const auto requests = Requests("AppCs0x103_0x104");
    // Only the first command was ever issued; the waiting record goes with the adapter and is not
    // sent.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].state, calyx::sim::CsRequest::State::Dropped);
    // The command was dropped with its adapter, so the reply finds no one to take it. Running the
    // loop afterwards would bring out a callback still on its way to the adapter.
    EXPECT_FALSE(calyx::sim::DeliverCsReply(requests[0].dwKey, -2, nullptr));
    RunUntilIdle();
}

TEST_F(RelationAdaptersTest, ADiscussionUnknownToTheHostIsInvitedWithoutInvitees) {
    // 49999 was never given to the discussion simulator, so the host query fails. The invitation
    // is logged and sent all the same with an empty list, unlike GetMemberList, which fails for
    // the same account.
    CJMComPtr<IConfAdapterLogic> sp = Adapter({"unknown discussion", kSessionDiscuss, kChatDiscuss, 49999});
    EXPECT_EQ(sp->InviteUsers(NewInvite(1)), S_OK);
    EXPECT_TRUE(HasLog(L"Calyx|Conf|Adapter|Discuss", L"*** QueryDiscuss (uin=49999) failed!"));
    const auto requests = Requests("AppCs0x103_0x104");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].accounts.empty());
}

// --- the manager ---------------------------------------------------------------------------

TEST_F(RelationAdaptersTest, TheManagerMakesSessionAdaptersAndAnswersThroughItsSharedOnes) {
    CJMComPtr<com::CComObjectNoLock<CConfRelationAdapterMgr>> spMgr;
    ASSERT_EQ(com::MakeObject(spMgr), S_OK);
    CJMComPtr<IConfAdapterLogic> spLogic;
    // The shared adapters exist only after Initialize, so the manager has to be started before
    // this call can succeed.
    EXPECT_EQ(spMgr->GetRelationAdapter(kGroup, kChatGroup, &spLogic), E_FAIL) << "no shared adapters before the start";
    ASSERT_EQ(spMgr->Initialize(), S_OK);
    CJMComPtr<IUnknown> spNothing;
    // Succeeds with a null output: callers have to test the pointer and not only the result.
    EXPECT_EQ(spMgr->GetExtension(com::IidOf<IConfRoomInfoExt>(), GUID_NULL, nullptr, &spNothing), S_OK);
    EXPECT_FALSE(spNothing);

    // A new adapter for each session, bound to its account and bag.
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    for (const Relation& r : kRelations) {
        SCOPED_TRACE(r.name);
        CJMComPtr<IConfAdapterLogic> spA, spB;
        // Takes the session kind, while GetRelationAdapter below takes the chat type. The two
        // numberings must not be mixed up.
        ASSERT_EQ(spMgr->CreateAdapterLogic(r.dwUin, static_cast<int>(r.dwSessionType), &spA, spBag), S_OK);
        ASSERT_EQ(spMgr->CreateAdapterLogic(r.dwUin, static_cast<int>(r.dwSessionType), &spB, nullptr), S_OK);
        EXPECT_NE(spA.p(), spB.p()) << "never shared";
        CJMStringW strName;
        spA->GetDisplayName(&strName);
        EXPECT_FALSE(strName.IsEmpty()) << "bound to the account";
        CJMComPtr<IConfAdapterLogic> spShared, spAgain;
        ASSERT_EQ(spMgr->GetRelationAdapter(r.dwUin, r.nChatType, &spShared), S_OK);
        // Asked with the next account on purpose. The chat type alone selects the shared adapter,
        // so code that needs an adapter tied to one session must use CreateAdapterLogic.
        ASSERT_EQ(spMgr->GetRelationAdapter(r.dwUin + 1, r.nChatType, &spAgain), S_OK);
        EXPECT_EQ(spShared.p(), spAgain.p()) << "one shared adapter per relation";
    }
    // Values that are no session kind: the call fails and the output stays null.
    for (int nType : {0, 4, -1}) {
        spLogic = nullptr;
        EXPECT_EQ(spMgr->CreateAdapterLogic(kGroup, nType, &spLogic, nullptr), E_FAIL) << nType;
        EXPECT_FALSE(spLogic);
    }
    EXPECT_EQ(spMgr->GetRelationAdapter(kGroup, kChatTempBuddy, &spLogic), E_FAIL);
    // A missing output is E_INVALIDARG, which sets it apart from the E_FAIL of an unknown kind.
    EXPECT_EQ(spMgr->CreateAdapterLogic(kGroup, 3, nullptr, nullptr), E_INVALIDARG);

    // Names and texts of the shared adapters, bound to the account asked for.
    CJMStringW strText = L"preset";
    EXPECT_EQ(spMgr->GetDisplayName(kDisc, kChatDiscuss, &strText), S_OK);
    EXPECT_EQ(std::wstring(strText.GetString()), L"Design review");
    EXPECT_EQ(spMgr->GetDisplayName(kGroup, kChatGroup, &strText), S_OK);
    EXPECT_EQ(std::wstring(strText.GetString()), L"Readers");
    strText = L"preset";
    EXPECT_EQ(spMgr->GetDisplayName(kGroup, kChatTempBuddy, &strText), E_FAIL);
    EXPECT_EQ(std::wstring(strText.GetString()), L"preset");
    EXPECT_EQ(spMgr->GetMutexText(kBuddy, kChatBuddy, &strText, 6), S_OK);
    EXPECT_EQ(std::wstring(strText.GetString()), L"AVMutex_Buddy_Share_Doc");
    EXPECT_EQ(spMgr->GetMutexText(kGroup, kChatGroup, &strText, 2), S_OK);
    EXPECT_EQ(std::wstring(strText.GetString()), L"AVMutex_Group_Audio");
    // The manager answers E_FAIL for a null output, where the adapter asked directly answers
    // E_INVALIDARG.
    EXPECT_EQ(spMgr->GetMutexText(kGroup, kChatGroup, nullptr, 2), E_FAIL);
    strText = L"preset";
    EXPECT_EQ(spMgr->GetMutexText(kGroup, 5, &strText, 2), E_FAIL);
    EXPECT_EQ(std::wstring(strText.GetString()), L"preset");

    // The fixed keys.
    const std::pair<int, GUID> keys[] = {{kChatBuddy, AVMUTEX_KEY_Buddy},
                                         {kChatDiscuss, AVMUTEX_KEY_Conference},
                                         {kChatGroup, AVMUTEX_KEY_GroupAudio}};
    // Account 0 is enough here: the key depends on the chat type alone.
    for (const auto& [nChatType, key] : keys) {
        GUID got{};
        EXPECT_EQ(spMgr->GetRelationGuid(0, nChatType, &got), S_OK);
        EXPECT_EQ(got, key) << nChatType;
    }
    // Starts as a real key, so a failing call that cleared or replaced the output would be
    // noticed.
    GUID preset = AVMUTEX_KEY_Buddy;
    EXPECT_EQ(spMgr->GetRelationGuid(0, kChatTempBuddy, &preset), E_FAIL);
    EXPECT_EQ(preset, AVMUTEX_KEY_Buddy);
    EXPECT_EQ(spMgr->GetRelationGuid(0, kChatGroup, nullptr), E_FAIL);

    // Inviting session users: discussions only.
    BOOL b1 = FALSE, b2 = FALSE;
    EXPECT_EQ(spMgr->CanInviteSessionUsers(tagConfSessionID(kDisc, kSessionDiscuss), &b1, &b2), S_OK);
    EXPECT_TRUE(b1);
    EXPECT_TRUE(b2);
    // Both outputs are optional; for a discussion the result is S_OK without them too.
    EXPECT_EQ(spMgr->CanInviteSessionUsers(tagConfSessionID(kDisc, kSessionDiscuss), nullptr, nullptr), S_OK);
    // Put back to FALSE, because the discussion left both TRUE and the refusals below must not set
    // them.
    b1 = b2 = FALSE;
    EXPECT_EQ(spMgr->CanInviteSessionUsers(tagConfSessionID(kBuddy, kSessionBuddy), &b1, &b2), E_NOTIMPL);
    EXPECT_EQ(spMgr->CanInviteSessionUsers(tagConfSessionID(kGroup, kSessionGroup), &b1, &b2), E_NOTIMPL);
    EXPECT_FALSE(b1);

    // The shared adapters' flags.
    BOOL bFlag = 2;
    // The host feature is off in this test, so flag 2 is TRUE for the group and FALSE for the
    // discussion.
    EXPECT_EQ(spMgr->GetFlag(tagConfSessionID(kGroup, kSessionGroup), 2, &bFlag), S_OK);
    EXPECT_TRUE(bFlag);
    EXPECT_EQ(spMgr->GetFlag(tagConfSessionID(kBuddy, kSessionBuddy), 1, &bFlag), S_OK);
    EXPECT_TRUE(bFlag);
    EXPECT_EQ(spMgr->GetFlag(tagConfSessionID(kDisc, kSessionDiscuss), 2, &bFlag), S_OK);
    EXPECT_FALSE(bFlag);
    bFlag = 2;
    // The adapter itself refuses flag 3 with E_FAIL, but the manager still returns S_OK. A caller
    // therefore has to preset the output, as the result does not say whether it was written.
    EXPECT_EQ(spMgr->GetFlag(tagConfSessionID(kDisc, kSessionDiscuss), 3, &bFlag), S_OK);
    EXPECT_EQ(bFlag, 2) << "the adapter's refusal leaves the output";
    // Session kind 0 has no shared adapter, and in that case the manager does fail.
    EXPECT_EQ(spMgr->GetFlag(tagConfSessionID(kDisc, 0), 0, &bFlag), E_FAIL);
    EXPECT_EQ(spMgr->GetFlag(tagConfSessionID(kDisc, kSessionDiscuss), 0, nullptr), E_FAIL);
    EXPECT_EQ(spMgr->Uninitialize(), S_OK);
}

}  // namespace
