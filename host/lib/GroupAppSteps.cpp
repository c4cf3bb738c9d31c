/*
 * Adds steps that play the user and the framework around a group's application box, and one that
 * checks the popup menus. The parsers store a lambda in step.run that works on copies of the
 * parsed values, because it runs after the parser has returned. The two application steps obtain
 * the item's element, broadcast to the IGroupAppObjectExt listeners and compare the answer with
 * what the scenario expects, if anything. The chain step builds records from the saved messages,
 * raises them, opens the chat and writes the texts. The menu step reads recorded menus, so it
 * belongs after the step that opens one.
 */
#include "GroupAppSteps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Broadcast.h"
#include "DataText.h"
#include "HostCore.h"
#include "JsonObject.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "hearth/JMBSTR.h"
#include "tiller/ChatState.h"
#include "tiller/MsgPack.h"
#include "tiller/MsgRouteSim.h"
#include "tiller/sim.h"
#include "vovido/GroupChatExt.h"
#include "zk/PopupMenuSim.h"
#include "zk/sim.h"

namespace host {

namespace {

// The limit given for each number that becomes a DWORD, so the later casts lose nothing.
constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr int kChatGroup = 1;
// Bounds the list in the scenario, not the menu that was shown.
constexpr Json::ArrayIndex kMaxMenuItems = 64;

// The item's element, made on first use where the group chat shows its applications.
CJMComPtr<IZKElement> ItemElement(DWORD dwGroupUin, DWORD dwAppId) {
    const std::wstring name = L"AppItem_" + std::to_wstring(dwAppId);
    CJMComPtr<IZKFrame> spChat = tiller::sim::ChatFrame(dwGroupUin, kChatGroup);
    CJMComPtr<IZKElement> spContainer = spChat ? zk::sim::FindElement(spChat, L"GroupAppContainerFrame") : nullptr;
    if (spContainer) {
        // Looking up before creating gives repeated steps for one application the same element
        // while the chat is open.
        if (CJMComPtr<IZKElement> spItem = zk::sim::FindElement(spContainer, name)) return spItem;
        return com::QueryTo<IZKElement>(zk::sim::NewFrame(name.c_str(), spContainer).p());
    }
    // With no open chat or no container there is nowhere to look, so each call makes a new
    // parentless frame and two steps do not share one.
    return com::QueryTo<IZKElement>(zk::sim::NewFrame(name.c_str()).p());
}

bool ParseAppItem(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, appId = 0, ret = 0;
    bool handled = false;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("appId", appId, kMaxDWord, true);
    fields.Bool("handled", handled, false);
    fields.UInt("ret", ret, kMaxDWord, false);
    if (!fields.Ok()) return false;
    // An optional keeps "not asked" apart from an expected false or 0: a scenario with "ret": 0
    // checks the value, one without the key does not.
    std::optional<bool> expectHandled;
    std::optional<DWORD> expectRet;
    if (fields.Has("handled")) expectHandled = handled;
    if (fields.Has("ret")) expectRet = static_cast<DWORD>(ret);
    step.expectation = expectHandled || expectRet;
    const DWORD dwUin = static_cast<DWORD>(uin);
    const DWORD dwAppId = static_cast<DWORD>(appId);
    step.description = "group " + std::to_string(uin) + "'s application " + std::to_string(appId) + " is run";
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IZKElement> spItem = ItemElement(dwUin, dwAppId);
        CJMComPtr<IJMData> spRequest = Util::Data::NewData();
        if (!spRequest) return StepResult::Failure("no request bag");
        // spItem stays in scope over the whole broadcast, so the pointer in the bag has a live
        // element behind it.
        spRequest->SetPtr("pEventSource", spItem.p());
        BOOL bHandled = FALSE;
        // The listeners get the same bag and the same flag, so with several of them the last value
        // written is the one reported and compared.
        const std::size_t told = Broadcast<IGroupAppObjectExt>(
            &ctx.core, L"OnRunApp", [&](IGroupAppObjectExt* p) { p->OnRunApp(dwUin, dwAppId, spRequest, &bHandled); });
        INT nRet = 0;
        spRequest->GetInt("Ret", &nRet);
        StepResult r;
        r.message = std::to_string(told) + " listener(s); handled " + (bHandled ? "TRUE" : "FALSE") + ", Ret " +
                    std::to_string(nRet);
        ctx.timeline.Add("group app", "application " + std::to_string(dwAppId) + " of group " +
                                          std::to_string(dwUin) + ": " + r.message);
        // Checked even when nothing is expected, and after the timeline entry, so a run nobody
        // heard leaves a trace there and still fails.
        if (told == 0) return StepResult::Failure("no listener of the group application objects");
        if (expectHandled && (bHandled != FALSE) != *expectHandled) {
            r.passed = false;
            r.message += std::string("; expected handled ") + (*expectHandled ? "TRUE" : "FALSE");
        }
        // Ret is read signed but expected unsigned; after the cast a Ret of -1 equals an expected
        // 4294967295.
        if (expectRet && static_cast<DWORD>(nRet) != *expectRet) {
            r.passed = false;
            r.message += "; expected Ret " + std::to_string(*expectRet);
        }
        return r;
    };
    return true;
}

bool ParseAppEvent(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, appId = 0, event = 0, value = 0;
    std::string result;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("appId", appId, kMaxDWord, true);
    fields.UInt("event", event, kMaxDWord, true);
    fields.UInt("value", value, kMaxDWord, false);
    fields.String("result", result, false);
    if (!fields.Ok()) return false;
    std::optional<std::string> expectResult;
    if (fields.Has("result")) expectResult = result;
    step.expectation = expectResult.has_value();
    const DWORD dwUin = static_cast<DWORD>(uin), dwAppId = static_cast<DWORD>(appId);
    const DWORD dwEvent = static_cast<DWORD>(event), dwValue = static_cast<DWORD>(value);
    step.description = "event " + std::to_string(event) + " of group " + std::to_string(uin) + "'s application " +
                       std::to_string(appId);
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IZKElement> spItem = ItemElement(dwUin, dwAppId);
        // Each listener overwrites the result, so only the last answer is left. The starting
        // S_FALSE is not reported by itself, since a run without listeners returns before the
        // message is built.
        HRESULT hrLast = S_FALSE;
        const std::size_t told = Broadcast<IGroupAppObjectExt>(&ctx.core, L"OnRunAppEvent", [&](IGroupAppObjectExt* p) {
            hrLast = p->OnRunAppEvent(dwUin, dwAppId, dwEvent, spItem, dwValue);
        });
        if (told == 0) return StepResult::Failure("no listener of the group application objects");
        StepResult r;
        r.message = "the last listener answered " + HresultText(hrLast);
        // Compared as text, so the scenario has to write the value just as HresultText does: the
        // full "0x00000000" for S_OK rather than "0".
        if (expectResult && HresultText(hrLast) != *expectResult) {
            r.passed = false;
            r.message += "; expected " + *expectResult;
        }
        return r;
    };
    return true;
}

bool ParseExpectPopupMenu(CJsonObject& fields, ScenarioStep& step) {
    const Json::Value* pItems = nullptr;
    std::uint64_t count = 0;
    fields.Array("items", pItems, true);
    fields.UInt("count", count, 1000, false);
    if (!fields.Ok()) return false;
    if (pItems->size() > kMaxMenuItems) return fields.Fail("items", "more than " + std::to_string(kMaxMenuItems));
    std::vector<std::string> items;
    for (Json::ArrayIndex i = 0; i < pItems->size(); ++i) {
        if (!(*pItems)[i].isString()) return fields.Fail("items", "item " + std::to_string(i) + " is no text");
        items.push_back((*pItems)[i].asString());
    }
    std::optional<std::size_t> expectCount;
    if (fields.Has("count")) expectCount = static_cast<std::size_t>(count);
    step.expectation = true;
    step.description = "expect the last popup menu to show " + std::to_string(items.size()) + " item(s)";
    step.run = [=](StepContext&) {
        const auto menus = zk::sim::PopupMenus();
        if (menus.empty()) return StepResult::Failure("no menu opened");
        std::vector<std::string> shown;
        std::string text;
        for (const auto& item : menus.back().items) {
            // An item's name is preferred and its text is the fallback, which is how a separator
            // comes to be "-".
            shown.push_back(hearth::WideToUtf8(item.name.empty() ? item.text : item.name));
            text += (text.empty() ? "" : ", ") + shown.back();
        }
        StepResult r;
        r.message = std::to_string(menus.size()) + " menu(s); the last shows " + text;
        // The vectors are equal only with the same length and order, so a menu of Open, -, Quit
        // does not match an expected Open, Quit.
        if (shown != items) r.passed = false;
        // Compares the number of menus recorded so far, not the items of the last one.
        if (expectCount && menus.size() != *expectCount) {
            r.passed = false;
            r.message += "; expected " + std::to_string(*expectCount) + " menu(s)";
        }
        return r;
    };
    return true;
}

bool ParseOpenInvitationChain(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, startType = 1, shareType = 0;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("startType", startType, kMaxDWord, false);
    fields.UInt("shareType", shareType, kMaxDWord, false);
    if (!fields.Ok()) return false;
    const DWORD dwUin = static_cast<DWORD>(uin);
    const DWORD dwStartType = static_cast<DWORD>(startType), dwShareType = static_cast<DWORD>(shareType);
    step.description = "the user opens group " + std::to_string(uin) + "'s chat from its invitation message chain";
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IJMArray> spMessages;
        if (!Util::Data::CreateJMArray(&spMessages) || !spMessages) return StepResult::Failure("no array");
        std::vector<std::wstring> texts;
        for (const tiller::sim::SavedMsg& msg : tiller::sim::SavedMsgs()) {
            if (msg.kind != L"group" || msg.dwUin != dwUin) continue;
            // The chain's record of the message: who invited when, and to what.
            CJMComPtr<IJMData> spRecord = Util::Data::NewData();
            // A message whose record cannot be made is left out of texts as well, so the chat
            // shows only messages the listeners were given.
            if (!spRecord) continue;
            DWORD dwTime = 0;
            // A message without options gets the invite time 0.
            if (msg.spOptions) msg.spOptions->GetDWord("dwTime", &dwTime);
            spRecord->SetDWord("dwInviteUin", msg.dwSenderUin);
            spRecord->SetDWord("dwStartType", dwStartType);
            spRecord->SetDWord("dwShareType", dwShareType);
            spRecord->SetDWord("dwInviteTime", dwTime);
            spMessages->AddData(spRecord);
            texts.push_back(msg.text);
        }
        // Fails before the listeners are told or the chat is opened, so a group with no saved
        // message leaves both untouched.
        if (texts.empty()) return StepResult::Failure("no invitation message saved for group " + std::to_string(dwUin));
        // The chain hands its messages to its listeners, then the chat shows them.
        const std::size_t told =
            tiller::sim::RaiseDisposeMsg(&ctx.core, L"group", L"ConfInvite", std::to_wstring(dwUin), spMessages);
        tiller::sim::SetChatOpen(dwUin, kChatGroup, true);
        std::size_t written = 0;
        for (const std::wstring& text : texts) {
            CJMComPtr<IJMMsgPack> spPack;
            // A message that cannot be packed or written is not counted but does not fail the
            // step: with three texts and one refusal the step passes and reports "2 message(s)
            // shown".
            if (FAILED(Util::Msg::CreateMsgPack(&spPack)) || !spPack) continue;
            CJMComPtr<IJMMsgTextElem> spText;
            if (SUCCEEDED(spPack->AddNewElem(kMsgElemText, com::IidOf<IJMMsgTextElem>(), spText.ppv())) && spText) {
                CJMBSTR bsText(text.c_str());
                spText->SetText(bsText);
            }
            written += Util::ChatSession::WriteMsgInChatSession(dwUin, kChatGroup, spPack, 0, nullptr, 1) ? 1 : 0;
        }
        StepResult r;
        r.message = std::to_string(told) + " chain listener(s), " + std::to_string(written) + " message(s) shown";
        ctx.timeline.Add("chain", "group " + std::to_string(dwUin) + " opened from its chain: " + r.message);
        return r;
    };
    return true;
}

}  // namespace

void AddGroupAppSteps(CStepKinds& kinds) {
    kinds.Add("open invitation chain", ParseOpenInvitationChain);
    kinds.Add("group app item", ParseAppItem);
    kinds.Add("group app event", ParseAppEvent);
    kinds.Add("expect popup menu", ParseExpectPopupMenu);
}

}  // namespace host
