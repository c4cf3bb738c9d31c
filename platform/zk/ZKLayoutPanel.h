// The framework's layout panel: a frame whose children it lays out, with its update bracket,
// a relayout on request and a repaint call. Every frame answers it.
#pragma once

#include "com/Unknown.h"
#include "win/WinTypes.h"

struct IZKLayoutPanel : IUnknown {
    // Changes between the two show at the end.
    virtual HRESULT STDMETHODCALLTYPE BeginUpdate() = 0;
    virtual HRESULT STDMETHODCALLTYPE EndUpdate() = 0;
    // Lays the children out again now.
    virtual HRESULT STDMETHODCALLTYPE Relayout() = 0;
    // Redraws the panel; the argument is the framework's (0: the panel as it is).
    virtual HRESULT STDMETHODCALLTYPE Update(DWORD dwFlag) = 0;
};
FOLIO_DECLARE_IID(IZKLayoutPanel, "{0DCACBBE-9F87-440B-B9A5-0AF837A319F0}");
