#include "zk/ZKSimElementPicture.h"

#include "tessel/sim.h"
#include "zk/ZKSimElement.h"
#include "zk/sim.h"

namespace zk {

CZKSimElementPicture::~CZKSimElementPicture() { ReleasePicture(); }

HRESULT CZKSimElementPicture::SetImageMode(INT nMode) {
    m_nImageMode = nMode;
    return S_OK;
}

HRESULT CZKSimElementPicture::GetImageMode(INT* pnMode) {
    if (pnMode == nullptr) return E_POINTER;
    *pnMode = m_nImageMode;
    return S_OK;
}

HRESULT CZKSimElementPicture::SetTexture(HGTEXTURE hTexture) {
    if (m_bReleased) return E_FAIL;
    if (hTexture != nullptr && !tessel::sim::IsTexture(hTexture)) return E_INVALIDARG;
    if (hTexture == m_hTexture) {
        // The element holds this one already: the caller's reference is taken all the same.
        if (hTexture != nullptr) Tessel::DeleteTexture(hTexture);
        return S_OK;
    }
    if (m_hTexture != nullptr) Tessel::DeleteTexture(m_hTexture);
    m_hTexture = hTexture;
    return S_OK;
}

HRESULT CZKSimElementPicture::GetTexture(HGTEXTURE* phTexture) {
    if (phTexture == nullptr) return E_POINTER;
    *phTexture = m_hTexture;
    return m_hTexture != nullptr ? S_OK : S_FALSE;
}

HRESULT CZKSimElementPicture::SetTextureObject(IZKTexture* pTexture) {
    if (pTexture == nullptr) return SetTexture(nullptr);
    if (m_bReleased) return E_FAIL;
    HGTEXTURE hTexture = nullptr;
    if (FAILED(pTexture->GetHandle(&hTexture)) || !Tessel::AddRefTexture(hTexture)) return E_INVALIDARG;
    return SetTexture(hTexture);
}

void CZKSimElementPicture::ReleasePicture() {
    m_bReleased = true;
    if (m_hTexture != nullptr) Tessel::DeleteTexture(m_hTexture);
    m_hTexture = nullptr;
}

}  // namespace zk

namespace zk::sim {

ElementPicture PictureOf(IZKElement* pElement) {
    ElementPicture picture;
    CJMComPtr<CZKSimElement> element(CZKSimElement::From(pElement));
    if (!element) return picture;
    picture.imageMode = element->ImageMode();
    picture.texture = element->Texture();
    return picture;
}

HGCANVAS Paint(IZKElement* pElement) {
    CJMComPtr<CZKSimElement> element(CZKSimElement::From(pElement));
    RECT rc{};
    if (!element || FAILED(element->GetRect(&rc))) return nullptr;
    HGCANVAS hCanvas = Tessel::CreateCanvas(rc.right - rc.left, rc.bottom - rc.top, 0);
    if (hCanvas == nullptr) return nullptr;
    tagZKMessage msg;
    msg.dwMsg = ZKMsg_Paint;
    msg.hCanvas = hCanvas;
    BOOL bHandled = FALSE;
    element->SendMessage(&msg, 0, 0, &bHandled);
    if (bHandled) return hCanvas;
    Tessel::DeleteCanvas(hCanvas);
    return nullptr;
}

bool SendPointMessage(IZKElement* pElement, DWORD dwMsg, POINT pt, bool* handled) {
    CJMComPtr<CZKSimElement> element(CZKSimElement::From(pElement));
    if (handled != nullptr) *handled = false;
    if (!element) return false;
    tagZKMessage msg;
    msg.dwMsg = dwMsg;
    msg.dwKeyCode = static_cast<DWORD>(pt.x);
    msg.dwParam2 = static_cast<DWORD>(pt.y);
    BOOL bHandled = FALSE;
    element->SendMessage(&msg, 0, 0, &bHandled);
    if (handled != nullptr) *handled = bHandled != FALSE;
    return true;
}

}  // namespace zk::sim
