// Plays a scenario on the UI loop: each step is a task; "at" and "wait" delay the next one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scenario.h"

namespace Quillon {
class MessageLoop;
}

namespace host {

class CScenarioRunner {
public:
    CScenarioRunner(const Scenario& scenario, StepContext context, Quillon::MessageLoop& loop);
    // Tasks still queued for this runner do nothing once it is gone.
    ~CScenarioRunner();
    CScenarioRunner(const CScenarioRunner&) = delete;
    CScenarioRunner& operator=(const CScenarioRunner&) = delete;

    // Called once, on the loop, after the last step.
    void SetOnFinished(std::function<void()> onFinished) { m_onFinished = std::move(onFinished); }
    // Time zero of "at" is now; the first step is posted.
    void Start();

    bool Finished() const { return m_finished; }
    std::size_t ExpectationCount() const { return m_expectations; }
    std::size_t FailedExpectationCount() const { return m_failedExpectations; }
    // One line per failed step: "step 3 (expect log): ..."
    const std::vector<std::string>& Failures() const { return m_failures; }

private:
    void Post(std::size_t index, std::uint64_t delayMs);
    void RunStep(std::size_t index);

    const Scenario& m_scenario;
    StepContext m_context;
    Quillon::MessageLoop& m_loop;
    std::function<void()> m_onFinished;
    std::uint64_t m_startMs = 0;
    bool m_started = false;
    bool m_finished = false;
    std::size_t m_expectations = 0;
    std::size_t m_failedExpectations = 0;
    std::vector<std::string> m_failures;
    std::shared_ptr<CScenarioRunner*> m_self;  // revoked at destruction
};

}  // namespace host
