// The look of a simulated element (IZKElementLook): stored as given, read by zk/sim.h. A base
// of CZKSimElement; the element drops what it holds here when it is destroyed.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "zk/ZKElementLook.h"

namespace zk {

class CZKSimElementLook : public IZKElementLook {
public:
    HRESULT STDMETHODCALLTYPE SetPadding(const RECT* pPadding) override;
    HRESULT STDMETHODCALLTYPE GetPadding(RECT* pPadding) override;
    HRESULT STDMETHODCALLTYPE SetAlignment(DWORD dwAlign) override;
    HRESULT STDMETHODCALLTYPE GetAlignment(DWORD* pdwAlign) override;
    HRESULT STDMETHODCALLTYPE SetTextFormat(DWORD dwFormat) override;
    HRESULT STDMETHODCALLTYPE GetTextFormat(DWORD* pdwFormat) override;
    HRESULT STDMETHODCALLTYPE SetCursor(LPCWSTR pszCursor) override;
    HRESULT STDMETHODCALLTYPE GetCursor(BSTR* pbsCursor) override;
    HRESULT STDMETHODCALLTYPE SetAutoShow(BOOL bAutoShow) override;
    HRESULT STDMETHODCALLTYPE GetAutoShow(BOOL* pbAutoShow) override;
    HRESULT STDMETHODCALLTYPE SetAutoShowCallBack(IAutoShowPanelCallBack* pCallBack) override;
    HRESULT STDMETHODCALLTYPE SetAutoShowHost(IZKElement* pHost) override;
    HRESULT STDMETHODCALLTYPE SetBkgDraw(IUnknown* pDraw) override;
    HRESULT STDMETHODCALLTYPE GetBkgDraw(IUnknown** ppDraw) override;

    const RECT& Padding() const { return m_padding; }
    DWORD Alignment() const { return m_dwAlign; }
    DWORD TextFormat() const { return m_dwTextFormat; }
    const std::wstring& Cursor() const { return m_cursor; }
    bool AutoShow() const { return m_bAutoShow != FALSE; }
    IAutoShowPanelCallBack* AutoShowCallBack() const { return m_spCallBack.p(); }
    IZKElement* AutoShowHost() const { return m_pHost; }
    IUnknown* BkgDraw() const { return m_spBkgDraw.p(); }

protected:
    CZKSimElementLook() = default;
    ~CZKSimElementLook() = default;
    // Lets go of the callback, the host and the background (a destroyed element keeps none).
    void ReleaseLook();

private:
    RECT m_padding{};
    DWORD m_dwAlign = 0;
    DWORD m_dwTextFormat = 0;
    std::wstring m_cursor;
    BOOL m_bAutoShow = FALSE;
    CJMComPtr<IAutoShowPanelCallBack> m_spCallBack;
    // Not held: the host is the panel's owner, which takes itself away before it goes.
    IZKElement* m_pHost = nullptr;
    CJMComPtr<IUnknown> m_spBkgDraw;
};

// A new background-draw object of the framework as riid.
HRESULT CreateBkgDrawObject(REFIID riid, void** ppv);

}  // namespace zk
