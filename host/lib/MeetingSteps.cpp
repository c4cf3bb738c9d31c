#include "MeetingSteps.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ConfAVGLogicObject.h"
#include "HostCore.h"
#include "IConfGroupAndDiscussChangKongLogic.h"
#include "JsonObject.h"
#include "RoomServer.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "com/ComObject.h"
#include "documents/whiteboard/WhiteBoardPackets.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "keelson/ContactUtil.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/sim.h"
#include "quillon/MessageLoop.h"
#include "vovido/BubbleTipSim.h"
#include "zk/ElementExt.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;

// The menu points and their keys, as the menu registers them.
FOLIO_DEFINE_GUID(kGroupMenuPoint, "{74ACA7CC-F268-43AD-B714-D427FE2EFCFE}");
FOLIO_DEFINE_GUID(kGroupMenuKey, "{DA5E765E-D6B0-4596-9246-9934503B2119}");
FOLIO_DEFINE_GUID(kListMenuPoint, "{0E180D0C-BF92-46AA-B8AE-2463F66610F5}");
FOLIO_DEFINE_GUID(kListMenuKey, "{2C07F218-86DE-4662-B3C5-D096C1CCB30B}");
std::shared_ptr<CRoomServer> Servers() { return CRoomServer::Current(); }

// Bubble tips popped since `before`, as timeline lines.
void NoteBubbles(StepContext& ctx, std::size_t before) {
    const auto bubbles = vovido::sim::GuideBubbles();
    for (std::size_t i = before; i < bubbles.size(); ++i)
        ctx.timeline.Add("tip", "bubble \"" + hearth::WideToUtf8(bubbles[i].tipName) + "\" on " +
                                    hearth::WideToUtf8(bubbles[i].frameName) + ": " +
                                    hearth::WideToUtf8(bubbles[i].text));
}

bool ParseGroupMember(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t group = 0, uin = 0;
    bool admin = false, creator = false;
    fields.UInt("group", group, kMaxDWord, true);
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.Bool("admin", admin, false);
    fields.Bool("creator", creator, false);
    if (!fields.Ok()) return false;
    step.description = "member " + std::to_string(uin) + " of group " + std::to_string(group) +
                       (creator ? " created it" : admin ? " administers it" : "");
    step.run = [=](StepContext&) {
        keelson::sim::SetGroupMember(static_cast<DWORD>(group), static_cast<DWORD>(uin), admin, creator);
        // The room servers grant the right by this group's roles.
        if (auto spServers = Servers()) spServers->SetMeetingGroup(static_cast<DWORD>(group));
        return StepResult{};
    };
    return true;
}

bool ParseMicNoise(CJsonObject& fields, ScenarioStep& step) {
    bool noisy = false;
    std::uint64_t from = 0;
    fields.Bool("noisy", noisy, true);
    fields.UInt("from", from, kMaxDWord, false);
    if (!fields.Ok()) return false;
    step.description = from != 0 ? "member " + std::to_string(from) + "'s microphone is " + (noisy ? "noisy" : "quiet")
                                 : std::string("the engine finds the own microphone ") + (noisy ? "noisy" : "quiet");
    step.run = [=](StepContext&) {
        if (from != 0) {
            auto spServers = Servers();
            if (!spServers || !spServers->PushNoise(from, noisy ? TRUE : FALSE)) return FailedStep("no noise sink");
            return StepResult{};
        }
        // The engine tells the member lists' partners, which hand it to meeting control.
        auto spServers = Servers();
        auto spScript = spServers ? spServers->Script() : nullptr;
        if (!spScript || spScript->nodeSinks.empty()) return FailedStep("no member list's manager hears the engine");
        const BOOL bNoisy = noisy ? TRUE : FALSE;
        TellNodeSinks(*spScript, [bNoisy](IConfMemListNodeEvtSink* p) { p->RaiseUpdateSelfMicNoisy(bNoisy); });
        return StepResult{};
    };
    return true;
}

bool ParseHex(const std::string& text, std::vector<BYTE>& out) {
    std::string digits;
    for (char c : text)
        if (c != ' ') digits += c;
    if (digits.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const std::string pair = digits.substr(i, 2);
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        out.push_back(static_cast<BYTE>(std::stoul(pair, nullptr, 16)));
    }
    return true;
}

bool ParseMeetingPush(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t from = 0, cmd = 0, mode = 0, target = 0, micOff = 0;
    std::string hex;
    fields.UInt("cmd", cmd, 0xFFFF, true);
    fields.UInt("from", from, kMaxDWord, false);
    fields.UInt("mode", mode, 0xFF, false);
    fields.UInt("target", target, kMaxDWord, false);
    fields.UInt("micOff", micOff, 0xFF, false);
    fields.String("hex", hex, false);
    if (!fields.Ok()) return false;
    std::vector<BYTE> bytes;
    const bool bRaw = fields.Has("hex");
    if (bRaw) {
        if (!ParseHex(hex, bytes)) return fields.Fail("hex", "is not a list of bytes in hexadecimal");
        step.description = "the engine pushes " + std::to_string(cmd) + ": " + CRoomServer::HexText(bytes);
    } else {
        if (from == 0) return fields.Fail("from", "a member's command needs its sender");
        if (cmd == 16) {
            bytes = {static_cast<BYTE>(mode), 0, 0, 0, 0};
        } else if (cmd == 17) {
            if (target == 0) return fields.Fail("target", "command 17 names the member whose microphone changes");
            for (int i = 7; i >= 0; --i) bytes.push_back(static_cast<BYTE>(target >> (8 * i)));
            for (BYTE b : {static_cast<BYTE>(micOff), BYTE{0}, BYTE{0}, BYTE{0}, BYTE{0}}) bytes.push_back(b);
        } else {
            return fields.Fail("cmd", "a member sends 16 or 17 (or give \"hex\")");
        }
        step.description = "member " + std::to_string(from) + " sends command " + std::to_string(cmd);
    }
    step.run = [=](StepContext& ctx) {
        auto spServers = Servers();
        if (!spServers) return FailedStep("no room servers");
        const std::size_t before = vovido::sim::GuideBubbles().size();
        StepResult r;
        if (bRaw) {
            if (!spServers->PushToPlugin(static_cast<WORD>(cmd), bytes)) return FailedStep("no push sink");
        } else {
            std::string why;
            if (!spServers->MemberCommand(from, static_cast<WORD>(cmd), bytes, why)) r.message = "refused: " + why;
        }
        // The plug-in handles the push on the UI loop: what it shows comes once that ran.
        if (Quillon::MessageLoop* pLoop = Quillon::MessageLoop::Current()) pLoop->RunUntilIdle();
        NoteBubbles(ctx, before);
        return r;
    };
    return true;
}

// The item's text at a point, empty when it offers none; the listener that offers it.
std::wstring OfferedText(CHostCore& core, REFGUID point, REFGUID key, IJMData* pIn, bool bTree,
                         IZKElementExt** ppOffering = nullptr) {
    CJMComPtr<IUnknown> spPoint;
    CJMComPtr<IJMExtensionPoint> spList;
    if (FAILED(core.GetExtensionPoint(point, &spPoint)) || !(spList = com::QueryTo<IJMExtensionPoint>(spPoint.p())))
        return L"";
    DWORD dwCount = 0;
    spList->GetEntryCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMExtensionEntry> spEntry;
        CJMComPtr<IZKElementExt> spExt;
        if (FAILED(spList->GetEntry(i, &spEntry)) || !spEntry ||
            FAILED(spEntry->GetListener(com::IidOf<IZKElementExt>(), spExt.ppv())) || !spExt)
            continue;
        CJMComPtr<IJMData> spOut;
        if (FAILED(spExt->GetProperties(key, nullptr, pIn, &spOut)) || !spOut) continue;
        CJMComPtr<IJMData> spMenu, spChildren, spItem;
        if (bTree && (FAILED(spOut->GetData("parallelMenu", &spMenu)) || FAILED(spMenu->GetData("children", &spChildren)) ||
                      FAILED(spChildren->GetData("parallelMenu_Item_All_Mic", &spItem)) ||
                      FAILED(spItem->GetData("properties", &spOut))))
            continue;
        CJMStringW strText;
        Util::Data::GetJMDataStr(spOut, "text", strText);
        if (ppOffering != nullptr) spExt.CopyTo(ppOffering);
        return strText.GetString();
    }
    return L"";
}

bool ParseMemberMenu(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t member = 0, uin = 0, type = 3;
    std::string text;
    bool click = false;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("sessionType", type, 3, false);
    fields.UInt("member", member, kMaxDWord, true);
    fields.String("text", text, true);
    fields.Bool("click", click, false);
    if (!fields.Ok()) return false;
    if (type != 1 && type != 3) return fields.Fail("sessionType", "meeting control is for a discussion (1) or a group (3)");
    const bool bGroup = type == 3;
    step.description = "the member menu of " + std::to_string(member) + "'s row offers \"" + text + "\"" +
                       (click ? " and the user clicks it" : "");
    step.expectation = true;
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IJMData> spGroupIn = Util::Data::NewData();
        spGroupIn->SetDWord("dwGroupUin", static_cast<DWORD>(uin));
        CJMComPtr<IJMData> spListIn = Util::Data::NewData();
        spListIn->SetDWord("dwGroupId", static_cast<DWORD>(uin));
        spListIn->SetDWord("dwUin", static_cast<DWORD>(member));
        spListIn->SetBool("bDiscuss", bGroup ? FALSE : TRUE);
        const std::string groupText =
            hearth::WideToUtf8(OfferedText(ctx.core, kGroupMenuPoint, kGroupMenuKey, spGroupIn, false));
        CJMComPtr<IZKElementExt> spExt;
        const std::string listText =
            hearth::WideToUtf8(OfferedText(ctx.core, kListMenuPoint, kListMenuKey, spListIn, true, &spExt));
        StepResult r;
        r.message = "group menu \"" + groupText + "\", member-list menu \"" + listText + "\"";
        r.passed = groupText == text && listText == text;
        if (r.passed && click) {
            CJMComPtr<IJMData> spItem = Util::Data::NewData();
            spItem->SetString("name", L"Room");
            if (spExt) spExt->OnEvent(kListMenuKey, 0, spItem, spListIn);
            r.message += "; clicked";
        }
        return r;
    };
    return true;
}

// A member's whiteboard beats as often as the plug-in's own.
constexpr DWORD kMemberHeartBeatMs = 5000;

// The member's heartbeat on the whiteboard room: its 36-byte packet with the tick of now.
void SendMemberHeartBeat(ULONGLONG u64Uin) {
    auto spServers = Servers();
    CJMComPtr<IJMBuffer> spBuffer;
    if (!spServers || !WhiteBoardWire::PackHeartBeat(GetTickCount(), u64Uin, WhiteBoardWire::kHeartBeatMarker, &spBuffer) ||
        !spBuffer)
        return;
    std::string why;
    spServers->MemberRoomData(u64Uin, std::vector<BYTE>(spBuffer->GetData(), spBuffer->GetData() + spBuffer->GetSize()),
                              why);
}

}  // namespace

// A member's whiteboard command (1 start, 2 interrupt, 3 show, 4 hide, 5 state request) sent
// to the room server, which pushes it on to the plug-in; with "heartbeats" N the member then
// beats N times on the whiteboard room, every 5 s of the loop's clock.
bool ParseMemberWhiteBoard(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, command = 0, heartbeats = 0;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("command", command, 0xFF, true);
    fields.UInt("heartbeats", heartbeats, 10000, false);
    if (!fields.Ok()) return false;
    std::vector<BYTE> bytes;
    for (int i = 7; i >= 0; --i) bytes.push_back(static_cast<BYTE>(uin >> (8 * i)));
    for (BYTE b : {static_cast<BYTE>(command), BYTE{0}, BYTE{0}, BYTE{0}, BYTE{0}}) bytes.push_back(b);
    step.description = "member " + std::to_string(uin) + " sends whiteboard command " + std::to_string(command);
    if (heartbeats > 0) step.description += ", then " + std::to_string(heartbeats) + " heartbeat(s)";
    step.run = [=](StepContext&) {
        auto spServers = Servers();
        if (!spServers) return FailedStep("no room servers");
        StepResult r;
        std::string why;
        if (!spServers->MemberCommand(uin, 14, bytes, why)) r.message = "refused: " + why;
        Quillon::MessageLoop* pLoop = Quillon::MessageLoop::Current();
        if (pLoop != nullptr) {
            for (std::uint64_t n = 1; n <= heartbeats; ++n)
                pLoop->PostDelayedTask([uin] { SendMemberHeartBeat(uin); },
                                       static_cast<DWORD>(n * kMemberHeartBeatMs));
            pLoop->RunUntilIdle();
        }
        return r;
    };
    return true;
}

void AddMeetingSteps(CStepKinds& kinds) {
    kinds.Add("group member", ParseGroupMember);
    kinds.Add("mic noise", ParseMicNoise);
    kinds.Add("meeting push", ParseMeetingPush);
    kinds.Add("member menu", ParseMemberMenu);
    kinds.Add("member whiteboard", ParseMemberWhiteBoard);
}

}  // namespace host
