// Control surface of the program names: a process's image path, the devices of the drives and
// the version resources of files.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "com/Export.h"
#include "win/ProcessImage.h"

namespace win::sim {

// The process's image path in device form from now on. Without one a process's image is
// "\Device\HarddiskVolume1\Programs\" + its executable name.
FOLIO_EXPORT void SetProcessImagePath(DWORD dwProcessId, const std::wstring& devicePath);
// The drives and their devices from now on ("C:" -> "\Device\HarddiskVolume1" at start).
FOLIO_EXPORT void SetDosDevices(std::vector<std::pair<std::wstring, std::wstring>> drives);

struct FileVersion {
    // Language and code page, in the order "\VarFileInfo\Translation" lists them.
    std::vector<std::pair<WORD, WORD>> translations;
    struct Text {
        WORD wLanguage = 0;
        WORD wCodePage = 0;
        std::wstring name;  // "FileDescription", ...
        std::wstring value;
    };
    std::vector<Text> texts;
};
// The version resource of the file at that path (with its drive; compared without case).
FOLIO_EXPORT void SetFileVersion(const std::wstring& path, FileVersion version);
// No image paths, no version resources, drive C: alone.
FOLIO_EXPORT void ResetProcessImages();

}  // namespace win::sim
