// A display-change sink of the virtual work area: windows register one and hear every change of
// the monitors' layout.
#pragma once

#include "com/Unknown.h"

struct IVirtualWorkAreaSink : IUnknown {
    // The monitors changed; the result is not read.
    virtual HRESULT STDMETHODCALLTYPE OnScreenDisplayChange() = 0;
};
FOLIO_DECLARE_IID(IVirtualWorkAreaSink, "{4E61B0C3-92D7-4A8E-B15F-07C3D9A2E648}");
