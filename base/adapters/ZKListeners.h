// The listener adapters of the GUI framework: element events, element destruction, window
// messages and element extensions.
#pragma once

#include "base/ListenerAdapter.h"
#include "zk/ElementExt.h"
#include "zk/ZKElement.h"

// Connects the GUI framework's listener interfaces to handlers that an owner binds, with one
// adapter class per interface. A call enters through the interface method and goes on to the
// handler with the same arguments in the same order. None of the adapters here serialises its
// dispatch, so a handler whose data is shared between threads has to guard it itself.
FOLIO_ADAPTER_KIND(CZKEventListener, IZKEventListener, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnZKEvent, (DWORD dwEventId, IZKElement * pElement, IJMData * pParam),
                           (dwEventId, pElement, pParam))
    FOLIO_ADAPTER_CALLBACK(OnZKNameEvent, (LPCWSTR pszEventName, IZKElement * pElement, IJMData * pParam),
                           (pszEventName, pElement, pParam))
};
FOLIO_ADAPTER_PTR(CZKEventListener);

FOLIO_ADAPTER_KIND(CZKElementDestroyListener, IZKElementDestroyListener, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnZKElementDestroy, (IZKElement * pElement), (pElement))
};
FOLIO_ADAPTER_PTR(CZKElementDestroyListener);

FOLIO_ADAPTER_KIND(CZKMessageListener, IZKMessageListener, ::Folio::EAdapterLock::None) {
public:
    // pbHandled goes on as it came, so what a handler writes there lands in the caller's own flag.
    FOLIO_ADAPTER_CALLBACK(OnMessage,
                           (IZKElement * pElement, tagZKMessage * pMsg, DWORD dwValue1, DWORD dwValue2,
                            BOOL * pbHandled),
                           (pElement, pMsg, dwValue1, dwValue2, pbHandled))
};
FOLIO_ADAPTER_PTR(CZKMessageListener);

// In OnEvent the event's bag comes before the query bag. Both have the same type, so swapping them
// in the argument list would still compile.
FOLIO_ADAPTER_KIND(CZKElementExt, IZKElementExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(GetProperties, (REFGUID guidItem, BSTR bsTarget, IJMData * pQuery, IJMData * *ppProps),
                           (guidItem, bsTarget, pQuery, ppProps))
    FOLIO_ADAPTER_CALLBACK(GetControl,
                           (REFGUID guidItem, BSTR bsTarget, IJMData * pQuery, IZKElement * pParent,
                            IZKControl * *ppControl),
                           (guidItem, bsTarget, pQuery, pParent, ppControl))
    FOLIO_ADAPTER_CALLBACK(OnEvent, (REFGUID guidItem, LONG nEvent, IJMData * pData, IJMData * pQuery),
                           (guidItem, nEvent, pData, pQuery))
};
FOLIO_ADAPTER_PTR(CZKElementExt);
