/*
 * Adds three scenario steps that check what a share stream gave the simulated video engine and
 * what the real-time reports carried. A parser validates the step's fields, then stores a lambda
 * in step.run that does the work later; the expectations copy the parsed values into it, since the
 * parser's locals are gone by then. Two of the steps share one process-wide mark, so the marking
 * step has to run before an expectation that uses "since". The report step stands apart and reads
 * only the recorded reports.
 */
#include "FolioShareSteps.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ConfAVGLogicObject.h"
#include "JsonObject.h"
#include "RoomServer.h"
#include "ScenarioSteps.h"
#include "calyx/VideoEngineSim.h"
#include "hearth/JMData.h"
#include "keelson/ReportServicesSim.h"

namespace host {

namespace {

// How far the share stream had got at the last "mark share stream".
struct StreamMark {
    std::size_t calls = 0;
    std::size_t frames = 0;
};
// The static inside the function gives both steps the same mark for the life of the process. It
// starts at zero, so "since" without an earlier mark counts from the beginning.
StreamMark& Mark() {
    static StreamMark mark;
    return mark;
}

// Follows the chain from the current room server to the video script and gives null as soon as a
// link is absent. The steps call it when they run, not when they are parsed, so they see the room
// of that moment.
std::shared_ptr<calyx::sim::VideoEngineScript> VideoScript() {
    auto spServers = CRoomServer::Current();
    std::shared_ptr<ConfAVGLogicScript> spScript = spServers ? spServers->Script() : nullptr;
    return spScript && spScript->room ? spScript->room->video : nullptr;
}

bool ParseExpectShareStream(CJsonObject& fields, ScenarioStep& step) {
    const Json::Value* pCalls = nullptr;
    // A width or height left at 0 means that side is not checked.
    std::uint64_t minFrames = 0, width = 0, height = 0;
    bool since = false;
    fields.Array("calls", pCalls, false);
    fields.UInt("minFrames", minFrames, 100000, false);
    fields.UInt("width", width, 100000, false);
    fields.UInt("height", height, 100000, false);
    fields.Bool("since", since, false);
    if (!fields.Ok()) return false;
    std::vector<std::string> calls;
    if (pCalls != nullptr) {
        for (const Json::Value& call : *pCalls) {
            if (!call.isString()) return fields.Fail("calls", "each is a call's text");
            calls.push_back(call.asString());
        }
    }
    step.expectation = true;
    step.description = "expect the share stream to take " + std::to_string(calls.size()) + " call(s) in order and " +
                       std::to_string(minFrames) + " frame(s) or more" + (since ? " since the mark" : "");
    step.run = [=](StepContext&) {
        auto spVideo = VideoScript();
        if (!spVideo) return StepResult{false, "no video logic of the room", 0};
        // The mark is cut to the current length because the script may by now be another one with
        // a shorter record: a mark of 7 calls against 3 recorded gives 3. The same cut keeps the
        // frame subtraction below from wrapping round.
        const std::size_t firstCall = since ? std::min(Mark().calls, spVideo->calls.size()) : 0;
        const std::size_t firstFrame = since ? std::min(Mark().frames, spVideo->inputFrames.size()) : 0;
        std::size_t next = 0;
        // Matches in order with gaps allowed: for wanted A, B the record A, X, B brings next to 2,
        // while B, A stops at 1 and the message names B as missing.
        for (std::size_t i = firstCall; i < spVideo->calls.size() && next < calls.size(); ++i)
            if (spVideo->calls[i] == calls[next]) ++next;
        const std::size_t frames = spVideo->inputFrames.size() - firstFrame;
        std::string text = std::to_string(frames) + " frame(s)";
        bool ok = next == calls.size() && frames >= minFrames;
        if (frames > 0) {
            const calyx::sim::InputFrame& last = spVideo->inputFrames.back();
            text += ", the last " + std::to_string(last.dwWidth) + "x" + std::to_string(last.dwHeight) + " format " +
                    std::to_string(last.nFormat);
            ok = ok && (width == 0 || last.dwWidth == width) && (height == 0 || last.dwHeight == height);
        } else if (width != 0 || height != 0) {
            // Without a frame there is no size to compare, so a step that asks for one fails even
            // when minFrames is 0.
            ok = false;
        }
        if (next < calls.size()) text += "; missing \"" + calls[next] + "\"";
        text += "; calls:";
        for (std::size_t i = firstCall; i < spVideo->calls.size(); ++i) text += " [" + spVideo->calls[i] + "]";
        return StepResult{ok, text, 0};
    };
    return true;
}

bool ParseMarkShareStream(CJsonObject& fields, ScenarioStep& step) {
    if (!fields.Ok()) return false;
    step.description = "mark how far the share stream has got";
    step.run = [](StepContext&) {
        auto spVideo = VideoScript();
        if (!spVideo) return StepResult{false, "no video logic of the room", 0};
        Mark() = StreamMark{spVideo->calls.size(), spVideo->inputFrames.size()};
        return StepResult{true,
                          std::to_string(Mark().calls) + " call(s), " + std::to_string(Mark().frames) + " frame(s)", 0};
    };
    return true;
}

// A number of any width of the bag; false when the key holds none.
bool NumberOf(IJMData* pData, const std::string& key, std::uint64_t& out) {
    // The field's type is asked first to pick the matching getter. Each width is widened to 64
    // bits, so a byte 5 and a 64-bit 5 compare alike.
    INT type = 0;
    if (pData == nullptr || FAILED(pData->GetFieldType(key.c_str(), &type))) return false;
    BYTE b = 0;
    WORD w = 0;
    DWORD dw = 0;
    ULONGLONG u64 = 0;
    switch (type) {
        case JMDT_Byte: pData->GetByte(key.c_str(), &b); out = b; return true;
        case JMDT_Word: pData->GetWord(key.c_str(), &w); out = w; return true;
        case JMDT_DWord: pData->GetDWord(key.c_str(), &dw); out = dw; return true;
        case JMDT_UInt64: pData->GetUInt64(key.c_str(), &u64); out = u64; return true;
        default: return false;
    }
}

bool ParseExpectRealTimeReport(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t id = 0;
    std::vector<std::pair<std::string, std::string>> values;
    fields.UInt("id", id, 0xFFFFFFFF, true);
    fields.TextMap("values", values, true);
    if (!fields.Ok()) return false;
    std::vector<std::pair<std::string, std::uint64_t>> expected;
    for (const auto& [key, text] : values) {
        char* pEnd = nullptr;
        // Base 0 lets the prefix choose the notation: "16", "0x10" and "020" all give 16. The end
        // pointer must reach the terminator, so "16px" is refused at parse time.
        const unsigned long long v = std::strtoull(text.c_str(), &pEnd, 0);
        if (text.empty() || pEnd == nullptr || *pEnd != '\0') return fields.Fail("values", "each is a number's text");
        expected.emplace_back(key, v);
    }
    step.expectation = true;
    step.description = "expect the last real-time report " + std::to_string(id) + " to hold " +
                       std::to_string(expected.size()) + " value(s)";
    step.run = [=](StepContext&) {
        const auto records = keelson::sim::RealTimeReports();
        auto it = std::find_if(records.rbegin(), records.rend(),
                               [&](const keelson::sim::RealTimeReportRecord& r) { return r.reportId == id; });
        if (it == records.rend()) return StepResult{false, "no such report", 0};
        std::string text;
        bool ok = true;
        for (const auto& [key, v] : expected) {
            std::uint64_t got = 0;
            const bool has = NumberOf(it->spData, key, got);
            text += (text.empty() ? "" : ", ") + key + "=" + (has ? std::to_string(got) : std::string("none"));
            ok = ok && has && got == v;
        }
        return StepResult{ok, text, 0};
    };
    return true;
}

}  // namespace

void AddFolioShareSteps(CStepKinds& kinds) {
    kinds.Add("expect share stream", ParseExpectShareStream);
    kinds.Add("mark share stream", ParseMarkShareStream);
    kinds.Add("expect real-time report", ParseExpectRealTimeReport);
}

}  // namespace host
