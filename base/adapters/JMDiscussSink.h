// The listener adapters of the answers of the host's discussion operations.
#pragma once

#include "base/ListenerAdapter.h"
#include "keelson/DiscussMgr.h"

FOLIO_ADAPTER_KIND(CJMDiscussSink, IJMDiscussSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnCallback, (LONG nResult, DWORD dwDiscussUin, IJMData * pReply),
                           (nResult, dwDiscussUin, pReply))
};
FOLIO_ADAPTER_PTR(CJMDiscussSink);

FOLIO_ADAPTER_KIND(CJMDiscussNoResultSink, IJMDiscussNoResultSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnCallback, (IJMData * pReply), (pReply))
    FOLIO_ADAPTER_CALLBACK(OnComplete, (DWORD dwDiscussUin, DWORD dwResult), (dwDiscussUin, dwResult))
};
FOLIO_ADAPTER_PTR(CJMDiscussNoResultSink);
