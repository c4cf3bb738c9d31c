// The image objects of the framework stand-in: made through the plug-in core as ImageObj, their
// decoded pixels readable here.
#pragma once

#include <vector>

#include "com/Export.h"
#include "zk/HostObjects.h"

namespace zk::sim {

// RGB, three bytes a pixel, rows top to bottom without padding.
struct ImagePixels {
    LONG nWidth = 0;
    LONG nHeight = 0;
    std::vector<BYTE> rgb;
};

// A new, empty image object (an object factory for the host core).
FOLIO_EXPORT HRESULT CreateImageObj(REFIID riid, void** ppv);
// The pixels of an image object made here; false for another object or an empty one.
FOLIO_EXPORT bool PixelsOf(IUnknown* pImage, ImagePixels* pPixels);

}  // namespace zk::sim
