// The listener adapters of the share windows: a move of a running monitor share, a change of
// the number of monitors, and the small review window opening or closing.
#pragma once

#include "ShareWin.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CMonitorChangeSink, IMonitorChangeSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnMonitorChange, (IJMData * pData), (pData))
};
FOLIO_ADAPTER_PTR(CMonitorChangeSink);

FOLIO_ADAPTER_KIND(CMonitorNumChangeSink, IMonitorNumChangeSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnMonitorNumChange, (), ())
};
FOLIO_ADAPTER_PTR(CMonitorNumChangeSink);

FOLIO_ADAPTER_KIND(CPreviewWinStateExt, IPreviewWinStateExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnPreviewStateChange, (BOOL bOpen), (bOpen))
};
FOLIO_ADAPTER_PTR(CPreviewWinStateExt);
