#include "win/Process.h"

#include <atomic>
#include <cwctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <map>
#include <mutex>

#include "win/Clock.h"
#include "win/Detail.h"
#include "win/KernelObjects.h"
#include "win/Module.h"
#include "win/ProcessSim.h"
#include "win/sim.h"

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
    std::vector<win::sim::CreateProcessCall> created;
    std::map<std::wstring, std::function<void(DWORD)>> programs;  // by lower-case path
};

Processes& TheProcesses() {
    static auto* processes = new Processes;
    return *processes;
}

DWORD ValueOf(HANDLE h) { return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(h)); }

std::wstring LowerPath(std::wstring path) {
    for (wchar_t& c : path) c = static_cast<wchar_t>(std::towlower(c));
    return path;
}

// The executable a command line names: its first word, or the quoted text at its start.
std::wstring FirstWord(const std::wstring& commandLine) {
    if (!commandLine.empty() && commandLine[0] == L'"') {
        const std::size_t end = commandLine.find(L'"', 1);
        return commandLine.substr(1, end == std::wstring::npos ? std::wstring::npos : end - 1);
    }
    return commandLine.substr(0, commandLine.find(L' '));
}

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

BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine, void*, void*, BOOL bInheritHandles,
                    DWORD dwCreationFlags, void*, LPCWSTR, STARTUPINFOW* lpStartupInfo,
                    PROCESS_INFORMATION* lpProcessInformation) {
    win::sim::CreateProcessCall call;
    if (lpApplicationName != nullptr) call.applicationName = lpApplicationName;
    if (lpCommandLine != nullptr) call.commandLine = lpCommandLine;
    call.bInheritHandles = bInheritHandles;
    call.dwCreationFlags = dwCreationFlags;
    if (lpStartupInfo != nullptr) {
        call.dwStartupFlags = lpStartupInfo->dwFlags;
        call.wShowWindow = lpStartupInfo->wShowWindow;
    }
    const std::wstring exe = lpApplicationName != nullptr ? call.applicationName : FirstWord(call.commandLine);
    std::function<void(DWORD)> start;
    {
        Processes& p = TheProcesses();
        std::lock_guard<std::mutex> lock(p.mu);
        if (auto it = p.programs.find(LowerPath(exe)); it != p.programs.end()) start = it->second;
    }
    if (!start || lpProcessInformation == nullptr) {
        Processes& p = TheProcesses();
        std::lock_guard<std::mutex> lock(p.mu);
        p.created.push_back(call);
        SetLastError(start ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    const std::size_t slash = exe.find_last_of(L"\\/");
    call.dwProcessId = win::sim::StartProcess(slash == std::wstring::npos ? exe : exe.substr(slash + 1));
    lpProcessInformation->hProcess = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, call.dwProcessId);
    lpProcessInformation->hThread = OpenProcess(0, FALSE, call.dwProcessId);
    lpProcessInformation->dwProcessId = call.dwProcessId;
    lpProcessInformation->dwThreadId = call.dwProcessId + 1;
    {
        Processes& p = TheProcesses();
        std::lock_guard<std::mutex> lock(p.mu);
        p.created.push_back(call);
    }
    start(call.dwProcessId);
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

std::vector<CreateProcessCall> CreateProcessCalls() {
    Processes& p = TheProcesses();
    std::lock_guard<std::mutex> lock(p.mu);
    return p.created;
}

void RegisterProgram(const std::wstring& path, std::function<void(DWORD dwProcessId)> start) {
    Processes& p = TheProcesses();
    std::lock_guard<std::mutex> lock(p.mu);
    if (start) p.programs[LowerPath(path)] = std::move(start);
    else p.programs.erase(LowerPath(path));
}

void ResetCreatedProcesses() {
    Processes& p = TheProcesses();
    std::lock_guard<std::mutex> lock(p.mu);
    p.created.clear();
    p.programs.clear();
}

void ClearProcessExits() {
    Processes& p = TheProcesses();
    std::lock_guard<std::mutex> lock(p.mu);
    p.exitCodes.clear();
}

}  // namespace win::sim
