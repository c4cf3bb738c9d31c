// Moves a chat window's chat (messages, input box, quick bar) into a tab of the chat's sidebar
// while a conference occupies the message area, and back.
#pragma once

#include "ConfSessionID.h"
#include "com/Unknown.h"

struct IChatFrameToSidebarMgr : IUnknown {
    // E_INVALIDARG for account 0 or a session kind without chat window; E_FAIL when the chat is
    // in the sidebar already (or, for the restore, is not).
    virtual HRESULT STDMETHODCALLTYPE MoveChatFrameToSidebar(tagConfSessionID csid) = 0;
    virtual HRESULT STDMETHODCALLTYPE RestoreChatFrame(tagConfSessionID csid) = 0;
};
FOLIO_DECLARE_IID(IChatFrameToSidebarMgr, "{1FCA0386-5A96-4387-A341-C2EF72E1873F}");
