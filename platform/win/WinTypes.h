// The Windows subset the plug-in uses: handles, geometry, threads, locks and clocks.
#pragma once

#include <atomic>
#include <mutex>

#include "com/ComTypes.h"

// Handles of the emulated platform are 32-bit values by construction.
using HANDLE = void*;
using HWND = struct HWND__*;
using HINSTANCE = struct HINSTANCE__*;
using HMODULE = HINSTANCE;
using HMONITOR = struct HMONITOR__*;

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct LARGE_INTEGER {
    LONGLONG QuadPart;
};

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

// A recursive lock, as Windows' critical section.
struct CRITICAL_SECTION {
    std::recursive_mutex* impl = nullptr;
};

BOOL InitializeCriticalSectionAndSpinCount(CRITICAL_SECTION* cs, DWORD spin);
void InitializeCriticalSection(CRITICAL_SECTION* cs);
void EnterCriticalSection(CRITICAL_SECTION* cs);
void LeaveCriticalSection(CRITICAL_SECTION* cs);
void DeleteCriticalSection(CRITICAL_SECTION* cs);

LONG InterlockedIncrement(LONG volatile* p);
LONG InterlockedDecrement(LONG volatile* p);
LONG InterlockedExchange(LONG volatile* p, LONG v);
LONG InterlockedCompareExchange(LONG volatile* p, LONG exchange, LONG comparand);

DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

// Clocks: all read the process clock (win/Clock.h), so a manual clock moves them together.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* freq);
void GetSystemTimeAsFileTime(FILETIME* ft);

using LCID = DWORD;
LCID GetThreadLocale();
BOOL SetThreadLocale(LCID locale);
LCID GetSystemDefaultLCID();
