// The host's file dialog: modal over a parent window; DoModal returns 1 when the user chose a
// file (then GetPathName gives its full name) and 2 when the dialog was cancelled.
#pragma once

#include <string>
#include <vector>

#include "com/Export.h"
#include "hearth/JMString.h"
#include "win/WinTypes.h"

class FOLIO_EXPORT CJMFileDialog {
public:
    // bOpen: an open (not a save) dialog; the filter is "Text (suffixes)|suffixes||".
    CJMFileDialog(BOOL bOpen, LPCWSTR pszDefExt, LPCWSTR pszFileName, LPCWSTR pszInitialDir, DWORD dwFlags,
                  LPCWSTR pszFilter, HWND hParent, INT nReserved, void* pCallback);
    CJMFileDialog(const CJMFileDialog&) = delete;
    CJMFileDialog& operator=(const CJMFileDialog&) = delete;

    INT DoModal();
    CJMStringW GetPathName() const;

private:
    BOOL m_bOpen;
    DWORD m_dwFlags;
    CJMStringW m_strFilter;
    HWND m_hParent;
    CJMStringW m_strPath;
};

namespace vovido::sim {

// A dialog as it was shown.
struct FileDialogShown {
    bool bOpen = false;
    DWORD dwFlags = 0;
    std::wstring filter;
    HWND hParent = nullptr;
};
// The user's answer to the next dialog (in order; without one a dialog is cancelled).
FOLIO_EXPORT void QueueFileDialogAnswer(INT nResult, const std::wstring& path);
// Every dialog since the last clear, in order; the queued answers are forgotten too.
FOLIO_EXPORT std::vector<FileDialogShown> FileDialogs();
FOLIO_EXPORT void ClearFileDialogs();

}  // namespace vovido::sim
