// The display-change sink of the monitor work area: windows register one to hear when the
// display configuration changes. The work area holds a sink without a reference; a sink stays
// alive until its owner removes it.
#pragma once

#include "com/Unknown.h"

struct IVirtualWorkAreaSink : IUnknown {
    // The display changed; the result is not read.
    virtual HRESULT STDMETHODCALLTYPE OnScreenDisplayChange() = 0;
};
