// The host's idle callback: a call at the UI loop's next idle moment (the next turn of the
// loop, after what is due now). A callback is set at most once; setting it again keeps one call.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"

struct IJMIdleCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnIdle() = 0;
};
FOLIO_DECLARE_IID(IJMIdleCallback, "{C0A5E2B1-4D3F-4A8E-9B27-6F1E0D3C5A03}");

namespace JMTimer {

// Holds a reference to cb until the call ran or was erased. FALSE without a loop or callback.
FOLIO_EXPORT BOOL SetIdleCallback(IJMIdleCallback* cb);
// Drops the pending call of cb; TRUE when one was pending.
FOLIO_EXPORT BOOL EraseIdleCallback(IJMIdleCallback* cb);

}  // namespace JMTimer
