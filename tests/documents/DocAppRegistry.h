// The registry keys under which the document applications register their command lines, and a
// machine that has one of them, for the tests of what the machine can open.
#pragma once

#include <string>

#include "win/FileSim.h"
#include "win/RegistrySim.h"

namespace folio::test {

inline constexpr const wchar_t* kWordKey = L"Applications\\Winword.exe\\shell\\edit\\command";
inline constexpr const wchar_t* kExcelKey = L"Excel.Addin\\shell\\Open\\command";
inline constexpr const wchar_t* kPowerPointKey =
    L"SOFTWARE\\Classes\\CLSID\\{91493441-5A91-11CF-8700-00AA0060263B}\\LocalServer32";
inline constexpr const wchar_t* kPdfKey = L"acrobat\\shell\\open\\command";

// The application registered with a quoted command line, its executable on the machine.
inline void InstallDocApp(HKEY root, const wchar_t* key, const std::wstring& exe) {
    win::sim::SetRegistryString(root, key, L"", L"\"" + exe + L"\" /n");
    win::sim::AddFile(exe);
}

}  // namespace folio::test
