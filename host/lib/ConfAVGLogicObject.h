// The host's audio/video logic object of a conference session, made by class id through the
// host core, and the scripted world behind it: the room's members (played by the library's
// scripted audio/video session), who is muted, and what the plug-in did with the objects.
//
// Each object answers the conference-logic contract (it keeps the owner it is given and
// counts the events it gets) and IConfAVGLogic, whose context gives the member records, the
// member list and the room control. The room requests (a new room, entering a room, the
// change to the audio state) are recorded and handed to the room servers (RoomServer.h);
// without them they wait for a test to answer through the reply they carry.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calyx/AVGRoomCallback.h"
#include "calyx/AVGSessionSim.h"
#include "calyx/AVGWBoardRoomLogic.h"
#include "calyx/ConfAVGLogic.h"
#include "calyx/ScreenVideoSim.h"
#include "com/ComPtr.h"

namespace host {

class CHostCore;

// One room request of the plug-in.
struct RoomRequest {
    enum class Kind { NewRoom, EnterRoom, ChangeAVState };
    Kind kind = Kind::NewRoom;
    std::vector<BYTE> key;       // the room key sent with it
    DWORD dwIPv4Servers = 0;     // how many interface servers of each kind it named
    DWORD dwIPv6Servers = 0;
    BOOL bIPv6 = FALSE;
    DWORD dwVideoMode = 0;       // a new room's video mode, an entered room's type
    ULONGLONG uConfId = 0;
    DWORD dwRoomID = 0;          // the room entered
    LONG nState = 0;             // the state asked for
    // The reply of its kind.
    CJMComPtr<IAVGRoomRequestCallback> spNewRoomReply;
    CJMComPtr<IAVGRoomAcceptCallback> spEnterRoomReply;
    CJMComPtr<IAVGChangeAVStateCallback> spStateReply;
};

// One video right the plug-in asked of the share room: a change of the own main-video state
// (the change type: 3 ask, 1 give back), the share right for a share type, its release.
struct RightRequest {
    enum class Kind { MainState, ShareRight, ShareRelease };
    Kind kind = Kind::MainState;
    DWORD dwValue = 0;
};

// Meeting control in the room's engine session: the embedded commands the plug-in sent, the
// room's microphone mode, the group administrator notices, the own noise reports and the push
// sinks the plug-in registered.
struct MeetingControlScript {
    struct EmbedCommand {
        WORD wCmd = 0;
        std::vector<BYTE> data;
        CJMComPtr<IAVEmbedCmdCallback> spReply;
    };
    BYTE cRoomMode = 0;
    std::vector<EmbedCommand> commands;
    std::vector<ULONGLONG> adminNotices;  // the accounts the plug-in named
    std::vector<BOOL> noisyReports;
    DWORD dwCheckLevel = 0;
    // Every registered push sink hears every push (each keeps to its own command types).
    std::vector<CJMComPtr<IConfEmbedDispatchSink>> pushSinks;
    CJMComPtr<IConfMicNoisyDispatchSink> noisySink;
    // The room servers: each command as it arrives; whether an administrator notice for the
    // account is accepted (none: refused); each noise report.
    std::function<void(const EmbedCommand&)> onCommand;
    std::function<bool(ULONGLONG)> acceptAdmin;
    std::function<void(BOOL)> onNoisyReport;
};

struct ConfAVGLogicScript {
    // The members of the room and the room's own failures; the room's engine session has a
    // video logic (made at registration when the script has none).
    std::shared_ptr<calyx::sim::AVGSessionScript> room = std::make_shared<calyx::sim::AVGSessionScript>();
    std::set<ULONGLONG> muted;
    // The room control's mute and unmute calls, in order.
    struct MuteCall {
        ULONGLONG u64Uin = 0;
        DWORD dwType = 0;
        bool bMute = false;
    };
    std::vector<MuteCall> muteCalls;
    bool failCreate = false;    // the host core cannot make the object
    bool failContext = false;   // the object has no context
    bool failUserMgr = false;   // the context gives no user manager
    bool failRoomCtrl = false;  // the context gives no room control
    bool failNewRoom = false;      // a new-room request is not sent
    bool failEnterRoom = false;    // an enter-room request is not sent
    bool failChangeState = false;  // a change of state is not sent
    bool failRoomDesc = false;     // the user manager has no room description
    DWORD dwRoomMode = 1;          // the mode of the room description
    bool failAVGSession = false;   // the object has no engine session
    HRESULT hrChangeMainState = S_OK;  // what ChangeMainState answers

    // The video rights asked of the objects, in order: "ChangeMainState 3", "RequestSubVideo 3",
    // "ReleaseSubVideo 1", "AdviseSink", "UnadviseSink"; and the one share-room sink advised.
    std::vector<std::string> rightCalls;
    CJMComPtr<IAVGShareRoomSink> shareRoomSink;
    // Told of each right call as it is made (the timeline).
    std::function<void(const std::string&)> onRightCall;
    // Told of each logic event of the session as the objects hear it.
    std::function<void(LONG, IJMData*)> onEvent;
    // The room servers: each right the engine took is handed to them (a main-video change only
    // when ChangeMainState answered S_OK). Without them nobody answers but a test.
    std::function<void(const RightRequest&)> rightServers;

    // The room servers: each request is handed to them as it arrives. Without them the
    // requests only wait in `roomRequests`.
    std::function<void(const RoomRequest&)> roomServers;

    // The whiteboard room of the engine logic: its one advised receiver, and the room servers
    // told of each packet the own member sends to the others. A sender's id is the member's
    // account (low 32 bits); the room knows the ids of its members.
    CJMComPtr<IAppWBoardRoomLogicSink> wboardSink;
    std::function<void(const std::vector<BYTE>&)> wboardServers;

    // The member lists' partners: the node sinks the plug-in registered (each once), told that
    // the member-list extension starts when the session reaches state 5 (or at once when it
    // registers later) and ends when the session leaves it (the sinks go with the session's
    // end), and of each member change by the
    // room servers. The room's owner (0: none known; the creator of a new room) has the owner
    // mark in its record.
    std::vector<CJMComPtr<IConfMemListNodeEvtSink>> nodeSinks;
    bool bNodeExtActive = false;
    ULONGLONG u64RoomOwner = 0;

    // What happened, over every object of this script.
    int created = 0;
    int live = 0;                       // made and not yet destroyed
    std::vector<LONG> events;           // the events the objects got, in order
    CJMComPtr<IUnknown> currentOwner;   // the owner the last SetOwner gave (null after SetOwner(null))
    std::vector<RoomRequest> roomRequests;  // every request sent, in order
    // The room session's meeting control; its local audio device records while the audio
    // script's capture runs (`room->audio.bEncStarted`).
    MeetingControlScript meeting;

    // The stream of the own shared screen (one for all objects, made on first use) and the
    // capture sizes the share told the user manager, in order.
    std::shared_ptr<calyx::sim::ScreenVideoScript> screen = std::make_shared<calyx::sim::ScreenVideoScript>();
    CJMComPtr<IAVGScreenVideo> screenVideo;
    std::vector<std::pair<DWORD, DWORD>> captureSizes;
};

// Registers with `core` the factory of the audio/video logic object under its class id; every
// object it makes follows `script`. A factory registered earlier for that id is replaced. The
// end of an audio start of the script's room reaches the session as event 33 {"bArg0"
// playback, "bArg1" success}.
void RegisterConfAVGLogic(CHostCore& core, std::shared_ptr<ConfAVGLogicScript> script);

// Every registered node sink hears `tell` (a snapshot: a sink may register another).
void TellNodeSinks(const ConfAVGLogicScript& script, const std::function<void(IConfMemListNodeEvtSink*)>& tell);
// The node sinks hear that the member changed, with its record as the engine has it (a left
// member: the record it left with); with bResort the lists also sort again.
void TellMemberChanged(const ConfAVGLogicScript& script, const calyx::sim::AVGMember& member, bool bResort);

// Raises the engine's event to the session of the objects' current owner, as the engine does;
// false when there is no such session.
bool RaiseEngineEvent(const ConfAVGLogicScript& script, LONG nEvent, IJMData* pData);

// The share room answers through the advised sink, as its server would: a change of the own
// main-video state (change type 3 asked the right, 1 gave it back), the share right asked for,
// the share right given back. The sink's result; E_FAIL when no sink is advised.
HRESULT AnswerMainState(ConfAVGLogicScript& script, BYTE cChangeType, LONG nResult);
HRESULT AnswerShareRight(ConfAVGLogicScript& script, LONG nResult);
HRESULT AnswerShareRelease(ConfAVGLogicScript& script, LONG nResult);

}  // namespace host
