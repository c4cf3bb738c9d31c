// CCFShareScreenUI: owns the share window of the current share mode and the auxiliary window,
// hands them its sink list, starts and stops their share and closes them. UI thread only.
#pragma once

#include "ShareWin.h"
#include "base/adapters/ShareScreenSinks.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/ProvideClassInfo.h"

class CCFShareScreenUI : public com::CComObjectRootEx, public ICFShareScreenUI, public com::IProvideClassInfoImpl<> {
public:
    CCFShareScreenUI();
    ~CCFShareScreenUI();
    CCFShareScreenUI(const CCFShareScreenUI&) = delete;
    CCFShareScreenUI& operator=(const CCFShareScreenUI&) = delete;

    FOLIO_COM_MAP(CCFShareScreenUI, ICFShareScreenUI, IProvideClassInfo)

    HRESULT STDMETHODCALLTYPE Show(DWORD dwRequest, BOOL bShow, HWND hOwner, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE Advise(IShareScreenSink* pSink) override;
    HRESULT STDMETHODCALLTYPE Unadvise(IShareScreenSink* pSink) override;
    HRESULT STDMETHODCALLTYPE GetAuxiliaryInfo(DWORD* pdwValue, BOOL bCreate) override;
    HRESULT STDMETHODCALLTYPE SetAuxiliaryValue(UINT_PTR uValue) override;
    HRESULT STDMETHODCALLTYPE SetShareRect(const RECT* pRect) override;
    HRESULT STDMETHODCALLTYPE UpdateToolbar(LONG nType, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE SetRegionWindow(ShareChooseModleWnd* pRegionWin) override;

    // Ignores every event: the list is never empty of its owner's own sink.
    HRESULT OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam);

private:
    // S_FALSE when the mode stands already; E_FAIL for another request or a window that
    // cannot be made; S_OK when a new window replaced the old one.
    HRESULT SwitchShareMode(DWORD dwRequest);
    HRESULT CreateAuxiliaryWin(HWND hOwner, IJMData* pData);
    void HideShareWin();
    void CloseAuxiliaryWin();
    void CloseAll();

    DWORD m_dwShareMode = 0;
    LONG m_nLimitMode = 5;
    CJMComPtr<IShareWin> m_spShareWin;
    CJMComPtr<IShareAuxiliaryWin> m_spAuxiliaryWin;
    ShareChooseModleWnd* m_pRegionWin = nullptr;  // not held
    CShareScreenSinkPtr<CCFShareScreenUI> m_spOwnSink{this};
    CShareScreenSinkMgr m_sinkMgr;
    RECT m_rcShare{};
};
