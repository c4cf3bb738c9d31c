// The listener adapters of the audio/video plug-in level's push extension points.
#pragma once

#include "base/ListenerAdapter.h"
#include "calyx/AVPushExt.h"

FOLIO_ADAPTER_KIND(CAVGInvitePushExt, IAVGInvitePushExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRecvData, (DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData),
                           (dwVideoMode, dwAuthType, pData))
};
FOLIO_ADAPTER_PTR(CAVGInvitePushExt);

FOLIO_ADAPTER_KIND(CAVGRoomDestroyPushExt, IAVGRoomDestroyPushExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRecvData, (DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData),
                           (dwVideoMode, dwAuthType, pData))
};
FOLIO_ADAPTER_PTR(CAVGRoomDestroyPushExt);

FOLIO_ADAPTER_KIND(CAVGTermOptSyncPushExt, IAVGTermOptSyncPushExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRecvData, (DWORD dwOperation, DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData),
                           (dwOperation, dwVideoMode, dwAuthType, pData))
};
FOLIO_ADAPTER_PTR(CAVGTermOptSyncPushExt);

FOLIO_ADAPTER_KIND(CAVGEmbedCmdPushExt, IAVGEmbedCmdPushExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnRecvData, (DWORD dwEmbedCmdType, DWORD dwVideoMode, DWORD dwAuthType, IJMData* pData),
                           (dwEmbedCmdType, dwVideoMode, dwAuthType, pData))
};
FOLIO_ADAPTER_PTR(CAVGEmbedCmdPushExt);
