// The host's message box: modal, over a parent element (or none), with a text, a caption and
// the Windows style flags; it returns the pressed button. While the box is open the UI loop
// goes on running. The form that hands the box out may also leave it open.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "win/WinTypes.h"

// Buttons a box returns.
constexpr INT IDOK = 1;
constexpr INT IDCANCEL = 2;
constexpr INT IDABORT = 3;
constexpr INT IDRETRY = 4;
constexpr INT IDIGNORE = 5;
constexpr INT IDYES = 6;
constexpr INT IDNO = 7;

// Style flags: the buttons (low four bits) and the icon.
constexpr UINT MB_OK = 0x00;
constexpr UINT MB_OKCANCEL = 0x01;
constexpr UINT MB_ABORTRETRYIGNORE = 0x02;
constexpr UINT MB_YESNOCANCEL = 0x03;
constexpr UINT MB_YESNO = 0x04;
constexpr UINT MB_RETRYCANCEL = 0x05;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;

// What the form with the box out returns when the box is still open after the call.
constexpr INT MSGBOX_STAYS_OPEN = -10;

// A box handed out by the host.
struct IJMMessageBox : IUnknown {
    // Closes the box when it is still open; S_FALSE when it was closed already.
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
};
FOLIO_DECLARE_IID(IJMMessageBox, "{4C7E2A19-6B3D-4E85-A1F0-9D2C5B8E7A34}");

namespace Util::Misc {

// Shows the box and returns when it is closed, with the button pressed.
FOLIO_EXPORT INT MessageBoxW(IUnknown* pParent, LPCWSTR pszText, LPCWSTR pszCaption, UINT uType);
// The same, handing the box out with a reference (null when it could not be made); returns
// MSGBOX_STAYS_OPEN when the box is still open, to be closed through it.
FOLIO_EXPORT INT MessageBoxW(IUnknown* pParent, IJMMessageBox** ppBox, LPCWSTR pszText, LPCWSTR pszCaption,
                             UINT uType);
// The box over a window handle (0 for none), as MessageBoxW.
FOLIO_EXPORT INT MessageBoxByHwnd(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT uType);
// The same, handing the box out with a reference while it is open (*ppBox is set before the
// box waits for the user), so that code running meanwhile can close it; a box closed so
// returns IDCANCEL. The caller lets the box go once the call returns.
FOLIO_EXPORT INT MessageBoxByHwnd(HWND hOwner, IJMMessageBox** ppBox, LPCWSTR pszText, LPCWSTR pszCaption,
                                  UINT uType);

// The box with a check box: pOptions gives "checkButtonText" (and "bottomLeftType"); a
// result bag with "bCheckButtonRetVal" (the box's state when closed) comes back in *ppResult
// when asked for.
FOLIO_EXPORT INT MessageBoxExW(IUnknown* pParent, LPCWSTR pszText, LPCWSTR pszCaption, UINT uType,
                               IJMData* pOptions, IJMData** ppResult);

}  // namespace Util::Misc

namespace vovido::detail {

// The same box owned by a window handle rather than an element (the boxes the other host
// libraries show over their own windows).
FOLIO_EXPORT INT MessageBoxOverWindow(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT uType);

}  // namespace vovido::detail
