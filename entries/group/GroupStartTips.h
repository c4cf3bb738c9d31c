// The blue tips a group chat shows when the user may not start there: each caller has its own
// texts for the refusal reasons of IConfGroupEntry::CanStart.
#pragma once

#include <initializer_list>

#include "com/ComTypes.h"

struct GroupRefusalTip {
    INT nReason;
    LPCWSTR pszTextId;  // a string id of the plug-in's table
};

// Writes the text of the row of nReason into the group chat for five seconds; nothing for a
// reason without a row.
void WriteGroupRefusalTip(DWORD dwGroupUin, INT nReason, std::initializer_list<GroupRefusalTip> rows);
