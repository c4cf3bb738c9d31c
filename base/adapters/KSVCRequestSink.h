// The listener adapter of ksvc job replies. A reply may come from another thread, so the
// dispatch runs inside the adapter's critical section.
#pragma once

#include "base/ListenerAdapter.h"
#include "keelson/KSVCSoloJob.h"

FOLIO_ADAPTER_KIND(CKSVCRequestSink, KSVCSoloJob::IRequestSink, ::Folio::EAdapterLock::Serialised) {
public:
    FOLIO_ADAPTER_CALLBACK(OnResponse, (BOOL bSuccess, KSVCSoloJob::CBaseRspDataV* pRspData), (bSuccess, pRspData))
};
FOLIO_ADAPTER_PTR(CKSVCRequestSink);
