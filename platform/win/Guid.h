// New unique identifiers, from the process's one GUID source.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

// A new identifier: random (version 4) unless a test has set a source. S_OK; E_POINTER for null.
FOLIO_EXPORT HRESULT CoCreateGuid(GUID* pguid);
