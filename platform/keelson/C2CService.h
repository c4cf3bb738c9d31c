// Host services of one-to-one chats: the client-to-client message service, and the service the
// buddy entry tells before it starts a conference with a buddy.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IC2CMsgService : IUnknown {
    // Sends the command bag as message type `pszTypeName` to the client it names; negative when
    // it does not go out.
    virtual HRESULT STDMETHODCALLTYPE SendC2CMsg(IJMData* pMsg, LPCSTR pszTypeName, DWORD dwReserved) = 0;
};
FOLIO_DECLARE_IID(IC2CMsgService, "{7E12B36B-3509-4203-B20C-7130E2A73F0E}");

struct IBuddyPreStartService : IUnknown {
    // Told of a start with the buddy; what it does is the host's business.
    virtual HRESULT STDMETHODCALLTYPE OnBuddyPreStart(DWORD dwUin, DWORD dwReserved) = 0;
};
FOLIO_DECLARE_IID(IBuddyPreStartService, "{50FF978F-7D91-4665-A573-E8B8EB9A1035}");
