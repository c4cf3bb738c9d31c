// The host's general result listener: one call with a result code and a reply bag, as the
// discussion, group and mobile-client services answer. It may arrive on another thread.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IJMCallback : IUnknown {
    // `nResult` -2 is success; `pData` may be null.
    virtual HRESULT STDMETHODCALLTYPE OnCallback(LONG nResult, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IJMCallback, "{6F1D3B52-8A47-4C2E-9B16-5E0A7C3D2F41}");
