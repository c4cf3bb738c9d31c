// The listener adapter of the share-screen events: E_NOTIMPL with no bound handler,
// E_UNEXPECTED once the owner is gone; the two unused slots answer 0.
#pragma once

#include "ShareScreenSink.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CShareScreenSink, IShareScreenSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnShareScreenEvent, (LONG nEvent, UINT_PTR wParam, LONG_PTR lParam), (nEvent, wParam, lParam))
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved1(LONG, UINT_PTR, LONG_PTR) override { return 0; }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved2(LONG, UINT_PTR, LONG_PTR) override { return 0; }
};
FOLIO_ADAPTER_PTR(CShareScreenSink);
