// Control surface of the Desktop Window Manager stand-in: whether dwmapi.dll is there, and the
// thumbnails registered through it.
#pragma once

#include <vector>

#include "com/Export.h"
#include "win/Dwm.h"

namespace win::sim {

struct DwmThumbnail {
    HTHUMBNAIL hThumbnail;
    HWND hwndDestination;
    HWND hwndSource;
    DWM_THUMBNAIL_PROPERTIES properties;  // the fields each update's flags named, merged
    int nUpdates;
};

// Whether LoadLibraryW finds dwmapi.dll (it does at start).
FOLIO_EXPORT void SetDwmPresent(bool present);
// The thumbnails registered now, in registration order.
FOLIO_EXPORT std::vector<DwmThumbnail> DwmThumbnails();
// How many thumbnails were ever registered.
FOLIO_EXPORT int DwmRegistrations();
// dwmapi.dll there, no thumbnail, the count at 0.
FOLIO_EXPORT void ResetDwm();

}  // namespace win::sim

namespace win::detail {

bool DwmPresent();
HRESULT DwmRegisterThumbnail(HWND hwndDestination, HWND hwndSource, HTHUMBNAIL* phThumbnail);
HRESULT DwmUnregisterThumbnail(HTHUMBNAIL hThumbnail);
HRESULT DwmUpdateThumbnailProperties(HTHUMBNAIL hThumbnail, const DWM_THUMBNAIL_PROPERTIES* pProperties);

}  // namespace win::detail
