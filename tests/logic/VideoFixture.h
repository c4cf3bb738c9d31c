// The world of the video logics' tests: a scripted session in group 30001 whose engine has a
// room of members and a video logic, the recording main control with its video layout,
// the watch-video windows, the renderer, the device-state service and the settings store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClassAliases.h"
#include "MainWinFakes.h"
#include "ConfWindowCtrl.h"
#include "HostFixture.h"
#include "ScriptedSession.h"
#include "base/CoreUtil.h"
#include "calyx/AVDeviceState.h"
#include "calyx/AVDeviceStateSim.h"
#include "calyx/AVSDKVideoRender.h"
#include "calyx/VideoEngineSim.h"
#include "keelson/ServicesSim.h"
#include "keelson/UserSettings.h"
#include "keelson/sim.h"
#include "zk/sim.h"

namespace folio::test {

// Sets up simulated services, an engine and a scripted session for each test of a video logic. The
// constructor registers the services with the host core and then builds the engine from a room
// script and a video script that the test can still reach. MakePanel must run before AddView,
// because it finds the layout that the views are added to. SetMembers edits the room script, while
// FiredNumbers and CountFired read the events that the session recorded in the World.
constexpr DWORD kSelf = 10001;
constexpr DWORD kGroup = 30001;
constexpr BYTE kVideoOn = 1;
constexpr BYTE kAudioOnly = 2;

class VideoFixture : public folio::testkit::HostFixture {
protected:
    VideoFixture() : m_scripted(&m_world) {
        keelson::sim::SetSelfUin(kSelf);
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        folio::testkit::AddWindowClassAliases(Core());
        folio::testkit::AddConfiguredClassAliases(Core());
        folio::testkit::OfferMainWinFakes(Core());
        Core().RegisterService(com::IidOf<IAVDeviceStateMgr>(), calyx::sim::NewAVDeviceStateMgr());
        Core().RegisterService(com::IidOf<IRegistryService>(), keelson::sim::NewRegistryService());
        Core().RegisterObjectFactory(com::IidOf<IAVSDKVideoRender>(), &calyx::sim::CreateVideoRender);
        // The recorded render calls and device codes are kept outside the fixture, so they are
        // cleared here to keep one test's records out of the next.
        calyx::sim::ClearVideoRenderCalls();
        calyx::sim::ClearDeviceStateCodes();
        // The video script is attached first, so the room script is complete when EngineOf builds
        // the engine from it.
        m_room->video = m_video;
        m_world.avLogic = EngineOf(m_room);
        m_world.pGlobalInfo = &m_global;
        m_world.dwUin = kGroup;
        m_world.dwChatType = 1;
    }
    // Frames are stopped before anything is released. The logics are then dropped while the
    // session, proxy and panel still exist; left to the members' own destruction, m_scripted would
    // go before m_world and the logics it holds. The main control is held by both m_panel and
    // m_world.control, so both are cleared.
    ~VideoFixture() override {
        m_video->frames.Stop();
        m_world.logic = nullptr;
        m_world.logics.clear();
        m_panel = nullptr;
        m_world.control = nullptr;
    }

    // The main control, its layout and the session's answer to query 72.
    void MakePanel() {
        // A failing ASSERT leaves only this method, not the test, and m_layout may then still be
        // empty.
        ASSERT_TRUE(Util::Core::CreateObject(com::IidOf<IJMCFMainWinCtrl>(), com::IidOf<IJMCFMainWinCtrl>(),
                                             m_panel.ppv()));
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetDWord("dwArg0", kGroup);
        spBag->SetInt("nArg1", 3);
        ASSERT_EQ(m_panel->Create(nullptr, spBag), S_OK);
        // From here on the session's GetControl succeeds and returns this control.
        m_world.control = m_panel.p();
        CJMComPtr<IUnknown> spElement;
        ASSERT_EQ(m_panel->GetMainWinElement(7, &spElement), S_OK);
        m_layout = com::QueryTo<ICFVideoLayoutCtrl>(spElement.p());
        ASSERT_TRUE(m_layout);
    }
    // A watch-video window of the member in the layout.
    CJMComPtr<ICFWatchMainVideoCtrl> AddView(DWORD dwUin) {
        CJMComPtr<ICFWatchMainVideoCtrl> spWnd;
        EXPECT_TRUE(Util::Core::CreateObject(com::IidOf<ICFWatchMainVideoCtrl>(), com::IidOf<ICFWatchMainVideoCtrl>(),
                                             spWnd.ppv()));
        // The method returns a value, so it cannot use ASSERT; a failed creation is reported by
        // EXPECT and the caller gets an empty pointer.
        if (!spWnd) return spWnd;
        EXPECT_EQ(spWnd->Create(nullptr, nullptr), S_OK);
        spWnd->SetUin(dwUin);
        EXPECT_EQ(m_layout->AddVideoCtrl(spWnd), S_OK);
        return spWnd;
    }
    // The video state of the member's watch-video window in the layout; -1 without one.
    INT WatchVideoState(DWORD dwUin) {
        std::vector<CJMComPtr<ICFVideoCtrl>> views;
        // Without a layout the list stays empty and the result is -1, so this may be called before
        // MakePanel.
        if (m_layout) m_layout->GetVideoCtrlList(&views);
        for (const CJMComPtr<ICFVideoCtrl>& spView : views) {
            CJMComPtr<ICFWatchMainVideoCtrl> spWatch = com::QueryTo<ICFWatchMainVideoCtrl>(spView.p());
            DWORD dwShown = 0;
            // Passes over views that are not watch-video windows, give no number or show another
            // member. The first match decides.
            if (!spWatch || FAILED(spWatch->GetUin(&dwShown)) || dwShown != dwUin) continue;
            INT nState = -1;
            spWatch->GetVideoState(&nState);
            return nState;
        }
        return -1;
    }
    // The room's members: each with video on or audio only.
    void SetMembers(const std::vector<std::pair<DWORD, bool>>& members) {
        // Replaces the whole list. For example {{10002, true}, {10003, false}} leaves two members
        // with flags 1 and 2; kSelf is present only if it is listed.
        m_room->members.clear();
        for (const auto& [dwUin, bVideo] : members) {
            calyx::sim::AVGMember m;
            m.uin = dwUin;
            m.cFlag = bVideo ? kVideoOn : kAudioOnly;
            m_room->members.push_back(m);
        }
    }
    // Keeps the order of raising and any repeats, which suits checks of a sequence.
    std::vector<LONG> FiredNumbers() const {
        std::vector<LONG> numbers;
        for (const Fired& f : m_world.fired) numbers.push_back(f.nEvent);
        return numbers;
    }
    std::size_t CountFired(LONG nEvent) const {
        std::size_t n = 0;
        for (const Fired& f : m_world.fired) n += f.nEvent == nEvent ? 1 : 0;
        return n;
    }

    // Declared before m_scripted, which stores its address, so it is constructed earlier and
    // destroyed later.
    World m_world;
    ScriptedSession m_scripted;
    tagConfGlobalInfo m_global;
    std::shared_ptr<calyx::sim::AVGSessionScript> m_room = std::make_shared<calyx::sim::AVGSessionScript>();
    std::shared_ptr<calyx::sim::VideoEngineScript> m_video = std::make_shared<calyx::sim::VideoEngineScript>();
    CJMComPtr<IJMCFMainWinCtrl> m_panel;
    CJMComPtr<ICFVideoLayoutCtrl> m_layout;
};

}  // namespace folio::test
