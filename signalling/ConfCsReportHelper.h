// The quality record of one conference session: samples reduced to histograms, duration
// timers, and one property bag keyed by the wire field names, sent once to the back end
// (report 164) when the session has ended.
//
// The main logic owns one helper per session. Every Add and timer operation does nothing
// until StartRecord; the field setters write the bag at any time. UI thread only.
#pragma once

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/ComTypes.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"
#include "base/ConfUtilSystem.h"
#include "signalling/CsReportCommon.h"

class FOLIO_EXPORT CConfCsReportHelper {
public:
    // Reads the fixed information once: own account, versions, the machine description.
    CConfCsReportHelper();
    // Memberwise; the copy shares the record bag.
    CConfCsReportHelper(const CConfCsReportHelper& other);
    ~CConfCsReportHelper();

    // --- Recording. ---
    void StartRecord();
    void AddRoomStat(DWORD kbpsSend, DWORD kbpsRecv, DWORD lossRateSend, DWORD lossRateRecv, DWORD lossModelSend,
                     DWORD lossModelRecv, DWORD rtt);
    void AddAudioBitRate(DWORD sendKbps, DWORD recvKbps, int sendFlag, int recvFlag);
    void AddAudioQuality(DWORD quality);
    void AddAudioQualityLow(DWORD value);
    void AddVideoQuality0(DWORD quality);
    void AddVideoQuality1(DWORD quality);
    void AddVideoQualityLow(DWORD value);
    void AddVideoKbpsInfo(DWORD sendBig, DWORD sendSmall, DWORD sendSub, DWORD recvMain, DWORD recvMainDecoded,
                          DWORD recvSub, DWORD recvSubDecoded);
    void AddVideoMainEncFpsInfo(DWORD bigViewFps, DWORD smallViewFps);
    void AddVideoSubEncFpsInfo(DWORD subViewFps);
    void AddVideoDecFpsInfo(DWORD mainViewFps, DWORD subViewFps);
    void AddVideoMainCaptureFpsInfo(DWORD captureFps);
    void AddViewResolutionInfo(DWORD encodeResolution);
    void AddViewCntInfo(int bHasBigView, int bHasSmallView);
    void AddRecvVideoViewCntInfo(WORD viewCount);
    // Loads in hundredths of a percent; a sample with either load above 10000 is dropped.
    void AddCPULoad(DWORD processLoad, DWORD systemLoad);
    void AddRoomMemCnt(DWORD memberCount);
    void AddRoomAudioMemCnt(WORD memberCount);
    // Counts of 17 and more are dropped.
    void AddRoomVideoMemCnt(WORD memberCount);
    void SetAudioTimer(int bMic, int bStart);
    void SetMainVideoTimer(int bFullScreen, int bStart);
    void SetSubVideoTimer(int bFullScreen, int bStart);
    void SetRoomId(DWORD roomId);

    // --- Record fields. ---
    void SetValueBYTE(const char* key, BYTE value);
    void SetValueWORD(const char* key, WORD value);
    void SetValueDWORD(const char* key, DWORD value);
    void SetValueUINT64(const char* key, UINT64 value);
    void SetValueString(const char* key, wchar_t* text);
    void SetValueDWORDAsString(const char* key, DWORD value);
    DWORD GetValueDWORD(const char* key);
    CJMStringW GetValueString(const char* key);
    WORD GetCSVer();

    // The network histograms the speed test takes: interface delay (round-trip time), send
    // loss and receive loss, 8 slots each.
    void GetNetworkRangeCounts(DWORD* delay, DWORD* sendLoss, DWORD* recvLoss) const;

    // Histogram to shares on the 200 and the 255 scale.
    void TranslateRangeCntToPercent(DWORD* counts, BYTE* shares, UINT slots);
    void TranslateRangeCntToPercent255(DWORD* counts, BYTE* shares, UINT slots);

    // Sends the record once: TRUE when the report service accepted it; FALSE when nothing was
    // started (or the record was sent already) or the service is missing or refused.
    int DoReport();

protected:
    void CheckFieldBYTE(const char* key, BYTE value);
    void CheckFieldWORD(const char* key, WORD value);
    void CheckFieldDWORD(const char* key, DWORD value);
    void CheckFieldUINT64(const char* key, UINT64 value);
    void CheckFieldString(const char* key, wchar_t* text);

    void ClearStatData();
    void InitFixedInfo();
    void ReportAVUsersStat();

    static UINT CalcRoomSendKbpsIndex(DWORD kbps);
    static UINT CalcRoomRecvKbpsIndex(DWORD kbps);
    static UINT CalcRoomLossRateIndex(DWORD lossRate);
    static UINT CalcRoomLossModelIndex(DWORD lossModel);
    static UINT CalcRoomRTTIndex(DWORD rtt);
    static UINT CalcAudioSendKbpsIndex(DWORD kbps, int flag);
    static UINT CalcAudioRecvKbpsIndex(DWORD kbps, int flag);
    static UINT CalcAudioQualityIndex(DWORD quality);
    static UINT CalcAudioQualityLowIndex(DWORD value);
    static UINT CalcVideoQualityIndex(DWORD quality);
    static UINT CalcVideoQualityLowIndex(DWORD value);
    static UINT CalcVideoSendKbpsIndex(DWORD kbps);
    static UINT CalcVideoRecvKbpsIndex(DWORD kbps);
    static UINT CalcViewFpsIndex(DWORD fps);
    static UINT CalcViewResolutionIndex(DWORD resolution);
    static UINT CalcViewCntIndex(int bHasBigView, int bHasSmallView);
    static UINT CalcCPULoadIndex(DWORD load);
    static UINT CalcRoomMemCntIndex(DWORD count);
    static UINT CalcRoomAudioMemCntIndex(DWORD count);
    static UINT CalcMainThreadBusyTimeIndex(DWORD ms);

private:
    friend struct CsReport::CRecordWriter;

    // A duration timer: a start of 0 is a timer that does not run.
    struct tagDurationTimer {
        DWORD dwStart;
        DWORD dwTotal;
    };
    static void StartTimer(tagDurationTimer& timer, DWORD dwNow);
    static void StopTimer(tagDurationTimer& timer, DWORD dwNow);
    void SetVideoTimers(tagDurationTimer& plain, tagDurationTimer& full, int bFullScreen, int bStart);

    static constexpr UINT kSlots = 8;
    static constexpr UINT kQualitySlots = 6;
    static constexpr UINT kViewCntSlots = 4;
    static constexpr UINT kAudioMemCntSlots = 10;
    static constexpr UINT kVideoMemCntSlots = 17;

    DWORD m_arrRoomSendKbps[kSlots];
    DWORD m_arrRoomRecvKbps[kSlots];
    DWORD m_arrSendLossRate[kSlots];
    DWORD m_arrRecvLossRate[kSlots];
    DWORD m_arrSendLossModel[kSlots];
    DWORD m_arrRecvLossModel[kSlots];
    DWORD m_arrRTT[kSlots];

public:
    // Written by the owner: the main thread's processor usage and the render's frame counters.
    DWORD m_dwMainThreadCpuUsage;
    UINT64 m_u64DropFrameCnt;
    UINT64 m_u64TotalFrameCnt;

private:
    BOOL m_bStarted;
    CJMComPtr<IJMData> m_spData;
    BYTE m_cReportVersion;
    UINT64 m_u64SelfUin;
    CJMBSTR m_bsPubNo;
    WORD m_wCSVer;
    tagConfSystemInfo m_sysInfo;
    tagDurationTimer m_tmMic;
    tagDurationTimer m_tmSpk;
    tagDurationTimer m_tmCamera;
    tagDurationTimer m_tmSubVideo;
    tagDurationTimer m_tmCameraFull;
    tagDurationTimer m_tmSubVideoFull;
    DWORD m_arrAudioQuality[kQualitySlots];
    DWORD m_dwAudioQualitySum;
    DWORD m_dwAudioQualityCnt;
    DWORD m_arrAudioQualityLow[kSlots];
    DWORD m_arrAudioSendKbps[kSlots];
    DWORD m_arrAudioRecvKbps[kSlots];
    DWORD m_arrVideoQuality0[kQualitySlots];
    DWORD m_dwVideoQuality0Sum;
    DWORD m_dwVideoQuality0Cnt;
    DWORD m_arrVideoQuality1[kQualitySlots];
    DWORD m_dwVideoQuality1Sum;
    DWORD m_dwVideoQuality1Cnt;
    DWORD m_arrVideoQualityLow[kSlots];
    DWORD m_arrSendBigKbps[kSlots];
    DWORD m_arrSendSmallKbps[kSlots];
    DWORD m_arrSendSubKbps[kSlots];
    DWORD m_arrRecvMainKbps[kSlots];
    DWORD m_arrRecvMainDecKbps[kSlots];
    DWORD m_arrRecvSubKbps[kSlots];
    DWORD m_arrRecvSubDecKbps[kSlots];
    DWORD m_arrBigEncFps[kSlots];
    DWORD m_arrSmallEncFps[kSlots];
    DWORD m_arrSubEncFps[kSlots];
    DWORD m_arrMainDecFps[kSlots];
    DWORD m_arrSubDecFps[kSlots];
    DWORD m_arrEncResolution[kSlots];
    DWORD m_arrCaptureFps[kSlots];
    DWORD m_arrMainViewCnt[kViewCntSlots];
    DWORD m_dwVRecvVideoViewTotal;
    DWORD m_dwVRecvVideoViewCnt;
    DWORD m_arrProcessCpu[kSlots];
    DWORD m_arrSystemCpu[kSlots];
    DWORD m_arrRoomMemCnt[kSlots];
    UINT m_uAudioMemCntSlots;
    UINT m_uVideoMemCntSlots;
    DWORD m_dwRoomId;
    DWORD m_arrVideoMemCnt[kVideoMemCntSlots];
    DWORD m_arrAudioMemCnt[kAudioMemCntSlots];
};
