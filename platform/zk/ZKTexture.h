// Textures in the GUI framework: an element's picture, the framework's texture object, the
// paint message, and the framework's canvas and texture helpers.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "tessel/Tessel.h"
#include "win/WinTypes.h"
#include "zk/ZKElement.h"

// The paint message: tagZKMessage::hCanvas is a canvas of the element's size, (0, 0) at the
// element's top-left corner, drawn over the element's box once handled.
constexpr DWORD ZKMsg_Paint = 901;

// Image modes of an element's picture: 0 the texture at its own size at the top-left corner,
// 4 stretched over the whole element.
constexpr INT kZKImageModeNormal = 0;
constexpr INT kZKImageModeStretch = 4;

// A texture object of the framework: it holds one reference on its texture.
struct IZKTexture : IUnknown {
    // The texture, still held by the object (borrow it, or AddRefTexture to keep it).
    virtual HRESULT STDMETHODCALLTYPE GetHandle(HGTEXTURE* phTexture) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSize(SIZE* pSize) = 0;
    // Draws the texture stretched over the rectangle of the canvas, in a Tessel::DrawTexture
    // mode.
    virtual HRESULT STDMETHODCALLTYPE Draw(HGCANVAS hCanvas, const RECT* pRect, INT nMode) = 0;
};
FOLIO_DECLARE_IID(IZKTexture, "{8E4D2B17-6C3A-4F95-A0D1-3B7E9C5F2A48}");

// The picture of an element, drawn over its box. Every element answers it.
struct IZKTextureSupporter : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetImageMode(INT nMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetImageMode(INT* pnMode) = 0;
    // The element takes the caller's reference over (and drops the texture it had); null
    // drops it. E_INVALIDARG for a handle that is no texture, E_FAIL once destroyed.
    virtual HRESULT STDMETHODCALLTYPE SetTexture(HGTEXTURE hTexture) = 0;
    // The element's texture, still held by the element; S_FALSE and null when none.
    virtual HRESULT STDMETHODCALLTYPE GetTexture(HGTEXTURE* phTexture) = 0;
    // Shows the texture of a texture object (a shared one, as the pool's): the element takes a
    // reference of its own and the object keeps its. Null drops the picture.
    virtual HRESULT STDMETHODCALLTYPE SetTextureObject(IZKTexture* pTexture) = 0;
};
FOLIO_DECLARE_IID(IZKTextureSupporter, "{2F6A9C3E-81B4-4D07-9E5A-C4D13B8F7E62}");

namespace Util::ZK {

// A texture object that takes the caller's reference on the texture over. E_INVALIDARG for a
// handle that is no texture.
FOLIO_EXPORT HRESULT CreateTextureObject(HGTEXTURE hTexture, IZKTexture** ppTexture);

// A texture of the picture in an image file (PNG or JPEG; a host path), labelled with the path
// in draw records (tessel/sim.h); null when the file cannot be read or holds no picture. The two flags are the real framework's cache and colour
// key choices; here the picture is always read as it stands.
FOLIO_EXPORT HGTEXTURE CreateTextureFromFile(LPCWSTR pszPath, INT nCache, INT nColorKey);

// The element and its shown descendants drawn into a texture of the element's size: each
// one's fill (its "fill" attribute, "#RRGGBB"), its picture, then its paint message. Null for
// no element or an element without a size. The flags and the mode are the real framework's
// choice of layers and are taken as "everything".
FOLIO_EXPORT HGTEXTURE PrintFrame(IZKElement* pElement, DWORD dwFlags, INT nMode);

// The element's own look drawn onto the canvas at (x, y): fill, picture, paint message. For
// the host's window pictures and PrintFrame; false when nothing was drawn.
FOLIO_EXPORT bool DrawElementLook(IZKElement* pElement, HGCANVAS hCanvas, LONG x, LONG y);

// A point on the screen as a point of the element (its top-left corner (0, 0)): an element's
// rectangle lies in its window, the window's on the screen. FALSE for no element or point.
FOLIO_EXPORT BOOL ScreenPoint2ClientPoint(IZKElement* pElement, POINT* pPoint);

}  // namespace Util::ZK

namespace Util::ZK::DPI {

// A canvas of cx x cy layout units, in device pixels (scaled as ScaleX / ScaleY).
FOLIO_EXPORT HGCANVAS CreateCanvas(LONG cx, LONG cy);
// Draws the texture stretched over the rectangle given in layout units (scaled to device
// pixels), in a Tessel::DrawTexture mode.
FOLIO_EXPORT BOOL DrawTexture(HGCANVAS hCanvas, HGTEXTURE hTexture, const RECT* pRect, INT nMode);

}  // namespace Util::ZK::DPI
