// The framework's texture object, its canvas and texture helpers, and element printing.
#include "zk/ZKTexture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "com/ComObject.h"
#include "hearth/FileUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "tessel/sim.h"
#include "zk/ImageDecode.h"
#include "zk/ZKDpi.h"
#include "zk/ZKLayout.h"
#include "zk/ZKSimElement.h"

namespace {

// Owns one texture handle and deletes it with the last reference.
class CZKTextureObject : public com::CComObjectRootEx, public IZKTexture {
public:
    FOLIO_COM_MAP(CZKTextureObject, IZKTexture)

    ~CZKTextureObject() {
        if (m_hTexture != nullptr) Tessel::DeleteTexture(m_hTexture);
    }
    // Takes the handle over. An earlier one is not freed, so it is called once, on a new object.
    void Hold(HGTEXTURE hTexture) { m_hTexture = hTexture; }

    // The handle is lent: the object still deletes it, so the caller must not, nor use it after
    // releasing the object.
    HRESULT STDMETHODCALLTYPE GetHandle(HGTEXTURE* phTexture) override {
        if (phTexture == nullptr) return E_POINTER;
        *phTexture = m_hTexture;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSize(SIZE* pSize) override {
        if (pSize == nullptr) return E_POINTER;
        return Tessel::GetTextureSize(m_hTexture, pSize) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Draw(HGCANVAS hCanvas, const RECT* pRect, INT nMode) override {
        if (pRect == nullptr) return E_INVALIDARG;
        return Tessel::DrawTexture(hCanvas, m_hTexture, pRect, nullptr, nMode) ? S_OK : E_FAIL;
    }

private:
    HGTEXTURE m_hTexture = nullptr;
};

// Windows have a place on the screen, not within a parent, so drawing treats them apart.
bool IsWindowTag(const std::wstring& tag) { return tag == L"window" || tag == L"popupwindow"; }

// The element's own size from its rectangle.
bool BoxOf(IZKElement* pElement, RECT* pRect) {
    if (pElement == nullptr || FAILED(pElement->GetRect(pRect))) return false;
    // A box without area counts as none: left 10 and right 10 gives false, though *pRect has been
    // filled.
    return pRect->right > pRect->left && pRect->bottom > pRect->top;
}

// The shown descendants of an element, each at its rectangle less the origin.
void DrawDescendants(IZKElement* pParent, HGCANVAS hCanvas, const POINT& origin) {
    // Starts at 0 so that a failed count call means no children.
    DWORD count = 0;
    pParent->GetChildCount(&count);
    for (DWORD i = 0; i < count; ++i) {
        CJMComPtr<IZKElement> spChild;
        if (FAILED(pParent->GetChild(i, &spChild)) || !spChild) continue;
        zk::CZKSimElement* child = zk::CZKSimElement::From(spChild);
        // Skipping happens before the recursion, so everything below a hidden child or a nested
        // window is left out too.
        if (child == nullptr || child->HiddenFlag() || IsWindowTag(zk::TypeTag(child->Type()))) continue;
        RECT rc{};
        // A child without area is not drawn itself, but its descendants still are. With origin
        // (100, 50), a child at (120, 60) lands at (20, 10).
        if (BoxOf(spChild, &rc)) Util::ZK::DrawElementLook(spChild, hCanvas, rc.left - origin.x, rc.top - origin.y);
        // The origin is passed on unchanged because rectangles are not relative to the direct
        // parent. Drawing the child first puts its descendants on top of it.
        DrawDescendants(spChild, hCanvas, origin);
    }
}

}  // namespace

namespace Util::ZK {

HRESULT CreateTextureObject(HGTEXTURE hTexture, IZKTexture** ppTexture) {
    if (ppTexture == nullptr) return E_POINTER;
    *ppTexture = nullptr;
    // Until Hold is reached the handle stays the caller's, so neither this error nor a failed
    // creation deletes it.
    if (!tessel::sim::IsTexture(hTexture)) return E_INVALIDARG;
    CJMComPtr<com::CComObjectNoLock<CZKTextureObject>> object;
    const HRESULT hr = com::MakeObject(object);
    if (FAILED(hr)) return hr;
    object->Hold(hTexture);
    return object->QueryInterface(com::IidOf<IZKTexture>(), reinterpret_cast<void**>(ppTexture));
}

// Every failure gives null: an empty path, a file that does not open, data that does not decode,
// or a texture that cannot be locked.
HGTEXTURE CreateTextureFromFile(LPCWSTR pszPath, INT /*nCache*/, INT /*nColorKey*/) {
    if (pszPath == nullptr || *pszPath == L'\0') return nullptr;
    const CJMStringW strNative = ::FS::ConvertToPureFile(CJMStringW(pszPath));
    std::ifstream in(std::filesystem::path(strNative.str()), std::ios::binary);
    if (!in) return nullptr;
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int cx = 0, cy = 0;
    std::vector<std::uint32_t> pixels;
    if (!zk::DecodeArgb(bytes, &cx, &cy, &pixels)) return nullptr;
    HGTEXTURE hTexture = Tessel::CreateTexture(cx, cy, 0);
    BYTE* bits = Tessel::LockTextureBits(hTexture, nullptr);
    if (bits == nullptr) {
        Tessel::DeleteTexture(hTexture);
        return nullptr;
    }
    // Copies all pixels in one block, four bytes each, so the texture's rows must follow each
    // other without padding. A 16 by 8 image is 128 pixels, 512 bytes.
    std::memcpy(bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
    Tessel::UnlockTextureBits(hTexture);
    // The label is the path as the caller gave it, not the converted one.
    tessel::sim::SetTextureLabel(hTexture, hearth::WideToUtf8(pszPath));
    return hTexture;
}

// Draws this element alone, in three layers from the bottom up: fill colour, texture, then what
// its paint handler draws. The result is true if at least one layer was drawn.
bool DrawElementLook(IZKElement* pElement, HGCANVAS hCanvas, LONG x, LONG y) {
    zk::CZKSimElement* element = zk::CZKSimElement::From(pElement);
    RECT box{};
    if (element == nullptr || !BoxOf(pElement, &box) || !tessel::sim::IsCanvas(hCanvas)) return false;
    const LONG cx = box.right - box.left, cy = box.bottom - box.top;
    const RECT at{x, y, x + cx, y + cy};
    bool drawn = false;

    unsigned rgb = 0;
    CJMComPtr<IZKAttributeSupporter> spAttrs;
    CJMBSTR bsFill;
    if (SUCCEEDED(pElement->QueryInterface(com::IidOf<IZKAttributeSupporter>(), spAttrs.ppv())) && spAttrs &&
        spAttrs->GetAttribute(zk::kFillAttr, &bsFill) == S_OK && zk::ParseFillColour(bsFill.m_str, rgb)) {
        // The parsed colour has no alpha; the top byte makes it opaque.
        Tessel::FillSolidRect(hCanvas, &at, 0xFF000000u | rgb);
        drawn = true;
    }

    if (HGTEXTURE hTexture = element->Texture()) {
        SIZE size{};
        Tessel::GetTextureSize(hTexture, &size);
        if (element->ImageMode() == kZKImageModeStretch) {
            Tessel::DrawTexture(hCanvas, hTexture, &at, nullptr, Tessel::kDrawBlend);
        } else {
            // At its own size, cut to the element.
            const RECT part{0, 0, std::min(size.cx, cx), std::min(size.cy, cy)};
            // Source and target have the same size, so nothing is scaled: a 64 by 64 texture in a
            // 40 by 100 element shows its left 40 columns at full height.
            const RECT to{x, y, x + part.right, y + part.bottom};
            Tessel::DrawTexture(hCanvas, hTexture, &to, &part, Tessel::kDrawBlend);
        }
        drawn = true;
    }

    // The handler paints on a canvas of its own, the element's size, so it can draw from (0, 0)
    // wherever the element is. The result is used only if the message was handled.
    HGCANVAS hPaint = Tessel::CreateCanvas(cx, cy, 0);
    tagZKMessage msg;
    msg.dwMsg = ZKMsg_Paint;
    msg.hCanvas = hPaint;
    BOOL bHandled = FALSE;
    element->SendMessage(&msg, 0, 0, &bHandled);
    if (bHandled) {
        HGTEXTURE hPainted = Tessel::GetTexture(hPaint);
        Tessel::DrawTexture(hCanvas, hPainted, &at, nullptr, Tessel::kDrawBlend);
        // Released before the canvas it came from is deleted.
        Tessel::ReleaseTexture(hPainted);
        drawn = true;
    }
    Tessel::DeleteCanvas(hPaint);
    return drawn;
}

HGTEXTURE PrintFrame(IZKElement* pElement, DWORD /*dwFlags*/, INT /*nMode*/) {
    RECT box{};
    if (zk::CZKSimElement::From(pElement) == nullptr || !BoxOf(pElement, &box)) return nullptr;
    HGCANVAS hCanvas = Tessel::CreateCanvas(box.right - box.left, box.bottom - box.top, 0);
    if (hCanvas == nullptr) return nullptr;
    DrawElementLook(pElement, hCanvas, 0, 0);
    // A window's rectangle is its place on the screen; its children's are from its corner.
    zk::CZKSimElement* element = zk::CZKSimElement::From(pElement);
    const bool bWindow = IsWindowTag(zk::TypeTag(element->Type()));
    // For a plain element at (30, 40), a descendant at (35, 50) is drawn at (5, 10).
    DrawDescendants(pElement, hCanvas, bWindow ? POINT{0, 0} : POINT{box.left, box.top});
    return Tessel::CanvasToTexture(hCanvas);
}

BOOL ScreenPoint2ClientPoint(IZKElement* pElement, POINT* pPoint) {
    if (pElement == nullptr || pPoint == nullptr) return FALSE;
    CJMComPtr<IZKElement> spAt(pElement);
    bool bWindow = false;
    while (spAt) {
        bWindow = static_cast<bool>(com::QueryTo<IZKWin>(spAt.p()));
        // Only the element's own corner and its window's are subtracted; parents in between are
        // passed over, as rectangles already count from the window. With a window at (200, 100)
        // and a button at (30, 40), screen point (250, 160) becomes (20, 20). An element that is
        // itself the window is subtracted once.
        if (bWindow || spAt.p() == pElement) {
            RECT rc{};
            spAt->GetRect(&rc);
            pPoint->x -= rc.left;
            pPoint->y -= rc.top;
        }
        if (bWindow) break;
        CJMComPtr<IZKElement> spParent;
        spAt->GetParent(&spParent);
        spAt = spParent;
    }
    return TRUE;
}

}  // namespace Util::ZK

namespace Util::ZK::DPI {

HGCANVAS CreateCanvas(LONG cx, LONG cy) { return Tessel::CreateCanvas(ScaleX(cx), ScaleY(cy), 0); }

BOOL DrawTexture(HGCANVAS hCanvas, HGTEXTURE hTexture, const RECT* pRect, INT nMode) {
    if (pRect == nullptr) return FALSE;
    // Each edge is scaled by itself, not the width, so rectangles that share an edge still share
    // it after rounding.
    const RECT scaled{ScaleX(pRect->left), ScaleY(pRect->top), ScaleX(pRect->right), ScaleY(pRect->bottom)};
    return Tessel::DrawTexture(hCanvas, hTexture, &scaled, nullptr, nMode);
}

}  // namespace Util::ZK::DPI
