/*
 * Builds two scenario steps from JSON fields: one expects a registered audio/video mutex key, the
 * other opens conference sessions, stops the components and checks what remains. Parsing and
 * running are separate: a parse function validates its fields and leaves in the step a closure
 * with its own copies of the values, so the run does not need the JSON. The stop step counts
 * closes from the captured log and finds leftovers by asking the service, which it holds across
 * the stop.
 */
#include "ConfServiceSteps.h"

#include <cstdint>
#include <string>
#include <vector>

#include "DataText.h"
#include "HostCore.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "LogCapture.h"
#include "Timeline.h"
#include "calyx/AVMutexSim.h"
#include "calyx/AVServices.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"

namespace host {

namespace {

// The largest value a DWORD holds; account numbers are read with this limit, so the later cast to
// DWORD loses nothing.
constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr Json::ArrayIndex kMaxSessions = 100;

std::string SessionText(DWORD dwUin, DWORD dwType) {
    return "{" + std::to_string(dwUin) + ", " + std::to_string(dwType) + "}";
}

// --- stop with sessions --------------------------------------------------------------------

struct SessionPlan {
    DWORD dwUin = 0;
    DWORD dwType = 0;
    DWORD dwAppType = 0;
};

// The application information the servers would send for a room of one member.
CJMComPtr<IJMData> AppInfoBag(const SessionPlan& s) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    CJMComPtr<IJMArray> spUins;
    if (!spBag || FAILED(spBag->NewArray("arUin64", &spUins)) || !spUins) return nullptr;
    spBag->SetDWord("dwAppType", s.dwAppType);
    spBag->SetDWord("dwUserNum", 1);
    spUins->AddUInt64(s.dwUin);
    return spBag;
}

// The record the service writes for each session it closes while it stops.
std::wstring CloseLogFragment(const SessionPlan& s) {
    // The text must match the service's record exactly, or no close is counted. For {10001, 3} it
    // is "Uninitialize, Close dwUin[10001], eType[3]"; the brackets keep account 1000 from
    // matching the record of 10001.
    return L"Uninitialize, Close dwUin[" + std::to_wstring(s.dwUin) + L"], eType[" + std::to_wstring(s.dwType) + L"]";
}

// Problems are gathered as text instead of ending the run at the first one, so one result names
// them all. The step passes only if that text stays empty.
StepResult RunStopWithSessions(const std::vector<SessionPlan>& plans, StepContext& ctx) {
    StepResult r;
    CJMComPtr<IConfService> spService;
    if (FAILED(ctx.core.GetService(com::IidOf<IConfService>(), spService.ppv())) || !spService) {
        r.passed = false;
        r.message = "no conference service";
        return r;
    }

    std::vector<SessionPlan> made;
    std::string problems;
    for (const SessionPlan& s : plans) {
        const LONG nType = static_cast<LONG>(s.dwType);
        // The room and session pointers live for one pass of the loop, so by the time the
        // components stop this step holds the service but none of its rooms or sessions.
        CJMComPtr<IConfRoomInfo> spRoom;
        BOOL bCreated = FALSE;
        CJMComPtr<IJMData> spBag = AppInfoBag(s);
        // The room gets its application information before the session is asked for. A room that
        // fails is a problem, and its session is not tried.
        HRESULT hr = spService->GetRoomInfo(s.dwUin, nType, &spRoom, &bCreated);
        if (SUCCEEDED(hr) && spRoom && spBag) hr = spRoom->SaveAppInfo(spBag);
        if (FAILED(hr) || !spRoom) {
            problems += " room " + SessionText(s.dwUin, s.dwType) + " not made (" + HresultText(hr) + ");";
            continue;
        }
        CJMComPtr<IConfSession> spSession;
        hr = spService->CreateSession(s.dwUin, nType, &spSession, &bCreated);
        // A refused session is not a problem by itself: it shows in the timeline and lowers the
        // count in the message, and the step can still pass. Only sessions in `made` are expected
        // to be closed.
        const bool ok = SUCCEEDED(hr) && spSession;
        ctx.timeline.Add("session", SessionText(s.dwUin, s.dwType) + (ok ? ": created" : ": not created, " + HresultText(hr)));
        if (ok) made.push_back(s);
    }

    // The log may already hold the same records from earlier steps, so the count before the stop
    // is kept for each session, at the same index as in `made`. With 2 records before and 3 after,
    // the session closed once.
    std::vector<std::size_t> closesBefore;
    for (const SessionPlan& s : made) {
        LogQuery query;
        query.fragment = CloseLogFragment(s);
        closesBefore.push_back(ctx.logs.Count(query));
    }

    ctx.core.StopComponents();  // the service stays alive: this step holds it

    for (std::size_t i = 0; i < made.size(); ++i) {
        LogQuery query;
        query.fragment = CloseLogFragment(made[i]);
        const std::size_t closes = ctx.logs.Count(query) - closesBefore[i];
        if (closes != 1)
            problems += " session " + SessionText(made[i].dwUin, made[i].dwType) + " closed " +
                        std::to_string(closes) + " time(s);";
    }
    // This goes over the plans, not `made`, because a room whose session was refused must be gone
    // too. FindRoomInfo is used for the lookup, since GetRoomInfo reports through bCreated that it
    // may make the room it is asked for.
    for (const SessionPlan& s : plans) {
        const LONG nType = static_cast<LONG>(s.dwType);
        CJMComPtr<IConfSession> spSession;
        CJMComPtr<IConfRoomInfo> spRoom;
        if (SUCCEEDED(spService->GetSession(s.dwUin, nType, &spSession)) && spSession)
            problems += " session " + SessionText(s.dwUin, s.dwType) + " still known;";
        if (SUCCEEDED(spService->FindRoomInfo(s.dwUin, nType, &spRoom)) && spRoom)
            problems += " room " + SessionText(s.dwUin, s.dwType) + " still known;";
    }

    // With two plans, one refused session and no problems, the message reads "1 of 2 session(s)
    // made, each closed once; no session or room left".
    r.passed = problems.empty();
    r.message = std::to_string(made.size()) + " of " + std::to_string(plans.size()) + " session(s) made" +
                (!problems.empty() ? ":" + problems
                 : made.empty()    ? ", none to close; no room left"
                                   : ", each closed once; no session or room left");
    return r;
}

}  // namespace

// --- expect mutex key ----------------------------------------------------------------------

bool ParseExpectMutexKey(CJsonObject& fields, ScenarioStep& step) {
    GUID key{};
    std::string text;
    fields.Guid("key", key, true);
    fields.String("text", text, false);
    if (!fields.Ok()) return false;
    // Whether the text is compared depends on the field being present, not on its value; without
    // it, the key alone decides.
    const bool checkText = fields.Has("text");
    step.expectation = true;
    step.description = "expect audio/video mutex key " + GuidText(key) + (checkText ? " \"" + text + "\"" : "");
    step.run = [key, text, checkText](StepContext& ctx) {
        StepResult r;
        CJMComPtr<IUnknown> spService;
        if (FAILED(ctx.core.GetService(com::IidOf<IAVMutexService>(), spService.ppv())) || !spService) {
            r.passed = false;
            r.message = "the host offers no audio/video mutex service";
            return r;
        }
        for (const calyx::sim::AVMutexKey& k : calyx::sim::RegisteredMutexKeys(spService)) {
            // The first entry with this key settles the result, even when its text differs. The
            // registration count and the level are only reported, not checked.
            if (!(k.key == key)) continue;
            const std::string registered = hearth::WideToUtf8(k.text);
            r.passed = !checkText || registered == text;
            r.message = "registered " + std::to_string(k.registrations) + " time(s) with \"" + registered +
                        "\", level " + std::to_string(k.dwLevel);
            return r;
        }
        r.passed = false;
        r.message = "not registered";
        return r;
    };
    return true;
}

bool ParseStopWithSessions(CJsonObject& fields, ScenarioStep& step) {
    const Json::Value* sessions = nullptr;
    fields.Array("sessions", sessions, true);
    if (!fields.Ok()) return false;
    // The limit is tested before any item is read, so an oversized list is refused as a whole.
    if (sessions->size() > kMaxSessions) return fields.Fail("sessions", "more than " + std::to_string(kMaxSessions));
    std::vector<SessionPlan> plans;
    for (Json::ArrayIndex i = 0; i < sessions->size(); ++i) {
        std::string error;
        // Each item collects its errors in its own string, which is then reported under
        // "sessions"; the first bad item ends the parse and the step stays unset.
        CJsonObject item((*sessions)[i], "item " + std::to_string(i), error);
        std::uint64_t uin = 0, type = 0, appType = 0;
        item.UInt("uin", uin, kMaxDWord, true);
        item.UInt("sessionType", type, 3, true);
        item.UInt("appType", appType, 3, true);
        item.Finish();
        if (!error.empty()) return fields.Fail("sessions", error);
        // The reader is given only an upper limit, so zeros are refused here. An item with uin
        // 10001, sessionType 3 and appType 0 fails at this point.
        if (uin == 0 || type == 0 || appType == 0)
            return fields.Fail("sessions", "item " + std::to_string(i) + ": uin, sessionType and appType must not be 0");
        plans.push_back({static_cast<DWORD>(uin), static_cast<DWORD>(type), static_cast<DWORD>(appType)});
    }
    step.expectation = true;
    step.description = "open " + std::to_string(plans.size()) +
                       " session(s), stop the components: each session closed once, no session or room left";
    // The closure copies the plans, because the local list is gone when the step runs.
    step.run = [plans](StepContext& ctx) { return RunStopWithSessions(plans, ctx); };
    return true;
}

}  // namespace host
