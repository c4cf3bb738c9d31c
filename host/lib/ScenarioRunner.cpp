/*
 * Plays the steps one at a time on the message loop: a step that has run posts the task for the
 * next, delayed by its waitMs, until the index passes the last step and the totals go to the
 * timeline. A failed step is recorded and does not stop the run. The scenario and the loop are
 * held by reference, so both must stay alive while the runner plays.
 */
#include "ScenarioRunner.h"

#include <limits>

#include "Timeline.h"
#include "quillon/MessageLoop.h"
#include "win/Clock.h"

namespace host {

CScenarioRunner::CScenarioRunner(const Scenario& scenario, StepContext context, Quillon::MessageLoop& loop)
    : m_scenario(scenario), m_context(context), m_loop(loop), m_self(std::make_shared<CScenarioRunner*>(this)) {}

CScenarioRunner::~CScenarioRunner() { *m_self = nullptr; }

void CScenarioRunner::Start() {
    if (m_started) return;
    m_started = true;
    m_startMs = win::CurrentClock().MonotonicMs();
    m_context.timeline.Add("scenario", "\"" + m_scenario.name + "\": " + std::to_string(m_scenario.steps.size()) +
                                           " step(s) from " + m_scenario.path);
    Post(0, 0);
}

void CScenarioRunner::Post(std::size_t index, std::uint64_t delayMs) {
    // The task may outlive the runner, so it holds the shared cell weakly and runs the step only
    // while the cell exists and still points to a runner.
    std::weak_ptr<CScenarioRunner*> weak = m_self;
    auto task = [weak, index] {
        if (auto self = weak.lock(); self && *self != nullptr) (*self)->RunStep(index);
    };
    if (delayMs == 0) {
        m_loop.PostTask(task);
    } else {
        // Without the cap the cast would wrap: a delay of 4294967296 ms would become 0.
        const auto capped = std::min<std::uint64_t>(delayMs, std::numeric_limits<DWORD>::max());
        m_loop.PostDelayedTask(task, static_cast<DWORD>(capped));
    }
}

void CScenarioRunner::RunStep(std::size_t index) {
    if (m_finished) return;
    if (index >= m_scenario.steps.size()) {
        m_finished = true;
        m_context.timeline.Add("scenario", "done: " + std::to_string(m_expectations - m_failedExpectations) + " of " +
                                               std::to_string(m_expectations) + " expectation(s) passed");
        if (m_onFinished) m_onFinished();
        return;
    }
    const ScenarioStep& step = m_scenario.steps[index];
    const std::uint64_t elapsed = win::CurrentClock().MonotonicMs() - m_startMs;
    // With "at" 500 and 320 ms elapsed the same step is posted again in 180 ms. The time is then
    // checked anew, so a task that comes early only posts once more.
    if (step.atMs && *step.atMs > elapsed) {
        Post(index, *step.atMs - elapsed);
        return;
    }
    const std::string label = "step " + std::to_string(index + 1);
    StepResult result = step.run(m_context);
    std::string line = label + ": " + step.description;
    if (step.expectation) {
        ++m_expectations;
        line += result.passed ? "  -> passed" : "  -> FAILED";
    } else if (!result.passed) {
        line += "  -> FAILED";
    }
    if (!result.message.empty()) line += " (" + result.message + ")";
    // A failed action is listed in the failures but not counted among the expectations, so the
    // list can be longer than the failed count.
    if (!result.passed) {
        if (step.expectation) ++m_failedExpectations;
        m_failures.push_back(label + ": " + step.description + ": " + (result.message.empty() ? "failed" : result.message) +
                             (step.note.empty() ? "" : " [" + step.note + "]"));
    }
    m_context.timeline.Add(step.expectation ? "expect" : "step", line);
    Post(index + 1, result.waitMs);
}

}  // namespace host
