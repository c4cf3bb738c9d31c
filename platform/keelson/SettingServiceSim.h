// Control surface of the user's settings store (IJMSettingService): values by section and key.
#pragma once

#include <optional>
#include <string>

#include "com/ComPtr.h"
#include "com/ComTypes.h"
#include "com/Export.h"
#include "com/Unknown.h"

namespace keelson::sim {

// A new settings service (register it under IJMSettingService's id) over the one store below.
FOLIO_EXPORT CJMComPtr<IUnknown> NewSettingService();
// The stored value, none when never written.
FOLIO_EXPORT std::optional<BOOL> SettingBool(const std::wstring& section, const std::wstring& key);
FOLIO_EXPORT void SetSettingBool(const std::wstring& section, const std::wstring& key, BOOL bValue);
FOLIO_EXPORT void ResetSettings();

}  // namespace keelson::sim
