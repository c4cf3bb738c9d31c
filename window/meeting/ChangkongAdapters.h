// The listener adapters of meeting control: the engine's callbacks and push sinks (they may
// be called on the engine's threads, so they are serialised against their owner's
// teardown) and the logic's event sink.
#pragma once

#include "IConfGroupAndDiscussChangKongLogic.h"
#include "base/ListenerAdapter.h"
#include "base/adapters/AVEmbedChannel.h"
#include "calyx/ConfAVGLogic.h"

FOLIO_ADAPTER_KIND(CAVGModifyGAdminCallback, IAVGModifyGAdminCallback, ::Folio::EAdapterLock::Serialised) {
public:
    FOLIO_ADAPTER_CALLBACK(OnModifyGAdmin, (LONG eResult, DWORD dwReserved), (eResult, dwReserved))
};
FOLIO_ADAPTER_PTR(CAVGModifyGAdminCallback);

FOLIO_ADAPTER_KIND(CAVGAudioReportStateCallback, IAVGAudioReportStateCallback, ::Folio::EAdapterLock::Serialised) {
public:
    FOLIO_ADAPTER_CALLBACK(OnReportState, (LONG eResult, DWORD dwReserved), (eResult, dwReserved))
};
FOLIO_ADAPTER_PTR(CAVGAudioReportStateCallback);

FOLIO_ADAPTER_KIND(CConfMicNoisyDispatchSink, IConfMicNoisyDispatchSink, ::Folio::EAdapterLock::Serialised) {
public:
    FOLIO_ADAPTER_CALLBACK(OnS2CMicNoisy, (ULONGLONG u64FromUin, BOOL bNoisy), (u64FromUin, bNoisy))
};
FOLIO_ADAPTER_PTR(CConfMicNoisyDispatchSink);

// The logic's events, one bound method each (UI thread).
FOLIO_ADAPTER_KIND(CConfGroupAndDiscussChangKongLogicEvent, IConfGroupAndDiscussChangKongLogicEvent,
                   ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnCommand_Send_Error, (ULONGLONG u64Uin, DWORD dwErrorCode, DWORD wSubSendCmd),
                           (u64Uin, dwErrorCode, wSubSendCmd))
    FOLIO_ADAPTER_CALLBACK(OnCommand_Admin_Change_Mic, (ULONGLONG u64Uin, BOOL bOpen), (u64Uin, bOpen))
    FOLIO_ADAPTER_CALLBACK(OnCommand_Admin_Change_Room_Mic_State, (BOOL bMicStateOpen), (bMicStateOpen))
    FOLIO_ADAPTER_CALLBACK(OnCommand_Refuse_AdminControl, (ULONGLONG u64Uin), (u64Uin))
    FOLIO_ADAPTER_CALLBACK(OnChangkongAdminStateChange, (BOOL bAdmin), (bAdmin))
    FOLIO_ADAPTER_CALLBACK(OnMicNoisyEvent, (ULONGLONG u64Uin, BOOL bNoisy, DWORD dwTimeSec), (u64Uin, bNoisy, dwTimeSec))
    FOLIO_ADAPTER_CALLBACK(OnMicNoisyEventRefresh, (DWORD dwTimeSec), (dwTimeSec))
};
FOLIO_ADAPTER_PTR(CConfGroupAndDiscussChangKongLogicEvent);
