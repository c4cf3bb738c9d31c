// The main-video render over a scripted engine, the host's renderer and the layout and
// video-window stand-ins: the window pool, joins and quits with their events, the renderer's
// bindings, first frames, frame sizes handed over from the engine's thread, the split view and
// teardown. The threaded cases run under ThreadSanitizer in scripts/test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "VideoFixture.h"
#include "HostFrameworkObjects.h"
#include "ShareFakes.h"
#include "logic/render/CFLMainVideoRender.h"

namespace {

using namespace folio::test;
using calyx::sim::AVGMember;

constexpr DWORD kA = 20002, kB = 20003;

// Counts the size pushes the timer asks for.
class CCountingRender : public CCFLMainVideoRender {
public:
    int pushes = 0;
    HRESULT UpdateVideoSizes() override {
        ++pushes;
        return CCFLMainVideoRender::UpdateVideoSizes();
    }
};

AVGMember Member(DWORD dwUin, bool bVideo) {
    AVGMember m;
    m.uin = dwUin;
    m.cFlag = bVideo ? kVideoOn : kAudioOnly;
    return m;
}

class CFLMainVideoRenderTest : public VideoFixture {
protected:
    CFLMainVideoRenderTest() {
        com::MakeObject(m_render);
        m_world.logic = static_cast<IConfCameraLogic*>(m_render.p());
        m_render->SetOwner(m_scripted.Owner());
        MakePanel();
    }
    ~CFLMainVideoRenderTest() override {
        if (m_render) m_render->OnEvent(Evt_OnSessionEnded, nullptr);
        m_render = nullptr;
    }

    void Start() { ASSERT_EQ(m_render->OnEvent(Evt_OnMainPanelBeCreated, nullptr), S_OK); }
    HRESULT Joined(std::vector<AVGMember> members) { return m_render->OnEvent(Evt_OnUserJoined, UserEvent(members)); }
    HRESULT Left(std::vector<AVGMember> members) { return m_render->OnEvent(Evt_OnUserUpdate19, UserEvent(members)); }
    // The bags of event 44: "join,uin,count".
    std::vector<std::string> JoinQuits() const { return m_joinQuits; }
    void WatchJoinQuits() {
        m_world.onFired = [this](LONG nEvent, IJMData* pData) {
            if (nEvent != Evt_OnUserJoinQuit) return;
            m_joinQuits.push_back(std::to_string(LogicArg::Get(pData, LogicArg::bArg0, -1)) + "," +
                                  std::to_string(LogicArg::Get(pData, LogicArg::dwArg0, 0)) + "," +
                                  std::to_string(LogicArg::Get(pData, LogicArg::nArg0, -1)));
        };
    }
    std::size_t CountCalls(const std::vector<std::string>& calls, const std::string& call) const {
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }
    // The layout's size changes among the stand-ins' calls.
    // The frame size each view of the layout holds now: "20002=480x640 ...".
    std::string LayoutSizes() const {
        std::vector<CJMComPtr<ICFVideoCtrl>> views;
        m_layout->GetVideoCtrlList(&views);
        std::string out;
        for (const auto& spView : views) {
            DWORD dwUin = 0;
            SIZE size{};
            spView->GetUin(&dwUin);
            spView->GetVideoSize(&size);
            out += (out.empty() ? "" : " ") + std::to_string(dwUin) + "=" + std::to_string(size.cx) + "x" +
                   std::to_string(size.cy);
        }
        return out;
    }
    std::vector<DWORD> LayoutUins() const {
        std::vector<CJMComPtr<ICFVideoCtrl>> views;
        m_layout->GetVideoCtrlList(&views);
        std::vector<DWORD> uins;
        for (const auto& spView : views) {
            DWORD dwUin = 0;
            spView->GetUin(&dwUin);
            uins.push_back(dwUin);
        }
        return uins;
    }

    CJMComPtr<com::CComObjectNoLock<CCountingRender>> m_render;
    std::vector<std::string> m_joinQuits;
};

TEST_F(CFLMainVideoRenderTest, TheFirstMemberGetsAWindowTheRendererAndARequest) {
    WatchJoinQuits();
    Start();
    ASSERT_EQ(Joined({Member(kA, true), Member(kB, false)}), S_OK);
    EXPECT_EQ(m_render->ShownUins(), (std::vector<DWORD>{kA}));
    EXPECT_EQ(LayoutUins(), (std::vector<DWORD>{kA}));
    EXPECT_EQ(m_render->FreeWindowCount(), 15u);
    // 37 before the first window; 18 {"bRequestVideo" 1} once for the layout's new main place
    // (0x10066) and once for the join; then 44.
    EXPECT_EQ(FiredNumbers(), (std::vector<LONG>{Evt_OnVideoCountChanged37, Evt_OnRequestView, Evt_OnRequestView,
                                                 Evt_OnUserJoinQuit}));
    EXPECT_EQ(m_world.fired[2].arg0, 1);
    EXPECT_EQ(JoinQuits(), (std::vector<std::string>{"1,20002,1"}));
    EXPECT_EQ(m_video->calls, (std::vector<std::string>{"StartRecvVideo 20002", "SetVideoRender 20002 1"}));
    const auto calls = calyx::sim::VideoRenderCalls();
    EXPECT_EQ(calls, (std::vector<std::string>{"SetSink 1", "RenderUin 20002", "BindTarget 20002 VideoFrame",
                                               "SetupTarget VideoFrame", "AddOverlay 20002 TipsFrame"}));
    EXPECT_TRUE(HasLog(L"Calyx|CFLVideo", L"CCFLMainVideoRender::UserJoin dwUin[20002].UserCnt[1]:20002,"));
    // The pool's windows are named and idle.
    CJMComPtr<IZKElement> spWnd;
    m_layout->GetElementByName(L"WatchMainVideoCtrl_15", &spWnd);
    EXPECT_TRUE(spWnd) << "the window in use is the last of the pool";
}

TEST_F(CFLMainVideoRenderTest, TheSeventeenthMemberIsAnnouncedWithoutAWindow) {
    WatchJoinQuits();
    Start();
    std::vector<AVGMember> members;
    for (DWORD i = 0; i < 17; ++i) members.push_back(Member(kA + i, true));
    Joined(members);
    EXPECT_EQ(m_render->ShownUins().size(), 16u);
    EXPECT_EQ(m_render->FreeWindowCount(), 0u);
    ASSERT_EQ(JoinQuits().size(), 17u);
    EXPECT_EQ(JoinQuits().back(), "1," + std::to_string(kA + 16) + ",16");
    // One for each window, one for the first main place and one more when the second member
    // video comes (the layout names the main video again): none for the 17th.
    EXPECT_EQ(CountFired(Evt_OnRequestView), 18u);
    EXPECT_EQ(CountCalls(m_video->calls, "SetVideoRender " + std::to_string(kA + 16) + " 1"), 0u);
}

TEST_F(CFLMainVideoRenderTest, AMemberShownAlreadyJoiningAgainRaisesNothing) {
    Start();
    Joined({Member(kA, true)});
    const std::size_t fired = m_world.fired.size();
    const auto videoCalls = m_video->calls;
    Joined({Member(kA, true)});
    EXPECT_EQ(m_world.fired.size(), fired);
    EXPECT_EQ(m_video->calls, videoCalls);
    EXPECT_EQ(m_render->ShownUins(), (std::vector<DWORD>{kA}));
}

TEST_F(CFLMainVideoRenderTest, TheLastRemoteMemberLeavingStopsReceivingOnce) {
    WatchJoinQuits();
    Start();
    Joined({Member(kA, true), Member(kB, true), Member(kSelf, true)});
    m_video->calls.clear();
    // A member whose video goes off leaves its window; one that left the room as well.
    Joined({Member(kA, false)});
    Left({Member(kB, true)});
    Left({Member(kB, true)});
    EXPECT_EQ(m_video->calls, (std::vector<std::string>{"SetVideoRender 20002 0", "StopRecvVideo 20003",
                                                        "SetVideoRender 20003 0"}));
    EXPECT_EQ(m_render->ShownUins(), (std::vector<DWORD>{kSelf}));
    EXPECT_EQ(LayoutUins(), (std::vector<DWORD>{kSelf}));
    EXPECT_EQ(m_render->FreeWindowCount(), 15u);
    EXPECT_EQ(JoinQuits().back(), "0,20003,1");
    // The own video is rendered as account 0 and stops without touching the receiving.
    Left({Member(kSelf, true)});
    EXPECT_EQ(m_video->calls.back(), "SetVideoRender 0 0");
    EXPECT_EQ(CountCalls(calyx::sim::VideoRenderCalls(), "RemoveUin 0"), 1u);
}

TEST_F(CFLMainVideoRenderTest, EventsBeforeTheStartOrWithoutAListFail) {
    EXPECT_EQ(Joined({Member(kA, true)}), E_FAIL);
    Start();
    EXPECT_EQ(m_render->OnEvent(Evt_OnUserJoined, Util::Data::NewData()), E_FAIL);
    EXPECT_TRUE(m_render->ShownUins().empty());
}

TEST_F(CFLMainVideoRenderTest, TheStartShowsTheRoomsVideosAndTheFirstFrameShowsTheWindow) {
    SetMembers({{kA, true}, {kB, false}});
    Start();
    EXPECT_EQ(m_render->ShownUins(), (std::vector<DWORD>{kA}));
    EXPECT_EQ(WatchVideoState(kA), 0);
    // The renderer tells its first frame on the UI loop.
    calyx::sim::VideoFeed feed;
    feed.dwFps = 200;
    m_video->frames.SetFeed(kA, feed);
    for (int i = 0; i < 400 && WatchVideoState(kA) != 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        RunUntilIdle();
    }
    m_video->frames.Stop();
    RunUntilIdle();
    EXPECT_EQ(WatchVideoState(kA), 2);
    EXPECT_TRUE(HasLog(L"Calyx|CFLVideo", L"[Render_OnFirstFrame] Uin[20002]"));
}

TEST_F(CFLMainVideoRenderTest, ARotatedFrameStoresItsSizeSwappedAndAChangeIsPushedWithinATick) {
    Start();
    Joined({Member(kA, true), Member(kB, true)});
    host::ClearHostObjectCalls();
    tagAVGVideoFrame frame;
    frame.dwWidth = 640;
    frame.dwHeight = 480;
    m_render->OnVideoFrame(kA, &frame, 1, 0, 0);
    m_render->OnVideoFrame(kB, &frame, 0, 0, 0);
    Advance(CCFLMainVideoRender::kSizePeriodMs);
    EXPECT_EQ(LayoutSizes(), "20002=480x640 20003=640x480");
    EXPECT_EQ(m_render->pushes, 1);
    // The same sizes again change nothing in the layout; a new size is pushed at the next tick.
    m_render->OnVideoFrame(kA, &frame, 1, 0, 0);
    Advance(CCFLMainVideoRender::kSizePeriodMs);
    EXPECT_EQ(LayoutSizes(), "20002=480x640 20003=640x480");
    frame.dwWidth = 1280;
    frame.dwHeight = 720;
    m_render->OnVideoFrame(kB, &frame, 0, 0, 0);
    Advance(CCFLMainVideoRender::kSizePeriodMs);
    EXPECT_EQ(LayoutSizes(), "20002=480x640 20003=1280x720");
}

TEST_F(CFLMainVideoRenderTest, TeardownRevokesAPostedSizePush) {
    Start();
    Joined({Member(kA, true)});
    tagAVGVideoFrame frame;
    frame.dwWidth = 320;
    frame.dwHeight = 240;
    m_render->OnVideoFrame(kA, &frame, 0, 0, 0);
    // Runs after the tick has posted its push and before the push runs.
    Loop().PostDelayedTask([this] { m_render->OnEvent(Evt_OnMainPanelDestroy, nullptr); },
                           CCFLMainVideoRender::kSizePeriodMs);
    Advance(CCFLMainVideoRender::kSizePeriodMs * 3);
    EXPECT_EQ(m_render->pushes, 0);
    EXPECT_TRUE(m_render->ShownUins().empty());
    EXPECT_EQ(m_video->calls.back(), "ClearVideoRender");
    EXPECT_EQ(calyx::sim::VideoRenderCalls().back(), "RemoveAll");
    // A new panel starts it again with a new pool.
    Start();
    Joined({Member(kA, true)});
    EXPECT_EQ(m_render->ShownUins(), (std::vector<DWORD>{kA}));
    EXPECT_EQ(m_render->FreeWindowCount(), 15u);
}

TEST_F(CFLMainVideoRenderTest, TheMainPlaceChangingHandsReattachesItsVideo) {
    m_layout->SetSplitView(TRUE);
    Start();
    Joined({Member(kA, true), Member(kB, true)});
    calyx::sim::ClearVideoRenderCalls();
    m_world.fired.clear();
    // kB takes the main place: the layout names kA leaving it, then kB; in split view with two
    // member videos kA's view lies over kB's.
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    m_layout->GetVideoCtrlList(&views);
    ASSERT_EQ(views.size(), 2u);
    ASSERT_EQ(m_layout->SetMainVideoCtrl(views[1]), S_OK);
    const auto calls = calyx::sim::VideoRenderCalls();
    EXPECT_EQ(calls, (std::vector<std::string>{"BindTarget 20002 VideoFrame", "SetupTarget VideoFrame",
                                               "AddOverlay 20002 TipsFrame", "BindTarget 20003 VideoFrame",
                                               "SetupTarget VideoFrame", "AddOverlay 20003 TipsFrame",
                                               "AddOverlay 20003 WatchMainVideoCtrl_15"}));
    EXPECT_EQ(FiredNumbers(), (std::vector<LONG>{Evt_OnRequestView, Evt_OnRequestView}));
    // A main place named by its member's account.
    calyx::sim::ClearVideoRenderCalls();
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetUInt64("ul64Arg0", kA);
    zk::sim::FireEvent(com::QueryTo<IZKElement>(m_layout.p()), kLayoutEvt_ViewAdded, spBag);
    EXPECT_EQ(calyx::sim::VideoRenderCalls().front(), "BindTarget 20002 VideoFrame");
    EXPECT_EQ(CountFired(Evt_OnRequestView), 3u);
}

TEST_F(CFLMainVideoRenderTest, TheSplitViewGoesToTheLayoutWithARequest) {
    Start();
    Joined({Member(kA, true)});
    m_layout->SetSplitView(FALSE);
    m_world.fired.clear();
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetBool("splitView", TRUE);
    EXPECT_EQ(m_render->OnEvent(Evt_OnSplitView, spBag), S_OK);
    EXPECT_TRUE(m_layout->IsSplitView());
    CJMComPtr<IZKElement> spSplitFrame;
    m_layout->GetElementByName(L"VideoSplitListFrame", &spSplitFrame);
    EXPECT_FALSE(zk::sim::StateOf(spSplitFrame).hidden) << "the layout shows its grid";
    EXPECT_EQ(FiredNumbers(), (std::vector<LONG>{Evt_OnRequestView}));
}

TEST_F(CFLMainVideoRenderTest, FrameDropCountsGoToTheMainLogic) {
    CJMComPtr<com::CComObjectNoLock<CMainLogicRecorder>> spMain = MakeFake<CMainLogicRecorder>();
    m_world.logics[com::IidOf<IConfMainLogic>()] = static_cast<IConfMainLogic*>(spMain.p());
    Start();
    calyx::sim::TellFrameDrops(3, 90);
    RunUntilIdle();
    EXPECT_EQ(spMain->frameDropCounts, (std::vector<std::pair<ULONGLONG, ULONGLONG>>{{3, 90}}));
}

// Frames keep coming from the engine's thread while members join, leave and the panel goes and
// comes back; the sizes they leave are read on the UI thread.
TEST_F(CFLMainVideoRenderTest, FramesFromTheEngineThreadWhileMembersJoinAndLeave) {
    Start();
    calyx::sim::VideoFeed feed;
    feed.dwFps = 500;
    for (DWORD i = 0; i < 4; ++i) {
        feed.bRotated = i % 2 == 1;
        m_video->frames.SetFeed(kA + i, feed);
    }
    std::vector<AVGMember> all;
    for (DWORD i = 0; i < 4; ++i) all.push_back(Member(kA + i, true));
    for (int round = 0; round < 30; ++round) {
        Joined(all);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Advance(CCFLMainVideoRender::kSizePeriodMs);
        Left({all[static_cast<std::size_t>(round) % all.size()]});
        Joined({Member(kB, false)});
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (round % 10 == 9) {
            m_render->OnEvent(Evt_OnMainPanelDestroy, nullptr);
            Start();
        }
    }
    const unsigned delivered = m_video->frames.DeliveredAll();
    m_render->OnEvent(Evt_OnSessionEnded, nullptr);
    const unsigned afterEnd = m_video->frames.DeliveredAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(delivered, 0u);
    EXPECT_EQ(m_video->frames.DeliveredAll(), afterEnd) << "no frame reaches the render once it is unbound";
    EXPECT_GT(calyx::sim::VideoRenderFrames(kA), 0u);
    m_video->frames.Stop();
    RunUntilIdle();
}

}  // namespace
