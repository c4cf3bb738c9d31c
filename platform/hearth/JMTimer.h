// The host timer: one-shot and repeating timers that call back on the UI loop.
//
// A timer is keyed by its callback object and a number local to that object; setting a
// key that is active replaces its timer. While a timer is active it holds a reference
// to its callback; the reference goes when a one-shot timer fires, when the timer is
// erased, or when the loop goes away. All of it runs on the UI thread.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"
#include "com/Unknown.h"

struct IJMTimerCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnTimer(DWORD dwTimerId) = 0;
};
FOLIO_DECLARE_IID(IJMTimerCallback, "{C0A5E2B1-4D3F-4A8E-9B27-6F1E0D3C5A01}");

// The listener of a call on the next turn of the UI loop.
struct IJMAsyncCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnAsyncCall(DWORD dwCallId) = 0;
};
FOLIO_DECLARE_IID(IJMAsyncCallback, "{C0A5E2B1-4D3F-4A8E-9B27-6F1E0D3C5A02}");

namespace JMTimer {

// Calls cb->OnTimer(id) once, `ms` from now. FALSE without a loop or callback.
FOLIO_EXPORT BOOL SetTimeout(DWORD ms, IJMTimerCallback* cb, DWORD id);
// Calls cb->OnTimer(id) every `ms` until erased, whatever OnTimer returns. FALSE without a
// loop or callback.
FOLIO_EXPORT BOOL SetInterval(DWORD ms, IJMTimerCallback* cb, DWORD id);
// Stops the timer (cb, id); works from inside OnTimer too. TRUE when it was active.
FOLIO_EXPORT BOOL EraseTimerCallback(IJMTimerCallback* cb, DWORD id);
// Stops every timer of cb. TRUE when one was active.
FOLIO_EXPORT BOOL EraseTimerCallback(IJMTimerCallback* cb);
// Calls cb->OnAsyncCall(id) once on a later turn of the loop, holding a reference to cb until
// then. FALSE without a loop or callback. Any thread may ask; the call runs on the UI thread.
FOLIO_EXPORT BOOL SetAsyncCallback(IJMAsyncCallback* cb, DWORD id);
// Drops the calls (cb, id) asked for and not run yet; any thread. TRUE when one was pending.
FOLIO_EXPORT BOOL EraseAsyncCallback(IJMAsyncCallback* cb, DWORD id);
// Drops every pending call of cb.
FOLIO_EXPORT BOOL EraseAsyncCallback(IJMAsyncCallback* cb);

}  // namespace JMTimer
