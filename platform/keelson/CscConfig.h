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
