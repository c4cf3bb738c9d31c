// The Desktop Window Manager's thumbnails of dwmapi.dll, reached through LoadLibraryW and
// GetProcAddress ("DwmRegisterThumbnail", "DwmUnregisterThumbnail",
// "DwmUpdateThumbnailProperties"); the library is there unless win/DwmSim.h says otherwise.
#pragma once

#include "win/WinTypes.h"

using HTHUMBNAIL = HANDLE;

constexpr DWORD DWM_TNP_RECTDESTINATION = 0x00000001;
constexpr DWORD DWM_TNP_RECTSOURCE = 0x00000002;
constexpr DWORD DWM_TNP_OPACITY = 0x00000004;
constexpr DWORD DWM_TNP_VISIBLE = 0x00000008;
constexpr DWORD DWM_TNP_SOURCECLIENTAREAONLY = 0x00000010;

struct DWM_THUMBNAIL_PROPERTIES {
    DWORD dwFlags;
    RECT rcDestination;
    RECT rcSource;
    BYTE opacity;
    BOOL fVisible;
    BOOL fSourceClientAreaOnly;
};

// E_INVALIDARG for a null output or destination, or a source that is no window.
using PFN_DwmRegisterThumbnail = HRESULT (*)(HWND hwndDestination, HWND hwndSource, HTHUMBNAIL* phThumbnail);
// E_INVALIDARG for a thumbnail not registered.
using PFN_DwmUnregisterThumbnail = HRESULT (*)(HTHUMBNAIL hThumbnail);
using PFN_DwmUpdateThumbnailProperties = HRESULT (*)(HTHUMBNAIL hThumbnail,
                                                     const DWM_THUMBNAIL_PROPERTIES* pProperties);
