// One member of a room record's member list.
#pragma once

#include "com/ComTypes.h"

struct tagConfRoomMember {
    ULONGLONG u64Uin = 0;
    BYTE cUinType = 0;     // 0 an ordinary account; others such as a phone participant
    BYTE cPstnStatus = 0;  // phone status

    friend bool operator==(const tagConfRoomMember&, const tagConfRoomMember&) = default;
};
