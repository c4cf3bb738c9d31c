/*
 * Two scenario steps that drive the speed-test service. Each parser only checks its fields and
 * fills in the step; the service is asked of the core when the step runs, so it need not exist
 * while the scenario is being read.
 */
#include "SpeedTestSteps.h"

#include <cstdint>
#include <string>

#include "DataText.h"
#include "HostCore.h"
#include "IConfAutoSpeedTest.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"

namespace host {

namespace {

// A failed lookup becomes a null pointer, which both steps report as "no speed-test service".
CJMComPtr<IConfAutoSpeedTest> SpeedTest(CHostCore& core) {
    CJMComPtr<IConfAutoSpeedTest> spTest;
    if (FAILED(core.GetService(com::IidOf<IConfAutoSpeedTest>(), spTest.ppv()))) return {};
    return spTest;
}

bool ParseStartSpeedTest(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, sessionType = 0;
    // The limits fit the later casts: 0xFFFFFFFF fills a DWORD and 3 fits a WORD, so neither value
    // is cut.
    fields.UInt("uin", uin, 0xFFFFFFFFull, true);
    fields.UInt("sessionType", sessionType, 3, true);
    if (!fields.Ok()) return false;
    step.description = "start the speed test of {" + std::to_string(uin) + ", " + std::to_string(sessionType) + "}";
    step.run = [uin, sessionType](StepContext& ctx) {
        StepResult r;
        CJMComPtr<IConfAutoSpeedTest> spTest = SpeedTest(ctx.core);
        if (!spTest) {
            r.passed = false;
            r.message = "no speed-test service";
            return r;
        }
        CJMComPtr<IJMData> spData = Util::Data::NewData();
        spData->SetDWord("dwGroupUin", static_cast<DWORD>(uin));
        spData->SetWord("wSessionType", static_cast<WORD>(sessionType));
        // The result code is only reported: whatever Start returns, r.passed keeps its default.
        // The stop step does judge its result code.
        r.message = "Start: " + HresultText(spTest->Start(spData));
        ctx.timeline.Add("speed test", r.message);
        return r;
    };
    return true;
}

bool ParseStopSpeedTest(CJsonObject& fields, ScenarioStep& step) {
    if (!fields.Ok()) return false;
    step.description = "stop the speed test";
    step.run = [](StepContext& ctx) {
        StepResult r;
        CJMComPtr<IConfAutoSpeedTest> spTest = SpeedTest(ctx.core);
        // The && keeps Stop from being called on a null service.
        r.passed = spTest && SUCCEEDED(spTest->Stop());
        r.message = spTest ? "stopped" : "no speed-test service";
        return r;
    };
    return true;
}

}  // namespace

void AddSpeedTestSteps(CStepKinds& kinds) {
    kinds.Add("start speed test", ParseStartSpeedTest);
    kinds.Add("stop speed test", ParseStopSpeedTest);
}

}  // namespace host
