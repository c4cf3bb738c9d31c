// The identifier of a conference session: the number of the buddy, discussion or group and
// the kind of session (1 discussion, 2 buddy, 3 group, 0 none).
#pragma once

#include "com/ComTypes.h"

struct tagConfSessionID {
    DWORD dwUin = 0;
    DWORD dwType = 0;

    tagConfSessionID() = default;
    tagConfSessionID(DWORD uin, DWORD type) : dwUin(uin), dwType(type) {}

    // TRUE for a non-zero number with kind 1, 2 or 3.
    BOOL IsValid() const;

    // The chat-window type of this session (0 buddy, 1 group, 3 discussion, -1 none).
    int GetChatType() const;

    // Ordered by number, then by kind.
    friend bool operator<(const tagConfSessionID& a, const tagConfSessionID& b) {
        if (a.dwUin != b.dwUin) return a.dwUin < b.dwUin;
        return a.dwType < b.dwType;
    }
    friend bool operator==(const tagConfSessionID& a, const tagConfSessionID& b) {
        return a.dwUin == b.dwUin && a.dwType == b.dwType;
    }
    friend bool operator!=(const tagConfSessionID& a, const tagConfSessionID& b) { return !(a == b); }
};

// The session id of a chat window: buddy (0) gives kind 2, discussion (3) kind 1, group (1)
// kind 3; any other chat type (a temporary buddy among them) gives (0, 0).
tagConfSessionID MakeConfSessionID(DWORD dwUin, int nChatType);

// The session id of an audio/video room from its relation pair: (1, 2) a discussion, (8, 3) a
// buddy, (10, 1) a group; any other pair kind 0. The number is kept in every case.
tagConfSessionID MakeConfSessionIDFromRoom(DWORD dwUin, DWORD dwRelationType, DWORD dwSubType);
