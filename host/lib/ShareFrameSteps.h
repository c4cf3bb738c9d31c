// Scenario steps around the own screen share: "expect screen frames" ({"min", "width",
// "height"}: the room's watcher received that many pictures of the shared screen, each centre
// pixel the screen's), "member screen view" ({"member", "width", "height", "file"}: what the
// room relays of the shared screen to a member in it, drawn with --snapshots), "system speaker" and "expect system speaker" ({"muted"}: set and check
// the machine's speaker mute as the device service tells it).
#pragma once

namespace host {

class CStepKinds;

void AddShareFrameSteps(CStepKinds& kinds);

}  // namespace host
