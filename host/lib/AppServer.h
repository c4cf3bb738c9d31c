// The application server: answers the plug-in's command jobs through the audio/video
// library's command channel, on the UI loop after a delay. Creating a conference
// (AppCs0x01_0x02) and joining one (AppCs0x05_0x06) are answered with a room key derived from
// the chat's number, two IPv4 and one IPv6 interface server and a location; the join
// synchronisation (AppCs0xC1_0xC2) with an empty reply. The room-id query (InfoCs0x30_0x31) and
// the application information (AppCs0x360) are answered from the chat rooms the server knows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calyx/CsJobSim.h"

namespace host {

class CTimeline;

struct AppServerOptions {
    DWORD dwDelayMs = 120;   // from a request to its reply
    INT nFailCode = 0;       // not 0: creating and joining fail with this "nRetCode"
    bool bTimeout = false;   // creating and joining time out (-5)
    DWORD dwNetType = 1;     // "uint32_interface_net_type"; 2 asks for the IPv6 servers
    BYTE cVideoMode = 1;     // of a new conference
};

class CAppServer {
public:
    // Answers every request from now on; the timeline (optional, kept by the caller while
    // the server is installed) shows the requests.
    static void Install(const AppServerOptions& options = {}, CTimeline* pTimeline = nullptr);
    // Requests wait for a test again.
    static void Uninstall();

    // The reply to creating (bNew) or joining the conference of a request.
    static CJMComPtr<IJMData> ConferenceReply(const calyx::sim::CsRequest& request, bool bNew,
                                              const AppServerOptions& options);
    // The answer the server gives a request.
    static calyx::sim::CsAnswer Answer(const calyx::sim::CsRequest& request, const AppServerOptions& options);
    // "AppCs0x01_0x02 RequestConfRoom uin 30001 (1, 10)" and the like.
    static std::string Describe(const calyx::sim::CsRequest& request);

    // The room the conference of a chat (session type 1 discussion, 2 buddy, 3 group) runs in,
    // with its application type and the members in it; room 0 forgets it. A chat the server
    // does not know has none.
    static void SetChatRoom(DWORD dwSessionType, DWORD dwUin, DWORD dwRoomID, DWORD dwAppType,
                            std::vector<ULONGLONG> members = {});
    // A buddy's or a group's room request in a chat whose conference runs is answered with the
    // key of that conference's room, so that the room servers put the accepting user into it:
    // the room a key stands for, 0 for a key of no running conference.
    static DWORD RunningRoomOfKey(const std::vector<BYTE>& key);
    static void ClearChatRooms();

    // Told of each invitation the plug-in sends (AppCs0x103_0x104), which the server answers
    // with an empty reply; null: nobody is told.
    static void SetInviteWatcher(std::function<void(const calyx::sim::CsRequest&)> watcher);
};

}  // namespace host
