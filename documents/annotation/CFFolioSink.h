// The listener adapter an owner of share sessions keeps for ICFFolioSink; the sessions and
// annotation layers get the adapter, never the owner itself.
#pragma once

#include "ICFFolioSink.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CCFFolioSink, ICFFolioSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnFolioEvent, (LONG nEvent, void* p1, void* p2), (nEvent, p1, p2))
    FOLIO_ADAPTER_CALLBACK(OnRaiseLogicEvent, (LONG nEvent, IJMData* pData), (nEvent, pData))
    FOLIO_ADAPTER_CALLBACK(OnGetMainWin, (IZKElement** ppMainWin), (ppMainWin))
    FOLIO_ADAPTER_CALLBACK(OnGetVideoLogic, (IAVGVideoLogic** ppVideoLogic), (ppVideoLogic))
    FOLIO_ADAPTER_CALLBACK(OnGetSDKLogic, (IUnknown** ppSDKLogic), (ppSDKLogic))
    FOLIO_ADAPTER_CALLBACK(OnGetConfSession, (IConfSession** ppSession), (ppSession))
};
FOLIO_ADAPTER_PTR(CCFFolioSink);
