// The host's settings store reached with the plug-in core.
#pragma once

#include "com/ComTypes.h"
#include "hearth/JMData.h"

// The stored bag of (name, type), with a reference the caller releases; FALSE (and the out
// pointer untouched) without a core or an entry.
BOOL GetNewRegistryData(LPCWSTR pszName, DWORD dwType, IJMData** ppData);
// Stores the fields of `pData` (the caller keeps it); FALSE without a core or when the store refuses.
BOOL SetNewRegistryData(LPCWSTR pszName, DWORD dwType, IJMData* pData);
