// CCFWindowPreview: the larger twin of the thumbnail, as the sharing panel shows it: the live
// picture of a share target (CWindowPicture) with two caption lines, a frame over the picture
// that marks the target now shared, a resolution line, and a large and a small size. The
// picture's events 0 to 4 are fired again on the control; 1, 2 and 3 carry "strWindowHandle"
// (the target).
#pragma once

#include "ShareScreenWin.h"
#include "screenshare/choose/WindowPictureCtrl.h"

FOLIO_DEFINE_GUID(CLSID_CFWindowPreview, "{7CE14BE7-0F39-4F0F-A716-0179B42CCDCD}");

class CCFWindowPreview : public TCFWindowPictureCtrl<CCFWindowPreview, ICFWindowPreview> {
public:
    static constexpr LPCWSTR kClassName = L"CFWindowPreview";
    static constexpr const CLSID& kClassId = CLSID_CFWindowPreview;
    static constexpr bool kUnselectedCarriesTarget = true;
    // The picture and its frame in the two sizes, and the resolution line's height.
    static constexpr SIZE kLargePicture{160, 100};
    static constexpr SIZE kSmallPicture{114, 70};
    static constexpr LONG kResolutionHeight = 25;

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFWindowPreview, IZKControl>(riid, ppv);
    }

    // E_FAIL when the layout cannot be built or lacks "Thumbnail" or "Caption"; the bag is not
    // read.
    HRESULT Create(IZKElement* pParent, IJMData* pData);

    HRESULT STDMETHODCALLTYPE MarkCurrent(HANDLE hTarget) override;
    HRESULT STDMETHODCALLTYPE SetSmall(BOOL bSmall) override;
    HRESULT STDMETHODCALLTYPE ShowMonitorCaption() override;
    HRESULT STDMETHODCALLTYPE GetCaptions(IJMData** ppCaptions) override;
    HRESULT STDMETHODCALLTYPE SetCaptions(IJMData* pCaptions) override;
    HRESULT STDMETHODCALLTYPE GetResolutionText(BSTR* pbsText) override;
    HRESULT STDMETHODCALLTYPE SetResolutionText(LPCWSTR pszText) override;

private:
    // The control's size from its parts: the picture, the caption and, while it shows, the
    // resolution line.
    void SizeToParts(const SIZE& szPicture);

    CJMComPtr<IZKElement> m_spCaption1;
    CJMComPtr<IZKElement> m_spFrame;
    CJMComPtr<IZKElement> m_spResolution;
};
