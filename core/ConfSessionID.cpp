/*
 * Converts chat types and room relation types into the session types 1 to 3 that form a session id
 * together with the account number, and tells whether such an id is usable.
 */
#include "ConfSessionID.h"

#include "ConfUtil.h"

int tagConfSessionID::GetChatType() const { return ConfUtil::ConfSessionTypeToChatType(dwType); }

tagConfSessionID MakeConfSessionID(DWORD dwUin, int nChatType) {
    switch (nChatType) {
        case 0: return tagConfSessionID(dwUin, 2);
        case 3: return tagConfSessionID(dwUin, 1);
        case 1: return tagConfSessionID(dwUin, 3);
        default: return tagConfSessionID(0, 0);
    }
}

BOOL tagConfSessionID::IsValid() const { return dwUin != 0 && dwType >= 1 && dwType <= 3 ? TRUE : FALSE; }

tagConfSessionID MakeConfSessionIDFromRoom(DWORD dwUin, DWORD dwRelationType, DWORD dwSubType) {
    struct RelationKind {
        DWORD dwRelationType;
        DWORD dwSubType;
        DWORD dwSessionType;
    };
    static constexpr RelationKind kKinds[] = {{1, 2, 1}, {8, 3, 2}, {10, 1, 3}};
    for (const RelationKind& kind : kKinds)
        if (kind.dwRelationType == dwRelationType && kind.dwSubType == dwSubType)
            return tagConfSessionID(dwUin, kind.dwSessionType);
    // An unknown pair, such as {1, 3}, keeps the account but gets type 0, so IsValid answers
    // FALSE.
    return tagConfSessionID(dwUin, 0);
}
