// The host's and the tests' side of the temporary chats (tiller/ContactChat.h).
#pragma once

#include <vector>

#include "tiller/ContactChat.h"

namespace tiller::sim {

// A temporary chat asked for, with the bag's values (-1: not in the bag).
struct ContactChatOpened {
    DWORD dwUin = 0;
    LONGLONG nGroupUin = -1;
    INT nTempSessionType = -1;
    INT nCFSource = -1;
    friend bool operator==(const ContactChatOpened&, const ContactChatOpened&) = default;
};
FOLIO_EXPORT std::vector<ContactChatOpened> ContactChatOpens();
FOLIO_EXPORT void ClearContactChatOpens();

}  // namespace tiller::sim
