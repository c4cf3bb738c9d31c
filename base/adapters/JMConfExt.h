// The listener adapter of a chat's file entry.
#pragma once

#include "base/ListenerAdapter.h"
#include "vovido/GroupChatExt.h"

FOLIO_ADAPTER_KIND(CJMConfExt, IJMConfExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(IsSupportConfFile, (BSTR bsFilePath, BOOL * pbSupport), (bsFilePath, pbSupport))
    FOLIO_ADAPTER_CALLBACK(StartFileConf, (DWORD dwUin, INT nChatType, BSTR bsFilePath), (dwUin, nChatType, bsFilePath))
};
FOLIO_ADAPTER_PTR(CJMConfExt);
