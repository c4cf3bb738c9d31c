// Scenario steps around the own screen share: "expect screen frames" ({"min", "width",
// "height"}: the room's watcher received that many pictures of the shared screen, each centre
// pixel the screen's), "system speaker" and "expect system speaker" ({"muted"}: set and check
// the machine's speaker mute as the device service tells it). What a member is shown of the
// shared screen is in MemberViewSteps.h.
#pragma once

namespace host {

class CStepKinds;

void AddShareFrameSteps(CStepKinds& kinds);

}  // namespace host
