// The listener adapter of a framework auto-show panel.
#pragma once

#include "base/ListenerAdapter.h"
#include "zk/ZKElementLook.h"

FOLIO_ADAPTER_KIND(CAutoShowPanelCallBack, IAutoShowPanelCallBack, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnAutoShowPanelEvent, (DWORD dwEvent, IJMData* pParam), (dwEvent, pParam))
};
FOLIO_ADAPTER_PTR(CAutoShowPanelCallBack);
