// Device contexts over pixels that another library of the platform keeps (a canvas of the 2D
// library): for the platform's libraries, not for the plug-in.
#pragma once

#include <cstdint>
#include <functional>

#include "com/Export.h"
#include "win/WinUser.h"

namespace win::surface {

// 32-bit 0xAARRGGBB pixels, top-down; `pitch` counts pixels a row.
struct Pixels {
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// A non-premultiplied colour blended over another (source over).
FOLIO_EXPORT std::uint32_t Over(std::uint32_t dst, std::uint32_t src);

// A DC whose pixels `source` gives at each use (false: there are none now).
FOLIO_EXPORT HDC CreateSurfaceDC(std::function<bool(Pixels*)> source);
FOLIO_EXPORT void DeleteSurfaceDC(HDC hdc);
// The pixels of any DC this platform knows (desktop, window, memory, surface); false else.
FOLIO_EXPORT bool PixelsOf(HDC hdc, Pixels* pPixels, POINT* pOrigin);

}  // namespace win::surface
