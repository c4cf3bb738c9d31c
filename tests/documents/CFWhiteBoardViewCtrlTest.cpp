// The whiteboard view made through the host core: its buttons' listener, the exit and the
// view-mode request it fires, the view-mode and user-panel layout by the own account, the
// member's name and the click of the compact forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WhiteBoardCtrls.h"
#include "window/WindowFixture.h"
#include "zk/DPIScale.h"
#include "zk/ZKText.h"

namespace {

// The two accounts differ so that a test can make the shown whiteboard the own one or another
// member's, and the two room numbers differ so that a group is not mistaken for a discussion.
constexpr DWORD kSelf = 10001;
constexpr DWORD kOther = 20002;
constexpr DWORD kGroup = 30001;
constexpr DWORD kDiscussion = 40001;

// Each test begins with a created view whose three events all land in m_fired, in the order they
// were fired. The own account is set before the view is made, because the layout compares the
// member with it.
class CFWhiteBoardViewCtrlTest : public folio::test::WindowFixture {
protected:
    CFWhiteBoardViewCtrlTest() {
        keelson::sim::SetSelfUin(kSelf);
        m_spView = Make<ICFWhiteBoardViewCtrl>();
        // A constructor cannot use the ASSERT macros, since they return from the function, so a
        // failed creation is only recorded here and the test body still runs.
        EXPECT_EQ(m_spView->Create(nullptr, nullptr), S_OK);
        m_helper.AddEventListener(com::QueryTo<IZKElement>(m_spView.p()), kWBoardViewEvt_Show,
                                  &CFWhiteBoardViewCtrlTest::OnFired);
        m_helper.AddEventListener(com::QueryTo<IZKElement>(m_spView.p()), kWBoardViewEvt_ViewModeChanging,
                                  &CFWhiteBoardViewCtrlTest::OnFired);
        m_helper.AddEventListener(com::QueryTo<IZKElement>(m_spView.p()), kViewEvt_Click,
                                  &CFWhiteBoardViewCtrlTest::OnFired);
    }
    // The listeners hold this fixture, so they are taken off while both the view and m_fired still
    // exist.
    ~CFWhiteBoardViewCtrlTest() override { m_helper.RemoveAllListeners(); }

    bool Hidden(const std::wstring& name) { return State(m_spView, name).hidden; }
    std::wstring Attr(const std::wstring& name, const std::wstring& attr) {
        return zk::sim::AttributeOf(Find(m_spView, name), attr);
    }

public:
    // One event as the listener saw it. An nValue of -1 means that neither field was found in the
    // bag, or that there was no bag at all, which bBag tells apart.
    struct Fired {
        DWORD dwEvent = 0;
        bool bBag = false;
        INT nValue = -1;  // "bWhiteBoardShow" or "nMode"
    };
    HRESULT OnFired(DWORD dwEvent, IZKElement*, IJMData* pData) {
        Fired f{dwEvent, pData != nullptr, -1};
        if (pData != nullptr) {
            // The bool goes through a local and is copied only on success, so a bag without it
            // leaves nValue at -1 for the mode read that follows.
            BOOL b = -1;
            if (SUCCEEDED(pData->GetBool("bWhiteBoardShow", &b))) f.nValue = b;
            pData->GetInt("nMode", &f.nValue);
        }
        m_fired.push_back(f);
        return S_OK;
    }

protected:
    std::vector<Fired> m_fired;
    CJMComPtr<ICFWhiteBoardViewCtrl> m_spView;
    CZKEventListenerHelper<CFWhiteBoardViewCtrlTest> m_helper{this};
};

TEST_F(CFWhiteBoardViewCtrlTest, ButtonsAnswerTheirQueryAndExitAsksToHideUntilTheViewIsDestroyed) {
    const std::vector<std::wstring> buttons = {L"ToolBarBtnText", L"ToolBarBtnDrawpen", L"ToolBarBtnArrow",
                                               L"ToolBarBtnRect", L"ToolBarBtnRound", L"ToolBarBtnEraser",
                                               L"ToolBarBtnSave", L"ExitShareBtn"};
    for (const std::wstring& name : buttons) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        EXPECT_EQ(Attr(name, L"frameFlag"), L"0");
        // Each button must answer message 1001 itself with S_OK, while 1002 has to pass through
        // unhandled. A handler that swallowed everything would fail the second check.
        const Sent query = Send(Find(m_spView, name), 1001);
        EXPECT_TRUE(query.handled);
        EXPECT_EQ(query.hr, S_OK);
        EXPECT_FALSE(Send(Find(m_spView, name), 1002).handled) << "other messages go on";
    }
    zk::sim::Click(Find(m_spView, L"ExitShareBtn"));
    // The size is asserted fatally because the next lines index the first entry. A value of 0 is
    // the bWhiteBoardShow flag as FALSE, so the exit only asks to hide and leaves the hiding to
    // whoever listens.
    ASSERT_EQ(m_fired.size(), 1u);
    EXPECT_EQ(m_fired[0].dwEvent, kWBoardViewEvt_Show);
    EXPECT_EQ(m_fired[0].nValue, 0);

    EXPECT_EQ(m_spView->DestroyView(), S_OK);
    // The buttons can still be found after DestroyView, but they no longer have a listener: the
    // query goes unanswered, and the second click leaves the count at the 1 event from before.
    EXPECT_FALSE(Send(Find(m_spView, L"ToolBarBtnSave"), 1001).handled);
    zk::sim::Click(Find(m_spView, L"ExitShareBtn"));
    EXPECT_EQ(m_fired.size(), 1u);
}

TEST_F(CFWhiteBoardViewCtrlTest, ViewModeRequestFiresWithoutTakingTheModeAndCompactFormsReportClicks) {
    // A request for the mode the view already has is answered with S_OK but fires nothing.
    EXPECT_EQ(m_spView->OnViewModeChanging(3), S_OK) << "3 at construction";
    EXPECT_TRUE(m_fired.empty());
    EXPECT_EQ(m_spView->OnViewModeChanging(1), S_OK);
    ASSERT_EQ(m_fired.size(), 1u);
    EXPECT_EQ(m_fired[0].dwEvent, kWBoardViewEvt_ViewModeChanging);
    EXPECT_EQ(m_fired[0].nValue, 1);
    // Had the first request stored mode 1, this one would ask for the current mode and stay
    // silent. The second event shows that only SetViewMode changes the mode.
    EXPECT_EQ(m_spView->OnViewModeChanging(1), S_OK) << "the mode was not taken";
    EXPECT_EQ(m_fired.size(), 2u);

    m_fired.clear();
    // Message 109 is sent once in each of the three modes, yet only two events are expected: the
    // compact form 1 and the thumbnail 2 report a click, the full form 3 does not.
    for (INT nMode : {3, 1, 2}) {
        SCOPED_TRACE(nMode);
        m_spView->SetViewMode(nMode);
        const Sent click = Send(m_spView, 109);
        EXPECT_FALSE(click.handled) << "the framework's own handling follows";
    }
    ASSERT_EQ(m_fired.size(), 2u);
    for (const Fired& f : m_fired) {
        EXPECT_EQ(f.dwEvent, kViewEvt_Click);
        // The click carries no bag, so a listener learns nothing from it but the event itself.
        EXPECT_FALSE(f.bBag);
    }
}

TEST_F(CFWhiteBoardViewCtrlTest, ViewModeLayoutFollowsTheFormAndWhoseWhiteboardItIs) {
    struct Case {
        const char* what;
        DWORD uin;
        INT mode;
        bool toolbarHidden;
        std::wstring toolbarFlag, frameFlag;
    };
    // The rows share one view, so their order matters. Mode 2 stands between the two rows with
    // mode 3 so that the second 3 is a real change and is laid out again for the other member. The
    // last row expects what the row before it left: with the own account, a layout as in mode 3
    // would have shown the toolbar.
    const Case cases[] = {
        {"compact", kSelf, 1, true, L"0", L"1"},
        {"full, own", kSelf, 3, false, L"1", L"0"},
        {"thumbnail", kSelf, 2, true, L"0", L"1"},
        {"full, another member's", kOther, 3, true, L"0", L"1"},
        {"another mode changes nothing", kSelf, 7, true, L"0", L"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The member is set first because the layout looks at whose whiteboard it is at the moment
        // the mode changes.
        m_spView->SetMemberUin(c.uin);
        m_spView->SetViewMode(c.mode);
        EXPECT_EQ(Hidden(L"ToolbarPanel"), c.toolbarHidden);
        EXPECT_EQ(Attr(L"ToolbarPanel", L"layoutFlag"), c.toolbarFlag);
        EXPECT_EQ(Attr(L"WhiteBoardFrame", L"frameFlag"), c.frameFlag);
    }
    // The same mode again is not laid out again.
    m_spView->SetMemberUin(kOther);
    m_spView->SetViewMode(3);
    // Switching to the own account would show the toolbar if mode 3 were laid out anew, as in the
    // second row of the table. It stays hidden because the mode is unchanged.
    m_spView->SetMemberUin(kSelf);
    m_spView->SetViewMode(3);
    EXPECT_TRUE(Hidden(L"ToolbarPanel"));
}

TEST_F(CFWhiteBoardViewCtrlTest, UserPanelShowsOnlyAnotherMembersWhiteboardInADiscussion) {
    struct Case {
        const char* what;
        DWORD room;
        INT chatType;
        DWORD uin;
        bool hidden;
    };
    // Two conditions must hold together: chat type 3 and a member other than the own account. The
    // second row breaks only the member, the third only the room, and the last has no room at all.
    const Case cases[] = {
        {"discussion, another member", kDiscussion, 3, kOther, false},
        {"discussion, own", kDiscussion, 3, kSelf, true},
        {"group, another member", kGroup, 1, kOther, true},
        {"no room yet", 0, -1, kOther, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_spView->SetRoomInfo(c.room, c.chatType);
        m_spView->SetMemberUin(c.uin);
        EXPECT_EQ(Hidden(L"UserInfoPanel"), c.hidden);
        EXPECT_EQ(Attr(L"UserInfoPanel", L"layoutFlag"), c.hidden ? L"0" : L"1");
        DWORD dwUin = 0;
        // The member is kept whether or not the panel is shown, so it can be read back even before
        // a room is known.
        m_spView->GetMemberUin(&dwUin);
        EXPECT_EQ(dwUin, c.uin);
    }
    // The room alone updates the panel too.
    m_spView->SetRoomInfo(kDiscussion, 3);
    EXPECT_FALSE(Hidden(L"UserInfoPanel"));
}

TEST_F(CFWhiteBoardViewCtrlTest, MemberNameIsTheFirstSourceThatIsNotEmpty) {
    struct Case {
        const char* what;
        INT chatType;
        DWORD room;
        bool card, remark, nickname;
        std::wstring shown;
    };
    // The sources are tried in the order card, remark, nickname, number. The number is the account
    // as text, 20002 for kOther. In the last row a card exists but chat type 0 does not look at
    // it, and without a remark the nickname is next.
    const Case cases[] = {
        {"group card", 1, kGroup, true, true, true, L"Card"},
        {"discussion card", 3, kDiscussion, true, true, true, L"Card"},
        {"no card: the remark", 1, kGroup, false, true, true, L"Remark"},
        {"no remark: the nickname", 3, kDiscussion, false, false, true, L"Nick"},
        {"nothing: the number", 1, kGroup, false, false, false, L"20002"},
        {"a buddy chat skips the cards", 0, 123, true, false, true, L"Nick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the resets the names of earlier rows would still be found: the third row uses
        // the same group as the first and would show its card instead of the remark. The own
        // account is then set again for the new state.
        keelson::sim::Reset();
        keelson::sim::ResetContacts();
        keelson::sim::SetSelfUin(kSelf);
        if (c.card) {
            // The card is entered for the room both as a group and as a discussion, so the chat
            // type given to the view decides whether a card is used.
            keelson::sim::SetGroupMemShowName(c.room, kOther, L"Card");
            keelson::sim::SetDiscussMemShowName(c.room, kOther, L"Card");
        }
        if (c.remark) keelson::sim::SetContactShowName(kOther, L"Remark");
        if (c.nickname) keelson::sim::SetPublicName(kOther, L"Nick");
        m_spView->SetRoomInfo(c.room, c.chatType);
        // The names and the room are in place before the member is set, since the text is read
        // from the static straight after this call.
        EXPECT_EQ(m_spView->SetMemberUin(kOther), S_OK);
        EXPECT_EQ(State(m_spView, L"UserNameStatic").text, c.shown);
    }
    // 0 keeps the old name; without the static the name cannot be shown.
    EXPECT_EQ(m_spView->SetMemberUin(0), S_OK);
    // This is the name the last row of the table left behind.
    EXPECT_EQ(State(m_spView, L"UserNameStatic").text, L"Nick");
    Find(m_spView, L"UserNameStatic")->Destroy();
    EXPECT_EQ(m_spView->SetMemberUin(kOther), E_FAIL);
}

TEST_F(CFWhiteBoardViewCtrlTest, FlagsAndTheSizeQuery) {
    // Starting from -1, which is neither TRUE nor FALSE, shows that the calls really write their
    // result.
    BOOL bSingle = -1, bAssist = -1;
    EXPECT_EQ(m_spView->GetSingleWhiteBoard(&bSingle), S_OK);
    EXPECT_EQ(bSingle, FALSE);
    EXPECT_EQ(m_spView->NeedAssistFrame(&bAssist), S_OK);
    EXPECT_EQ(bAssist, FALSE) << "a member's whiteboard has no exit of the panel's";
    m_spView->SetSingleWhiteBoard(TRUE);
    m_spView->GetSingleWhiteBoard(&bSingle);
    EXPECT_EQ(bSingle, TRUE);
    m_spView->NeedAssistFrame(&bAssist);
    EXPECT_EQ(bAssist, TRUE) << "the single whiteboard is left through the panel's exit button";
    EXPECT_EQ(m_spView->NeedAssistFrame(nullptr), E_FAIL);
    EXPECT_EQ(m_spView->GetSingleWhiteBoard(nullptr), E_FAIL);
    DWORD dwType = 0;
    m_spView->GetVideoType(&dwType);
    EXPECT_EQ(dwType, kViewTypeShared);

    // A layout that cannot be built fails the creation.
    zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/no-such-folder");
    // Only the new view is affected by the broken alias. The fixture's view has loaded its layout
    // already and is used again below.
    EXPECT_EQ(Make<ICFWhiteBoardViewCtrl>()->Create(nullptr, nullptr), E_FAIL);

    m_spView->SetSize(400, 300);
    zk::sim::SetDPIScale(200);
    CJMComPtr<IZKCalcSizeSupporter> spSize = com::QueryTo<IZKCalcSizeSupporter>(m_spView.p());
    ASSERT_TRUE(spSize);
    SIZE size{};
    CDPIScaleIgnoreHelper ignore;
    ASSERT_EQ(spSize->CalcSize(-1, 400, &size), S_OK);
    // At a scale of 200 percent the set 400 by 300 units come to 800 by 600 pixels. The height
    // offered is only 400 pixels, so the width stays whole and the height is limited to 400.
    EXPECT_EQ(size.cx, 800) << "400 units are 800 pixels";
    EXPECT_EQ(size.cy, 400) << "cut to 200 units";
}

}  // namespace
