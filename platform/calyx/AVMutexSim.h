// Control surface of the audio/video mutual-exclusion service: the host registers one, and
// tests see which keys the plug-in registered at it and with which texts.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Unknown.h"

namespace calyx::sim {

// One registered key, as the last registration or rename left it.
struct AVMutexKey {
    GUID key = GUID_NULL;
    std::wstring text;
    DWORD dwLevel = 0;
    DWORD dwReserved = 0;
    int registrations = 0;  // how often the key was registered
    int renames = 0;
};

// A new mutual-exclusion service for the host core (register it under IAVMutexService's id).
FOLIO_EXPORT CJMComPtr<IUnknown> NewAVMutexService();
// The keys registered at `service` (one made by NewAVMutexService), in the order of their
// first registration; empty for any other object.
FOLIO_EXPORT std::vector<AVMutexKey> RegisteredMutexKeys(IUnknown* service);

}  // namespace calyx::sim
