// A member's video tile: view modes and video states, the start tip's timer, the name chain,
// the name's place, the messages and the auto-show panel's event.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "base/ZKHelpers.h"
#include "keelson/sim.h"
#include "zk/ZKElementLook.h"

namespace folio::test {
namespace {

constexpr DWORD kGroup = 30001;
constexpr DWORD kDiscussion = 40001;
constexpr DWORD kMember = 20002;

class WatchMainVideoCtrlTest : public WindowFixture {
protected:
    WatchMainVideoCtrlTest() {
        m_spCtrl = Make<ICFWatchMainVideoCtrl>();
        EXPECT_EQ(m_spCtrl->Create(nullptr, nullptr), S_OK);
        m_spCtrl->SetChatInfo(kGroup, 1);
    }
    ~WatchMainVideoCtrlTest() override {
        if (m_spCtrl) m_spCtrl->Destroy();
    }
    INT VideoState() {
        INT n = -1;
        m_spCtrl->GetVideoState(&n);
        return n;
    }
    bool TipShown(int i) { return !State(m_spCtrl, L"Tip" + std::to_wstring(i)).hidden; }
    RECT FramePadding() { return Look(m_spCtrl, L"VideoFrame").padding; }

    CJMComPtr<ICFWatchMainVideoCtrl> m_spCtrl;
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(WatchMainVideoCtrlTest, ModesAndStates) {
    struct Step {
        const char* what;
        bool isMode;  // else a state
        INT value;
        HRESULT hr;
        INT mode, state;  // afterwards
        RECT padding;
    };
    const Step steps[] = {
        {"no mode below 1", true, 0, E_INVALIDARG, 0, 0, {0, 0, 0, 0}},
        {"no mode above 3", true, 4, E_INVALIDARG, 0, 0, {0, 0, 0, 0}},
        {"a thumbnail", true, 2, S_OK, 2, 0, {0, 0, 2, 2}},
        {"the same mode again", true, 2, E_INVALIDARG, 2, 0, {0, 0, 2, 2}},
        {"the state it has", false, 0, E_INVALIDARG, 2, 0, {0, 0, 2, 2}},
        {"no state 4", false, 4, E_INVALIDARG, 2, 0, {0, 0, 2, 2}},
        {"below 0 fails", false, -1, E_FAIL, 2, -1, {0, 0, 2, 2}},
        {"the main place", true, 3, S_OK, 3, -1, {0, 0, 0, 0}},
        {"the tip", false, 3, S_OK, 3, 3, {0, 0, 0, 0}},
        {"to a tile the tip ends", true, 1, S_OK, 1, 2, {0, 0, 0, 0}},
        {"the tip again", false, 3, S_OK, 1, 3, {0, 0, 0, 0}},
        {"to a thumbnail the tip ends", true, 2, S_OK, 2, 2, {0, 0, 2, 2}},
        {"the main place keeps the tip", true, 3, S_OK, 3, 2, {0, 0, 0, 0}},
    };
    for (const Step& s : steps) {
        const HRESULT hr = s.isMode ? m_spCtrl->SetViewMode(s.value) : m_spCtrl->SetVideoState(s.value);
        EXPECT_EQ(hr, s.hr) << s.what;
        EXPECT_EQ(m_spCtrl->GetViewMode(), s.mode) << s.what;
        EXPECT_EQ(VideoState(), s.state) << s.what;
        EXPECT_TRUE(SameRect(FramePadding(), s.padding)) << s.what;
    }
    EXPECT_EQ(m_spCtrl->SetVideoState(3), S_OK);
    EXPECT_EQ(m_spCtrl->GetVideoState(nullptr), E_INVALIDARG);
}

TEST_F(WatchMainVideoCtrlTest, AThumbnailLosesTheBackground) {
    CJMComPtr<IZKBkgDraw> spDraw;
    ASSERT_TRUE(CreateBkgDraw(&spDraw));
    CJMComPtr<IZKElement> spOwn = com::QueryTo<IZKElement>(m_spCtrl.p());
    com::QueryTo<IZKElementLook>(spOwn.p())->SetBkgDraw(spDraw);
    ASSERT_EQ(m_spCtrl->SetViewMode(3), S_OK);
    EXPECT_TRUE(zk::sim::LookOf(spOwn).hasBkgDraw) << "the main place keeps it";
    ASSERT_EQ(m_spCtrl->SetViewMode(2), S_OK);
    EXPECT_FALSE(zk::sim::LookOf(spOwn).hasBkgDraw);
}

TEST_F(WatchMainVideoCtrlTest, TheTipEndsAfterThreeSecondsUnlessAnotherStateComes) {
    ASSERT_EQ(m_spCtrl->SetVideoState(1), S_OK);
    EXPECT_TRUE(TipShown(1));
    ASSERT_EQ(m_spCtrl->SetVideoState(3), S_OK);
    EXPECT_FALSE(TipShown(1));
    EXPECT_TRUE(TipShown(2));
    EXPECT_TRUE(State(m_spCtrl, L"UserInfoPanel").hidden);
    Advance(2999);
    EXPECT_EQ(VideoState(), 3);
    Advance(1);
    EXPECT_EQ(VideoState(), 2);
    EXPECT_FALSE(TipShown(2));
    EXPECT_FALSE(State(m_spCtrl, L"UserInfoPanel").hidden) << "the info panel shows";
    EXPECT_FALSE(Look(m_spCtrl, L"UserInfoPanel").autoShow);
    EXPECT_TRUE(Look(m_spCtrl, L"UserInfoPanel").autoShowCallBack);

    // Another state cancels the timer.
    ASSERT_EQ(m_spCtrl->SetVideoState(3), S_OK);
    Advance(1000);
    ASSERT_EQ(m_spCtrl->SetVideoState(1), S_OK);
    Advance(3000);
    EXPECT_EQ(VideoState(), 1);
    ASSERT_EQ(m_spCtrl->SetVideoState(0), S_OK);
    EXPECT_TRUE(State(m_spCtrl, L"UserInfoPanel").hidden);
}

TEST_F(WatchMainVideoCtrlTest, ADestroyedTileInItsTipOutlivesItsTimer) {
    ASSERT_EQ(m_spCtrl->SetVideoState(3), S_OK);
    ASSERT_EQ(m_spCtrl->Destroy(), S_OK);
    m_spCtrl = nullptr;  // the last reference goes
    Advance(3000);
    RunUntilIdle();
    SUCCEED() << "nothing ran on the freed tile (the sanitizers watch)";

    // The same with the tile kept after its destruction: the state stays.
    CJMComPtr<ICFWatchMainVideoCtrl> spKept = Make<ICFWatchMainVideoCtrl>();
    ASSERT_EQ(spKept->Create(nullptr, nullptr), S_OK);
    ASSERT_EQ(spKept->SetVideoState(3), S_OK);
    ASSERT_EQ(spKept->Destroy(), S_OK);
    Advance(3000);
    INT n = -1;
    spKept->GetVideoState(&n);
    EXPECT_EQ(n, 3) << "the timer was erased with the destruction";
}

TEST_F(WatchMainVideoCtrlTest, TheNameIsTheFirstSourceThatHasOne) {
    struct Case {
        const char* what;
        DWORD chatUin;
        DWORD chatType;
        bool card, contact, nick;
        std::wstring expected;
    };
    const Case cases[] = {
        {"group card", kGroup, 1, true, true, true, L"Card"},
        {"contact remark without a card", kGroup, 1, false, true, true, L"Remark"},
        {"nickname without card and remark", kGroup, 1, false, false, true, L"Nick"},
        {"the number without any", kGroup, 1, false, false, false, L"20002"},
        {"discussion card", kDiscussion, 3, true, true, true, L"Card"},
        {"no card in a buddy chat", kGroup, 0, true, true, true, L"Remark"},
    };
    for (const Case& c : cases) {
        keelson::sim::SetGroupMemShowName(kGroup, kMember, c.card && c.chatType != 3 ? L"Card" : L"");
        keelson::sim::SetDiscussMemShowName(kDiscussion, kMember, c.card ? L"Card" : L"");
        keelson::sim::SetContactShowName(kMember, c.contact ? L"Remark" : L"");
        keelson::sim::SetPublicName(kMember, c.nick ? L"Nick" : L"");
        m_spCtrl->SetChatInfo(c.chatUin, c.chatType);
        ASSERT_EQ(m_spCtrl->SetUin(kMember), S_OK) << c.what;
        EXPECT_EQ(State(m_spCtrl, L"UserNameStatic").text, c.expected) << c.what;
    }
    // 0 only stores the number.
    ASSERT_EQ(m_spCtrl->SetUin(0), S_OK);
    DWORD dwUin = 1;
    m_spCtrl->GetUin(&dwUin);
    EXPECT_EQ(dwUin, 0u);
    EXPECT_EQ(State(m_spCtrl, L"UserNameStatic").text, L"Remark");
}

TEST_F(WatchMainVideoCtrlTest, TheAutoShowEventFetchesTheNameAnew) {
    ASSERT_EQ(m_spCtrl->SetUin(kMember), S_OK);
    ASSERT_EQ(m_spCtrl->SetVideoState(2), S_OK);
    keelson::sim::SetPublicName(kMember, L"Later");
    CJMComPtr<IZKElement> spPanel = Find(m_spCtrl, L"UserInfoPanel");
    ASSERT_TRUE(zk::sim::RaiseAutoShowEvent(spPanel, ZKEvent_AutoShowPanelShown + 1));
    EXPECT_EQ(State(m_spCtrl, L"UserNameStatic").text, L"20002") << "another event is ignored";
    ASSERT_TRUE(zk::sim::RaiseAutoShowEvent(spPanel, ZKEvent_AutoShowPanelShown));
    EXPECT_EQ(State(m_spCtrl, L"UserNameStatic").text, L"Later");
}

TEST_F(WatchMainVideoCtrlTest, TheNameSitsInTheFrameInTheMainPlaceAndCentredElsewhere) {
    CJMComPtr<IZKElement> spOwn = com::QueryTo<IZKElement>(m_spCtrl.p());
    spOwn->SetSize(320, 240);
    const RECT frame{10, 20, 330, 260};
    Find(m_spCtrl, L"VideoFrame")->SetRect(&frame);
    const RECT panel{0, 200, 320, 222};
    Find(m_spCtrl, L"UserInfoPanel")->SetRect(&panel);
    ASSERT_EQ(m_spCtrl->SetViewMode(3), S_OK);
    CJMComPtr<IZKElement> spName = Find(m_spCtrl, L"UserNameStatic");
    RECT rect{};
    spName->GetRect(&rect);
    EXPECT_EQ(rect.left, 18);
    EXPECT_EQ(rect.top, 28);
    EXPECT_EQ(zk::sim::LookOf(spName).textFormat, 0x8824u);
    SIZE size{};
    Find(m_spCtrl, L"UserInfoPanel")->GetSize(&size);
    EXPECT_EQ(size.cx, 320);
    EXPECT_EQ(size.cy, 22);

    ASSERT_EQ(m_spCtrl->SetViewMode(2), S_OK);
    spName->GetRect(&rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 200);
    EXPECT_EQ(zk::sim::LookOf(spName).textFormat, 0x8825u);

    // A size change lays the name out anew.
    spOwn->SetSize(200, 100);
    Send(m_spCtrl, 1101);
    spName->GetSize(&size);
    EXPECT_EQ(size.cx, 200);
}

TEST_F(WatchMainVideoCtrlTest, PointerMessagesAreConsumedClicksAreRaisedAndPassedOn) {
    EventRecorder events;
    events.Watch(m_spCtrl, {kViewEvt_Click, kViewEvt_DoubleClick});
    Sent sent = Send(m_spCtrl, 102);
    EXPECT_TRUE(sent.handled);
    EXPECT_EQ(zk::sim::LookOf(com::QueryTo<IZKElement>(m_spCtrl.p())).cursor, L"hand");
    sent = Send(m_spCtrl, 103);
    EXPECT_TRUE(sent.handled);
    EXPECT_EQ(zk::sim::LookOf(com::QueryTo<IZKElement>(m_spCtrl.p())).cursor, L"arrow");
    EXPECT_FALSE(Send(m_spCtrl, 109).handled);
    EXPECT_FALSE(Send(m_spCtrl, 113).handled);
    EXPECT_EQ(events.Numbers(), (std::vector<DWORD>{kViewEvt_Click, kViewEvt_DoubleClick}));
}

TEST_F(WatchMainVideoCtrlTest, TheViewAnswersAsAMemberVideo) {
    DWORD dwType = 0;
    ASSERT_EQ(m_spCtrl->GetVideoType(&dwType), S_OK);
    EXPECT_EQ(dwType, kViewTypeMainVideo);
    const SIZE frameSize{640, 480};
    m_spCtrl->SetVideoSize(&frameSize);
    SIZE size{};
    m_spCtrl->GetVideoSize(&size);
    EXPECT_EQ(size.cx, 640);
    EXPECT_EQ(m_spCtrl->GetVideoSize(nullptr), S_OK);
    BOOL b = FALSE;
    EXPECT_EQ(m_spCtrl->CanFullScreen(nullptr), E_FAIL);
    ASSERT_EQ(m_spCtrl->CanFullScreen(&b), S_OK);
    EXPECT_TRUE(b);
    ASSERT_EQ(m_spCtrl->NeedAssistFrame(&b), S_OK);
    EXPECT_FALSE(b);
    std::vector<CJMComPtr<IZKElement>> overlay;
    ASSERT_EQ(m_spCtrl->GetOverlayElements(&overlay), S_OK);
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(zk::sim::StateOf(overlay[0]).name, L"TipsFrame");
    CJMComPtr<IZKElement> spFrame;
    ASSERT_EQ(m_spCtrl->GetVideoFrame(&spFrame), S_OK);
    EXPECT_EQ(zk::sim::StateOf(spFrame).name, L"VideoFrame");
    DWORD dwChat = 0, dwChatType = 0;
    m_spCtrl->GetChatInfo(&dwChat, nullptr);
    m_spCtrl->GetChatInfo(nullptr, &dwChatType);
    EXPECT_EQ(dwChat, kGroup);
    EXPECT_EQ(dwChatType, 1u);
}

}  // namespace
}  // namespace folio::test
