// The room servers of the audio/video engine: they answer the plug-in's room requests on the
// UI loop after a delay. A new room gets the next room number with this user as its creator,
// an existing room is entered as asked, and a change to the audio state puts the own account
// into the room's members, where the scenario adds and removes the other members. The share room
// answers the video rights through the sink the plug-in advised, with the scripted results.
//
// Attached to the script of the audio/video logic objects (ConfAVGLogicObject.h); the servers
// hold the script weakly, the script holds them through its `roomServers`.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ConfAVGLogicObject.h"
#include "calyx/AVGVideoLogic.h"
#include "hearth/JMData.h"

namespace host {

class CTimeline;

// What the room saw of the own shared screen: the pictures received, those whose centre pixel
// was not the screen's there, the size of the last one, and the last one itself (what the room
// relays to the other members). Written on the engine's thread.
struct ScreenWatcher {
    std::atomic<unsigned> frames{0};
    std::atomic<unsigned> pixelMismatches{0};
    std::atomic<DWORD> width{0};
    std::atomic<DWORD> height{0};

    struct Picture {
        DWORD dwWidth = 0;
        DWORD dwHeight = 0;
        std::vector<DWORD> pixels;  // ARGB, rows top down
    };
    void Keep(const tagAVGVideoFrame& frame);
    Picture Last() const;

private:
    mutable std::mutex m_mu;
    Picture m_last;
};

struct RoomServerOptions {
    DWORD dwDelayMs = 80;         // from a request to its reply
    DWORD dwFirstRoomID = 70001;  // the number of the first new room
    LONG nNewRoomResult = 0;      // the result every new-room reply carries (0 success)
    LONG nEnterRoomResult = 0;
    LONG nChangeStateResult = 0;
    // The share room's answers to the video rights (OnRoomChangeMyState, OnRoomGetShareRight,
    // OnRoomReleaseShareRight): the main-video right asked (3 granted) and given back (2 done),
    // the share right asked (2 granted) and given back (2 done).
    LONG nMainRightResult = 3;
    LONG nMainGiveBackResult = 2;
    LONG nShareRightResult = 2;
    LONG nShareReleaseResult = 2;
};

class CRoomServer : public std::enable_shared_from_this<CRoomServer> {
public:
    // The servers answer the requests of `script` from now on; the timeline (optional, kept
    // by the caller for as long as the servers live) shows what they did.
    static std::shared_ptr<CRoomServer> Attach(const std::shared_ptr<ConfAVGLogicScript>& script,
                                               RoomServerOptions options = {}, CTimeline* pTimeline = nullptr);
    // The servers attached last that still live, or null.
    static std::shared_ptr<CRoomServer> Current();

    // The servers stop answering (requests then wait in the script).
    void Detach();

    // The scenario's members of the room; a member that is there already keeps its place.
    // The session of the room hears each as the engine tells it: event 20 for a join, 19 for
    // a leave, 21 for a change of the member's state byte, 23 for its speaking state.
    // The own account is put in with the change to the audio state, untold (bTell false).
    void AddMember(ULONGLONG u64Uin, bool bTell = true);
    void RemoveMember(ULONGLONG u64Uin);
    // False when the member is not in the room.
    bool ChangeMember(ULONGLONG u64Uin, BYTE cFlag);
    void MemberSpeaks(ULONGLONG u64Uin, DWORD dwSpeak);
    // The member's camera goes on (its frames of the feed from the engine's thread) or off;
    // false when the member is not in the room.
    bool SetMemberVideo(ULONGLONG u64Uin, bool bOn, const calyx::sim::VideoFeed& feed = {});
    // The video of what the member shares (its sub video) starts or stops; the member's state
    // is not changed (ChangeMember sets the share state).
    bool SetMemberShareVideo(ULONGLONG u64Uin, bool bOn, const calyx::sim::VideoFeed& feed = {});
    // A camera of this machine comes or goes in the engine's list (the first one is the camera
    // in use).
    void PlugCamera(const std::wstring& strId, bool bPlugged);
    // The room mutes everybody (its GetMicOff) or no longer does.
    void SetMicOff(bool bMicOff);
    // The calls made of the engine's audio since the previous take, in order.
    std::vector<std::string> TakeAudioCalls();
    // The share room's answers to the next right requests.
    RoomServerOptions& Options() { return m_options; }
    std::vector<ULONGLONG> Members() const;
    // Meeting control. The group whose roles decide who holds the right besides the room's
    // creator (0: the room's creator alone).
    void SetMeetingGroup(DWORD dwGroupUin) { m_dwMeetingGroup = dwGroupUin; }
    // A member's command 16, 17 or 19 as the server applies it; false, with the reason, when it
    // is refused or malformed.
    bool MemberCommand(ULONGLONG u64From, WORD wCmd, const std::vector<BYTE>& data, std::string& why);
    // A push of these bytes to the plug-in, from an engine thread; false without a push sink.
    bool PushToPlugin(WORD wCmd, const std::vector<BYTE>& data);
    // A member's noise pushed to the plug-in, from an engine thread; false without a sink.
    bool PushNoise(ULONGLONG u64From, BOOL bNoisy);
    // A member's packet on the whiteboard room to the plug-in's advised receiver, from an engine
    // thread, its sender id the member's account; false, with the reason, without a receiver.
    bool MemberRoomData(ULONGLONG u64From, const std::vector<BYTE>& data, std::string& why);
    // Bytes as the timeline shows them: "01 00 00 00 00".
    static std::string HexText(const std::vector<BYTE>& data);

    // The engine script the servers answer for; null once it is gone.
    std::shared_ptr<ConfAVGLogicScript> Script() const { return m_script.lock(); }
    // The rooms made so far, in order.
    const std::vector<DWORD>& RoomsCreated() const { return m_rooms; }
    const ScreenWatcher& ScreenWatch() const { return *m_screenWatcher; }

private:
    // The member's camera (or, with bShare, share) feed on or off; false when it is not in the room.
    bool SetMemberFeed(ULONGLONG u64Uin, bool bShare, bool bOn, const calyx::sim::VideoFeed& feed);
    CRoomServer(const std::shared_ptr<ConfAVGLogicScript>& script, RoomServerOptions options, CTimeline* pTimeline);
    void Answer(const RoomRequest& request);
    void AnswerRight(const RightRequest& request);
    void Note(const std::string& text) const;
    void RaiseToSession(LONG nEvent, IJMData* pData) const;
    void RaiseUserEvent(LONG nEvent, const calyx::sim::AVGMember& member) const;
    // The engine's own video: StartLocalVideo and StopLocalVideo answered on the loop.
    void AnswerLocalVideo(bool bOn);
    void OnEmbedCommand(const MeetingControlScript::EmbedCommand& command);
    bool ApplyMemberCommand(ULONGLONG u64From, WORD wCmd, const std::vector<BYTE>& data, std::string& why);
    bool HoldsRight(ULONGLONG u64Uin) const;
    bool IsGroupAdmin(ULONGLONG u64Uin) const;
    void SetMemberMicOff(ULONGLONG u64Uin, BYTE cMicOff);

    std::weak_ptr<ConfAVGLogicScript> m_script;
    RoomServerOptions m_options;
    CTimeline* m_pTimeline;
    DWORD m_dwNextRoomID;
    std::vector<DWORD> m_rooms;
    DWORD m_dwMeetingGroup = 0;
    std::shared_ptr<ScreenWatcher> m_screenWatcher = std::make_shared<ScreenWatcher>();
};

}  // namespace host
