// The host's plain callback of an asynchronous operation: its result and a reply bag.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IJMCallback : IUnknown {
    // `nResult` -2 is success; any other value a failure. `pReply` may be null. It may arrive
    // on another thread than the one that asked.
    virtual HRESULT STDMETHODCALLTYPE OnCallback(LONG nResult, IJMData* pReply) = 0;
};
FOLIO_DECLARE_IID(IJMCallback, "{7B1E4F30-2C6A-4D8E-9F05-3A1B2C4D5E61}");
