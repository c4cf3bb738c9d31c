// The share-room manager: room and ticket checks at the room information server, their
// answers to the listeners of IShareRoomCheckListener, and the share rooms of the user's rooms.
#pragma once

#include "com/ComTypes.h"

// A room-check answer. A plain record, passed by value: the room name is a BSTR that the
// record does not own (the sender frees it after the call).
typedef struct tagRoomInfo {
    BYTE cDataType;         // the request's check type (1 to 4)
    DWORD dwDiscussOrUin;   // the discussion, buddy or group account asked for
    DWORD dwReserved3;      // preset 3
    DWORD dwReserved1;      // preset 1
    DWORD dwReserved0;      // preset 0
    DWORD dwRoomId;
    BSTR bstrRoomName;
    ULONGLONG ullRoomIndex;
    DWORD dwRoomUserNum;
    DWORD dwGroupState;
} tagRoomInfo;

#ifdef __cplusplus

#include "calyx/ShareRoom.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

FOLIO_DEFINE_GUID(CLSID_ShareRoomMgr, "{55F27111-B52D-4E19-AC7C-A5214521CBE6}");

// The presets of a room-check answer before its items are read.
inline tagRoomInfo PresetRoomInfo(BYTE cDataType) {
    return tagRoomInfo{cDataType, 0, 3, 1, 0, 0, nullptr, 0, 0, 0};
}

struct IShareRoomMgr : IUnknown {
    // The room's share room with a new reference: the stored one, else a new one told the room
    // id and not stored. E_FAIL for a null out pointer.
    virtual HRESULT STDMETHODCALLTYPE GetShareRoom(DWORD dwRoomId, IShareRoom** ppRoom) = 0;
    // Check type 1 discussion, 2 room number, 3 group, 4 buddy; E_NOTIMPL for another.
    virtual HRESULT STDMETHODCALLTYPE CheckRoomInfo(BYTE cCheckType, WORD wBusinessType, DWORD dwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE CheckTicketInfo(BSTR bstrTicket) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetShareRoom(DWORD dwRoomId, IShareRoom* pRoom) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveRoom(DWORD dwRoomId) = 0;
};
FOLIO_DECLARE_IID(IShareRoomMgr, "{AE64D5F4-E824-4124-A2DE-0C6B8512CBAF}");

struct IShareRoomCheckListener : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnRoomCheckRet(tagRoomInfo info) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnTicketCheckRet(BSTR bstrTicket, INT iRetCode, DWORD dwDiscussId,
                                                       IJMData* pReplyData) = 0;
};
FOLIO_DECLARE_IID(IShareRoomCheckListener, "{8D380636-F5E7-447B-BF51-2EBB147679CD}");

#endif
