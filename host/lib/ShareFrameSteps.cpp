#include "ShareFrameSteps.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "JsonObject.h"
#include "RoomServer.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "calyx/AVDeviceStateSim.h"

namespace host {

namespace {

constexpr int kScreenFrameWaits = 500;
constexpr int kScreenFrameWaitMs = 10;

// "expect screen frames" {"min", "width", "height"}: the room's watcher has received at least
// "min" pictures of the own shared screen (waiting up to 5 s for the engine's thread), each
// centre pixel the screen's, the last of that size when given.
bool ParseExpectScreenFrames(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t min = 1, width = 0, height = 0;
    fields.UInt("min", min, 1000, false);
    fields.UInt("width", width, 100000, false);
    fields.UInt("height", height, 100000, false);
    if (!fields.Ok()) return false;
    step.expectation = true;
    step.description = "expect the room to receive " + std::to_string(min) + " picture(s) of the shared screen";
    step.run = [=](StepContext&) {
        auto spServers = CRoomServer::Current();
        if (!spServers) return StepResult{false, "no room servers", 0};
        const ScreenWatcher& watch = spServers->ScreenWatch();
        for (int i = 0; i < kScreenFrameWaits && watch.frames < min; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(kScreenFrameWaitMs));
        const unsigned frames = watch.frames, mismatches = watch.pixelMismatches;
        const DWORD w = watch.width, h = watch.height;
        const std::string text = std::to_string(frames) + " picture(s) of " + std::to_string(w) + "x" +
                                 std::to_string(h) + ", " + std::to_string(mismatches) + " not the screen's";
        const bool ok = frames >= min && mismatches == 0 && (width == 0 || width == w) && (height == 0 || height == h);
        return StepResult{ok, text, 0};
    };
    return true;
}

// "expect reports" {"ids"}: the usage reports of these ids, in the order the timeline holds
// them, are exactly the list (reports of other ids are passed over).
bool ParseExpectReports(CJsonObject& fields, ScenarioStep& step) {
    const Json::Value* pIds = nullptr;
    fields.Array("ids", pIds, true);
    if (!fields.Ok()) return false;
    std::vector<std::string> ids;
    for (const Json::Value& id : *pIds) {
        if (!id.isString()) return fields.Fail("ids", "each is a report id text");
        ids.push_back(id.asString());
    }
    step.expectation = true;
    step.description = "expect the usage reports " + std::to_string(ids.size()) + " in their order";
    step.run = [=](StepContext& ctx) {
        static constexpr std::string_view kPrefix = "usage report ";
        std::vector<std::string> seen;
        for (const CTimeline::Line& line : ctx.timeline.Lines()) {
            if (line.category != "report" || line.text.rfind(kPrefix, 0) != 0) continue;
            const std::string id = line.text.substr(kPrefix.size());
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) seen.push_back(id);
        }
        std::string text;
        for (const std::string& id : seen) text += (text.empty() ? "" : " ") + id;
        return StepResult{seen == ids, text.empty() ? "none of them" : text, 0};
    };
    return true;
}

// "system speaker" {"muted"}: the machine's speaker mute as the device service tells it;
// "expect system speaker" {"muted"}: what it is now.
bool ParseSystemSpeaker(CJsonObject& fields, ScenarioStep& step, bool bExpect) {
    bool muted = false;
    fields.Bool("muted", muted, true);
    if (!fields.Ok()) return false;
    step.expectation = bExpect;
    step.description = std::string(bExpect ? "expect the system speaker " : "the system speaker ") +
                       (muted ? "muted" : "on");
    step.run = [=](StepContext& ctx) {
        if (bExpect) {
            const bool now = calyx::sim::SystemMute() != FALSE;
            return StepResult{now == muted, now ? "muted" : "on", 0};
        }
        calyx::sim::SetSystemMute(muted ? TRUE : FALSE);
        ctx.timeline.Add("device", step.description);
        return StepResult();
    };
    return true;
}

}  // namespace

void AddShareFrameSteps(CStepKinds& kinds) {
    kinds.Add("expect screen frames", ParseExpectScreenFrames);
    kinds.Add("expect reports", ParseExpectReports);
    kinds.Add("system speaker", [](CJsonObject& f, ScenarioStep& s) { return ParseSystemSpeaker(f, s, false); });
    kinds.Add("expect system speaker", [](CJsonObject& f, ScenarioStep& s) { return ParseSystemSpeaker(f, s, true); });
}

}  // namespace host
