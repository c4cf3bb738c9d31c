// The watched shared screen: the loading view by share type and name, the tool panel by mode,
// state and the held-hidden flag, the one-to-one toggle and its cursors, the discussion panel,
// the messages and the teardown.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "base/ZKHelpers.h"
#include "zk/ZKElementLook.h"

namespace folio::test {
namespace {

constexpr DWORD kGroup = 30001;
constexpr DWORD kSharer = 20003;
constexpr wchar_t kHandFile[] = L"Folio\\Screen\\hand.cur";
constexpr wchar_t kFistFile[] = L"Folio\\Screen\\fist.cur";

bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class WatchSubVideoCtrlTest : public WindowFixture {
protected:
    WatchSubVideoCtrlTest() { m_spCtrl = MakeBuilt(1); }
    ~WatchSubVideoCtrlTest() override {
        if (m_spCtrl) m_spCtrl->Destroy();
    }
    CJMComPtr<ICFWatchSubVideoCtrl> MakeBuilt(DWORD dwChatType) {
        CJMComPtr<ICFWatchSubVideoCtrl> sp = Make<ICFWatchSubVideoCtrl>();
        EXPECT_EQ(sp->Create(nullptr, nullptr), S_OK);
        sp->SetChatInfo(kGroup, dwChatType);
        return sp;
    }
    CJMComPtr<IJMData> Info(const wchar_t* pszName, std::optional<DWORD> shareType) {
        CJMComPtr<IJMData> sp = Util::Data::NewData();
        if (pszName != nullptr) sp->SetString("strUserName", pszName);
        if (shareType) sp->SetDWord("dwShareType", *shareType);
        return sp;
    }
    CJMComPtr<IZKElement> Child(DWORD i) {
        CJMComPtr<IZKElement> sp;
        com::QueryTo<IZKElement>(m_spCtrl.p())->GetChild(i, &sp);
        return sp;
    }

    CJMComPtr<ICFWatchSubVideoCtrl> m_spCtrl;
};

TEST_F(WatchSubVideoCtrlTest, TheLoadingViewByShareTypeAndName) {
    struct Case {
        const char* what;
        const wchar_t* name;
        std::optional<DWORD> shareType;
        bool nullInfo;
        std::wstring tip, sharing;
        bool docPicture;
    };
    const Case cases[] = {
        {"whiteboard", L"Bea", 4, false, L"Bea Folio_SingleWBoard_Loading", L"Conference_Info_Sharing_WhiteBoard", false},
        {"screen", L"Bea", 1, false, L"Bea Folio_ShareScreen_Loading", L"Conference_Info_Sharing_Screen", false},
        {"document", L"Bea", 3, false, L"Bea Folio_Loading", L"Conference_Info_Sharing", true},
        {"another type shows no name", L"Bea", 2, false, L"Folio_Other_Loading", L"Conference_Info_Sharing", false},
        {"no name", nullptr, 4, false, L" Folio_SingleWBoard_Loading", L"Conference_Info_Sharing_WhiteBoard", false},
        {"no type is a screen", L"Bea", std::nullopt, false, L"Bea Folio_ShareScreen_Loading",
         L"Conference_Info_Sharing_Screen", false},
        {"no info at all", nullptr, std::nullopt, true, L" Folio_ShareScreen_Loading", L"Conference_Info_Sharing_Screen",
         false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(m_spCtrl->SetVideoState(0, nullptr), S_OK);
        ASSERT_EQ(m_spCtrl->SetVideoState(1, c.nullInfo ? nullptr : Info(c.name, c.shareType).p()), S_OK) << c.what;
        EXPECT_EQ(State(m_spCtrl, L"LoadingTip").text, c.tip) << c.what;
        EXPECT_EQ(State(m_spCtrl, L"info_sharing").text, c.sharing) << c.what;
        EXPECT_EQ(State(m_spCtrl, L"LoadingImageDoc").hidden, !c.docPicture) << c.what;
        EXPECT_EQ(State(m_spCtrl, L"LoadingImageScreen").hidden, c.docPicture) << c.what;
        EXPECT_TRUE(State(m_spCtrl, L"LoadingView").visible) << c.what;
        EXPECT_FALSE(State(m_spCtrl, L"PictureArea").visible) << c.what;
    }
    // The first frame: the picture instead of the loading view; the same state again is no change.
    ASSERT_EQ(m_spCtrl->SetVideoState(2, nullptr), S_OK);
    EXPECT_TRUE(State(m_spCtrl, L"PictureArea").visible);
    EXPECT_FALSE(State(m_spCtrl, L"LoadingView").visible);
    EXPECT_EQ(m_spCtrl->SetVideoState(2, nullptr), S_OK);
    EXPECT_FALSE(State(m_spCtrl, L"UserInfoPanel").hidden) << "child 1 is never hidden";
}

TEST_F(WatchSubVideoCtrlTest, TheToolPanelShowsOnlyInTheMainPlaceWhileShowingAndNotHeldHidden) {
    for (INT nMode : {1, 2, 3}) {
        for (INT nState : {0, 1, 2}) {
            for (BOOL bHeld : {FALSE, TRUE}) {
                CJMComPtr<ICFWatchSubVideoCtrl> sp = MakeBuilt(1);
                CJMComPtr<IZKElement> spPanel = Find(sp, L"ToolPanel");
                spPanel->SetHidden(FALSE);  // as if it had shown itself
                sp->SetToolPanelHidden(bHeld);
                sp->SetVideoState(nState, nullptr);
                sp->SetViewMode(nMode);
                spPanel->SetHidden(FALSE);
                sp->SetToolPanelHidden(bHeld);  // runs the update once more in the final state
                const bool bOn = nMode == 3 && nState == 2 && !bHeld;
                const std::string what = "mode " + std::to_string(nMode) + ", state " + std::to_string(nState) +
                                         (bHeld ? ", held hidden" : "");
                EXPECT_EQ(zk::sim::LookOf(spPanel).autoShow, bOn) << what;
                EXPECT_EQ(zk::sim::StateOf(spPanel).hidden, !bOn) << what << ": off means hidden";
                const RECT padding = Look(sp, L"VideoFrame").padding;
                EXPECT_EQ(padding.left, nMode == 3 ? 0 : 1) << what;
                EXPECT_EQ(padding.bottom, nMode == 3 ? 0 : 1) << what;
                sp->Destroy();
            }
        }
    }
    // Another mode leaves the padding alone and the panel off.
    ASSERT_EQ(m_spCtrl->SetViewMode(2), S_OK);
    ASSERT_EQ(m_spCtrl->SetViewMode(7), S_OK);
    EXPECT_EQ(m_spCtrl->GetViewMode(), 7);
    EXPECT_EQ(Look(m_spCtrl, L"VideoFrame").padding.left, 1);
    EXPECT_FALSE(Look(m_spCtrl, L"ToolPanel").autoShow);
}

TEST_F(WatchSubVideoCtrlTest, GoingIdleRemovesTheBackground) {
    CJMComPtr<IZKBkgDraw> spDraw;
    ASSERT_TRUE(CreateBkgDraw(&spDraw));
    CJMComPtr<IZKElement> spOwn = com::QueryTo<IZKElement>(m_spCtrl.p());
    com::QueryTo<IZKElementLook>(spOwn.p())->SetBkgDraw(spDraw);
    m_spCtrl->SetVideoState(2, nullptr);
    EXPECT_TRUE(zk::sim::LookOf(spOwn).hasBkgDraw);
    m_spCtrl->SetVideoState(0, nullptr);
    EXPECT_FALSE(zk::sim::LookOf(spOwn).hasBkgDraw);
}

TEST_F(WatchSubVideoCtrlTest, TheDiscussionPanelShowsInDiscussionsWhileShowing) {
    for (DWORD dwChatType : {1u, 3u}) {
        CJMComPtr<ICFWatchSubVideoCtrl> sp = MakeBuilt(dwChatType);
        sp->SetVideoState(1, nullptr);
        EXPECT_TRUE(State(sp, L"DiscussPanel").hidden);
        EXPECT_FALSE(Look(sp, L"DiscussPanel").autoShow);
        sp->SetVideoState(2, nullptr);
        EXPECT_EQ(State(sp, L"DiscussPanel").hidden, dwChatType != 3) << dwChatType;
        EXPECT_TRUE(Look(sp, L"DiscussPanel").autoShow) << dwChatType;
        sp->SetVideoState(0, nullptr);
        EXPECT_TRUE(State(sp, L"DiscussPanel").hidden);
        sp->Destroy();
    }
}

TEST_F(WatchSubVideoCtrlTest, TheOneToOneToggleRaisesOneEventPerChange) {
    EventRecorder events;
    events.Watch(m_spCtrl, {kViewEvt_OneToOne});
    ASSERT_EQ(m_spCtrl->SetOneToOne(TRUE), S_OK);
    EXPECT_TRUE(events.All().empty()) << "a new control is one-to-one already";
    ASSERT_EQ(m_spCtrl->SetOneToOne(FALSE), S_OK);
    ASSERT_EQ(events.All().size(), 1u);
    EXPECT_EQ(events.All()[0].bOneToOne, FALSE);
    EXPECT_EQ(State(m_spCtrl, L"OneToOne").face, 1);
    EXPECT_EQ(zk::sim::LookOf(Child(0)).cursor, L"arrow");
    ASSERT_EQ(m_spCtrl->SetOneToOne(FALSE), S_OK);
    EXPECT_EQ(events.All().size(), 1u);
    // A click on the check button toggles back.
    ASSERT_TRUE(zk::sim::FireEvent(Find(m_spCtrl, L"OneToOne"), ZKEvent_Click));
    ASSERT_EQ(events.All().size(), 2u);
    EXPECT_EQ(events.All()[1].bOneToOne, TRUE);
    EXPECT_EQ(State(m_spCtrl, L"OneToOne").face, 0);
    EXPECT_TRUE(EndsWith(zk::sim::LookOf(Child(0)).cursor, kHandFile));
}

TEST_F(WatchSubVideoCtrlTest, PressAndReleasePanOnlyOneToOneWhileShowing) {
    Send(m_spCtrl, 105);
    EXPECT_EQ(zk::sim::CurrentCursorFile(), L"") << "not showing yet";
    m_spCtrl->SetVideoState(2, nullptr);
    Send(m_spCtrl, 105);
    EXPECT_TRUE(EndsWith(zk::sim::CurrentCursorFile(), kFistFile));
    Send(m_spCtrl, 106);
    EXPECT_TRUE(EndsWith(zk::sim::CurrentCursorFile(), kHandFile));
    zk::sim::ResetCursor();
    m_spCtrl->SetOneToOne(FALSE);
    Send(m_spCtrl, 105);
    EXPECT_EQ(zk::sim::CurrentCursorFile(), L"") << "one-to-one off: the cursor stays";
}

TEST_F(WatchSubVideoCtrlTest, WithoutTheCursorServiceTheHandlesStayEmpty) {
    zk::sim::SetCursorServiceAvailable(false);
    CJMComPtr<ICFWatchSubVideoCtrl> sp = MakeBuilt(1);
    zk::sim::SetCursorServiceAvailable(true);
    sp->SetVideoState(2, nullptr);
    Send(sp, 105);
    EXPECT_EQ(zk::sim::CurrentCursorFile(), L"");
    sp->Destroy();
}

TEST_F(WatchSubVideoCtrlTest, ClicksOutsideTheMainPlaceAndDoubleClicksAreRaised) {
    EventRecorder events;
    events.Watch(m_spCtrl, {kViewEvt_Click, kViewEvt_DoubleClick});
    Send(m_spCtrl, 109);
    EXPECT_TRUE(events.Numbers().empty()) << "the main place raises no click";
    Send(m_spCtrl, 113);
    m_spCtrl->SetViewMode(2);
    Send(m_spCtrl, 109);
    EXPECT_EQ(events.Numbers(), (std::vector<DWORD>{kViewEvt_DoubleClick, kViewEvt_Click}));
}

TEST_F(WatchSubVideoCtrlTest, TheCursorQueryIsAnsweredOnlyForTheControlItself) {
    m_spCtrl->SetOneToOne(FALSE);
    Sent sent = Send(m_spCtrl, 1108, 1);
    EXPECT_FALSE(sent.handled) << "answered and passed on";
    EXPECT_TRUE(EndsWith(zk::sim::LookOf(Child(0)).cursor, kHandFile));
    Send(m_spCtrl, 1108, 0);
    EXPECT_EQ(zk::sim::LookOf(Child(0)).cursor, L"arrow");
    sent = Send(Child(0), 1108, 1);
    EXPECT_EQ(sent.hr, E_FAIL);
    EXPECT_TRUE(sent.handled) << "not passed on";
    EXPECT_EQ(zk::sim::LookOf(Child(0)).cursor, L"arrow");
}

TEST_F(WatchSubVideoCtrlTest, ItHostsItsToolPanelUntilItsDestruction) {
    zk::sim::ElementLook look = zk::sim::LookOf(Child(3));
    EXPECT_TRUE(look.hasAutoShowHost);
    EXPECT_TRUE(look.autoShowCallBack);
    CJMComPtr<IZKElement> spPanel = Child(3);
    ASSERT_EQ(m_spCtrl->Destroy(), S_OK);
    look = zk::sim::LookOf(spPanel);
    EXPECT_FALSE(look.hasAutoShowHost);
    EXPECT_FALSE(look.autoShowCallBack);
    m_spCtrl = nullptr;
}

TEST_F(WatchSubVideoCtrlTest, TheNameAndTheViewsBase) {
    keelson::sim::SetGroupMemShowName(kGroup, kSharer, L"Bea");
    ASSERT_EQ(m_spCtrl->SetUin(kSharer), S_OK);
    EXPECT_EQ(State(m_spCtrl, L"UserNameStatic").text, L"Bea");
    ASSERT_EQ(m_spCtrl->SetUin(0), S_OK);
    EXPECT_EQ(State(m_spCtrl, L"UserNameStatic").text, L"Bea") << "0 only stores the number";
    DWORD dwUin = 1;
    m_spCtrl->GetUin(&dwUin);
    EXPECT_EQ(dwUin, 0u);
    std::vector<CJMComPtr<IZKElement>> overlay;
    ASSERT_EQ(m_spCtrl->GetOverlayElements(&overlay), S_OK);
    ASSERT_EQ(overlay.size(), 2u);
    EXPECT_EQ(zk::sim::StateOf(overlay[0]).name, L"ToolPanel");
    EXPECT_EQ(zk::sim::StateOf(overlay[1]).name, L"UserInfoPanel");
    DWORD dwType = 0;
    m_spCtrl->GetVideoType(&dwType);
    EXPECT_EQ(dwType, kViewTypeShared);
    SIZE size{5, 5};
    m_spCtrl->GetVideoSize(&size);
    EXPECT_EQ(size.cx, 0);
    // Without its label the name fails.
    Find(m_spCtrl, L"UserNameStatic")->Destroy();
    EXPECT_EQ(m_spCtrl->SetUin(kSharer), E_FAIL);
}

}  // namespace
}  // namespace folio::test
