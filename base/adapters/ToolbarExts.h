// The listener adapters of the conference toolbars' extension points: the commands they raise
// and the states they are told to show.
#pragma once

#include "ICFToolbarEventExt.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CCFToolbarEventExt, ICFToolbarEventExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnToolbarEventEx, (LONG nEvent, IJMData * pData), (nEvent, pData))
};
FOLIO_ADAPTER_PTR(CCFToolbarEventExt);

FOLIO_ADAPTER_KIND(CCFUpdateToolbarStateExt, ICFUpdateToolbarStateExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnUpdateToolbarState, (LONG nState, LONG nReserved), (nState, nReserved))
};
FOLIO_ADAPTER_PTR(CCFUpdateToolbarStateExt);
