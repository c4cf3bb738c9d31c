// The command job that opens a conference at the application server (command 0x01, reply
// 0x02). The reply reaches the listener on the UI loop as (nResult, the request's key, the
// reply bag): -2 a reply with data, -5 a time-out, anything else a failure.
#pragma once

#include <vector>

#include "calyx/CallbackKey.h"
#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMData.h"

namespace AppCs0x01_0x02 {

// A TLV record a room request carries: its tag and its value.
struct TLVRecord {
    WORD wTag = 0;
    CJMComPtr<IJMBuffer> spValue;
};

class FOLIO_EXPORT CCsJob {
public:
    CCsJob() = default;
    // A request still waiting for its reply is dropped: the reply never comes.
    ~CCsJob();
    CCsJob(const CCsJob&) = delete;
    CCsJob& operator=(const CCsJob&) = delete;

    // The phone-conference ids the next request carries (0, 0 for none).
    void SetConfId(ULONGLONG uConfId, ULONGLONG uPstnAppId);

    // The conference request of a discussion (relation pair 2, 1) or a group (1, 10).
    // S_OK sent (the request's key in *pdwCookie when given), E_FAIL not sent.
    HRESULT RequestConfRoom(DWORD dwUin, DWORD dwRelationType, DWORD dwSubType, IJMCallbackKey* pCallback,
                            DWORD* pdwCookie = nullptr);
    // The request of a one-to-one call (relation 8); results as RequestConfRoom.
    HRESULT RequestBuddyRoom(DWORD dwUin, DWORD dwRelationType, IJMCallbackKey* pCallback, DWORD* pdwCookie = nullptr);

    // The room request of a discussion (value 2, video mode 1) or a group (1, 10), with the
    // audio mode and an optional TLV record; results as RequestConfRoom, whose record it
    // makes (relation type = the value, sub type = the video mode).
    HRESULT RequestRoomSvrPC_Conference(DWORD dwUin, WORD wValue, DWORD dwVideoMode, DWORD dwAudioMode,
                                        IJMCallbackKey* pCallback, DWORD* pdwCookie, const TLVRecord* pTlv);
    // The room request of a one-to-one call (video mode 8); results as RequestBuddyRoom,
    // whose record it makes (relation type = the video mode).
    HRESULT RequestRoomSvrPC_Buddy(DWORD dwUin, DWORD dwVideoMode, DWORD dwAudioMode, IJMCallbackKey* pCallback,
                                   DWORD* pdwCookie, const TLVRecord* pTlv);

private:
    ULONGLONG m_uConfId = 0;
    ULONGLONG m_uPstnAppId = 0;
    std::vector<DWORD> m_keys;  // of the requests sent
};

}  // namespace AppCs0x01_0x02
