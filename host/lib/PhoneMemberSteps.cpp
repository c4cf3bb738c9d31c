/*
 * Drives phone participants of a discussion from a scenario and checks what is shown of them; a
 * further step changes the simulated monitors. The usual path is a member reported to the
 * IConfPSTNUserMgr service, a look-up of its tiny id left pending in the simulated back end, an
 * answer to that look-up, and then a check of the name, the call list or the tips. The parsers do
 * the validation and the closures the work. State between steps lives in the service and the
 * simulations, so the order of the steps in the scenario matters.
 */
#include "PhoneMemberSteps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ConfDiscMemListNode.h"
#include "DataText.h"
#include "HostCore.h"
#include "IConfPSTNUserMgr.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/KsvcSim.h"
#include "tiller/MsgTipSim.h"
#include "win/DisplaySim.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr std::uint64_t kMaxTinyId = ~0ull;
constexpr std::uint64_t kMaxCount = 1000000;
// 1048576 to either side of 0. The widest rectangle is thus 2097152 across, so right minus left
// cannot overflow a LONG.
constexpr LONG kMaxCoordinate = 1 << 20;

// The HRESULT is not passed on: a missing service shows as a null pointer, which callers have to
// test.
CJMComPtr<IConfPSTNUserMgr> PhoneMgr(CHostCore& core) {
    CJMComPtr<IConfPSTNUserMgr> spMgr;
    core.GetService(com::IidOf<IConfPSTNUserMgr>(), spMgr.ppv());
    return spMgr;
}

// Reads the two ids that name a phone member. Callers read their own fields first, because the
// Ok() here covers whatever has been read from the object so far; a bad "status" is thus refused
// here too. The outputs are written only on success.
bool ReadDiscussion(CJsonObject& fields, DWORD& dwDiscussUin, ULONGLONG& u64TinyId) {
    std::uint64_t discussion = 0, tinyid = 0;
    fields.UInt("discussion", discussion, kMaxDWord, true);
    fields.UInt("tinyid", tinyid, kMaxTinyId, true);
    if (!fields.Ok()) return false;
    if (discussion == 0 || tinyid == 0) return fields.Fail("", "\"discussion\" and \"tinyid\" must not be 0");
    dwDiscussUin = static_cast<DWORD>(discussion);
    u64TinyId = tinyid;
    return true;
}

// The tips written from `first` on, into the timeline.
void ShowTips(StepContext& ctx, std::size_t first) {
    const auto tips = tiller::sim::MsgTips();
    for (std::size_t i = first; i < tips.size(); ++i)
        ctx.timeline.Add("tip", "tip in chat " + std::to_string(tips[i].dwUin) + " (type " +
                                    std::to_string(tips[i].nChatType) + "): " + hearth::WideToUtf8(tips[i].text));
}

// Gives the first id a look-up asks for, or 0 when the request, its array or the first entry is
// missing. Further ids in the same request are not looked at.
ULONGLONG AskedTinyId(IJMData* pRequest) {
    CJMComPtr<IJMArray> spIds;
    CJMComPtr<IJMData> spId;
    ULONGLONG u64TinyId = 0;
    if (pRequest != nullptr && SUCCEEDED(pRequest->GetArray("rpt_tinyid", &spIds)) && spIds &&
        SUCCEEDED(spIds->GetData(0, &spId)) && spId)
        spId->GetUInt64("uint64_tinyid", &u64TinyId);
    return u64TinyId;
}

bool ParsePhoneMember(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwDiscussUin = 0;
    ULONGLONG u64TinyId = 0;
    std::uint64_t status = 0;
    fields.UInt("status", status, 255, true);
    if (!ReadDiscussion(fields, dwDiscussUin, u64TinyId)) return false;
    const BYTE cStatus = static_cast<BYTE>(status);
    step.expectation = true;
    step.description = "phone member " + std::to_string(u64TinyId) + " of discussion " + std::to_string(dwDiscussUin) +
                       " reported with status " + std::to_string(cStatus);
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IConfPSTNUserMgr> spMgr = PhoneMgr(ctx.core);
        if (!spMgr) return FailedStep("no phone-participant manager");
        // Taken before the report, so that ShowTips writes only the tips this report caused.
        const std::size_t tips = tiller::sim::MsgTips().size();
        const HRESULT hr = spMgr->AddPSTNUserList(tagConfSessionID(dwDiscussUin, kSessionDiscuss),
                                                  {tagPSTNUserInfo{u64TinyId, cStatus, 0}});
        ShowTips(ctx, tips);
        StepResult r;
        // Strictly S_OK: another success code such as S_FALSE fails the step, and the message
        // shows which code came.
        r.passed = hr == S_OK;
        r.message = "AddPSTNUserList returned " + HresultText(hr);
        return r;
    };
    return true;
}

bool ParseLookUpAnswer(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t tinyid = 0;
    std::string identifier;
    bool fail = false;
    fields.UInt("tinyid", tinyid, kMaxTinyId, true);
    fields.String("identifier", identifier, false);
    fields.Bool("fail", fail, false);
    if (!fields.Ok()) return false;
    // True in the two bad cases: both given (true == true) or neither (false == false). Exactly
    // one of them passes.
    if (fields.Has("identifier") == fail) return fields.Fail("", "needs \"identifier\" or \"fail\": true");
    const ULONGLONG u64TinyId = tinyid;
    const std::wstring strIdentifier = hearth::Utf8ToWide(identifier);
    step.expectation = true;
    step.description = "the back end answers the look-up of " + std::to_string(u64TinyId) +
                       (fail ? ": failure" : ": \"" + identifier + "\"");
    step.run = [=](StepContext& ctx) {
        const auto requests = keelson::sim::KsvcRequests();
        // Goes from the newest request to the oldest, so of two pending look-ups of one id the
        // later is answered. The test comes before the decrement: 3 requests give 2, 1, 0, and an
        // empty list ends at once without the unsigned index wrapping.
        for (std::size_t i = requests.size(); i-- > 0;) {
            // Requests already answered or failed stay in the list and must be passed over.
            if (requests[i].state != keelson::sim::KsvcRequest::State::Pending) continue;
            if (AskedTinyId(requests[i].spRequest) != u64TinyId) continue;
            CJMComPtr<IJMData> spReply = Util::Data::NewData();
            CJMComPtr<IJMArray> spInfos;
            CJMComPtr<IJMData> spInfo = Util::Data::NewData();
            // The reply mirrors the request: an array with one entry, here carrying the
            // identifier. It is built for a failure as well, but then not sent.
            spReply->NewArray("rpt_tinyid2useracc_info", &spInfos);
            spInfo->SetString("str_useracc_identifier", strIdentifier.c_str());
            spInfos->AddData(spInfo);
            // i is the position in the simulation's list, which is why the loop keeps an index.
            // False means the job behind the request no longer exists; the step then fails without
            // trying an older request.
            const bool told = fail ? keelson::sim::FailKsvcRequest(i) : keelson::sim::AnswerKsvcRequest(i, spReply);
            ctx.timeline.Add("ksvc", "command " + std::to_string(requests[i].dwCmd) + " (" + requests[i].reqType +
                                         (fail ? ") failed" : ") answered"));
            StepResult r;
            r.passed = told;
            r.message = told ? "answered" : "the job was gone";
            return r;
        }
        return FailedStep("no look-up of " + std::to_string(u64TinyId) + " is pending");
    };
    return true;
}

bool ParseExpectPhoneMember(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwDiscussUin = 0;
    ULONGLONG u64TinyId = 0;
    std::string name;
    bool inCall = false;
    fields.String("name", name, false);
    fields.Bool("inCall", inCall, false);
    if (!ReadDiscussion(fields, dwDiscussUin, u64TinyId)) return false;
    // Optionals keep "not asked" apart from an expected empty name or an expected false.
    std::optional<std::string> expectName;
    std::optional<bool> expectInCall;
    if (fields.Has("name")) expectName = name;
    if (fields.Has("inCall")) expectInCall = inCall;
    if (!expectName && !expectInCall) return fields.Fail("", "needs \"name\" or \"inCall\"");
    step.expectation = true;
    step.description = "expect phone member " + std::to_string(u64TinyId) + (expectName ? " named \"" + name + "\"" : "") +
                       (expectInCall ? (*expectInCall ? " in the call" : " not in the call") : "");
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IConfPSTNUserMgr> spMgr = PhoneMgr(ctx.core);
        if (!spMgr) return FailedStep("no phone-participant manager");
        // Being in the call means being listed: true once a node carries the tiny id as its uin. A
        // list that cannot be fetched counts as not in the call.
        bool bInCall = false;
        CJMComPtr<IJMArray> spNodes;
        if (SUCCEEDED(spMgr->GetPSTNUserNodeList(dwDiscussUin, &spNodes)) && spNodes) {
            DWORD count = 0;
            spNodes->GetCount(&count);
            for (DWORD i = 0; i < count; ++i) {
                CJMComPtr<IJMData> spNode;
                // Reset for each node, so one without the field reads as 0 and cannot match;
                // ReadDiscussion has refused a tiny id of 0.
                ULONGLONG uin = 0;
                if (SUCCEEDED(spNodes->GetData(i, &spNode)) && spNode)
                    spNode->GetUInt64(ConfDiscMemListNode::kNodeUin, &uin);
                bInCall = bInCall || uin == u64TinyId;
            }
        }
        // Stands in when no name can be read, so the message stays readable and a check for an
        // ordinary name fails.
        std::string shown = "(no display data)";
        CJMComPtr<IJMData> spData;
        CJMStringW strText;
        if (SUCCEEDED(spMgr->GetPSTNUserNodeData(dwDiscussUin, u64TinyId, 2, 0, &spData)) && spData &&
            Util::Data::GetJMDataStr(spData, ConfDiscMemListNode::kText, strText))
            shown = hearth::WideToUtf8(strText.GetString());
        StepResult r;
        // A part the step did not ask about passes by itself. The message still tells both, which
        // helps when only one was checked.
        r.passed = (!expectName || shown == *expectName) && (!expectInCall || bInCall == *expectInCall);
        r.message = "shown as \"" + shown + "\", " + (bInCall ? "in the call" : "not in the call");
        return r;
    };
    return true;
}

bool ParseExpectPhoneTip(CJsonObject& fields, ScenarioStep& step) {
    std::string text;
    std::uint64_t count = 0;
    fields.String("text", text, true);
    fields.UInt("count", count, kMaxCount, false);
    if (!fields.Ok()) return false;
    // Without "count" one match is enough. With it the number must be exact, so "count": 0 states
    // that no such tip was written.
    std::optional<std::size_t> exact;
    if (fields.Has("count")) exact = static_cast<std::size_t>(count);
    const std::wstring fragment = hearth::Utf8ToWide(text);
    step.expectation = true;
    step.description = "expect " + (exact ? std::to_string(*exact) : std::string("a")) + " tip(s) with \"" + text + "\"";
    step.run = [=](StepContext&) {
        std::size_t n = 0;
        // Counts over the simulation's whole list, tips of earlier steps included, so an exact
        // count has to allow for those.
        for (const auto& tip : tiller::sim::MsgTips())
            if (tip.text.find(fragment) != std::wstring::npos) ++n;
        StepResult r;
        r.passed = exact ? n == *exact : n >= 1;
        r.message = std::to_string(n) + " matching tip(s)";
        return r;
    };
    return true;
}


bool ParseDisplayChange(CJsonObject& fields, ScenarioStep& step) {
    const Json::Value* monitors = nullptr;
    fields.Array("monitors", monitors, true);
    if (!fields.Ok()) return false;
    if (monitors->empty()) return fields.Fail("monitors", "needs at least one monitor");
    std::vector<win::sim::Monitor> list;
    for (Json::ArrayIndex i = 0; i < monitors->size(); ++i) {
        const Json::Value& m = (*monitors)[i];
        const std::string where = "monitors[" + std::to_string(i) + "]";
        if (!m.isObject()) return fields.Fail(where, "expected an object");
        win::sim::Monitor monitor;
        std::string error;
        // The entries are raw JSON values, not CJsonObjects, so unknown names are caught by hand.
        // A misspelt "scale" would otherwise pass unnoticed.
        for (const std::string& name : m.getMemberNames())
            if (name != "monitor" && name != "work" && name != "scale") return fields.Fail(where + "." + name, "unknown field");
        // Both rectangles are required: a missing one reads as a null value, which ReadRect
        // refuses as no array. The error text already names the place, for example
        // "monitors[1].work[2]", so Fail gets no field name.
        if (!ReadRect(m["monitor"], where + ".monitor", monitor.rcMonitor, error) ||
            !ReadRect(m["work"], where + ".work", monitor.rcWork, error))
            return fields.Fail("", error);
        if (m.isMember("scale")) {
            // The type is tested first, since asDouble throws on values it cannot convert. Without
            // "scale" the monitor keeps its default.
            if (!m["scale"].isNumeric() || m["scale"].asDouble() <= 0 || m["scale"].asDouble() > 8)
                return fields.Fail(where + ".scale", "expected a scale above 0, at most 8");
            monitor.dScale = m["scale"].asDouble();
        }
        list.push_back(monitor);
    }
    step.description = "display change to " + std::to_string(list.size()) + " monitor(s)";
    step.run = [list](StepContext& ctx) {
        std::string areas;
        for (const auto& m : list) areas += (areas.empty() ? "" : ", ") + win::sim::RectText(m.rcWork);
        // Written before the change is made, so whatever the windows log in answer to it follows
        // this line.
        ctx.timeline.Add("display", "work areas now " + areas);
        StepResult r;
        r.message = std::to_string(win::sim::ChangeDisplay(list)) + " window(s) told";
        return r;
    };
    return true;
}

}  // namespace

// Reads [left, top, right, bottom] and writes rc only when all of it holds; otherwise error names
// the path and rc stays as it was. Negative coordinates are fine, as for a monitor left of the
// main one: [-1920, 0, 0, 1080] is 1920 wide.
bool ReadRect(const Json::Value& value, const std::string& path, RECT& rc, std::string& error) {
    if (!value.isArray() || value.size() != 4) {
        error = path + ": expected [left, top, right, bottom]";
        return false;
    }
    LONG v[4] = {};
    for (Json::ArrayIndex i = 0; i < 4; ++i) {
        // isInt goes first, because asInt throws on a value that does not fit.
        if (!value[i].isInt() || value[i].asInt() < -kMaxCoordinate || value[i].asInt() > kMaxCoordinate) {
            error = path + "[" + std::to_string(i) + "]: expected a coordinate";
            return false;
        }
        v[i] = value[i].asInt();
    }
    // Right and bottom must lie beyond left and top: [100, 0, 100, 50] has no width and is
    // refused, and so is a rectangle with swapped sides.
    if (v[2] <= v[0] || v[3] <= v[1]) {
        error = path + ": the rectangle is empty";
        return false;
    }
    rc = RECT{v[0], v[1], v[2], v[3]};
    return true;
}

void AddPhoneMemberSteps(CStepKinds& kinds) {
    kinds.Add("phone member", ParsePhoneMember);
    kinds.Add("phone look-up answer", ParseLookUpAnswer);
    kinds.Add("expect phone member", ParseExpectPhoneMember);
    kinds.Add("expect phone tip", ParseExpectPhoneTip);
    kinds.Add("host display change", ParseDisplayChange);
}

}  // namespace host
