// The contact-status listener adapter.
#pragma once

#include "base/ListenerAdapter.h"
#include "keelson/ContactIMStatusEvtExt.h"

FOLIO_ADAPTER_KIND(CJMContactIMStatusEvtExt, IJMContactIMStatusEvtExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnContactIMStatusEvt, (int nType, DWORD dwUin, IJMData* pData), (nType, dwUin, pData))
};
FOLIO_ADAPTER_PTR(CJMContactIMStatusEvtExt);
