// Control surface of the user's signature and the host's language.
#pragma once

#include <string>

#include "com/Export.h"
#include "com/ComTypes.h"

namespace keelson::sim {

FOLIO_EXPORT void SetValueAddedSign(const std::wstring& sign);
FOLIO_EXPORT void SetLCID(DWORD dwLcid);

}  // namespace keelson::sim
