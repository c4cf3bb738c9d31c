// The scenario steps that raise the host events the conference service listens to.
#include <gtest/gtest.h>

#include "testkit/StepKit.h"

#include <memory>
#include <string>
#include <vector>

#include "HostEventSteps.h"
#include "HostFixture.h"
#include "ScenarioSteps.h"
#include "calyx/AVMutexSim.h"
#include "calyx/AVServices.h"
#include "calyx/KeepConnected.h"
#include "calyx/sim.h"
#include "core/ConfService.h"
#include "ConfStubs.h"
#include "hearth/DataUtil.h"
#include "vovido/MessageBox.h"
#include "vovido/MessageBoxSim.h"

namespace {

using folio::testkit::HostFixture;

// Runs JSON scenario steps against the conference service while its sessions are recording stubs.
// The fixture puts its own session factory in place, registers the services and starts the
// component. A test then opens a session through the service, runs a step, and compares what the
// session recorded with the step's result and the timeline. The sessions stay referenced by the
// fixture, so the raw pointers the tests hold are good until the fixture goes.
class CEventSession : public folio::test::CConfSessionStub {
public:
    HRESULT STDMETHODCALLTYPE Close(LONG nReason, DWORD dwCloseStatus) override {
        closes.emplace_back(nReason, dwCloseStatus);
        // From here on GetSessionState reports 0, where a new session reports 5, so code that asks
        // again after a close sees the change.
        state = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSessionState(DWORD* pdwState) override {
        *pdwState = state;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FireEvent(LONG nEvent, IJMData*) override {
        events.push_back(nEvent);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReleaseAdapterLogic() override { return S_OK; }
    DWORD state = 5;
    std::vector<std::pair<LONG, DWORD>> closes;
    std::vector<LONG> events;
};

class HostEventStepsTest : public HostFixture {
protected:
    // The factory and both services go in before StartComponents, so the service finds them from
    // its first moment. The factory it replaces is kept for the destructor.
    HostEventStepsTest() {
        m_previous = CConfService::SetSessionFactory([this](IConfRoomInfo*, IConfSession** ppSession) {
            CJMComPtr<com::CComObjectNoLock<CEventSession>> spSession;
            com::MakeObject(spSession);
            // This reference belongs to the fixture, and the QueryInterface below adds the
            // caller's own. A session the service has released can therefore still be inspected.
            m_sessions.push_back(spSession);
            return spSession->QueryInterface(com::IidOf<IConfSession>(), reinterpret_cast<void**>(ppSession));
        });
        Core().RegisterService(com::IidOf<IAVMutexService>(), calyx::sim::NewAVMutexService());
        Core().RegisterService(com::IidOf<IKeepConnectedService>(), calyx::sim::NewKeepConnectedService());
        AddComponent(CLSID_ConfService, {com::IidOf<IConfService>()}, L"CConfService");
        StartComponents();
    }
    // Shutdown comes first, while the factory and the sessions still exist. The factory is set on
    // the class, not on one service object, and its lambda captures this fixture, so leaving it in
    // place would let a later test call into a destroyed object.
    ~HostEventStepsTest() override {
        Core().Shutdown();
        CConfService::SetSessionFactory(std::move(m_previous));
    }

    host::ScenarioStep Step(const std::string& json, std::string& error) {
        return folio::testkit::ParseStep(m_kinds, json, error);
    }
    // A step that does not parse has no run function. It then yields a failed result with the text
    // "not read" instead of a call through an empty function, and the parse error is reported
    // separately.
    host::StepResult Run(const std::string& json) {
        std::string error;
        host::ScenarioStep step = Step(json, error);
        EXPECT_EQ(error, "");
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return step.run ? step.run(context) : host::StepResult{false, "not read", 0};
    }
    // Opens a session the way the host does: the room's application information is saved first,
    // then the service is asked for a session on that room. The pointer returned is borrowed from
    // m_sessions, and is null if the factory has made none.
    CEventSession* RunningSession(DWORD dwUin, LONG nType) {
        CJMComPtr<IConfService> spService;
        Core().GetService(com::IidOf<IConfService>(), spService.ppv());
        CJMComPtr<IConfRoomInfo> spRoom;
        spService->GetRoomInfo(dwUin, nType, &spRoom, nullptr);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetDWord("dwAppType", 1);
        spBag->SetDWord("dwUserNum", 1);
        spRoom->SaveAppInfo(spBag);
        CJMComPtr<IConfSession> spSession;
        spService->CreateSession(dwUin, nType, &spSession, nullptr);
        return m_sessions.empty() ? nullptr : m_sessions.back().p();
    }
    // Looks for the fragment in the text of the lines whatever their category, so a fragment must
    // be distinctive enough by itself.
    bool TimelineHas(const std::string& fragment) {
        for (const auto& line : Timeline().Lines())
            if (line.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    host::CStepKinds m_kinds;
    CConfService::SessionFactory m_previous;
    std::vector<CJMComPtr<com::CComObjectNoLock<CEventSession>>> m_sessions;
};

TEST_F(HostEventStepsTest, AConferenceEventReachesTheServiceAndItsAnswerIsExpected) {
    CEventSession* pGroup = RunningSession(30001, 3);
    host::StepResult r = Run(R"({"kind": "host conference event", "uin": 30001, "sessionType": 3, "event": 5, "handled": true})");
    EXPECT_TRUE(r.passed) << r.message;
    // The step raises event 5 and the session receives one event numbered 80, so the service
    // translates the number on the way.
    EXPECT_EQ(pGroup->events, (std::vector<LONG>{80}));
    EXPECT_TRUE(TimelineHas("conference event 5: 1 listener(s): 0x00000000, handled yes"));

    // The listener still exists but has no session for 30002, so the expected "handled" is not met
    // and the step fails.
    r = Run(R"({"kind": "host conference event", "uin": 30002, "sessionType": 3, "event": 5, "handled": true})");
    EXPECT_FALSE(r.passed) << "no session of that group";
}

TEST_F(HostEventStepsTest, ChatWindowStepsAskTheServiceAboutItsRunningSession) {
    CEventSession* pGroup = RunningSession(30001, 3);
    // The step passes when the service's answer equals canClose. With a session running and no
    // question allowed the answer is no, so false passes here and true fails in the next step.
    host::StepResult r = Run(R"({"kind": "host chat window close", "uin": 30001, "chatType": 1, "ask": false, "canClose": false})");
    EXPECT_TRUE(r.passed) << r.message;
    r = Run(R"({"kind": "host chat window close", "uin": 30001, "chatType": 1, "ask": false, "canClose": true})");
    EXPECT_FALSE(r.passed);
    // The host's whole question: the service's no without the user's word makes the host ask
    // again with the flag set, and the user's OK lets the window close.
    vovido::sim::QueueMessageBoxAnswer(IDOK);
    r = Run(R"({"kind": "host chat window close", "uin": 30001, "chatType": 1, "canClose": true})");
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_NE(r.message.find("asked again with the user's word"), std::string::npos) << r.message;
    // The answer has to be queued before the step runs, because the box is answered from the
    // queue. Cancel leaves the window open, so canClose false is now the right expectation.
    vovido::sim::QueueMessageBoxAnswer(IDCANCEL);
    r = Run(R"({"kind": "host chat window close", "uin": 30001, "chatType": 1, "canClose": false})");
    EXPECT_TRUE(r.passed) << r.message;

    r = Run(R"({"kind": "host chat window event", "uin": 30001, "chatType": 1, "event": 16})");
    EXPECT_EQ(r.message, "1 listener(s)");
    // Event 16 closes the session with reason 1000 and status 2. The single entry also shows that
    // none of the close questions above closed it.
    EXPECT_EQ(pGroup->closes, (std::vector<std::pair<LONG, DWORD>>{{1000, 2}}));
    r = Run(R"({"kind": "host chat window event", "uin": 30001, "chatType": 1, "event": 17})");
    EXPECT_EQ(r.message, "0 listener(s)") << "the service listens to 15, 16 and 19 only";
}

TEST_F(HostEventStepsTest, GoingOfflineClosesTheRunningSessions) {
    CEventSession* pGroup = RunningSession(30001, 3);
    CEventSession* pBuddy = RunningSession(20002, 2);
    const host::StepResult r = Run(R"({"kind": "host presence", "online": false})");
    EXPECT_TRUE(r.passed) << r.message;
    // Comparing the whole list shows that each session was closed exactly once, here with status 5
    // where the chat window's event gave 2.
    for (CEventSession* p : {pGroup, pBuddy}) EXPECT_EQ(p->closes, (std::vector<std::pair<LONG, DWORD>>{{1000, 5}}));
    EXPECT_TRUE(TimelineHas("presence offline"));
}

TEST_F(HostEventStepsTest, BadFieldsAreRefused) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"kind": "host conference event", "uin": 1, "sessionType": 3})", "event: missing"},
        {R"({"kind": "host conference event", "uin": 0, "sessionType": 3, "event": 1})", "must not be 0"},
        {R"({"kind": "host chat window event", "uin": 1, "chatType": 4, "event": 15})", "chatType"},
        {R"({"kind": "host chat window close", "uin": 1, "chatType": 1, "ask": 3})", "ask"},
        {R"({"kind": "host presence", "online": false, "x": 1})", "x: unknown field"},
    };
    // The steps are parsed but not run, so the refusal has to come from the reading of the fields.
    // A fragment is enough, which leaves the rest of the wording free to change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        Step(c.json, error);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
