// Control surface of the audio/video library's command jobs: every request a job sent, and
// the server that answers them. Without a server a request waits until the test delivers its
// reply. Replies reach the job's reply listener on the UI loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calyx/CallbackKey.h"
#include "com/ComPtr.h"
#include "com/Export.h"

namespace calyx::sim {

// One request of a job, as it was sent.
struct CsRequest {
    enum class State {
        NotSent,    // the job answered the caller that it was not sent
        Pending,    // waiting for its reply
        Answered,   // its reply was delivered
        Dropped,    // its job was deleted, or the records cleared, before the reply came
    };

    DWORD dwKey = 0;    // handed back with the reply; 0 for a request that was not sent
    std::string job;    // "AppCs0x01_0x02", "AppCs0x05_0x06", "AppCs0xC1_0xC2", "AppCs0x103_0x104", "AppCs0x360", "InfoCs0x30_0x31", ...
    std::string op;     // the job's operation: "RequestConfRoom", "RequestBuddyRoom", ...
    DWORD dwUin = 0;
    DWORD dwRelationType = 0;
    DWORD dwSubType = 0;
    DWORD dwRoomID = 0;
    DWORD dwOperation = 0;
    INT nChatType = 0;  // the chat type of a request that names a chat (AppCs0x360)
    ULONGLONG uConfId = 0;
    ULONGLONG uPstnAppId = 0;
    std::vector<BYTE> key;  // the room key sent with the request
    DWORD dwAudioMode = 0;  // of a room request
    std::vector<BYTE> tlv;  // the value of the TLV record a room request carries
    // An invitation (AppCs0x103_0x104): the invitees' accounts in order and its fields.
    std::vector<ULONGLONG> accounts;
    DWORD dwRoomFlag = 0;
    BOOL bRoomCreator = FALSE;
    DWORD dwVideoMode = 0;
    INT nAppType = 0;
    INT nShareType = 0;
    INT nStartReason = 0;
    DWORD dwCreateTime = 0;
    CJMComPtr<IJMData> spBag;  // the request bag of a job that sends one (the bag as sent)
    State state = State::Pending;
    LONG nResult = 0;       // the reply's result, once answered
};

// What the server does with a request.
struct CsAnswer {
    bool bSend = true;    // false: the request is not sent (the job's call fails)
    bool bReply = false;  // true: reply with nResult and spReply after dwDelayMs
    LONG nResult = -2;    // -2 a reply with data, -5 a time-out, anything else a failure
    CJMComPtr<IJMData> spReply;
    DWORD dwDelayMs = 0;
};

// Called for each request as it is sent, on the sending thread; null: every request is sent
// and waits for DeliverCsReply.
using CsServer = std::function<CsAnswer(const CsRequest&)>;
FOLIO_EXPORT void SetCsServer(CsServer server);

// Every request since the last clear, in sending order.
FOLIO_EXPORT std::vector<CsRequest> CsRequests();
// The reply listener of a pending request (for a test that calls it after the listener's
// owner is gone); null when the request is not pending.
FOLIO_EXPORT CJMComPtr<IJMCallbackKey> PendingCsCallback(DWORD dwKey);
// Forgets every record; a request still pending is dropped (its reply never comes).
FOLIO_EXPORT void ClearCsRequests();
// Delivers the reply of a pending request on the UI loop, dwDelayMs from now; false when the
// request is not pending or there is no UI loop.
FOLIO_EXPORT bool DeliverCsReply(DWORD dwKey, LONG nResult, IJMData* pReply, DWORD dwDelayMs = 0);

}  // namespace calyx::sim
