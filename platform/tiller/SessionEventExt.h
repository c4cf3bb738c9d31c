// The host's chat-session event extension point: a message came into a chat.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IJMSessionEventExt : IUnknown {
    // A message pMsg of type dwMsgType came into the chat of dwUin.
    virtual HRESULT STDMETHODCALLTYPE OnMsgCome(DWORD dwParam, DWORD dwUin, DWORD dwMsgType, IJMData* pMsg,
                                                DWORD dwReserved) = 0;
};
FOLIO_DECLARE_IID(IJMSessionEventExt, "{D95C8459-F41A-4820-875F-83637C407D1B}");
