// The listener adapters of the engine's embedded channel and of the whiteboard room's data:
// they may be called on the engine's threads, so they are serialised against their owner's
// teardown.
#pragma once

#include "base/ListenerAdapter.h"
#include "calyx/AVGWBoardRoomLogic.h"
#include "calyx/ConfAVGLogic.h"

FOLIO_ADAPTER_KIND(CAVEmbedCmdCallback, IAVEmbedCmdCallback, ::Folio::EAdapterLock::Serialised) {
public:
    FOLIO_ADAPTER_CALLBACK(OnEmbedChnReply,
                           (LONG eResult, WORD wSubSendCmd, const BYTE* pData, DWORD nLen, DWORD dwContext),
                           (eResult, wSubSendCmd, pData, nLen, dwContext))
};
FOLIO_ADAPTER_PTR(CAVEmbedCmdCallback);

FOLIO_ADAPTER_KIND(CConfEmbedDispatchSing, IConfEmbedDispatchSink, ::Folio::EAdapterLock::Serialised) {
public:
    FOLIO_ADAPTER_CALLBACK(OnEmbedChnS2CPush,
                           (WORD wSubSendCmd, const BYTE* pData, DWORD nLen, DWORD dwReserved1, DWORD dwReserved2),
                           (wSubSendCmd, pData, nLen, dwReserved1, dwReserved2))
};
FOLIO_ADAPTER_PTR(CConfEmbedDispatchSing);

FOLIO_ADAPTER_KIND(CAppWBoardRoomLogicSink, IAppWBoardRoomLogicSink, ::Folio::EAdapterLock::Serialised) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRecvData,
                           (DWORD dwSenderId, DWORD dwArg1, DWORD dwArg2, DWORD dwArg3, const BYTE* pData, DWORD dwSize),
                           (dwSenderId, dwArg1, dwArg2, dwArg3, pData, dwSize))
};
FOLIO_ADAPTER_PTR(CAppWBoardRoomLogicSink);
