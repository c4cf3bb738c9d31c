// The replies of the audio/video rooms: creating a new room, entering an existing one and
// changing the own audio/video state in it, each with its records. Replies arrive on the UI
// loop.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMString.h"

// Why a room request failed.
struct tagAVGRoomErrInfo {
    LONG emErrCode = 0;
    CJMStringW strErrMsg;
};

// Why a change of state failed.
struct tagAVGChangeStateErrInfo {
    LONG nErrCode = 0;
    CJMStringW strErrMsg;
};

// The new room.
struct tagAVGRoomRequestInfo {
    DWORD RoomID = 0;
    BYTE bCreater = 0;  // non-zero: this user created the room
    DWORD dwTime = 0;   // creation time, server seconds
    BYTE cMicOff = 0;
    DWORD dwAttr3 = 0;
};

// The room's description as its user manager gives it.
struct tagAVGRoomDesc {
    DWORD dwRoomID = 0;
    DWORD dwMode = 0;  // 1 to 4
};

// The own audio/video states of ChangeAVState.
enum EAVGState : LONG {
    AVGState_Audio = 1,     // asked for
    AVGState_AudioOn = 2,   // the state reached when the change to audio succeeded
};

// Results of the callbacks: 0 success, -2 time-out, anything else a failure.
struct IAVGRoomRequestCallback : IUnknown {
    // pErr may be null; pRoom is given with a success.
    virtual HRESULT STDMETHODCALLTYPE OnRoomRequest(LONG nResult, const tagAVGRoomErrInfo* pErr,
                                                    const tagAVGRoomRequestInfo* pRoom) = 0;
};
FOLIO_DECLARE_IID(IAVGRoomRequestCallback, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E04}");

struct IAVGRoomAcceptCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnRoomAccept(LONG nResult, const tagAVGRoomErrInfo* pErr, DWORD RoomID,
                                                   DWORD dwValue, DWORD dwTime, BYTE MicOff) = 0;
};
FOLIO_DECLARE_IID(IAVGRoomAcceptCallback, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E05}");

struct IAVGChangeAVStateCallback : IUnknown {
    // ChangeRes is the state reached (AVGState_AudioOn after a change to audio).
    virtual HRESULT STDMETHODCALLTYPE OnChangeAVState(LONG nResult, const tagAVGChangeStateErrInfo* pErr,
                                                      LONG ChangeReq, LONG ChangeRes, LONG AVStateType) = 0;
};
FOLIO_DECLARE_IID(IAVGChangeAVStateCallback, "{6E2F8A41-C3B7-4D95-8E16-2A7B9C0D1E06}");
