// The click on a rich-media invitation card in a chat, raised to every listener of this
// point that implements the method.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IRichMediaMsgCtrlExt : IUnknown {
    // The card of chat (dwUin, nChatType) was clicked; pBizData is the business bag the card
    // was written with. The result is not read.
    virtual HRESULT STDMETHODCALLTYPE OnRichMediaMsgCtrlClick(DWORD dwUin, int nChatType, IJMData* pBizData) = 0;
};
FOLIO_DECLARE_IID(IRichMediaMsgCtrlExt, "{B133484B-D1FF-4B6A-90A4-C5C4E114838D}");
