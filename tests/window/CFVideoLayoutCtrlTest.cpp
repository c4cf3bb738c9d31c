// The video layout control over the framework's layout pass: the split view's grid and the
// main-and-list view's strip as placed on the elements, the list's order, the events it
// raises and the clicks and double-clicks of its videos.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ReportRecorder.h"
#include "VideoCtrlFakes.h"
#include "WindowFixture.h"
#include "keelson/sim.h"
#include "window/video/CFVideoLayoutCtrl.h"
#include "zk/ZKElementLook.h"

namespace folio::test {
namespace {

// The fixture registers this number as the user's own before a layout exists. The sizes test gives
// one member video the same number, so that map key 0 has a video to land on.
constexpr DWORD kSelf = 10001;
constexpr DWORD kMsgClick = 109;
constexpr DWORD kMsgDoubleClick = 113;

// Casts each character on its own, so the result is right for ASCII text alone. The element and
// panel names passed here are ASCII.
std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += static_cast<char>(c);
    return out;
}

// The layout's events in order: "main <uin> <arg1>", "list", "view", "view split=<b>".
class LayoutEvents {
public:
    // Puts three events on one handler, which then tells them apart by code. Call it once the
    // layout is created and before the first video is added, because events raised earlier are not
    // recorded.
    void Watch(IUnknown* pLayout) {
        CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(pLayout);
        for (DWORD dwEvent : {kLayoutEvt_ViewAdded, kLayoutEvt_ViewsChanged, kLayoutEvt_SplitView})
            m_helper.AddEventListener(spElement, dwEvent, &LayoutEvents::OnEvent);
    }
    // Turns each event into one short string, so a test can compare a whole sequence, order
    // included, with a plain vector.
    HRESULT OnEvent(DWORD dwEvent, IZKElement*, IJMData* pParam) {
        std::string text;
        // The bag carries the view as an interface pointer and its new mode as a number. The
        // expected lists show 3 for the view that takes the main place and 1 for the one that
        // gives it up. The uin stays 0 when the pointer is no video control, which then shows up
        // in the text.
        if (dwEvent == kLayoutEvt_ViewAdded) {
            CJMComPtr<IUnknown> spView;
            DWORD dwArg = 0, dwUin = 0;
            pParam->GetPtr("ul64Arg0", &spView);
            pParam->GetDWord("ul64Arg1", &dwArg);
            if (CJMComPtr<ICFVideoCtrl> spCtrl = com::QueryTo<ICFVideoCtrl>(spView.p())) spCtrl->GetUin(&dwUin);
            text = "main " + std::to_string(dwUin) + " " + std::to_string(dwArg);
        } else if (dwEvent == kLayoutEvt_ViewsChanged) {
            // The list event is expected without a bag. The second wording matches no expected
            // string, so a bag that turns up makes the comparison fail.
            text = pParam == nullptr ? "list" : "list with a bag";
        } else {
            // One event code covers two cases. Without a bag it gives "view", which the tests see
            // around a change of the main video; with a "splitView" value it is the request to
            // enter or leave the split view.
            BOOL bSplit = FALSE;
            text = pParam == nullptr ? "view"
                   : SUCCEEDED(pParam->GetBool("splitView", &bSplit)) ? std::string("view split=") + (bSplit ? "1" : "0")
                                                                      : "view with a bag";
        }
        seen.push_back(text);
        return S_OK;
    }
    // Grows until a test clears it. Tests clear it just before the call they check, so that setup
    // events don't count.
    std::vector<std::string> seen;

private:
    CZKEventListenerHelper<LayoutEvents> m_helper{this};
};

// Holds a window, a view frame and, after MakeLayout, one layout with its state frame. Tests that
// build several layouts must destroy both the layout and the state frame before the next
// MakeLayout, since the view frame stays for the whole test.
class CFVideoLayoutCtrlTest : public WindowFixture {
protected:
    CFVideoLayoutCtrlTest() {
        keelson::sim::SetSelfUin(kSelf);
        m_spWin = zk::sim::NewWin(L"ConfWin");
        m_spWin->SetSize(1000, 600);
        m_spViewFrame = zk::sim::NewFrame(L"ViewFrame", m_spWin);
        com::QueryTo<IZKAttributeSupporter>(m_spViewFrame.p())->SetAttribute(L"dock", L"4");
    }
    // Destroys the layout while m_views still holds the videos, and lets go of the videos
    // afterwards. A test that has already destroyed its layout must set the pointer to null, or
    // Destroy would run a second time here.
    ~CFVideoLayoutCtrlTest() override {
        if (m_spLayout) m_spLayout->Destroy();
        m_spLayout = nullptr;
        m_views.clear();
    }

    // The layout under the view frame, beside a stand-in of the state frame.
    void MakeLayout(LONG cx = 1000, LONG cy = 600) {
        // The window gets its size before the layout is created, so the first placement already
        // works with the size under test.
        m_spWin->SetSize(cx, cy);
        // The state frame stands in the view frame before Create runs, under the name
        // CFSubVideoStateCtrl. The list test relies on the layout hiding and showing this very
        // frame.
        m_spState = zk::sim::NewFrame(L"CFSubVideoStateCtrl", m_spViewFrame);
        m_spLayout = Make<ICFVideoLayoutCtrl>();
        // A failing ASSERT leaves this helper but not the calling test, which would then go on
        // with a null or half-made layout.
        ASSERT_TRUE(m_spLayout);
        ASSERT_EQ(m_spLayout->Create(m_spViewFrame, nullptr), S_OK);
        m_events.Watch(m_spLayout);
    }
    // A member's video (the plug-in's) with its frame size.
    CJMComPtr<ICFWatchMainVideoCtrl> Member(DWORD dwUin, SIZE size = SIZE{0, 0}) {
        // Builds a real member control and keeps it in m_views, so m_views[i] is the i-th video
        // made, whatever its place in the layout's list later.
        CJMComPtr<ICFWatchMainVideoCtrl> sp = Make<ICFWatchMainVideoCtrl>();
        EXPECT_EQ(sp->Create(nullptr, nullptr), S_OK);
        sp->SetName((L"Video_" + std::to_wstring(dwUin)).c_str());
        sp->SetUin(dwUin);
        // A width of 0 means the video has no frame size yet, and SetVideoSize is left out. Tests
        // use this for the layout's fallback aspect.
        if (size.cx != 0) sp->SetVideoSize(&size);
        m_views.emplace_back(sp.p());
        return sp;
    }
    CJMComPtr<com::CComObjectNoLock<CFakeVideoCtrl>> Fake(DWORD dwUin, DWORD dwType, SIZE size = SIZE{0, 0},
                                                          bool bWhiteboard = false) {
        CJMComPtr<com::CComObjectNoLock<CFakeVideoCtrl>> sp;
        EXPECT_EQ(com::MakeObject(sp), S_OK);
        sp->Setup(dwUin, dwType, size, bWhiteboard);
        m_views.emplace_back(static_cast<ICFVideoCtrl*>(sp.p()));
        return sp;
    }
    // Reads the order back through the layout's own getter, so it shows the list and not where the
    // elements stand. Where covers the latter.
    std::vector<DWORD> Order() {
        std::vector<CJMComPtr<ICFVideoCtrl>> list;
        m_spLayout->GetVideoCtrlList(&list);
        std::vector<DWORD> uins;
        for (const auto& sp : list) {
            DWORD dwUin = 0;
            sp->GetUin(&dwUin);
            uins.push_back(dwUin);
        }
        return uins;
    }
    static SIZE SizeOf(IZKElement* p) {
        SIZE size{};
        if (p != nullptr) p->GetSize(&size);
        return size;
    }
    static RECT RectOf(IZKElement* p) {
        RECT rc{};
        if (p != nullptr) p->GetRect(&rc);
        return rc;
    }
    // "<parent>#<index> <cx>x<cy>" of a view.
    static std::string Where(ICFVideoCtrl* pView) {
        // The index is the view's position among all children of its parent, hidden ones included
        // if the parent lists them. A second tile in the top row of four reads "VSplitListPanel1#1
        // 500x300"; a view without a parent reads "detached", with no size.
        const CJMComPtr<IZKElement> spSelf = com::QueryTo<IZKElement>(pView);
        CJMComPtr<IZKElement> spParent = zk::sim::ParentOf(spSelf);
        if (!spParent) return "detached";
        const auto siblings = zk::sim::ChildrenOf(spParent);
        std::size_t index = 0;
        while (index < siblings.size() && siblings[index].p() != spSelf.p()) ++index;
        const SIZE size = SizeOf(spSelf);
        return Narrow(zk::sim::StateOf(spParent).name) + "#" + std::to_string(index) + " " +
               std::to_string(size.cx) + "x" + std::to_string(size.cy);
    }
    // Looks the element up by name under the layout at each call, so nothing stale is kept when a
    // test destroys a part or the whole layout.
    CJMComPtr<IZKElement> Part(LPCWSTR pszName) { return Find(m_spLayout, pszName); }
    bool Hidden(LPCWSTR pszName) { return zk::sim::StateOf(Part(pszName)).hidden; }

    CJMComPtr<IZKWin> m_spWin;
    CJMComPtr<IZKFrame> m_spViewFrame;
    CJMComPtr<IZKFrame> m_spState;
    CJMComPtr<ICFVideoLayoutCtrl> m_spLayout;
    std::vector<CJMComPtr<ICFVideoCtrl>> m_views;
    LayoutEvents m_events;
};

// The rows of the split view by the number of videos: list positions, left to right.
const std::vector<std::vector<std::vector<int>>> kSplitRows = {
    {},
    {{0}},
    {{0}, {1}},
    {{0}, {1, 2}},
    {{0, 1}, {3, 2}},
    {{0, 1}, {3, 2, 4}},
    {{0, 1, 5}, {3, 2, 4}},
    {{0, 1, 5}, {3, 2, 4, 6}},
    {{0, 1, 5, 7}, {3, 2, 4, 6}},
    {{0, 1, 5}, {3, 2, 4}, {6, 7, 8}},
    {{0, 1, 5}, {3, 2, 4}, {6, 7, 8, 9}},
    {{0, 1, 5}, {3, 2, 4, 10}, {6, 7, 8, 9}},
    {{0, 1, 5, 11}, {3, 2, 4, 10}, {6, 7, 8, 9}},
    {{0, 1, 5, 11}, {3, 2, 4, 10}, {6, 7, 8, 9, 12}},
    {{0, 1, 5, 11}, {3, 2, 4, 10, 13}, {6, 7, 8, 9, 12}},
    {{0, 1, 5, 11, 14}, {3, 2, 4, 10, 13}, {6, 7, 8, 9, 12}},
    {{0, 1, 5, 11}, {3, 2, 4, 10}, {6, 7, 8, 9}, {12, 13, 14, 15}},
};

// Row lists give list positions, not uins. For five videos the table says {0, 1} and {3, 2, 4}, so
// the second panel starts with the fourth video. Existing tiles mostly keep their panel as videos
// join. The table has entries for 0 to 16, which is why 17 must be handled before it is indexed.
TEST_F(CFVideoLayoutCtrlTest, SplitViewPlacesEachTileInItsPanelForOneToSeventeenVideos) {
    for (int n = 1; n <= 17; ++n) {
        SCOPED_TRACE("videos: " + std::to_string(n));
        // The table's positions index m_views directly, so it has to start each round empty.
        m_views.clear();
        MakeLayout();
        for (int i = 0; i < n; ++i) ASSERT_EQ(m_spLayout->AddVideoCtrl(Fake(21000 + i, kViewTypeMainVideo)), S_OK);
        ASSERT_TRUE(m_spLayout->IsSplitView());
        EXPECT_TRUE(Hidden(L"ViewFrame"));
        EXPECT_FALSE(Hidden(L"VideoSplitListFrame"));
        // Up to three videos the panels stand side by side as columns; from four on they are
        // stacked as rows.
        EXPECT_EQ(zk::sim::AttributeOf(Part(L"VideoSplitListPanel"), L"layout"), n <= 3 ? L"horizontal" : L"vertical");
        if (n > 16) {
            for (const auto& spView : m_views) EXPECT_EQ(Where(spView), "detached") << "nothing placed above 16";
        } else {
            const auto& rows = kSplitRows[static_cast<std::size_t>(n)];
            // All four panels are checked each round. With five videos, panels 1 and 2 show and 3
            // and 4 must be hidden.
            for (std::size_t k = 0; k < 4; ++k) {
                const std::wstring panel = L"VSplitListPanel" + std::to_wstring(k + 1);
                EXPECT_EQ(Hidden(panel.c_str()), k >= rows.size()) << Narrow(panel);
                if (k >= rows.size()) continue;
                LONG width = 0;
                for (std::size_t j = 0; j < rows[k].size(); ++j) {
                    ICFVideoCtrl* pView = m_views[static_cast<std::size_t>(rows[k][j])];
                    const std::string where = Where(pView);
                    // Compares just the part before the space, the panel and index. Single widths
                    // can differ by the remainder of the division, so they are summed instead.
                    EXPECT_EQ(where.substr(0, where.find(' ')), Narrow(panel) + "#" + std::to_string(j));
                    width += SizeOf(com::QueryTo<IZKElement>(pView)).cx;
                }
                // Rows add up to the whole width; of two or three videos, the first column is
                // half of it, and the second's stacked tiles are half as wide each.
                const LONG column = 500 * static_cast<LONG>(k == 0 ? 1 : rows[k].size());
                // With three videos panel 1 holds one tile of 500 and the expected sum is 500,
                // while panel 2 holds two stacked tiles of 500 each, so its sum is 1000.
                EXPECT_EQ(width, n == 1 ? 1000 : n <= 3 ? column : 1000) << Narrow(panel);
            }
        }
        // The two-step cast follows the fake's base classes down from the stored pointer. It is
        // valid because this test fills m_views with fakes alone; a Member in that slot would make
        // it undefined.
        auto* pFirst = static_cast<CFakeVideoCtrl*>(static_cast<ICFWhiteBoardViewCtrl*>(m_views[0].p()));
        // The last recorded mode counts, as the layout runs again for each added video. The first
        // one gets 3 while it is alone and 1 once a second video joins.
        EXPECT_EQ(pFirst->viewModes.back(), n == 1 ? 3 : 1) << "a single tile is the main place";
        // Both must go before the next round, or MakeLayout would put a second layout and a second
        // state frame of the same name under the view frame.
        m_spLayout->Destroy();
        m_spLayout = nullptr;
        m_spState->Destroy();
    }
}

TEST_F(CFVideoLayoutCtrlTest, SplitViewSizes) {
    struct Case {
        const char* what;
        LONG cx;
        std::vector<SIZE> videos;
        // Ordered by video, not by place: for five videos the fourth entry is the first tile of
        // panel 2.
        std::vector<std::string> where;  // per video
    };
    // The sums behind the sizes: 1000 over three tiles is 333 with 1 left, and the first tile of
    // the row takes it, giving 334. A 640x480 video at height 600 is 600 * 640 / 480 = 800 wide. A
    // 1920x1080 one would need 1066, more than the 1000 there is, so it is cut to 1000.
    const Case cases[] = {
        {"five videos: two rows", 1000,
         {{}, {}, {}, {}, {}},
         {"VSplitListPanel1#0 500x300", "VSplitListPanel1#1 500x300", "VSplitListPanel2#1 333x300",
          "VSplitListPanel2#0 334x300", "VSplitListPanel2#2 333x300"}},
        {"two videos in 1001: the first column takes the odd unit", 1001,
         {{}, {}},
         {"VSplitListPanel1#0 501x600", "VSplitListPanel2#0 500x600"}},
        {"three videos: the second column stacked", 1000,
         {{}, {}, {}},
         {"VSplitListPanel1#0 500x600", "VSplitListPanel2#0 500x300", "VSplitListPanel2#1 500x300"}},
        {"one 4:3 video is as wide as its aspect", 1000, {{640, 480}}, {"VSplitListPanel1#0 800x600"}},
        {"one wide video fills the width", 1000, {{1920, 1080}}, {"VSplitListPanel1#0 1000x600"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_views.clear();
        MakeLayout(c.cx, 600);
        for (std::size_t i = 0; i < c.videos.size(); ++i)
            ASSERT_EQ(m_spLayout->AddVideoCtrl(Member(20002 + static_cast<DWORD>(i), c.videos[i])), S_OK);
        // Runs after the last video is in, because each addition can move and resize the tiles
        // placed before.
        for (std::size_t i = 0; i < c.videos.size(); ++i) EXPECT_EQ(Where(m_views[i]), c.where[i]) << i;
        if (c.videos.size() == 1) {
            EXPECT_EQ(com::QueryTo<ICFWatchMainVideoCtrl>(m_views[0].p())->GetViewMode(), 3);
            // A single video can be narrower than the panel, as the 800 of 1000 case is, so it has
            // to be centred.
            EXPECT_EQ(zk::sim::AttributeOf(com::QueryTo<IZKElement>(m_views[0].p()), L"align"), L"CENTER");
        }
        m_spLayout->Destroy();
        m_spLayout = nullptr;
        m_spState->Destroy();
    }
}

// What the main-and-list view shows: the main video and each thumbnail where it stands, the
// strip and its scroll view.
struct MainListCase {
    const char* what;
    SIZE view;
    std::vector<SIZE> videos;
    bool collapse;
    std::vector<std::string> where;
    SIZE strip;  // "BottomFrame" and "VideoScrollView"; (0, 0): the strip is hidden
    bool scrolling;
};

TEST_F(CFVideoLayoutCtrlTest, MainAndListPlacesTheMainVideoAndTheThumbnails) {
    // Widths follow height times aspect, rounded down: 700 * 1280 / 720 gives 1244, 96 * 1280 /
    // 720 gives 170 and 96 * 640 / 480 gives 128. A video without a size also gets 128, as if it
    // were 4:3. The strip is the sum, 128 + 170 + 128 = 426, until it passes the view: 3 * 128 =
    // 384 is held to 300 and scrolls. Collapsed, 30 * 640 / 480 gives 40.
    const MainListCase cases[] = {
        {"a wide video in 1000 x 700 fills the width", {1000, 700}, {{1280, 720}}, false,
         {"MainViewFrame#0 1000x700"}, {0, 0}, false},
        {"the same in 1400 x 700 is as wide as its aspect", {1400, 700}, {{1280, 720}}, false,
         {"MainViewFrame#0 1244x700"}, {0, 0}, false},
        {"thumbnails 96 high and as wide as their aspect", {1000, 700},
         {{1280, 720}, {640, 480}, {1280, 720}, {0, 0}}, false,
         {"MainViewFrame#0 1000x700", "VideoListPanel#0 128x96", "VideoListPanel#1 170x96", "VideoListPanel#2 128x96"},
         {426, 100}, false},
        {"thumbnails wider than the view scroll", {300, 400}, {{}, {640, 480}, {640, 480}, {640, 480}}, false,
         {"MainViewFrame#0 300x400", "VideoListPanel#0 128x96", "VideoListPanel#1 128x96", "VideoListPanel#2 128x96"},
         {300, 100}, true},
        {"a collapsed strip is 30 high", {1000, 700}, {{}, {640, 480}}, true,
         {"MainViewFrame#0 1000x700", "VideoListPanel#0 40x30"}, {40, 30}, false},
    };
    for (const MainListCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_views.clear();
        MakeLayout(c.view.cx, c.view.cy);
        // A new layout starts in the split view, so the main-and-list view has to be chosen first.
        ASSERT_EQ(m_spLayout->SetSplitView(FALSE), S_OK);
        // Fired before any video is added, while there is no strip to show. The fold must be
        // remembered and applied when the first thumbnail arrives.
        if (c.collapse) zk::sim::FireEvent(Part(L"HideAndShow"), ZKEvent_Click);
        for (std::size_t i = 0; i < c.videos.size(); ++i)
            ASSERT_EQ(m_spLayout->AddVideoCtrl(Member(20002 + static_cast<DWORD>(i), c.videos[i])), S_OK);
        EXPECT_FALSE(Hidden(L"ViewFrame"));
        EXPECT_TRUE(Hidden(L"VideoSplitListFrame"));
        for (std::size_t i = 0; i < c.videos.size(); ++i) {
            EXPECT_EQ(Where(m_views[i]), c.where[i]) << i;
            // Mode 3 marks the main place and 2 a thumbnail; tiles of a shared split view get 1.
            EXPECT_EQ(com::QueryTo<ICFWatchMainVideoCtrl>(m_views[i].p())->GetViewMode(), i == 0 ? 3 : 2) << i;
        }
        const bool bStrip = c.videos.size() > 1;
        EXPECT_EQ(Hidden(L"BottomFrame"), !bStrip);
        EXPECT_EQ(Hidden(L"HideAndShow"), !bStrip);
        // With one video the strip is hidden and its geometry has no expected value, so the round
        // ends here and has to do its own teardown before going on.
        if (!bStrip) {
            m_spLayout->Destroy();
            m_spLayout = nullptr;
            m_spState->Destroy();
            continue;
        }
        EXPECT_EQ(Hidden(L"VideoScrollView"), c.collapse);
        EXPECT_EQ(Hidden(L"VideoListPanel"), c.collapse);
        EXPECT_EQ(SizeOf(Part(L"BottomFrame")).cx, c.strip.cx);
        EXPECT_EQ(SizeOf(Part(L"BottomFrame")).cy, c.strip.cy);
        EXPECT_EQ(SizeOf(Part(L"VideoScrollView")).cx, c.strip.cx);
        // Starts at a value that is neither TRUE nor FALSE. If the call left it untouched it would
        // read as scrolling, and the cases that expect none would fail.
        BOOL bScrolling = -1;
        com::QueryTo<IZKScrollView>(Part(L"VideoScrollView").p())->IsScrolling(&bScrolling);
        EXPECT_EQ(bScrolling != FALSE, c.scrolling);
        // The fold button at the strip's right edge: above it, or on its bottom edge collapsed.
        const RECT rcStrip = RectOf(Part(L"BottomFrame"));
        const RECT rcButton = RectOf(Part(L"HideAndShow"));
        const SIZE button = SizeOf(Part(L"HideAndShow"));
        EXPECT_EQ(rcStrip.bottom, c.view.cy) << "the strip stands at the bottom";
        EXPECT_EQ(rcButton.left, rcStrip.right - button.cx - 2);
        // In the 1000 x 700 case the open strip spans 600 to 700, so the button's lower edge is at
        // 596. Collapsed, that edge meets the strip's own at 700.
        EXPECT_EQ(rcButton.top, c.collapse ? rcStrip.bottom - button.cy : rcStrip.top - button.cy - 4);
        // The grey background on the control and the scroll bar.
        EXPECT_EQ(zk::sim::LookOf(com::QueryTo<IZKElement>(m_spLayout.p())).bkgColor, 0xCDCDCDu);
        CJMComPtr<IZKElement> spBar;
        com::QueryTo<IZKScrollView>(Part(L"VideoScrollView").p())->GetHScrollBar(&spBar);
        EXPECT_EQ(zk::sim::LookOf(spBar).bkgColor, 0xCDCDCDu);
        m_spLayout->Destroy();
        m_spLayout = nullptr;
        m_spState->Destroy();
    }
}

TEST_F(CFVideoLayoutCtrlTest, AWhiteboardMainVideoGivesTheParentItsTopPadding) {
    // Four different values, so that a side restored from the wrong field shows. They are set
    // before the layout exists, so these are the ones it finds on its parent.
    const RECT saved{3, 4, 5, 6};
    com::QueryTo<IZKElementLook>(m_spViewFrame.p())->SetPadding(&saved);
    MakeLayout();
    m_spLayout->SetSplitView(FALSE);
    ASSERT_EQ(m_spLayout->AddVideoCtrl(Member(20002)), S_OK);
    auto padding = [&] { return zk::sim::LookOf(m_spViewFrame).padding; };
    EXPECT_EQ(padding().top, 4) << "the saved padding";
    // The shared type takes the board to the front of the list, and so to the main place; the
    // whiteboard flag is what the padding is checked for.
    auto spBoard = Fake(20003, kViewTypeShared, SIZE{0, 0}, true);
    ASSERT_EQ(m_spLayout->AddVideoCtrl(spBoard), S_OK);
    EXPECT_EQ(Order(), (std::vector<DWORD>{20003, 20002}));
    EXPECT_EQ(padding().left, 0);
    EXPECT_EQ(padding().top, 36);
    EXPECT_EQ(padding().bottom, 0);
    // Removing the board makes the member video the main one again, and all four sides must come
    // back, not just the top.
    ASSERT_EQ(m_spLayout->DelVideoCtrl(spBoard), S_OK);
    EXPECT_EQ(padding().left, 3);
    EXPECT_EQ(padding().top, 4);
    EXPECT_EQ(padding().right, 5);
    EXPECT_EQ(padding().bottom, 6);
}

TEST_F(CFVideoLayoutCtrlTest, TheListByVideoTypeWithItsEvents) {
    MakeLayout();
    m_spLayout->SetSplitView(FALSE);
    // With no videos yet, the state frame is what the user sees.
    EXPECT_FALSE(zk::sim::StateOf(m_spState).hidden);
    struct Step {
        const char* what;
        std::function<HRESULT()> run;
        HRESULT hr;
        std::vector<DWORD> order;
        std::vector<std::string> events;
    };
    auto a = Member(20002), b = Member(20003);
    auto share = Fake(30002, kViewTypeShared), share2 = Fake(30003, kViewTypeShared);
    // A plain pointer for the step lambdas; m_spLayout keeps the object alive through all of them.
    ICFVideoLayoutCtrl* L = m_spLayout;
    // The steps run on one layout and each starts from the list the one before left, so they can't
    // be reordered. Event order is part of the check: a video that takes the main place is named
    // before "list", an appended one after it. Naming the current main video again returns E_FAIL
    // yet still raises "view", and replacing a video not held returns S_OK and changes nothing.
    const std::vector<Step> steps = {
        {"the first member video takes the main place", [&] { return L->AddVideoCtrl(a); }, S_OK, {20002},
         {"main 20002 3", "list"}},
        {"a second one is appended; the pair names the main video again", [&] { return L->AddVideoCtrl(b); }, S_OK,
         {20002, 20003}, {"list", "main 20002 3"}},
        {"a video held already", [&] { return L->AddVideoCtrl(b); }, E_FAIL, {20002, 20003}, {}},
        {"no video", [&] { return L->AddVideoCtrl(nullptr); }, E_FAIL, {20002, 20003}, {}},
        {"a share view goes in front", [&] { return L->AddVideoCtrl(share); }, S_OK, {30002, 20002, 20003},
         {"main 30002 3", "list"}},
        {"a second share view goes to the end", [&] { return L->AddVideoCtrl(share2); }, S_OK,
         {30002, 20002, 20003, 30003}, {"list"}},
        {"deleting the main video moves the others up", [&] { return L->DelVideoCtrl(share); }, S_OK,
         {20002, 20003, 30003}, {"main 20002 3", "list"}},
        {"a video not held", [&] { return L->DelVideoCtrl(share); }, E_FAIL, {20002, 20003, 30003}, {}},
        {"the main one again", [&] { return L->SetMainVideoCtrl(a); }, E_FAIL, {20002, 20003, 30003}, {"view"}},
        {"a swap names both", [&] { return L->SetMainVideoCtrl(share2); }, S_OK, {30003, 20003, 20002},
         {"main 20002 1", "main 30003 3", "view"}},
        {"a replacement takes the place", [&] { return L->ReplaceVideoCtrl(share2, share); }, S_OK,
         {30002, 20003, 20002}, {"main 30002 3", "list"}},
        {"replacing one not held", [&] { return L->ReplaceVideoCtrl(share2, share); }, S_OK, {30002, 20003, 20002}, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        m_events.seen.clear();
        EXPECT_EQ(s.run(), s.hr);
        EXPECT_EQ(Order(), s.order);
        EXPECT_EQ(m_events.seen, s.events);
    }
    EXPECT_TRUE(zk::sim::StateOf(m_spState).hidden) << "the state frame hides behind the videos";
    EXPECT_EQ(Where(share), "MainViewFrame#0 1000x600");
    EXPECT_EQ(Where(share2), "detached") << "the replaced view leaves the tree";
    // The last video gone: the layout hides and the state frame shows.
    L->DelVideoCtrl(share);
    L->DelVideoCtrl(a);
    m_events.seen.clear();
    EXPECT_EQ(L->DelVideoCtrl(b), S_OK);
    // No video is left to name as the main one, so the list event comes alone.
    EXPECT_EQ(m_events.seen, (std::vector<std::string>{"list"}));
    EXPECT_TRUE(zk::sim::StateOf(com::QueryTo<IZKElement>(L)).hidden);
    EXPECT_FALSE(zk::sim::StateOf(m_spState).hidden);
}

// In the split view the last video moves into the gap, so the tiles between keep their list
// positions. In the main-and-list view the rest shift up instead.
TEST_F(CFVideoLayoutCtrlTest, DeletingInTheSplitViewFillsThePlaceWithTheLast) {
    MakeLayout();
    for (DWORD i = 0; i < 5; ++i) m_spLayout->AddVideoCtrl(Member(20002 + i));
    m_events.seen.clear();
    ASSERT_EQ(m_spLayout->DelVideoCtrl(m_views[0]), S_OK);
    EXPECT_EQ(Order(), (std::vector<DWORD>{20006, 20003, 20004, 20005}));
    EXPECT_EQ(m_events.seen, (std::vector<std::string>{"main 20006 3", "list"}));
    // After the first deletion this video, 20005, is last in the list, so there is no gap to fill.
    ASSERT_EQ(m_spLayout->DelVideoCtrl(m_views[3]), S_OK) << "the last one goes from the end";
    EXPECT_EQ(Order(), (std::vector<DWORD>{20006, 20003, 20004}));
    // In the main-and-list view the others move up.
    m_spLayout->SetSplitView(FALSE);
    // This is 20006, now the main video. Shifting up gives 20003, 20004; filling from the end
    // would have given 20004, 20003, so the result tells the two rules apart.
    ASSERT_EQ(m_spLayout->DelVideoCtrl(m_views[4]), S_OK);
    EXPECT_EQ(Order(), (std::vector<DWORD>{20003, 20004}));
}

TEST_F(CFVideoLayoutCtrlTest, ClicksAndDoubleClicksOfTheVideos) {
    MakeLayout();
    auto a = Member(20002), b = Member(20003), c = Member(20004);
    for (auto* p : {a.p(), b.p(), c.p()}) m_spLayout->AddVideoCtrl(p);
    struct Step {
        const char* what;
        bool split;
        ICFVideoCtrl* target;
        DWORD msg;
        std::vector<DWORD> order;
        std::vector<std::string> events;
    };
    // A double-click asks for the other view by an event and leaves the mode as it is; the loop
    // below does the switching. Each step goes on from the order the previous one left.
    const Step steps[] = {
        {"a click in the split view does nothing", true, b, kMsgClick, {20002, 20003, 20004}, {}},
        {"a double-click on a tile makes it first and asks to leave the split view", true, c, kMsgDoubleClick,
         {20004, 20003, 20002}, {"main 20002 1", "main 20004 3", "view", "view split=0"}},
        {"a double-click on the first tile only asks", true, c, kMsgDoubleClick, {20004, 20003, 20002},
         {"view split=0"}},
        {"a click on the main video does nothing", false, c, kMsgClick, {20004, 20003, 20002}, {}},
        {"a double-click on a thumbnail does nothing", false, b, kMsgDoubleClick, {20004, 20003, 20002}, {}},
        {"a click on a thumbnail brings it to the main place", false, a, kMsgClick, {20002, 20003, 20004},
         {"main 20004 1", "main 20002 3", "view"}},
        {"a double-click on the main video asks for the split view", false, a, kMsgDoubleClick, {20002, 20003, 20004},
         {"view split=1"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Switches before the events are cleared, so whatever the switch itself raises is not
        // counted to the step.
        if (m_spLayout->IsSplitView() != (s.split ? TRUE : FALSE)) m_spLayout->SetSplitView(s.split ? TRUE : FALSE);
        m_events.seen.clear();
        Send(s.target, s.msg);
        EXPECT_EQ(Order(), s.order);
        EXPECT_EQ(m_events.seen, s.events);
    }
    // Events of a video the layout no longer holds are not heard.
    m_spLayout->DelVideoCtrl(b);
    m_events.seen.clear();
    Send(b, kMsgClick);
    EXPECT_TRUE(m_events.seen.empty());
}

TEST_F(CFVideoLayoutCtrlTest, SizesOverlaysNoticesAndTheLayoutFlag) {
    MakeLayout();
    auto own = Member(kSelf), a = Member(20002);
    m_spLayout->AddVideoCtrl(own);
    m_spLayout->AddVideoCtrl(a);
    // The own video under key 0; only member videos take sizes; an unchanged map lays out nothing.
    auto share = Fake(30002, kViewTypeShared);
    m_spLayout->AddVideoCtrl(share);
    m_spLayout->SetSplitView(FALSE);
    // Key 30002 belongs to the share view and is there to be ignored: its size must stay 0.
    const std::map<DWORD, SIZE> sizes = {{0, {640, 480}}, {20002, {1280, 720}}, {30002, {320, 240}}};
    ASSERT_EQ(m_spLayout->UpdateVideoSizes(&sizes), S_OK);
    SIZE got{};
    own->GetVideoSize(&got);
    EXPECT_EQ(got.cx, 640);
    a->GetVideoSize(&got);
    EXPECT_EQ(got.cx, 1280);
    EXPECT_EQ(share->videoSize.cx, 0);
    // The share view is in front, so the own video is thumbnail 0 and this one thumbnail 1. Its
    // width is 96 * 1280 / 720, rounded down.
    EXPECT_EQ(Where(a), "VideoListPanel#1 170x96");
    // The fake records each display mode it is given, so an unchanged count stands for a layout
    // pass that did not run.
    const std::size_t displayModes = share->displayModes.size();
    ASSERT_EQ(m_spLayout->UpdateVideoSizes(&sizes), S_OK);
    EXPECT_EQ(share->displayModes.size(), displayModes) << "no change, no layout";

    // Overlays only for exactly two member videos, asked for the first.
    std::vector<CJMComPtr<ICFVideoCtrl>> overlays;
    EXPECT_EQ(m_spLayout->GetOverlayCtrls(share, nullptr), E_FAIL);
    m_spLayout->GetOverlayCtrls(share, &overlays);
    EXPECT_TRUE(overlays.empty()) << "three videos";
    // Leaves exactly two member videos, with the own one first, which is the case where an overlay
    // is given.
    m_spLayout->DelVideoCtrl(share);
    m_spLayout->GetOverlayCtrls(a, &overlays);
    EXPECT_TRUE(overlays.empty()) << "not the first";
    m_spLayout->GetOverlayCtrls(own, &overlays);
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0].p(), static_cast<ICFVideoCtrl*>(a.p()));

    // Notices go to the first video only.
    auto board = Fake(30003, kViewTypeShared);
    m_spLayout->AddVideoCtrl(board);
    EXPECT_EQ(m_spLayout->NotifyMainVideoCtrl(0xCB, 32), S_OK);
    // The fake writes the notice in decimal, so 0xCB reads as 203.
    EXPECT_EQ(board->notices, (std::vector<std::string>{"203:32"}));

    // A double-click on the layout itself toggles its flag.
    auto* pLayout = static_cast<CCFVideoLayoutCtrl*>(m_spLayout.p());
    EXPECT_FALSE(pLayout->LayoutFlag());
    Send(com::QueryTo<IZKElement>(m_spLayout.p()), kMsgDoubleClick);
    EXPECT_TRUE(pLayout->LayoutFlag());
    m_spLayout->SetLayoutFlag(FALSE);
    EXPECT_FALSE(pLayout->LayoutFlag());

    // The main video's place follows the control's size.
    m_spWin->SetSize(800, 500);
    EXPECT_EQ(Where(board), "MainViewFrame#0 800x500");
}

TEST_F(CFVideoLayoutCtrlTest, TheFoldButtonReportsAndFolds) {
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> spReports;
    ASSERT_EQ(com::MakeObject(spReports), S_OK);
    // The recorder has to be registered before the first click, or that click's report would be
    // missed.
    Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, spReports->GetUnknown());
    MakeLayout();
    m_spLayout->SetSplitView(FALSE);
    m_spLayout->AddVideoCtrl(Member(20002));
    // The second video is needed: the strip and its button are hidden with just one.
    m_spLayout->AddVideoCtrl(Member(20003));
    auto* pLayout = static_cast<CCFVideoLayoutCtrl*>(m_spLayout.p());
    ASSERT_TRUE(zk::sim::Click(Part(L"HideAndShow")));
    EXPECT_TRUE(pLayout->ListCollapsed());
    EXPECT_EQ(zk::sim::StateOf(Part(L"HideAndShow")).face, 1);
    EXPECT_EQ(SizeOf(Part(L"BottomFrame")).cy, 30);
    ASSERT_TRUE(zk::sim::Click(Part(L"HideAndShow")));
    EXPECT_FALSE(pLayout->ListCollapsed());
    EXPECT_EQ(zk::sim::StateOf(Part(L"HideAndShow")).face, 0);
    EXPECT_EQ(SizeOf(Part(L"BottomFrame")).cy, 100);
    // One report for folding and one for unfolding, in that order. The check stands before the
    // next event is fired, so it covers just the two clicks.
    EXPECT_EQ(spReports->reports, (std::vector<std::wstring>{L"0X8004E61", L"0X8004E62"}));
    // The fold survives the split view.
    zk::sim::FireEvent(Part(L"HideAndShow"), ZKEvent_Click);
    m_spLayout->SetSplitView(TRUE);
    m_spLayout->SetSplitView(FALSE);
    EXPECT_TRUE(pLayout->ListCollapsed());
    EXPECT_EQ(SizeOf(Part(L"BottomFrame")).cy, 30);
}

TEST_F(CFVideoLayoutCtrlTest, ALayoutWithoutItsElementsPlacesNothing) {
    // Created from a layout without its frames: the routines give up, the list still works.
    MakeLayout();
    // One video needs panel 1 alone, yet the split layout wants all four panels before it places a
    // tile.
    Part(L"VSplitListPanel3")->Destroy();
    auto a = Member(20002);
    // Adding still succeeds: the list and the placement are separate, and a placement that gives
    // up does not undo the addition.
    EXPECT_EQ(m_spLayout->AddVideoCtrl(a), S_OK);
    EXPECT_EQ(Where(a), "detached") << "a missing panel places no tile";
    EXPECT_FALSE(Hidden(L"VideoSplitListFrame")) << "the frames switched before it gave up";
    // The same for the other view: without the strip's frame even the main video, which doesn't
    // stand in it, is not placed.
    Part(L"BottomFrame")->Destroy();
    m_spLayout->SetSplitView(FALSE);
    EXPECT_EQ(Where(a), "detached");
    EXPECT_EQ(Order(), (std::vector<DWORD>{20002}));
}

TEST_F(CFVideoLayoutCtrlTest, CreateFailsWithoutItsLayout) {
    // Points the layout alias at a folder that isn't there, so Create finds no layout to load.
    zk::sim::SetXtmlAlias(L"Folioxtml:", testing::TempDir() + "/no-layouts-here");
    // Built by hand, since MakeLayout asserts that Create succeeds.
    m_spLayout = Make<ICFVideoLayoutCtrl>();
    EXPECT_EQ(m_spLayout->Create(m_spViewFrame, nullptr), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|CFVideo", L"[CCFVideoLayoutCtrl::Create]Create eror."));
    // Cleared here so that the fixture's destructor doesn't call Destroy on a layout whose Create
    // failed.
    m_spLayout = nullptr;
}

}  // namespace
}  // namespace folio::test
