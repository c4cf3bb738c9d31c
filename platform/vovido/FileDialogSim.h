// Control surface of the file dialog: the dialogs shown, with what they were opened with, and
// the user's scripted choice for each. While a dialog is open the stand-in runs the UI loop's
// due tasks and the choice's handler (a test's code runs while the dialog is open).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/Export.h"
#include "win/WinTypes.h"

namespace vovido::sim {

struct FileDialogShown {
    bool bOpenFileDialog = true;
    std::wstring defExt;
    std::wstring fileName;
    std::wstring initialDir;
    DWORD dwFlags = 0;
    std::wstring filter;
    HWND hParent = nullptr;
    int nMode = 0;
    bool bHasCallback = false;
    bool bOpen = true;
    INT nResult = 0;  // once closed
};

// How the user answers one dialog: the result (1 a file chosen, 2 cancelled) and the path.
struct FileDialogChoice {
    INT nResult = 2;
    std::wstring path;
    std::function<void()> whileOpen;
};
// Choices for the next dialogs, in order; a dialog without one is cancelled.
FOLIO_EXPORT void QueueFileDialogChoice(FileDialogChoice choice);

// Every dialog since the last clear, in opening order.
FOLIO_EXPORT std::vector<FileDialogShown> FileDialogs();
// Forgets the dialogs and the queued choices.
FOLIO_EXPORT void ClearFileDialogs();

}  // namespace vovido::sim
