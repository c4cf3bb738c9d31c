// The word processor and the spreadsheet program driven by late-bound automation: whether the
// program can be started, and the export of a file as a web page on a thread of its own that
// tells a window of the caller by a posted WM_EXPORT_NOTIFY.
#pragma once

#include "com/Unknown.h"
#include "win/WinTypes.h"

namespace MicrosoftOfficeLibrary {

// wParam TRUE on success; lParam a heap copy of the output path (zero-terminated UTF-16) that
// the receiver frees with delete[].
constexpr UINT WM_EXPORT_NOTIFY = 0x84C;

enum EExportNode : DWORD {
    kNodeAccepted = 10,
    kNodeNoThread = 12,
    kNodeStarted = 20,
    kNodeExported = 21,
    kNodeNoApplication = 23,
    kNodeVersionTooLow = 24,
    kNodeNewerFormat = 25,
    kNodeOpenFailed = 26,
    kNodeSaveFailed = 27,
    kNodeOther = 28,
};

// Calls a member by name: flags DISPATCH_METHOD, _PROPERTYGET or _PROPERTYPUT; the arguments
// as given, so a caller passes them last first.
HRESULT AutoInvoke(WORD wFlags, VARIANT* pResult, IDispatch* pDisp, LPCWSTR pszName, int nArgs, ...);
// "%s | %s\r\n" with the tag and the formatted message, to the debugger output only.
void OfficeTrace(LPCWSTR pszTag, LPCWSTR pszFormat, ...);

#define FOLIO_OFFICE_LOCAL_MEMBERS                                                                                 \
    /* Whether the program can be started; the last answer unless bRecheck. */                                    \
    HRESULT IsSupportByCOMAPI(BOOL* pbSupported, DWORD dwReserved, BOOL bRecheck);                                \
    /* Starts the export thread: S_OK, or E_FAIL when no thread could be made. */                                 \
    HRESULT AsyncExportAsFormat(LPCWSTR pszInput, LPCWSTR pszOutput, DWORD dwFormat, HWND hMsgWnd);               \
    /* The last result recorded; each output may be null; the strings are the caller's to free. */              \
    HRESULT GetExportResult(DWORD* pdwErrorCode, DWORD* pdwErrorNode, BSTR* pbsMessage, BSTR* pbsDescription);    \
    /* The result of the export to that output path; S_FALSE (outputs untouched) when none is kept. */           \
    HRESULT GetExportResultOf(LPCWSTR pszOutput, DWORD* pdwErrorCode, DWORD* pdwErrorNode, BSTR* pbsMessage,      \
                              BSTR* pbsDescription);                                                              \
    /* The body of an export, on the calling thread. */                                                           \
    HRESULT ExportAsFormatByCOMAPI(LPCWSTR pszInput, LPCWSTR pszOutput, DWORD dwFormat, HWND hMsgWnd);            \
    /* The support state (0 unknown, 1 can start, 2 cannot) and the last version read. */                         \
    DWORD SupportState();                                                                                          \
    double Version();                                                                                              \
    /* Forgets every state and result, for a fresh start. */                                                      \
    void ResetState();

namespace WordLocal {
FOLIO_OFFICE_LOCAL_MEMBERS
}  // namespace WordLocal

namespace ExcelLocal {
FOLIO_OFFICE_LOCAL_MEMBERS
}  // namespace ExcelLocal

#undef FOLIO_OFFICE_LOCAL_MEMBERS

}  // namespace MicrosoftOfficeLibrary
