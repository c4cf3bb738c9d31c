// TCFWindowPictureCtrl<T, I>: the base of the thumbnail and the preview (T the control, I its
// interface): the live picture of a share target (CWindowPicture) and what I's target
// operations do with it; the picture's events 0 to 4 fired again on the control ("strWindowHandle"
// the target in 1 to 3, 0 in event 2 unless T::kUnselectedCarriesTarget); the picture refreshed
// when the control moves or the display changes.
#pragma once

#include "IVirtualWorkAreaSink.h"
#include "base/VirtualWorkArea.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "hearth/DataUtil.h"
#include "screenshare/choose/WindowPicture.h"

template <class T, class I>
class TCFWindowPictureCtrl : public TZKCustomControl<T, I>, public IVirtualWorkAreaSink {
public:
    // Framework events of the control's own element: its place or size changed, the display
    // changed.
    static constexpr DWORD kEventRectChanged = 932;
    static constexpr DWORD kEventDisplayChange = 916;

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
    HRESULT STDMETHODCALLTYPE OnScreenDisplayChange() override {
        m_picture.MakeMonitorPicture();
        return S_OK;
    }

    IZKElement* Picture() const { return m_picture.Picture(); }
    BOOL HasDwm() const { return m_picture.HasDwm(); }

protected:
    TCFWindowPictureCtrl() { GetVirtualWorkArea().AddDisplayChangeSink(this); }
    ~TCFWindowPictureCtrl() {
        GetVirtualWorkArea().RemoveDisplayChangeSink(this);
        m_picture.Release();
        m_listenerHelper.RemoveAllListeners();
    }

    // Builds the layout under pParent and finds "Thumbnail" and "Caption" (E_FAIL without
    // them); the picture then takes the primary screen's shape. The picture's size, through
    // pszPicture.
    HRESULT BuildPicture(LPCWSTR pszLayout, IZKElement* pParent, SIZE* pszPicture) {
        if (FAILED(this->CreateElementByXtml(pszLayout, pParent, nullptr))) return E_FAIL;
        const CJMComPtr<IZKElement> spPicture = this->GetElementFromChild(L"Thumbnail");
        const CJMComPtr<IZKElement> spCaption = this->GetElementFromChild(L"Caption");
        if (!spPicture || !spCaption) return E_FAIL;
        m_picture.Attach(this->m_spOwnElement, spPicture, spCaption);
        SIZE size{};
        spPicture->GetSize(&size);
        *pszPicture = m_picture.FitPictureToScreen(size.cx);
        return S_OK;
    }
    // Binds the events and shows the first picture.
    void StartPicture() {
        for (DWORD dwEvent = kFirstPictureEvent; dwEvent <= kLastPictureEvent; ++dwEvent)
            m_listenerHelper.AddEventListener(m_picture.Picture(), dwEvent, &TCFWindowPictureCtrl::OnPictureEvent);
        m_listenerHelper.AddEventListener(this->m_spOwnElement, kEventRectChanged, &TCFWindowPictureCtrl::OnOwnEvent);
        m_listenerHelper.AddEventListener(this->m_spOwnElement, kEventDisplayChange, &TCFWindowPictureCtrl::OnOwnEvent);
        m_picture.LoadDwm();
        m_picture.Refresh();
    }

    CWindowPicture m_picture;

private:
    static constexpr DWORD kFirstPictureEvent = 0;
    static constexpr DWORD kLastPictureEvent = 4;

    HRESULT OnPictureEvent(DWORD dwEventId, IZKElement*, IJMData*) {
        CJMComPtr<IJMData> spBag;
        Util::Data::CreateJMData(&spBag);
        if (spBag && dwEventId >= 1 && dwEventId <= 3) {
            const bool bZero = dwEventId == CWindowPicture::kEventUnselected && !T::kUnselectedCarriesTarget;
            spBag->SetDWord("strWindowHandle", bZero ? 0 : m_picture.TargetValue());
        }
        this->RaiseEvent(dwEventId, spBag);
        return S_OK;
    }
    HRESULT OnOwnEvent(DWORD dwEventId, IZKElement*, IJMData*) {
        if (dwEventId == kEventRectChanged) {
            m_picture.Refresh();
        } else {
            m_picture.MakeMonitorPicture();
        }
        return S_OK;
    }

    CZKEventListenerHelper<TCFWindowPictureCtrl> m_listenerHelper{this};
};
