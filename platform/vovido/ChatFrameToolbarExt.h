// The chat toolbar's extension point: the host tells its listeners of the toolbar's invite
// button. A listener that takes the press sets *pbHandled.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IChatFrameToolbarExt : IUnknown {
    // The invite button of the chat with dwUin; pData (may be null) is the host's, dwReserved
    // is not read.
    virtual HRESULT STDMETHODCALLTYPE InviteUser(DWORD dwUin, IJMData* pData, DWORD dwReserved, BOOL* pbHandled) = 0;
};
FOLIO_DECLARE_IID(IChatFrameToolbarExt, "{24003370-0F45-4EA0-9940-F771D32E26AB}");
