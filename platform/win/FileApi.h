// Files of the emulated platform over the machine's real files: handles, reads and writes,
// the file pointer, deletion, wildcard searches, file mappings, temporary file names and the
// debugger output. Paths are plain paths of the machine ('\\' is read as '/'); host paths
// with an alias are resolved by the host (FS::ConvertToPureFile) before they get here.
#pragma once

#include "com/Export.h"
#include "win/Module.h"
#include "win/ToolHelp.h"  // CloseHandle, MAX_PATH, INVALID_HANDLE_VALUE
#include "win/WinError.h"
#include "win/WinTypes.h"

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD GENERIC_ALL = 0x10000000;
constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
constexpr DWORD PAGE_READWRITE = 0x04;
constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};

// INVALID_HANDLE_VALUE on failure (GetLastError tells why). Sharing is not enforced.
FOLIO_EXPORT HANDLE CreateFileW(LPCWSTR pszPath, DWORD dwDesiredAccess, DWORD dwShareMode, void* lpSecurityAttributes,
                                DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
FOLIO_EXPORT BOOL ReadFile(HANDLE hFile, LPVOID pBuffer, DWORD dwToRead, DWORD* pdwRead, void* lpOverlapped);
// A write that the control surface cuts short (win/FileSim.h) writes what fits, stores that
// count and fails with ERROR_DISK_FULL.
FOLIO_EXPORT BOOL WriteFile(HANDLE hFile, LPCVOID pBuffer, DWORD dwToWrite, DWORD* pdwWritten, void* lpOverlapped);
FOLIO_EXPORT DWORD SetFilePointer(HANDLE hFile, LONG lDistance, LONG* plDistanceHigh, DWORD dwMoveMethod);
FOLIO_EXPORT BOOL SetEndOfFile(HANDLE hFile);
FOLIO_EXPORT DWORD GetFileSize(HANDLE hFile, DWORD* pdwSizeHigh);
FOLIO_EXPORT BOOL DeleteFileW(LPCWSTR pszPath);
FOLIO_EXPORT BOOL CreateDirectoryW(LPCWSTR pszPath, void* lpSecurityAttributes);
FOLIO_EXPORT DWORD GetFileAttributesW(LPCWSTR pszPath);
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// A search of one folder ("folder\\*.jpg": '*' and '?' in the last part, without regard to
// case); the entries come sorted by name without regard to case, "." and ".." left out.
FOLIO_EXPORT HANDLE FindFirstFileW(LPCWSTR pszPattern, WIN32_FIND_DATAW* pData);
FOLIO_EXPORT BOOL FindNextFileW(HANDLE hFind, WIN32_FIND_DATAW* pData);
FOLIO_EXPORT BOOL FindClose(HANDLE hFind);

// A mapping of an open file; a size of 0 maps the file as long as it is. Null on failure.
// With INVALID_HANDLE_VALUE: zeroed memory of that size backed by the paging file, shared by
// name while a handle or a view of it is open; a name in use gives the existing memory with
// GetLastError() == ERROR_ALREADY_EXISTS (the size asked for is then ignored).
FOLIO_EXPORT HANDLE CreateFileMappingW(HANDLE hFile, void* lpAttributes, DWORD flProtect, DWORD dwMaximumSizeHigh,
                                       DWORD dwMaximumSizeLow, LPCWSTR pszName);
// A view of the whole mapping (offsets must be 0; 0 bytes means all). Null on failure.
FOLIO_EXPORT LPVOID MapViewOfFile(HANDLE hMapping, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                                  DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap);
FOLIO_EXPORT BOOL UnmapViewOfFile(LPCVOID pBaseAddress);

// Makes an empty file "<folder>\\<prefix><hex>.TMP" with a number not in use (uUnique 0) and
// writes its path (at most MAX_PATH characters with the zero); the number, or 0 on failure.
FOLIO_EXPORT UINT GetTempFileNameW(LPCWSTR pszFolder, LPCWSTR pszPrefix, UINT uUnique, LPWSTR pszTempFileName);

// Text for the debugger; captured for win/FileSim.h.
FOLIO_EXPORT void OutputDebugStringW(LPCWSTR pszText);
