// The listener adapters of the document share session: the document ability's open result and
// the end of the document view's web load.
#pragma once

#include "CFDocViewCtrl.h"
#include "IDocAbilitySink.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CDocAbilitySink, IDocAbilitySink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnOpenFileResult, (BSTR bsFilePath, BOOL bResult, IJMData* pData),
                           (bsFilePath, bResult, pData))
};
FOLIO_ADAPTER_PTR(CDocAbilitySink);

FOLIO_ADAPTER_KIND(CDocViewSink, IDocViewSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnResult, (IJMData* pData), (pData))
};
FOLIO_ADAPTER_PTR(CDocViewSink);
