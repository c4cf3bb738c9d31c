/*
 * Turns the fields of a scenario step into an action that raises a host event at the plug-in's
 * listeners. Each parser reads and checks its fields first and returns false before it sets
 * step.run when one is bad; otherwise it leaves a description and a lambda in the step. The lambda
 * does its work later, when it is called with a StepContext: it raises the event through the core,
 * collects the answers and writes them to the timeline. In the conference and chat steps a data
 * bag travels with the event, and what listeners wrote into it becomes part of the message or the
 * decision.
 */
#include "HostEventSteps.h"

#include <cstdint>
#include <optional>
#include <string>

#include "Broadcast.h"
#include "DataText.h"
#include "IJMConferenceEventExt.h"
#include "Timeline.h"
#include "keelson/PresenceSim.h"
#include "keelson/sim.h"
#include "keelson/ContactUtil.h"
#include "calyx/KeepConnected.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/CsProtoSenderSim.h"
#include "keelson/LinkServiceSim.h"
#include "vovido/ChatFrameSim.h"

namespace host {

namespace {

constexpr DWORD kStatusOnline = 10;
constexpr DWORD kStatusOffline = 20;

// Bound for "uin", so that the later cast to DWORD loses no bits.
constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr std::uint64_t kMaxEvent = 1000;

std::string Yes(bool b) { return b ? "yes" : "no"; }

// The text fields a listener may have written into the bag.
std::string AnswerText(IJMData* pData) {
    std::string text;
    // A key the bag does not hold is skipped, so the text shows only what is there. A bag with
    // just bRunning set to TRUE gives ", bRunning yes", and an empty bag gives an empty string.
    // The leading comma lets callers append the result straight to their message.
    for (const char* key : {"bRunning", "bMainPanelMode", "bNeedHandleMsg"}) {
        BOOL b = FALSE;
        if (SUCCEEDED(pData->GetBool(key, &b))) text += std::string(", ") + key + " " + Yes(b);
    }
    for (const char* key : {"bsSessionNodeIcon", "bsSessionNodeToolTip", "bsTabNodeIcon"}) {
        CJMStringW str;
        if (Util::Data::GetJMDataStr(pData, key, str)) text += std::string(", ") + key + " " + hearth::WideToUtf8(str.GetString());
    }
    return text;
}

// Reads the account number every chat and conference step needs. Callers read their other fields
// first, because the Ok() test here is also the one that reports errors in those; dwUin is written
// only on success.
bool ReadUin(CJsonObject& fields, DWORD& dwUin) {
    std::uint64_t uin = 0;
    fields.UInt("uin", uin, kMaxDWord, true);
    if (!fields.Ok()) return false;
    // Zero passes the range check above, so it needs a test of its own.
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    dwUin = static_cast<DWORD>(uin);
    return true;
}

// Builds the step that sends OnConfEvt to the conference listeners. The lambda captures by value,
// since the locals here are gone by the time it runs.
bool ParseConferenceEvent(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwUin = 0;
    std::uint64_t type = 0, event = 0;
    bool chatWord = false, handled = false;
    fields.UInt("sessionType", type, 3, true);
    fields.UInt("event", event, kMaxEvent, true);
    fields.Bool("chatWord", chatWord, false);
    fields.Bool("handled", handled, false);
    if (!ReadUin(fields, dwUin)) return false;
    std::optional<bool> expectHandled;
    // Presence decides, not the value: "handled": false is an expectation that nobody handles the
    // event, while a missing field expects nothing.
    if (fields.Has("handled")) expectHandled = handled;
    const DWORD dwType = static_cast<DWORD>(type), dwEvent = static_cast<DWORD>(event);
    step.expectation = expectHandled.has_value();
    step.description = "conference event " + std::to_string(dwEvent) + " for {" + std::to_string(dwUin) + ", " +
                       std::to_string(dwType) + "}";
    step.run = [=](StepContext& ctx) {
        // Done before the broadcast, so that a listener can already get these services from the
        // core while it handles the event.
        OfferRoomCommandServices(ctx.core);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (chatWord) spBag->SetBool("ChatWord", TRUE);
        // All listeners get the same bag and the same bHandled, so a later one sees what an
        // earlier one wrote. hr is overwritten on each call and ends as the result of the last
        // listener called, or stays S_OK when there was none.
        BOOL bHandled = FALSE;
        HRESULT hr = S_OK;
        const std::size_t told = Broadcast<IJMConferenceEventExt>(
            &ctx.core, L"OnConfEvt",
            [&](IJMConferenceEventExt* p) { hr = p->OnConfEvt(dwUin, dwType, dwEvent, spBag, &bHandled); });
        StepResult r;
        r.message = std::to_string(told) + " listener(s): " + HresultText(hr) + ", handled " + Yes(bHandled) +
                    AnswerText(spBag);
        ctx.timeline.Add("host event", "conference event " + std::to_string(dwEvent) + ": " + r.message);
        // At least one listener must have been told. With "handled": false and no listener,
        // bHandled is still FALSE as expected, yet the step does not pass, because nobody
        // answered.
        if (expectHandled) r.passed = told > 0 && (bHandled != FALSE) == *expectHandled;
        return r;
    };
    return true;
}

// Reads the chat type and the account shared by both chat window steps. ReadUin comes second, so
// its check covers chatType too, and nChatType is set only when both are good.
bool ReadChat(CJsonObject& fields, DWORD& dwUin, INT& nChatType) {
    std::uint64_t chatType = 0;
    fields.UInt("chatType", chatType, 3, true);
    if (!ReadUin(fields, dwUin)) return false;
    nChatType = static_cast<INT>(chatType);
    return true;
}

// Builds the step that raises a chat window event. It sets no expectation: the result only reports
// how many listeners were told and what the bag holds afterwards.
bool ParseChatWindowEvent(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwUin = 0;
    INT nChatType = 0;
    std::uint64_t event = 0, key = 0;
    fields.UInt("event", event, kMaxEvent, true);
    fields.UInt("key", key, 255, false);
    if (!ReadChat(fields, dwUin, nChatType)) return false;
    const INT nEvent = static_cast<INT>(event), nKey = static_cast<INT>(key);
    step.description = "chat window event " + std::to_string(nEvent) + " of chat " + std::to_string(dwUin) +
                       " (chat type " + std::to_string(nChatType) + ")";
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nChatFrameType", nChatType);
        // Key 0 stands for no key, so "key": 0 and a missing "key" give the same bag, one without
        // nVKeyValue.
        if (nKey != 0) spBag->SetInt("nVKeyValue", nKey);
        const std::size_t told = vovido::sim::RaiseChatFrameEvent(&ctx.core, dwUin, nEvent, spBag);
        StepResult r;
        r.message = std::to_string(told) + " listener(s)" + AnswerText(spBag);
        ctx.timeline.Add("host event", "chat window event " + std::to_string(nEvent) + ": " + r.message);
        return r;
    };
    return true;
}

// Builds the step that asks whether a chat window may close. When "ask" is given, with either
// value, the listeners are asked in a single round with that flag; without it the whole exchange
// is left to AskChatFrameCanClose, which may ask a second time.
bool ParseChatWindowClose(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwUin = 0;
    INT nChatType = 0;
    bool ask = false, canClose = false;
    const bool oneRound = fields.Has("ask");
    fields.Bool("ask", ask, false);
    fields.Bool("canClose", canClose, false);
    if (!ReadChat(fields, dwUin, nChatType)) return false;
    std::optional<bool> expect;
    if (fields.Has("canClose")) expect = canClose;
    step.expectation = expect.has_value();
    step.description = "may chat " + std::to_string(dwUin) + " close" +
                       (oneRound ? (ask ? " (one round, asking the user)" : " (one round)") : std::string());
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nChatType", nChatType);
        StepResult r;
        bool bCanClose = true;
        if (oneRound) {
            // One round with the flag given: the window may close when no listener says no.
            const std::vector<BOOL> answers =
                vovido::sim::AskChatFrameListenersOnce(&ctx.core, dwUin, spBag, ask ? TRUE : FALSE, TRUE);
            // One FALSE is enough to keep the window open: answers TRUE, FALSE, TRUE give false.
            // With no listeners the loop does not run and the window can close.
            for (BOOL b : answers) bCanClose = bCanClose && b != FALSE;
            r.message = std::to_string(answers.size()) + " listener(s): can close " + Yes(bCanClose);
        } else {
            const vovido::sim::ChatCloseAnswer answer = vovido::sim::AskChatFrameCanClose(&ctx.core, dwUin, spBag);
            bCanClose = answer.bCanClose;
            r.message = std::to_string(answer.nAsked) + " listener(s)" +
                        (answer.bAskedAgain ? ", asked again with the user's word" : std::string()) +
                        ": can close " + Yes(bCanClose);
        }
        ctx.timeline.Add("host event", "chat window close: " + r.message);
        // Unlike the conference step, this needs no listener: with nobody asked in a single round,
        // "canClose": true is met.
        if (expect) r.passed = bCanClose == *expect;
        return r;
    };
    return true;
}

// Builds the step that switches the own presence. "online" may be left out and then counts as
// true.
bool ParsePresence(CJsonObject& fields, ScenarioStep& step) {
    bool online = true;
    fields.Bool("online", online, true);
    if (!fields.Ok()) return false;
    step.description = std::string("own presence: ") + (online ? "online" : "offline");
    step.run = [online](StepContext& ctx) {
        CJMComPtr<IKeepConnectedService> spService;
        Calyx::CKeepConnected* pKeepConnected = nullptr;
        // The tests run left to right and stop at the first failure, so spService is used only
        // once it is known to be set. Without the service the step fails before any presence is
        // changed.
        if (FAILED(ctx.core.GetService(com::IidOf<IKeepConnectedService>(), spService.ppv())) || !spService ||
            FAILED(spService->GetKeepConnected(&pKeepConnected)) || pKeepConnected == nullptr) {
            StepResult r;
            r.passed = false;
            r.message = "no keep-connected service";
            return r;
        }
        pKeepConnected->SetSelfOnline(online ? TRUE : FALSE);
        // The contact data shows the same presence of the own account.
        keelson::sim::SetOnline(Util::Contact::GetSelfUin(), online);
        keelson::sim::SetSelfStatus(online ? kStatusOnline : kStatusOffline);
        StepResult r;
        r.message = std::to_string(pKeepConnected->SinkCount()) + " listener(s) told";
        ctx.timeline.Add("host event", std::string("presence ") + (online ? "online" : "offline") + ": " + r.message);
        return r;
    };
    return true;
}

}  // namespace

void AddHostEventSteps(CStepKinds& kinds) {
    kinds.Add("host conference event", ParseConferenceEvent);
    kinds.Add("host chat window event", ParseChatWindowEvent);
    kinds.Add("host chat window close", ParseChatWindowClose);
    kinds.Add("host presence", ParsePresence);
}

// Can be called again and again, as each conference event step does: a group is registered only
// when its probe fails, so services already in place are not replaced. ICsProtoSender stands for
// itself and the command bag class, ILinkRouteMgr for both link services.
void OfferRoomCommandServices(CHostCore& core) {
    CJMComPtr<IUnknown> spThere;
    if (FAILED(core.GetService(com::IidOf<ICsProtoSender>(), spThere.ppv()))) {
        core.NameGuid(com::IidOf<ICsProtoSender>(), "ICsProtoSender");
        core.RegisterService(com::IidOf<ICsProtoSender>(), keelson::sim::NewCsProtoSender());
        core.RegisterObjectFactory(keelson::sim::CLSID_CsCommandBag, &keelson::sim::CreateCommandBag);
    }
    // Lets go of the first probe's reference before the pointer is filled a second time.
    spThere = nullptr;
    if (FAILED(core.GetService(com::IidOf<ILinkRouteMgr>(), spThere.ppv()))) {
        core.NameGuid(com::IidOf<ILinkUrlService>(), "ILinkUrlService");
        core.NameGuid(com::IidOf<ILinkRouteMgr>(), "ILinkRouteMgr");
        core.RegisterService(com::IidOf<ILinkUrlService>(), keelson::sim::NewLinkUrlService(nullptr));
        core.RegisterService(com::IidOf<ILinkRouteMgr>(), keelson::sim::NewLinkRouteMgr());
    }
}

}  // namespace host
