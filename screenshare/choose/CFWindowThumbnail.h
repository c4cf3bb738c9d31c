// CCFWindowThumbnail: the small live picture of a share target with its caption, as the
// choosers show it (the picture itself is CWindowPicture). The picture's events 0 to 4 are
// fired again on the control with "strWindowHandle" (the target; 0 for event 2).
#pragma once

#include "IVirtualWorkAreaSink.h"
#include "ShareScreenWin.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "screenshare/choose/WindowPicture.h"

FOLIO_DEFINE_GUID(CLSID_CFWindowThumbnail, "{38846EB5-C79C-49EB-9E67-7A638A17663D}");

class CCFWindowThumbnail : public TZKCustomControl<CCFWindowThumbnail, ICFWindowThumbnail>,
                           public IVirtualWorkAreaSink {
public:
    static constexpr LPCWSTR kClassName = L"CFWindowThumbnail";
    static constexpr const CLSID& kClassId = CLSID_CFWindowThumbnail;
    // Framework events of the control's own element: its place or size changed, the display
    // changed.
    static constexpr DWORD kEventRectChanged = 932;
    static constexpr DWORD kEventDisplayChange = 916;

    CCFWindowThumbnail();
    ~CCFWindowThumbnail();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFWindowThumbnail, IZKControl>(riid, ppv);
    }

    // E_FAIL when the layout cannot be built or lacks "Thumbnail" or "Caption"; the bag is not
    // read.
    HRESULT Create(IZKElement* pParent, IJMData* pData);

    HRESULT STDMETHODCALLTYPE UpdateThumbnail() override { return m_picture.UpdateThumbnail(); }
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

    // The display changed: the monitor picture is taken again.
    HRESULT STDMETHODCALLTYPE OnScreenDisplayChange() override;

    IZKElement* Picture() const { return m_picture.Picture(); }
    BOOL HasDwm() const { return m_picture.HasDwm(); }

private:
    HRESULT OnPictureEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnOwnEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);

    CWindowPicture m_picture;
    CZKEventListenerHelper<CCFWindowThumbnail> m_listenerHelper{this};
};
