// The bag of the room-destroyed signal (0x3B), as both of its entries read it.
#pragma once

#include "ConfSessionID.h"
#include "hearth/JMData.h"

struct tagRoomDestroySignal {
    ULONGLONG u64Uin = 0;
    DWORD dwRoomID = 0;
    DWORD dwCreateTime = 0;
    DWORD dwCloseTime = 0;
    DWORD dwReserve = 0;

    // The chat of the room: the account's low 32 bits with the relation pair's session type.
    tagConfSessionID SessionID(DWORD dwVideoMode, DWORD dwAuthType) const {
        return MakeConfSessionIDFromRoom(static_cast<DWORD>(u64Uin & 0xFFFFFFFFu), dwVideoMode, dwAuthType);
    }
};

// "u64Uin", "dwRoomID", "dwCreateTime", "dwCloseTime" and "dwReserve", each 0 where missing;
// FALSE (all 0) for a null bag.
inline BOOL ReadRoomDestroySignal(IJMData* pData, tagRoomDestroySignal& out) {
    out = tagRoomDestroySignal{};
    if (pData == nullptr) return FALSE;
    pData->GetUInt64("u64Uin", &out.u64Uin);
    pData->GetDWord("dwRoomID", &out.dwRoomID);
    pData->GetDWord("dwCreateTime", &out.dwCreateTime);
    pData->GetDWord("dwCloseTime", &out.dwCloseTime);
    pData->GetDWord("dwReserve", &out.dwReserve);
    return TRUE;
}
