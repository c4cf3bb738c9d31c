// The audio/video library's share-room objects: one per room the user is in, told its room id,
// the room information server's pushes and the invitation pushes of its room.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

// A room information server push as the share room takes it.
struct tagShareRoomPush {
    WORD wSubCmd;
    DWORD dwReserved1;
    DWORD dwRoomId;
    DWORD dwReserved2;
};

struct IShareRoom : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetRoomId(DWORD dwRoomId) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnInfoServerPush(const tagShareRoomPush& push) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnInvitePush(DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IShareRoom, "{3C6B1E52-7A94-4D0F-B8E3-51C2A9D07F64}");

// The share rooms' own event point; the library raises nothing on it here.
struct IShareRoomExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnIShareRoomExtEvent(DWORD dwEvent, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IShareRoomExt, "{AA9FA01A-E592-4C16-8DB5-045A6D17FB0F}");

namespace Calyx {

// A new share-room object with one reference; E_OUTOFMEMORY when it cannot be made.
FOLIO_EXPORT HRESULT CreateRoomInstance(IShareRoom** ppRoom);

}  // namespace Calyx
