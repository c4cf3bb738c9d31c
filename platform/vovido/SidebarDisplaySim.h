// Control surface of the sidebar's display services: ready service objects for the host core
// and the world they answer from.
#pragma once

#include "com/ComPtr.h"
#include "com/Export.h"

namespace vovido::sim {

// The display services: the flags they report (default 1) and the folded accounts.
FOLIO_EXPORT CJMComPtr<IUnknown> NewSidebarDisplayFlagService();
FOLIO_EXPORT CJMComPtr<IUnknown> NewSidebarFoldService();
FOLIO_EXPORT void SetSidebarDisplayFlags(DWORD dwFlags);
FOLIO_EXPORT void SetSidebarFolded(DWORD dwUin, bool folded);

// Back to the flags 1 and no folded account.
FOLIO_EXPORT void ResetSidebarDisplay();

}  // namespace vovido::sim
