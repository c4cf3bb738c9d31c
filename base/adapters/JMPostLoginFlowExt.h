// The post-login listener adapter.
#pragma once

#include "base/ListenerAdapter.h"
#include "keelson/LoginFlowExt.h"

FOLIO_ADAPTER_KIND(CJMPostLoginFlowExt, IJMPostLoginFlowExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnFinalLoginOK, (BOOL bFirstLogin), (bFirstLogin))
};
FOLIO_ADAPTER_PTR(CJMPostLoginFlowExt);
