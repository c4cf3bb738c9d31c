// The host's post-login extension point: told once the login has gone through all its steps.
#pragma once

#include "com/Unknown.h"

struct IJMPostLoginFlowExt : IUnknown {
    // `bFirstLogin`: the first login of this process.
    virtual HRESULT STDMETHODCALLTYPE OnFinalLoginOK(BOOL bFirstLogin) = 0;
};
FOLIO_DECLARE_IID(IJMPostLoginFlowExt, "{2796694A-6608-4642-901E-2A99BA575067}");
