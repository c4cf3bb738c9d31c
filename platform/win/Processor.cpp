#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "win/Detail.h"
#include "win/Module.h"
#include "win/ProcessorSim.h"

namespace {

constexpr ULONG_PTR kCpuIdFlag = 1u << 21;

struct Processor {
    std::mutex mu;
    std::vector<BYTE> records;
    DWORD error = 0;
    bool cpuId = true;
    std::map<std::pair<DWORD, DWORD>, std::array<DWORD, 4>> leaves;
    DWORD major = 10;
    DWORD minor = 0;

    Processor() { ResetLocked(); }
    void ResetLocked() {
        records.clear();
        for (DWORD core = 0; core < 4; ++core) {
            const std::vector<BYTE> r = win::sim::ProcessorRecordBytes(3u << (2 * core), RelationProcessorCore);
            records.insert(records.end(), r.begin(), r.end());
        }
        error = 0;
        cpuId = true;
        leaves.clear();
        leaves[{0, 0}] = {7, 0x756E6547, 0x6C65746E, 0x49656E69};
        leaves[{1, 0}] = {0x000906EA, 0, (1u << 27) | (1u << 28), (1u << 23) | (1u << 25) | (1u << 26)};
        leaves[{7, 0}] = {0, 1u << 5, 0, 0};
        major = 10;
        minor = 0;
    }
};

Processor& TheProcessor() {
    static auto* processor = new Processor;
    return *processor;
}

thread_local ULONG_PTR t_flags = 0x202;

}  // namespace

namespace win::detail {

BOOL GetLogicalProcessorInformation(SYSTEM_LOGICAL_PROCESSOR_INFORMATION* pBuffer, DWORD* pdwReturnedLength) {
    if (pdwReturnedLength == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Processor& p = TheProcessor();
    std::lock_guard<std::mutex> lock(p.mu);
    if (p.error != 0) {
        SetLastError(p.error);
        return FALSE;
    }
    const DWORD needed = static_cast<DWORD>(p.records.size());
    if (*pdwReturnedLength < needed || (pBuffer == nullptr && needed != 0)) {
        *pdwReturnedLength = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    if (needed != 0) std::memcpy(pBuffer, p.records.data(), needed);
    *pdwReturnedLength = needed;
    return TRUE;
}

}  // namespace win::detail

void CpuIdEx(int regs[4], int nLeaf, int nSubLeaf) {
    if (regs == nullptr) return;
    Processor& p = TheProcessor();
    std::lock_guard<std::mutex> lock(p.mu);
    std::array<DWORD, 4> answer{};
    if (auto it = p.leaves.find({static_cast<DWORD>(nLeaf), static_cast<DWORD>(nSubLeaf)}); it != p.leaves.end())
        answer = it->second;
    for (int i = 0; i < 4; ++i) regs[i] = static_cast<int>(answer[static_cast<std::size_t>(i)]);
}

ULONG_PTR ReadFlagsRegister() { return t_flags; }

void WriteFlagsRegister(ULONG_PTR flags) {
    bool cpuId = false;
    {
        Processor& p = TheProcessor();
        std::lock_guard<std::mutex> lock(p.mu);
        cpuId = p.cpuId;
    }
    if (!cpuId) flags = (flags & ~kCpuIdFlag) | (t_flags & kCpuIdFlag);
    t_flags = flags;
}

BOOL GetVersionExW(OSVERSIONINFOW* pInfo) {
    if (pInfo == nullptr || pInfo->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) return FALSE;
    OSVersion::GetVersionID(&pInfo->dwMajorVersion, &pInfo->dwMinorVersion);
    pInfo->dwBuildNumber = 0;
    pInfo->dwPlatformId = 2;
    pInfo->szCSDVersion[0] = L'\0';
    return TRUE;
}

namespace OSVersion {

BOOL GetVersionID(DWORD* pdwMajor, DWORD* pdwMinor) {
    Processor& p = TheProcessor();
    std::lock_guard<std::mutex> lock(p.mu);
    if (pdwMajor != nullptr) *pdwMajor = p.major;
    if (pdwMinor != nullptr) *pdwMinor = p.minor;
    return TRUE;
}

}  // namespace OSVersion

namespace win::sim {

void SetLogicalProcessorBytes(std::vector<BYTE> bytes) {
    Processor& p = TheProcessor();
    std::lock_guard<std::mutex> lock(p.mu);
    p.records = std::move(bytes);
}

std::vector<BYTE> ProcessorRecordBytes(DWORD dwMask, DWORD dwRelationship) {
    std::vector<BYTE> bytes(sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION), 0);
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<BYTE>(dwMask >> (8 * i));
        bytes[static_cast<std::size_t>(4 + i)] = static_cast<BYTE>(dwRelationship >> (8 * i));
    }
    return bytes;
}

void SetLogicalProcessorError(DWORD dwError) {
    Processor& p = TheProcessor();
    std::lock_guard<std::mutex> lock(p.mu);
    p.error = dwError;
}

void SetCpuIdSupported(bool supported) {
    Processor& p = TheProcessor();
    std::lock_guard<std::mutex> lock(p.mu);
    p.cpuId = supported;
}

void SetCpuIdLeaf(DWORD dwLeaf, DWORD dwSubLeaf, std::array<DWORD, 4> regs) {
    Processor& p = TheProcessor();
    std::lock_guard<std::mutex> lock(p.mu);
    p.leaves[{dwLeaf, dwSubLeaf}] = regs;
}

void ClearCpuIdLeaves() {
    Processor& p = TheProcessor();
    std::lock_guard<std::mutex> lock(p.mu);
    p.leaves.clear();
}

void SetOSVersion(DWORD dwMajor, DWORD dwMinor) {
    Processor& p = TheProcessor();
    std::lock_guard<std::mutex> lock(p.mu);
    p.major = dwMajor;
    p.minor = dwMinor;
}

void ResetProcessor() {
    Processor& p = TheProcessor();
    std::lock_guard<std::mutex> lock(p.mu);
    p.ResetLocked();
}

}  // namespace win::sim
