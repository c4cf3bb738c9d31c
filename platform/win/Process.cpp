#include "win/Process.h"

#include <atomic>
#include <map>
#include <mutex>

#include "win/Clock.h"
#include "win/Detail.h"
#include "win/KernelObjects.h"
#include "win/Module.h"
#include "win/ProcessSim.h"

namespace {

struct OpenProcessRecord {
    DWORD processId = 0;
    DWORD access = 0;
};

struct Processes {
    std::mutex mu;
    std::map<DWORD, OpenProcessRecord> handles;  // by handle value
    DWORD nextHandle = 0x00700000;
    std::map<DWORD, DWORD> exitCodes;
};

Processes& TheProcesses() {
    static auto* processes = new Processes;
    return *processes;
}

DWORD ValueOf(HANDLE h) { return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(h)); }

}  // namespace

HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL /*bInheritHandle*/, DWORD dwProcessId) {
    if (!win::detail::HasProcess(dwProcessId)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Processes& p = TheProcesses();
    std::lock_guard<std::mutex> lock(p.mu);
    const DWORD value = p.nextHandle;
    p.nextHandle += 4;
    p.handles[value] = OpenProcessRecord{dwProcessId, dwDesiredAccess};
    return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(value));
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
    DWORD processId = 0;
    {
        Processes& p = TheProcesses();
        std::lock_guard<std::mutex> lock(p.mu);
        auto it = p.handles.find(ValueOf(hProcess));
        if (it == p.handles.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if ((it->second.access & PROCESS_TERMINATE) == 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        processId = it->second.processId;
    }
    // This process is only marked: the emulated machine does not end itself.
    if (processId != GetCurrentProcessId()) {
        if (!win::detail::RemoveProcess(processId)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        win::detail::DestroyWindowsOfProcess(processId);
    }
    Processes& p = TheProcesses();
    std::lock_guard<std::mutex> lock(p.mu);
    p.exitCodes[processId] = uExitCode;
    return TRUE;
}

namespace {

constexpr UINT_PTR kCurrentThreadPseudoHandle = static_cast<UINT_PTR>(-2);
std::atomic<DWORD> g_dwThreadBusyPercent{10};

void PutFileTime(FILETIME* pTime, ULONGLONG u64Value) {
    if (pTime == nullptr) return;
    pTime->dwLowDateTime = static_cast<DWORD>(u64Value);
    pTime->dwHighDateTime = static_cast<DWORD>(u64Value >> 32);
}

}  // namespace

HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(kCurrentThreadPseudoHandle); }

BOOL GetThreadTimes(HANDLE hThread, FILETIME* pCreationTime, FILETIME* pExitTime, FILETIME* pKernelTime,
                    FILETIME* pUserTime) {
    if (hThread != GetCurrentThread() || pCreationTime == nullptr || pExitTime == nullptr || pKernelTime == nullptr ||
        pUserTime == nullptr)
        return FALSE;
    const ULONGLONG u64Busy = win::CurrentClock().MonotonicUs() * 10 * g_dwThreadBusyPercent.load() / 100;
    PutFileTime(pCreationTime, 0);
    PutFileTime(pExitTime, 0);
    PutFileTime(pKernelTime, 0);
    PutFileTime(pUserTime, u64Busy);
    return TRUE;
}

namespace win::detail {

bool OpenProcessOf(HANDLE hProcess, DWORD* pdwProcessId, DWORD* pdwAccess) {
    Processes& p = TheProcesses();
    std::lock_guard<std::mutex> lock(p.mu);
    auto it = p.handles.find(ValueOf(hProcess));
    if (it == p.handles.end()) return false;
    if (pdwProcessId != nullptr) *pdwProcessId = it->second.processId;
    if (pdwAccess != nullptr) *pdwAccess = it->second.access;
    return true;
}

BOOL CloseOtherHandle(HANDLE hObject) {
    {
        Processes& p = TheProcesses();
        std::lock_guard<std::mutex> lock(p.mu);
        if (p.handles.erase(ValueOf(hObject)) != 0) return TRUE;
    }
    return CloseKernelHandle(hObject) ? TRUE : FALSE;
}

}  // namespace win::detail

namespace win::sim {

std::optional<DWORD> ProcessExitCode(DWORD dwProcessId) {
    Processes& p = TheProcesses();
    std::lock_guard<std::mutex> lock(p.mu);
    auto it = p.exitCodes.find(dwProcessId);
    if (it == p.exitCodes.end()) return std::nullopt;
    return it->second;
}

int OpenProcessHandleCount() {
    Processes& p = TheProcesses();
    std::lock_guard<std::mutex> lock(p.mu);
    return static_cast<int>(p.handles.size());
}

void SetThreadBusyPercent(DWORD dwPercent) { g_dwThreadBusyPercent = dwPercent > 100 ? 100 : dwPercent; }

void ClearProcessExits() {
    Processes& p = TheProcesses();
    std::lock_guard<std::mutex> lock(p.mu);
    p.exitCodes.clear();
}

}  // namespace win::sim
