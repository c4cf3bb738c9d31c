/*
 * Turns two kinds of scenario step into actions: one tells the application server which conference
 * runs in a chat, the other has the host core refresh an item of an extension point. Each parser
 * checks the JSON fields first and only then stores a description and a run closure in the step.
 * The closures hold values and no pointers into the JSON, because they run after the parser has
 * returned.
 */
#include "SidebarItemSteps.h"

#include <cstdint>
#include <string>
#include <vector>

#include "AppServer.h"
#include "DataText.h"
#include "HostCore.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"

namespace host {

namespace {

constexpr std::uint64_t kMaxDWord = 0xFFFFFFFFull;
constexpr Json::ArrayIndex kMaxMembers = 1000;

// The session type of a chat type; 0 for another.
DWORD SessionTypeOf(std::uint64_t chatType) {
    switch (chatType) {
        case 0: return 2;
        case 1: return 3;
        case 3: return 1;
        // Chat type 2 ends here: the limit of 3 on the field lets it through, and the 0 returned
        // makes the parser refuse it.
        default: return 0;
    }
}

bool ParseServerChatRoom(CJsonObject& fields, ScenarioStep& step) {
    std::uint64_t uin = 0, chatType = 0, roomId = 0, appType = 1;
    const Json::Value* members = nullptr;
    fields.UInt("uin", uin, kMaxDWord, true);
    fields.UInt("chatType", chatType, 3, true);
    fields.UInt("roomId", roomId, kMaxDWord, true);
    fields.UInt("appType", appType, kMaxDWord, false);
    fields.Array("members", members, false);
    // Has to come before the values are used: after a failed field they may still hold their
    // defaults. The optional members pointer can be null even when all is well.
    if (!fields.Ok()) return false;
    const DWORD dwSessionType = SessionTypeOf(chatType);
    if (dwSessionType == 0) return fields.Fail("chatType", "0 (buddy), 1 (group) or 3 (discussion)");
    if (uin == 0) return fields.Fail("uin", "must not be 0");
    std::vector<ULONGLONG> accounts;
    if (members != nullptr) {
        if (members->size() > kMaxMembers) return fields.Fail("members", "more than " + std::to_string(kMaxMembers));
        // Copied out of the JSON so that the run closure owns its list. These accounts may need 64
        // bits, unlike the chat's uin, and 0 is refused.
        for (const Json::Value& m : *members) {
            if (!m.isUInt64() || m.asUInt64() == 0) return fields.Fail("members", "expected account numbers");
            accounts.push_back(m.asUInt64());
        }
    }
    step.description = roomId == 0 ? "the application server knows no conference in chat " + std::to_string(uin)
                                    : "the application server knows conference room " + std::to_string(roomId) +
                                          " (application type " + std::to_string(appType) + ", " +
                                          std::to_string(accounts.size()) + " member(s)) in chat " +
                                          std::to_string(uin) + " (chat type " + std::to_string(chatType) + ")";
    step.run = [=](StepContext&) {
        // The casts lose nothing, as each of the three numbers was limited to 32 bits when it was
        // read.
        CAppServer::SetChatRoom(dwSessionType, static_cast<DWORD>(uin), static_cast<DWORD>(roomId),
                                static_cast<DWORD>(appType), accounts);
        return StepResult{};
    };
    return true;
}

bool ParseRefreshItem(CJsonObject& fields, ScenarioStep& step) {
    GUID point = GUID_NULL, item = GUID_NULL;
    std::uint64_t uin = 0, chatType = 0;
    fields.Guid("point", point, true);
    fields.Guid("item", item, true);
    fields.UInt("uin", uin, kMaxDWord, false);
    fields.UInt("chatType", chatType, 3, false);
    if (!fields.Ok()) return false;
    // Presence is compared and not value, since a field left out and a field given as 0 both read
    // as 0.
    if (fields.Has("uin") != fields.Has("chatType")) return fields.Fail("", "\"uin\" and \"chatType\" go together");
    const bool bForChat = fields.Has("uin");
    step.description = "refresh item " + com::FormatGuidA(item) + " of point " + com::FormatGuidA(point) +
                       (bForChat ? " for chat " + std::to_string(uin) + " (chat type " + std::to_string(chatType) + ")"
                                 : std::string(" without data"));
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IJMData> spData;
        // Without a chat spData stays null, and the core is called with no bag at all, not with an
        // empty one.
        if (bForChat) {
            spData = Util::Data::NewData();
            if (!spData) return FailedStep("out of memory");
            spData->SetDWord("dwUin", static_cast<DWORD>(uin));
            spData->SetInt("nChatFrameType", static_cast<INT>(chatType));
        }
        CJMBSTR bsTarget(L"default");
        const HRESULT hr = ctx.core.UpdateExtensionItem(point, item, bsTarget.m_str, spData);
        StepResult r;
        // Any success code passes, S_FALSE included; the message gives the exact code in either
        // case.
        r.passed = SUCCEEDED(hr);
        r.message = "refreshed: " + HresultText(hr);
        return r;
    };
    return true;
}

}  // namespace

void AddSidebarItemSteps(CStepKinds& kinds) {
    kinds.Add("server chat room", ParseServerChatRoom);
    kinds.Add("refresh item", ParseRefreshItem);
}

}  // namespace host
