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

// Every call made on the canvas, oldest first (the last 4096): the state calls "Save",
// "Restore", "SetColor FF00AEFF", "SetStrokeWidth 1", "SetSmooth 0", "SetDrawStyle 1",
// "SetStrokeCap 2", "SetStrokeJoin 1", and the drawing calls as DrawsOf shows them.
FOLIO_EXPORT std::vector<std::string> CanvasCalls(HGCANVAS hCanvas);
FOLIO_EXPORT void ClearCanvasCalls(HGCANVAS hCanvas);

FOLIO_EXPORT bool IsTexture(HGTEXTURE hTexture);
// Writes the pixels as a PNG (alpha kept); false when the handle is gone or the file cannot be
// written.
FOLIO_EXPORT bool WritePng(HGTEXTURE hTexture, const std::string& path);
FOLIO_EXPORT bool WritePng(HGCANVAS hCanvas, const std::string& path);

// A name for a texture that the draw records show (empty: "texture"); false when it is gone.
FOLIO_EXPORT bool SetTextureLabel(HGTEXTURE hTexture, const std::string& label);
FOLIO_EXPORT std::string TextureLabel(HGTEXTURE hTexture);
// The drawing calls made on a canvas, oldest first (the last 4096), as texts:
//   "DrawRectangle (x, y, w, h) #AARRGGBB style S width W[ smooth]", "DrawCircle (cx, cy, r) ...",
//   "DrawPoint (x, y) ...", "FillSolidRect (l, t, r, b) #AARRGGBB", "FillAlpha (l, t, r, b) #..",
//   "DrawTexture <label> (l, t, r, b)[ from (l, t, r, b)] mode M".
FOLIO_EXPORT std::vector<std::string> DrawsOf(HGCANVAS hCanvas);
FOLIO_EXPORT void ClearDraws(HGCANVAS hCanvas);
FOLIO_EXPORT bool IsCanvas(HGCANVAS hCanvas);
// The references a texture has; 0 when it is gone.
FOLIO_EXPORT int TextureRefs(HGTEXTURE hTexture);
// How many textures (a canvas's own counts) and canvases are alive.
FOLIO_EXPORT std::size_t LiveTextures();
FOLIO_EXPORT std::size_t LiveCanvases();

}  // namespace tessel::sim
