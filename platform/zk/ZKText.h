// The GUI framework's text object: holds a text and measures it.
#pragma once

#include "com/Unknown.h"
#include "win/WinTypes.h"

// The text object; its class id is the same as this interface id.
struct IZKFontString : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetText(LPCWSTR pszText) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetText(BSTR* pbsText) = 0;
};
FOLIO_DECLARE_IID(IZKFontString, "{69AD07EA-62E0-4E59-BC30-2DA4A934A1E5}");

// Size calculation of an element or a text object.
struct IZKCalcSizeSupporter : IUnknown {
    // The wanted size within the limits; -1 is no limit.
    virtual HRESULT STDMETHODCALLTYPE CalcSize(LONG cxLimit, LONG cyLimit, SIZE* pSize) = 0;
};
FOLIO_DECLARE_IID(IZKCalcSizeSupporter, "{6AD9DE48-EFF6-4432-B542-339A62B03E5E}");
