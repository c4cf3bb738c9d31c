// The peers a host run talks to while it plays a scenario: the application server, the room
// servers behind the audio/video logic objects (whose audio calls and video rights the timeline
// shows as "engine" lines), the group servers (GroupServer.h), and the
// user, who sees the chat tips and message boxes on the timeline (and presses the first
// button of every box).
#pragma once

#include <memory>

#include "AppServer.h"
#include "ConfAVGLogicObject.h"
#include "RoomServer.h"

namespace host {

class CTimeline;

class CSimulatedPeers {
public:
    // Both are kept by the caller for as long as the peers live.
    CSimulatedPeers(const std::shared_ptr<ConfAVGLogicScript>& script, CTimeline& timeline);
    // The servers stop answering and the timeline is no longer told.
    ~CSimulatedPeers();
    CSimulatedPeers(const CSimulatedPeers&) = delete;
    CSimulatedPeers& operator=(const CSimulatedPeers&) = delete;

private:
    std::shared_ptr<ConfAVGLogicScript> m_script;
    std::shared_ptr<CRoomServer> m_spRoomServer;
};

}  // namespace host
