// The listener adapter of the server-configuration manager's file downloads.
#pragma once

#include "base/ListenerAdapter.h"
#include "calyx/CscMgr.h"

FOLIO_ADAPTER_KIND(CAppCSCDownloadSink, IAppCSCDownloadSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnDownloadComplete, (BOOL bSuccess, DWORD dwKey, IJMData * pReply),
                           (bSuccess, dwKey, pReply))
};
FOLIO_ADAPTER_PTR(CAppCSCDownloadSink);
