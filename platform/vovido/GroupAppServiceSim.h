// Control surface of the group-application service and the sidebar's display services:
// ready service objects for the host core, the world they answer from and the calls made.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"

namespace vovido::sim {

// The service and its notifier; each call of the notifier is recorded as text, such as
// "NotifySidebar(1, 1, 1, 1)".
FOLIO_EXPORT CJMComPtr<IUnknown> NewGroupAppService();
FOLIO_EXPORT std::vector<std::string> GroupAppNotices();

// The display services: the flags they report (default 1) and the folded accounts.
FOLIO_EXPORT CJMComPtr<IUnknown> NewSidebarDisplayFlagService();
FOLIO_EXPORT CJMComPtr<IUnknown> NewSidebarFoldService();
FOLIO_EXPORT void SetSidebarDisplayFlags(DWORD dwFlags);
FOLIO_EXPORT void SetSidebarFolded(DWORD dwUin, bool folded);

// Forgets the calls and settings.
FOLIO_EXPORT void ResetGroupAppService();

}  // namespace vovido::sim
