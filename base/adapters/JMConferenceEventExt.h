// The conference-event listener adapter.
#pragma once

#include "IJMConferenceEventExt.h"
#include "base/ListenerAdapter.h"

FOLIO_ADAPTER_KIND(CJMConferenceEventExt, IJMConferenceEventExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnConfDiscMsg,
                           (DWORD dwDiscUin, DWORD dwFromUin, DWORD dwMsgType, IJMData* pMsg, IJMData* pExtra),
                           (dwDiscUin, dwFromUin, dwMsgType, pMsg, pExtra))
    FOLIO_ADAPTER_CALLBACK(OnNotifyConfSysMsg, (IJMData * pMsg), (pMsg))
    FOLIO_ADAPTER_CALLBACK(OnConfEvt, (DWORD dwUin, DWORD dwSessionType, DWORD dwEvent, IJMData* pData, BOOL* pbHandled),
                           (dwUin, dwSessionType, dwEvent, pData, pbHandled))
    FOLIO_ADAPTER_CALLBACK(OnConfStatusUpdate, (DWORD dwUin, int nChatType, IJMData* pData), (dwUin, nChatType, pData))
};
FOLIO_ADAPTER_PTR(CJMConferenceEventExt);
