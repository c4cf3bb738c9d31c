// Threads of the emulated platform: real threads that can be created suspended, suspend
// themselves, be resumed through any handle to them and be waited for.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID lpParameter);

constexpr DWORD CREATE_SUSPENDED = 0x00000004;
constexpr DWORD THREAD_SUSPEND_RESUME = 0x0002;
constexpr DWORD THREAD_ALL_ACCESS = 0x001FFFFF;
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// A new thread running `pfnStart(lpParameter)`; with CREATE_SUSPENDED it waits for its first
// ResumeThread. Null when the thread cannot be made (win/ThreadSim.h can refuse it).
FOLIO_EXPORT HANDLE CreateThread(void* lpThreadAttributes, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE pfnStart,
                                 LPVOID lpParameter, DWORD dwCreationFlags, DWORD* pdwThreadId);
// Another handle to a running thread of this process, by id; null when no such thread runs.
FOLIO_EXPORT HANDLE OpenThread(DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwThreadId);
// Suspends the thread; only the calling thread itself can be suspended here (a thread of the
// machine cannot be stopped from outside). Returns the previous suspend count, or
// 0xFFFFFFFF for another thread or a handle that is no thread.
FOLIO_EXPORT DWORD SuspendThread(HANDLE hThread);
// Lowers the suspend count; at 0 the thread goes on. The previous count, or 0xFFFFFFFF.
FOLIO_EXPORT DWORD ResumeThread(HANDLE hThread);
// Waits until the thread of the handle has ended or the time is over: WAIT_OBJECT_0,
// WAIT_TIMEOUT, or WAIT_FAILED for a handle that is no thread. Real time, not the clock.
FOLIO_EXPORT DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
// Sleeps for real time.
FOLIO_EXPORT void Sleep(DWORD dwMilliseconds);
