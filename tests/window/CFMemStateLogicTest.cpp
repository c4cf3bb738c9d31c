// The member-state logic: the order of the joined members and the share flags, the three
// displays per panel type and mode, the member items (reuse, names, keys, state in place) and
// their paging on fixed item widths.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "IConfJoinedUserInfoExt.h"
#include "WindowFixture.h"
#include "hearth/JMBSTR.h"
#include "calyx/AVShareResPool.h"
#include "calyx/ShareResPoolSim.h"
#include "hearth/sim.h"
#include "win/GuidSim.h"
#include "zk/ChatRichEditSim.h"
#include "window/members/CFMemStateLogic.h"
#include "zk/MemberListDataSim.h"

namespace {

// Drives CCFMemStateLogic with lists of joined members and reads the outcome from the panel's
// elements. The fixture provides what the logic draws on: the own account, a string table, a
// registered source of joined users, a window and the share textures. A test usually makes a logic
// bound to a session, attaches a panel, which pulls the source's list, and then pushes lists
// through Change or StateChange. Items, Paging, State and Attr read back what the panel shows.
// Session, panel type and small mode decide between waiting text, items and summary.
constexpr DWORD kSelf = 10001;
constexpr DWORD kGroup = 30001;
constexpr DWORD kBuddy = 20009;

// nShare picks the kind of share: 0 none, 1 a screen share, 3 a document share. Any value but 0
// sets bSharing, and only 1 and 3 set a kind. The cases of the first test tie these to ShareScreen
// and ShareDoc, so go by the comments here and not by the field names.
tagConfJoinedUserInfo Rec(ULONGLONG u64Uin, DWORD dwTick, BOOL bVideo = FALSE, int nShare = 0, DWORD dwSpeak = 0) {
    tagConfJoinedUserInfo r;
    r.u64Uin = u64Uin;
    r.dwJoinTick = dwTick;
    r.bVideoOn = bVideo;
    r.bSharing = nShare != 0;
    r.bScreenShare = nShare == 3;  // a document share
    r.bShareKind1 = nShare == 1;   // a screen share
    r.dwSpeak = dwSpeak;
    return r;
}

// A joined-user source that answers the pull with its list.
class CListSource : public com::CComObjectRootEx, public IConfJoinedUserInfoExt {
public:
    FOLIO_COM_MAP(CListSource, IConfJoinedUserInfoExt)
    ConfJoinedUserList list;
    // Counts the pulls, so a test can tell that a refused attach did not ask again.
    int pulls = 0;
    HRESULT STDMETHODCALLTYPE OnConfJoinedUserListChanged(tagConfSessionID, const ConfJoinedUserList&) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnConfJoinedUserStateChanged(tagConfSessionID, const ConfJoinedUserList&) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnGetConfJoinedUserList(tagConfSessionID, ConfJoinedUserList* pList) override {
        ++pulls;
        // Appends to the caller's list and does not clear it first.
        pList->insert(pList->end(), list.begin(), list.end());
        return S_OK;
    }
};

class CFMemStateLogicTest : public folio::test::WindowFixture {
protected:
    CFMemStateLogicTest() {
        // This account counts as the user's own, which the logic leaves out of the items.
        keelson::sim::SetSelfUin(kSelf);
        const std::string path = testing::TempDir() + "/memstate-strings.txt";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded. The texts are short and distinct so that a result shows which key was
        // used; $NAME$ and $COUNT$ are filled in by the logic.
        std::ofstream(path) << "Conference_Disc_ScreenShare_TopToolbar_WaitingText=disc-share-wait\n"
                               "Conference_Disc_Folio_TopToolbar_WaitingText=disc-wait\n"
                               "Conference_Buddy_ScreenShare_TopToolbar_WaitingText=$NAME$ share-wait\n"
                               "Conference_Buddy_Folio_TopToolbar_WaitingText=wait for $NAME$\n"
                               "Conference_Disc_None_TopToolbar_WaitingText=nobody\n"
                               "Conference_Buddy_None_TopToolbar_WaitingText=no $NAME$\n"
                               "Conference_FullScreen_TopToolbar_Watching=$NAME$ watches\n"
                               "Conference_FullScreen_TopToolbar_Watching_More=$NAME$ of $COUNT$\n"
                               "Conference_Info_Watching=watching-mine\n"
                               "Conference_Info_Watching_Other=watching\n"
                               "Conference_Info_Sharing_Doc=shares-doc\n"
                               "Conference_Info_Sharing_Screen=shares-screen\n"
                               "Conference_Info_Sharing=shares\n";
        EXPECT_TRUE(hearth::sim::LoadStringTable(CoreGetPluginName().GetString(), path, nullptr));
        com::MakeObject(m_source);
        // The registration is given a plain interface pointer; m_source holds the object for as
        // long as the fixture lives.
        Core().RegisterExtension(com::IidOf<IConfJoinedUserInfoExt>(), GUID_NULL, nullptr,
                                 static_cast<IConfJoinedUserInfoExt*>(m_source.p()));
        m_win = zk::sim::NewWin(L"Win");
        m_win->SetSize(800, 100);
        // State icons are compared by texture handle, so the pool has to hold its textures before
        // a test builds items.
        calyx::sim::FillShareResPool();
    }
    ~CFMemStateLogicTest() override {
        calyx::sim::ClearShareResPool();
        // One test switches to counting identifiers; clearing the source here keeps that from
        // reaching the next test.
        win::sim::SetGuidSource(nullptr);
        hearth::sim::ClearStringTables();
    }

    using Logic_t = com::CComObjectNoLock<CCFMemStateLogic>;
    // Binds the logic to its session before handing it out, since the attach already needs the
    // session for its waiting text and the session check for later lists.
    CJMComPtr<Logic_t> Logic(DWORD dwUin = kGroup, DWORD dwType = kSessionGroup) {
        CJMComPtr<Logic_t> sp;
        EXPECT_EQ(com::MakeObject(sp), S_OK);
        tagConfSessionID csid;
        csid.dwUin = dwUin;
        csid.dwType = dwType;
        if (sp) sp->SetSessionID(&csid);
        return sp;
    }
    // Each panel gets a frame of its own in the shared window. The returned element pointer holds
    // the reference once the local panel pointer is gone.
    CJMComPtr<IZKElement> Panel() {
        CJMComPtr<ICFVideoInfoPanel> sp = Make<ICFVideoInfoPanel>();
        EXPECT_EQ(sp->Create(zk::sim::NewFrame(L"TopToolsFrame", m_win), 0), S_OK);
        return com::QueryTo<IZKElement>(sp.p());
    }
    // Calls the listener directly, without going through the registered source. The defaults match
    // those of Logic(), and passing another account or type tests the refusal.
    static HRESULT Change(CCFMemStateLogic* p, const ConfJoinedUserList& list, DWORD dwUin = kGroup,
                          DWORD dwType = kSessionGroup) {
        tagConfSessionID csid;
        csid.dwUin = dwUin;
        csid.dwType = dwType;
        return p->OnConfJoinedUserListChanged(csid, list);
    }
    static HRESULT StateChange(CCFMemStateLogic* p, const ConfJoinedUserList& list) {
        tagConfSessionID csid;
        csid.dwUin = kGroup;
        csid.dwType = kSessionGroup;
        return p->OnConfJoinedUserStateChanged(csid, list);
    }
    // The accounts of the items in UsersPanel, in order (hidden ones too).
    static std::vector<ULONGLONG> Items(IZKElement* pPanel) {
        std::vector<ULONGLONG> out;
        for (const auto& spItem : zk::sim::ChildrenOf(Find(pPanel, L"UsersPanel"))) {
            CJMComPtr<IJMData> spBag;
            // An item without a bag or account stays in the result as 0, so the positions still
            // match the panel's children.
            ULONGLONG u = 0;
            if (spItem->GetPropertyBag(&spBag) == S_OK && spBag) spBag->GetUInt64("u64Uin", &u);
            out.push_back(u);
        }
        return out;
    }
    // Which items are shown ("1" shown, "0" hidden), with Forward and Backward ("F", "B" shown).
    static std::string Paging(IZKElement* pPanel) {
        // For example "110 -B" means two items shown, the third hidden, Forward hidden and
        // Backward shown.
        std::string out;
        for (const auto& spItem : zk::sim::ChildrenOf(Find(pPanel, L"UsersPanel")))
            out += zk::sim::StateOf(spItem).hidden ? "0" : "1";
        out += State(pPanel, L"Forward").hidden ? " -" : " F";
        out += State(pPanel, L"Backward").hidden ? "-" : "B";
        return out;
    }
    // Resizing the row is enough to make the logic page again; the paging test reads the new state
    // straight afterwards.
    static void SetRowWidth(IZKElement* pPanel, LONG cx) { Find(pPanel, L"UsersRow")->SetSize(cx, 32); }
    static int FirstIndex(IZKElement* pPanel) {
        CJMComPtr<IJMData> spBag;
        // Stays -1 when no index is stored, which differs from the valid first index 0.
        INT n = -1;
        if (Find(pPanel, L"UsersPanel")->GetPropertyBag(&spBag) == S_OK && spBag) spBag->GetInt("nFirstVisibleIndex", &n);
        return n;
    }
    // The pool's texture of that number, and the one an item's state image shows.
    static HGTEXTURE PoolTexture(UINT nId) {
        CJMComPtr<IZKTexture> spTexture;
        // Stays null if the pool has no such texture, so a test must rule out null before
        // comparing two handles.
        HGTEXTURE h = nullptr;
        if (SUCCEEDED(CAVShareResPool::GetInstance()->GetTexture(nId, &spTexture)) && spTexture) spTexture->GetHandle(&h);
        return h;
    }
    static HGTEXTURE StateTexture(IZKElement* pItem) {
        CJMComPtr<IZKTextureSupporter> spState = com::QueryTo<IZKTextureSupporter>(zk::sim::FindElement(pItem, L"state").p());
        HGTEXTURE h = nullptr;
        if (spState) spState->GetTexture(&h);
        return h;
    }
    static std::wstring Attr(IZKElement* pPanel, LPCWSTR name, LPCWSTR attr) {
        return zk::sim::AttributeOf(Find(pPanel, name), attr);
    }

    CJMComPtr<com::CComObjectNoLock<CListSource>> m_source;
    CJMComPtr<IZKWin> m_win;
};

TEST_F(CFMemStateLogicTest, ResortOrdersTheMembersAndTellsWhoShares) {
    struct Case {
        const char* name;
        ConfJoinedUserList list;
        std::vector<ULONGLONG> order;
        BOOL bSelfSharing, bOtherSharing, bShareDoc, bShareScreen;
    };
    // Sharing and video outweigh the join tick: in the first case 3 has the newest tick, 300, but
    // comes last without video, and in the second 1 leads with tick 100 because it shares. Among
    // equals the greater tick comes first, compared unsigned: 0xFFFFFFF0, 0x80000000, 5 gives {5,
    // 6, 4}, where a signed comparison would put 4 first. In the last case the own document share
    // sets bSelfSharing, but the kind reported is the other member's screen share.
    const Case cases[] = {
        {"M1 first with video, M2 second with video and sharing, M3 last without",
         {Rec(1, 100, TRUE), Rec(2, 200, TRUE, 1), Rec(3, 300)}, {2, 1, 3}, FALSE, TRUE, FALSE, TRUE},
        {"M1 shares instead", {Rec(1, 100, TRUE, 3), Rec(2, 200, TRUE), Rec(3, 300)}, {1, 2, 3}, FALSE, TRUE, TRUE,
         FALSE},
        {"the own account sharing a document is never shown", {Rec(kSelf, 50, TRUE, 3)}, {}, TRUE, FALSE, TRUE, FALSE},
        {"the own account and one other: one record, not sorted", {Rec(kSelf, 1), Rec(7, 5, FALSE, 1)}, {7}, FALSE,
         TRUE, FALSE, TRUE},
        {"ticks compare unsigned, newest first", {Rec(4, 5), Rec(5, 0xFFFFFFF0u), Rec(6, 0x80000000u)}, {5, 6, 4},
         FALSE, FALSE, FALSE, FALSE},
        {"the own share's kind gives way to another sharer's", {Rec(kSelf, 1, FALSE, 3), Rec(8, 2, FALSE, 1), Rec(9, 3)},
         {8, 9}, TRUE, TRUE, FALSE, TRUE},
    };
    for (const Case& c : cases) {
        // Each case gets a new logic and panel, so no flag or item carries over from the one
        // before.
        CJMComPtr<Logic_t> sp = Logic();
        CJMComPtr<IZKElement> spPanel = Panel();
        ASSERT_EQ(sp->AttachInfoPanel(spPanel, 0, nullptr), S_OK) << c.name;
        ASSERT_EQ(Change(sp, c.list), S_OK) << c.name;
        EXPECT_EQ(Items(spPanel), c.order) << c.name;
        const std::wstring watching = State(spPanel, L"info_watching").text;
        // With no member to show, the panel falls back to the waiting text; otherwise the note
        // depends on whether the own account shares.
        if (!c.order.empty())
            EXPECT_EQ(watching, c.bSelfSharing ? L"watching-mine" : L"watching") << c.name;
        else
            EXPECT_EQ(State(spPanel, L"WaitingText").text, L"disc-wait") << c.name;
        EXPECT_EQ(sp->SelfSharing(), c.bSelfSharing) << c.name;
        EXPECT_EQ(sp->OtherSharing(), c.bOtherSharing) << c.name;
        EXPECT_EQ(sp->ShareDoc(), c.bShareDoc) << c.name;
        EXPECT_EQ(sp->ShareScreen(), c.bShareScreen) << c.name;
        spPanel->Destroy();
    }
}

TEST_F(CFMemStateLogicTest, AttachPullsTheListOnceAndOtherSessionsChangeNothing) {
    // Three records give two items, as the own account is dropped; tick 3 puts 22 before 21.
    m_source->list = {Rec(kSelf, 1), Rec(21, 2), Rec(22, 3)};
    CJMComPtr<Logic_t> sp = Logic();
    CJMComPtr<IZKElement> spPanel = Panel();
    ASSERT_EQ(sp->AttachInfoPanel(spPanel, 0, nullptr), S_OK);
    EXPECT_EQ(m_source->pulls, 1);
    EXPECT_EQ(Items(spPanel), (std::vector<ULONGLONG>{22, 21})) << "the pulled list, shown";
    EXPECT_EQ(Attr(spPanel, L"info_watching", L"textcolor"), L"#FFFFFFFF") << "white on the conference window";
    // The panel itself is what may not repeat: another type does not make the second attach
    // acceptable.
    EXPECT_EQ(sp->AttachInfoPanel(spPanel, 1, nullptr), E_FAIL);
    EXPECT_EQ(m_source->pulls, 1) << "a panel attached twice pulls nothing";

    // A list must match the session in both account and type. The lists here are empty, so wrongly
    // accepting one would clear the two members checked below.
    EXPECT_EQ(Change(sp, {}, kGroup, kSessionDiscuss), E_FAIL) << "same account, another type";
    EXPECT_EQ(Change(sp, {}, kGroup + 1, kSessionGroup), E_FAIL) << "another account";
    EXPECT_EQ(sp->Members().size(), 2u);
    EXPECT_EQ(Items(spPanel), (std::vector<ULONGLONG>{22, 21}));

    // The panel leaves with its destruction; then the same element could come again.
    spPanel->Destroy();
    // Destroying the panel is enough for the logic to drop its entry; no detach call is made.
    EXPECT_TRUE(sp->Panels().empty());
}

TEST_F(CFMemStateLogicTest, WaitingTextsPerSessionAndPanelType) {
    keelson::sim::SetPublicName(kBuddy, L"Kim");
    struct Case {
        DWORD dwType;
        LONG nPanelType;
        const wchar_t* text;
        const wchar_t* color;
    };
    // Only type 0 writes in white. Type 1 takes the share wording, and a buddy session puts the
    // buddy's public name into the text. A session of no kind has no text at all.
    const Case cases[] = {
        {kSessionGroup, 0, L"disc-wait", L"#FFFFFFFF"},
        {kSessionDiscuss, 1, L"disc-share-wait", L"#FF000000"},
        {kSessionBuddy, 0, L"wait for Kim", L"#FFFFFFFF"},
        {kSessionBuddy, 1, L"Kim share-wait", L"#FF000000"},
        {kSessionGroup, -1, L"disc-wait", L"#FF000000"},  // the user list's type when its bag has none
        {kSessionNone, 0, L"", L"#FFFFFFFF"},
    };
    for (const Case& c : cases) {
        // A buddy session is bound to the buddy's account because the name is looked up by it.
        CJMComPtr<Logic_t> sp = Logic(c.dwType == kSessionBuddy ? kBuddy : kGroup, c.dwType);
        CJMComPtr<IZKElement> spPanel = Panel();
        ASSERT_EQ(sp->AttachInfoPanel(spPanel, c.nPanelType, nullptr), S_OK);
        const std::string what = std::to_string(c.dwType) + "/" + std::to_string(c.nPanelType);
        EXPECT_EQ(State(spPanel, L"WaitingText").text, c.text) << what;
        EXPECT_TRUE(State(spPanel, L"WaitingText").visible) << what;
        EXPECT_TRUE(State(spPanel, L"VideoUserinfo").hidden) << what;
        EXPECT_EQ(Attr(spPanel, L"WaitingText", L"textcolor"), c.color) << what;
        DWORD dwStyle = 0;
        Find(spPanel, L"WaitingText")->GetStyle(&dwStyle);
        // Only bit 0 is compared, so other style bits may vary; it is set for type 1 alone.
        EXPECT_EQ(dwStyle & 1u, c.nPanelType == 1 ? 1u : 0u) << what << ": the floating panel's style bit";
        spPanel->Destroy();
    }
}

TEST_F(CFMemStateLogicTest, ABuddyNameTooLongIsCutOnce) {
    keelson::sim::SetPublicName(kBuddy, L"Bartholomew Longname");
    CJMComPtr<Logic_t> sp = Logic(kBuddy, kSessionBuddy);
    CJMComPtr<IZKElement> spPanel = Panel();
    // Must come before the attach, which fits the text to the element's width.
    Find(spPanel, L"WaitingText")->SetSize(100, 32);
    ASSERT_EQ(sp->AttachInfoPanel(spPanel, 0, nullptr), S_OK);
    // Only the name is shortened, to six letters and three dots; the words around it stay whole.
    EXPECT_EQ(State(spPanel, L"WaitingText").text, L"wait for Bartho...")
        << "cut once, though still wider than the element";

    keelson::sim::SetPublicName(kBuddy, L"Bo");
    Find(spPanel, L"WaitingText")->SetSize(200, 32);
    // The empty list serves as a trigger: the new name and width show once the logic writes its
    // text again.
    Change(sp, {}, kBuddy, kSessionBuddy);
    EXPECT_EQ(State(spPanel, L"WaitingText").text, L"wait for Bo") << "a name that fits stays whole";
}

TEST_F(CFMemStateLogicTest, ItemsAreReusedNamedAndFilledFromTheMemberList) {
    // Item names come from generated identifiers, so this source gives names that differ from item
    // to item.
    win::sim::UseCountingGuids();
    // The second argument is the kind a member is stored under: 1 for an ordinary member, 2 for a
    // phone participant.
    zk::sim::SetMemberData(31, 1, L"Ann", L"ann.png");
    zk::sim::SetMemberData(32, 2, L"Phone Bob", L"phone.png");
    CJMComPtr<IZKElement> spList = zk::sim::NewTypedElement(L"memberlist", L"List");
    CJMComPtr<IUnknown> spData;
    com::QueryTo<IZKMemberListCtrl>(spList.p())->GetAttachData(&spData);
    CJMComPtr<Logic_t> sp = Logic();
    // Names and pictures come from this data object, so it is set before the first list builds the
    // items.
    sp->SetMemberListData(spData);
    CJMComPtr<IZKElement> spPanel = Panel();
    ASSERT_EQ(sp->AttachInfoPanel(spPanel, 0, nullptr), S_OK);

    ConfJoinedUserList five;
    // The ticks fall from 69 to 65 as the accounts rise, so newest-first order keeps 31 to 35 in
    // place and before[0] belongs to 31.
    for (ULONGLONG u = 31; u <= 35; ++u) five.push_back(Rec(u, static_cast<DWORD>(100 - u)));
    // Index 1 is account 32, whose data is stored only under kind 2, so its name appears only if
    // the logic asks with that kind.
    five[1].bPhoneState = TRUE;
    ASSERT_EQ(Change(sp, five), S_OK);
    std::vector<CJMComPtr<IZKElement>> before = zk::sim::ChildrenOf(Find(spPanel, L"UsersPanel"));
    ASSERT_EQ(before.size(), 5u);
    EXPECT_EQ(zk::sim::StateOf(before[0]).name.rfind(L"{", 0), 0u) << "named by a new identifier";
    EXPECT_NE(zk::sim::StateOf(before[0]).name, zk::sim::StateOf(before[1]).name) << "each item has a name of its own";
    EXPECT_EQ(zk::sim::StateOf(zk::sim::FindElement(before[0], L"text")).text, L"Ann");
    EXPECT_EQ(zk::sim::StateOf(zk::sim::FindElement(before[0], L"head")).image, L"ann.png");
    EXPECT_EQ(zk::sim::StateOf(zk::sim::FindElement(before[1], L"text")).text, L"Phone Bob")
        << "a phone participant is asked for with kind 2";
    EXPECT_EQ(zk::sim::StateOf(zk::sim::FindElement(before[2], L"text")).text, L"") << "not known: empty";

    const std::vector<zk::sim::MemberDataQuery> queries = zk::sim::MemberDataQueries();
    ASSERT_FALSE(queries.empty());
    for (const zk::sim::MemberDataQuery& q : queries) {
        EXPECT_EQ(q.dwSessionUin, kGroup);
        // The key's values take the first 12 bytes. The rest must be zero, because leftover bytes
        // would make equal keys differ when compared byte by byte.
        for (std::size_t i = 8 + 4; i < q.key.size(); ++i) EXPECT_EQ(q.key[i], 0) << "byte " << i << " of the key";
    }

    // Reuse goes by position, not by account: item 0 showed 31 and now shows 33, and item 1 passes
    // from 32 to 31, so its text has to be written anew. The ticks 9, 8, 7 keep the records in the
    // order given.
    ASSERT_EQ(Change(sp, {Rec(33, 9), Rec(31, 8), Rec(35, 7)}), S_OK);
    std::vector<CJMComPtr<IZKElement>> after = zk::sim::ChildrenOf(Find(spPanel, L"UsersPanel"));
    ASSERT_EQ(after.size(), 3u) << "five items and three records leave three";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(after[i].p(), before[i].p()) << "item " << i << " reused";
    EXPECT_EQ(Items(spPanel), (std::vector<ULONGLONG>{33, 31, 35}));
    EXPECT_EQ(zk::sim::StateOf(zk::sim::FindElement(after[1], L"text")).text, L"Ann") << "refilled for its record";
    zk::sim::ResetMemberData();
}

TEST_F(CFMemStateLogicTest, AStateChangeReplacesOnlyTheStateIcons) {
    CJMComPtr<Logic_t> sp = Logic();
    CJMComPtr<IZKElement> spPanel = Panel();
    ASSERT_EQ(sp->AttachInfoPanel(spPanel, 0, nullptr), S_OK);
    ASSERT_EQ(Change(sp, {Rec(41, 2), Rec(42, 1)}), S_OK);
    std::vector<CJMComPtr<IZKElement>> items = zk::sim::ChildrenOf(Find(spPanel, L"UsersPanel"));
    ASSERT_EQ(items.size(), 2u);
    // Two missing textures would compare equal as null, so this has to hold before the comparisons
    // below mean anything.
    ASSERT_NE(PoolTexture(kShareResTexSilent), nullptr);
    EXPECT_EQ(StateTexture(items[0]), PoolTexture(kShareResTexSilent));
    EXPECT_EQ(StateTexture(items[1]), PoolTexture(kShareResTexSilent));

    // Only the speaking value of 42 differs from the list before.
    ASSERT_EQ(StateChange(sp, {Rec(41, 2), Rec(42, 1, FALSE, 0, 1)}), S_OK);
    EXPECT_EQ(StateTexture(items[0]), PoolTexture(kShareResTexSilent));
    EXPECT_EQ(StateTexture(items[1]), PoolTexture(kShareResTexSpeaking)) << "42 speaks";
    // Compares the element pointers, so items that were rebuilt would not pass.
    EXPECT_EQ(zk::sim::ChildrenOf(Find(spPanel, L"UsersPanel")), items) << "the same items";
    zk::sim::RichEditState frame;
    ASSERT_TRUE(zk::sim::RichEditOf(Find(spPanel, L"UsersPanel"), frame));
    ASSERT_FALSE(frame.frameCalls.empty());
    EXPECT_EQ(frame.frameCalls.back(), "update 0");
}

TEST_F(CFMemStateLogicTest, PagingShowsTheItemsThatFitOneMoveAtATime) {
    CJMComPtr<Logic_t> sp = Logic();
    CJMComPtr<IZKElement> spPanel = Panel();
    ASSERT_EQ(sp->AttachInfoPanel(spPanel, 0, nullptr), S_OK);
    SetRowWidth(spPanel, 160);  // room for two items of 80
    ASSERT_EQ(Change(sp, {Rec(51, 3), Rec(52, 2), Rec(53, 1)}), S_OK);
    // The items stand in the order 51, 52, 53. Two of 80 fill the 160, so 53 is hidden and
    // Backward is offered to reach it.
    EXPECT_EQ(Paging(spPanel), "110 -B");

    // Backward moves on to later items and Forward returns to earlier ones. One click moves the
    // first index by one, from 0 to 1, which hides 51 and brings in 53.
    EXPECT_TRUE(zk::sim::Click(Find(spPanel, L"Backward")));
    EXPECT_EQ(Paging(spPanel), "011 F-");
    EXPECT_EQ(FirstIndex(spPanel), 1);
    EXPECT_FALSE(zk::sim::Click(Find(spPanel, L"Backward"))) << "hidden: nothing more to show";

    EXPECT_TRUE(zk::sim::Click(Find(spPanel, L"Forward")));
    EXPECT_EQ(Paging(spPanel), "110 -B");
    EXPECT_EQ(FirstIndex(spPanel), 0);

    // Moves the first index to 1 again, so that widening the row has something to undo. At 240 all
    // three items of 80 fit, and the index must fall back to 0.
    EXPECT_TRUE(zk::sim::Click(Find(spPanel, L"Backward")));
    SetRowWidth(spPanel, 240);  // wider again: the item before the first comes back
    EXPECT_EQ(Paging(spPanel), "111 --");
    EXPECT_EQ(FirstIndex(spPanel), 0) << "the stored first index follows";

    SetRowWidth(spPanel, 50);  // even the first item is wider than the row
    // The row of 50 holds no item of 80. Nothing is marked hidden, but Backward still appears
    // because later items remain to be reached.
    EXPECT_EQ(Paging(spPanel), "111 -B") << "nothing is hidden: the first item stays visible";
}

TEST_F(CFMemStateLogicTest, TheFloatingPanelsSmallModeShowsTheSummary) {
    zk::sim::SetMemberData(61, 1, L"Ann", L"");
    CJMComPtr<IZKElement> spList = zk::sim::NewTypedElement(L"memberlist", L"List");
    CJMComPtr<IUnknown> spData;
    com::QueryTo<IZKMemberListCtrl>(spList.p())->GetAttachData(&spData);
    CJMComPtr<Logic_t> sp = Logic();
    sp->SetMemberListData(spData);
    // Both panels hang on one logic, which keeps the mode per panel in the order of attaching:
    // index 0 is the type-0 panel, index 1 the floating one.
    CJMComPtr<IZKElement> spTop = Panel();
    CJMComPtr<IZKElement> spFloating = Panel();
    ASSERT_EQ(sp->AttachInfoPanel(spTop, 0, nullptr), S_OK);
    ASSERT_EQ(sp->AttachInfoPanel(spFloating, 1, nullptr), S_OK);

    // The event is delivered, but the logic leaves the mode of a type-0 panel unchanged.
    EXPECT_TRUE(zk::sim::FireEvent(spTop, kInfoPanelEvt_SmallMode));
    EXPECT_FALSE(sp->Panels()[0].bSmallMode) << "a type-0 panel has no mode events";

    EXPECT_TRUE(zk::sim::FireEvent(spFloating, kInfoPanelEvt_SmallMode));
    EXPECT_TRUE(sp->Panels()[1].bSmallMode);
    EXPECT_EQ(State(spFloating, L"WaitingText").text, L"nobody");

    ASSERT_EQ(Change(sp, {Rec(61, 5), Rec(62, 4), Rec(kSelf, 3)}), S_OK);
    // The name is that of the first member in display order, 61 with tick 5, and the count is 2
    // because the third record is the own account.
    EXPECT_EQ(State(spFloating, L"WaitingText").text, L"Ann of 2") << "the own account is not counted";
    EXPECT_TRUE(State(spFloating, L"WaitingText").visible);
    EXPECT_TRUE(State(spFloating, L"VideoUserinfo").hidden);
    EXPECT_FALSE(State(spTop, L"VideoUserinfo").hidden) << "the window's panel shows the items";

    ASSERT_EQ(Change(sp, {Rec(61, 5)}), S_OK);
    // A single member uses the text without a count.
    EXPECT_EQ(State(spFloating, L"WaitingText").text, L"Ann watches");

    EXPECT_TRUE(zk::sim::FireEvent(spFloating, kInfoPanelEvt_BigMode));
    EXPECT_FALSE(sp->Panels()[1].bSmallMode);
    // Leaving small mode brings the items back from the members already held, with no new list.
    EXPECT_FALSE(State(spFloating, L"VideoUserinfo").hidden) << "big again: the items";
    zk::sim::ResetMemberData();
}

TEST_F(CFMemStateLogicTest, ABuddysShareShowsTheSharingNote) {
    struct Case {
        int nShare;
        const wchar_t* note;
    };
    // Value 3 is the document share and 1 the screen share, as in Rec.
    for (const Case& c : {Case{3, L"shares-doc"}, Case{1, L"shares-screen"}}) {
        CJMComPtr<Logic_t> sp = Logic(kBuddy, kSessionBuddy);
        CJMComPtr<IZKElement> spPanel = Panel();
        ASSERT_EQ(sp->AttachInfoPanel(spPanel, 0, nullptr), S_OK);
        // In a buddy session the sharing note takes the place of the watching note, so exactly one
        // of the two is shown.
        Change(sp, {Rec(kBuddy, 1, FALSE, c.nShare)}, kBuddy, kSessionBuddy);
        EXPECT_TRUE(State(spPanel, L"info_watching").hidden);
        EXPECT_FALSE(State(spPanel, L"info_sharing").hidden);
        EXPECT_EQ(State(spPanel, L"info_sharing").text, c.note);
        // The same buddy without a share: the notes must change back on the existing panel, not
        // just on a new one.
        Change(sp, {Rec(kBuddy, 1)}, kBuddy, kSessionBuddy);
        EXPECT_FALSE(State(spPanel, L"info_watching").hidden) << "no share: the watching note";
        EXPECT_TRUE(State(spPanel, L"info_sharing").hidden);
        spPanel->Destroy();
    }
}

TEST_F(CFMemStateLogicTest, ABuddysFloatingPanelCentresItsRowAndSummarisesTheBuddy) {
    keelson::sim::SetPublicName(kBuddy, L"Kim");
    CJMComPtr<Logic_t> sp = Logic(kBuddy, kSessionBuddy);
    CJMComPtr<IZKElement> spPanel = Panel();
    ASSERT_EQ(sp->AttachInfoPanel(spPanel, 1, nullptr), S_OK);
    // Small mode is entered before any list has come, so the summary has no member and uses the
    // buddy's public name.
    EXPECT_TRUE(zk::sim::FireEvent(spPanel, kInfoPanelEvt_SmallMode));
    EXPECT_EQ(State(spPanel, L"WaitingText").text, L"no Kim") << "the buddy's summary without members";

    EXPECT_TRUE(zk::sim::FireEvent(spPanel, kInfoPanelEvt_BigMode));
    // The left and right insets, 4 and 6, differ so that the width below shows both are counted.
    RECT padding{4, 0, 6, 0};
    // Set before the list and the size message, as the row's width is worked out from these
    // insets.
    com::QueryTo<IZKElementLook>(Find(spPanel, L"UsersRow").p())->SetPadding(&padding);
    ASSERT_EQ(Change(sp, {Rec(kBuddy, 1)}, kBuddy, kSessionBuddy), S_OK);
    // The row's size message places the row and the watching note in the middle.
    EXPECT_TRUE(zk::sim::SendMessage(Find(spPanel, L"UsersPanel"), 1101, 0));
    EXPECT_EQ(Attr(spPanel, L"VideoUserinfo", L"align"), L"CENTER");
    SIZE size{};
    Find(spPanel, L"VideoUserinfo")->GetSize(&size);
    // The sum is 150: one item of 80, insets of 10 and a note of 60.
    EXPECT_EQ(size.cx, 80 + 4 + 6 + 60) << "the item, the row's insets and the watching note";
    EXPECT_EQ(size.cy, 32);
}

}  // namespace
