// The host's extension point of the messages it writes into a chat: after each one its
// listeners hear onAfterWriteMsg. Listeners register with no match data.
#pragma once

#include "com/Unknown.h"

struct IAppMoreMsgItemEventExt : IUnknown {
    // The host wrote a message into chat (dwUin, nChatType); the first value carries nothing a
    // listener reads.
    virtual HRESULT STDMETHODCALLTYPE onAfterWriteMsg(DWORD dwValue, DWORD dwUin, int nChatType) = 0;
};
FOLIO_DECLARE_IID(IAppMoreMsgItemEventExt, "{1E0B9C83-DE09-456A-9C21-A5E97BAE7837}");
