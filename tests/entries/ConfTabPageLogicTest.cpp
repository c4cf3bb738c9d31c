// The tab pages of a discussion's conference panel over the recording main control: the
// fixed tabs' pages, the member-list title, the history tab on demand, unread counts, a page
// that goes away and the switch back to the chat tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChatBoxServices.h"
#include "MainWinFakes.h"
#include "ConfWindowCtrl.h"
#include "HostFixture.h"
#include "ClassAliases.h"
#include "HostFrameworkObjects.h"
#include "entries/tabs/ConfTabPageLogic.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/ServicesSim.h"
#include "keelson/UserSettings.h"
#include "tiller/DiscussPageMgrSim.h"
#include "vovido/ChatFrameExt.h"
#include "zk/sim.h"

namespace {

constexpr DWORD kDiscussion = 40001;
FOLIO_DEFINE_GUID(EXT_ConfTabHistory, "{DAF7887F-31EA-407E-BCBA-FAC6A0B80C79}");

std::wstring NameOf(IZKElement* pElement) {
    CJMBSTR bs;
    if (pElement != nullptr) pElement->GetName(&bs);
    return bs.m_str != nullptr ? bs.m_str : L"";
}

class ConfTabPageLogicTest : public folio::testkit::HostFixture {
protected:
    ConfTabPageLogicTest() {
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        folio::testkit::AddWindowClassAliases(Core());
        folio::testkit::OfferMainWinFakes(Core());
        host::OfferChatBoxServices(Core());
        host::ClearHostObjectCalls();
        tiller::sim::ResetDiscussPages();
        Core().RegisterService(com::IidOf<IRegistryService>(), keelson::sim::NewRegistryService());
        m_root = zk::sim::NewTypedElement(L"frame", L"Root", nullptr);
        Core().CreateObject(com::IidOf<IJMCFMainWinCtrl>(), com::IidOf<IJMCFMainWinCtrl>(), m_panel.ppv());
        CJMComPtr<IJMData> spArgs = Util::Data::NewData();
        spArgs->SetDWord("dwArg0", kDiscussion);
        spArgs->SetInt("nArg1", 1);
        // In its own window: the fake leaves the chat window's tabs to the test.
        spArgs->SetInt("nUIMode", 2);
        m_panel->Create(m_root, spArgs);
        com::MakeObject(m_logic);
    }
    ~ConfTabPageLogicTest() override {
        if (m_logic) m_logic->Uninit();
        m_logic = nullptr;
        m_panel = nullptr;
        tiller::sim::ResetDiscussPages();
        Core().Shutdown();
        zk::sim::SetXtmlAlias(L"Folioxtml:", "");
    }

    void Start() {
        ASSERT_EQ(m_logic->Init(kDiscussion, m_panel, 0), S_OK);
        ASSERT_EQ(m_logic->Create(), S_OK);
    }
    CJMComPtr<IZKElement> Find(LPCWSTR pszName) { return zk::sim::FindElement(m_root, pszName); }
    CJMComPtr<TabCtrlElement> Tabs() { return com::QueryTo<TabCtrlElement>(Find(L"tab_ctrl").p()); }
    std::wstring Selected() {
        CJMComPtr<IZKElement> spButton;
        Tabs()->GetSelectedTab(&spButton);
        return NameOf(spButton);
    }
    std::size_t HistoryRequests() const {
        const auto& updates = const_cast<ConfTabPageLogicTest*>(this)->Core().UpdateItems();
        return static_cast<std::size_t>(std::count_if(updates.begin(), updates.end(), [&](const auto& u) {
            return u.point == EXT_ConfTabHistory && u.item == m_logic->ItemKey();
        }));
    }
    CJMComPtr<IZKElementExt> HistoryItem() {
        for (const auto& info : Core().Registrations(EXT_ConfTabHistory))
            if (info.key == m_logic->ItemKey()) return com::QueryTo<IZKElementExt>(info.listener.p());
        return nullptr;
    }
    static CJMComPtr<IJMData> Query(DWORD dwUin) {
        CJMComPtr<IJMData> spQuery = Util::Data::NewData();
        spQuery->SetDWord("dwUin", dwUin);
        return spQuery;
    }

    CJMComPtr<IZKElement> m_root;
    CJMComPtr<IJMCFMainWinCtrl> m_panel;
    CJMComPtr<com::CComObject<CConfTabPageLogic>> m_logic;
};

TEST_F(ConfTabPageLogicTest, InitWantsADiscussionAndAPanel) {
    EXPECT_EQ(m_logic->Init(0, m_panel, 0), E_FAIL);
    EXPECT_EQ(m_logic->Init(kDiscussion, nullptr, 0), E_FAIL);
    EXPECT_EQ(m_logic->Init(kDiscussion, m_panel, 0), S_OK);
}

TEST_F(ConfTabPageLogicTest, TheFixedTabsGetTheirPagesAndTheFirstIsSelected) {
    Start();
    DWORD dwItems = 0;
    Tabs()->GetItemCount(&dwItems);
    EXPECT_EQ(dwItems, 3u) << "the two fixed tabs and the history item's button";
    EXPECT_TRUE(Find(L"conf_chatframe_sidebar_tabbutton"));
    EXPECT_EQ(Selected(), L"tab_chatframe");
    BOOL bHidden = TRUE;
    Find(L"ChatFrameContainer")->IsHidden(&bHidden);
    EXPECT_FALSE(bHidden);
    Find(L"MemberList")->IsHidden(&bHidden);
    EXPECT_TRUE(bHidden) << "the member list is the second tab's page";
    // Only the two fixed names have pages.
    CJMComPtr<IZKElement> spOther = zk::sim::NewTypedElement(L"tabbutton", L"tab_other", nullptr);
    EXPECT_EQ(Tabs()->AddTab(spOther, nullptr), E_FAIL);
    const auto calls = host::HostObjectCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "MainWinCtrl.UpdateUnreadMsgCount 1,0"), calls.end());
}

TEST_F(ConfTabPageLogicTest, TheMemberTabCountsJoinedOfAll) {
    zk::sim::SetMemberListCounts(Find(L"DiscussMemList"), 12, 3);
    Start();
    CJMBSTR bsTitle;
    Find(L"tab_memberlist")->GetText(&bsTitle);
    EXPECT_STREQ(bsTitle.m_str, L"Conference_TabButtonText_MemberList(3/12)");
    zk::sim::SetMemberListCounts(Find(L"DiscussMemList"), 12, 4);
    for (const auto& listener : ListenersOf<IYKDiscSidebarExt>()) listener->OnMemCountUpdate(kDiscussion, nullptr);
    CJMBSTR bsAfter;
    Find(L"tab_memberlist")->GetText(&bsAfter);
    EXPECT_STREQ(bsAfter.m_str, L"Conference_TabButtonText_MemberList(4/12)");
}

TEST_F(ConfTabPageLogicTest, TheHistoryTabIsAskedOnceAndFilledFromThePageManager) {
    tiller::sim::SetDiscussPage(L"discuss", L"40001", true);
    Start();
    EXPECT_EQ(HistoryRequests(), 1u);
    CJMComPtr<IZKElementExt> spItem = HistoryItem();
    ASSERT_TRUE(spItem);
    CJMBSTR bsDefault(L"default"), bsOther(L"other");
    CJMComPtr<IJMData> spProps;
    EXPECT_EQ(spItem->GetProperties(m_logic->ItemKey(), bsOther.m_str, Query(kDiscussion), &spProps), E_FAIL);
    EXPECT_EQ(spItem->GetProperties(m_logic->ItemKey(), bsDefault.m_str, Query(kDiscussion + 1), &spProps), E_FAIL);
    ASSERT_EQ(spItem->GetProperties(m_logic->ItemKey(), bsDefault.m_str, Query(kDiscussion), &spProps), S_OK);
    CJMStringW strText;
    Util::Data::GetJMDataStr(spProps, "text", strText);
    EXPECT_STREQ(strText.GetString(), L"Conference_TabButtonText_MsgHistory");
    CJMComPtr<IJMData> spAgain;
    EXPECT_EQ(spItem->GetProperties(m_logic->ItemKey(), bsDefault.m_str, Query(kDiscussion), &spAgain), E_FAIL)
        << "one answer per request";
    EXPECT_EQ(spItem->OnEvent(m_logic->ItemKey(), 1, nullptr, Query(kDiscussion + 1)), E_FAIL);
}

TEST_F(ConfTabPageLogicTest, TheQuickBarHistoryButtonAsksOrRemoves) {
    tiller::sim::SetDiscussPage(L"discuss", L"40001", true);
    Start();
    auto quickbars = ListenersOf<IYKQuickBarButtonExt>();
    ASSERT_EQ(quickbars.size(), 1u);
    CJMComPtr<IJMData> spNotShown = Util::Data::NewData();
    spNotShown->SetBool("bCurShowMsgHistory", FALSE);
    EXPECT_EQ(quickbars[0]->OnMsgHistoryEvt(kDiscussion, 0, spNotShown), S_OK);
    EXPECT_EQ(HistoryRequests(), 2u);
    BOOL bHandled = FALSE;
    spNotShown->GetBool("bExtHandled", &bHandled);
    EXPECT_TRUE(bHandled);

    // Shown: the page goes back to the manager and the history page closes.
    CJMComPtr<IZKElement> spHistory = Find(L"{CD686546-AF77-4F72-A9ED-EEC0A260C77B}");
    zk::sim::NewTypedElement(L"frame", L"HistoryPage", spHistory);
    CJMComPtr<IJMData> spShown = Util::Data::NewData();
    spShown->SetBool("bCurShowMsgHistory", TRUE);
    EXPECT_EQ(quickbars[0]->OnMsgHistoryEvt(kDiscussion, 0, spShown), S_OK);
    const auto calls = tiller::sim::DiscussPageCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "DetachPage discuss 40001"), calls.end());
    EXPECT_FALSE(Find(L"{CD686546-AF77-4F72-A9ED-EEC0A260C77B}"));
    EXPECT_EQ(HistoryRequests(), 2u);
    EXPECT_EQ(quickbars[0]->OnMsgHistoryEvt(kDiscussion, 0, nullptr), E_FAIL);
}

TEST_F(ConfTabPageLogicTest, OnlyTheOwnDiscussionsMessagesCount) {
    Start();
    host::ClearHostObjectCalls();
    CJMComPtr<IJMArray> spMsgs;
    Util::Data::CreateJMArray(&spMsgs);
    spMsgs->AddDWord(1);
    spMsgs->AddDWord(2);
    for (const auto& listener : ListenersOf<IJMDiscussEventExt>()) {
        listener->OnDiscussMsg(0, kDiscussion + 1, 0, spMsgs);
        listener->OnDiscussMsg(0, kDiscussion, 0, spMsgs);
    }
    EXPECT_EQ(host::HostObjectCalls(), std::vector<std::string>{"MainWinCtrl.UpdateUnreadMsgCount 0,2"});
}

TEST_F(ConfTabPageLogicTest, APageThatGoesAwayTakesItsTab) {
    Start();
    CJMComPtr<IZKElement> spPage = zk::sim::NewTypedElement(L"frame", L"tab_extra", Find(L"tab_container"));
    CJMComPtr<IZKElement> spButton = zk::sim::NewTypedElement(L"tabbutton", L"tab_extra", nullptr);
    ASSERT_EQ(Tabs()->AddTab(spButton, spPage), S_OK);
    Tabs()->SelectTab(spButton);
    INT nState = 0;
    com::QueryTo<TabButtonElement>(spButton.p())->GetTabState(&nState);
    EXPECT_EQ(nState, 3) << "a selected tab is highlighted";
    spPage->Destroy();
    EXPECT_FALSE(Find(L"tab_extra"));
    EXPECT_EQ(Selected(), L"tab_chatframe");
}

TEST_F(ConfTabPageLogicTest, TheChatTabComesBackForTheOwnDiscussion) {
    Start();
    Tabs()->SelectTab(Find(L"tab_memberlist"));
    auto chatFrames = ListenersOf<IYKChatFrameExt>();
    ASSERT_FALSE(chatFrames.empty());
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetInt("nChatType", 3);
    for (const auto& listener : chatFrames) listener->OnEvent(kDiscussion + 1, 36, spBag);
    EXPECT_EQ(Selected(), L"tab_memberlist") << "another discussion";
    for (const auto& listener : chatFrames) listener->OnEvent(kDiscussion, 36, spBag);
    EXPECT_EQ(Selected(), L"tab_chatframe");
    Tabs()->SelectTab(Find(L"tab_memberlist"));
    for (const auto& listener : ListenersOf<IJMDiscussEventExt>()) listener->OnDiscussEvent(28, 0, kDiscussion, 0, 0);
    EXPECT_EQ(Selected(), L"tab_chatframe");
    INT nState = -1;
    com::QueryTo<TabButtonElement>(Find(L"tab_chatframe").p())->GetTabState(&nState);
    EXPECT_EQ(nState, 0);
}

}  // namespace
