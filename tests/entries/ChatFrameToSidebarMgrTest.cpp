// The chat moved into the chat sidebar and back, with the host asking the tab item at each
// refresh: one move per chat, the tab's text, the separator painted over the moved quick bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatBoxServices.h"
#include "ExtensionItems.h"
#include "HostFixture.h"
#include "entries/sidebar/ChatFrameToSidebarMgr.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/sim.h"
#include "tiller/sim.h"
#include "zk/LinePainterSim.h"
#include "zk/sim.h"

namespace {

// One chat is named in two ways: its session id carries the number with type 1, while its window
// and tab are looked up with the same number and chat type 3. Mixing the two types would make the
// lookups miss the chat.
constexpr DWORD kDiscussion = 40001;
constexpr DWORD kSessionDiscuss = 1;
constexpr int kDiscussChat = 3;
FOLIO_DEFINE_GUID(EXT_ChatSidebar, "{8FE711E1-796A-46CB-B734-F31F962369BB}");
FOLIO_DEFINE_GUID(ITEM_ChatFrameTab, "{1849EE7E-8A1B-4EE5-823C-BC3CAE30857C}");

// A null element, a failed call and a missing parent all give an empty name, so a lost element
// shows up as a failed comparison and not as a crash.
std::wstring ParentName(IZKElement* pElement) {
    CJMComPtr<IZKElement> spParent;
    if (pElement == nullptr || FAILED(pElement->GetParent(&spParent)) || !spParent) return L"";
    return zk::sim::StateOf(spParent).name;
}

class ChatFrameToSidebarMgrTest : public folio::testkit::HostFixture {
protected:
    // The services, the host's item questions and the open chat must be in place before a test
    // moves anything. The painted lines live outside the fixture, so they are cleared here to keep
    // an earlier test's line out of the count.
    ChatFrameToSidebarMgrTest() {
        host::OfferChatBoxServices(Core());
        host::AskItemsAtRefresh(Core());
        zk::sim::ClearPaintedLines();
        tiller::sim::SetChatOpen(kDiscussion, kDiscussChat, true);
        com::MakeObject(m_mgr);
        m_mgr->Initialize();
    }
    // The manager is uninitialized and released while the host core still runs; the core is shut
    // down last.
    ~ChatFrameToSidebarMgrTest() override {
        m_mgr->Uninitialize();
        m_mgr = nullptr;
        host::StopAskingItems(Core());
        tiller::sim::Reset();
        Core().Shutdown();
    }
    // Searched again from the chat frame at each call, so a test reads the element's present
    // parent. It has to be found while it sits in the sidebar too, since the tests use it after a
    // move.
    CJMComPtr<IZKElement> Dock() { return zk::sim::FindElement(tiller::sim::ChatFrame(kDiscussion, kDiscussChat), L"ChatAreaDockPanel"); }
    // Counts the tab item's updates since the start of the test. Nothing in these tests clears the
    // list, so a count of 1 after two moves means the second one added none.
    std::size_t Refreshes() {
        std::size_t n = 0;
        for (const auto& update : Core().UpdateItems()) n += update.item == ITEM_ChatFrameTab ? 1 : 0;
        return n;
    }

    const tagConfSessionID m_csid{kDiscussion, kSessionDiscuss};
    CJMComPtr<com::CComObject<CChatFrameToSidebarMgr>> m_mgr;
};

TEST_F(ChatFrameToSidebarMgrTest, TheChatMovesIntoTheSidebarTabAndBack) {
    ASSERT_TRUE(Dock());
    EXPECT_EQ(ParentName(Dock()), L"ChatAreaFrame");
    ASSERT_EQ(m_mgr->MoveChatFrameToSidebar(m_csid), S_OK);
    EXPECT_EQ(m_mgr->HeldCount(), 1u);
    CJMComPtr<IZKElement> spTab = host::ShownItemControl(ITEM_ChatFrameTab, kDiscussion, kDiscussChat);
    ASSERT_TRUE(spTab);
    // The moved element must hang directly under the tab's own control, not just somewhere below
    // it. The two are compared as objects because an equal name would not prove that.
    EXPECT_TRUE(spTab.IsEqualObject(CJMComPtr<IZKElement>([&] {
        CJMComPtr<IZKElement> spParent;
        Dock()->GetParent(&spParent);
        return spParent;
    }()).p()));
    EXPECT_EQ(ParentName(spTab), L"YKSidebar");
    CJMComPtr<IJMData> spSizes;
    spTab->GetPropertyBag(&spSizes);
    CJMStringW strWidth;
    Util::Data::GetJMDataStr(spSizes, "strMinWidth", strWidth);
    EXPECT_STREQ(strWidth.GetString(), L"350");

    // A second move asks the host nothing.
    EXPECT_EQ(m_mgr->MoveChatFrameToSidebar(m_csid), E_FAIL);
    EXPECT_EQ(Refreshes(), 1u);

    // The way back is checked from both ends: the moved element has its first parent again, and
    // the tab's control is gone.
    ASSERT_EQ(m_mgr->RestoreChatFrame(m_csid), S_OK);
    EXPECT_EQ(ParentName(Dock()), L"ChatAreaFrame");
    BOOL bGone = FALSE;
    // spTab still holds a reference, so the control can be asked about its state after it was
    // closed.
    spTab->IsDestroyed(&bGone);
    EXPECT_TRUE(bGone) << "the tab's control is closed";
    EXPECT_EQ(m_mgr->HeldCount(), 0u);
    EXPECT_EQ(m_mgr->RestoreChatFrame(m_csid), E_FAIL) << "nothing in the sidebar any more";
}

TEST_F(ChatFrameToSidebarMgrTest, BadSessionsAndAChatNeverMoved) {
    EXPECT_EQ(m_mgr->MoveChatFrameToSidebar(tagConfSessionID(0, kSessionDiscuss)), E_INVALIDARG);
    // The number is valid here and only the type is unknown, so the type is checked on its own.
    // Both refusals come before any refresh, which the zero count below shows.
    EXPECT_EQ(m_mgr->MoveChatFrameToSidebar(tagConfSessionID(kDiscussion, 99)), E_INVALIDARG);
    EXPECT_EQ(m_mgr->RestoreChatFrame(m_csid), E_FAIL);
    EXPECT_EQ(Refreshes(), 0u);
    EXPECT_EQ(ParentName(Dock()), L"ChatAreaFrame");
}

TEST_F(ChatFrameToSidebarMgrTest, TheTabTextHasTwoSpacesOnEachSideAndTheItemAnswersOnlyDuringAMove) {
    const std::wstring plugin = Core().PluginName();
    // The text has to be in the string table before the move, because the host asks for the tab's
    // properties while the move runs.
    hearth::sim::SetString(plugin.c_str(), L"Conference_TabButtonText_ChatFrame", L"Chat");
    auto lines = [&] {
        std::vector<std::string> items;
        for (const auto& line : Timeline().Lines())
            if (line.category == "item") items.push_back(line.text);
        return items;
    };
    m_mgr->MoveChatFrameToSidebar(m_csid);
    // Cleared before the first ASSERT, which could leave the test early and let the string reach
    // other tests. The item line is already recorded by then.
    hearth::sim::ClearStringTables();
    ASSERT_EQ(lines().size(), 1u);
    // "Chat" becomes two spaces, four letters and two spaces, eight characters in all.
    EXPECT_NE(lines()[0].find("text=\"  Chat  \""), std::string::npos) << lines()[0];
    EXPECT_NE(lines()[0].find("bShowCloseButton=false"), std::string::npos) << lines()[0];
    // Outside a move the host's questions are not answered.
    auto registrations = Core().Registrations(EXT_ChatSidebar);
    ASSERT_EQ(registrations.size(), 1u);
    // The listener is taken from the manager's registration, so the question below goes to the
    // same object the host asks.
    CJMComPtr<IZKElementExt> spItem = com::QueryTo<IZKElementExt>(registrations[0].listener.p());
    CJMComPtr<IJMData> spProps;
    CJMBSTR bsTarget(L"default");
    EXPECT_EQ(spItem->GetProperties(ITEM_ChatFrameTab, bsTarget.m_str, nullptr, &spProps), E_NOTIMPL);
}

TEST_F(ChatFrameToSidebarMgrTest, TheSeparatorIsPaintedOverTheMovedQuickbarOnly) {
    m_mgr->MoveChatFrameToSidebar(m_csid);
    CJMComPtr<IZKElement> spTab = host::ShownItemControl(ITEM_ChatFrameTab, kDiscussion, kDiscussChat);
    ASSERT_TRUE(spTab);
    // Both rectangles are given in the same coordinates, but the line comes out relative to the
    // tab: left 110 - 100 = 10, top 500 - 50 = 450, right 440 - 100 = 340. Its bottom, 451, makes
    // it one pixel high. The tab's offset is not zero, so a missing subtraction would show.
    const RECT rcTab{100, 50, 450, 650};
    spTab->SetRect(&rcTab);
    const RECT rcBar{110, 500, 440, 530};
    zk::sim::FindElement(spTab, L"QuickbarFrame")->SetRect(&rcBar);
    auto send = [](IZKElement* pElement, DWORD dwMsg) {
        tagZKMessage msg;
        msg.dwMsg = dwMsg;
        // This value must come back as the painted line's dwTarget, which shows that the paint
        // target is taken from the message.
        msg.dwWParam = 77;
        BOOL bHandled = FALSE;
        com::QueryTo<IZKMessageSupporter>(pElement)->SendMessage(&msg, 0, 0, &bHandled);
    };
    send(spTab, CChatFrameToSidebarMgr::kPaintMessage + 1);
    EXPECT_TRUE(zk::sim::PaintedLines().empty()) << "another message paints nothing";
    send(spTab, CChatFrameToSidebarMgr::kPaintMessage);
    const auto painted = zk::sim::PaintedLines();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].dwTarget, 77u);
    EXPECT_EQ(painted[0].dwColor, 0x14000000u);
    EXPECT_EQ(painted[0].line.left, 10);
    EXPECT_EQ(painted[0].line.top, 450);
    EXPECT_EQ(painted[0].line.right, 340);
    EXPECT_EQ(painted[0].line.bottom, 451);
}

}  // namespace
