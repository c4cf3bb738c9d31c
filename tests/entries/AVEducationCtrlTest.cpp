// The feature-introduction bubble and its manager: the window built from its layout, its
// style, texts and closes; the manager's anchors, placement, 15 s close, button and the one
// sequence per manager.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "HostFixture.h"
#include "base/CoreUtil.h"
#include "entries/education/AVEducationCtrl.h"
#include "entries/education/AVEducationCtrlMgr.h"
#include "hearth/JMBSTR.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;

constexpr LPCWSTR kDiscAnchor = L"{EA6AF8BD-E52D-4E62-BF64-07EFE1446B72}";
constexpr LPCWSTR kBuddyAnchor = L"{E2A2BE5A-ED5F-4B2E-BC4A-54A90073783B}";

std::string SourceDir() {
    const char* dir = std::getenv("FOLIO_SOURCE_DIR");
    return dir != nullptr ? dir : FOLIO_TEST_SOURCE_DIR;
}

class AVEducationCtrlTest : public HostFixture {
public:
    AVEducationCtrlTest() {
        zk::sim::ResetElements();
        zk::sim::SetXtmlAlias(L"Folioxtml:", SourceDir() + "/res/xtml");
        m_spChat = zk::sim::NewFrame(L"ChatFrame");
        m_spToolbar = zk::sim::NewFrame(L"Toolbar", m_spChat);
    }
    ~AVEducationCtrlTest() override {
        zk::sim::ResetElements();
        zk::sim::SetXtmlAlias(L"Folioxtml:", "");
    }

    // A toolbar item of the chat frame at the rectangle (device pixels).
    CJMComPtr<IZKElement> AddAnchor(LPCWSTR pszName, RECT rc) {
        CJMComPtr<IZKElement> spItem = zk::sim::NewTypedElement(L"button", pszName, m_spToolbar);
        spItem->SetRect(&rc);
        return spItem;
    }
    static CJMComPtr<IZKElement> Part(IUnknown* pBubble, LPCWSTR pszName) {
        return zk::sim::FindElement(com::QueryTo<IZKElement>(pBubble), pszName);
    }

    CJMComPtr<IZKFrame> m_spChat;
    CJMComPtr<IZKFrame> m_spToolbar;
};

// --- the bubble window --------------------------------------------------------------------

TEST_F(AVEducationCtrlTest, BubbleIsTheWindowItsLayoutBuilt) {
    CJMComPtr<IAVEducationCtrl> spBubble;
    ASSERT_TRUE(Util::Core::CreateObject(CLSID_AVEducationCtrl, com::IidOf<IAVEducationCtrl>(), spBubble.ppv()));
    ASSERT_EQ(spBubble->CreatePopup(nullptr), S_OK);
    CJMComPtr<IZKElement> spWin = com::QueryTo<IZKElement>(spBubble.p());
    ASSERT_TRUE(spWin);
    EXPECT_EQ(zk::sim::StateOf(spWin).name, L"EducationWin");

    CJMBSTR bsTitle(L"Share a presentation"), bsText(L"Pick a file"), bsOper(L"Got it"), bsIcon(L"res:icon.png");
    spBubble->SetTitle(bsTitle);
    spBubble->SetAbstract(bsText);
    spBubble->SetOperText(bsOper);
    spBubble->SetIcon(bsIcon);
    EXPECT_EQ(zk::sim::StateOf(Part(spBubble, L"Title")).text, L"Share a presentation");
    EXPECT_EQ(zk::sim::StateOf(Part(spBubble, L"Abstract")).text, L"Pick a file");
    EXPECT_EQ(zk::sim::StateOf(Part(spBubble, L"Oper")).text, L"Got it");
    EXPECT_EQ(zk::sim::StateOf(Part(spBubble, L"Icon")).image, L"res:icon.png");
}

TEST_F(AVEducationCtrlTest, StyleSetsBackgroundAndMarginsOnlyWhenItChanges) {
    CJMComPtr<IAVEducationCtrl> spBubble;
    ASSERT_TRUE(Util::Core::CreateObject(CLSID_AVEducationCtrl, com::IidOf<IAVEducationCtrl>(), spBubble.ppv()));
    ASSERT_EQ(spBubble->CreatePopup(nullptr), S_OK);
    CJMComPtr<IZKElement> spInner = Part(spBubble, L"InnerFrame");
    RECT margins{};

    spBubble->SetBubbleStyle(0);  // the style it has: nothing applied
    EXPECT_EQ(zk::sim::PopupStateOf(com::QueryTo<IZKElement>(spBubble.p())).bkImage, L"");

    spBubble->SetBubbleStyle(1);
    EXPECT_EQ(zk::sim::PopupStateOf(com::QueryTo<IZKElement>(spBubble.p())).bkImage,
              L"Foliores:Conference\\EducationCtrl\\bubblebkg.gft");
    spInner->GetMargins(&margins);
    EXPECT_EQ(margins.left, 8);
    EXPECT_EQ(margins.top, 22);
    EXPECT_EQ(margins.right, 14);
    EXPECT_EQ(margins.bottom, 14);

    spBubble->SetBubbleStyle(0);
    spInner->GetMargins(&margins);
    EXPECT_EQ(margins.top, 14);
}

TEST_F(AVEducationCtrlTest, CloseBoxEscapeAndItsOwnMessageCloseIt) {
    struct Case {
        const char* name;
        void (*act)(IZKElement* pWin);
        bool closes;
    } cases[] = {
        {"close box", [](IZKElement* pWin) { zk::sim::Click(zk::sim::FindElement(pWin, L"Close")); }, true},
        {"escape", [](IZKElement* pWin) { zk::sim::SendMessage(pWin, 203, 27); }, true},
        {"another key", [](IZKElement* pWin) { zk::sim::SendMessage(pWin, 203, 13); }, false},
        {"message 1003", [](IZKElement* pWin) { zk::sim::SendMessage(pWin, 1003, 0); }, true},
        {"another message", [](IZKElement* pWin) { zk::sim::SendMessage(pWin, 1004, 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJMComPtr<IAVEducationCtrl> spBubble;
        ASSERT_TRUE(Util::Core::CreateObject(CLSID_AVEducationCtrl, com::IidOf<IAVEducationCtrl>(), spBubble.ppv()));
        ASSERT_EQ(spBubble->CreatePopup(nullptr), S_OK);
        spBubble->Show(TRUE);
        CJMComPtr<IZKElement> spWin = com::QueryTo<IZKElement>(spBubble.p());
        c.act(spWin);
        EXPECT_EQ(zk::sim::StateOf(spWin).destroyed, c.closes);
    }
}

TEST_F(AVEducationCtrlTest, OperButtonRaisesTheWindowEvent) {
    CJMComPtr<IAVEducationCtrl> spBubble;
    ASSERT_TRUE(Util::Core::CreateObject(CLSID_AVEducationCtrl, com::IidOf<IAVEducationCtrl>(), spBubble.ppv()));
    ASSERT_EQ(spBubble->CreatePopup(nullptr), S_OK);
    struct CCounter {
        int n = 0;
        HRESULT OnOper(IJMData*) {
            ++n;
            return S_OK;
        }
    } counter;
    CZKEventListenerHelper<CCounter> helper(&counter);
    ASSERT_TRUE(helper.AddParamEventListener(com::QueryTo<IZKElement>(spBubble.p()), kEducationOperEvent,
                                             &CCounter::OnOper));
    spBubble->Show(TRUE);
    zk::sim::Click(Part(spBubble, L"Oper"));
    EXPECT_EQ(counter.n, 1);
    EXPECT_FALSE(zk::sim::StateOf(com::QueryTo<IZKElement>(spBubble.p())).destroyed);
}

TEST_F(AVEducationCtrlTest, MissingLayoutFailsTheCreation) {
    zk::sim::SetXtmlAlias(L"Folioxtml:", SourceDir() + "/no-such-folder");
    CJMComPtr<IAVEducationCtrl> spBubble;
    ASSERT_TRUE(Util::Core::CreateObject(CLSID_AVEducationCtrl, com::IidOf<IAVEducationCtrl>(), spBubble.ppv()));
    EXPECT_EQ(spBubble->CreatePopup(nullptr), E_FAIL);
    EXPECT_FALSE(com::QueryTo<IZKElement>(spBubble.p()));

    CAVEducationCtrlMgr mgr;  // the sequence then ends with nothing shown
    AddAnchor(kDiscAnchor, RECT{0, 0, 100, 30});
    mgr.SetTarget(m_spChat, TRUE);
    mgr.StartIfIdle();
    EXPECT_FALSE(mgr.IsShowing());
    EXPECT_EQ(mgr.Bubble(), nullptr);
}

// --- the manager --------------------------------------------------------------------------

TEST_F(AVEducationCtrlTest, FirstBubbleSitsCentredUnderItsAnchor) {
    struct Case {
        const char* name;
        BOOL bDiscussion;
        LPCWSTR pszAnchor;
        RECT rc;
        int nDpi;
        LONG x, y;
    } cases[] = {
        {"discussion, 100 wide", TRUE, kDiscAnchor, {300, 10, 400, 40}, 100, 230, 36},
        {"buddy, 100 wide", FALSE, kBuddyAnchor, {300, 10, 400, 40}, 100, 230, 36},
        {"150 % scale, unscaled first", TRUE, kDiscAnchor, {450, 15, 600, 60}, 150, 230, 36},
        {"odd difference rounds toward 0", TRUE, kDiscAnchor, {0, 0, 101, 20}, 100, -69, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zk::sim::ResetElements();
        m_spChat = zk::sim::NewFrame(L"ChatFrame");
        m_spToolbar = zk::sim::NewFrame(L"Toolbar", m_spChat);
        zk::sim::SetDPIScale(c.nDpi);
        AddAnchor(c.pszAnchor, c.rc);
        CAVEducationCtrlMgr mgr;
        mgr.SetTarget(m_spChat, c.bDiscussion);
        EXPECT_TRUE(mgr.CheckFirstCtrlStateOK());
        mgr.StartIfIdle();
        ASSERT_TRUE(mgr.IsShowing());
        CJMComPtr<IZKElement> spWin = com::QueryTo<IZKElement>(mgr.Bubble());
        const zk::sim::PopupState state = zk::sim::PopupStateOf(spWin);
        EXPECT_EQ(state.x, c.x);
        EXPECT_EQ(state.y, c.y);
        EXPECT_EQ(state.updates, 1);
        EXPECT_FALSE(state.updating);
        EXPECT_TRUE(zk::sim::StateOf(spWin).visible);
        EXPECT_EQ(zk::sim::StateOf(Part(mgr.Bubble(), L"Title")).text, L"IDS_Education_TiTle_PPT");
        EXPECT_EQ(zk::sim::StateOf(Part(mgr.Bubble(), L"Abstract")).text, L"IDS_Education_Text_PPT");
        EXPECT_EQ(zk::sim::StateOf(Part(mgr.Bubble(), L"Oper")).text, L"IDS_Education_Button_Over");
        EXPECT_EQ(zk::sim::StateOf(Part(mgr.Bubble(), L"Icon")).image, L"Foliores:Conference\\EducationCtrl\\Icon_PPT.png");
    }
}

TEST_F(AVEducationCtrlTest, MissingHiddenOrWrongKindOfAnchorShowsNothing) {
    struct Case {
        const char* name;
        LPCWSTR pszAnchor;  // null: none
        bool hidden;
        bool enabled;
        BOOL bDiscussion;
        bool ready;
    } cases[] = {
        {"no anchor", nullptr, false, true, TRUE, false},
        {"hidden anchor", kDiscAnchor, true, true, TRUE, false},
        {"buddy anchor in a discussion", kBuddyAnchor, false, true, TRUE, false},
        {"disabled anchor: not ready, still shown", kDiscAnchor, false, false, TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zk::sim::ResetElements();
        m_spChat = zk::sim::NewFrame(L"ChatFrame");
        m_spToolbar = zk::sim::NewFrame(L"Toolbar", m_spChat);
        if (c.pszAnchor != nullptr) {
            CJMComPtr<IZKElement> spAnchor = AddAnchor(c.pszAnchor, RECT{0, 0, 100, 30});
            spAnchor->SetHidden(c.hidden ? TRUE : FALSE);
            spAnchor->SetEnabled(c.enabled ? TRUE : FALSE);
        }
        CAVEducationCtrlMgr mgr;
        mgr.SetTarget(m_spChat, c.bDiscussion);
        EXPECT_EQ(mgr.CheckFirstCtrlStateOK() != FALSE, c.ready);
        mgr.StartIfIdle();
        const bool shown = c.pszAnchor != nullptr && !c.hidden && c.pszAnchor == kDiscAnchor;
        EXPECT_EQ(mgr.IsShowing() != FALSE, shown);
        EXPECT_EQ(zk::sim::OpenWindows().size(), shown ? 1u : 0u) << "no window is left open";
    }
}

TEST_F(AVEducationCtrlTest, ClosesAfterFifteenSecondsAndNeverStartsAgain) {
    AddAnchor(kDiscAnchor, RECT{0, 0, 100, 30});
    CAVEducationCtrlMgr mgr;
    EXPECT_FALSE(mgr.CheckFirstCtrlStateOK()) << "no target yet";
    mgr.StartIfIdle();
    EXPECT_FALSE(mgr.IsShowing()) << "no target yet";
    mgr.SetTarget(m_spChat, TRUE);
    mgr.StartIfIdle();
    ASSERT_TRUE(mgr.IsShowing());
    CJMComPtr<IZKElement> spWin = com::QueryTo<IZKElement>(mgr.Bubble());

    Advance(14999);
    EXPECT_TRUE(mgr.IsShowing());
    Advance(1);
    EXPECT_FALSE(mgr.IsShowing());
    EXPECT_TRUE(zk::sim::StateOf(spWin).destroyed);
    EXPECT_EQ(mgr.Bubble(), nullptr);

    EXPECT_FALSE(mgr.CheckFirstCtrlStateOK()) << "started once";
    mgr.StartIfIdle();
    EXPECT_FALSE(mgr.IsShowing());
    EXPECT_TRUE(zk::sim::OpenWindows().empty());
}

TEST_F(AVEducationCtrlTest, ButtonEscapeTargetLossAndCloseEndTheSequence) {
    struct Case {
        const char* name;
        void (*act)(AVEducationCtrlTest& t, CAVEducationCtrlMgr& mgr);
    } cases[] = {
        {"button: the last bubble is 1",
         [](AVEducationCtrlTest&, CAVEducationCtrlMgr& mgr) { zk::sim::Click(Part(mgr.Bubble(), L"Oper")); }},
        {"escape",
         [](AVEducationCtrlTest&, CAVEducationCtrlMgr& mgr) {
             zk::sim::SendMessage(com::QueryTo<IZKElement>(mgr.Bubble()), 203, 27);
         }},
        {"chat frame destroyed", [](AVEducationCtrlTest& t, CAVEducationCtrlMgr&) { t.m_spChat->Destroy(); }},
        {"owner's close", [](AVEducationCtrlTest&, CAVEducationCtrlMgr& mgr) { EXPECT_TRUE(mgr.Close()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zk::sim::ResetElements();
        m_spChat = zk::sim::NewFrame(L"ChatFrame");
        m_spToolbar = zk::sim::NewFrame(L"Toolbar", m_spChat);
        AddAnchor(kDiscAnchor, RECT{0, 0, 100, 30});
        CAVEducationCtrlMgr mgr;
        mgr.SetTarget(m_spChat, TRUE);
        mgr.StartIfIdle();
        ASSERT_TRUE(mgr.IsShowing());
        CJMComPtr<IZKElement> spWin = com::QueryTo<IZKElement>(mgr.Bubble());
        c.act(*this, mgr);
        EXPECT_FALSE(mgr.IsShowing());
        EXPECT_EQ(mgr.Bubble(), nullptr);
        EXPECT_TRUE(zk::sim::StateOf(spWin).destroyed);
        Advance(15000);  // the timer finds nothing to close
        EXPECT_FALSE(mgr.IsShowing());
    }
}

TEST_F(AVEducationCtrlTest, ManagerGoneBeforeItsTimerLeavesNothingBehind) {
    AddAnchor(kDiscAnchor, RECT{0, 0, 100, 30});
    CJMComPtr<IZKElement> spWin;
    {
        CAVEducationCtrlMgr mgr;
        mgr.SetTarget(m_spChat, TRUE);
        mgr.StartIfIdle();
        spWin = com::QueryTo<IZKElement>(mgr.Bubble());
    }
    Advance(15000);  // no timer of the gone manager fires
    m_spChat->Destroy();
    EXPECT_EQ(zk::sim::ListenersOf(m_spChat).destroy, 0u);
    ASSERT_TRUE(spWin);
    EXPECT_EQ(zk::sim::ListenersOf(spWin).events, 0u);
}

}  // namespace
