// What names a running program on the emulated platform: a process's image file in device
// form (psapi), the drive letters' devices, and the version resources of program files.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

constexpr DWORD PROCESS_VM_READ = 0x0010;

// The process's image file as a device path ("\Device\HarddiskVolume1\Programs\editor.exe"),
// cut to nSize - 1 characters; its length, 0 for a handle not opened with
// PROCESS_QUERY_INFORMATION.
FOLIO_EXPORT DWORD GetProcessImageFileNameW(HANDLE hProcess, LPWSTR pszImageFileName, DWORD nSize);
constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000;
// The process's image file in Win32 form ("C:\Programs\editor.exe"), through the drives'
// devices; *pdwSize holds the buffer's characters and gets the length. FALSE for a handle not
// opened with PROCESS_QUERY_INFORMATION or a buffer too small (ERROR_INSUFFICIENT_BUFFER).
FOLIO_EXPORT BOOL QueryFullProcessImageNameW(HANDLE hProcess, DWORD dwFlags, LPWSTR pszExeName, DWORD* pdwSize);
// The device of a drive ("C:"), as a list ended by two terminators; the characters stored, 0
// (ERROR_FILE_NOT_FOUND) for a drive that is not there, or ERROR_INSUFFICIENT_BUFFER.
FOLIO_EXPORT DWORD QueryDosDeviceW(LPCWSTR pszDeviceName, LPWSTR pszTargetPath, DWORD ucchMax);

// The version resource of a file: its size (0 for a file without one), then its bytes. A path
// from the root without a drive ("\Programs\editor.exe") is on the current drive, C:.
FOLIO_EXPORT DWORD GetFileVersionInfoSizeW(LPCWSTR pszFileName, DWORD* pdwHandle);
FOLIO_EXPORT BOOL GetFileVersionInfoW(LPCWSTR pszFileName, DWORD dwHandle, DWORD dwLen, LPVOID pData);
// A value of the resource: "\VarFileInfo\Translation" (its language and code-page pairs, a WORD
// each, *puLen in bytes) or "\StringFileInfo\<language><code page>\<name>" in hex (a text,
// *puLen in characters with the terminator). FALSE when the resource has none.
FOLIO_EXPORT BOOL VerQueryValueW(LPCVOID pBlock, LPCWSTR pszSubBlock, LPVOID* ppBuffer, UINT* puLen);
