// The listener adapter of the server configuration's file updates.
#pragma once

#include "base/ListenerAdapter.h"
#include "keelson/CscConfig.h"

FOLIO_ADAPTER_KIND(CJMCommonServerConfigMgrExt, IJMCommonServerConfigMgrExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnConfigUpdate, (WORD wAppId, DWORD dwFileId, DWORD dwState), (wAppId, dwFileId, dwState))
};
FOLIO_ADAPTER_PTR(CJMCommonServerConfigMgrExt);
