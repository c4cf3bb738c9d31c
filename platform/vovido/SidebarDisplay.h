// The two host services the chat sidebar's conference marquee asks before it shows.
#pragma once

#include "com/Unknown.h"

// The chat sidebar's display flags; bit 0 set: the marquee shows in full.
struct ISidebarDisplayFlagService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetFlags(DWORD* pdwFlags) = 0;
};
FOLIO_DECLARE_IID(ISidebarDisplayFlagService, "{98AFACD2-D716-4F97-A62B-DE4E28C1D28E}");

// Whether a chat's sidebar is folded (1) for the account.
struct ISidebarFoldService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE IsFolded(DWORD dwUin, DWORD* pdwFolded) = 0;
};
FOLIO_DECLARE_IID(ISidebarFoldService, "{E55DC3C0-FB30-45F6-ABA3-93919122071F}");
