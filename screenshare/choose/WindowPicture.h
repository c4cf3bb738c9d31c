// CWindowPicture: what the thumbnail and the preview share, the live picture of one share
// target inside a picture element with a caption. A window target is shown through a
// desktop-manager thumbnail where the system has one (major version 6 and up), else as a
// captured picture (its icon while it is minimised or layered); a monitor target as a copy of
// the monitor's area of the desktop, taken again on every display change. A monitor that went
// away fires event 2 ("strWindowHandle" 0) on the control's element and disables the picture.
#pragma once

#include "com/ComPtr.h"
#include "hearth/JMString.h"
#include "win/Dwm.h"
#include "zk/ZKElement.h"

class CWindowPicture {
public:
    // The picture's border inside its element, on every side.
    static constexpr LONG kInset = 3;
    static constexpr DWORD kEventUnselected = 2;
    // Visual states of the picture.
    static constexpr DWORD kStateSelected = 1;
    static constexpr DWORD kStateNormal = 2;

    CWindowPicture() = default;
    ~CWindowPicture();
    CWindowPicture(const CWindowPicture&) = delete;
    CWindowPicture& operator=(const CWindowPicture&) = delete;

    // The control's own element, its picture and its caption; each may be null.
    void Attach(IZKElement* pOwn, IZKElement* pPicture, IZKElement* pCaption);
    // Gives the picture (cxPicture wide) the primary screen's shape with the border around it:
    // (cxPicture + 6) x (cxPicture * screen height / screen width + 6). Its new size.
    SIZE FitPictureToScreen(LONG cxPicture);
    // Resolves the desktop manager's entry points from major version 6 on; logs under
    // "Calyx|ShareScreen" what is missing.
    void LoadDwm();
    // Unregisters the thumbnail and lets the desktop manager go.
    void Release();

    // The picture for the target (the window's, or the monitor's with its caption).
    HRESULT Refresh();
    HRESULT MakeMonitorPicture();
    // Recomputes the desktop-manager thumbnail's destination: the picture inset by the border,
    // fitted to the window's shape and centred.
    HRESULT UpdateThumbnail();

    HRESULT GetTarget(HANDLE* phTarget) const;
    HRESULT SetTarget(HANDLE hTarget);
    HANDLE Target() const { return m_hTarget; }
    DWORD TargetValue() const { return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(m_hTarget)); }
    HRESULT GetOwnerValue(DWORD* pdwValue) const;
    void SetOwnerValue(DWORD dwValue) { m_dwOwnerValue = dwValue; }
    HRESULT GetIndex(DWORD* pdwIndex) const;
    void SetIndex(DWORD dwIndex) { m_dwIndex = dwIndex; }
    HRESULT SetState(DWORD dwState);
    // "Conference_ChooseFull_Screen" followed by the index + 1.
    CJMStringW MonitorCaption() const;

    IZKElement* Picture() const { return m_spPicture.p(); }
    IZKElement* Caption() const { return m_spCaption.p(); }
    BOOL HasDwm() const { return m_pfnRegister != nullptr ? TRUE : FALSE; }

private:
    void FreeDwm();
    void UnregisterDwmThumbnail();
    void ClearPicture();
    HRESULT MakeWindowPicture(const RECT& rcDest);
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
    CJMComPtr<IZKElement> m_spOwn;
    CJMComPtr<IZKElement> m_spPicture;
    CJMComPtr<IZKElement> m_spCaption;
};
