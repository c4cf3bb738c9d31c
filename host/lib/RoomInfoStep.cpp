#include "RoomInfoStep.h"

#include <cstdint>
#include <vector>

#include "DataText.h"
#include "HostCore.h"
#include "IConfRoomInfo.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr std::size_t kMaxMembers = 1000;

struct RoomBriefTextStep {
    DWORD dwUin = 0;
    DWORD dwSessionType = 0;
    std::uint64_t appType = 0;
    std::uint64_t shareType = 0;
    std::uint64_t roomId = 0;
    std::uint64_t userCount = 0;
    bool hasShareType = false;
    bool hasRoomId = false;
    std::vector<ULONGLONG> members;
    std::string expect;
};

// The application information bag as the servers send it.
CJMComPtr<IJMData> AppInfoBag(const RoomBriefTextStep& s) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    CJMComPtr<IJMArray> spUins;
    if (!spBag || FAILED(spBag->NewArray("arUin64", &spUins)) || !spUins) return nullptr;
    spBag->SetDWord("dwAppType", static_cast<DWORD>(s.appType));
    spBag->SetDWord("dwUserNum", static_cast<DWORD>(s.userCount));
    if (s.hasShareType) spBag->SetDWord("dwShareType", static_cast<DWORD>(s.shareType));
    if (s.hasRoomId) spBag->SetDWord("dwRoomID", static_cast<DWORD>(s.roomId));
    for (ULONGLONG uin : s.members) spUins->AddUInt64(uin);
    return spBag;
}

StepResult Run(const RoomBriefTextStep& s, StepContext& ctx) {
    StepResult r;
    CJMComPtr<IConfRoomInfo> spRoom;
    HRESULT hr = ctx.core.CreateObject(CLSID_ConfRoomInfo, com::IidOf<IConfRoomInfo>(), spRoom.ppv());
    if (FAILED(hr) || !spRoom) {
        r.passed = false;
        r.message = "the room record cannot be created: " + HresultText(hr);
        return r;
    }
    CJMComPtr<IConfRoomInfoInit> spInit = com::QueryTo<IConfRoomInfoInit>(spRoom.p());
    CJMComPtr<IJMData> spBag = AppInfoBag(s);
    if (!spInit || !spBag) {
        r.passed = false;
        r.message = !spInit ? "the room record takes no session" : "out of memory";
        return r;
    }
    spInit->SetSessionID(s.dwUin, s.dwSessionType);
    hr = spRoom->SaveAppInfo(spBag);
    CJMBSTR bsText;
    const HRESULT hrText = SUCCEEDED(hr) ? spRoom->get_BriefText(&bsText) : hr;
    const std::string text = bsText.m_str != nullptr ? hearth::WideToUtf8(bsText.m_str) : std::string();
    if (FAILED(hrText)) {
        r.passed = false;
        r.message = "no brief text: " + HresultText(hrText);
        return r;
    }
    ctx.timeline.Add("room", "{" + std::to_string(s.dwUin) + ", " + std::to_string(s.dwSessionType) +
                                 "} brief text: \"" + text + "\"");
    if (!s.expect.empty()) {
        r.passed = text.find(s.expect) != std::string::npos;
        r.message = "\"" + text + "\"";
    }
    return r;
}

}  // namespace

bool ParseRoomBriefText(CJsonObject& fields, ScenarioStep& step) {
    RoomBriefTextStep s;
    std::uint64_t uin = 0, sessionType = 0;
    const Json::Value* members = nullptr;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("sessionType", sessionType, 3, true);
    fields.UInt("appType", s.appType, kMaxDWord, true);
    fields.UInt("shareType", s.shareType, kMaxDWord, false);
    fields.UInt("roomId", s.roomId, kMaxDWord, false);
    fields.UInt("userCount", s.userCount, kMaxDWord, false);
    fields.Array("members", members, true);
    fields.String("expect", s.expect, false);
    if (!fields.Ok()) return false;
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    if (sessionType == 0) return fields.Fail("sessionType", "expected 1, 2 or 3");
    if (members->size() > kMaxMembers) return fields.Fail("members", "more than " + std::to_string(kMaxMembers));
    for (Json::ArrayIndex i = 0; i < members->size(); ++i) {
        const Json::Value& m = (*members)[i];
        if (!m.isUInt64()) return fields.Fail("members", "item " + std::to_string(i) + " is not an account number");
        s.members.push_back(m.asUInt64());
    }
    s.dwUin = static_cast<DWORD>(uin);
    s.dwSessionType = static_cast<DWORD>(sessionType);
    s.hasShareType = fields.Has("shareType");
    s.hasRoomId = fields.Has("roomId");
    if (!fields.Has("userCount")) s.userCount = s.members.size();

    step.expectation = !s.expect.empty();
    step.description = "room record {" + std::to_string(s.dwUin) + ", " + std::to_string(s.dwSessionType) +
                       "}: save " + std::to_string(s.members.size()) + " member(s), application type " +
                       std::to_string(s.appType) + (step.expectation ? ", expect \"" + s.expect + "\"" : "");
    step.run = [s](StepContext& ctx) { return Run(s, ctx); };
    return true;
}

}  // namespace host
