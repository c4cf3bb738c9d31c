/*
 * Builds the scenario steps that hand made-up push data to the audio/video listeners. Each parser
 * reads and checks its JSON fields first and then stores a lambda in the step, so a bad scenario
 * is refused at parsing, while the clock and the listeners are consulted only when the step runs.
 * The push steps fill a data bag, send it out through TellListeners, and then write the result to
 * the timeline and trace the invitations. The two settings steps tell no listener and only change
 * simulated state.
 */
#include "PushSteps.h"

#include <cstdint>
#include <string>
#include <vector>

#include "AppServer.h"
#include "DataText.h"
#include "HostCore.h"
#include "InviteSteps.h"
#include "Timeline.h"
#include "calyx/AVPushExt.h"
#include "calyx/AppCs0x360.h"
#include "hearth/DataUtil.h"
#include "hearth/TimeSim.h"
#include "hearth/TimeUtil.h"
#include "keelson/AutoRefuseSim.h"
#include "keelson/GroupCode.h"
#include "keelson/GroupCodeSim.h"

namespace host {

namespace {

// Upper limit given to the field reader for values that are later cast to DWORD, so those casts
// drop no bits.
constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr std::size_t kMaxListItems = 64;

// Calls every listener of point I the audio/video level holds; the number told and the last
// answer.
template <class I, class F>
std::string TellListeners(CHostCore& core, F call) {
    // Counts only the listeners that were really called, not the size of the list.
    std::size_t told = 0;
    HRESULT hr = S_OK;
    for (const CJMComPtr<IUnknown>& listener : core.AVListeners(com::IidOf<I>())) {
        CJMComPtr<I> typed = com::QueryTo<I>(listener.p());
        if (!typed) continue;
        // Each answer replaces the one before. If two listeners answer E_FAIL and then S_OK, the
        // text reads "2 listener(s)" with S_OK alone.
        hr = call(typed.p());
        ++told;
    }
    // With nobody told, hr still has its starting S_OK, which would read like an answer, so the
    // text is then just "0 listener(s)".
    return std::to_string(told) + " listener(s)" + (told != 0 ? ": " + HresultText(hr) : std::string());
}

struct ListItem {
    DWORD dwCode = 0, dwAppType = 0, dwUserCnt = 0, dwRoomID = 0;
    std::vector<ULONGLONG> members;  // at most the first two, as the push carries them
};

// False once `fields` holds the error (an element's error names the element).
bool ReadListItems(CJsonObject& fields, const char* name, std::vector<ListItem>& out) {
    // Stays null when the scenario leaves the list out. That counts as success and leaves the
    // output empty, so both lists of a push are optional.
    const Json::Value* list = nullptr;
    if (!fields.Array(name, list, false)) return false;
    if (list == nullptr) return true;
    if (list->size() > kMaxListItems) return fields.Fail(name, "more than " + std::to_string(kMaxListItems) + " entries");
    for (Json::ArrayIndex i = 0; i < list->size(); ++i) {
        std::string error;
        // Every element gets its own reader with a path such as "groups[0]" and its own error
        // text. The single reads below go unchecked because the one Finish call decides, and its
        // text is then passed on to the outer reader.
        CJsonObject item((*list)[i], fields.PathOf(std::string(name) + "[" + std::to_string(i) + "]"), error);
        // The starting values are the defaults of the optional fields: an entry without
        // "userCount" is pushed with 1 user, one without "roomId" with room 0.
        std::uint64_t code = 0, appType = 0, userCount = 1, roomId = 0;
        item.UInt("code", code, kMaxDWord, true);
        item.UInt("appType", appType, kMaxDWord, true);
        item.UInt("userCount", userCount, kMaxDWord, false);
        item.UInt("roomId", roomId, kMaxDWord, false);
        const Json::Value* members = nullptr;
        item.Array("members", members, false);
        if (!item.Finish()) return fields.Fail(name, error);
        ListItem listItem{static_cast<DWORD>(code), static_cast<DWORD>(appType), static_cast<DWORD>(userCount),
                          static_cast<DWORD>(roomId), {}};
        if (members != nullptr) {
            // ListArray has just the two keys u64Uin1 and u64Uin2, so a third member would be
            // lost; it is refused here instead.
            if (members->size() > 2) return fields.Fail(name, "an entry carries at most two members");
            for (const Json::Value& m : *members) {
                // Checked before the conversion, since asUInt64 throws on a value such as a string
                // or a negative number.
                if (!m.isUInt64()) return fields.Fail(name, "a member is not an account number");
                listItem.members.push_back(m.asUInt64());
            }
        }
        out.push_back(std::move(listItem));
    }
    return true;
}

// Turns the entries into data bags in their given order. A member key is written only when that
// member exists: with one member the bag has u64Uin1 and no u64Uin2, so a listener can tell
// "absent" from 0.
CJMComPtr<IJMArray> ListArray(const std::vector<ListItem>& items) {
    CJMComPtr<IJMArray> spList;
    Util::Data::CreateJMArray(&spList);
    for (const ListItem& item : items) {
        CJMComPtr<IJMData> spItem = Util::Data::NewData();
        spItem->SetDWord("dwCode", item.dwCode);
        spItem->SetDWord("dwAppType", item.dwAppType);
        spItem->SetDWord("dwUserCnt", item.dwUserCnt);
        spItem->SetDWord("dwRoomID", item.dwRoomID);
        if (item.members.size() > 0) spItem->SetUInt64("u64Uin1", item.members[0]);
        if (item.members.size() > 1) spItem->SetUInt64("u64Uin2", item.members[1]);
        spList->AddData(spItem);
    }
    return spList;
}

bool ParseConferenceListPush(CJsonObject& fields, ScenarioStep& step) {
    std::vector<ListItem> discussions, groups;
    // The second list is not read once the first has failed, so the error reported is the first
    // one met.
    if (!ReadListItems(fields, "discussions", discussions) || !ReadListItems(fields, "groups", groups)) return false;
    step.description = "conference list push: " + std::to_string(discussions.size()) + " discussion(s), " +
                       std::to_string(groups.size()) + " group(s)";
    // Captures by value, because the parser's locals are gone by the time the step runs. The inner
    // lambdas given to TellListeners may capture by reference, as they are called before it
    // returns.
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IJMData> spPush = Util::Data::NewData();
        // An empty list leaves its key out instead of sending an empty array. With one discussion
        // and no group the bag holds arrDiscData alone; with neither, the listeners still get a
        // bag, but an empty one.
        if (!discussions.empty()) spPush->SetArray("arrDiscData", ListArray(discussions));
        if (!groups.empty()) spPush->SetArray("arrGroupDisData", ListArray(groups));
        StepResult r;
        r.message = TellListeners<IAVGConfListPushExt>(ctx.core, [&](IAVGConfListPushExt* p) { return p->OnRecvData(spPush); });
        ctx.timeline.Add("push", "conference list: " + r.message);
        TraceInvitations(ctx.timeline);
        return r;
    };
    return true;
}

// The video mode and authentication type travel as call arguments, while the chat number, the room
// and the close time travel in the bag.
bool ParseRoomDestroyedPush(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, videoMode = 0, authType = 0, roomId = 0, closedAgo = 0;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("videoMode", videoMode, kMaxDWord, true);
    fields.UInt("authType", authType, kMaxDWord, true);
    fields.UInt("roomId", roomId, kMaxDWord, false);
    fields.UInt("closedSecondsAgo", closedAgo, kMaxDWord, false);
    if (!fields.Ok()) return false;
    step.description = "room " + std::to_string(roomId) + " of " + std::to_string(uin) + " destroyed";
    step.run = [=](StepContext& ctx) {
        // Read when the step runs, not at parsing, so "closedSecondsAgo" counts back from that
        // moment: at time 1000 with 30 seconds, dwCloseTime is 970.
        const DWORD dwNow = static_cast<DWORD>(Util::Time::GetRegulatedTime());
        CJMComPtr<IJMData> spSignal = Util::Data::NewData();
        spSignal->SetUInt64("u64Uin", uin);
        spSignal->SetDWord("dwRoomID", static_cast<DWORD>(roomId));
        spSignal->SetDWord("dwCloseTime", dwNow - static_cast<DWORD>(closedAgo));
        StepResult r;
        r.message = TellListeners<IAVGRoomDestroyPushExt>(ctx.core, [&](IAVGRoomDestroyPushExt* p) {
            return p->OnRecvData(static_cast<DWORD>(videoMode), static_cast<DWORD>(authType), spSignal);
        });
        ctx.timeline.Add("push", "room destroyed: " + r.message);
        TraceInvitations(ctx.timeline);
        return r;
    };
    return true;
}

// Wraps the id in a bag of its own, because the push carries it as a nested message under
// "msg_app_id" and not as a plain number.
CJMComPtr<IJMData> AppIdBag(ULONGLONG u64AppId) {
    CJMComPtr<IJMData> spAppId = Util::Data::NewData();
    spAppId->SetUInt64("uint64_app_id", u64AppId);
    return spAppId;
}

bool ParseBannerPush(CJsonObject& fields, ScenarioStep& step) {
    // A step that leaves "shareType" out pushes 255, not 0.
    std::uint64_t discussion = 0, groupCode = 0, appType = 0, shareType = 255;
    fields.UInt("discussion", discussion, kMaxDWord, false);
    fields.UInt("groupCode", groupCode, kMaxDWord, false);
    fields.UInt("appType", appType, kMaxDWord, true);
    fields.UInt("shareType", shareType, kMaxDWord, false);
    if (!fields.Ok()) return false;
    // Exactly one of the two must be non-zero. Both zero compares true with true and both given
    // compares false with false, so either case fails; a 0 written out counts as not given.
    if ((discussion == 0) == (groupCode == 0)) return fields.Fail("discussion", "give a discussion or a group code");
    step.description = discussion != 0 ? "banner of discussion " + std::to_string(discussion)
                                       : "banner of group code " + std::to_string(groupCode);
    step.run = [=](StepContext& ctx) {
        // The application and share type do not appear as keys of the push. They are encoded into
        // the bytes that end up in "bytes_text" of the tip.
        const std::vector<BYTE> text = calyx::sim::EncodeAppInfo(
            {{"dwAppType", static_cast<DWORD>(appType)}, {"dwShareType", static_cast<DWORD>(shareType)}});
        CJMComPtr<IJMBuffer> spText;
        Util::Data::CreateJMBuffer(&spText);
        spText->SetData(text.data(), static_cast<DWORD>(text.size()));
        CJMComPtr<IJMData> spTip = Util::Data::NewData();
        spTip->SetBuffer("bytes_text", spText);
        CJMComPtr<IJMData> spPush = Util::Data::NewData();
        spPush->SetData("msg_app_tip_notify", spTip);
        CJMComPtr<IJMData> spBody = Util::Data::NewData();
        // The two kinds of chat need differently shaped bodies. A discussion's push hangs directly
        // under the key of sub command 3, while a group's is the single element of an array under
        // the key of sub command 1. Sub command, key name and application id belong together and
        // must be changed together.
        if (discussion != 0) {
            spPush->SetData("msg_app_id", AppIdBag(1101194733));
            spPush->SetUInt64("uint64_conf_uin", discussion);
            spBody->SetDWord("uint32_sub_cmd", 3);
            spBody->SetData("msg_subcmd_0x3_push_body", spPush);
        } else {
            spPush->SetData("msg_app_id", AppIdBag(1104651886));
            spPush->SetUInt64("uint64_group_code", groupCode);
            CJMComPtr<IJMArray> spBodies;
            Util::Data::CreateJMArray(&spBodies);
            spBodies->AddData(spPush);
            spBody->SetDWord("uint32_sub_cmd", 1);
            spBody->SetArray("rpt_msg_subcmd_0x1_push_body", spBodies);
        }
        StepResult r;
        // Both shapes go out through the same call with the same two type numbers, so only the sub
        // command in the body tells them apart.
        r.message = TellListeners<IJMSYSReceiverProtobufExt>(
            ctx.core, [&](IJMSYSReceiverProtobufExt* p) { return p->OnSysDataCome(0x210, 0x26, nullptr, spBody); });
        ctx.timeline.Add("push", "conference banner: " + r.message);
        TraceInvitations(ctx.timeline);
        return r;
    };
    return true;
}

// The room relation (video mode, authentication type) and the session type of a chat type.
struct ChatRelation {
    DWORD dwVideoMode;
    DWORD dwAuthType;
    DWORD dwSessionType;
};
// Writes to the output only for a chat type it knows. Chat type 3, for example, yields video mode
// 1, authentication type 2 and session type 1.
bool RelationOfChat(std::uint64_t chatType, ChatRelation& out) {
    switch (chatType) {
        case 0: out = {8, 3, 2}; return true;
        case 1: out = {10, 1, 3}; return true;
        case 3: out = {1, 2, 1}; return true;
        // Chat type 2 gets past the range check of 0 to 3 in ParseInvitationPush and is turned
        // away here.
        default: return false;
    }
}

CJMComPtr<IJMBuffer> BufferOf(const std::vector<BYTE>& bytes) {
    CJMComPtr<IJMBuffer> spBuffer;
    Util::Data::CreateJMBuffer(&spBuffer);
    // If no buffer could be made, the caller gets a null pointer back.
    if (spBuffer) spBuffer->SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    return spBuffer;
}

bool ParseInvitationPush(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, chatType = 0, inviter = 0, mediaKind = 1, autoJoin = 0, roomId = 0, sentAgo = 0;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("chatType", chatType, 3, true);
    fields.UInt("inviter", inviter, kMaxDWord, false);
    // Limited to 255, like "autoJoin", because each of them fills a single byte of bufReserve.
    fields.UInt("mediaKind", mediaKind, 255, false);
    fields.UInt("autoJoin", autoJoin, 255, false);
    fields.UInt("roomId", roomId, kMaxDWord, true);
    fields.UInt("sentSecondsAgo", sentAgo, kMaxDWord, false);
    // Must come after the reads above, since the pushed room and media kind serve as defaults.
    // With room 7 and media kind 2 the server also knows room 7 with application type 2; giving
    // "serverRoomId" 9 makes the server and the push disagree on purpose.
    std::uint64_t serverRoomId = roomId, appType = mediaKind;
    fields.UInt("serverRoomId", serverRoomId, kMaxDWord, false);
    fields.UInt("appType", appType, kMaxDWord, false);
    if (!fields.Ok()) return false;
    ChatRelation relation{};
    if (!RelationOfChat(chatType, relation)) return fields.Fail("chatType", "0 (buddy), 1 (group) or 3 (discussion)");
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    // The inviter of a one-to-one invitation is the buddy.
    if (chatType == 0) inviter = uin;
    // For a one-to-one chat the inviter has just been replaced by the non-zero chat number, so
    // this can fail only for a group or a discussion.
    if (inviter == 0) return fields.Fail("inviter", "needed for a group or a discussion");
    step.description = "invitation from " + std::to_string(inviter) + " into chat " + std::to_string(uin) +
                       " (chat type " + std::to_string(chatType) + "), media kind " + std::to_string(mediaKind) +
                       ", room " + std::to_string(roomId);
    step.run = [=](StepContext& ctx) {
        // What a join from the tip goes through, where the plug-in lacks it.
        const DWORD dwUin = static_cast<DWORD>(uin);
        // Done before the listeners are told, so that the room is already set if one of them asks
        // for it while handling the push.
        CAppServer::SetChatRoom(relation.dwSessionType, dwUin, static_cast<DWORD>(serverRoomId),
                                static_cast<DWORD>(appType));
        CJMComPtr<IJMData> spPush = Util::Data::NewData();
        // This key names the inviter, not the chat. The chat's own number goes into dwDiscUin or
        // dwGroupUin, and a one-to-one invitation has neither.
        spPush->SetUInt64("u64Uin", inviter);
        if (chatType == 3) spPush->SetDWord("dwDiscUin", dwUin);
        if (chatType == 1) {
            // The push names a group by its code.
            if (Util::Group::GetGroupCodeByUin(dwUin) == 0) keelson::sim::SetGroupCode(dwUin, dwUin);
            spPush->SetDWord("dwGroupUin", Util::Group::GetGroupCodeByUin(dwUin));
        }
        // Six bytes: four zeros, then the media kind at index 4 and the auto-join value at index
        // 5.
        spPush->SetBuffer("bufReserve",
                          BufferOf({0, 0, 0, 0, static_cast<BYTE>(mediaKind), static_cast<BYTE>(autoJoin)}));
        spPush->SetDWord("dwTime", static_cast<DWORD>(Util::Time::GetRegulatedTime()) - static_cast<DWORD>(sentAgo));
        const DWORD dwRoomID = static_cast<DWORD>(roomId);
        spPush->SetDWord("dwRoomID", dwRoomID);
        // Derived from the room number, high byte first, plus one fixed byte, so different rooms
        // get different keys. Room 0x01020304 gives 01 02 03 04 5A.
        spPush->SetBuffer("bufKey", BufferOf({static_cast<BYTE>(dwRoomID >> 24), static_cast<BYTE>(dwRoomID >> 16),
                                              static_cast<BYTE>(dwRoomID >> 8), static_cast<BYTE>(dwRoomID), 0x5A}));
        // The same pair is also passed as arguments to OnRecvData below. Both come from one
        // relation, so the bag and the call cannot disagree.
        spPush->SetDWord("dwVideoMode", relation.dwVideoMode);
        spPush->SetWord("wAuthType", static_cast<WORD>(relation.dwAuthType));
        StepResult r;
        r.message = TellListeners<IAVGInvitePushExt>(ctx.core, [&](IAVGInvitePushExt* p) {
            return p->OnRecvData(relation.dwVideoMode, relation.dwAuthType, spPush);
        });
        ctx.timeline.Add("push", "invitation into " + std::to_string(dwUin) + ": " + r.message);
        TraceInvitations(ctx.timeline);
        return r;
    };
    return true;
}

// All three numbers travel as call arguments; the bag handed over is empty, but it is not null.
bool ParseTerminalSyncPush(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t operation = 0, videoMode = 0, authType = 0;
    fields.UInt("operation", operation, kMaxDWord, true);
    fields.UInt("videoMode", videoMode, kMaxDWord, false);
    fields.UInt("authType", authType, kMaxDWord, false);
    if (!fields.Ok()) return false;
    step.description = "another terminal answered: operation " + std::to_string(operation);
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IJMData> spPush = Util::Data::NewData();
        StepResult r;
        r.message = TellListeners<IAVGTermOptSyncPushExt>(ctx.core, [&](IAVGTermOptSyncPushExt* p) {
            return p->OnRecvData(static_cast<DWORD>(operation), static_cast<DWORD>(videoMode),
                                 static_cast<DWORD>(authType), spPush);
        });
        ctx.timeline.Add("push", "terminal sync: " + r.message);
        TraceInvitations(ctx.timeline);
        return r;
    };
    return true;
}

bool ParseAutoRefuse(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t number = 0;
    bool on = true;
    fields.UInt("switch", number, kMaxDWord, true);
    fields.Bool("on", on, false);
    if (!fields.Ok()) return false;
    // Built once and captured, so that the step and its timeline line carry the same words.
    const std::string description = "auto-refuse switch " + std::to_string(number) + (on ? " on" : " off");
    step.description = description;
    step.run = [=](StepContext& ctx) {
        keelson::sim::SetAutoRefuseSetting(static_cast<DWORD>(number), on ? 1 : 0);
        ctx.timeline.Add("settings", description);
        return StepResult{true, "set", 0};
    };
    return true;
}

bool ParseLoginTime(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t ago = 0;
    fields.UInt("secondsAgo", ago, kMaxDWord, true);
    if (!fields.Ok()) return false;
    step.description = "the login happened " + std::to_string(ago) + " s ago";
    step.run = [=](StepContext& ctx) {
        // Stored as an absolute time worked out when the step runs: at time 1000 with 60 seconds
        // ago it is 940, and it does not move as the clock goes on.
        hearth::sim::SetLoginServerTime(static_cast<DWORD>(Util::Time::GetRegulatedTime()) - static_cast<DWORD>(ago));
        ctx.timeline.Add("settings", "login " + std::to_string(ago) + " s ago");
        return StepResult{true, "set", 0};
    };
    return true;
}

}  // namespace

// These strings are what scenarios write to choose a step, so renaming one breaks the scenarios
// that use it.
void AddPushSteps(CStepKinds& kinds) {
    kinds.Add("conference list push", ParseConferenceListPush);
    kinds.Add("room destroyed push", ParseRoomDestroyedPush);
    kinds.Add("banner push", ParseBannerPush);
    kinds.Add("invitation push", ParseInvitationPush);
    kinds.Add("terminal sync push", ParseTerminalSyncPush);
    kinds.Add("auto refuse", ParseAutoRefuse);
    kinds.Add("login time", ParseLoginTime);
}

}  // namespace host
