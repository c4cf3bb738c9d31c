// CCFWindowThumbnail: the small live picture of a share target with its caption, as the
// choosers show it. A window target is shown through a desktop-manager thumbnail where the
// system has one (major version 6 and up), else as a captured picture (its icon while it is
// minimised or layered); a monitor target as a copy of the monitor's area of the desktop,
// taken again on every display change. The picture's events 0 to 4 are fired again on the
// control with "strWindowHandle" (the target; 0 for event 2).
#pragma once

#include "IVirtualWorkAreaSink.h"
#include "ShareScreenWin.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "win/Dwm.h"

FOLIO_DEFINE_GUID(CLSID_CFWindowThumbnail, "{38846EB5-C79C-49EB-9E67-7A638A17663D}");

class CCFWindowThumbnail : public TZKCustomControl<CCFWindowThumbnail, ICFWindowThumbnail>,
                           public IVirtualWorkAreaSink {
public:
    static constexpr LPCWSTR kClassName = L"CFWindowThumbnail";
    static constexpr const CLSID& kClassId = CLSID_CFWindowThumbnail;
    // The picture's border inside its element, on every side.
    static constexpr LONG kInset = 3;
    // Framework events of the control's own element: its place or size changed, the display
    // changed.
    static constexpr DWORD kEventRectChanged = 932;
    static constexpr DWORD kEventDisplayChange = 916;
    // Visual states of the picture.
    static constexpr DWORD kStateSelected = 1;
    static constexpr DWORD kStateNormal = 2;

    CCFWindowThumbnail();
    ~CCFWindowThumbnail();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFWindowThumbnail, IZKControl>(riid, ppv);
    }

    // E_FAIL when the layout cannot be built or lacks "Thumbnail" or "Caption"; the bag is not
    // read.
    HRESULT Create(IZKElement* pParent, IJMData* pData);

    HRESULT STDMETHODCALLTYPE UpdateThumbnail() override;
    HRESULT STDMETHODCALLTYPE GetTarget(HANDLE* phTarget) override;
    HRESULT STDMETHODCALLTYPE SetTarget(HANDLE hTarget) override;
    HRESULT STDMETHODCALLTYPE GetOwnerValue(DWORD* pdwValue) override;
    HRESULT STDMETHODCALLTYPE SetOwnerValue(DWORD dwValue) override;
    HRESULT STDMETHODCALLTYPE GetIndex(DWORD* pdwIndex) override;
    HRESULT STDMETHODCALLTYPE SetIndex(DWORD dwIndex) override;
    HRESULT STDMETHODCALLTYPE Reserved(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetState(DWORD dwState) override;

    // The display changed: the monitor picture is taken again.
    HRESULT STDMETHODCALLTYPE OnScreenDisplayChange() override;

    IZKElement* Picture() const { return m_spPicture.p(); }
    BOOL HasDwm() const { return m_pfnRegister != nullptr; }

private:
    HRESULT OnPictureEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnOwnEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    void LoadDwm();
    void FreeDwm();
    void UnregisterDwmThumbnail();
    // Clears what the picture shows for the old target.
    void ClearPicture();
    HRESULT Refresh();
    HRESULT MakeWindowPicture(const RECT& rcDest);
    HRESULT MakeMonitorPicture();
    // The picture's rectangle inset by the border.
    RECT PictureDest() const;
    HWND OwnHwnd() const;

    HANDLE m_hTarget = nullptr;
    RECT m_rcMonitor{};
    DWORD m_dwMonitorCount = 0;
    DWORD m_dwOwnerValue = 0;
    DWORD m_dwIndex = 0;
    HMODULE m_hDwm = nullptr;
    PFN_DwmRegisterThumbnail m_pfnRegister = nullptr;
    PFN_DwmUnregisterThumbnail m_pfnUnregister = nullptr;
    PFN_DwmUpdateThumbnailProperties m_pfnUpdate = nullptr;
    HTHUMBNAIL m_hThumbnail = nullptr;
    CJMComPtr<IZKElement> m_spPicture;
    CJMComPtr<IZKElement> m_spCaption;
    CZKEventListenerHelper<CCFWindowThumbnail> m_listenerHelper{this};
};
