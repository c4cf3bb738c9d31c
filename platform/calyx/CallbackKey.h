// The reply listener of the audio/video library's command jobs: one callback per reply,
// with the job's result, the key of the request and the decoded reply.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IJMCallbackKey : IUnknown {
    // `nResult` -2 is success; any other value a failure (`pReply` may then be null). It may
    // arrive on another thread than the one that sent the request.
    virtual HRESULT STDMETHODCALLTYPE OnCallback(LONG nResult, DWORD dwKey, IJMData* pReply) = 0;
};
FOLIO_DECLARE_IID(IJMCallbackKey, "{44026A74-80D4-4C97-9227-F27EC43D5C0E}");
