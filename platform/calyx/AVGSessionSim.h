// Control surface for a scripted audio/video session: the room and its member list, the
// speakers and the statistics that tests and the host hand to the plug-in.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calyx/AVGSession.h"
#include "calyx/AVGStatistics.h"
#include "calyx/AVGUserInfoList.h"
#include "calyx/VideoEngineSim.h"
#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMData.h"

namespace calyx::sim {

// One member of the scripted room, as its record reads.
struct AVGMember {
    ULONGLONG uin = 0;
    BYTE cFlag = 0;
    DWORD dwSort = 0;
    DWORD dwUinType = 0;
    DWORD dwPstnStatus = 0;
    BYTE cMicOff = 0;
    BYTE cClientType = 0;
    BYTE cOwnerMark = 0;
};

// One RequestViewList of the room: the records and the kind.
struct ViewListRequest {
    std::vector<tagAVGRequestViewInfo> records;
    DWORD dwKind = 0;
};

// The statistics the session's room, audio and video answer; each query gets a copy.
struct AVGStatistics {
    NetworkStat room;
    AudioStat audio;
    AudioParamStat qos;
    VideoSendStat mainSend;  // the own camera video as sent
    VideoSendStat subSend;   // the own share as sent
    VideoRecvStat recvQuality;
    std::map<ULONGLONG, VideoRecvStat> mainRecv;  // members' camera videos as received
    std::map<ULONGLONG, VideoRecvStat> subRecv;   // members' shares as received
};

// The session's audio: its devices, how its starts end, its volumes and levels, and what the
// plug-in asked of it. Devices are enumerated on the next turn of the UI loop (at once without
// a loop); a start of the capture (StartEnc) or playback (StartDec) ends `dwStartDelayMs` later
// with `onStartFinished`, through which the engine tells the session (event 33).
struct AVGAudioScript {
    bool failAudio = false;  // the session has no audio logic
    LONG nRecCount = 1;      // what the device counts answer; -1: not known yet
    LONG nPlayCount = 1;
    bool bEncOk = true;      // how the next capture and playback starts end
    bool bDecOk = true;
    DWORD dwStartDelayMs = 40;
    DWORD dwMicVolume = 80, dwSpkVolume = 80;  // 0..100
    DWORD dwMicLevel = 0, dwSpkLevel = 0, dwMicEnergy = 0;
    bool bEncStarted = false, bDecStarted = false;
    // "EnumDevice", "SetRecDeviceIndex -2", "SetRecDevice <name>", "SetAGC 1", "StartEnc",
    // "SetPlayDeviceIndex -2", "StartDec", "StopEnc", "StopDec", "SetSpkVolume 100", ...
    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall;                // told of each call and start's end
    std::function<void(BOOL bPlayback, BOOL bOk)> onStartFinished;  // a start ended
};

// What the session answers, and what was asked of it. Members may change between calls.
struct AVGSessionScript {
    std::vector<AVGMember> members;
    std::vector<ULONGLONG> speakers;  // the engine logic's speaker list, loudest first
    AVGStatistics stats;
    bool noVideo = false;  // the session has no video logic
    bool failRoom = false;        // GetRoomLogic fails
    bool failMemberList = false;  // the room's GetMemberList and GetUserList fail
    bool failCount = false;       // the list's GetCount fails
    // The room's network statistics (hundredths of a percent); GetNetworkStat fails without.
    bool hasNetworkStat = false;
    WORD wUpLossRate = 0;
    WORD wDownLossRate = 0;
    std::atomic<int> roomRequests{0};
    std::atomic<int> listRequests{0};
    std::atomic<int> recordsHandedOut{0};
    // Records handed out and not yet released.
    std::atomic<int> liveRecords{0};
    // The session's video logic; without it GetVideoLogic answers "not there".
    std::shared_ptr<VideoEngineScript> video;
    // How many ability options the room took.
    std::atomic<int> abilityOptions{0};
    // Every RequestViewList of the room, in order, and who is told of each.
    std::vector<ViewListRequest> viewRequests;
    std::function<void(const ViewListRequest&)> onViewRequest;

    // The room: whether it mutes everybody (GetMicOff), and the changes of the own state asked
    // through its ChangeAVState, each with the reply a test answers (none are sent while
    // failChangeAVState is set).
    bool micOff = false;
    bool failChangeAVState = false;
    struct AVStateChange {
        LONG nChangeType = 0;
        CJMComPtr<IAVGChangeAVStateCallback> spReply;
    };
    std::vector<AVStateChange> avStateChanges;

    AVGAudioScript audio;
};

// A session over `script`; every record it hands out is a new one made from the script.
FOLIO_EXPORT CJMComPtr<IAVGSession> NewAVGSession(std::shared_ptr<AVGSessionScript> script);

// The speaker list of `script` as the engine logic hands it out: a new array of accounts.
FOLIO_EXPORT HRESULT SpeakerListOf(const AVGSessionScript& script, IJMArray** ppList);

// The members of an engine user event (joined, changed, left), as the event's "pIntfArg0".
FOLIO_EXPORT CJMComPtr<IAVGUserInfoList> NewAVGUserInfoList(std::vector<AVGMember> members);

}  // namespace calyx::sim
