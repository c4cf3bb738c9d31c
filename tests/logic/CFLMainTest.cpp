// The main logic over a scripted session: start sub-types, keep-awake on the manual clock,
// the conference began and ended notices, the change to video and the end of the session.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConfLogicEvents.h"
#include "HostFixture.h"
#include "IJMConferenceEventExt.h"
#include "ScriptedSession.h"
#include "calyx/AVGSessionSim.h"
#include "calyx/AVGUserInfoList.h"
#include "hearth/DataUtil.h"
#include "logic/main/CFLMain.h"
#include "win/PowerSim.h"

namespace {

using namespace folio::test;


class CConfEvtListener : public com::CComObjectRootEx, public IJMConferenceEventExt {
public:
    FOLIO_COM_MAP(CConfEvtListener, IJMConferenceEventExt)
    std::vector<std::string> seen;
    HRESULT STDMETHODCALLTYPE OnConfDiscMsg(DWORD, DWORD, DWORD, IJMData*, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnNotifyConfSysMsg(IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnConfEvt(DWORD dwUin, DWORD dwType, DWORD dwEvent, IJMData* pData, BOOL* pb) override {
        seen.push_back(std::to_string(dwUin) + "/" + std::to_string(dwType) + "/" + std::to_string(dwEvent) +
                       (pData == nullptr && pb == nullptr ? "" : "/args"));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnConfStatusUpdate(DWORD, int, IJMData*) override { return S_OK; }
};

class CFLMainTest : public folio::testkit::HostFixture {
protected:
    CFLMainTest() : m_scripted(&m_world) {
        win::sim::ResetExecutionState();
        com::MakeObject(m_main);
        m_world.logic = static_cast<IConfMainLogic*>(m_main.p());
        m_main->SetOwner(m_scripted.Owner());
        com::MakeObject(m_listener);
        Core().RegisterExtension(com::IidOf<IJMConferenceEventExt>(), GUID_NULL, nullptr,
                                 static_cast<IJMConferenceEventExt*>(m_listener.p()));
    }
    ~CFLMainTest() override {
        m_world.logic = nullptr;
        m_main = nullptr;
        Core().Shutdown();
    }

    void Members(std::vector<calyx::sim::AVGMember> members) {
        auto script = std::make_shared<calyx::sim::AVGSessionScript>();
        script->members = std::move(members);
        m_world.avLogic = EngineOf(script);
    }
    std::vector<LONG> FiredNumbers() const {
        std::vector<LONG> out;
        for (const Fired& f : m_world.fired) out.push_back(f.nEvent);
        return out;
    }
    void Event(LONG n, IJMData* p = nullptr) { m_main->OnEvent(n, p); }
    void StartState(DWORD dwNew) { Event(Evt_OnSessionStateChanged, Bag({{"dwArg0", 0}, {"dwArg1", dwNew}})); }

    World m_world;
    ScriptedSession m_scripted;
    CJMComPtr<com::CComObject<CCFLMain>> m_main;
    CJMComPtr<com::CComObjectNoLock<CConfEvtListener>> m_listener;
};

// Start types 0, 1, 2, 7, 9, 10 against application types 0 to 3: the event and its bag, or
// none; the adapter hears each sub-type.
TEST_F(CFLMainTest, StartSubTypeTable) {
    struct Row {
        DWORD dwStartType;
        LONG expected[4];  // by application type 0..3; 0 none
    };
    const Row rows[] = {
        {0, {Evt_OnCreateSidebar, Evt_OnCreateSidebar, Evt_OnStartSubType, Evt_OnStartSubType}},
        {1, {Evt_OnCreateSidebar, Evt_OnCreateSidebar, Evt_OnStartSubType, Evt_OnStartSubType}},
        {2, {Evt_OnStartSubType, Evt_OnStartSubType, Evt_OnStartSubType, Evt_OnStartSubType}},
        {7, {Evt_OnStartSubType, Evt_OnStartSubType, Evt_OnStartSubType, Evt_OnStartSubType}},
        {9, {Evt_OnStartSubType, Evt_OnStartSubType, Evt_OnStartSubType, Evt_OnStartSubType}},
        {10, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        for (DWORD dwApp = 0; dwApp < 4; ++dwApp) {
            SCOPED_TRACE("start type " + std::to_string(row.dwStartType) + ", app type " + std::to_string(dwApp));
            m_world.fired.clear();
            m_world.adapterUpdates = 0;
            m_world.dwStartType = row.dwStartType;
            m_world.dwAppType = dwApp;
            // A later start (the session changed its type in state 5) only starts the sub-type.
            m_main->ChangeStartType(static_cast<LONG>(row.dwStartType));
            std::vector<Fired> expected;
            if (row.expected[dwApp] != 0) expected.push_back({row.expected[dwApp], row.dwStartType, dwApp});
            EXPECT_EQ(m_world.fired, expected);
            EXPECT_EQ(m_world.adapterUpdates, 1);
        }
    }
}

// The first state 1 (or 3) sends the began notice once; the sub-type starts each time.
TEST_F(CFLMainTest, StartActiveNoticesOnceAndStartsTheSubType) {
    m_world.dwStartType = 2;
    StartState(1);
    StartState(3);
    EXPECT_EQ(m_listener->seen, (std::vector<std::string>{"30001/3/3"}));
    EXPECT_EQ(FiredNumbers(), (std::vector<LONG>{Evt_OnStartSubType, Evt_OnStartSubType}));
    // States 2 and 4 do nothing; 5 raises 7 with 1 and updates the adapter.
    m_world.fired.clear();
    m_world.adapterUpdates = 0;
    StartState(2);
    StartState(4);
    EXPECT_TRUE(m_world.fired.empty());
    StartState(5);
    EXPECT_EQ(m_world.fired, (std::vector<Fired>{{Evt_OnRoomConnStateChanged, 1}}));
    EXPECT_EQ(m_world.adapterUpdates, 1);
    StartState(0);
    EXPECT_EQ(m_world.adapterUpdates, 2);
    // Without an adapter every step still runs (state 0 asks the share size with 38).
    m_world.adapter = false;
    StartState(5);
    EXPECT_EQ(FiredNumbers(),
              (std::vector<LONG>{Evt_OnRoomConnStateChanged, Evt_OnEndReportData, Evt_OnRoomConnStateChanged}));
}

TEST_F(CFLMainTest, KeepAwakeOnTheManualClock) {
    const DWORD dwStart = GetTickCount();
    // Event 6 without event 4 does nothing: no notice, no state call, no events.
    Event(Evt_OnSessionEnded, Util::Data::NewData());
    EXPECT_TRUE(win::sim::ExecutionStateCalls().empty());
    EXPECT_TRUE(m_world.fired.empty());
    EXPECT_TRUE(m_listener->seen.empty());

    Event(Evt_OnSessionStarted);
    Advance(49999);
    EXPECT_TRUE(win::sim::ExecutionStateCalls().empty());
    Advance(1);
    // A second event 4 starts no second timer and only re-raises the sub-type.
    m_world.fired.clear();
    Event(Evt_OnSessionStarted);
    EXPECT_EQ(FiredNumbers(), (std::vector<LONG>{Evt_OnStartSubType}));
    Advance(50000);
    EXPECT_EQ(win::sim::ExecutionStateCalls(),
              (std::vector<win::sim::ExecutionStateCall>{{0x80000003, dwStart + 50000}, {0x80000003, dwStart + 100000}}));

    // The end: ES_CONTINUOUS once, then 18 (both FALSE), 7 with 2, 24, the ended notice; no more timer.
    m_world.fired.clear();
    CJMComPtr<IJMData> closeBag = Bag({{"dwArg0", 1000}});
    Event(Evt_OnSessionEnded, closeBag);
    EXPECT_EQ(m_world.fired, (std::vector<Fired>{{Evt_OnRequestView, FALSE, FALSE},
                                                 {Evt_OnRoomConnStateChanged, 2},
                                                 {Evt_OnCnnClose, 1000}}));
    EXPECT_EQ(m_listener->seen, (std::vector<std::string>{"30001/3/4"}));
    Advance(200000);
    const auto calls = win::sim::ExecutionStateCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].esFlags, 0x80000000u);
    // A second end does nothing.
    Event(Evt_OnSessionEnded, closeBag);
    EXPECT_EQ(m_listener->seen.size(), 1u);
}

// An audio start where a member shows camera video changes to video at the first start; a
// join does not check at start but changes on the next event 21 that shows video.
TEST_F(CFLMainTest, VideoOfAMemberChangesTheStartType) {
    Members({{20001, 0x02}, {20002, 0x01}});
    m_world.dwStartType = 1;
    m_world.dwAppType = 0;
    EXPECT_EQ(m_main->OnEvent(Evt_OnSessionStarted, nullptr), S_OK);
    EXPECT_EQ(m_world.startTypeChanges, (std::vector<LONG>{2}));
    EXPECT_EQ(FiredNumbers(), (std::vector<LONG>{Evt_OnStartSubType}));
    EXPECT_EQ(m_world.fired[0].arg0, 2);
    Event(Evt_OnSessionEnded, nullptr);

    // A session that invites (it requested the room, attribute 3 is 0) does not check.
    m_world.startTypeChanges.clear();
    m_world.dwStartType = 1;
    m_world.bRoomRequest = TRUE;
    m_world.dwAttr3 = 0;
    Event(Evt_OnSessionStarted);
    EXPECT_TRUE(m_world.startTypeChanges.empty());
    EXPECT_TRUE(HasLog(L"Calyx|CFLMain", L"bNeedInviteUser[1]"));
    Event(Evt_OnSessionEnded, nullptr);

    m_world.bRoomRequest = FALSE;
    m_world.dwStartType = 0;
    Event(Evt_OnSessionStarted);
    EXPECT_TRUE(m_world.startTypeChanges.empty());
    EXPECT_EQ(m_main->OnEvent(Evt_OnUserInfoChange, UserEvent({{20003, 0x02}})), S_OK);
    EXPECT_TRUE(m_world.startTypeChanges.empty());
    EXPECT_EQ(m_main->OnEvent(Evt_OnUserInfoChange, UserEvent({{20003, 0x11}})), S_OK);
    EXPECT_EQ(m_world.startTypeChanges, (std::vector<LONG>{2}));
    // Without the list: E_FAIL and nothing changes.
    EXPECT_EQ(m_main->OnEvent(Evt_OnUserInfoChange, nullptr), E_FAIL);
    EXPECT_EQ(m_main->OnEvent(Evt_OnUserInfoChange, Util::Data::NewData()), E_FAIL);
    EXPECT_EQ(m_world.startTypeChanges.size(), 1u);
}

TEST_F(CFLMainTest, SmallEvents) {
    Event(Evt_OnResetRequestView);
    Event(Evt_ShowMainPanel);
    EXPECT_EQ(m_world.fired, (std::vector<Fired>{{Evt_OnRequestView, FALSE, FALSE}, {Evt_OnShowMainPanel, TRUE}}));
    EXPECT_EQ(m_main->UpdateFrameDropCount(7, 300), S_OK);
    EXPECT_EQ(m_main->ReportRecord().m_u64DropFrameCnt, 7u);
    EXPECT_EQ(m_main->ReportRecord().m_u64TotalFrameCnt, 300u);
    EXPECT_EQ(m_main->OnEvent(9999, nullptr), S_OK);
}

}  // namespace
