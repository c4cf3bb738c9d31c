// The member-list menu item: where it is offered, its text, the notices and the switch.
#include "ChangkongFixture.h"
#include "window/meeting/ChangkongListPopMenuExt.h"
#include "window/meeting/ChangkongTexts.h"

namespace folio::test::changkong {
namespace {

using Bytes = std::vector<BYTE>;

// Tests share m_menu: NewMenu builds and registers it, Offered asks it for its text through the
// registered listeners, and the click tests send it events. Sent commands, reports and message
// boxes are then read back from the simulators, so NewMenu has to run before any of the helpers.
class ChangkongMenuTest : public ChangkongFixture {
protected:
    // The message box handler goes first because a test's handler captures its surroundings by
    // reference and must not outlive them. The menu is then released here, while the base fixture
    // it works with still exists.
    ~ChangkongMenuTest() override {
        vovido::sim::SetMessageBoxHandler({});
        m_menu = nullptr;
    }
    // The menu of our group (or discussion) over a started logic, with member 20002 known.
    void NewMenu(BOOL bGroup = TRUE) {
        // The logic must be started first, since m_logic is handed to the menu below.
        StartLogic();
        Core().CreateObject(CLSID_ChangkongListPopMenuExt, com::IidOf<IChangkongListPopMenuExt>(), m_menu.ppv());
        ASSERT_TRUE(m_menu);
        CJMComPtr<IChangkongListPopMenuSetup> spSetup = com::QueryTo<IChangkongListPopMenuSetup>(m_menu.p());
        spSetup->SetChangkongLogic(m_logic);
        spSetup->SetGroupInfo(kGroup, 0, bGroup);
        // Setting a microphone state is what makes a member known to the menu. Without it the list
        // point offers nothing for that account, as 55555 shows in the first test.
        spSetup->SetMemberMicState(kMember, FALSE);
        // Registration comes last, so the listeners appear only when the logic, the group and the
        // member are in place.
        m_menu->RegisterMenuExt();
    }
    // Gives null unless exactly one listener is registered at the point. A doubled registration
    // therefore fails the tests just as a lost one does.
    CJMComPtr<IZKElementExt> Ext(REFGUID point) {
        auto listeners = Listeners(point);
        return listeners.size() == 1 ? com::QueryTo<IZKElementExt>(listeners[0].p()) : nullptr;
    }
    CJMComPtr<IJMData> Bag(std::initializer_list<std::pair<const char*, DWORD>> fields) {
        CJMComPtr<IJMData> sp;
        Util::Data::CreateJMData(&sp);
        for (const auto& [key, value] : fields) sp->SetDWord(key, value);
        return sp;
    }
    // The text the point offers, empty when it offers nothing.
    std::wstring Offered(REFGUID point, REFGUID key, IJMData* pIn) {
        // Asks through the registered listener rather than m_menu itself, so an unregistered menu
        // also reads as offering nothing.
        CJMComPtr<IZKElementExt> spExt = Ext(point);
        if (!spExt) return L"";
        CJMComPtr<IJMData> spOut;
        if (FAILED(spExt->GetProperties(key, nullptr, pIn, &spOut)) || !spOut) return L"";
        CJMStringW strText;
        // The group point answers with the text directly, while the list point answers with a tree
        // whose separator and item have to be walked first.
        if (point == kChangkongGroupMenuPoint) {
            Util::Data::GetJMDataStr(spOut, "text", strText);
            return strText.GetString();
        }
        // The path is parallelMenu, then children, then Sep and the item, each with its own
        // properties. A missing step gives "bad tree" and not an empty text, so a malformed answer
        // cannot pass for an item that is not offered.
        CJMComPtr<IJMData> spMenu, spChildren, spSep, spSepProps, spItem, spProps;
        if (FAILED(spOut->GetData("parallelMenu", &spMenu)) || FAILED(spMenu->GetData("children", &spChildren)) ||
            FAILED(spChildren->GetData("Sep", &spSep)) || FAILED(spSep->GetData("properties", &spSepProps)) ||
            FAILED(spChildren->GetData("parallelMenu_Item_All_Mic", &spItem)) ||
            FAILED(spItem->GetData("properties", &spProps)))
            return L"bad tree";
        // Starts at 0 so that a missing separator flag fails the check for 1 below.
        INT nSep = 0;
        CJMStringW strSepName, strName;
        spSepProps->GetInt("seperator", &nSep);
        Util::Data::GetJMDataStr(spSepProps, "name", strSepName);
        Util::Data::GetJMDataStr(spProps, "name", strName);
        if (nSep != 1 || strSepName != L"Sep" || strName != L"Room") return L"bad tree";
        Util::Data::GetJMDataStr(spProps, "text", strText);
        return strText.GetString();
    }
    // Needs NewMenu first and exactly one listener at the list point, because the result of Ext is
    // used directly.
    void ClickList() {
        CJMComPtr<IJMData> spItem = Bag({});
        spItem->SetString("name", L"Room");
        Ext(kChangkongListMenuPoint)->OnEvent(kChangkongListMenuKey, 0, spItem, Bag({{"dwUin", kMember}}));
    }

    // The test's own reference to the menu; the last test drops it in the middle of a click.
    CJMComPtr<IChangkongListPopMenuExt> m_menu;
};

TEST_F(ChangkongMenuTest, OfferedOnlyWhenEnabledForOurGroupAndAKnownMember) {
    NewMenu();
    struct Case {
        bool bEnabled;
        bool bListPoint;
        DWORD dwGroup;
        DWORD dwUin;
        bool bOffered;
    };
    // Each row varies the switch, the group or the member. The account is 0 in the group point
    // rows because that point's bag carries only dwGroupUin.
    const Case cases[] = {
        {true, false, kGroup, 0, true},      {true, false, 30002, 0, false},     {false, false, kGroup, 0, false},
        {true, true, kGroup, kMember, true}, {true, true, kGroup, 55555, false}, {true, true, 30002, kMember, false},
        {false, true, kGroup, kMember, false},
    };
    for (const Case& c : cases) {
        // Set anew for each row, so no row depends on the state the previous one left.
        c.bEnabled ? m_menu->EnableAdminMenu() : m_menu->DisableAdminMenu();
        const std::wstring text =
            c.bListPoint
                ? Offered(kChangkongListMenuPoint, kChangkongListMenuKey,
                          Bag({{"dwGroupId", c.dwGroup}, {"dwUin", c.dwUin}}))
                : Offered(kChangkongGroupMenuPoint, kChangkongGroupMenuKey, Bag({{"dwGroupUin", c.dwGroup}}));
        EXPECT_EQ(text, c.bOffered ? std::wstring(kChangkongMenuQuiet) : L"")
            << c.bEnabled << c.bListPoint << " " << c.dwGroup << " " << c.dwUin;
    }
    m_menu->EnableAdminMenu();
    // The right point with the other point's key offers nothing, so both have to match.
    EXPECT_EQ(Offered(kChangkongGroupMenuPoint, kChangkongListMenuKey, Bag({{"dwGroupUin", kGroup}})), L"");
    CJMComPtr<IChangkongListPopMenuSetup> spSetup = com::QueryTo<IChangkongListPopMenuSetup>(m_menu.p());
    // The account refused in the table becomes known through its microphone state alone, and the
    // item is then offered for it.
    spSetup->SetMemberMicState(55555, TRUE);
    EXPECT_EQ(Offered(kChangkongListMenuPoint, kChangkongListMenuKey, Bag({{"dwGroupId", kGroup}, {"dwUin", 55555}})),
              kChangkongMenuQuiet);
    // The group number is unchanged, but with 1 in place of 0 as the second argument the item is
    // withdrawn: the number alone does not decide.
    spSetup->SetGroupInfo(kGroup, 1, TRUE);
    EXPECT_EQ(Offered(kChangkongGroupMenuPoint, kChangkongGroupMenuKey, Bag({{"dwGroupUin", kGroup}})), L"");
    m_menu->UnregisterMenuExt();
    EXPECT_EQ(RegistrationCount(kChangkongListMenuPoint) + RegistrationCount(kChangkongGroupMenuPoint), 0u);
}

TEST_F(ChangkongMenuTest, FreeRoomClickWarnsSendsQuietAndReports) {
    NewMenu();
    ClickList();
    ClickList();  // the mode changes only with the push: the same command again
    // The first byte is the mode, 1 for quiet, and the other four are zero.
    EXPECT_EQ(SentOf(16), (std::vector<Bytes>{{1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}));
    // Both report keys are queried, so a wrong open-all report would show up beside the two
    // expected ones.
    EXPECT_EQ(ReportsOf({kReportGroupCloseAll, kReportGroupOpenAll}),
              (std::vector<std::wstring>{kReportGroupCloseAll, kReportGroupCloseAll}));
    const auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, L"Changkong_Menu_QuitAll_MsgBox_Content");
    EXPECT_EQ(boxes[0].caption, L"Changkong_Menu_QuitAll_MsgBox_Title");
    EXPECT_EQ(boxes[0].checkText, L"Changkong_Menu_QuitAll_MsgBox_Warning_NeverShow");
    EXPECT_EQ(boxes[0].uType, 0x40u);
    // Only this push tells the logic that the room is quiet, and the item's text turns over with
    // it.
    Push(16, ModePush(kSelf, 1));
    EXPECT_EQ(Offered(kChangkongGroupMenuPoint, kChangkongGroupMenuKey, Bag({{"dwGroupUin", kGroup}})),
              kChangkongMenuCancelQuiet);
}

TEST_F(ChangkongMenuTest, QuietDiscussionClickOpensAll) {
    // Must precede NewMenu, which starts the logic: the room is then quiet from the start, with no
    // push needed.
    w.roomMode = 1;
    NewMenu(FALSE);
    EXPECT_EQ(Offered(kChangkongListMenuPoint, kChangkongListMenuKey, Bag({{"dwGroupId", kGroup}, {"dwUin", kMember}})),
              kChangkongMenuCancelQuiet);
    ClickList();
    // A first byte of 0 frees the room, the reverse of the click in a free room.
    EXPECT_EQ(SentOf(16), (std::vector<Bytes>{{0, 0, 0, 0, 0}}));
    EXPECT_EQ(ReportsOf({kReportDiscussOpenAll, kReportDiscussCloseAll}),
              (std::vector<std::wstring>{kReportDiscussOpenAll}));
    ASSERT_EQ(vovido::sim::MessageBoxes().size(), 1u);
    EXPECT_EQ(vovido::sim::MessageBoxes()[0].text, L"Changkong_Menu_OpenAll_MsgBox_Content");
}

TEST_F(ChangkongMenuTest, TickedNoticeNeverComesAgainTheOtherStays) {
    NewMenu();
    // Applies to the next box shown, so the first click's notice comes back with its box ticked.
    vovido::sim::QueueMessageBoxCheck(true);
    ClickList();
    ClickList();
    EXPECT_EQ(vovido::sim::MessageBoxes().size(), 1u);
    EXPECT_EQ(keelson::sim::SettingBool(L"Changkong", L"ListPopMenuExtWarningCloseAllMic"), std::optional<BOOL>(TRUE));
    // Now the click means opening all, whose notice was not ticked and so still appears. That
    // makes two boxes for three clicks, while the command goes out all three times.
    Push(16, ModePush(kSelf, 1));
    ClickList();
    EXPECT_EQ(vovido::sim::MessageBoxes().size(), 2u);
    EXPECT_EQ(SentOf(16).size(), 3u);
}

TEST_F(ChangkongMenuTest, GroupItemClickComparesTheGroup) {
    NewMenu();
    CJMComPtr<IZKElementExt> spExt = Ext(kChangkongGroupMenuPoint);
    // A click on the group item carries the group as dwGroupId, whereas the query for its text
    // uses dwGroupUin. A foreign group stops both the notice and the command.
    spExt->OnEvent(kChangkongGroupMenuKey, 0, Bag({}), Bag({{"dwGroupId", 30002}}));
    EXPECT_TRUE(SentOf(16).empty());
    EXPECT_TRUE(vovido::sim::MessageBoxes().empty());
    spExt->OnEvent(kChangkongGroupMenuKey, 0, Bag({}), Bag({{"dwGroupId", kGroup}}));
    EXPECT_EQ(SentOf(16).size(), 1u);
    m_menu->DisableAdminMenu();
    // Disabling leaves the listeners registered, so both clicks still arrive. The count staying at
    // 1 shows that the handlers check the switch themselves.
    spExt->OnEvent(kChangkongGroupMenuKey, 0, Bag({}), Bag({{"dwGroupId", kGroup}}));
    Ext(kChangkongListMenuPoint)->OnEvent(kChangkongListMenuKey, 0, Bag({}), Bag({{"dwUin", kMember}}));
    EXPECT_EQ(SentOf(16).size(), 1u);
}

TEST_F(ChangkongMenuTest, WithoutSettingsTheSwitchGoesWithoutANotice) {
    NewMenu();
    // Removed only after the menu is set up, so it is the click that finds no setting service. It
    // skips the notice but still sends the command.
    Core().UnregisterService(com::IidOf<IJMSettingService>());
    ClickList();
    EXPECT_TRUE(vovido::sim::MessageBoxes().empty());
    EXPECT_EQ(SentOf(16).size(), 1u);
}

TEST_F(ChangkongMenuTest, ReleasedWhileTheNoticeIsOpenSendsNothing) {
    NewMenu();
    CJMComPtr<IZKElementExt> spExt = Ext(kChangkongListMenuPoint);
    // The handler runs inside OnEvent, while the click is still being handled. Code after the
    // notice therefore has to cope with the menu having been released, and neither the command nor
    // the report may follow.
    vovido::sim::SetMessageBoxHandler([&](const vovido::sim::MessageBoxShown&) {
        m_menu = nullptr;  // the last outside reference
        return 0;
    });
    CJMComPtr<IJMData> spItem = Bag({});
    spExt->OnEvent(kChangkongListMenuKey, 0, spItem, Bag({{"dwUin", kMember}}));
    EXPECT_TRUE(SentOf(16).empty());
    EXPECT_TRUE(ReportsOf({kReportGroupCloseAll}).empty());
    EXPECT_EQ(RegistrationCount(kChangkongListMenuPoint), 0u);  // gone, and unregistered on the way
}

}  // namespace
}  // namespace folio::test::changkong
