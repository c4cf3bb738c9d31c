// The tab pages of a discussion's conference panel: the chat, the member list and, on demand,
// the discussion's message history.
#pragma once

#include "com/Unknown.h"
#include "zk/ZKElement.h"

struct IConfTabPageLogic : IUnknown {
    // The discussion and the panel that holds the tab control; the third value is not read.
    // E_FAIL for account 0 or no panel.
    virtual HRESULT STDMETHODCALLTYPE Init(DWORD dwDiscussUin, IZKElement* pPanel, DWORD dwReserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE Create() = 0;
    virtual HRESULT STDMETHODCALLTYPE Uninit() = 0;
};
FOLIO_DECLARE_IID(IConfTabPageLogic, "{880E2B9E-94B3-44BB-9BD9-2E6B917D4B71}");
