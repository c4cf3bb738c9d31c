// The host's group-video service: whether a group's own video runs.
#pragma once

#include "com/Unknown.h"

// Reached through the plug-in core by its id. States: 1 group video active, 2 open course active.
struct IGroupVideoService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetState(DWORD dwGroupUin, DWORD* pdwState) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetState(DWORD dwGroupUin, DWORD dwState) = 0;
};
FOLIO_DECLARE_IID(IGroupVideoService, "{E665E588-BE83-41D8-BAC2-896453AE3497}");
