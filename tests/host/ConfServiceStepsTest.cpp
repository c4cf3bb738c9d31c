// The scenario steps about the conference service.
#include <gtest/gtest.h>

#include "testkit/StepKit.h"

#include <memory>
#include <string>
#include <vector>

#include "ConfServiceSteps.h"
#include "HostFixture.h"
#include "ScenarioSteps.h"
#include "calyx/AVMutexSim.h"
#include "calyx/AVServices.h"
#include "core/ConfService.h"
#include "ConfStubs.h"

namespace {

using folio::testkit::HostFixture;

// Keeps the arguments of each Close call, so a test can see both that a session was closed and
// that it happened only once.
class CClosingSession : public folio::test::CConfSessionStub {
public:
    HRESULT STDMETHODCALLTYPE Close(LONG nReason, DWORD dwCloseStatus) override {
        closes.emplace_back(nReason, dwCloseStatus);
        return S_OK;
    }
    std::vector<std::pair<LONG, DWORD>> closes;
};

class ConfServiceStepsTest : public HostFixture {
protected:
    ConfServiceStepsTest() {
        // The factory is static state of CConfService, so it would outlast the test. The call
        // returns the one it replaces, which the destructor puts back.
        m_previous = CConfService::SetSessionFactory([this](IConfRoomInfo*, IConfSession** ppSession) {
            CJMComPtr<com::CComObjectNoLock<CClosingSession>> spSession;
            com::MakeObject(spSession);
            // This second reference keeps the session readable after the service has let go of it;
            // the QueryInterface below gives the service its own.
            m_sessions.push_back(spSession);
            return spSession->QueryInterface(com::IidOf<IConfSession>(), reinterpret_cast<void**>(ppSession));
        });
        m_spMutex = calyx::sim::NewAVMutexService();
        // Must be registered before StartService, because the conference service registers its
        // keys with it when it starts.
        Core().RegisterService(com::IidOf<IAVMutexService>(), m_spMutex);
    }
    // The core goes down first, while the factory, which captures this fixture, and the session
    // list still exist. Only then is the previous factory restored.
    ~ConfServiceStepsTest() override {
        Core().Shutdown();
        CConfService::SetSessionFactory(std::move(m_previous));
    }

    // A refused step is reported through error; an empty text means it was accepted. Parsing is
    // kept apart from Run so that tests can look at the step in between.
    host::ScenarioStep Step(const std::string& json, std::string& error) {
        return folio::testkit::ParseStep(m_kinds, json, error);
    }
    host::StepResult Run(host::ScenarioStep& step) {
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return step.run(context);
    }
    // Not part of the constructor, since one test needs a host in which the conference service
    // does not run.
    void StartService() {
        AddComponent(CLSID_ConfService, {com::IidOf<IConfService>()}, L"CConfService");
        StartComponents();
    }

    host::CStepKinds m_kinds;
    CConfService::SessionFactory m_previous;
    std::vector<CJMComPtr<com::CComObjectNoLock<CClosingSession>>> m_sessions;
    CJMComPtr<IUnknown> m_spMutex;
};

TEST_F(ConfServiceStepsTest, StopWithSessionsStopsTheHostAndFindsEverySessionClosedOnce) {
    StartService();
    std::string error;
    // The step makes the sessions and stops the host by itself, so the test calls no
    // StopComponents.
    host::ScenarioStep step = Step(R"({"kind": "stop with sessions", "sessions": [
        {"uin": 30001, "sessionType": 3, "appType": 2}, {"uin": 20002, "sessionType": 2, "appType": 1}]})",
                                   error);
    ASSERT_EQ(error, "");
    ASSERT_TRUE(step.expectation);
    const host::StepResult r = Run(step);
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_NE(r.message.find("2 of 2 session(s) made"), std::string::npos) << r.message;
    ASSERT_EQ(m_sessions.size(), 2u);
    // The whole list is compared: exactly one Close, with reason 1000 and status 4. A second call
    // would add an entry and fail.
    for (const auto& spSession : m_sessions)
        EXPECT_EQ(spSession->closes, (std::vector<std::pair<LONG, DWORD>>{{1000, 4}}));
    EXPECT_EQ(Core().StateOf(CLSID_ConfService), host::ComponentState::Stopped);
}

// StartService is left out on purpose. The JSON is valid and parses without error, so the missing
// service shows only when the step runs.
TEST_F(ConfServiceStepsTest, StopWithSessionsFailsWithoutTheService) {
    std::string error;
    host::ScenarioStep step =
        Step(R"({"kind": "stop with sessions", "sessions": [{"uin": 1, "sessionType": 3, "appType": 2}]})", error);
    ASSERT_EQ(error, "");
    const host::StepResult r = Run(step);
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.message, "no conference service");
}

TEST_F(ConfServiceStepsTest, BadSessionListsAreRefusedNamingTheItem) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // Each row breaks one rule, and items are counted from 0. Session type 4 is refused, while
    // types 2 and 3 pass in the test above.
    const Case cases[] = {
        {R"({"kind": "stop with sessions"})", "sessions: missing"},
        {R"({"kind": "stop with sessions", "sessions": [{"uin": 1, "sessionType": 4, "appType": 1}]})",
         "sessions: item 0: sessionType"},
        {R"({"kind": "stop with sessions", "sessions": [{"uin": 1, "sessionType": 3}]})", "item 0: appType: missing"},
        {R"({"kind": "stop with sessions", "sessions": [{"uin": 0, "sessionType": 3, "appType": 1}]})",
         "must not be 0"},
        {R"({"kind": "stop with sessions", "sessions": [{"uin": 1, "sessionType": 3, "appType": 1, "x": 1}]})",
         "item 0: x: unknown field"},
        {R"({"kind": "expect mutex key", "key": "not a guid"})", "key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        // The returned step is ignored; only the error text matters here.
        Step(c.json, error);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST_F(ConfServiceStepsTest, ExpectMutexKeyLooksAtTheHostsService) {
    StartService();  // registers its three keys, each under its string id when no table has it
    struct Case {
        const char* json;
        bool passed;
    };
    // The key alone is enough for a match; a given text must match as well. The third row has the
    // right key with a wrong text, the fourth a key that nobody registered.
    const Case cases[] = {
        {R"({"kind": "expect mutex key", "key": "{A2768365-A0B3-421F-A0DE-3A25627BF458}"})", true},
        {R"({"kind": "expect mutex key", "key": "{A2768365-A0B3-421F-A0DE-3A25627BF458}", "text": "AVMutex_Buddy"})",
         true},
        {R"({"kind": "expect mutex key", "key": "{A2768365-A0B3-421F-A0DE-3A25627BF458}", "text": "other"})", false},
        {R"({"kind": "expect mutex key", "key": "{00000000-0000-0000-0000-000000000001}"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        host::ScenarioStep step = Step(c.json, error);
        // The two failing rows are valid JSON too: a key that is not found is a result of running
        // the step, not a parse error.
        ASSERT_EQ(error, "");
        const host::StepResult r = Run(step);
        EXPECT_EQ(r.passed, c.passed) << r.message;
    }
}

}  // namespace
