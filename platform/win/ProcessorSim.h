// Control surface of the emulated processors and Windows version.
#pragma once

#include <array>
#include <vector>

#include "com/Export.h"
#include "win/SysInfo.h"

namespace win::sim {

// The bytes GetLogicalProcessorInformation hands out from now on (any length, whole records
// or not). The machine starts with 4 cores of 2 logical processors each.
FOLIO_EXPORT void SetLogicalProcessorBytes(std::vector<BYTE> bytes);
// The 24 bytes of one record with an empty relationship data.
FOLIO_EXPORT std::vector<BYTE> ProcessorRecordBytes(DWORD dwMask, DWORD dwRelationship);
// GetLogicalProcessorInformation fails with this error (0: it does not fail).
FOLIO_EXPORT void SetLogicalProcessorError(DWORD dwError);

// Whether the processor has the CPUID instruction (its flag in the flags register can change).
FOLIO_EXPORT void SetCpuIdSupported(bool supported);
// What CPUID answers for (leaf, sub-leaf): EAX, EBX, ECX, EDX; unset leaves answer zeros.
FOLIO_EXPORT void SetCpuIdLeaf(DWORD dwLeaf, DWORD dwSubLeaf, std::array<DWORD, 4> regs);
// Every leaf unset.
FOLIO_EXPORT void ClearCpuIdLeaves();
// What OSVersion::GetVersionID answers (10.0 at start).
FOLIO_EXPORT void SetOSVersion(DWORD dwMajor, DWORD dwMinor);

// Back to the machine's start: the records, no error, a processor with CPUID up to leaf 7 that
// reports MMX, SSE, SSE2, OSXSAVE, AVX and AVX2, Windows 10.0.
FOLIO_EXPORT void ResetProcessor();

}  // namespace win::sim
