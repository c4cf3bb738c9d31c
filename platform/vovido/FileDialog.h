// The host's file dialog: modal over a parent window, with a filter of the form
// "Name (patterns)|patterns||"; DoModal returns 1 when the user chose a file (IDOK), 2 when
// the dialog was cancelled. While it is open the UI loop goes on running.
#pragma once

#include "com/Export.h"
#include "hearth/JMString.h"
#include "win/WinTypes.h"

// Dialog flags (as the system's open-file dialog takes them).
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_NONETWORKBUTTON = 0x00020000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// Told of the dialog's events; what it is told is the host's.
struct IJMFileDialogCallback;

class FOLIO_EXPORT CJMFileDialog {
public:
    // bOpenFileDialog: an open dialog (else a save dialog); the texts may be null; nMode is the
    // host's own option.
    CJMFileDialog(BOOL bOpenFileDialog, LPCWSTR pszDefExt, LPCWSTR pszFileName, LPCWSTR pszInitialDir, DWORD dwFlags,
                  LPCWSTR pszFilter, HWND hParent, int nMode, IJMFileDialogCallback* pCallback);
    CJMFileDialog(const CJMFileDialog&) = delete;
    CJMFileDialog& operator=(const CJMFileDialog&) = delete;

    INT DoModal();
    // The chosen file's full path; empty until the user chose one.
    CJMStringW GetPathName() const;

private:
    BOOL m_bOpen;
    CJMStringW m_strDefExt;
    CJMStringW m_strFileName;
    CJMStringW m_strInitialDir;
    DWORD m_dwFlags;
    CJMStringW m_strFilter;
    HWND m_hParent;
    int m_nMode;
    bool m_bHasCallback;
    CJMStringW m_strPath;
};
