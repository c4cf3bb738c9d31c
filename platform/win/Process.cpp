#include "win/Process.h"

#include <map>
#include <mutex>

#include "win/Detail.h"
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

namespace win::detail {

BOOL CloseOtherHandle(HANDLE hObject) {
    Processes& p = TheProcesses();
    std::lock_guard<std::mutex> lock(p.mu);
    return p.handles.erase(ValueOf(hObject)) != 0 ? TRUE : FALSE;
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

void ClearProcessExits() {
    Processes& p = TheProcesses();
    std::lock_guard<std::mutex> lock(p.mu);
    p.exitCodes.clear();
}

}  // namespace win::sim
