// The picture of a simulated element (IZKTextureSupporter): its image mode and the texture it
// took over. A base of CZKSimElement; the element lets the texture go when it is destroyed.
#pragma once

#include "zk/ZKTexture.h"

namespace zk {

class CZKSimElementPicture : public IZKTextureSupporter {
public:
    HRESULT STDMETHODCALLTYPE SetImageMode(INT nMode) override;
    HRESULT STDMETHODCALLTYPE GetImageMode(INT* pnMode) override;
    HRESULT STDMETHODCALLTYPE SetTexture(HGTEXTURE hTexture) override;
    HRESULT STDMETHODCALLTYPE GetTexture(HGTEXTURE* phTexture) override;
    HRESULT STDMETHODCALLTYPE SetTextureObject(IZKTexture* pTexture) override;

    INT ImageMode() const { return m_nImageMode; }
    HGTEXTURE Texture() const { return m_hTexture; }

protected:
    CZKSimElementPicture() = default;
    ~CZKSimElementPicture();
    // Lets the texture go; a destroyed element takes no other.
    void ReleasePicture();

private:
    INT m_nImageMode = kZKImageModeNormal;
    HGTEXTURE m_hTexture = nullptr;
    bool m_bReleased = false;
};

}  // namespace zk
