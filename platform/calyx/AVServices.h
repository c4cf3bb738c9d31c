// Host services of the audio/video library reached by id: the mutual exclusion of audio and
// video between features, the buddies' audio/video state and the start hook.
#pragma once

#include "com/Unknown.h"

// Reached through the plug-in core by its id.
struct IAVMutexService : IUnknown {
    // Registers a mutual-exclusion key with the text shown when it holds the devices.
    virtual HRESULT STDMETHODCALLTYPE RegisterMutexKey(REFGUID key, LPCWSTR pszText, DWORD dwLevel,
                                                       DWORD dwReserved) = 0;
    // Changes the text of a registered key.
    virtual HRESULT STDMETHODCALLTYPE RenameMutexKey(REFGUID key, LPCWSTR pszText) = 0;
};
FOLIO_DECLARE_IID(IAVMutexService, "{7AB5C4C9-3DCA-4C00-ABF8-AD6BB666C84E}");

// Reached through the plug-in core by its id.
struct IBuddyAVStateService : IUnknown {
    // Whether the buddy's audio/video is busy; `dwReserved` is 0.
    virtual HRESULT STDMETHODCALLTYPE GetBuddyAVState(DWORD dwUin, DWORD dwReserved, BOOL* pbBusy) = 0;
};
FOLIO_DECLARE_IID(IBuddyAVStateService, "{B1AC2CE2-6748-4688-9AFA-FD9718FD0699}");

// Reached through the plug-in core by its id; called at every conference start.
struct IStartSessionHookService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnStartSession() = 0;
};
FOLIO_DECLARE_IID(IStartSessionHookService, "{AF9C85B2-A112-4642-95D6-FD2B2C15C36C}");
