// What the framework draws an element with beyond its state: the padding of its content, the
// alignment and text format of its text, its mouse cursor, its background draw, and the
// auto-show switch of a panel that shows itself while the pointer is over its host. Every
// element answers IZKElementLook. The framework's background-draw object and cursor service
// are here too.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "win/WinTypes.h"
#include "win/WinUser.h"
#include "zk/ZKElement.h"

// An auto-show panel tells its callback of this event when it has shown itself.
constexpr DWORD ZKEvent_AutoShowPanelShown = 0x10403;

// The listener of an auto-show panel.
struct IAutoShowPanelCallBack : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnAutoShowPanelEvent(DWORD dwEvent, IJMData* pParam) = 0;
};
FOLIO_DECLARE_IID(IAutoShowPanelCallBack, "{5E2B7C41-93A8-4F6D-B1C0-7A9E2D4F8B63}");

// The framework's background-draw object: a plain fill of one colour (0x00BBGGRR).
struct IZKBkgDraw : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetColor(DWORD dwColor) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColor(DWORD* pdwColor) = 0;
};
FOLIO_DECLARE_IID(IZKBkgDraw, "{02E0D433-A732-417B-9109-4054079CDD74}");

// The framework's cursor service.
struct IZKCursorService : IUnknown {
    // The cursor of a cursor file; null for a null or empty path.
    virtual HCURSOR STDMETHODCALLTYPE LoadCursorFromFile(LPCWSTR pszPath) = 0;
    // Makes the cursor the one the pointer shows now (null: the arrow).
    virtual HRESULT STDMETHODCALLTYPE SetSystemCursor(HCURSOR hCursor) = 0;
};
FOLIO_DECLARE_IID(IZKCursorService, "{9F414A8A-1D5E-4AFF-A60E-CFD65155ABB6}");

struct IZKElementLook : IUnknown {
    // Space between the element's edges and its content (left, top, right, bottom).
    virtual HRESULT STDMETHODCALLTYPE SetPadding(const RECT* pPadding) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPadding(RECT* pPadding) = 0;
    // Where the element sits in a parent that does not lay it out (0 own place).
    virtual HRESULT STDMETHODCALLTYPE SetAlignment(DWORD dwAlign) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAlignment(DWORD* pdwAlign) = 0;
    // How its text is drawn: the DrawText flags.
    virtual HRESULT STDMETHODCALLTYPE SetTextFormat(DWORD dwFormat) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTextFormat(DWORD* pdwFormat) = 0;
    // The cursor over the element: a cursor name ("hand", "arrow") or a cursor file's path.
    virtual HRESULT STDMETHODCALLTYPE SetCursor(LPCWSTR pszCursor) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCursor(BSTR* pbsCursor) = 0;
    // An auto-show panel's switch, its listener (null drops it) and the element whose
    // pointer-over shows it (null drops it).
    virtual HRESULT STDMETHODCALLTYPE SetAutoShow(BOOL bAutoShow) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAutoShow(BOOL* pbAutoShow) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAutoShowCallBack(IAutoShowPanelCallBack* pCallBack) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAutoShowHost(IZKElement* pHost) = 0;
    // The background (an IZKBkgDraw; null removes it); S_FALSE and null when there is none.
    virtual HRESULT STDMETHODCALLTYPE SetBkgDraw(IUnknown* pDraw) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBkgDraw(IUnknown** ppDraw) = 0;
};
FOLIO_DECLARE_IID(IZKElementLook, "{C3A1F6E2-4B7D-4E59-8A13-2F6D9B0E7C45}");

namespace Util::ZK {

// A service of the framework by its id (the cursor service); E_NOINTERFACE for another id.
FOLIO_EXPORT HRESULT GetService(REFGUID guidService, REFIID riid, void** ppv);

}  // namespace Util::ZK
