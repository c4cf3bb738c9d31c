// The host's twin-account service: a number may name a group and a discussion at once.
#pragma once

#include "com/Unknown.h"

// Reached through the plug-in core by its id.
struct ITwinAccountService : IUnknown {
    // The state of the account `dwUin`; 1 and 2 tell that the number is taken by an account
    // of the other kind.
    virtual HRESULT STDMETHODCALLTYPE GetAccountState(DWORD dwUin, DWORD* pdwState) = 0;
};
FOLIO_DECLARE_IID(ITwinAccountService, "{27F36E1E-8321-4A15-916B-D058CAF157B2}");
