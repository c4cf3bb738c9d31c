// The listener adapter of the conference-protocol extension point.
#pragma once

#include "ICVPExt.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CCVPExt, ICVPExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(CVPCall, (BSTR bsCommand, BSTR bsSubCommand, IJMData * pParams),
                           (bsCommand, bsSubCommand, pParams))
};
FOLIO_ADAPTER_PTR(CCVPExt);
