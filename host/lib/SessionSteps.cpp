/*
 * Drives conference sessions through the plug-in's conference service and sets up or checks the
 * simulated room servers behind them. The parsers check the JSON and store closures over plain
 * copies. Session steps fetch the service from the core again on each run, so no interface pointer
 * is kept between steps; room steps fetch CRoomServer::Current() the same way. Either kind fails
 * with a message when what it needs is not there. Starting and ending a session are flagged as
 * expectations too, since their outcome is judged.
 */
#include "SessionSteps.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DataText.h"
#include "HostCore.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "RoomServer.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/sim.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr std::uint64_t kMaxStartType = 9;

// The account and session type that together identify a session to the service. Closures hold it
// by value; Text() gives for example "{12345, 1}".
struct SessionKey {
    DWORD dwUin = 0;
    DWORD dwType = 0;
    std::string Text() const { return "{" + std::to_string(dwUin) + ", " + std::to_string(dwType) + "}"; }
};

// Its Ok() check also covers whatever the caller read before, so callers read their own fields
// first and call this last. key is written only when everything is valid.
bool ReadSessionKey(CJsonObject& fields, SessionKey& key) {
    std::uint64_t uin = 0, type = 0;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("sessionType", type, 3, true);
    if (!fields.Ok()) return false;
    // UInt sets only the upper limits, so 0 is refused here, leaving types 1 to 3. The error names
    // no single field because either may be the one at 0.
    if (uin == 0 || type == 0) return fields.Fail("", "\"uin\" and \"sessionType\" must not be 0");
    key.dwUin = static_cast<DWORD>(uin);
    key.dwType = static_cast<DWORD>(type);
    return true;
}

StepResult RunStartSession(const SessionKey& key, DWORD dwStartType, StepContext& ctx) {
    CJMComPtr<IConfService> spService;
    // Both the result and the pointer are checked, since the pointer is used right after.
    if (FAILED(ctx.core.GetService(com::IidOf<IConfService>(), spService.ppv())) || !spService)
        return FailedStep("no conference service");

    // The door every start goes through: the service's checks, then the session's start.
    CJMComPtr<IConfSession> spSession;
    // The start gets an empty data object as its arguments, not null.
    CJMComPtr<IJMData> spArgs = Util::Data::NewData();
    const HRESULT hr = spService->StartSession(tagConfSessionID(key.dwUin, key.dwType), dwStartType, &spSession,
                                               spArgs, nullptr);
    // Written before the verdict, so a refused start shows in the timeline too.
    ctx.timeline.Add("session", key.Text() + " started with start type " + std::to_string(dwStartType) + ": " +
                                    HresultText(hr) + (spSession ? "" : ", no session"));
    StepResult r;
    r.passed = hr == S_OK && spSession;  // a start refused with a box is S_OK too, without a session
    r.message = "StartSession returned " + HresultText(hr) + (spSession ? "" : " and no session");
    return r;
}

// The state must always match; the last step and last result are compared only if the scenario
// named them.
StepResult RunExpectSession(const SessionKey& key, DWORD dwState, std::optional<LONG> nLastStep,
                            std::optional<LONG> nLastResult, StepContext& ctx) {
    CJMComPtr<IConfService> spService;
    if (FAILED(ctx.core.GetService(com::IidOf<IConfService>(), spService.ppv())) || !spService)
        return FailedStep("no conference service");
    CJMComPtr<IConfSession> spSession;
    if (FAILED(spService->GetSession(key.dwUin, static_cast<LONG>(key.dwType), &spSession)) || !spSession)
        return FailedStep("no session " + key.Text());
    DWORD dwIs = 0;
    LONG nStep = 0, nResult = 0;
    spSession->GetSessionState(&dwIs);
    spSession->GetLastStep(&nStep, &nResult);
    StepResult r;
    // With state 2 and no lastStep wanted, a session in state 2 passes at any step; with lastStep
    // 0 wanted, its step must be exactly 0.
    r.passed = dwIs == dwState && (!nLastStep || *nLastStep == nStep) && (!nLastResult || *nLastResult == nResult);
    r.message = "session " + key.Text() + " in state " + std::to_string(dwIs) + ", last step " + std::to_string(nStep) +
                ", last result " + std::to_string(nResult);
    return r;
}

}  // namespace

bool ParseStartSession(CJsonObject& fields, ScenarioStep& step) {
    SessionKey key;
    std::uint64_t startType = 1;
    // Optional, 1 when absent. An error here is caught by ReadSessionKey below.
    fields.UInt("startType", startType, kMaxStartType, false);
    if (!ReadSessionKey(fields, key)) return false;
    const DWORD dwStartType = static_cast<DWORD>(startType);
    step.expectation = true;
    step.description = "start session " + key.Text() + " with start type " + std::to_string(dwStartType);
    step.run = [key, dwStartType](StepContext& ctx) { return RunStartSession(key, dwStartType, ctx); };
    return true;
}

// The user ends the conference: the service's one door to a session's close, with the normal
// reason (1000) and the status the step names.
bool ParseEndSession(CJsonObject& fields, ScenarioStep& step) {
    SessionKey key;
    std::uint64_t status = 0;
    fields.UInt("closeStatus", status, kMaxDWord, false);
    if (!ReadSessionKey(fields, key)) return false;
    const DWORD dwStatus = static_cast<DWORD>(status);
    step.expectation = true;
    step.description = "end session " + key.Text();
    step.run = [key, dwStatus](StepContext& ctx) {
        CJMComPtr<IConfService> spService;
        if (FAILED(ctx.core.GetService(com::IidOf<IConfService>(), spService.ppv())) || !spService)
            return FailedStep("no conference service");
        const HRESULT hr = spService->CloseSession(tagConfSessionID(key.dwUin, key.dwType), 1000, dwStatus);
        ctx.timeline.Add("session", key.Text() + " ended: " + HresultText(hr));
        StepResult r;
        // Any success code passes, S_FALSE included, whereas a start needs exactly S_OK and a
        // session.
        r.passed = SUCCEEDED(hr);
        r.message = "CloseSession returned " + HresultText(hr);
        return r;
    };
    return true;
}

// A session the service no longer keeps (closed and removed).
StepResult RunExpectNoSession(const SessionKey& key, StepContext& ctx) {
    // A missing service fails the step instead of counting as a missing session, so the
    // expectation cannot pass just because the plug-in is not running.
    CJMComPtr<IConfService> spService;
    if (FAILED(ctx.core.GetService(com::IidOf<IConfService>(), spService.ppv())) || !spService)
        return FailedStep("no conference service");
    CJMComPtr<IConfSession> spSession;
    // A failed call and a null session both mean that the session is not kept.
    const bool found = SUCCEEDED(spService->GetSession(key.dwUin, static_cast<LONG>(key.dwType), &spSession)) && spSession;
    StepResult r;
    r.passed = !found;
    r.message = found ? "session " + key.Text() + " is still kept" : "no session " + key.Text();
    return r;
}

bool ParseExpectSession(CJsonObject& fields, ScenarioStep& step) {
    SessionKey key;
    bool exists = true;
    fields.Bool("exists", exists, false);
    // Returns before state, lastStep and lastResult are read, and a field left unread is an error:
    // a step with "exists": false can name only the session.
    if (!exists) {
        if (!ReadSessionKey(fields, key)) return false;
        step.expectation = true;
        step.description = "expect no session " + key.Text();
        step.run = [key](StepContext& ctx) { return RunExpectNoSession(key, ctx); };
        return true;
    }
    std::uint64_t state = 0, lastStep = 0, lastResult = 0;
    fields.UInt("state", state, 5, true);
    fields.UInt("lastStep", lastStep, 1000, false);
    fields.UInt("lastResult", lastResult, kMaxDWord, false);
    if (!ReadSessionKey(fields, key)) return false;
    // Empty means "not asked for", which a plain 0 could not express, as 0 is a value a scenario
    // may want.
    std::optional<LONG> nLastStep, nLastResult;
    if (fields.Has("lastStep")) nLastStep = static_cast<LONG>(lastStep);
    // The scenario writes the result unsigned, and the cast brings back the sign: 4294967295 is
    // compared as -1.
    if (fields.Has("lastResult")) nLastResult = static_cast<LONG>(lastResult);
    const DWORD dwState = static_cast<DWORD>(state);
    step.expectation = true;
    step.description = "expect session " + key.Text() + " in state " + std::to_string(dwState) +
                       (nLastStep ? ", last step " + std::to_string(*nLastStep) : "");
    step.run = [key, dwState, nLastStep, nLastResult](StepContext& ctx) {
        return RunExpectSession(key, dwState, nLastStep, nLastResult, ctx);
    };
    return true;
}

bool ParseRoomMember(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0;
    bool leaves = false;
    std::string nickname;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.Bool("leaves", leaves, false);
    fields.String("nickname", nickname, false);
    if (!fields.Ok()) return false;
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    // A nickname is applied only with a join, so one given for a leaving member is refused rather
    // than ignored.
    if (leaves && !nickname.empty()) return fields.Fail("nickname", "is for a member that joins");
    step.description = "member " + std::to_string(uin) + (leaves ? " leaves the room" : " joins the room") +
                       (nickname.empty() ? "" : ", its nickname \"" + nickname + "\"");
    step.run = [uin, leaves, nickname](StepContext&) {
        StepResult r;
        // The shared pointer keeps the servers alive until the step is done.
        std::shared_ptr<CRoomServer> spServers = CRoomServer::Current();
        if (!spServers) return FailedStep("no room servers");
        // The account's public name, as the contacts know it.
        if (!nickname.empty()) keelson::sim::SetPublicName(static_cast<DWORD>(uin), hearth::Utf8ToWide(nickname));
        // The name is set before the member is added, so a look-up made because of the join can
        // already find it.
        if (leaves)
            spServers->RemoveMember(uin);
        else
            spServers->AddMember(uin);
        // Counted after the change, so a member that has just joined is included.
        r.message = std::to_string(spServers->Members().size()) + " member(s) in the room";
        return r;
    };
    return true;
}

bool ParseRoomMutesAll(CJsonObject& fields, ScenarioStep& step) {
    bool on = true;
    // Required, so the scenario has to say which way the switch goes.
    fields.Bool("on", on, true);
    if (!fields.Ok()) return false;
    step.description = on ? "the room mutes everybody" : "the room no longer mutes everybody";
    step.run = [on](StepContext&) {
        std::shared_ptr<CRoomServer> spServers = CRoomServer::Current();
        if (!spServers) return FailedStep("no room servers");
        spServers->SetMicOff(on);
        return StepResult{};
    };
    return true;
}

// Sets the result codes the share room gives to requests. Only the results named in the step are
// changed; the others keep the value they have at that time.
bool ParseRoomRightResults(CJsonObject& fields, ScenarioStep& step) {
    struct Field {
        const char* name;
        LONG RoomServerOptions::*pResult;
    };
    // Ties each JSON field to the option it sets. The loop below does the reading, checking and
    // describing, so a further result needs only a row here.
    static constexpr Field kFields[] = {
        {"mainRight", &RoomServerOptions::nMainRightResult},
        {"mainGiveBack", &RoomServerOptions::nMainGiveBackResult},
        {"shareRight", &RoomServerOptions::nShareRightResult},
        {"shareRelease", &RoomServerOptions::nShareReleaseResult},
    };
    std::vector<std::pair<LONG RoomServerOptions::*, LONG>> results;
    for (const Field& f : kFields) {
        std::int64_t value = 0;
        if (!fields.Has(f.name)) continue;
        // The whole signed 32-bit range is allowed, so negative codes can be given as they are.
        fields.Int(f.name, value, INT32_MIN, INT32_MAX, true);
        results.emplace_back(f.pResult, static_cast<LONG>(value));
        // Collects the list in the description itself, which must be empty on entry. mainRight 0
        // and shareRight -1 give "mainRight 0, shareRight -1", and the opening words are put in
        // front after the loop.
        step.description += (step.description.empty() ? "" : ", ") + std::string(f.name) + " " + std::to_string(value);
    }
    // Checked before the empty case, so a bad value is reported as such.
    if (!fields.Ok()) return false;
    // Any of the four fields would do; the error is merely attached to the first.
    if (results.empty()) return fields.Fail("mainRight", "name at least one result");
    step.description = "the share room answers " + step.description;
    step.run = [results](StepContext&) {
        std::shared_ptr<CRoomServer> spServers = CRoomServer::Current();
        if (!spServers) return FailedStep("no room servers");
        // Writes into the current servers' options, where the values stay until something sets
        // them again.
        for (const auto& [pResult, nValue] : results) spServers->Options().*pResult = nValue;
        return StepResult{};
    };
    return true;
}

// Compares the engine's audio calls with a list of texts. An empty list is allowed and expects no
// calls.
bool ParseExpectAudioCalls(CJsonObject& fields, ScenarioStep& step) {
    const Json::Value* pCalls = nullptr;
    fields.Array("calls", pCalls, true);
    // pCalls is null until the array has been read, so this has to come before the loop.
    if (!fields.Ok()) return false;
    std::vector<std::string> expected;
    for (Json::ArrayIndex i = 0; i < pCalls->size(); ++i) {
        if (!(*pCalls)[i].isString()) return fields.Fail("calls", "must hold texts");
        // Copied out, because the closure must not depend on the step's JSON.
        expected.push_back((*pCalls)[i].asString());
    }
    step.expectation = true;
    step.description = "expect " + std::to_string(expected.size()) + " audio call(s) of the engine";
    step.run = [expected](StepContext&) {
        std::shared_ptr<CRoomServer> spServers = CRoomServer::Current();
        if (!spServers) return FailedStep("no room servers");
        const std::vector<std::string> calls = spServers->TakeAudioCalls();
        StepResult r;
        // The lists must agree in number, order and text: "a", "b" does not match "b", "a", and
        // one extra call fails the step.
        r.passed = calls == expected;
        // Lists the calls that came, not the expected ones, so a failed step shows what the engine
        // really did.
        for (const std::string& call : calls) r.message += (r.message.empty() ? "" : ", ") + call;
        if (r.message.empty()) r.message = "no calls";
        return r;
    };
    return true;
}

}  // namespace host
