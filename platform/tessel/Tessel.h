// The host's 2D canvas and texture library: textures are ARGB32 rasters, canvases are textures
// with a drawing state and a device context.
//
// Pixels are 32-bit 0xAARRGGBB values, not premultiplied, rows top to bottom (in memory the
// bytes of a pixel are B, G, R, A, as in a 32-bit DIB). The pitch of a texture is its width
// times 4 bytes.
//
// Coordinates of the drawing operations are floating-point; pixel (i, j) is the unit square
// whose centre is the point (i, j), and a pixel is painted when its centre lies inside the
// shape (half-open: an edge at the left or top includes, at the right or bottom excludes).
// With smoothing on, 4 x 4 samples over the pixel give its coverage. Drawing blends the colour
// over what is there (source over).
//
// A texture handle is counted: the creator holds one reference, `GetTexture` of a canvas hands
// out another on the canvas's own raster, and `DeleteTexture` / `ReleaseTexture` drop one.
// Unknown or deleted handles are refused (FALSE, null or 0), never touched.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"
#include "win/WinUser.h"

using HGCANVAS = struct HGCANVAS__*;
using HGTEXTURE = struct HGTEXTURE__*;

namespace Tessel {

// Canvas and texture filter: a texture drawn at another size is sampled smoothly (bilinear),
// else by nearest pixel.
constexpr DWORD kFilterSmooth = 0x1000000;

// Fill mode of `FillSolidRectEx`: only the alpha channel is written (the colour's alpha).
constexpr DWORD kFillAlphaOnly = 0x4000000;

// Texture formats of `CreateTextureEx`; both are 32 bits a pixel in the layout above (8 is the
// audio/video engine's number for it).
constexpr int kFormatARGB32 = 0;
constexpr int kFormatEngineARGB = 8;

// Draw styles.
constexpr int kDrawStyleFill = 0;
constexpr int kDrawStyleStroke = 1;
constexpr int kDrawStyleFillAndStroke = 2;

// Stroke caps (also the shape of a point) and joins.
constexpr int kCapButt = 0;
constexpr int kCapRound = 1;
constexpr int kCapSquare = 2;
constexpr int kJoinMiter = 0;
constexpr int kJoinRound = 1;
constexpr int kJoinBevel = 2;

// `DrawTexture` modes: 0 copies the texture's pixels (alpha included) over the rectangle; any
// other mode blends them over what is there (4 is the usual blended draw).
constexpr int kDrawCopy = 0;
constexpr int kDrawBlend = 4;

// Resize qualities: below 3 nearest pixel; 3 and above smooth (an area average when shrinking,
// bilinear when growing).
constexpr int kResizeNearest = 0;
constexpr int kResizeSmooth = 3;

// ---- textures

// A transparent black texture; null for a size below 1 or above 16384 on a side, or above
// 64 Mi pixels in all.
FOLIO_EXPORT HGTEXTURE CreateTexture(int cx, int cy, DWORD dwFilter);
// As CreateTexture in one of the formats above; null for another format.
FOLIO_EXPORT HGTEXTURE CreateTextureEx(int cx, int cy, int nFormat);
// Drops one reference; the raster goes with the last. FALSE for an unknown handle.
FOLIO_EXPORT BOOL DeleteTexture(HGTEXTURE hTexture);
// One more reference on the texture.
FOLIO_EXPORT BOOL AddRefTexture(HGTEXTURE hTexture);
FOLIO_EXPORT BOOL GetTextureSize(HGTEXTURE hTexture, SIZE* pSize);
// Bytes per row; 0 for an unknown handle.
FOLIO_EXPORT int GetTexturePitch(HGTEXTURE hTexture);
FOLIO_EXPORT BOOL SetTextureFilter(HGTEXTURE hTexture, DWORD dwFilter);
FOLIO_EXPORT DWORD GetTextureFilter(HGTEXTURE hTexture);
// The texture's pixels for reading and writing (pitch into *pnPitch when given) until
// `UnlockTextureBits`; null when unknown or locked already.
FOLIO_EXPORT BYTE* LockTextureBits(HGTEXTURE hTexture, int* pnPitch);
FOLIO_EXPORT BOOL UnlockTextureBits(HGTEXTURE hTexture);
// Copies the part `prcSrc` of `hSrc` (null: all of it) into `hDst` with its top-left corner at
// (x, y); what falls outside either texture is left out. Pixels are copied, not blended.
FOLIO_EXPORT BOOL CopyTexture(HGTEXTURE hDst, int x, int y, HGTEXTURE hSrc, const RECT* prcSrc);
// A new texture of size cx x cy holding `hSrc` scaled with the quality; the source stays.
FOLIO_EXPORT HGTEXTURE ResizeTexture(HGTEXTURE hSrc, int cx, int cy, int nQuality);

// ---- canvases

// A canvas of that size, transparent black; flag is its filter (as SetCanvasFilter). Null for
// a size as CreateTexture refuses.
FOLIO_EXPORT HGCANVAS CreateCanvas(int cx, int cy, DWORD dwFlags);
// Deletes the canvas and its device context; a texture handed out by GetTexture keeps the
// raster until released.
FOLIO_EXPORT BOOL DeleteCanvas(HGCANVAS hCanvas);
FOLIO_EXPORT BOOL GetCanvasSize(HGCANVAS hCanvas, SIZE* pSize);
FOLIO_EXPORT BOOL SetCanvasFilter(HGCANVAS hCanvas, DWORD dwFilter);
FOLIO_EXPORT DWORD GetCanvasFilter(HGCANVAS hCanvas);
// The canvas's device context (a GDI target over its pixels, win/Gdi.h); it lives as long as
// the canvas.
FOLIO_EXPORT HDC GetCanvasHandle(HGCANVAS hCanvas);
// The canvas's own raster as a texture with a new reference (what is drawn later shows in it);
// give it back with ReleaseTexture.
FOLIO_EXPORT HGTEXTURE GetTexture(HGCANVAS hCanvas);
FOLIO_EXPORT BOOL ReleaseTexture(HGTEXTURE hTexture);
// The canvas ends and its raster becomes a texture the caller owns (with the canvas's filter).
FOLIO_EXPORT HGTEXTURE CanvasToTexture(HGCANVAS hCanvas);

// Drawing state: Save pushes it, Restore pops it (FALSE with nothing saved). The state starts
// as colour 0xFF000000, stroke width 1, no smoothing, style fill, butt caps, miter joins.
FOLIO_EXPORT BOOL Save(HGCANVAS hCanvas);
FOLIO_EXPORT BOOL Restore(HGCANVAS hCanvas);
FOLIO_EXPORT BOOL SetColor(HGCANVAS hCanvas, DWORD dwArgb);
FOLIO_EXPORT BOOL SetStrokeWidth(HGCANVAS hCanvas, float fWidth);
FOLIO_EXPORT BOOL SetSmooth(HGCANVAS hCanvas, BOOL bSmooth);
FOLIO_EXPORT BOOL SetDrawStyle(HGCANVAS hCanvas, int nStyle);
FOLIO_EXPORT BOOL SetStrokeCap(HGCANVAS hCanvas, int nCap);
FOLIO_EXPORT BOOL SetStrokeJoin(HGCANVAS hCanvas, int nJoin);

// The rectangle from (x, y), w wide and h high: filled covers its area, stroked a band of the
// stroke width centred on its outline.
FOLIO_EXPORT BOOL DrawRectangle(HGCANVAS hCanvas, float x, float y, float w, float h);
// The circle of that centre and radius: filled its disc, stroked a ring of the stroke width
// centred on it.
FOLIO_EXPORT BOOL DrawCircle(HGCANVAS hCanvas, float cx, float cy, float fRadius);
// A point of the stroke width: a disc with round caps, else a square, centred on (x, y).
FOLIO_EXPORT BOOL DrawPoint(HGCANVAS hCanvas, float x, float y);
// Sets every pixel of the rectangle (clipped to the canvas) to the colour, no blending.
FOLIO_EXPORT BOOL FillSolidRect(HGCANVAS hCanvas, const RECT* pRect, DWORD dwArgb);
// As FillSolidRect; with kFillAlphaOnly only the alpha channel takes the colour's.
FOLIO_EXPORT BOOL FillSolidRectEx(HGCANVAS hCanvas, const RECT* pRect, DWORD dwArgb, DWORD dwMode);
// Draws the part `prcSrc` of the texture (null: all of it) stretched over `prcDst` (null: the
// whole canvas) in the mode above; sampled as the texture's filter, or the canvas's, asks.
FOLIO_EXPORT BOOL DrawTexture(HGCANVAS hCanvas, HGTEXTURE hTexture, const RECT* prcDst, const RECT* prcSrc, int nMode);

}  // namespace Tessel
