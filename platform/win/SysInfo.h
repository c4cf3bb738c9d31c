// The machine's processors and Windows version on the emulated platform: the processor
// records of kernel32's GetLogicalProcessorInformation (reached through GetProcAddress), the
// processor's CPUID instruction and flags register, and the host's Windows version query.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

// One record as the system writes it: 24 bytes (a 32-bit processor mask, a 32-bit
// relationship, 16 bytes of relationship data).
struct SYSTEM_LOGICAL_PROCESSOR_INFORMATION {
    DWORD ProcessorMask;
    DWORD Relationship;
    BYTE Reserved[16];
};
static_assert(sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION) == 24);

constexpr DWORD RelationProcessorCore = 0;
constexpr DWORD RelationNumaNode = 1;
constexpr DWORD RelationCache = 2;
constexpr DWORD RelationProcessorPackage = 3;

// The type of kernel32's "GetLogicalProcessorInformation": fills the buffer with whole records
// and their length in bytes; FALSE with ERROR_INSUFFICIENT_BUFFER (and the length needed) when
// the buffer is missing or too short.
using PFN_GetLogicalProcessorInformation = BOOL (*)(SYSTEM_LOGICAL_PROCESSOR_INFORMATION* pBuffer,
                                                    DWORD* pdwReturnedLength);

// The processor's CPUID instruction: EAX, EBX, ECX and EDX of (leaf, sub-leaf) into regs.
FOLIO_EXPORT void CpuIdEx(int regs[4], int nLeaf, int nSubLeaf);
// The processor's flags register; a write changes only the bits the processor lets change
// (bit 21, the CPUID flag, only on a processor that has the instruction).
FOLIO_EXPORT ULONG_PTR ReadFlagsRegister();
FOLIO_EXPORT void WriteFlagsRegister(ULONG_PTR flags);

// The system's version record (the size field set by the caller); the numbers are
// OSVersion::GetVersionID's. FALSE for a null record or a wrong size.
struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
FOLIO_EXPORT BOOL GetVersionExW(OSVERSIONINFOW* pInfo);

namespace OSVersion {

// The Windows major and minor version numbers.
FOLIO_EXPORT BOOL GetVersionID(DWORD* pdwMajor, DWORD* pdwMinor);

}  // namespace OSVersion
