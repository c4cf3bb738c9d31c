// CCFWindowPreview: the larger twin of the thumbnail, as the sharing panel shows it: the live
// picture of a share target (CWindowPicture) with two caption lines, a frame over the picture
// that marks the target now shared, a resolution line, and a large and a small size. The
// picture's events 0 to 4 are fired again on the control; 1, 2 and 3 carry "strWindowHandle"
// (the target).
#pragma once

#include "IVirtualWorkAreaSink.h"
#include "ShareScreenWin.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "screenshare/choose/WindowPicture.h"

FOLIO_DEFINE_GUID(CLSID_CFWindowPreview, "{7CE14BE7-0F39-4F0F-A716-0179B42CCDCD}");

class CCFWindowPreview : public TZKCustomControl<CCFWindowPreview, ICFWindowPreview>, public IVirtualWorkAreaSink {
public:
    static constexpr LPCWSTR kClassName = L"CFWindowPreview";
    static constexpr const CLSID& kClassId = CLSID_CFWindowPreview;
    static constexpr DWORD kEventRectChanged = 932;
    static constexpr DWORD kEventDisplayChange = 916;
    // The picture and its frame in the two sizes, and the resolution line's height.
    static constexpr SIZE kLargePicture{160, 100};
    static constexpr SIZE kSmallPicture{114, 70};
    static constexpr LONG kResolutionHeight = 25;

    CCFWindowPreview();
    ~CCFWindowPreview();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFWindowPreview, IZKControl>(riid, ppv);
    }

    // E_FAIL when the layout cannot be built or lacks "Thumbnail" or "Caption"; the bag is not
    // read.
    HRESULT Create(IZKElement* pParent, IJMData* pData);

    HRESULT STDMETHODCALLTYPE UpdateThumbnail() override { return m_picture.UpdateThumbnail(); }
    HRESULT STDMETHODCALLTYPE MarkCurrent(HANDLE hTarget) override;
    HRESULT STDMETHODCALLTYPE SetSmall(BOOL bSmall) override;
    HRESULT STDMETHODCALLTYPE ShowMonitorCaption() override;
    HRESULT STDMETHODCALLTYPE GetTarget(HANDLE* phTarget) override { return m_picture.GetTarget(phTarget); }
    HRESULT STDMETHODCALLTYPE SetTarget(HANDLE hTarget) override { return m_picture.SetTarget(hTarget); }
    HRESULT STDMETHODCALLTYPE GetOwnerValue(DWORD* pdwValue) override { return m_picture.GetOwnerValue(pdwValue); }
    HRESULT STDMETHODCALLTYPE SetOwnerValue(DWORD dwValue) override {
        m_picture.SetOwnerValue(dwValue);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIndex(DWORD* pdwIndex) override { return m_picture.GetIndex(pdwIndex); }
    HRESULT STDMETHODCALLTYPE SetIndex(DWORD dwIndex) override {
        m_picture.SetIndex(dwIndex);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetState(DWORD dwState) override { return m_picture.SetState(dwState); }
    HRESULT STDMETHODCALLTYPE GetCaptions(IJMData** ppCaptions) override;
    HRESULT STDMETHODCALLTYPE SetCaptions(IJMData* pCaptions) override;
    HRESULT STDMETHODCALLTYPE GetResolutionText(BSTR* pbsText) override;
    HRESULT STDMETHODCALLTYPE SetResolutionText(LPCWSTR pszText) override;

    // The display changed: the monitor picture is taken again.
    HRESULT STDMETHODCALLTYPE OnScreenDisplayChange() override;

    IZKElement* Picture() const { return m_picture.Picture(); }
    BOOL HasDwm() const { return m_picture.HasDwm(); }

private:
    HRESULT OnPictureEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnOwnEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    // The control's size from its parts: the picture, the caption and, while it shows, the
    // resolution line.
    void SizeToParts(const SIZE& szPicture);

    CWindowPicture m_picture;
    CJMComPtr<IZKElement> m_spCaption1;
    CJMComPtr<IZKElement> m_spFrame;
    CJMComPtr<IZKElement> m_spResolution;
    CZKEventListenerHelper<CCFWindowPreview> m_listenerHelper{this};
};
