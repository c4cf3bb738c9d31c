/*
 * Keeps the emulated process list and hands out snapshots of it. CreateToolhelp32Snapshot copies
 * the list under a new handle value, Process32FirstW and Process32NextW walk that copy through
 * Fill, and CloseHandle drops it. The win::sim and win::detail functions read or change the live
 * list, which leaves open snapshots as they were. Everything sits in one table behind one mutex,
 * and the list gets its default content on first use.
 */
#include "win/ToolHelp.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "win/Detail.h"
#include "win/sim.h"

namespace {

struct Snapshot {
    std::vector<win::sim::ProcessInfo> processes;
    // Index of the entry the next Fill call returns; equal to the size once the walk is over.
    std::size_t next = 0;
};

struct ProcessTable {
    std::mutex mu;
    bool initialised = false;
    std::vector<win::sim::ProcessInfo> processes;
    DWORD nextProcessId = 0x1000;
    bool snapshotsFail = false;
    // Handle values are small multiples of 4, so they fit 32 bits.
    DWORD nextHandle = 0x200;
    std::map<DWORD, Snapshot> snapshots;

    // The caller holds `mu`. Does nothing once the list has been filled or set, so an emptied list
    // stays empty.
    void InitLocked() {
        if (initialised) return;
        initialised = true;
        processes = {{GetCurrentProcessId(), 0, L"folio-host.exe"}};
    }
};

ProcessTable& Table() {
    static ProcessTable table;
    return table;
}

// Cuts the handle to 32 bits. INVALID_HANDLE_VALUE becomes 0xFFFFFFFF, which is no multiple of 4
// and so never matches a snapshot.
DWORD HandleValue(HANDLE h) { return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(h)); }

BOOL Fill(HANDLE hSnapshot, PROCESSENTRY32W* pEntry, bool first) {
    if (pEntry == nullptr || pEntry->dwSize < sizeof(PROCESSENTRY32W)) return FALSE;
    ProcessTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    auto it = t.snapshots.find(HandleValue(hSnapshot));
    if (it == t.snapshots.end()) return FALSE;
    Snapshot& snap = it->second;
    // Rewinds, so a snapshot can be walked more than once.
    if (first) snap.next = 0;
    if (snap.next >= snap.processes.size()) return FALSE;
    const win::sim::ProcessInfo& p = snap.processes[snap.next++];
    pEntry->th32ProcessID = p.dwProcessId;
    pEntry->th32ParentProcessID = p.dwParentProcessId;
    // Leaves room for the terminator: a name of 300 characters gives n = 259, and the zero goes to
    // index 259, the last one.
    const std::size_t n = std::min<std::size_t>(p.exeFile.size(), MAX_PATH - 1);
    std::copy_n(p.exeFile.data(), n, pEntry->szExeFile);
    pEntry->szExeFile[n] = L'\0';
    return TRUE;
}

}  // namespace

HANDLE CreateToolhelp32Snapshot(DWORD dwFlags, DWORD /*th32ProcessID*/) {
    if ((dwFlags & TH32CS_SNAPPROCESS) == 0) return INVALID_HANDLE_VALUE;
    ProcessTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    if (t.snapshotsFail) return INVALID_HANDLE_VALUE;
    t.InitLocked();
    const DWORD value = t.nextHandle;
    t.nextHandle += 4;
    // A full copy of the list, so processes started or ended later do not disturb a walk.
    t.snapshots[value] = Snapshot{t.processes, 0};
    return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(value));
}

BOOL Process32FirstW(HANDLE hSnapshot, PROCESSENTRY32W* pEntry) { return Fill(hSnapshot, pEntry, true); }
BOOL Process32NextW(HANDLE hSnapshot, PROCESSENTRY32W* pEntry) { return Fill(hSnapshot, pEntry, false); }

BOOL CloseHandle(HANDLE hObject) {
    {
        ProcessTable& t = Table();
        std::lock_guard<std::mutex> lock(t.mu);
        // The block ends the lock before other handles are tried. The mutex is not recursive, so a
        // call from there back into this table would deadlock if it were still held.
        if (t.snapshots.erase(HandleValue(hObject)) != 0) return TRUE;
    }
    return win::detail::CloseOtherHandle(hObject);
}

namespace win::detail {

bool HasProcess(DWORD dwProcessId) {
    ProcessTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    t.InitLocked();
    return std::any_of(t.processes.begin(), t.processes.end(),
                       [&](const win::sim::ProcessInfo& p) { return p.dwProcessId == dwProcessId; });
}

bool RemoveProcess(DWORD dwProcessId) {
    ProcessTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    t.InitLocked();
    // True only when an entry was removed; an unknown id gives false.
    return std::erase_if(t.processes, [&](const win::sim::ProcessInfo& p) { return p.dwProcessId == dwProcessId; }) != 0;
}

bool ProcessExeFile(DWORD dwProcessId, std::wstring* pExeFile) {
    ProcessTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    t.InitLocked();
    for (const win::sim::ProcessInfo& p : t.processes) {
        if (p.dwProcessId != dwProcessId) continue;
        if (pExeFile != nullptr) *pExeFile = p.exeFile;
        return true;
    }
    return false;
}

}  // namespace win::detail

namespace win::sim {

void SetProcesses(std::vector<ProcessInfo> processes) {
    ProcessTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    // Without this, the next InitLocked would replace the given list with the default one.
    t.initialised = true;
    t.processes = std::move(processes);
}

DWORD StartProcess(const std::wstring& exeFile) {
    ProcessTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    t.InitLocked();
    // Ids count up from 0x1000 and ResetProcesses does not restart them, so an id from before a
    // reset is not handed out again soon after it.
    const DWORD id = t.nextProcessId++;
    t.processes.push_back({id, GetCurrentProcessId(), exeFile});
    return id;
}

void EndProcesses(const std::wstring& exeFile) {
    ProcessTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    t.InitLocked();
    // Ends every process of that name; the comparison is exact, case included.
    std::erase_if(t.processes, [&](const ProcessInfo& p) { return p.exeFile == exeFile; });
}

void ResetProcesses() {
    ProcessTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    // Cleared so that InitLocked rebuilds the default list, the host process alone. Open snapshots
    // and the id and handle counters stay as they are.
    t.initialised = false;
    t.snapshotsFail = false;
    t.InitLocked();
}

void SetSnapshotsFail(bool fail) {
    ProcessTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    t.snapshotsFail = fail;
}

int OpenSnapshotCount() {
    ProcessTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mu);
    return static_cast<int>(t.snapshots.size());
}

}  // namespace win::sim
