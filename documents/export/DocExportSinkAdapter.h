// The listener adapter of the exporter's own export sink: exporter functions report through it,
// on a worker thread or the UI thread, so its calls are serialised against teardown.
#pragma once

#include "ConfDocLogic.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CDocExportSinkAdapter, Folio::DocExport::IDocExportSink, ::Folio::EAdapterLock::Serialised) {
public:
    FOLIO_ADAPTER_CALLBACK(OnProgress,
                           (DWORD dwJobId, BSTR bsSource, BSTR bsDestination, DWORD dwPercent, IJMData* pData),
                           (dwJobId, bsSource, bsDestination, dwPercent, pData))
    FOLIO_ADAPTER_CALLBACK(OnComplete,
                           (DWORD dwJobId, BSTR bsSource, BSTR bsDestination, DWORD dwResult, IJMData* pData),
                           (dwJobId, bsSource, bsDestination, dwResult, pData))
};
FOLIO_ADAPTER_PTR(CDocExportSinkAdapter);
