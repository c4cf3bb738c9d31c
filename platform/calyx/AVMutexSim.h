// Control surface of the audio/video mutual exclusion: the service the host registers, where
// tests see which keys the plug-in registered and with which texts, and the process's table
// of who holds the devices.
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

// Who holds the devices now (at most one), with the text shown for its key.
struct AVMutexHolder {
    GUID key = GUID_NULL;
    std::wstring text;
};
FOLIO_EXPORT std::vector<AVMutexHolder> MutexHolders();
// Another feature takes the devices under `key`, shown as `pszText` (replacing the key's text).
FOLIO_EXPORT void HoldMutex(REFGUID key, LPCWSTR pszText);

// Every request made through Calyx::Mutex::Submit, in order, with its result.
struct AVMutexSubmit {
    GUID key = GUID_NULL;
    DWORD dwOperation = 0;
    LONG nResult = 0;
};
FOLIO_EXPORT std::vector<AVMutexSubmit> MutexSubmits();
// Nobody holds, no key has a text, no request is remembered.
FOLIO_EXPORT void ResetMutex();

}  // namespace calyx::sim
