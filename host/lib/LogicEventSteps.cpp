#include "LogicEventSteps.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ConfAVGLogicObject.h"
#include "JsonObject.h"
#include "RoomServer.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "VideoAreaSteps.h"
#include "quillon/MessageLoop.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxEvent = 0x7FFFFFFF;

bool ParseLogicEvent(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t event = 0;
    std::vector<std::pair<std::string, std::string>> bag;
    fields.UInt("event", event, kMaxEvent, true);
    fields.TextMap("bag", bag, false);
    if (!fields.Ok()) return false;
    const bool bBag = fields.Has("bag");
    step.description = "logic event " + std::to_string(event);
    step.run = [=](StepContext& ctx) {
        auto spServers = CRoomServer::Current();
        auto spScript = spServers ? spServers->Script() : nullptr;
        if (!spScript) return FailedStep("no conference engine");
        CJMComPtr<IJMData> spBag = bBag ? BagOf(bag) : CJMComPtr<IJMData>();
        if (!RaiseEngineEvent(*spScript, static_cast<LONG>(event), spBag)) return FailedStep("no session");
        if (Quillon::MessageLoop* pLoop = Quillon::MessageLoop::Current()) pLoop->RunUntilIdle();
        ctx.timeline.Add("logic", step.description + " raised");
        return StepResult();
    };
    return true;
}

}  // namespace

void AddLogicEventSteps(CStepKinds& kinds) { kinds.Add("logic event", ParseLogicEvent); }

}  // namespace host
