// A chat with a contact that is no buddy: a temporary chat, its source in the bag.
#pragma once

#include "com/Export.h"
#include "hearth/JMData.h"

namespace Util::ChatSession {

// Opens the temporary chat (chat type 2) with the account; the bag tells where it comes from
// ("dwGroupUin" DWORD, "cTempSessionType" and "cCFSource" BYTEs). FALSE when it cannot open.
FOLIO_EXPORT BOOL OpenContactChatSession(DWORD dwUin, IJMData* pData);

}  // namespace Util::ChatSession
