// What tests and the host read of canvases and textures, and textures they make.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "com/Export.h"
#include "tessel/Tessel.h"

namespace tessel::sim {

// A pixel (0xAARRGGBB); 0 outside or for an unknown handle.
FOLIO_EXPORT DWORD TexturePixel(HGTEXTURE hTexture, int x, int y);
FOLIO_EXPORT DWORD CanvasPixel(HGCANVAS hCanvas, int x, int y);
// All pixels, rows top to bottom; empty for an unknown handle.
FOLIO_EXPORT std::vector<DWORD> TexturePixels(HGTEXTURE hTexture);
FOLIO_EXPORT std::vector<DWORD> CanvasPixels(HGCANVAS hCanvas);
// A new texture holding the pixels (cx * cy of them), or one colour; null for a wrong count.
FOLIO_EXPORT HGTEXTURE TextureFromPixels(int cx, int cy, const std::vector<DWORD>& pixels);
FOLIO_EXPORT HGTEXTURE SolidTexture(int cx, int cy, DWORD dwArgb);

// The drawing calls made on the canvas, in order: "Save", "Restore", "SetColor FF00AEFF",
// "SetStrokeWidth 1", "SetSmooth 0", "SetDrawStyle 1", "SetStrokeCap 2", "SetStrokeJoin 1",
// "DrawRectangle x y w h", "DrawCircle cx cy r", "DrawPoint x y" (numbers as "%g"),
// "FillSolidRectEx (l, t, r, b) 99000000 0", "DrawTexture (dst) (src|null) mode".
FOLIO_EXPORT std::vector<std::string> CanvasCalls(HGCANVAS hCanvas);
FOLIO_EXPORT void ClearCanvasCalls(HGCANVAS hCanvas);

FOLIO_EXPORT bool IsTexture(HGTEXTURE hTexture);
FOLIO_EXPORT bool IsCanvas(HGCANVAS hCanvas);
// The references a texture has; 0 when it is gone.
FOLIO_EXPORT int TextureRefs(HGTEXTURE hTexture);
// How many textures (a canvas's own counts) and canvases are alive.
FOLIO_EXPORT std::size_t LiveTextures();
FOLIO_EXPORT std::size_t LiveCanvases();

}  // namespace tessel::sim
