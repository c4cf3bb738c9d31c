// The audio/video library's speed-test manager: test rooms on interface servers, each with a
// sender of keyed test packets whose results come back through a callback.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

// Told once per sent packet: result 0 success, -1 or -2 failure or time-out.
struct IAVGTestSpeedCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnTestSpeedResult(DWORD dwKey, INT nResult) = 0;
};
FOLIO_DECLARE_IID(IAVGTestSpeedCallback, "{1F0A5C33-7B2E-4D61-8E94-2C7D5B3A6E21}");

struct IAVGTestSpeedSender : IUnknown {
    // Sends one packet; TRUE with its key in *pdwKey, FALSE when nothing was sent.
    virtual BOOL STDMETHODCALLTYPE SendPacket(const BYTE* pData, DWORD dwSize, DWORD dwTimeOutMs,
                                              IAVGTestSpeedCallback* pCallback, DWORD* pdwKey) = 0;
};
FOLIO_DECLARE_IID(IAVGTestSpeedSender, "{1F0A5C33-7B2E-4D61-8E94-2C7D5B3A6E22}");

struct IAVGTestSpeedRoom : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetSender(IAVGTestSpeedSender** ppSender) = 0;
    // Closes the room; results of its packets no longer come.
    virtual HRESULT STDMETHODCALLTYPE Close(DWORD dwReserved1, DWORD dwReserved2) = 0;
};
FOLIO_DECLARE_IID(IAVGTestSpeedRoom, "{1F0A5C33-7B2E-4D61-8E94-2C7D5B3A6E23}");

// The singleton {462407E8-4A53-478E-8923-B75E51032461}.
struct IAVGTestSpeedMgr : IUnknown {
    // A test room on the server of {"dwIP", "wPort", "bTCP"}, with a new reference.
    virtual HRESULT STDMETHODCALLTYPE CreateTestRoom(IJMData* pServer, IAVGTestSpeedRoom** ppRoom) = 0;
};
FOLIO_DECLARE_IID(IAVGTestSpeedMgr, "{462407E8-4A53-478E-8923-B75E51032461}");

namespace AVCommon::API {

// The library's singleton object of `id` with a new reference in *ppObject; E_NOINTERFACE
// for an id the library has no singleton of.
FOLIO_EXPORT HRESULT GetSingletonObj(REFGUID id, IUnknown** ppObject);

}  // namespace AVCommon::API

namespace Util::Network {

// The dotted text of an IPv4 address held with its first byte in the high bits.
FOLIO_EXPORT CJMStringW IPToString(DWORD dwIP);

}  // namespace Util::Network
