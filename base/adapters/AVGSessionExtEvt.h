// The session-event listener adapter.
#pragma once

#include "IAVGSessionExtEvt.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CAVGSessionExtEvt, IAVGSessionExtEvt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnSessionEvt, (INT nEvt, IJMData* pEvtInfo), (nEvt, pEvtInfo))
    FOLIO_ADAPTER_CALLBACK(OnIsAnyGroupSessionRunning, (BOOL * pbRunning), (pbRunning))
};
FOLIO_ADAPTER_PTR(CAVGSessionExtEvt);
