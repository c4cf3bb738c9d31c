// Registry reads of the emulated platform: open a key, read a value by name or list its values
// in order. Key paths and value names are compared without regard to case; the keys and
// values are what the control surface set (win/RegistrySim.h). Sizes are in bytes of the
// caller's buffer; a text value is stored with its terminating zero.
#pragma once

#include "com/Export.h"
#include "win/WinError.h"
#include "win/WinTypes.h"

using HKEY = struct HKEY__*;
using REGSAM = DWORD;
using LSTATUS = LONG;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_READ = 0x20019;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// ERROR_FILE_NOT_FOUND for a key that does not exist.
FOLIO_EXPORT LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR pszSubKey, DWORD ulOptions, REGSAM samDesired, HKEY* phkResult);
FOLIO_EXPORT LSTATUS RegCloseKey(HKEY hKey);
// The value's type and data; without a data buffer only its size; ERROR_MORE_DATA (with the
// size needed in *pcbData) when the buffer is too small; ERROR_FILE_NOT_FOUND without the value.
FOLIO_EXPORT LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR pszValueName, DWORD* pReserved, DWORD* pdwType, BYTE* pData,
                                      DWORD* pcbData);
// The value at `dwIndex` (in the order set): its name (cchName in characters, without the
// zero on return), type and data as RegQueryValueExW; ERROR_NO_MORE_ITEMS past the last one.
FOLIO_EXPORT LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR pszValueName, DWORD* pcchValueName,
                                   DWORD* pReserved, DWORD* pdwType, BYTE* pData, DWORD* pcbData);
