/*
 * Plays the other party of one-to-one calls, and the user's clicks around them, in a scenario.
 * Each parser checks its fields and leaves a lambda that acts on the simulated chooser, panel,
 * session or quick bar when the step runs. The buddy's answer takes a longer path: its step only
 * stores the answer in a table and sets a watcher on the app server, and a later invitation to
 * that account makes the watcher post a delayed task that joins or refuses. That step therefore
 * has to run before the invitation it is meant to answer.
 */
#include "BuddySteps.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AppServer.h"
#include "DataText.h"
#include "ExtensionItems.h"
#include "HostCore.h"
#include "IConfAdapterLogic.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "LastConfStatus.h"
#include "RoomServer.h"
#include "Timeline.h"
#include "calyx/AVPushExt.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/ContactUtil.h"
#include "quillon/MessageLoop.h"
#include "tiller/SelectContactSim.h"
#include "tiller/sim.h"
#include "vovido/ChatFrameSim.h"
#include "zk/sim.h"

namespace host {

namespace {

// Accounts are handled as DWORD, so a field within this bound casts down without loss.
constexpr std::uint64_t kMaxUin = 0xFFFFFFFFull;
constexpr WORD kEmbedCmdRefused = 3;
FOLIO_DEFINE_GUID(kBuddyInvitePanelItem, "{76AD4523-CE6E-46DD-8C4F-404771495440}");

struct PeerAnswer {
    bool bJoin = true;
    DWORD dwDelayMs = 500;
};

// How each scripted buddy answers the user's invitations.
std::map<DWORD, PeerAnswer>& PeerAnswers() {
    // Allocated once and never deleted, so it is still there for code that runs during exit.
    // Entries are overwritten but not erased, so a scripted answer holds for later invitations
    // too.
    static auto* answers = new std::map<DWORD, PeerAnswer>;  // the host's own state
    return *answers;
}

// The buddy answers: it joins the room, or its client refuses with embedded command 3.
void Answer(CHostCore& core, CTimeline& timeline, DWORD dwUin, bool bJoin) {
    if (bJoin) {
        // The room servers are looked up when the answer falls due, not at the invitation, so
        // servers that stopped in between lead to a timeline note instead of a join.
        std::shared_ptr<CRoomServer> spServers = CRoomServer::Current();
        if (!spServers) {
            timeline.Add("peer", "buddy " + std::to_string(dwUin) + " would join, but no room servers run");
            return;
        }
        spServers->AddMember(dwUin);
        timeline.Add("peer", "buddy " + std::to_string(dwUin) + " joins the room");
        return;
    }
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return;
    // The first account is the addressee, the user's own; the second is the buddy that refuses.
    spBag->SetUInt64("u64Uin", Util::Contact::GetSelfUin());
    spBag->SetUInt64("u64FromUin", dwUin);
    std::size_t told = 0;
    HRESULT hr = S_OK;
    for (const CJMComPtr<IUnknown>& listener : core.AVListeners(com::IidOf<IAVGEmbedCmdPushExt>())) {
        CJMComPtr<IAVGEmbedCmdPushExt> spPush = com::QueryTo<IAVGEmbedCmdPushExt>(listener.p());
        if (!spPush) continue;
        // Each listener's result overwrites the one before, so the timeline shows the last result
        // next to the number of listeners called. Listeners without this interface are skipped and
        // not counted.
        hr = spPush->OnRecvData(kEmbedCmdRefused, 1, 3, spBag);
        ++told;
    }
    timeline.Add("peer", "buddy " + std::to_string(dwUin) + " refuses (embedded command 3): " +
                             std::to_string(told) + " listener(s)" + (told != 0 ? ": " + HresultText(hr) : ""));
}

// The watcher consults the shared table at each invitation, so answers stored after it was set
// count as well. It keeps references to the core and the timeline, which must outlive both the
// watcher and the tasks it posts.
void WatchInvitations(CHostCore& core, CTimeline& timeline) {
    CAppServer::SetInviteWatcher([&core, &timeline](const calyx::sim::CsRequest& request) {
        for (ULONGLONG u64Uin : request.accounts) {
            auto it = PeerAnswers().find(static_cast<DWORD>(u64Uin));
            // The lookup uses the account cut to 32 bits, so wider accounts must be dropped here:
            // 4294967301 is cut to 5 and would otherwise trigger the answer of buddy 5.
            if (u64Uin > kMaxUin || it == PeerAnswers().end()) continue;
            const DWORD dwUin = it->first;
            // Copied out of the table, so a step that changes the answer during the delay does not
            // affect one already on its way.
            const PeerAnswer answer = it->second;
            Quillon::MessageLoop* pLoop = Quillon::MessageLoop::Current();
            // The delayed task needs a loop to run on; without a current one this buddy gives no
            // answer.
            if (pLoop == nullptr) continue;
            pLoop->PostDelayedTask([&core, &timeline, dwUin, answer] { Answer(core, timeline, dwUin, answer.bJoin); },
                                   answer.dwDelayMs);
        }
    });
}

bool ParseBuddyAnswer(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, delay = 500;
    std::string answer;
    fields.UInt("uin", uin, kMaxUin, true);
    fields.String("answer", answer, true);
    // Optional, so 500 stays when it is absent; the upper bound is ten minutes.
    fields.UInt("delayMs", delay, 600000, false);
    if (!fields.Ok()) return false;
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    if (answer != "join" && answer != "refuse") return fields.Fail("answer", "must be \"join\" or \"refuse\"");
    const PeerAnswer peer{answer == "join", static_cast<DWORD>(delay)};
    step.description = "buddy " + std::to_string(uin) + " will " + answer + " " + std::to_string(delay) +
                       " ms after an invitation";
    step.run = [uin, peer](StepContext& ctx) {
        // Replaces an earlier answer of the same buddy. It is stored before the watcher is set, so
        // the watcher finds it from the first invitation on.
        PeerAnswers()[static_cast<DWORD>(uin)] = peer;
        WatchInvitations(ctx.core, ctx.timeline);
        return StepResult{};
    };
    return true;
}

bool ParseSelectContacts(CJsonObject& fields, ScenarioStep& step) {
    const Json::Value* pEntries = nullptr;
    bool close = false;
    fields.Array("entries", pEntries, false);
    fields.Bool("close", close, false);
    if (!fields.Ok()) return false;
    std::vector<std::pair<std::string, std::vector<DWORD>>> entries;
    if (pEntries != nullptr) {
        for (const Json::Value& entry : *pEntries) {
            // The object test comes first because JsonCpp treats looking up a name in a number or
            // an array as an error.
            if (!entry.isObject() || !entry["name"].isString() || !entry["uins"].isArray())
                return fields.Fail("entries", "each entry is {\"name\", \"uins\": [accounts]}");
            std::vector<DWORD> uins;
            for (const Json::Value& uin : entry["uins"]) {
                // Accepts whole numbers from 0 to 4294967295, so asUInt cannot fail; -1,
                // 4294967296 and the text "5" are refused while parsing.
                if (!uin.isUInt()) return fields.Fail("entries", "accounts are numbers");
                uins.push_back(uin.asUInt());
            }
            entries.emplace_back(entry["name"].asString(), std::move(uins));
        }
    }
    // An empty "entries" array counts as missing. When both fields are given, closing wins: the
    // entries are still checked, but the run ignores them.
    if (!close && entries.empty()) return fields.Fail("entries", "missing: give the selection or \"close\"");
    step.description = close ? "the user closes the contact chooser" : "the user confirms the contact chooser";
    step.run = [entries, close](StepContext& ctx) {
        const bool done = close ? tiller::sim::CloseSelectContact()
                                : tiller::sim::ConfirmSelectContact(tiller::sim::NewSelection(entries));
        if (!done) return StepResult::Failure("no contact chooser is open");
        ctx.timeline.Add("chooser", close ? "contact chooser closed" : "contact chooser confirmed");
        return StepResult{};
    };
    return true;
}

bool ParseExpectItem(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, chatType = 0;
    bool shown = true;
    std::string child;
    fields.UInt("uin", uin, kMaxUin, true);
    fields.UInt("chatType", chatType, 3, false);
    fields.Bool("shown", shown, false);
    fields.String("child", child, false);
    if (!fields.Ok()) return false;
    step.expectation = true;
    step.description = "the invitation panel of chat " + std::to_string(uin) + (shown ? " shows" : " is gone");
    step.run = [=](StepContext&) {
        CJMComPtr<IZKElement> spPanel =
            ShownItemControl(kBuddyInvitePanelItem, static_cast<DWORD>(uin), static_cast<INT>(chatType));
        // When the panel is expected to be gone, its absence is the whole test and "child" is not
        // looked at.
        if (!shown) return spPanel ? StepResult::Failure("the panel still shows") : StepResult{};
        if (!spPanel) return StepResult::Failure("no panel shows");
        if (!child.empty() && !zk::sim::FindElement(spPanel, hearth::Utf8ToWide(child)))
            return StepResult::Failure("the panel has no " + child);
        StepResult r;
        // The names go into the message to show what the panel holds: children a and b give "a b
        // ", with a space after each.
        for (const std::string& name : NamedChildren(spPanel)) r.message += name + " ";
        return r;
    };
    return true;
}

bool ParseAddMember(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, sessionType = 2;
    bool video = false;
    fields.UInt("uin", uin, kMaxUin, true);
    fields.UInt("sessionType", sessionType, 3, false);
    fields.Bool("video", video, false);
    if (!fields.Ok()) return false;
    step.description = "the conference toolbar's add-member action in session {" + std::to_string(uin) + ", " +
                       std::to_string(sessionType) + "}";
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IConfService> spService;
        CJMComPtr<IConfSession> spSession;
        CJMComPtr<IConfAdapterLogic> spAdapter;
        // Service, session and adapter are fetched in turn, and the condition stops at the first
        // failure, so no call goes through a null pointer. A success code that leaves its pointer
        // null counts as a failure too.
        if (FAILED(ctx.core.GetService(com::IidOf<IConfService>(), spService.ppv())) || !spService ||
            FAILED(spService->GetSession(static_cast<DWORD>(uin), static_cast<LONG>(sessionType), &spSession)) ||
            !spSession || FAILED(spSession->GetAdapterLogic(&spAdapter)) || !spAdapter)
            return StepResult::Failure("no such session with a relation adapter");
        // The running conference's status, as the toolbar hands it over.
        tagLastConfStatus status;
        status.valid = 1;
        status.bAudio = TRUE;
        status.bVideo = video ? TRUE : FALSE;
        // The status is a local that lives only until the lambda returns. The result is reported
        // in the message and on the timeline, and a failing code does not by itself fail the step.
        const HRESULT hr = spAdapter->OnAddMember(&status);
        StepResult r;
        r.message = HresultText(hr);
        ctx.timeline.Add("host event", "add member in {" + std::to_string(uin) + ", " + std::to_string(sessionType) +
                                           "}: " + r.message);
        return r;
    };
    return true;
}

bool ParseQuickbarBuilt(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0;
    fields.UInt("uin", uin, kMaxUin, true);
    if (!fields.Ok()) return false;
    step.description = "the quick bar of buddy chat " + std::to_string(uin) + " is built";
    step.run = [uin](StepContext& ctx) {
        // The bar is put in place before the event is raised, so listeners that look for it find
        // it. If no chat was waiting, the step fails and no event goes out.
        if (!tiller::sim::BuildQuickbar(static_cast<DWORD>(uin)))
            return StepResult::Failure("no buddy chat waits for its quick bar");
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nChatFrameType", 0);
        const std::size_t told = vovido::sim::RaiseChatFrameEvent(&ctx.core, static_cast<DWORD>(uin), 61, spBag);
        StepResult r;
        // The number of listeners is only reported; none at all still passes.
        r.message = std::to_string(told) + " listener(s) told (chat-frame event 61)";
        ctx.timeline.Add("host event", "quick bar of " + std::to_string(uin) + " built: " + r.message);
        return r;
    };
    return true;
}

}  // namespace

void AddBuddySteps(CStepKinds& kinds) {
    kinds.Add("quick bar built", ParseQuickbarBuilt);
    kinds.Add("add member", ParseAddMember);
    kinds.Add("buddy answer", ParseBuddyAnswer);
    kinds.Add("select contacts", ParseSelectContacts);
    kinds.Add("expect item", ParseExpectItem);
}

}  // namespace host
