// A node of the host's member list: the list's own element of one member's row, which a row
// logic of the plug-in lays out, paints and answers the pointer for. Its parts (head and
// badge pictures, name text, the group list's leading picture) each measure themselves
// (IZKCalcSizeSupporter) and draw themselves (IZKCanvasDraw); a picture also tells its image
// file. Also the host's round frame over avatars and its circle pictures.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "tessel/Tessel.h"
#include "win/WinTypes.h"

struct IZKMemListNodeElement : IUnknown {
    // The node's rectangle in its own coordinates.
    virtual HRESULT STDMETHODCALLTYPE GetRect(RECT* pRect) = 0;
    // The node's parts with a new reference; E_FAIL and null when the node has none.
    virtual HRESULT STDMETHODCALLTYPE GetHeadPicture(IUnknown** ppPart) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBadgePicture(IUnknown** ppPart) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNameText(IUnknown** ppPart) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLeadPicture(IUnknown** ppPart) = 0;
    // The node's key: the member's 64-bit account and the node kind (1 account, 2 phone).
    virtual HRESULT STDMETHODCALLTYPE GetNodeKey(ULONGLONG* pu64Uin, BYTE* pcKind) = 0;
    // The area whose tooltip the node shows now (0: none), and its tooltip text.
    virtual HRESULT STDMETHODCALLTYPE GetTipArea(DWORD* pdwArea) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTipArea(DWORD dwArea) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTipText(LPCWSTR pszText) = 0;
    // Asks the list to paint the node again.
    virtual HRESULT STDMETHODCALLTYPE Invalidate() = 0;
    // The node forgets its row logic.
    virtual HRESULT STDMETHODCALLTYPE ClearUILogic() = 0;
};
FOLIO_DECLARE_IID(IZKMemListNodeElement, "{14BD05A3-CFD1-45A0-AE1E-E76B484BF2E3}");

// A picture part of a node: its image file and whether it is shown grey.
struct IZKNodePicture : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetImagePath(BSTR* pbsPath) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsGray(BOOL* pbGray) = 0;
};
FOLIO_DECLARE_IID(IZKNodePicture, "{E5FEB7AA-EA2F-4B8D-BD09-070C588DCB1A}");

// Where an element's own (0, 0) lies on the screen.
struct IZKClientOrigin : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetClientOrigin(POINT* pScreen) = 0;
};
FOLIO_DECLARE_IID(IZKClientOrigin, "{A06E4884-2F50-418E-A99A-A01A989B9E58}");

// Something that draws itself onto a canvas into a rectangle (a node's part, a text object).
struct IZKCanvasDraw : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Draw(HGCANVAS hCanvas, const RECT* pRect) = 0;
};
FOLIO_DECLARE_IID(IZKCanvasDraw, "{3C4E58A1-7D29-4B6E-9F10-2A5B8C7D6E91}");

// The host's round frame: a texture of that size to lay over a square picture so that it
// shows round (transparent inside the circle); with a reference for the caller.
struct IRoundFrameService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetRoundFrame(LONG cx, LONG cy, DWORD dwFlags, HGTEXTURE* phTexture) = 0;
};
FOLIO_DECLARE_IID(IRoundFrameService, "{DCE9EE1C-E65C-4993-972E-DF0CC816A7D5}");

namespace Util::Misc {

// The picture of an image file cut round, cx x cy (grey when bGray), as a new texture the
// caller owns; E_FAIL (null) for an empty size.
FOLIO_EXPORT HRESULT GetCircleImg(LPCWSTR pszPath, SIZE size, HGTEXTURE* phTexture, BOOL bGray, DWORD dwReserved);

}  // namespace Util::Misc

namespace Util::ZK {

// A screen point in the element's own coordinates; FALSE (point unchanged) when the element
// does not tell its origin.
FOLIO_EXPORT BOOL ScreenPoint2ClientPoint(IUnknown* pElement, POINT* pPoint);

}  // namespace Util::ZK
