// The listener adapter kinds of the buddy chat's conference entry.
#pragma once

#include "base/ListenerAdapter.h"
#include "vovido/ChatFrameToolbarExt.h"

FOLIO_ADAPTER_KIND(CChatFrameToolbarExt, IChatFrameToolbarExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(InviteUser, (DWORD dwUin, IJMData* pData, DWORD dwReserved, BOOL* pbHandled),
                           (dwUin, pData, dwReserved, pbHandled))
};
FOLIO_ADAPTER_PTR(CChatFrameToolbarExt);
