// Scenario steps over a group chat's application box:
//   "group app item"     "uin", "appId": the user runs the item (IGroupAppObjectExt::OnRunApp
//                        to the listeners of the point), its source an element of the group
//                        chat's application container; optionally "handled" (bool) and "ret"
//                        (the number the listener wrote as "Ret", 0 when none)
//   "group app event"    "uin", "appId", "event" and optionally "value" (default 0): a framework
//                        event of the item (IGroupAppObjectExt::OnRunAppEvent); optionally
//                        "result" (the HRESULT of the last listener as "0x%08X")
//   "open invitation chain"  "uin", optionally "startType" (default 1) and "shareType"
//                        (default 0): the user opens the group chat from its message chain: the
//                        chain's records of the saved invitation messages ({"dwInviteUin" the
//                        sender, "dwStartType", "dwShareType", "dwInviteTime" the message's
//                        time}) go to the chain's dispose listeners, then the open chat shows
//                        each message
//   "expect popup menu"  "items": the names (a separator by its text "-") of the last menu
//                        opened, in order; optionally "count": how many menus opened in all
// The item's element is "AppItem_<appId>" inside the chat's "GroupAppContainerFrame" when the
// group chat is open, else a frame of its own.
#pragma once

#include "ScenarioSteps.h"

namespace host {

// Adds the kinds above.
void AddGroupAppSteps(CStepKinds& kinds);

}  // namespace host
