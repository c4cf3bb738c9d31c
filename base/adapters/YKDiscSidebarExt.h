// The discussion sidebar's listener: member counts and member-list node events.
#pragma once

#include "base/ListenerAdapter.h"
#include "vovido/DiscSidebarExt.h"

FOLIO_ADAPTER_KIND(CYKDiscSidebarExt, IYKDiscSidebarExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnMemCountUpdate, (DWORD dwDiscussUin, IJMData * pData), (dwDiscussUin, pData))
    FOLIO_ADAPTER_CALLBACK(OnExtMemberNodeCtrlEvt, (tagExtMemberNodeCtrlEvt * pEvt, BOOL * pbHandled),
                           (pEvt, pbHandled))
};
FOLIO_ADAPTER_PTR(CYKDiscSidebarExt);
