// Control surface of the discussion pages: which pages exist, and the calls the manager took.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"

namespace tiller::sim {

// A new page service (register it under IDiscussPageService's id).
FOLIO_EXPORT CJMComPtr<IUnknown> NewDiscussPageService();
// The page of (kind, key) exists from now on: AttachPage docks a frame named "HistoryPage" into
// the control given.
FOLIO_EXPORT void SetDiscussPage(const std::wstring& kind, const std::wstring& key, bool exists);
// "QueryPage discuss 40001", "AttachPage discuss 40001", "DetachPage ...", "ClosePage ...".
FOLIO_EXPORT std::vector<std::string> DiscussPageCalls();
FOLIO_EXPORT void ResetDiscussPages();

}  // namespace tiller::sim
