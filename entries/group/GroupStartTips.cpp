/*
 * Turns a refusal reason into a tip in the group's chat: the first row with that reason is written
 * and ends the search, so an unlisted reason writes nothing.
 */
#include "entries/group/GroupStartTips.h"

#include "ConfSessionID.h"
#include "base/CoreUtil.h"
#include "calyx/ChatTip.h"

namespace {

constexpr INT kTipStyle = 2;
constexpr INT kTipShowMs = 5000;

}  // namespace

void WriteGroupRefusalTip(DWORD dwGroupUin, INT nReason, std::initializer_list<GroupRefusalTip> rows) {
    for (const GroupRefusalTip& row : rows) {
        if (row.nReason != nReason) continue;
        Util::Calyx::WriteBlueTipEx(dwGroupUin, kChatGroup, LoadPluginString(row.pszTextId).GetString(), kTipStyle,
                                    kTipShowMs, L"", GUID_NULL, 1);
        return;
    }
}
