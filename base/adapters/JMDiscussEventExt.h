// The discussion-event listener adapter.
#pragma once

#include "IJMDiscussEventExt.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CJMDiscussEventExt, IJMDiscussEventExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnDiscussEvent,
                           (DWORD dwEvent, DWORD dwParam, DWORD dwDiscussUin, DWORD dwType, DWORD dwReserved),
                           (dwEvent, dwParam, dwDiscussUin, dwType, dwReserved))
    FOLIO_ADAPTER_CALLBACK(OnPreexitDiscuss, (DWORD dwGroupId, DWORD dwDiscussUin, IJMData* pData),
                           (dwGroupId, dwDiscussUin, pData))
    FOLIO_ADAPTER_CALLBACK(OnGetDiscussHandle, (DWORD dwDiscussUin, IUnknown** ppHandle, BOOL* pbHandled),
                           (dwDiscussUin, ppHandle, pbHandled))
    FOLIO_ADAPTER_CALLBACK(OnDiscussMsg, (DWORD dwParam, DWORD dwDiscussUin, DWORD dwMsgType, IJMArray* pMsgs),
                           (dwParam, dwDiscussUin, dwMsgType, pMsgs))
    FOLIO_ADAPTER_CALLBACK(OnDiscussSent, (DWORD dwParam, DWORD dwDiscussUin, DWORD dwMsgType, IJMArray* pMsgs),
                           (dwParam, dwDiscussUin, dwMsgType, pMsgs))
};
FOLIO_ADAPTER_PTR(CJMDiscussEventExt);
