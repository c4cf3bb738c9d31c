// The host's settings store of the signed-in user: property bags by entry name and type.
#pragma once

#include "com/Export.h"
#include "hearth/JMCore.h"
#include "hearth/JMData.h"

namespace NewRegistry {

// A copy of the stored bag of (name, type), with one reference for the caller. FALSE, and the
// out pointer untouched, without a core or a name, or when the store has no such entry.
FOLIO_EXPORT BOOL GetRegistryData(IJMCore* pCore, LPCWSTR pszName, DWORD dwType, IJMData** ppData);
// Stores a copy of `pData` (its fields as they stand) under (name, type), replacing the entry.
// FALSE without a core, a name or a bag, or when the store refuses.
FOLIO_EXPORT BOOL SetRegistryData(IJMCore* pCore, LPCWSTR pszName, DWORD dwType, IJMData* pData);

}  // namespace NewRegistry
