// The identifier of a conference session: the number of the buddy, discussion or group and
// the kind of session (1 discussion, 2 buddy, 3 group, 0 none).
#pragma once

#include "com/ComTypes.h"

// Kinds of conference session.
constexpr DWORD kSessionNone = 0;
constexpr DWORD kSessionDiscuss = 1;
constexpr DWORD kSessionBuddy = 2;
constexpr DWORD kSessionGroup = 3;

// Types of chat window, numbered apart from the session kinds.
constexpr int kChatBuddy = 0;
constexpr int kChatGroup = 1;
constexpr int kChatTempBuddy = 2;
constexpr int kChatDiscuss = 3;

// The chat-window type of a session kind; -1 for none.
constexpr int ConfSessionKindToChatType(DWORD dwSessionType) {
    switch (dwSessionType) {
        case kSessionDiscuss: return kChatDiscuss;
        case kSessionBuddy: return kChatBuddy;
        case kSessionGroup: return kChatGroup;
        default: return -1;
    }
}

struct tagConfSessionID {
    DWORD dwUin = 0;
    DWORD dwType = 0;

    tagConfSessionID() = default;
    tagConfSessionID(DWORD uin, DWORD type) : dwUin(uin), dwType(type) {}

    // TRUE for a non-zero number with kind 1, 2 or 3.
    BOOL IsValid() const { return dwUin != 0 && dwType >= kSessionDiscuss && dwType <= kSessionGroup ? TRUE : FALSE; }

    // The chat-window type of this session (0 buddy, 1 group, 3 discussion, -1 none).
    int GetChatType() const { return ConfSessionKindToChatType(dwType); }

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
inline tagConfSessionID MakeConfSessionID(DWORD dwUin, int nChatType) {
    switch (nChatType) {
        case kChatBuddy: return tagConfSessionID(dwUin, kSessionBuddy);
        case kChatDiscuss: return tagConfSessionID(dwUin, kSessionDiscuss);
        case kChatGroup: return tagConfSessionID(dwUin, kSessionGroup);
        default: return tagConfSessionID(0, kSessionNone);
    }
}

// The session id of an audio/video room from its relation pair: (1, 2) a discussion, (8, 3) a
// buddy, (10, 1) a group; any other pair kind 0. The number is kept in every case.
inline tagConfSessionID MakeConfSessionIDFromRoom(DWORD dwUin, DWORD dwRelationType, DWORD dwSubType) {
    struct RelationKind {
        DWORD dwRelationType;
        DWORD dwSubType;
        DWORD dwSessionType;
    };
    constexpr RelationKind kKinds[] = {{1, 2, kSessionDiscuss}, {8, 3, kSessionBuddy}, {10, 1, kSessionGroup}};
    for (const RelationKind& kind : kKinds)
        if (kind.dwRelationType == dwRelationType && kind.dwSubType == dwSubType)
            return tagConfSessionID(dwUin, kind.dwSessionType);
    return tagConfSessionID(dwUin, kSessionNone);
}
