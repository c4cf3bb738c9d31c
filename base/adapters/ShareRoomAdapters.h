// Listener adapters of the share-room manager: system-data pushes, asynchronous calls and the
// share rooms' event point.
#pragma once

#include "base/ListenerAdapter.h"
#include "calyx/ShareRoom.h"
#include "hearth/JMTimer.h"
#include "keelson/CsSender.h"

FOLIO_ADAPTER_KIND(CJMSYSReceiverExt, IJMSYSReceiverExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnSysDataCome, (WORD wCmd, DWORD dwSeq, IJMBuffer * pBuf), (wCmd, dwSeq, pBuf))
};
FOLIO_ADAPTER_PTR(CJMSYSReceiverExt);

FOLIO_ADAPTER_KIND(CShareRoomExt, IShareRoomExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnIShareRoomExtEvent, (DWORD dwEvent, IJMData * pData), (dwEvent, pData))
};
FOLIO_ADAPTER_PTR(CShareRoomExt);
