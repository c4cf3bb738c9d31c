/*
 * Adds the scenario steps that write, check and click rich-media cards, and registers the
 * simulated services the cards need. Each Parse function reads and checks its JSON fields at once
 * and leaves a closure in step.run that does the work later. The closures capture by value,
 * because the parser's locals are gone by the time they run. What one step does reaches the next
 * through the simulators: the chat histories, the written messages and the live cards. Expectation
 * steps gather every difference in one text and pass when it stays empty.
 */
#include "RichMediaSteps.h"

#include <optional>
#include <string>
#include <vector>

#include "Broadcast.h"
#include "DataText.h"
#include "IConfEntryServiceMgr.h"
#include "Timeline.h"
#include "calyx/RichMediaSim.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/ContactIMStatusEvtExt.h"
#include "keelson/ContactUtil.h"
#include "keelson/sim.h"
#include "tiller/ChatMsgSim.h"
#include "tiller/MsgRouteSim.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr std::uint64_t kMaxIndex = 1000;

// Parsers call this after their other reads, because its Ok() test also catches a failure in
// those. The outputs are written only on success, and the limits given to UInt keep both casts
// free of loss.
bool ReadChat(CJsonObject& fields, DWORD& dwUin, int& nChatType) {
    std::uint64_t uin = 0, chatType = 0;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("chatType", chatType, 3, true);
    if (!fields.Ok()) return false;
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    dwUin = static_cast<DWORD>(uin);
    nChatType = static_cast<int>(chatType);
    return true;
}

std::string ChatText(DWORD dwUin, int nChatType) {
    return "chat " + std::to_string(dwUin) + " (chat type " + std::to_string(nChatType) + ")";
}

// An absent field and a malformed one both come back empty. The caller tells them apart by asking
// fields.Ok() afterwards, which ReadChat and ReadIndex do.
std::optional<DWORD> OptionalDWord(CJsonObject& fields, const char* name) {
    std::uint64_t value = 0;
    if (!fields.Has(name) || !fields.UInt(name, value, kMaxDWord, false)) return std::nullopt;
    return static_cast<DWORD>(value);
}

std::optional<std::string> OptionalString(CJsonObject& fields, const char* name) {
    std::string value;
    if (!fields.Has(name) || !fields.String(name, value, false)) return std::nullopt;
    return value;
}

// Keeps an explicit false apart from an absent field: "self": false is checked, while no "self"
// means no check.
std::optional<bool> OptionalBool(CJsonObject& fields, const char* name) {
    bool value = false;
    if (!fields.Has(name) || !fields.Bool(name, value, false)) return std::nullopt;
    return value;
}

// Compares one expected value; appends the difference to `why`.
template <class T, class U>
void Check(const char* name, const std::optional<T>& expected, const U& actual, std::string& why) {
    // A value the scenario doesn't name can't fail. Otherwise differences are joined with "; ": an
    // expected count of 2 against 1, then an expected cookie of 5 against 0, give "count 1,
    // expected 2; cookie 0, expected 5". Booleans print as 0 and 1.
    if (!expected || *expected == actual) return;
    // The choice has to be made at compile time: std::to_string takes no std::string, so an
    // ordinary if would not compile for text.
    if constexpr (std::is_same_v<T, std::string>)
        why += std::string(why.empty() ? "" : "; ") + name + " \"" + actual + "\", expected \"" + *expected + "\"";
    else
        why += std::string(why.empty() ? "" : "; ") + name + " " + std::to_string(actual) + ", expected " +
               std::to_string(*expected);
}

bool ParseChatHistory(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwUin = 0;
    int nChatType = 0;
    const Json::Value* pMessages = nullptr;
    fields.Array("messages", pMessages, true);
    // The Ok() test inside also covers the array read above, so this must come before pMessages is
    // used.
    if (!ReadChat(fields, dwUin, nChatType)) return false;
    std::vector<tiller::sim::HistoryMsg> history;
    std::string error;
    for (Json::ArrayIndex i = 0; i < pMessages->size(); ++i) {
        // The path names the element, such as "messages[2]", so that an error points to the right
        // entry.
        CJsonObject message((*pMessages)[i], fields.PathOf("messages[" + std::to_string(i) + "]"), error);
        std::uint64_t time = 0, cookie = 0, startCp = 0, endCp = 0;
        message.UInt("time", time, kMaxDWord, true);
        message.UInt("cookie", cookie, kMaxDWord, true);
        message.UInt("startCp", startCp, kMaxDWord, true);
        message.UInt("endCp", endCp, kMaxDWord, true);
        // The first bad message rejects the whole step; its own error text is passed on under
        // "messages". Nothing has reached the simulator yet, since the history is set only when
        // the step runs.
        if (!message.Finish()) return fields.Fail("messages", error);
        history.push_back({static_cast<DWORD>(time), static_cast<DWORD>(cookie), static_cast<DWORD>(startCp),
                           static_cast<DWORD>(endCp)});
    }
    step.description = ChatText(dwUin, nChatType) + " has " + std::to_string(history.size()) + " message(s)";
    // The history is captured as a copy. An empty array is accepted and sets a history of no
    // messages.
    step.run = [=](StepContext&) {
        tiller::sim::SetChatHistory(dwUin, nChatType, history);
        StepResult r;
        r.message = "history set";
        return r;
    };
    return true;
}

// Runs the plug-in's own rich-media manager. With "inviteTime" the card goes through
// WriteRichMediaByInviteTime, without it through WriteRichMediaMsg; a missing sender is passed as
// 0.
bool ParseRichMediaCard(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwUin = 0;
    int nChatType = 0;
    std::string content, image;
    bool fails = false;
    fields.String("content", content, true);
    fields.String("image", image, false);
    fields.Bool("fails", fails, false);
    const std::optional<DWORD> sender = OptionalDWord(fields, "sender");
    const std::optional<DWORD> startType = OptionalDWord(fields, "startType");
    const std::optional<DWORD> shareType = OptionalDWord(fields, "shareType");
    const std::optional<DWORD> inviteTime = OptionalDWord(fields, "inviteTime");
    if (!ReadChat(fields, dwUin, nChatType)) return false;
    // Presence counts here, not the value: "fails": false also makes the step an expectation,
    // whereas without the field the result is only reported.
    const bool expectResult = fields.Has("fails");
    step.expectation = expectResult;
    step.description = std::string(inviteTime ? "insert" : "append") + " a rich-media card in " +
                       ChatText(dwUin, nChatType);
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IConfEntryServiceMgr> spServiceMgr;
        CJMComPtr<IConfEntryRichMediaMgr> spMgr;
        // The service manager and the rich-media manager are fetched when the step runs, not when
        // it is parsed, since the core is only at hand then.
        if (FAILED(ctx.core.GetService(com::IidOf<IConfEntryServiceMgr>(), spServiceMgr.ppv())) || !spServiceMgr ||
            FAILED(spServiceMgr->GetRichMediaMgr(&spMgr)) || !spMgr)
            return FailedStep("no rich-media manager");
        CJMComPtr<IJMData> spBiz = Util::Data::NewData();
        // Only the types the scenario names are put in the bag, so the manager can meet a bag that
        // lacks them.
        if (startType) spBiz->SetDWord("dwStartType", *startType);
        if (shareType) spBiz->SetDWord("dwShareType", *shareType);
        const CJMStringW strContent(hearth::Utf8ToWide(content).c_str());
        const CJMBSTR bsImage(hearth::Utf8ToWide(image).c_str());
        HRESULT hr = S_OK;
        // Tests whether the field was given, so an invite time of 0 also takes the insert path.
        if (inviteTime) {
            spBiz->SetDWord("dwInviteTime", *inviteTime);
            hr = spMgr->WriteRichMediaByInviteTime(dwUin, nChatType, sender.value_or(0), strContent, bsImage, spBiz);
        } else {
            hr = spMgr->WriteRichMediaMsg(dwUin, nChatType, sender.value_or(0), strContent, bsImage, spBiz);
        }
        StepResult r;
        r.message = "result " + HresultText(hr);
        ctx.timeline.Add("rich media", "card for " + ChatText(dwUin, nChatType) + ": " + r.message);
        // Only E_FAIL counts as failing. With "fails": true, a result of S_OK gives false == true,
        // and the step does not pass.
        if (expectResult) r.passed = (hr == E_FAIL) == fails;
        return r;
    };
    return true;
}

// "count" covers all messages written to the chat so far; the other fields are compared with the
// newest of them alone.
bool ParseExpectChatMessage(CJsonObject& fields, ScenarioStep& step) {
    DWORD dwUin = 0;
    int nChatType = 0;
    const std::optional<DWORD> count = OptionalDWord(fields, "count");
    const std::optional<DWORD> showType = OptionalDWord(fields, "showType");
    const std::optional<DWORD> cookie = OptionalDWord(fields, "cookie");
    const std::optional<DWORD> position = OptionalDWord(fields, "position");
    const std::optional<bool> self = OptionalBool(fields, "self");
    if (!ReadChat(fields, dwUin, nChatType)) return false;
    step.expectation = true;
    step.description = "the messages written to " + ChatText(dwUin, nChatType);
    step.run = [=](StepContext&) {
        std::vector<tiller::sim::WrittenMsg> written;
        // The simulator's list holds the messages of all chats, so both the number and the type
        // must match.
        for (const tiller::sim::WrittenMsg& msg : tiller::sim::WrittenMsgs())
            if (msg.dwUin == dwUin && msg.nChatType == nChatType) written.push_back(msg);
        std::string why;
        Check("count", count, static_cast<DWORD>(written.size()), why);
        if (written.empty()) {
            // With no message, {"count": 0} alone passes, but any field about the last message
            // adds "no message", even if the count was right.
            if (showType || cookie || position || self) why += std::string(why.empty() ? "" : "; ") + "no message";
        } else {
            const tiller::sim::WrittenMsg& last = written.back();
            // These defaults are what gets compared when the message has no options: "cookie": 0
            // then matches, and so does "self": false.
            DWORD dwCookie = 0, dwPos = 0;
            BOOL bSelf = FALSE;
            if (last.spOptions) {
                last.spOptions->GetDWord("dwMsgCookie", &dwCookie);
                last.spOptions->GetDWord("uInsertDetailPos", &dwPos);
                last.spOptions->GetBool("bSelfMsg", &bSelf);
            }
            Check("show type", showType, last.dwShowType, why);
            Check("cookie", cookie, dwCookie, why);
            Check("position", position, dwPos, why);
            // A BOOL may hold any non-zero value for true, so it is reduced to a bool before the
            // comparison.
            Check("self", self, bSelf != FALSE, why);
        }
        StepResult r;
        r.passed = why.empty();
        r.message = r.passed ? std::to_string(written.size()) + " message(s) as expected" : why;
        return r;
    };
    return true;
}

// Leaves index empty when the field is absent. The returned Ok() covers the caller's earlier reads
// too, so callers with other fields read those first.
bool ReadIndex(CJsonObject& fields, std::optional<std::size_t>& index) {
    std::uint64_t value = 0;
    if (fields.Has("index") && fields.UInt("index", value, kMaxIndex, false)) index = static_cast<std::size_t>(value);
    return fields.Ok();
}

// The card at `index` of those alive, or the last.
CJMComPtr<IRichMediaMsgCtrl> CardAt(const std::optional<std::size_t>& index, std::string& why) {
    const auto cards = calyx::sim::RichMediaCtrls();
    // Must come before the default index is worked out: with no cards, size() - 1 would wrap round
    // to a huge number.
    if (cards.empty()) {
        why = "no card";
        return {};
    }
    // Indexes count from 0. With three cards, no index gives card 2, while index 3 fails with "no
    // card 3 of 3".
    const std::size_t at = index.value_or(cards.size() - 1);
    if (at >= cards.size()) {
        why = "no card " + std::to_string(at) + " of " + std::to_string(cards.size());
        return {};
    }
    return cards[at];
}

// Reads its optional fields first and the index last, so that a bad value in any of them stops the
// step here.
bool ParseExpectCard(CJsonObject& fields, ScenarioStep& step) {
    std::optional<std::size_t> index;
    const std::optional<DWORD> count = OptionalDWord(fields, "count");
    const std::optional<std::string> title = OptionalString(fields, "title");
    const std::optional<std::string> content = OptionalString(fields, "content");
    const std::optional<std::string> image = OptionalString(fields, "image");
    const std::optional<std::string> abstractText = OptionalString(fields, "abstract");
    const std::optional<std::string> response = OptionalString(fields, "response");
    const std::optional<bool> filled = OptionalBool(fields, "filled");
    if (!ReadIndex(fields, index)) return false;
    step.expectation = true;
    step.description = "the rich-media card" + (index ? " " + std::to_string(*index) : std::string());
    step.run = [=](StepContext&) {
        std::string why;
        Check("count", count, static_cast<DWORD>(calyx::sim::RichMediaCtrls().size()), why);
        // A card is looked up only if one of its fields is expected. That lets {"count": 0} pass
        // when no card is alive; "index" by itself checks nothing.
        if (title || content || image || abstractText || response || filled) {
            std::string missing;
            const CJMComPtr<IRichMediaMsgCtrl> spCard = CardAt(index, missing);
            if (!spCard) {
                why += std::string(why.empty() ? "" : "; ") + missing;
            } else {
                // The state is taken once, so all the comparisons below look at the same moment of
                // the card.
                const calyx::sim::RichMediaCtrlState state = calyx::sim::RichMediaCtrlStateOf(spCard);
                Check("title", title, hearth::WideToUtf8(state.title), why);
                Check("content", content, hearth::WideToUtf8(state.content), why);
                Check("image", image, hearth::WideToUtf8(state.image), why);
                Check("abstract", abstractText, hearth::WideToUtf8(state.abstractText), why);
                Check("response", response, hearth::WideToUtf8(state.response), why);
                // A card counts as filled once it holds a custom data bag, whatever its texts say.
                Check("filled", filled, static_cast<bool>(state.spCustomData), why);
            }
        }
        StepResult r;
        r.passed = why.empty();
        r.message = r.passed ? "as expected" : why;
        return r;
    };
    return true;
}

// Picks the card when the step runs, so a card made by an earlier step can be clicked. Not an
// expectation, yet it fails if there is no such card or the click is refused.
bool ParseClickCard(CJsonObject& fields, ScenarioStep& step) {
    std::optional<std::size_t> index;
    if (!ReadIndex(fields, index)) return false;
    step.description = "click the rich-media card" + (index ? " " + std::to_string(*index) : std::string());
    step.run = [=](StepContext& ctx) {
        std::string why;
        const CJMComPtr<IRichMediaMsgCtrl> spCard = CardAt(index, why);
        if (!spCard) return FailedStep(why);
        StepResult r;
        r.passed = calyx::sim::ClickRichMediaCtrl(spCard);
        r.message = r.passed ? "clicked" : "the card cannot be clicked";
        ctx.timeline.Add("rich media", r.message);
        return r;
    };
    return true;
}

bool ParseOwnStatus(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t status = 0;
    // The limit is the largest WORD, so the cast below loses nothing.
    fields.UInt("status", status, 0xFFFF, true);
    if (!fields.Ok()) return false;
    const WORD wStatus = static_cast<WORD>(status);
    step.description = "own status " + std::to_string(wStatus);
    step.run = [=](StepContext& ctx) {
        // The simulator's status is set before the broadcast, so that it is already the new one
        // while the listeners are being told.
        keelson::sim::SetSelfStatus(wStatus);
        const DWORD dwSelf = Util::Contact::GetSelfUin();
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetWord("wStatus", wStatus);
        const std::size_t told = Broadcast<IJMContactIMStatusEvtExt>(
            &ctx.core, L"OnContactIMStatusEvt", [&](IJMContactIMStatusEvtExt* p) { p->OnContactIMStatusEvt(1, dwSelf, spBag); });
        StepResult r;
        // No listener at all is not a failure: the step then reports 0 told.
        r.message = std::to_string(told) + " contact-status listener(s) told";
        ctx.timeline.Add("host event", "own status " + std::to_string(wStatus) + ": " + r.message);
        return r;
    };
    return true;
}

}  // namespace

// Ties each step name to its parser. The names are what scenarios are written with, so renaming
// one breaks the scenarios that use it.
void AddRichMediaSteps(CStepKinds& kinds) {
    kinds.Add("chat history", ParseChatHistory);
    kinds.Add("rich-media card", ParseRichMediaCard);
    kinds.Add("expect chat message", ParseExpectChatMessage);
    kinds.Add("expect card", ParseExpectCard);
    kinds.Add("click rich-media card", ParseClickCard);
    kinds.Add("own status", ParseOwnStatus);
}

// Fills gaps only: a bubble service or card class that the core already has is kept. Whoever wants
// a different one must therefore register it before this call.
void OfferRichMediaServices(CHostCore& core) {
    CJMComPtr<IUnknown> spThere;
    // The service is fetched only to learn whether it exists; the smart pointer lets go of it on
    // return.
    if (FAILED(core.GetService(com::IidOf<IMsgBubbleService>(), spThere.ppv()))) {
        core.NameGuid(com::IidOf<IMsgBubbleService>(), "IMsgBubbleService");
        core.RegisterService(com::IidOf<IMsgBubbleService>(), calyx::sim::NewMsgBubbleService());
    }
    // The card control is created on request through a factory, not shared like a service, and its
    // interface id also serves as its class id.
    if (!core.HasClass(com::IidOf<IRichMediaMsgCtrl>())) {
        core.NameGuid(com::IidOf<IRichMediaMsgCtrl>(), "IRichMediaMsgCtrl");
        core.RegisterObjectFactory(com::IidOf<IRichMediaMsgCtrl>(), &calyx::sim::CreateRichMediaMsgCtrl);
    }
}

}  // namespace host
