// The system error codes of the emulated platform (GetLastError, registry results).
#pragma once

#include "com/ComTypes.h"

// The registry functions return these codes directly as a signed LSTATUS, not through
// GetLastError. The values are small and positive, so comparing them across signedness holds.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_MORE_DATA = 234;
// Ends a RegEnumValueW loop, unlike ERROR_MORE_DATA, which asks for a larger buffer.
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
