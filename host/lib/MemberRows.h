// The rows of the host's member lists during a conference, as the user sees them.
//
// A list serves one extension point for one discussion or group: {254FF851-...} the
// discussion's member list (match data "dwDiscUin"), {4C9C9272-...} the group chat's and
// {FDB2C96C-...} the conference window's ("dwGroupId"). It asks the element extension
// registered there with its match data, keeps a node per member (zk/MemListNodeSim.h, 200 x 32
// each, one under the other), takes the node manager's pushes ("default", "Resort",
// "RefreshUILogic", through the core's item asker) and drives each node's row: layout, paint,
// the pointer and clicks. A list with an element is as large as its rows and paints them there.
// A discussion list reports a row's pointer events through the
// "pYKDiscSidebarExt" of its node data, as the host's discussion list does; a group list
// calls the row itself. Members are the room's and those the pushes name.
//
// Steps:
//   "member row pointer"  "uin", "area" ("media", "audio", "button", "name", "avatar",
//                         "away", "outside"): the pointer moves over that place of the
//                         member's row (leaving the row it was over); its tooltip goes to the
//                         timeline
//   "member row click"    "uin": the user clicks the member's row where the pointer is
//   "expect member row"   "uin", optional "flags" (the last node data's display flags),
//                         "weight" (-1: none), "tooltip" (the node's tooltip text), "draws" (what the row
//                         painted, left to right: "avatar", "badge", "name 20002", "video",
//                         "mic on hovered", "text Noisy", ...)
//   "expect member list picture"  "uin" (the discussion or group): the list's element shows
//                         every row's painting at the row's place (what a window picture shows)
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "zk/ZKElement.h"

namespace host {

class CHostCore;
class CStepKinds;
struct UpdateItemRecord;

// A push at a member-list point goes to that list (made on its first push); false for any
// other point.
bool TakeMemberRowPush(CHostCore& core, const UpdateItemRecord& record);
// The lists forget their nodes and rows (at the end of a run).
void ForgetMemberRows();
// The conference window's list control shows the rows of `point` for `dwUin` in `pList`.
void ShowMemberRowsIn(CHostCore& core, IZKElement* pList, REFGUID point, DWORD dwUin);

// The host's round-frame service over avatars.
void OfferRoundFrame(CHostCore& core);

void AddMemberRowSteps(CStepKinds& kinds);

}  // namespace host
