// Control surface of the emulated registry: the keys and values the machine holds, and every
// key opened with the access asked for.
#pragma once

#include <string>
#include <vector>

#include "com/Export.h"
#include "win/WinReg.h"

namespace win::sim {

// Creates the key when needed and sets the value (an empty name is the key's default value);
// values keep the order they were first set in.
FOLIO_EXPORT void SetRegistryString(HKEY hRoot, const std::wstring& key, const std::wstring& name,
                                    const std::wstring& text);
// A value of any type with exactly these bytes (a text need not end in a zero).
FOLIO_EXPORT void SetRegistryBytes(HKEY hRoot, const std::wstring& key, const std::wstring& name, DWORD dwType,
                                   std::vector<BYTE> data);
FOLIO_EXPORT void SetRegistryDword(HKEY hRoot, const std::wstring& key, const std::wstring& name, DWORD value);
// Removes the key with its values (not its sub-keys).
FOLIO_EXPORT void RemoveRegistryKey(HKEY hRoot, const std::wstring& key);
// Forgets every key and every open record.
FOLIO_EXPORT void ClearRegistry();

struct RegistryOpen {
    HKEY hRoot = nullptr;
    std::wstring key;
    REGSAM samDesired = 0;
    bool bFound = false;
};
// Every RegOpenKeyExW since the last clear, in order.
FOLIO_EXPORT std::vector<RegistryOpen> RegistryOpens();
// Keys opened and not closed yet.
FOLIO_EXPORT int OpenRegistryKeyCount();

}  // namespace win::sim
