// The host's common server configuration: files delivered by the servers, per (application,
// file). Reached through the plug-in core by its id.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct ICscConfigMgr : IUnknown {
    // The raw bag of a file, with a new reference: its content (UTF-8) in the buffer
    // "CommonServerConfig_bufContent". S_FALSE and null when the file is not there.
    virtual HRESULT STDMETHODCALLTYPE GetRawData(WORD wAppId, DWORD dwFileId, IJMData** ppRaw) = 0;
};
FOLIO_DECLARE_IID(ICscConfigMgr, "{B5D6269F-9025-4EE3-99A9-33DA9F4EC005}");

// The configuration manager's extension point: a file of an application changed (state 1: the
// new content is there).
struct IJMCommonServerConfigMgrExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnConfigUpdate(WORD wAppId, DWORD dwFileId, DWORD dwState) = 0;
};
FOLIO_DECLARE_IID(IJMCommonServerConfigMgrExt, "{CB7D5F5B-36C5-4116-AEA2-15EC1B4C70DF}");
