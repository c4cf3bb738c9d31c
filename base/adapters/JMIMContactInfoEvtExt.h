// The listener adapters of the host's contact-information events and of its idle callback.
#pragma once

#include "base/ListenerAdapter.h"
#include "hearth/JMIdleCallback.h"
#include "keelson/GroupMemberList.h"

FOLIO_ADAPTER_KIND(CJMIMContactInfoEvtExt, IJMIMContactInfoEvtExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnContactInfoEvent, (DWORD dwKind, DWORD dwUin), (dwKind, dwUin))
};
FOLIO_ADAPTER_PTR(CJMIMContactInfoEvtExt);

FOLIO_ADAPTER_KIND(CJMIdleCallback, IJMIdleCallback, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnIdle, (), ())
};
FOLIO_ADAPTER_PTR(CJMIdleCallback);
