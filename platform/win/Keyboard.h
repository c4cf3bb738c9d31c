// The keyboard's state as the UI thread sees it, and the long form of a file path.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

constexpr int VK_RETURN = 0x0D;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;

// The high bit set while the key is down.
FOLIO_EXPORT SHORT GetKeyState(int nVirtKey);
// Copies the long form of the path (here: the path itself) into the buffer of dwChars
// characters; the length written, or the size needed (with the terminator) when it does not
// fit; 0 for a null or empty path.
FOLIO_EXPORT DWORD GetLongPathNameW(LPCWSTR pszShort, LPWSTR pszLong, DWORD dwChars);

namespace win::sim {

// Holds the key down (or lets it go).
FOLIO_EXPORT void SetKeyDown(int nVirtKey, bool bDown);
FOLIO_EXPORT void ReleaseAllKeys();

}  // namespace win::sim
