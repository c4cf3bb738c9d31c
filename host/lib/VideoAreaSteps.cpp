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
#include "keelson/ContactUtil.h"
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
    return (dwType == kViewTypeMainVideo ? L"Video_" : L"WatchSubVideoCtrl_") + std::to_wstring(dwUin);
}

// The chat-window type of a session kind: discussion 3, buddy 0, group 1.
DWORD ChatTypeOfSession(DWORD dwSessionType) {
    switch (dwSessionType) {
        case 1: return 3;
        case 2: return 0;
        case 3: return 1;
        default: return static_cast<DWORD>(-1);
    }
}

CJMComPtr<ICFVideoCtrl> HeldVideo(ICFVideoLayoutCtrl* pLayout, DWORD dwUin, DWORD dwType) {
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    if (pLayout == nullptr || FAILED(pLayout->GetVideoCtrlList(&views))) return nullptr;
    for (const CJMComPtr<ICFVideoCtrl>& spView : views) {
        DWORD dwHeldUin = 0, dwHeldType = 0;
        spView->GetUin(&dwHeldUin);
        spView->GetVideoType(&dwHeldType);
        if (dwHeldUin == dwUin && dwHeldType == dwType) return spView;
    }
    return nullptr;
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

// The member's name as the host shows it: its public name, or its number.
std::wstring ShownName(DWORD dwUin) {
    CJMStringW strName = Util::Misc::GetPublicNameEx(dwUin);
    return strName.IsEmpty() ? std::to_wstring(dwUin) : std::wstring(strName.GetString());
}

// Type 2 a watched member video; type 3 a watched shared view, which comes loading
// ("shareType" 1 screen, 3 document, 4 whiteboard; "name" the sharer's, by default the
// member's public name), shows its picture at "frame", and goes with "remove".
bool ParseLayoutView(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, type = 0, session = 0, sessionType = kGroupSession, shareType = 1;
    bool remove = false, frame = false;
    std::string name;
    fields.UInt("uin", uin, kMaxUin, true);
    fields.UInt("type", type, 3, true);
    fields.UInt("session", session, kMaxUin, true);
    fields.UInt("sessionType", sessionType, 3, false);
    fields.Bool("remove", remove, false);
    fields.Bool("frame", frame, false);
    fields.UInt("shareType", shareType, 0xFFFF, false);
    fields.String("name", name, false);
    if (!fields.Ok()) return false;
    if (type != kViewTypeMainVideo && type != kViewTypeShared)
        return fields.Fail("type", "2 (a video) or 3 (shared content)");
    if (remove && frame) return fields.Fail("frame", "a view that goes shows no frame");
    if (type == kViewTypeMainVideo && (frame || fields.Has("shareType") || fields.Has("name")))
        return fields.Fail("type", "\"frame\", \"shareType\" and \"name\" are for shared content (3)");
    const std::string who = std::to_string(uin);
    const std::string what = type == kViewTypeMainVideo ? "video" : "shared view";
    step.description = "the layout of " + std::to_string(session) +
                       (frame ? " shows the first frame of " + who + "'s shared view"
                              : (remove ? " loses the " : " gets the ") + what + " of " + who);
    step.run = [=](StepContext& ctx) {
        const DWORD dwUin = static_cast<DWORD>(uin);
        const DWORD dwType = static_cast<DWORD>(type);
        CJMComPtr<IUnknown> spPanel = SessionPanel(ctx.core, static_cast<DWORD>(session), static_cast<LONG>(sessionType));
        if (!spPanel) return Failed("session " + std::to_string(session) + " has no main control");
        CLayoutVideo video;
        video.dwChatUin = static_cast<DWORD>(session);
        video.dwChatType = ChatTypeOfSession(static_cast<DWORD>(sessionType));
        video.dwShareType = static_cast<DWORD>(shareType);
        video.name = name.empty() ? ShownName(dwUin) : hearth::Utf8ToWide(name);
        bool done = false;
        if (frame)
            done = LayoutVideoFirstFrame(spPanel, dwUin);
        else if (remove)
            done = RemoveLayoutVideo(spPanel, dwUin, dwType);
        else
            done = AddLayoutVideo(ctx.core, spPanel, dwUin, dwType, video);
        if (!done) return Failed(frame || remove ? "the layout has no " + what + " of " + who
                                                 : "the layout took no " + what + " of " + who);
        StepResult r;
        r.message = hearth::WideToUtf8(ViewName(dwUin, dwType)) + (frame ? " shows" : remove ? " removed" : " added");
        return r;
    };
    return true;
}

bool ParseElementInput(CJsonObject& fields, ScenarioStep& step) {
    std::string name, within;
    std::uint64_t message = 0, event = 0;
    std::vector<std::pair<std::string, std::string>> bag;
    fields.String("name", name, true);
    fields.String("within", within, false);
    fields.UInt("message", message, kMaxMessage, false);
    fields.UInt("event", event, kMaxEvent, false);
    fields.TextMap("bag", bag, false);
    if (!fields.Ok()) return false;
    const bool bMessage = fields.Has("message");
    if (bMessage == fields.Has("event")) return fields.Fail("", "give either \"message\" or \"event\"");
    if (bMessage && fields.Has("bag")) return fields.Fail("bag", "a message carries no bag");
    const bool bBag = fields.Has("bag");
    step.description = (bMessage ? "message " + std::to_string(message) : "event " + std::to_string(event)) +
                       " to \"" + name + "\"" + (within.empty() ? "" : " within \"" + within + "\"");
    step.run = [=](StepContext& ctx) {
        // "within": the element under the first element of that name.
        CJMComPtr<IZKElement> spElement =
            within.empty() ? zk::sim::FindInOpenWindows(hearth::Utf8ToWide(name))
                           : zk::sim::FindElement(zk::sim::FindInOpenWindows(hearth::Utf8ToWide(within)),
                                                  hearth::Utf8ToWide(name));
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

bool AddLayoutVideo(CHostCore& core, IUnknown* pPanel, DWORD dwUin, DWORD dwType, const CLayoutVideo& video) {
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = LayoutOfPanel(pPanel);
    if (!spLayout || HeldVideo(spLayout, dwUin, dwType)) return false;
    const CLSID clsid = dwType == kViewTypeMainVideo ? CLSID_CFWatchMainVideoCtrl : CLSID_CFWatchSubVideoCtrl;
    CJMComPtr<ICFVideoCtrl> spCtrl;
    if (FAILED(core.CreateObject(clsid, com::IidOf<ICFVideoCtrl>(), spCtrl.ppv())) || !spCtrl ||
        FAILED(spCtrl->Create(nullptr, nullptr)))
        return false;
    spCtrl->SetChatInfo(video.dwChatUin, video.dwChatType);
    spCtrl->SetName(ViewName(dwUin, dwType).c_str());
    spCtrl->SetUin(dwUin);
    if (CJMComPtr<ICFWatchMainVideoCtrl> spMain = com::QueryTo<ICFWatchMainVideoCtrl>(spCtrl.p()))
        spMain->SetVideoState(2);
    if (FAILED(spLayout->AddVideoCtrl(spCtrl))) {
        spCtrl->Destroy();
        return false;
    }
    // A shared view comes loading, as the sub-video render shows it.
    if (CJMComPtr<ICFWatchSubVideoCtrl> spSub = com::QueryTo<ICFWatchSubVideoCtrl>(spCtrl.p())) {
        spSub->SetOneToOne(FALSE);
        CJMComPtr<IJMData> spInfo = Util::Data::NewData();
        if (spInfo) {
            spInfo->SetString("strUserName", video.name.c_str());
            spInfo->SetDWord("dwShareType", video.dwShareType);
        }
        spSub->SetVideoState(1, spInfo);
    }
    return true;
}

bool LayoutVideoFirstFrame(IUnknown* pPanel, DWORD dwUin) {
    CJMComPtr<ICFWatchSubVideoCtrl> spSub =
        com::QueryTo<ICFWatchSubVideoCtrl>(HeldVideo(LayoutOfPanel(pPanel), dwUin, kViewTypeShared).p());
    return spSub && SUCCEEDED(spSub->SetVideoState(2, nullptr));
}

bool RemoveLayoutVideo(IUnknown* pPanel, DWORD dwUin, DWORD dwType) {
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = LayoutOfPanel(pPanel);
    CJMComPtr<ICFVideoCtrl> spView = HeldVideo(spLayout, dwUin, dwType);
    if (!spView) return false;
    if (CJMComPtr<ICFWatchSubVideoCtrl> spSub = com::QueryTo<ICFWatchSubVideoCtrl>(spView.p()))
        spSub->SetVideoState(0, nullptr);
    if (FAILED(spLayout->DelVideoCtrl(spView))) return false;
    spView->SetUin(0);
    spView->Destroy();
    return true;
}

void AddVideoAreaSteps(CStepKinds& kinds) {
    kinds.Add("layout view", ParseLayoutView);
    kinds.Add("element input", ParseElementInput);
}

}  // namespace host
