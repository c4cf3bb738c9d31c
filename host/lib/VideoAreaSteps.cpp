#include "VideoAreaSteps.h"

#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "HostCore.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "JsonObject.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "zk/sim.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxUin = 0xFFFFFFFFu;
constexpr std::uint64_t kMaxMessage = 0xFFFF;
constexpr std::uint64_t kMaxEvent = 0xFFFFFFFFu;
constexpr std::uint64_t kGroupSession = 3;

StepResult Failed(const std::string& message) {
    StepResult r;
    r.passed = false;
    r.message = message;
    return r;
}

CJMComPtr<ICFVideoLayoutCtrl> LayoutOfPanel(IUnknown* pPanel) {
    CJMComPtr<IJMCFMainWinCtrl> spPanel = com::QueryTo<IJMCFMainWinCtrl>(pPanel);
    return GetPanelPart<ICFVideoLayoutCtrl>(spPanel, kPanelPartVideoLayout);
}

std::wstring ViewName(DWORD dwUin, DWORD dwType) {
    return (dwType == kViewTypeMainVideo ? L"Video_" : L"Share_") + std::to_wstring(dwUin);
}

// The session's main control, or null.
CJMComPtr<IUnknown> SessionPanel(CHostCore& core, DWORD dwUin, LONG nType) {
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IUnknown> spControl;
    if (FAILED(core.GetService(com::IidOf<IConfService>(), spService.ppv())) || !spService ||
        FAILED(spService->GetSession(dwUin, nType, &spSession)) || !spSession ||
        FAILED(spSession->GetControl(&spControl)))
        return nullptr;
    return spControl;
}

// A bag from text pairs: "true" and "false" as BOOL, digits as a DWORD, else a text.
CJMComPtr<IJMData> BagOf(const std::vector<std::pair<std::string, std::string>>& fields) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return spBag;
    for (const auto& [key, value] : fields) {
        const bool digits = !value.empty() && value.size() <= 9 &&
                            value.find_first_not_of("0123456789") == std::string::npos;
        if (value == "true" || value == "false")
            spBag->SetBool(key.c_str(), value == "true" ? TRUE : FALSE);
        else if (digits)
            spBag->SetDWord(key.c_str(), static_cast<DWORD>(std::stoul(value)));
        else
            spBag->SetString(key.c_str(), hearth::Utf8ToWide(value).c_str());
    }
    return spBag;
}

bool ParseLayoutView(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, type = 0, session = 0, sessionType = kGroupSession;
    bool remove = false;
    fields.UInt("uin", uin, kMaxUin, true);
    fields.UInt("type", type, 3, true);
    fields.UInt("session", session, kMaxUin, true);
    fields.UInt("sessionType", sessionType, 3, false);
    fields.Bool("remove", remove, false);
    if (!fields.Ok()) return false;
    if (type != kViewTypeMainVideo && type != kViewTypeShared)
        return fields.Fail("type", "2 (a video) or 3 (shared content)");
    step.description = std::string(remove ? "the layout of " : "the layout of ") + std::to_string(session) +
                       (remove ? " loses" : " gets") + " the " + (type == 2 ? "video" : "shared view") + " of " +
                       std::to_string(uin);
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IUnknown> spPanel = SessionPanel(ctx.core, static_cast<DWORD>(session), static_cast<LONG>(sessionType));
        if (!spPanel) return Failed("session " + std::to_string(session) + " has no main control");
        const bool done = remove ? RemoveLayoutVideo(spPanel, static_cast<DWORD>(uin), static_cast<DWORD>(type))
                                 : AddLayoutVideo(ctx.core, spPanel, static_cast<DWORD>(uin), static_cast<DWORD>(type));
        if (!done) return Failed(remove ? "the layout has no such view" : "the layout took no view");
        StepResult r;
        r.message = hearth::WideToUtf8(ViewName(static_cast<DWORD>(uin), static_cast<DWORD>(type))) +
                    (remove ? " removed" : " added");
        return r;
    };
    return true;
}

bool ParseElementInput(CJsonObject& fields, ScenarioStep& step) {
    std::string name;
    std::uint64_t message = 0, event = 0;
    std::vector<std::pair<std::string, std::string>> bag;
    fields.String("name", name, true);
    fields.UInt("message", message, kMaxMessage, false);
    fields.UInt("event", event, kMaxEvent, false);
    fields.TextMap("bag", bag, false);
    if (!fields.Ok()) return false;
    const bool bMessage = fields.Has("message");
    if (bMessage == fields.Has("event")) return fields.Fail("", "give either \"message\" or \"event\"");
    if (bMessage && fields.Has("bag")) return fields.Fail("bag", "a message carries no bag");
    const bool bBag = fields.Has("bag");
    step.description = (bMessage ? "message " + std::to_string(message) : "event " + std::to_string(event)) +
                       " to \"" + name + "\"";
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IZKElement> spElement = zk::sim::FindInOpenWindows(hearth::Utf8ToWide(name));
        if (!spElement) return Failed("no element \"" + name + "\" in the open windows");
        StepResult r;
        if (bMessage) {
            bool handled = false;
            zk::sim::SendMessage(spElement, static_cast<DWORD>(message), 0, &handled);
            r.message = handled ? "consumed" : "passed on";
        } else {
            zk::sim::FireEvent(spElement, static_cast<DWORD>(event), bBag ? BagOf(bag) : CJMComPtr<IJMData>());
            r.message = "raised";
        }
        ctx.timeline.Add("user", step.description + ": " + r.message);
        return r;
    };
    return true;
}

}  // namespace

bool AddLayoutVideo(CHostCore& core, IUnknown* pPanel, DWORD dwUin, DWORD dwType) {
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = LayoutOfPanel(pPanel);
    if (!spLayout) return false;
    const CLSID clsid = dwType == kViewTypeMainVideo ? CLSID_CFWatchMainVideoCtrl : CLSID_CFWatchSubVideoCtrl;
    CJMComPtr<ICFVideoCtrl> spCtrl;
    if (FAILED(core.CreateObject(clsid, com::IidOf<ICFVideoCtrl>(), spCtrl.ppv())) || !spCtrl ||
        FAILED(spCtrl->Create(nullptr, nullptr)))
        return false;
    spCtrl->SetName(ViewName(dwUin, dwType).c_str());
    spCtrl->SetUin(dwUin);
    if (CJMComPtr<ICFWatchMainVideoCtrl> spMain = com::QueryTo<ICFWatchMainVideoCtrl>(spCtrl.p()))
        spMain->SetVideoState(2);
    if (SUCCEEDED(spLayout->AddVideoCtrl(spCtrl))) return true;
    spCtrl->Destroy();
    return false;
}

bool RemoveLayoutVideo(IUnknown* pPanel, DWORD dwUin, DWORD dwType) {
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = LayoutOfPanel(pPanel);
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    if (!spLayout || FAILED(spLayout->GetVideoCtrlList(&views))) return false;
    for (const CJMComPtr<ICFVideoCtrl>& spView : views) {
        DWORD dwHeldUin = 0, dwHeldType = 0;
        spView->GetUin(&dwHeldUin);
        spView->GetVideoType(&dwHeldType);
        if (dwHeldUin != dwUin || dwHeldType != dwType) continue;
        if (FAILED(spLayout->DelVideoCtrl(spView))) return false;
        spView->Destroy();
        return true;
    }
    return false;
}

void AddVideoAreaSteps(CStepKinds& kinds) {
    kinds.Add("layout view", ParseLayoutView);
    kinds.Add("element input", ParseElementInput);
}

}  // namespace host
