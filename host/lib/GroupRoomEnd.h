// What the host's audio/video level does once the group servers have ended a group's
// conference for everybody: the room is gone for every member, so every member hears the
// room-destroyed signal and the group's session here is closed through the group entry.
#pragma once

namespace host {

class CHostCore;
class CTimeline;

// From now on, for as long as the group servers are installed; both are kept by the caller.
void CloseGroupRoomsEndedForEverybody(CHostCore& core, CTimeline& timeline);

}  // namespace host
