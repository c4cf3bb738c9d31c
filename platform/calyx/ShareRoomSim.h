// Control surface of the share-room objects: what each one made since the last reset was told.
#pragma once

#include <vector>

#include "calyx/ShareRoom.h"
#include "com/ComPtr.h"
#include "com/Export.h"

namespace calyx::sim {

struct ShareRoomRecord {
    const IShareRoom* pRoom = nullptr;
    DWORD dwRoomId = 0;
    std::vector<tagShareRoomPush> pushes;
    struct Invitation {
        DWORD dwVideoMode;
        DWORD dwAuthType;
        CJMComPtr<IJMData> spData;
    };
    std::vector<Invitation> invitations;
};

// Every share room made by CreateRoomInstance since the last reset, in creation order.
FOLIO_EXPORT std::vector<ShareRoomRecord> ShareRooms();
FOLIO_EXPORT void ResetShareRooms();

}  // namespace calyx::sim
