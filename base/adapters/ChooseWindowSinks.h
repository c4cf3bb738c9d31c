// The listener adapters of choosing what to share: the chooser's answer, the monitor the
// monitor chooser has chosen, and the call to choose a screen share again.
#pragma once

#include "ChooseWindow.h"
#include "ShareScreenWin.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CChooseWindowSink, IChooseWindowSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnChooseEvent, (INT nFlag, IJMData * pData), (nFlag, pData))
};
FOLIO_ADAPTER_PTR(CChooseWindowSink);

FOLIO_ADAPTER_KIND(CReStartScreenShareSink, IReStartScreenShareSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(ReStartScreenShare, (), ())
};
FOLIO_ADAPTER_PTR(CReStartScreenShareSink);

FOLIO_ADAPTER_KIND(CMonitorChoseSink, IMonitorChoseSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnMonitorChose, (HMONITOR * phMonitor), (phMonitor))
};
FOLIO_ADAPTER_PTR(CMonitorChoseSink);
