// The scenario steps of the host's outer plug-in check: the scripted answer reaches a check,
// and the checks asked for are compared in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "ScenarioSteps.h"
#include "calyx/OuterPluginUpdate.h"
#include "calyx/OuterPluginUpdateSim.h"
#include "com/ComObject.h"
#include "testkit/StepKit.h"

namespace {

// Runs JSON scenario steps against the simulated outer plug-in update and checks both the answers
// it delivers and the checks it recorded. One step scripts what an id will answer and after how
// long; the test then calls CheckAndUpdatePlugin with a callback and advances the simulated time
// until the answer is due. A further step compares the recorded checks with an expected list. The
// script and the record live in the simulation, outside the fixture, so they are reset before and
// after a test.
class CAnswers : public com::CComObjectRootEx, public IJMCallbackKey {
public:
    FOLIO_COM_MAP(CAnswers, IJMCallbackKey)
    HRESULT STDMETHODCALLTYPE OnCallback(LONG nResult, DWORD, IJMData*) override {
        // Just the code is kept; the vector's length also shows how many answers came, so an early
        // or repeated one is noticed.
        results.push_back(nResult);
        return S_OK;
    }
    std::vector<LONG> results;
};

class OuterPluginStepsTest : public folio::testkit::HostFixture {
protected:
    OuterPluginStepsTest() { calyx::sim::ResetOuterPluginUpdate(); }
    ~OuterPluginStepsTest() override { calyx::sim::ResetOuterPluginUpdate(); }

    host::StepResult Run(const std::string& json) {
        // The context is new for each step, but it refers to the fixture's core, log capture and
        // timeline, so steps of one test build on each other.
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, context);
    }
    std::string Error(const std::string& json) { return folio::testkit::StepError(m_kinds, json); }

    host::CStepKinds m_kinds;
};

TEST_F(OuterPluginStepsTest, BadFieldsAreRefused) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"kind": "outer plugin", "answer": 0})", "id"},
        {R"({"kind": "outer plugin", "id": 2, "answer": "no"})", "answer"},
        {R"({"kind": "outer plugin", "id": 2, "noAnswer": true, "answer": 0})", "noAnswer"},
        {R"({"kind": "expect outer plugin checks"})", "checks"},
        {R"({"kind": "expect outer plugin checks", "checks": [2]})", "checks"},
    };
    // The error must name the offending field. An error text without it, or none at all because
    // the step was accepted, makes find return npos and fails the case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_NE(Error(c.json).find(c.error), std::string::npos) << Error(c.json);
    }
}

TEST_F(OuterPluginStepsTest, TheScriptedAnswerComesAfterItsDelayAndTheChecksAreCompared) {
    CJMComPtr<com::CComObjectNoLock<CAnswers>> spAnswers;
    com::MakeObject(spAnswers);
    // Id 2 is to answer 0 after 300 ms and id 5 is to stay silent, both scripted before the checks
    // are made.
    EXPECT_TRUE(Run(R"({"kind": "outer plugin", "id": 2, "answer": 0, "delayMs": 300})").passed);
    EXPECT_TRUE(Run(R"({"kind": "outer plugin", "id": 5, "noAnswer": true})").passed);
    // No check has been made yet, so the step that expects one has to fail.
    EXPECT_FALSE(Run(R"({"kind": "expect outer plugin checks", "checks": ["CheckAndUpdatePlugin 2 0"]})").passed);

    // The flag ends up as the last figure of the recorded line: FALSE for id 2 gives
    // CheckAndUpdatePlugin 2 0, TRUE for id 5 gives CheckAndUpdatePlugin 5 1.
    ASSERT_EQ(Util::OuterPluginUpdate::CheckAndUpdatePlugin(2, FALSE, spAnswers), S_OK);
    ASSERT_EQ(Util::OuterPluginUpdate::CheckAndUpdatePlugin(5, TRUE, spAnswers), S_OK);
    // One millisecond short of the scripted 300, so nothing may have arrived; the next Advance(1)
    // reaches 300 exactly.
    Advance(299);
    EXPECT_TRUE(spAnswers->results.empty());
    Advance(1);
    // A single entry, although both checks share this callback: the one for id 5 adds nothing.
    EXPECT_EQ(spAnswers->results, std::vector<LONG>{0});
    EXPECT_TRUE(Run(R"({"kind": "expect outer plugin checks",
                        "checks": ["CheckAndUpdatePlugin 2 0", "CheckAndUpdatePlugin 5 1"]})")
                    .passed);
    // The expected list leaves out the first check, so the step fails, and its message gives the
    // checks really made, in order, joined by a semicolon and a space.
    const host::StepResult wrong = Run(R"({"kind": "expect outer plugin checks", "checks": ["CheckAndUpdatePlugin 5 1"]})");
    EXPECT_FALSE(wrong.passed);
    EXPECT_EQ(wrong.message, "CheckAndUpdatePlugin 2 0; CheckAndUpdatePlugin 5 1");
}

}  // namespace
