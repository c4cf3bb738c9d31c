// Whether an account is online, as the contact library knows it.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Util::Contact {

// TRUE while the account is online; FALSE for account 0.
FOLIO_EXPORT BOOL IsOnline(DWORD dwUin);

}  // namespace Util::Contact
