// Opening an address in the client's own browser window.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Util::URL {

// Opens `pszUrl`; `nModifyLevel` says how much of the address the client may add to, `pszFrom`
// names the caller. TRUE when it was opened.
FOLIO_EXPORT BOOL OpenUrlInIM(LPCWSTR pszUrl, INT nModifyLevel, LPCWSTR pszFrom);

}  // namespace Util::URL
