// The host's discussion pages (a discussion's message history as a page that can be docked into
// a frame), named by a kind ("discuss") and a key (the discussion's number as text).
#pragma once

#include "com/Unknown.h"
#include "zk/ZKElement.h"

struct IDiscussPageMgr : IUnknown {
    // S_OK when the page exists.
    virtual HRESULT STDMETHODCALLTYPE QueryPage(DWORD dwFlags, LPCWSTR pszKind, LPCWSTR pszKey, DWORD dwReserved) = 0;
    // Docks the page into pControl.
    virtual HRESULT STDMETHODCALLTYPE AttachPage(LPCWSTR pszKind, LPCWSTR pszKey, IZKElement* pControl,
                                                 DWORD dwReserved) = 0;
    // Takes back the page element the caller removed from its frame.
    virtual HRESULT STDMETHODCALLTYPE DetachPage(LPCWSTR pszKind, LPCWSTR pszKey, IZKElement* pPage) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClosePage(LPCWSTR pszKind, LPCWSTR pszKey) = 0;
};
FOLIO_DECLARE_IID(IDiscussPageMgr, "{5F0A7C21-3B84-4E69-9D12-6C8E4B7A0F35}");

// Reached through the plug-in core by its id.
struct IDiscussPageService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetDiscussPageMgr(IDiscussPageMgr** ppMgr) = 0;
};
FOLIO_DECLARE_IID(IDiscussPageService, "{C8419399-548D-4FD8-8291-EF19A8C1E607}");
