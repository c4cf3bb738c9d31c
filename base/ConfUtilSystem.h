// The machine: whether it is strong enough to share a presentation, a document or the screen
// (a weak one is refused with a tip in the chat), and its description for the quality reports
// (processor cores and threads, clock, instruction-set level, processor name, Windows version).
#pragma once

#include "ConfSessionID.h"
#include "hearth/JMString.h"

// The machine description, in report order.
struct tagConfSystemInfo {
    DWORD dwPhysicalCores = 0;      // "phy"
    DWORD dwLogicalProcessors = 0;  // "logic"
    DWORD dwFrequency = 0;          // "freq", in MHz
    DWORD dwArchitecture = 0;       // "arch", always 1
    DWORD dwFeatures = 0;           // "features": the instruction level (ConfUtil::Misc::GetCpuInstructionLevel)
    CJMStringW strCpuName;
    DWORD dwMajorVersion = 0;  // "major"
    DWORD dwMinorVersion = 0;  // "minor"
    CJMStringW strOSName;

    // "SystemInfo:\r\nCPU: ... (features)\r\nOS: <name> <major> (major) <minor> (minor)".
    CJMStringW GetText() const;
};

namespace ConfUtil {

// The processor level the machine needs for a share; below it the share is refused.
constexpr int kMinShareCPULevel = 15;

// Instruction levels of ConfUtil::Misc::GetCpuInstructionLevel.
enum ECpuInstructionLevel : DWORD {
    kCpuLevelNone = 0,
    kCpuLevelMMX = 1,
    kCpuLevelSSE = 2,
    kCpuLevelSSE2 = 3,
    kCpuLevelAVX = 4,   // usable: the processor has AVX and the system saves its state
    kCpuLevelAVX2 = 5,  // only on top of AVX
};

namespace DocComm::PPT {

// TRUE when the machine may share a presentation or document; otherwise the chat of the
// session gets the low-quality tip and the answer is FALSE.
BOOL CheckForLowQualityPC(const tagConfSessionID& sessionID);

}  // namespace DocComm::PPT

namespace ScreenShare {

// The same check before the screen is shared.
BOOL CheckForLowQualityPC(const tagConfSessionID& sessionID);

}  // namespace ScreenShare

// Fills every field (a field whose source fails keeps 0 or an empty text); FALSE for a null
// output.
BOOL GetSystemInfo(tagConfSystemInfo* pInfo);

namespace Misc {

// Processor cores and logical processors from the system's processor records; FALSE (both 0)
// when the system cannot describe them.
BOOL GetProcessorCounts(DWORD* pdwCores, DWORD* pdwLogical);
// The clock in MHz from the processor's registry key (0 preset); FALSE for a null output or a
// key that cannot be opened.
BOOL GetCpuMHz(DWORD* pdwMHz);
// The processor's name from its registry key; TRUE when the key opens (the name may be empty).
BOOL GetCpuName(CJMStringW* pstrName);
// FALSE for a null output, else TRUE with the level (ECpuInstructionLevel).
BOOL GetCpuInstructionLevel(DWORD* pdwLevel);
// Windows' product name from the registry; TRUE when the key opens.
BOOL GetOSProductName(CJMStringW* pstrName);
// TRUE when the processor has the CPUID instruction (bit 21 of the flags register can change).
BOOL IsCpuIdSupported();
// CPUID for the leaf with sub-leaf 0.
void CpuId(DWORD dwLeaf, DWORD* pdwEAX, DWORD* pdwEBX, DWORD* pdwECX, DWORD* pdwEDX);
// The number of set bits.
DWORD CountSetBits(DWORD dwValue);

}  // namespace Misc

}  // namespace ConfUtil
