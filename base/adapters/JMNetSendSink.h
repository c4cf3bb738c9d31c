// The listener adapter of server-command sends: the reply or the time-out of each command.
#pragma once

#include "base/ListenerAdapter.h"
#include "keelson/CsProtoSender.h"

FOLIO_ADAPTER_KIND(CJMNetSendSink, IJMNetSendSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRecvReply, (IJMData * pReply, IJMData* pSent), (pReply, pSent))
    FOLIO_ADAPTER_CALLBACK(OnTimeOut, (IJMData * pSent), (pSent))
};
FOLIO_ADAPTER_PTR(CJMNetSendSink);
