// The chat toolbar's conference menu: the items' properties, the share menu and its refusals,
// the weak-machine and conflict checks, the chooser's answer, the choose window of a running
// conference and the owner's going away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/BlueTipExpect.h"
#include "MainWinFakes.h"
#include "ConfChatToolbar.h"
#include "HostFixture.h"
#include "IConfMsgRouteMgr.h"
#include "ClassAliases.h"
#include "VideoAreaSteps.h"
#include "ChooserFake.h"
#include "ShareFakes.h"
#include "base/CoreUtil.h"
#include "base/HostAccess.h"
#include "calyx/AVServices.h"
#include "calyx/TipSim.h"
#include "calyx/VideoSim.h"
#include "entries/toolbar/AIOToolbarConfDropMenu.h"
#include "hearth/JMBSTR.h"
#include "keelson/AutoRefuseSim.h"
#include "keelson/UserSettings.h"
#include "keelson/MsgRouteSim.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "vovido/FileDialogSim.h"
#include "vovido/MessageBoxSim.h"
#include "zk/HostObjects.h"
#include "zk/sim.h"

namespace {

using namespace folio::test;

// Numbers of the accounts and of the discussion. kSelf is the logged-in account, kBuddy is entered
// as a friend by the fixture, and kBuddyBusy is a friend only in the cases that enter it.
constexpr DWORD kSelf = 10001;
constexpr DWORD kBuddy = 20002;
constexpr DWORD kDiscuss = 40001;
constexpr DWORD kBuddyBusy = 20009;

// The host's busy flag of buddies: only kBuddyBusy is busy.
class CBuddyAVState : public com::CComObjectRootEx, public IBuddyAVStateService {
public:
    FOLIO_COM_MAP(CBuddyAVState, IBuddyAVStateService)
    HRESULT STDMETHODCALLTYPE GetBuddyAVState(DWORD uin, DWORD, BOOL* p) override {
        *p = uin == kBuddyBusy ? TRUE : FALSE;
        // The query succeeds for unknown accounts as well and calls them not busy.
        return S_OK;
    }
};

// One call to the owner, flattened into plain values so that whole lists can be compared. bBag
// tells an absent bag from an empty one: the whiteboard comes without a bag, document and monitor
// with one.
struct Action {
    DWORD dwUin;
    INT nAction;
    std::wstring path;      // "strFilePath"
    DWORD hMonitor = 0;     // "hChooseMonitor"
    bool bBag = false;
    // Compares all five members, so an unexpected path or monitor fails a comparison even if
    // account and action are right.
    friend bool operator==(const Action&, const Action&) = default;
};

// Stands in for the toolbar that owns the menu and records each choice handed to it. In these
// tests action 4 is the screen, 6 the document and 9 the whiteboard.
class COwner : public VOnClickConfDropMenu {
public:
    std::vector<Action> actions;
    HRESULT OnConfActionSelect(DWORD dwUin, INT nAction, IJMData* pData) override {
        Action a{dwUin, nAction, L"", 0, false};
        a.bBag = pData != nullptr;
        if (pData != nullptr) {
            CJMBSTR bs;
            // A field the bag lacks leaves the default in place, so one reader serves the document
            // bag and the monitor bag alike.
            if (SUCCEEDED(pData->GetString("strFilePath", &bs)) && bs.m_str != nullptr) a.path = bs.m_str;
            pData->GetDWord("hChooseMonitor", &a.hMonitor);
        }
        actions.push_back(a);
        return S_OK;
    }
};

// Builds a host in which the menu finds its services, a running session and a report recorder,
// then sets the menu to the buddy chat. Tests click through ItemExt or call the menu directly, and
// read the results from the owner, the reports and the simulators.
class AIOToolbarConfDropMenuTest : public folio::testkit::HostFixture {
protected:
    AIOToolbarConfDropMenuTest() {
        // The simulators keep global state, so it is cleared here and again in the destructor;
        // otherwise a queued answer or an open menu could reach the next test.
        ResetWorld();
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::SetBuddy(kBuddy, true);
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        Core().SetPluginName(L"Folio");
        folio::testkit::OfferChooserFake(Core());
        folio::testkit::AddWindowClassAliases(Core());
        folio::testkit::OfferMainWinFakes(Core());
        Core().RegisterObjectFactory(com::IidOf<PopupMenu>(), &zk::sim::CreatePopupMenu);
        Core().RegisterService(com::IidOf<IAutoRefuseService>(), keelson::sim::NewAutoRefuseService());
        Core().RegisterService(com::IidOf<IConfService>(), service->GetUnknown());
        Core().RegisterService(com::IidOf<IBuddyAVStateService>(), MakeFake<CBuddyAVState>()->GetUnknown());
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, reports->GetUnknown());
        session->logics[com::IidOf<IConfToolbarMgrLogic>()] = shareState->GetUnknown();
        session->logics[com::IidOf<IConfMainPanelLogic>()] = panelLogic->GetUnknown();
        // Sessions are found by account and session type, 2 for the buddy chat and 1 for the
        // discussion. Both lead to the same fake session, so shareState and panelLogic serve
        // either chat.
        service->sessions[{kBuddy, 2}] = session.p();
        service->sessions[{kDiscuss, 1}] = session.p();
        menu.SetSessionType(2);
        // The ids are read by position: document, screen, whiteboard, share item, audio item. The
        // readable texts let the report checks name the item directly.
        menu.GetReportIds() = {L"R-doc", L"R-screen", L"R-wboard", L"R-share", L"R-audio"};
    }
    ~AIOToolbarConfDropMenuTest() override {
        // Core goes down before the simulators are reset, so nothing the host still holds meets a
        // simulator that has already been emptied.
        Core().Shutdown();
        ResetWorld();
    }
    static void ResetWorld() {
        keelson::sim::Reset();
        keelson::sim::ResetAutoRefuseSettings();
        calyx::sim::ClearChatTips();
        // Well above the limit of 15 that the weak machine test pins down, so the other tests are
        // not refused for the machine.
        calyx::sim::SetCPULevel(40);
        vovido::sim::ClearMessageBoxes();
        vovido::sim::SetMessageBoxHandler(nullptr);
        vovido::sim::ClearFileDialogs();
        zk::sim::ClearPopupMenus();
        zk::sim::ResetElements();
    }

    // A conference panel in a window, with `nViews` video views.
    void GivePanel(DWORD nViews) {
        m_spWin = zk::sim::NewWin(L"ChatWin");
        CJMComPtr<IJMCFMainWinCtrl> spPanel = NewPanelFake(m_spWin, kBuddy, 2);
        ASSERT_TRUE(spPanel);
        // The views get the accounts 50000, 50001 and so on, which lets a test remove one of them
        // again by its number.
        for (DWORD i = 0; i < nViews; ++i) ASSERT_TRUE(host::AddLayoutVideo(Core(), spPanel, 50000 + i, 2));
        // Set last: the panel logic offers the panel only once all of its views are in place.
        panelLogic->panel = spPanel;
    }
    CJMComPtr<IZKFrame> SourceButton() {
        // Made on first use and then kept, so repeated clicks come from the same button. A test
        // that resets the elements has to null m_spSource to get a new one.
        if (!m_spSource) {
            m_spSource = zk::sim::NewFrame(L"SourceBtn", zk::sim::NewWin(L"Toolbar"));
            // The positions checked later come from here: the popup menu opens at the left bottom
            // corner (100, 224), and the choose window 4 below it.
            const RECT rc{100, 200, 160, 224};
            m_spSource->SetRect(&rc);
            // Set so that a test can see the menu clearing it when it opens.
            m_spSource->SetTooltip(L"tip");
        }
        return m_spSource;
    }
    // Buddy items look for the account under "dwUin" and discussion items under "dwDiscussUin", so
    // the key has to suit the item.
    CJMComPtr<IJMData> Query(const char* key, DWORD dwUin) {
        CJMComPtr<IJMData> spQuery = Util::Data::NewData();
        spQuery->SetDWord(key, dwUin);
        return spQuery;
    }
    CJMComPtr<IZKElementExt> ItemExt() {
        CJMComPtr<IUnknown> spListener;
        EXPECT_TRUE(menu.GetExtension(EXT_BuddyChatToolbar, &spListener));
        return com::QueryTo<IZKElementExt>(spListener.p());
    }
    // The share item clicked in the buddy chat.
    HRESULT ClickShareItem(DWORD dwUin) {
        CJMComPtr<IJMData> spData = Util::Data::NewData();
        // The event's data names the button the menu hangs from; the chat's account travels
        // separately in the query bag.
        spData->SetPtr("pSourceFrame", SourceButton().p());
        return ItemExt()->OnEvent(ITEM_BuddyConfToolbar1, 0, spData, Query("dwUin", dwUin));
    }
    // A button of the choice window (the panel's video area has buttons of the same names).
    CJMComPtr<IZKElement> ChooseButton(LPCWSTR pszName) {
        return zk::sim::FindElement(zk::sim::FindInOpenWindows(L"Win_ShareChoose"), pszName);
    }

    CJMComPtr<com::CComObjectNoLock<CSessionService>> service = MakeFake<CSessionService>();
    CJMComPtr<com::CComObjectNoLock<CLogicSession>> session = MakeFake<CLogicSession>();
    CJMComPtr<com::CComObjectNoLock<CShareStateLogic>> shareState = MakeFake<CShareStateLogic>();
    CJMComPtr<com::CComObjectNoLock<CPanelLogic>> panelLogic = MakeFake<CPanelLogic>();
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> reports = MakeFake<CReportRecorder>();
    // Declared before the menu, which keeps a pointer to it. Members are destroyed in reverse
    // order, so the owner outlives the menu.
    COwner owner;
    CAIOToolbarConfDropMenu menu{&owner};
    CJMComPtr<IZKWin> m_spWin;
    CJMComPtr<IZKFrame> m_spSource;
};

TEST_F(AIOToolbarConfDropMenuTest, ItemPropertiesBySwitchAndFriend) {
    // Not entered as a friend anywhere in this test.
    const DWORD kStranger = 20003;
    // Two kinds of refusal are told apart. S_FALSE hides an item because of a setting: switches 5
    // and 6 hide the audio item and 7 the share item. E_FAIL rejects the chat partner. Being busy
    // does neither; it just disables the first buddy item.
    const struct {
        const char* name;
        DWORD sessionType;
        GUID item;
        DWORD uin;
        DWORD refuseSwitch;  // 0 none
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*prepare)();
        HRESULT hr;
        std::wstring text, config;
        BOOL enable;
    } cases[] = {
        {"discussion audio", 1, ITEM_DiscussConfToolbar1, kDiscuss, 0, nullptr, S_OK,
         L"Conference_TopToolbar_Text_MultiAudio3", L"com.carvelo.calyx:ToolbarAudio", TRUE},
        {"audio hidden by switch 5", 1, ITEM_DiscussConfToolbar1, kDiscuss, 5, nullptr, S_FALSE, L"", L"", TRUE},
        {"audio hidden by switch 6", 1, ITEM_DiscussConfToolbar1, kDiscuss, 6, nullptr, S_FALSE, L"", L"", TRUE},
        {"audio kept under switch 7", 1, ITEM_DiscussConfToolbar1, kDiscuss, 7, nullptr, S_OK,
         L"Conference_TopToolbar_Text_MultiAudio3", L"com.carvelo.calyx:ToolbarAudio", TRUE},
        {"discussion share", 1, ITEM_DiscussConfToolbar3, kDiscuss, 0, nullptr, S_OK,
         L"Conference_TopToolbar_Conferfence", L"com.carvelo.calyx:ToolbarScreenShare", TRUE},
        {"share hidden by switch 7", 1, ITEM_DiscussConfToolbar3, kDiscuss, 7, nullptr, S_FALSE, L"", L"", TRUE},
        {"share kept under switch 5", 1, ITEM_DiscussConfToolbar3, kDiscuss, 5, nullptr, S_OK,
         L"Conference_TopToolbar_Conferfence", L"com.carvelo.calyx:ToolbarScreenShare", TRUE},
        {"other discussion item", 1, ITEM_DiscussConfToolbar2, kDiscuss, 0, nullptr, S_OK, L"", L"", TRUE},
        {"buddy share", 2, ITEM_BuddyConfToolbar1, kBuddy, 0, nullptr, S_OK, L"Conference_TopToolbar_Conferfence",
         L"com.carvelo.calyx:ToolbarScreenShare", TRUE},
        {"buddy busy", 2, ITEM_BuddyConfToolbar1, kBuddyBusy, 0, [] { keelson::sim::SetBuddy(kBuddyBusy, true); }, S_OK,
         L"Conference_TopToolbar_Conferfence", L"com.carvelo.calyx:ToolbarScreenShare", FALSE},
        {"busy only disables the share item", 2, ITEM_BuddyConfToolbar2, kBuddyBusy, 0,
         [] { keelson::sim::SetBuddy(kBuddyBusy, true); }, S_OK, L"", L"", TRUE},
        {"not a friend", 2, ITEM_BuddyConfToolbar1, kStranger, 0, nullptr, E_FAIL, L"", L"", TRUE},
        {"value-added flag 57", 2, ITEM_BuddyConfToolbar2, kBuddy, 0, [] { keelson::sim::SetVASFlag(kBuddy, 57, true); },
         E_FAIL, L"", L"", TRUE},
        {"value-added flag 58", 2, ITEM_BuddyConfToolbar3, kBuddy, 0, [] { keelson::sim::SetVASFlag(kBuddy, 58, true); },
         E_FAIL, L"", L"", TRUE},
        {"interactive-live user", 2, ITEM_BuddyConfToolbar1, kBuddy, 0,
         [] { keelson::sim::SetWistraUser(kBuddy, true); }, E_FAIL, L"", L"", TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the friends and flags of the previous case, and with them the own account and
        // kBuddy, so both are entered again.
        keelson::sim::Reset();
        keelson::sim::SetSelfUin(kSelf);
        keelson::sim::SetBuddy(kBuddy, true);
        keelson::sim::ResetAutoRefuseSettings();
        if (c.refuseSwitch != 0) keelson::sim::SetAutoRefuseSetting(c.refuseSwitch, 1);
        // Runs after the reset, or its settings would be wiped out before they are used.
        if (c.prepare != nullptr) c.prepare();
        // A fresh menu for each case, since the session type changes from row to row.
        CAIOToolbarConfDropMenu local(&owner);
        local.SetSessionType(c.sessionType);
        CJMComPtr<IUnknown> spListener;
        ASSERT_TRUE(local.GetExtension(c.sessionType == 1 ? EXT_DiscussChatToolbar : EXT_BuddyChatToolbar, &spListener));
        CJMComPtr<IZKElementExt> spExt = com::QueryTo<IZKElementExt>(spListener.p());
        CJMComPtr<IJMData> spProps;
        const HRESULT hr = spExt->GetProperties(c.item, nullptr, Query(c.sessionType == 1 ? "dwDiscussUin" : "dwUin", c.uin),
                                                &spProps);
        // Compared exactly: S_FALSE counts as success under SUCCEEDED, so a looser check would
        // miss a hidden item.
        EXPECT_EQ(hr, c.hr);
        if (c.hr != S_OK) {
            // A refused item must leave the output empty, whichever of the two codes it returns.
            EXPECT_FALSE(spProps);
            continue;
        }
        ASSERT_TRUE(spProps);
        CJMBSTR bsText, bsTip, bsConfig;
        // Neither TRUE nor FALSE, so a property that was not set can't pass as either.
        BOOL bEnable = 7;
        spProps->GetString("text", &bsText);
        spProps->GetString("toolTip", &bsTip);
        spProps->GetBool("enable", &bEnable);
        EXPECT_EQ(std::wstring(bsText.m_str ? bsText.m_str : L""), c.text);
        EXPECT_EQ(std::wstring(bsTip.m_str ? bsTip.m_str : L""), c.text);
        EXPECT_EQ(bEnable, c.enable);
        // Items without their own look have no "config" field at all. The string is read only
        // after a successful call, and the missing field is compared as empty.
        const bool bHasConfig = SUCCEEDED(spProps->GetString("config", &bsConfig));
        EXPECT_EQ(bHasConfig ? std::wstring(bsConfig.m_str) : std::wstring(), c.config);
    }
    CJMComPtr<IUnknown> spOther;
    // An extension id the menu does not serve is refused and the pointer stays null.
    EXPECT_FALSE(menu.GetExtension(com::IidOf<IReportExt>(), &spOther));
    EXPECT_FALSE(spOther);
}

TEST_F(AIOToolbarConfDropMenuTest, ShareMenuListsThreeChoicesAndHandsEachToTheOwner) {
    vovido::sim::QueueFileDialogChoice({1, L"C:\\docs\\plan.pptx", nullptr});
    // The running screen share has two effects here: it disables the screen entry in the menu and
    // makes the document entry ask first.
    shareState->ullState = 1;  // the own screen share runs: no second screen share
    // The answers for the box and the file picker are queued ahead, because both are answered
    // while the entry is being chosen.
    vovido::sim::QueueMessageBoxAnswer(IDOK);
    ASSERT_EQ(ClickShareItem(kBuddy), S_OK);
    EXPECT_EQ(reports->reports, std::vector<std::wstring>{L"R-share"});
    EXPECT_EQ(zk::sim::StateOf(SourceButton()).tooltip, L"");
    auto menus = zk::sim::PopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_EQ(menus[0].items.size(), 3u);
    EXPECT_EQ(menus[0].items[0].name, L"ShareDocBtn");
    EXPECT_EQ(menus[0].items[0].text, L"Conference_VideoWin_ShareDocText");
    EXPECT_EQ(menus[0].items[1].name, L"ShareScreenBtn");
    EXPECT_FALSE(menus[0].items[1].bEnabled);
    EXPECT_EQ(menus[0].items[2].name, L"ShareWBoardBtn");
    // The menu hangs from the button's left bottom corner, (100, 224) in the rectangle of
    // SourceButton.
    EXPECT_EQ(menus[0].pt.x, 100);
    EXPECT_EQ(menus[0].pt.y, 224);
    EXPECT_EQ(menus[0].nDirection, 7);

    EXPECT_FALSE(zk::sim::ChoosePopupMenuItem(L"ShareScreenBtn")) << "disabled while the own screen share runs";
    // The document: the conflict box (screen to document) is answered OK, then the picker.
    ASSERT_TRUE(zk::sim::ChoosePopupMenuItem(L"ShareDocBtn"));
    auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Conference_ErrorTips_ScreenToDoc");
    // 0x41 is MB_OKCANCEL with MB_ICONINFORMATION, so the user can still back out.
    EXPECT_EQ(boxes[0].uType, 0x41u);
    // Action 6 with the path from the picker: the box was passed first, then the file was asked
    // for.
    EXPECT_EQ(owner.actions, (std::vector<Action>{{kBuddy, 6, L"C:\\docs\\plan.pptx", 0, true}}));
    EXPECT_EQ(menu.LastUin(), kBuddy);
    EXPECT_EQ(zk::sim::OpenPopupMenuCount(), 0);

    // The whiteboard goes to the owner without a bag.
    shareState->ullState = 0;
    ASSERT_EQ(ClickShareItem(kBuddy), S_OK);
    ASSERT_TRUE(zk::sim::ChoosePopupMenuItem(L"ShareWBoardBtn"));
    EXPECT_EQ(owner.actions.back(), (Action{kBuddy, 9, L"", 0, false}));
    // Each click on the share item reports once and each chosen entry reports after it. The
    // refused choice of the disabled screen entry left no report.
    EXPECT_EQ(reports->reports, (std::vector<std::wstring>{L"R-share", L"R-doc", L"R-share", L"R-wboard"}));
}

TEST_F(AIOToolbarConfDropMenuTest, ScreenChoiceAsksTheChooserAndHandsTheMonitorOn) {
    ASSERT_EQ(ClickShareItem(kBuddy), S_OK);
    ASSERT_TRUE(zk::sim::ChoosePopupMenuItem(L"ShareScreenBtn"));
    auto dataReports = keelson::sim::DataReports();
    ASSERT_FALSE(dataReports.empty());
    EXPECT_EQ(dataReports.back().reportId, 0x800A4B6u);
    EXPECT_EQ(dataReports.back().value1, kSelf);
    EXPECT_EQ(dataReports.back().text1, L"CAIOToolbarConfDropMenu");
    EXPECT_EQ(dataReports.back().flag, 3u);
    auto starts = folio::testkit::ChooserStarts(Core());
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].eShareMode, 3);
    // Choosing the screen only starts the chooser; the owner hears nothing until the chooser has
    // answered.
    EXPECT_TRUE(owner.actions.empty());
    // Starts as a failure, so the S_OK below must come from the menu's sink.
    HRESULT hrSink = E_FAIL;
    ASSERT_TRUE(folio::testkit::AnswerChooser(Core(), 1, 3, 0x65, &hrSink));
    EXPECT_EQ(hrSink, S_OK);
    // The answer's mode 3 is a monitor, and its handle 0x65 reaches the owner in the bag with
    // action 4.
    EXPECT_EQ(owner.actions, (std::vector<Action>{{kBuddy, 4, L"", 0x65, true}}));
    // Another mode than a monitor is not handed on.
    menu.ShareScreen(kBuddy);
    ASSERT_TRUE(folio::testkit::AnswerChooser(Core(), 1, 2, 0, &hrSink));
    // Still the one action from before: the answer with mode 2 was accepted but not passed on.
    EXPECT_EQ(owner.actions.size(), 1u);
    // The restart sink chooses again for the last chat chosen from.
    FOLIO_BROADCAST(IReStartScreenShareSink, ReStartScreenShare());
    EXPECT_EQ(folio::testkit::ChooserStarts(Core()).size(), 3u);
}

TEST_F(AIOToolbarConfDropMenuTest, RefusalsOfTheShareMenu) {
    // The own account and the device account get the tip and no menu.
    for (DWORD dwUin : {kSelf, DWORD{8888}}) {
        SCOPED_TRACE(dwUin);
        // Tips add up, so the first account's tip would otherwise be counted again for the second.
        calyx::sim::ClearChatTips();
        // The refusal is not an error to the toolbar: the click counts as handled and the user
        // gets the tip.
        EXPECT_EQ(ClickShareItem(dwUin), S_OK);
        auto tips = calyx::sim::ChatTips();
        ASSERT_EQ(tips.size(), 1u);
        ExpectBlueTip(tips[0], dwUin, 0, L"Conference_ErrorTips_CanNotShareToSelf", 5000);
    }
    EXPECT_TRUE(zk::sim::PopupMenus().empty());
    // Events other than 0, 1 and 3 do nothing; a missing bag is refused.
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    EXPECT_EQ(ItemExt()->OnEvent(ITEM_BuddyConfToolbar1, 2, spData, Query("dwUin", kBuddy)), S_OK);
    // Either bag missing gives E_INVALIDARG, and the check comes before the report, as the list of
    // reports below shows.
    EXPECT_EQ(ItemExt()->OnEvent(ITEM_BuddyConfToolbar1, 0, nullptr, Query("dwUin", kBuddy)), E_INVALIDARG);
    EXPECT_EQ(ItemExt()->OnEvent(ITEM_BuddyConfToolbar1, 0, spData, nullptr), E_INVALIDARG);
    EXPECT_TRUE(zk::sim::PopupMenus().empty());
    // The item's report goes before the menu's refusal; refused events report nothing.
    EXPECT_EQ(reports->reports, (std::vector<std::wstring>{L"R-share", L"R-share"}));
    // The discussion's audio item: its report, and no menu while the host lacks its objects.
    reports->reports.clear();
    // The same menu is switched to the discussion, so its other extension and its "dwDiscussUin"
    // key apply from here on.
    menu.SetSessionType(1);
    CJMComPtr<IUnknown> spListener;
    ASSERT_TRUE(menu.GetExtension(EXT_DiscussChatToolbar, &spListener));
    EXPECT_EQ(com::QueryTo<IZKElementExt>(spListener.p())
                  ->OnEvent(ITEM_DiscussConfToolbar1, 1, spData, Query("dwDiscussUin", kDiscuss)),
              S_OK);
    EXPECT_EQ(reports->reports, std::vector<std::wstring>{L"R-audio"});
    EXPECT_TRUE(zk::sim::PopupMenus().empty());
}

TEST_F(AIOToolbarConfDropMenuTest, WeakMachineRefusesWithABoxOverThePanelOrABlueTip) {
    // 15 is the lowest level that passes. Below it the refusal is shown where the user is looking:
    // as a box while the conference panel is visible, otherwise as a tip in the chat.
    const struct {
        const char* name;
        int level;
        BOOL panelVisible;
        bool passes, box, tip;
    } cases[] = {
        {"level 15 passes", 15, FALSE, true, false, false},
        {"level 14, panel shown: box", 14, TRUE, false, true, false},
        {"level 14, no panel: tip", 14, FALSE, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calyx::sim::SetCPULevel(c.level);
        calyx::sim::ClearChatTips();
        vovido::sim::ClearMessageBoxes();
        // Chooser starts add up over the loop, so only the growth within this case is compared.
        const std::size_t nStarts = folio::testkit::ChooserStarts(Core()).size();
        panelLogic->bVisible = c.panelVisible;
        menu.ShareScreen(kBuddy);
        EXPECT_EQ(folio::testkit::ChooserStarts(Core()).size(), nStarts + (c.passes ? 1u : 0u));
        auto boxes = vovido::sim::MessageBoxes();
        ASSERT_EQ(boxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(boxes[0].text, L"Conference_LowQualityPC_ErrorText");
            EXPECT_EQ(boxes[0].caption, L"AV_Frame_Tip");
            // 0x40 is MB_ICONINFORMATION with a single OK button: there is nothing to decide,
            // unlike the conflict boxes with 0x41.
            EXPECT_EQ(boxes[0].uType, 0x40u);
        }
        auto tips = calyx::sim::ChatTips();
        ASSERT_EQ(tips.size(), c.tip ? 1u : 0u);
        if (c.tip) ExpectBlueTip(tips[0], kBuddy, 0, L"Conference_LowQualityPC_ErrorText", 3000);
        // The document share is refused the same way, before any box of its own.
        owner.actions.clear();
        CJMComPtr<IJMData> spChosen = Util::Data::NewData();
        // A bag is given, so no file picker opens; the number of actions depends on the machine
        // check alone.
        menu.ShareDoc(kBuddy, spChosen);
        EXPECT_EQ(owner.actions.size(), c.passes ? 1u : 0u);
    }
}

TEST_F(AIOToolbarConfDropMenuTest, ConflictBoxesPassOnlyOnOk) {
    // Rows of running share, answer and outcome. State 3 is a document, 1 the screen and 4 the
    // whiteboard; each has its own question and goes on only with OK. State 0 passes without
    // asking, and state 2 refuses without asking.
    const struct {
        ULONGLONG state;
        INT answer;
        std::wstring text;  // empty: no box
        bool passes;
    } cases[] = {
        {0, IDOK, L"", true},
        {3, IDOK, L"Conference_ErrorTips_NowSharingDoc", true},
        {3, IDCANCEL, L"Conference_ErrorTips_NowSharingDoc", false},
        {1, IDOK, L"Conference_ErrorTips_ScreenToDoc", true},
        {1, IDCANCEL, L"Conference_ErrorTips_ScreenToDoc", false},
        {4, IDOK, L"Conference_ErrorTips_SWBoardToDoc", true},
        {4, IDCANCEL, L"Conference_ErrorTips_SWBoardToDoc", false},
        {2, IDOK, L"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.answer));
        vovido::sim::ClearMessageBoxes();
        owner.actions.clear();
        shareState->ullState = c.state;
        // Queued in every row, even where no box may appear; the box count below catches one that
        // opens wrongly.
        vovido::sim::QueueMessageBoxAnswer(c.answer);
        CJMComPtr<IJMData> spChosen = Util::Data::NewData();
        // With a path in the bag the picker is skipped. The same path must come out at the owner.
        spChosen->SetString("strFilePath", L"C:\\a.doc");
        menu.ShareDoc(kBuddy, spChosen);
        auto boxes = vovido::sim::MessageBoxes();
        ASSERT_EQ(boxes.size(), c.text.empty() ? 0u : 1u);
        if (!c.text.empty()) {
            EXPECT_EQ(boxes[0].text, c.text);
            EXPECT_EQ(boxes[0].uType, 0x41u);
        }
        EXPECT_EQ(owner.actions.size(), c.passes ? 1u : 0u);
        if (c.passes) {
            EXPECT_EQ(owner.actions[0].path, L"C:\\a.doc") << "the given bag is used unchanged";
        }
    }
    // A cancelled picker hands nothing on.
    shareState->ullState = 0;
    owner.actions.clear();
    // A null bag makes ShareDoc open the picker, and the result 2 means it was cancelled.
    vovido::sim::QueueFileDialogChoice({2, L"", nullptr});
    menu.ShareDoc(kBuddy, nullptr);
    EXPECT_TRUE(owner.actions.empty());
}

TEST_F(AIOToolbarConfDropMenuTest, UninitClosesTheOpenConflictBoxAndLaterChoicesReachNobody) {
    shareState->ullState = 3;
    // The handler runs while the box is open, which is the moment when the chat may go away under
    // it. Although it returns IDOK, Uninit has closed the box, and the recorded answer must be
    // IDCANCEL so that the share does not go on.
    vovido::sim::SetMessageBoxHandler([&](const vovido::sim::MessageBoxShown&) {
        menu.Uninit();
        return IDOK;
    });
    CJMComPtr<IJMData> spChosen = Util::Data::NewData();
    menu.ShareDoc(kBuddy, spChosen);
    auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].bClosedByPlugin);
    EXPECT_EQ(boxes[0].nAnswer, IDCANCEL);
    EXPECT_TRUE(owner.actions.empty());
    // Otherwise a later box would run Uninit again through this handler.
    vovido::sim::SetMessageBoxHandler(nullptr);

    // A choice after Uninit reaches no owner.
    shareState->ullState = 0;
    // The menu still opens and its entry can be chosen; what Uninit cut is the link to the owner.
    ASSERT_EQ(ClickShareItem(kBuddy), S_OK);
    ASSERT_TRUE(zk::sim::ChoosePopupMenuItem(L"ShareWBoardBtn"));
    EXPECT_TRUE(owner.actions.empty());
}

TEST_F(AIOToolbarConfDropMenuTest, ChooseWindowOfARunningConference) {
    // With 16 views there is no room for another one, so screen and whiteboard are disabled,
    // unless the own screen or whiteboard already runs and holds its place. The document button
    // stays enabled in every row, and an own document share does not free the other two.
    const struct {
        const char* name;
        DWORD views;
        ULONGLONG state;
        bool enabled;
    } cases[] = {
        {"16 views, nobody shares", 16, 0, false},
        {"15 views", 15, 0, true},
        {"16 views, own screen share", 16, 1, true},
        {"16 views, own whiteboard", 16, 4, true},
        {"16 views, own document", 16, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the windows of the previous case, so the lookup by name finds the window opened in
        // this one.
        zk::sim::ResetElements();
        GivePanel(c.views);
        shareState->ullState = c.state;
        ASSERT_EQ(menu.PopupConferenceChooseWin(SourceButton(), kBuddy), S_OK);
        CJMComPtr<IZKElement> spScreen = ChooseButton(L"ShareScreenBtn");
        CJMComPtr<IZKElement> spWBoard = ChooseButton(L"ShareWBoardBtn");
        CJMComPtr<IZKElement> spDoc = ChooseButton(L"ShareDocBtn");
        ASSERT_TRUE(spScreen && spWBoard && spDoc);
        EXPECT_TRUE(zk::sim::StateOf(spDoc).visible);
        EXPECT_EQ(zk::sim::StateOf(spScreen).enabled, c.enabled);
        EXPECT_EQ(zk::sim::StateOf(spWBoard).enabled, c.enabled);
        EXPECT_TRUE(zk::sim::StateOf(spDoc).enabled);
        if (!c.enabled) {
            EXPECT_EQ(zk::sim::StateOf(spScreen).tooltip, L"Conference_GetRightFull");
        }
        // The button belongs to the elements that the next round resets, so SourceButton has to
        // build a new one.
        m_spSource = nullptr;
    }
    // The window sits 4 below its button; the update follows the view count.
    CJMComPtr<IZKElement> spWin = zk::sim::FindInOpenWindows(L"Win_ShareChoose");
    ASSERT_TRUE(spWin);
    RECT rc{};
    spWin->GetRect(&rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 228);
    EXPECT_EQ(rc.right - rc.left, 240);
    shareState->ullState = 0;
    // Takes away the first view, leaving 15, so the open window has to enable its buttons again
    // without being reopened.
    ASSERT_TRUE(host::RemoveLayoutVideo(panelLogic->panel, 50000, 2));
    menu.UpdateConferenceChooseWin(kBuddy);
    EXPECT_TRUE(zk::sim::StateOf(ChooseButton(L"ShareScreenBtn")).enabled);
    // The hint about the full conference gives way to the button's normal text.
    EXPECT_EQ(zk::sim::StateOf(ChooseButton(L"ShareScreenBtn")).tooltip, L"Conference_VideoWin_ShareScreenText");
    EXPECT_EQ(zk::sim::StateOf(ChooseButton(L"ShareWBoardBtn")).tooltip, L"Conference_VideoWin_ShareWBoard");

    // A click closes the window and hands the whiteboard on.
    ASSERT_TRUE(zk::sim::Click(ChooseButton(L"ShareWBoardBtn")));
    // The window closes with the choice, and the owner gets the same action 9 without a bag as
    // from the popup menu.
    EXPECT_FALSE(zk::sim::FindInOpenWindows(L"Win_ShareChoose"));
    EXPECT_EQ(owner.actions, (std::vector<Action>{{kBuddy, 9, L"", 0, false}}));
    // Without a window the update does nothing.
    EXPECT_EQ(menu.UpdateConferenceChooseWin(kBuddy), S_FALSE);
}

}  // namespace
