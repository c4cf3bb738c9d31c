/*
 * Scenario steps that set what the simulated engine reports and that play the user at the volume
 * control. The first two build a complete value while parsing and, when run, assign it to the
 * session script that EngineScript finds, so each run replaces what an earlier one set. The third
 * looks up the control in the open windows when it runs, fires the event and reports the bag and
 * the control calls that resulted.
 */
#include "StatisticsSteps.h"

#include <string>
#include <vector>

#include "ConfAVGLogicObject.h"
#include "JsonObject.h"
#include "RoomServer.h"
#include "DataText.h"
#include "ScenarioSteps.h"
#include "hearth/DataUtil.h"
#include "zk/sim.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFu;
constexpr std::uint64_t kMaxWord = 0xFFFF;
constexpr std::size_t kMaxVideos = 64;

// The run's engine script; null without room servers.
std::shared_ptr<calyx::sim::AVGSessionScript> EngineScript() {
    std::shared_ptr<CRoomServer> spServers = CRoomServer::Current();
    if (!spServers) return nullptr;
    // A server without a script gives null as well, so the steps say "no room servers" in that
    // case too.
    std::shared_ptr<ConfAVGLogicScript> spScript = spServers->Script();
    return spScript ? spScript->room : nullptr;
}

// Reads an optional number field into `out` (unchanged when absent).
template <class T>
void Number(CJsonObject& fields, const char* name, T& out, std::uint64_t max) {
    // The cast to T is unchecked, so `max` has to fit the field: kMaxWord for the w... fields,
    // kMaxDWord for the dw... ones.
    std::uint64_t v = 0;
    // The Has test keeps an absent field from overwriting the default in `out` with the 0 in `v`.
    if (fields.UInt(name, v, max, false) && fields.Has(name)) out = static_cast<T>(v);
}

bool ParseEngineStatistics(CJsonObject& fields, ScenarioStep& step) {
    calyx::sim::AVGStatistics stats;
    // The results of these reads are not looked at one by one; the reader remembers a failure and
    // the Ok test after the last read catches it, before any value is used.
    Number(fields, "sendKbps", stats.room.dwSendKbps, kMaxDWord);
    Number(fields, "recvKbps", stats.room.dwRecvKbps, kMaxDWord);
    Number(fields, "sendLoss", stats.room.wSendLoss, kMaxWord);
    Number(fields, "recvLoss", stats.room.wRecvLoss, kMaxWord);
    Number(fields, "cpuLoad", stats.room.wCpuLoad, kMaxWord);
    Number(fields, "rtt", stats.room.dwRtt, kMaxDWord);
    Number(fields, "audioSendBitrate", stats.audio.dwSendBitrate, kMaxDWord);
    Number(fields, "audioRecvBitrate", stats.audio.dwRecvBitrate, kMaxDWord);
    Number(fields, "audioQuality", stats.audio.dwQuality, kMaxDWord);
    Number(fields, "audioPackets", stats.audio.dwTotalPackets, kMaxDWord);
    Number(fields, "audioLostPackets", stats.audio.dwLostPackets, kMaxDWord);
    Number(fields, "captureFps", stats.mainSend.dwFrameRate, kMaxDWord);
    const Json::Value* pVideos = nullptr;
    fields.Array("videos", pVideos, false);
    if (!fields.Ok()) return false;
    // A quality other than 0 also marks the audio figures as valid; with 0 or no "audioQuality",
    // cValid keeps its default.
    if (stats.audio.dwQuality != 0) stats.audio.cValid = 1;
    std::string summary;
    if (pVideos != nullptr) {
        // 64 videos pass, 65 are refused.
        if (pVideos->size() > kMaxVideos) return fields.Fail("videos", "more than " + std::to_string(kMaxVideos));
        for (Json::ArrayIndex i = 0; i < pVideos->size(); ++i) {
            std::string error;
            // Each item gets its own reader and error text. The text is examined only after
            // Finish, then passed on under "videos", so the first bad item ends the parse.
            CJsonObject item((*pVideos)[i], "item " + std::to_string(i), error);
            std::uint64_t uin = 0;
            VideoRecvStat recv;
            item.UInt("uin", uin, kMaxDWord, true);
            Number(item, "kbps", recv.dwRecvKbps, kMaxDWord);
            Number(item, "width", recv.dwWidth, kMaxDWord);
            Number(item, "height", recv.dwHeight, kMaxDWord);
            Number(item, "fps", recv.dwFrameRate, kMaxDWord);
            Number(item, "freezes", recv.dwFreezeCount, kMaxDWord);
            item.Finish();
            if (!error.empty()) return fields.Fail("videos", error);
            // The scenario has no separate decode rate, so it mirrors the received one: "kbps" 300
            // sets both to 300.
            recv.dwDecodeKbps = recv.dwRecvKbps;
            // Entries are keyed by account, so a later item with the same "uin" replaces the
            // earlier one.
            stats.mainRecv[uin] = recv;
            summary += ", video of " + std::to_string(uin) + " " + std::to_string(recv.dwWidth) + "x" +
                       std::to_string(recv.dwHeight);
        }
    }
    step.description = "the engine measures " + std::to_string(stats.room.dwSendKbps) + " kbps up, " +
                       std::to_string(stats.room.dwRecvKbps) + " kbps down" + summary;
    step.run = [stats](StepContext&) {
        std::shared_ptr<calyx::sim::AVGSessionScript> spScript = EngineScript();
        if (!spScript) return StepResult::Failure("no room servers");
        // The whole structure is replaced: a figure left out of this step returns to its default
        // instead of keeping the value of an earlier step.
        spScript->stats = stats;
        return StepResult{};
    };
    return true;
}

bool ParseSpeakers(CJsonObject& fields, ScenarioStep& step) {
    const Json::Value* pUins = nullptr;
    fields.Array("uins", pUins, true);
    if (!fields.Ok()) return false;
    std::vector<ULONGLONG> uins;
    std::string text;
    for (Json::ArrayIndex i = 0; i < pUins->size(); ++i) {
        // Negative numbers, fractions and strings fail this test, so asUInt64 is reached only with
        // a value it can return unchanged.
        if (!(*pUins)[i].isUInt64()) return fields.Fail("uins", "item " + std::to_string(i) + " is not an account");
        uins.push_back((*pUins)[i].asUInt64());
        text += (text.empty() ? "" : ", ") + std::to_string(uins.back());
    }
    step.description = "the engine lists as speaking: " + (text.empty() ? std::string("nobody") : text);
    step.run = [uins](StepContext&) {
        std::shared_ptr<calyx::sim::AVGSessionScript> spScript = EngineScript();
        if (!spScript) return StepResult::Failure("no room servers");
        // An empty "uins" list is allowed; it clears the speakers and the description says
        // "nobody".
        spScript->speakers = uins;
        return StepResult{};
    };
    return true;
}

// The user works the toolbar's volume control: it raises the event with its bag; the step tells
// what the logic wrote into the bag and what it asked of the control meanwhile.
bool ParseVolumeControlEvent(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t event = 0;
    fields.UInt("event", event, 0x10007, true);
    // Only the keys present in the scenario are kept, so the bag lacks the others instead of
    // holding 0 for them. The pointers refer to string literals and stay valid in the closure's
    // copy.
    std::vector<std::pair<const char*, std::uint64_t>> dwords, words;
    for (const char* key : {"dwMicVol", "dwSpkVol"}) {
        std::uint64_t v = 0;
        if (fields.UInt(key, v, kMaxWord, false) && fields.Has(key)) dwords.emplace_back(key, v);
    }
    for (const char* key : {"wMicState", "wSpkState"}) {
        std::uint64_t v = 0;
        if (fields.UInt(key, v, 3, false) && fields.Has(key)) words.emplace_back(key, v);
    }
    if (!fields.Ok()) return false;
    // The read above caps the value at 0x10007 and this test sets the lower end: 0x10000 gets this
    // far and is refused, 0x10001 passes.
    if (event < 0x10001) return fields.Fail("event", "is no event of the volume control (0x10001 to 0x10007)");
    step.description = "the volume control raises event " + std::to_string(event);
    step.run = [=](StepContext&) {
        CJMComPtr<IZKElement> spCtrl = zk::sim::FindInOpenWindows(L"VolumnCtrl");
        if (!spCtrl) return StepResult::Failure("no volume control is open");
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        for (const auto& [key, value] : dwords) spBag->SetDWord(key, static_cast<DWORD>(value));
        for (const auto& [key, value] : words) spBag->SetWord(key, static_cast<WORD>(value));
        // The control's call list also holds calls from before this step, so its length marks
        // where the new ones begin: with 5 before and 7 after, entries 5 and 6 are reported.
        const std::size_t callsBefore = zk::sim::ControlCallsOf(spCtrl).size();
        zk::sim::FireEvent(spCtrl, static_cast<DWORD>(event), spBag);
        StepResult r;
        // The bag is described after the event, so it shows what the listeners wrote as well as
        // the values put in above.
        r.message = "bag " + DescribeData(spBag);
        const std::vector<std::string> calls = zk::sim::ControlCallsOf(spCtrl);
        for (std::size_t i = callsBefore; i < calls.size(); ++i) r.message += (i == callsBefore ? "; control: " : ", ") + calls[i];
        return r;
    };
    return true;
}

}  // namespace

void AddStatisticsSteps(CStepKinds& kinds) {
    kinds.Add("engine statistics", ParseEngineStatistics);
    kinds.Add("speakers", ParseSpeakers);
    kinds.Add("volume control event", ParseVolumeControlEvent);
}

}  // namespace host
