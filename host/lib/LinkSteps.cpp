/*
 * Turns seven kinds of scenario step into code that drives the host and checks what came of it.
 * Each parser checks its fields first, then leaves a description and a run function in the step;
 * run works later, so it captures its values by copy and looks up services only when called. Some
 * steps set the simulated account or the web service's tickets, others act through the core's
 * services or listeners, and the expectation steps read back recorded web requests and reports, so
 * they belong after the steps whose effects they check.
 */
#include "LinkSteps.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Broadcast.h"
#include "DataText.h"
#include "HostCore.h"
#include "ICVPExt.h"
#include "IConfInterviewEntry.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "LinkWebService.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"

namespace host {

namespace {

// The largest 32-bit value: fields read with this limit can be cast to DWORD without losing bits.
constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr std::uint64_t kMaxWaitMs = 60ull * 60 * 1000;
constexpr std::size_t kMaxMembers = 1000;

bool ParseOwnAccount(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0;
    fields.UInt("uin", uin, kMaxDWord, true);
    if (!fields.Ok()) return false;
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    step.description = "the own account is " + std::to_string(uin);
    step.run = [uin](StepContext&) {
        keelson::sim::SetSelfUin(static_cast<DWORD>(uin));
        return StepResult{};
    };
    return true;
}

bool ParseLinkTicket(CJsonObject& fields, ScenarioStep& step) {
    std::string ticket, name;
    std::uint64_t discussion = 0, knownAfterMs = 0;
    bool neverKnown = false;
    fields.String("ticket", ticket, true);
    fields.UInt("discussion", discussion, kMaxDWord, true);
    fields.UInt("knownAfterMs", knownAfterMs, kMaxWaitMs, false);
    fields.Bool("neverKnown", neverKnown, false);
    fields.String("name", name, false);
    if (!fields.Ok()) return false;
    if (ticket.empty() || discussion == 0) return fields.Fail("", "\"ticket\" and \"discussion\" must not be empty");
    // Has is needed because knownAfterMs is 0 both when left out and when given as 0.
    if (neverKnown && fields.Has("knownAfterMs")) return fields.Fail("neverKnown", "cannot stand with \"knownAfterMs\"");
    LinkTicket link;
    link.dwDiscussUin = static_cast<DWORD>(discussion);
    // An empty knownAfterMs stands for never; 0 is an ordinary delay.
    if (neverKnown)
        link.knownAfterMs.reset();
    else
        link.knownAfterMs = static_cast<DWORD>(knownAfterMs);
    link.name = hearth::Utf8ToWide(name);
    step.description = "ticket \"" + ticket + "\" names discussion " + std::to_string(discussion);
    step.run = [ticket, link](StepContext&) {
        CLinkWebService* pService = CLinkWebService::Current();
        if (pService == nullptr) return FailedStep("no web service");
        pService->AddTicket(ticket, link);
        return StepResult{};
    };
    return true;
}

// The bag of a link's or a request's parameters, all texts.
CJMComPtr<IJMData> TextBag(const std::vector<std::pair<std::string, std::string>>& params) {
    // Null when no bag could be made; both callers then fail their step. Keys go in as they are,
    // only the values are converted from UTF-8.
    CJMComPtr<IJMData> spParams = Util::Data::NewData();
    if (!spParams) return nullptr;
    for (const auto& [key, text] : params) spParams->SetString(key.c_str(), hearth::Utf8ToWide(text).c_str());
    return spParams;
}

bool ParseConferenceLink(CJsonObject& fields, ScenarioStep& step) {
    std::string command, subCommand;
    std::vector<std::pair<std::string, std::string>> params;
    fields.String("command", command, true);
    fields.String("subCommand", subCommand, true);
    fields.TextMap("params", params, false);
    if (!fields.Ok()) return false;
    step.description = "link " + command + "/" + subCommand + " with " + std::to_string(params.size()) + " parameter(s)";
    step.run = [command, subCommand, params](StepContext& ctx) {
        // Each run builds a new bag, so changes a listener made in one run do not reach the next.
        // Within a run all listeners get the same bag.
        CJMComPtr<IJMData> spParams = TextBag(params);
        if (!spParams) return FailedStep("out of memory");
        const CJMBSTR bsCommand(hearth::Utf8ToWide(command).c_str());
        const CJMBSTR bsSubCommand(hearth::Utf8ToWide(subCommand).c_str());
        std::string answers;
        const std::size_t told = Broadcast<ICVPExt>(&ctx.core, L"CVPCall", [&](ICVPExt* pExt) {
            const HRESULT hr = pExt->CVPCall(bsCommand, bsSubCommand, spParams);
            answers += (answers.empty() ? "" : ", ") + HresultText(hr);
        });
        // Written after the broadcast, when the answers and the count are known; the bag is
        // described as the listeners left it.
        ctx.timeline.Add("link", command + "/" + subCommand + " " + DescribeData(spParams) + " to " +
                                     std::to_string(told) + " listener(s): " + answers);
        // The listeners' answers do not decide the result: passed keeps its default even when one
        // of them failed or there were none.
        StepResult r;
        r.message = std::to_string(told) + " listener(s)";
        return r;
    };
    return true;
}

bool ParseRoomAppInfo(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, sessionType = 0, appType = 0, roomId = 0;
    const Json::Value* members = nullptr;
    fields.UInt("uin", uin, kMaxDWord, true);
    // With the test for 0 further down, this leaves 1 to 3.
    fields.UInt("sessionType", sessionType, 3, true);
    fields.UInt("appType", appType, kMaxDWord, true);
    fields.UInt("roomId", roomId, kMaxDWord, false);
    fields.Array("members", members, true);
    if (!fields.Ok()) return false;
    if (uin == 0 || sessionType == 0) return fields.Fail("", "\"uin\" and \"sessionType\" must not be 0");
    if (members->size() > kMaxMembers) return fields.Fail("members", "more than " + std::to_string(kMaxMembers));
    // Array checks only the container, so the items are checked here. They may use the full 64
    // bits, while uin is held to 32. For [5, "x"] the message names item 1.
    std::vector<ULONGLONG> uins;
    for (Json::ArrayIndex i = 0; i < members->size(); ++i) {
        if (!(*members)[i].isUInt64()) return fields.Fail("members", "item " + std::to_string(i) + " is not an account");
        uins.push_back((*members)[i].asUInt64());
    }
    // Taken now because run does not keep fields. It separates a roomId given as 0, which is
    // written to the bag, from one left out, which is not.
    const bool hasRoomId = fields.Has("roomId");
    step.description = "room record {" + std::to_string(uin) + ", " + std::to_string(sessionType) +
                       "} of the conference service: application type " + std::to_string(appType);
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IConfService> spService;
        if (FAILED(ctx.core.GetService(com::IidOf<IConfService>(), spService.ppv())) || !spService)
            return FailedStep("no conference service");
        CJMComPtr<IConfRoomInfo> spRoom;
        BOOL bCreated = FALSE;
        HRESULT hr = spService->GetRoomInfo(static_cast<DWORD>(uin), static_cast<LONG>(sessionType), &spRoom, &bCreated);
        if (FAILED(hr) || !spRoom) return FailedStep("no room record: " + HresultText(hr));
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        CJMComPtr<IJMArray> spUins;
        // The array is created inside the bag under its key and filled through spUins below,
        // before the bag is saved.
        if (!spBag || FAILED(spBag->NewArray("arUin64", &spUins)) || !spUins) return FailedStep("out of memory");
        spBag->SetDWord("dwAppType", static_cast<DWORD>(appType));
        spBag->SetDWord("dwUserNum", static_cast<DWORD>(uins.size()));
        if (hasRoomId) spBag->SetDWord("dwRoomID", static_cast<DWORD>(roomId));
        for (ULONGLONG u : uins) spUins->AddUInt64(u);
        hr = spRoom->SaveAppInfo(spBag);
        StepResult r;
        r.passed = SUCCEEDED(hr);
        r.message = "SaveAppInfo returned " + HresultText(hr);
        return r;
    };
    return true;
}

bool ParseExpectWebRequest(CJsonObject& fields, ScenarioStep& step) {
    std::string path, query;
    CountWanted wanted;
    fields.String("path", path, true);
    fields.String("query", query, false);
    if (!ReadCountWanted(fields, wanted)) return false;
    step.expectation = true;
    step.description = "expect " + wanted.Text() + " web request(s) " + path +
                       (query.empty() ? "" : " with \"" + query + "\"");
    step.run = [=](StepContext&) {
        CLinkWebService* pService = CLinkWebService::Current();
        if (pService == nullptr) return FailedStep("no web service");
        // The path must be equal, while the query need only occur somewhere: "id=1" also matches
        // "id=12". Without a query every request for the path counts. Nothing here limits the
        // count to requests made since the previous step.
        std::size_t n = 0;
        for (const WebRequest& request : pService->Server().Requests())
            if (request.path == path && request.query.find(query) != std::string::npos) ++n;
        StepResult r;
        r.passed = wanted.Met(n);
        r.message = std::to_string(n) + " matching request(s)";
        return r;
    };
    return true;
}

bool ParseInterviewRequest(CJsonObject& fields, ScenarioStep& step) {
    std::vector<std::pair<std::string, std::string>> params;
    if (!fields.TextMap("params", params, true)) return false;
    step.description = "interview request with " + std::to_string(params.size()) + " parameter(s)";
    step.run = [params](StepContext& ctx) {
        CJMComPtr<IConfInterviewEntry> spEntry;
        if (FAILED(ctx.core.GetService(com::IidOf<IConfInterviewEntry>(), spEntry.ppv())) || !spEntry)
            return FailedStep("no interview entry");
        CJMComPtr<IJMData> spParams = TextBag(params);
        if (!spParams) return FailedStep("out of memory");
        const HRESULT hr = spEntry->JoinHrInterview(spParams);
        ctx.timeline.Add("interview", "request " + DescribeData(spParams) + ": " + HresultText(hr));
        StepResult r;
        // Stricter than SUCCEEDED: S_FALSE fails this step too. The timeline line above is written
        // either way.
        r.passed = hr == S_OK;
        r.message = "JoinHrInterview returned " + HresultText(hr);
        return r;
    };
    return true;
}

// Appends to out, and returns true without touching it when an optional field is missing. If an
// item is not a text, the names before it stay in out, so the list must not be used after a
// failure.
bool ReadNames(CJsonObject& fields, const char* name, std::vector<std::string>& out, bool required) {
    const Json::Value* names = nullptr;
    if (!fields.Array(name, names, required)) return false;
    if (names == nullptr) return true;
    if (names->size() > kMaxMembers) return fields.Fail(name, "more than " + std::to_string(kMaxMembers));
    for (Json::ArrayIndex i = 0; i < names->size(); ++i) {
        if (!(*names)[i].isString()) return fields.Fail(name, "item " + std::to_string(i) + " is not a text");
        out.push_back((*names)[i].asString());
    }
    return true;
}

bool ParseExpectStepReports(CJsonObject& fields, ScenarioStep& step) {
    std::vector<std::string> steps, never;
    // The results may be ignored: an error from the first call makes the second fail at once, and
    // Ok() shows it.
    ReadNames(fields, "steps", steps, true);
    ReadNames(fields, "never", never, false);
    if (!fields.Ok()) return false;
    // With an empty list the order test below would hold at once, as next and the size would both
    // be 0.
    if (steps.empty()) return fields.Fail("steps", "must not be empty");
    step.expectation = true;
    std::string names;
    for (const std::string& name : steps) names += (names.empty() ? "\"" : ", \"") + name + "\"";
    step.description = "expect the step reports " + names + " in this order";
    step.run = [steps, never](StepContext&) {
        std::vector<std::string> sent;
        for (const CJMComPtr<IJMData>& spRecord : keelson::sim::SyncReports()) {
            CJMStringW name;
            Util::Data::GetJMDataStr(spRecord, "op_name", name);
            sent.push_back(hearth::WideToUtf8(name.GetString()));
        }
        // next is the position of the step still awaited and moves only when that name turns up.
        // For steps a, b and reports a, x, b it goes 1, 1, 2 and passes; for reports b, a it ends
        // at 1 and fails. A name listed twice must have been sent twice.
        std::size_t next = 0;
        for (const std::string& name : sent)
            if (next < steps.size() && name == steps[next]) ++next;
        StepResult r;
        r.passed = next == steps.size();
        // One unwanted name anywhere among the reports fails the step, even if the order was
        // right.
        for (const std::string& name : never)
            if (std::find(sent.begin(), sent.end(), name) != sent.end()) r.passed = false;
        std::string list;
        for (const std::string& name : sent) list += (list.empty() ? "" : ", ") + name;
        r.message = "sent: " + (list.empty() ? std::string("none") : list);
        return r;
    };
    return true;
}

}  // namespace

// The parsers are local to this source, so a kind can be used only once it is added here.
void AddLinkSteps(CStepKinds& kinds) {
    kinds.Add("own account", ParseOwnAccount);
    kinds.Add("link ticket", ParseLinkTicket);
    kinds.Add("conference link", ParseConferenceLink);
    kinds.Add("room app info", ParseRoomAppInfo);
    kinds.Add("expect web request", ParseExpectWebRequest);
    kinds.Add("interview request", ParseInterviewRequest);
    kinds.Add("expect step reports", ParseExpectStepReports);
}

}  // namespace host
