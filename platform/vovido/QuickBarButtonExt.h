// The chat window's quick-bar buttons extension point: the message-history button.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IYKQuickBarButtonExt : IUnknown {
    // The message-history button of the chat dwUin; a listener that takes it sets "bExtHandled".
    virtual HRESULT STDMETHODCALLTYPE OnMsgHistoryEvt(DWORD dwUin, DWORD dwValue, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IYKQuickBarButtonExt, "{86640CBC-2684-449C-86E9-7B5F4CFA9E04}");
