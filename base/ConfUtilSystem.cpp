// The machine checks before a share and the machine description of the quality reports.
#include "base/ConfUtilSystem.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/ChatTip.h"
#include "calyx/VideoUtil.h"
#include "win/Module.h"
#include "win/SysInfo.h"
#include "win/WinReg.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfUtil";

// The video size the machine is rated for before a share.
constexpr int kRateWidth = 320;
constexpr int kRateHeight = 240;
// The low-quality tip: kind 2, shown for 3 seconds.
constexpr INT kTipKind = 2;
constexpr INT kTipShowMs = 3000;

constexpr LPCWSTR kCpuKey = L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
constexpr LPCWSTR kWindowsKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion";
constexpr REGSAM kReadAccess = KEY_READ;  // 0x20019
// Text buffers: 130 characters for the processor name (260 bytes of UTF-16), 1024 for Windows'.
constexpr std::size_t kCpuNameChars = 130;
constexpr std::size_t kProductNameChars = 1024;

// One record of the processor description: a 32-bit mask, a 32-bit relationship, 16 bytes.
constexpr std::size_t kProcessorRecordBytes = 24;
constexpr std::size_t kRelationshipOffset = 4;

constexpr ULONG_PTR kCpuIdFlag = 1u << 21;

// Shared by both public checks, which differ in their log text alone. pszLogFormat must hold
// exactly one %d, for the level.
BOOL CheckMachineForShare(const tagConfSessionID& sessionID, LPCWSTR pszLogFormat) {
    const int nCPULevel = Util::Video::GetCPULevel(kRateWidth, kRateHeight);
    FOLIO_AVLOG(2, kTag, pszLogFormat, nCPULevel);
    // The limit itself passes: level 15 is accepted, while 14 writes the tip into the session's
    // chat and refuses.
    if (nCPULevel >= ConfUtil::kMinShareCPULevel) return TRUE;
    const CJMStringW strText = LoadPluginString(L"Conference_LowQualityPC_ErrorText");
    Util::Calyx::WriteBlueTipEx(sessionID.dwUin, sessionID.GetChatType(), strText.GetString(), kTipKind, kTipShowMs,
                                L"", GUID_NULL, 1);
    return FALSE;
}

// The text value of a registry key, read into a buffer of `nChars` characters (the value is
// cut there and always ends with its zero); TRUE when the key opens. The output is set only
// when the value was read.
BOOL ReadRegistryText(HKEY hRoot, LPCWSTR pszKey, LPCWSTR pszValue, std::size_t nChars, CJMStringW* pstrText) {
    // Nothing has to be released when the open fails, so this is the one early exit; the later
    // paths all reach RegCloseKey.
    HKEY hKey = nullptr;
    if (RegOpenKeyExW(hRoot, pszKey, 0, kReadAccess, &hKey) != ERROR_SUCCESS) return FALSE;
    // nChars must be at least 1, because one place is kept for the closing zero and nChars - 1
    // would wrap at 0.
    std::vector<wchar_t> buffer(nChars, L'\0');
    DWORD dwType = REG_NONE;
    // The registry counts in bytes, not characters: 130 characters of two bytes are passed as 260,
    // and the call replaces the number with the size it read.
    DWORD cbData = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(hKey, pszValue, nullptr, &dwType, reinterpret_cast<BYTE*>(buffer.data()), &cbData) ==
            ERROR_SUCCESS &&
        (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
        // Registry text need not end in a zero, so one is written here. A full 260 bytes would be
        // 130 characters and is held to index 129; 20 bytes put the zero at index 10.
        const std::size_t nRead = std::min<std::size_t>(cbData / sizeof(wchar_t), nChars - 1);
        buffer[nRead] = L'\0';
        *pstrText = CJMStringW(buffer.data());
    }
    RegCloseKey(hKey);
    // TRUE says that the key opened, even if the value was missing or of another type; the output
    // then keeps its former text.
    return TRUE;
}

// Copies the bytes instead of casting the pointer, so the offset needs no alignment. The caller
// must make sure that four bytes are there.
DWORD ReadDword(const std::vector<BYTE>& bytes, std::size_t offset) {
    DWORD value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(DWORD));
    return value;
}

}  // namespace

CJMStringW tagConfSystemInfo::GetText() const {
    CJMStringW strText;
    // The arguments must follow the placeholders in order and type, as the format cannot check
    // them; hence GetString for the name. strCpuName is not part of this text.
    strText.Format(
        L"SystemInfo:\r\nCPU: %lu (phy) %lu (logic) %lu (freq) %lu (arch) %lu (features)\r\nOS: %s %lu (major) %lu "
        L"(minor)",
        dwPhysicalCores, dwLogicalProcessors, dwFrequency, dwArchitecture, dwFeatures, strOSName.GetString(),
        dwMajorVersion, dwMinorVersion);
    return strText;
}

namespace ConfUtil {

namespace DocComm::PPT {

BOOL CheckForLowQualityPC(const tagConfSessionID& sessionID) {
    return CheckMachineForShare(sessionID, L"ConfUtil::DocComm::PPT::CheckForLowQualityPC | nCPULevel=%d");
}

}  // namespace DocComm::PPT

namespace ScreenShare {

BOOL CheckForLowQualityPC(const tagConfSessionID& sessionID) {
    return CheckMachineForShare(sessionID, L"ConfUtil::ScreenShare::CheckForLowQualityPC | nCPULevel=%d");
}

}  // namespace ScreenShare

BOOL GetSystemInfo(tagConfSystemInfo* pInfo) {
    if (pInfo == nullptr) return FALSE;
    *pInfo = tagConfSystemInfo{};
    // The results of these calls are not examined. The reset above is what leaves 0 or an empty
    // text in a field whose source fails.
    Misc::GetProcessorCounts(&pInfo->dwPhysicalCores, &pInfo->dwLogicalProcessors);
    Misc::GetCpuMHz(&pInfo->dwFrequency);
    pInfo->dwArchitecture = 1;
    Misc::GetCpuInstructionLevel(&pInfo->dwFeatures);
    Misc::GetCpuName(&pInfo->strCpuName);
    OSVersion::GetVersionID(&pInfo->dwMajorVersion, &pInfo->dwMinorVersion);
    Misc::GetOSProductName(&pInfo->strOSName);
    return TRUE;
}

namespace Misc {

BOOL GetProcessorCounts(DWORD* pdwCores, DWORD* pdwLogical) {
    DWORD dwCores = 0, dwLogical = 0;
    // Every exit goes through this helper, so both outputs are written on failure too, as 0, and
    // either pointer may be null.
    auto give = [&](BOOL bResult) {
        if (pdwCores != nullptr) *pdwCores = dwCores;
        if (pdwLogical != nullptr) *pdwLogical = dwLogical;
        return bResult;
    };
    // Looked up at run time, so a system without the function gives FALSE here instead of keeping
    // the module from loading. GetModuleHandleW adds no reference, so there is nothing to free.
    const auto pfn = reinterpret_cast<PFN_GetLogicalProcessorInformation>(
        GetProcAddress(GetModuleHandleW(L"kernel32"), "GetLogicalProcessorInformation"));
    if (pfn == nullptr) return give(FALSE);

    std::vector<BYTE> buffer;
    DWORD dwLength = 0;
    // The first round passes no buffer and learns the size needed. The loop then repeats with a
    // buffer of that size, and again if the need has grown in between.
    while (!pfn(buffer.empty() ? nullptr : reinterpret_cast<SYSTEM_LOGICAL_PROCESSOR_INFORMATION*>(buffer.data()),
                &dwLength)) {
        // Any error other than a short buffer would come back on each try, so it ends the loop.
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return give(FALSE);
        buffer.assign(dwLength, 0);
    }
    // Only whole records count, within what was returned and what the buffer holds.
    const std::size_t cbValid = std::min<std::size_t>(dwLength, buffer.size());
    // The bound keeps a partial record at the end from being read: 50 valid bytes give records at
    // 0 and 24, and the last 2 are ignored.
    for (std::size_t offset = 0; offset + kProcessorRecordBytes <= cbValid; offset += kProcessorRecordBytes) {
        // The system also describes caches, NUMA nodes and packages in the same list; counting
        // those would inflate both numbers.
        if (ReadDword(buffer, offset + kRelationshipOffset) != RelationProcessorCore) continue;
        ++dwCores;
        // A core's mask has one bit for each logical processor on it. A mask of 0x3 adds 2, so
        // four such cores give 4 cores and 8 logical processors.
        dwLogical += CountSetBits(ReadDword(buffer, offset));
    }
    return give(TRUE);
}

BOOL GetCpuMHz(DWORD* pdwMHz) {
    if (pdwMHz == nullptr) return FALSE;
    *pdwMHz = 0;
    HKEY hKey = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kCpuKey, 0, kReadAccess, &hKey) != ERROR_SUCCESS) return FALSE;
    DWORD dwValue = 0, dwType = REG_NONE, cbData = sizeof(dwValue);
    // The value is taken when it is a DWORD of full size; otherwise the preset 0 stays, and the
    // function still returns TRUE because the key opened.
    if (RegQueryValueExW(hKey, L"~MHz", nullptr, &dwType, reinterpret_cast<BYTE*>(&dwValue), &cbData) ==
            ERROR_SUCCESS &&
        dwType == REG_DWORD && cbData == sizeof(dwValue))
        *pdwMHz = dwValue;
    RegCloseKey(hKey);
    return TRUE;
}

BOOL GetCpuName(CJMStringW* pstrName) {
    if (pstrName == nullptr) return FALSE;
    return ReadRegistryText(HKEY_LOCAL_MACHINE, kCpuKey, L"ProcessorNameString", kCpuNameChars, pstrName);
}

BOOL GetCpuInstructionLevel(DWORD* pdwLevel) {
    if (pdwLevel == nullptr) return FALSE;
    DWORD dwLevel = kCpuLevelNone;
    *pdwLevel = dwLevel;
    // Running CPUID on a processor without it would raise an illegal instruction fault, so support
    // is tested first. That case is a valid answer, TRUE with level 0.
    if (!IsCpuIdSupported()) return TRUE;
    DWORD dwMaxLeaf = 0, b = 0, c = 0, d = 0;
    CpuId(0, &dwMaxLeaf, &b, &c, &d);
    // Leaf 0 reports the highest basic leaf; the feature bits read next are in leaf 1.
    if (dwMaxLeaf < 1) return TRUE;

    DWORD a = 0, dwECX = 0, dwEDX = 0;
    CpuId(1, &a, &b, &dwECX, &dwEDX);
    // The tests run from the oldest extension to the newest and later ones overwrite earlier ones,
    // so the order matters: with bits 23, 25 and 26 all set the level ends at SSE2.
    if ((dwEDX & (1u << 23)) != 0) dwLevel = kCpuLevelMMX;
    if ((dwEDX & (1u << 25)) != 0) dwLevel = kCpuLevelSSE;
    if ((dwEDX & (1u << 26)) != 0) dwLevel = kCpuLevelSSE2;
    // Bit 28 says that the processor has AVX, bit 27 that the system has turned on XSAVE. Both
    // must be set; with one alone the level found so far stays.
    constexpr DWORD kOsXSaveAndAvx = (1u << 27) | (1u << 28);
    if ((dwECX & kOsXSaveAndAvx) == kOsXSaveAndAvx) dwLevel = kCpuLevelAVX;

    // Leaf 7 is read only where the processor has it.
    if (dwLevel == kCpuLevelAVX && dwMaxLeaf >= 7) {
        DWORD dwEBX = 0;
        // Leaf 7 is divided into sub-leaves and the AVX2 bit is in sub-leaf 0, which CpuId always
        // asks for.
        CpuId(7, &a, &dwEBX, &c, &d);
        if ((dwEBX & (1u << 5)) != 0) dwLevel = kCpuLevelAVX2;
    }
    *pdwLevel = dwLevel;
    return TRUE;
}

BOOL GetOSProductName(CJMStringW* pstrName) {
    if (pstrName == nullptr) return FALSE;
    return ReadRegistryText(HKEY_LOCAL_MACHINE, kWindowsKey, L"ProductName", kProductNameChars, pstrName);
}

BOOL IsCpuIdSupported() {
    // Flips bit 21, reads the register back and sees whether the change held. On a processor
    // without CPUID the bit stays as it was and the two readings agree.
    const ULONG_PTR flags = ReadFlagsRegister();
    WriteFlagsRegister(flags ^ kCpuIdFlag);
    const ULONG_PTR toggled = ReadFlagsRegister();
    // The original flags are put back before the comparison, so the caller's flags are not left
    // altered.
    WriteFlagsRegister(flags);
    return ((flags ^ toggled) & kCpuIdFlag) != 0 ? TRUE : FALSE;
}

void CpuId(DWORD dwLeaf, DWORD* pdwEAX, DWORD* pdwEBX, DWORD* pdwECX, DWORD* pdwEDX) {
    // CpuIdEx fills the registers in the order EAX, EBX, ECX, EDX, and the output list must keep
    // that order. A null output is skipped.
    int regs[4] = {0, 0, 0, 0};
    CpuIdEx(regs, static_cast<int>(dwLeaf), 0);
    DWORD* const outs[4] = {pdwEAX, pdwEBX, pdwECX, pdwEDX};
    for (int i = 0; i < 4; ++i)
        if (outs[i] != nullptr) *outs[i] = static_cast<DWORD>(regs[i]);
}

DWORD CountSetBits(DWORD dwValue) { return static_cast<DWORD>(std::popcount(dwValue)); }

}  // namespace Misc

}  // namespace ConfUtil
