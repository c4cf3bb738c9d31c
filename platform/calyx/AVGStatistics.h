// The statistics records the audio/video engine fills for one query, and the small records
// of a view request.
//
// Plain records, all zero until the engine fills them; the caller keeps them on its stack.
// Only the fields that the statistics tip and the quality reports show are named: the rest
// of what the engine measures stays inside it. Names follow the labels of the tip.
#pragma once

#include "basalt/BiTypes.h"
#include "com/ComTypes.h"

struct AVStringItem {
    DWORD dwValue1 = 0;
    DWORD dwValue2 = 0;
    bsl::strutf8 text;
};

struct NetworkStat {
    DWORD dwSendKbps = 0;
    DWORD dwSendPackets = 0;
    WORD wSendLoss = 0;      // hundredths of a percent
    WORD wSendLossUp = 0;    // hundredths, shown with "(u)"
    DWORD dwRecvKbps = 0;
    DWORD dwRecvPackets = 0;
    WORD wRecvLoss = 0;      // hundredths of a percent
    WORD wRecvLossDown = 0;  // hundredths, shown with "(d)"
    WORD wCpuLoad = 0;       // hundredths of a percent
    DWORD dwRtt = 0;
    AVStringItem item;
    DWORD dwNetType = 0;     // the room mode, shown as net
};

struct AudioParamStat {
    DWORD dwFS = 0;
    DWORD dwCodecType = 0;
    DWORD dwBR = 0;
    DWORD dwPackDuration = 0;
    DWORD dwINFEC = 0;  // hundredths of a percent
    DWORD dwRECN = 0;
    INT nRECM = 0;
    DWORD dwMTU = 0;
};

struct AudioStat {
    DWORD dwTotalPackets = 0;
    DWORD dwLostPackets = 0;  // the loss shown is lost * 100 / total
    DWORD dwLossCnt = 0;
    DWORD dwFlow = 0;
    DWORD dwJitter = 0;
    DWORD dwQuality = 0;
    BYTE cValid = 0;          // valid when 1
    DWORD dwAudioFrameEnergy = 0;
    DWORD dwSendBitrate = 0;
    DWORD dwRecvBitrate = 0;
};

struct VideoStreamStat {
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    DWORD dwValue = 0;  // shown first
    DWORD dwFrameRate = 0;
    DWORD dwKbps = 0;
};

struct VideoQosStat {
    DWORD dwValue = 0;  // shown first
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    DWORD dwFrameRate = 0;
    DWORD dwKbps = 0;
    DWORD dwGT = 0;
    DWORD dwMinQP = 0;
    DWORD dwMaxQP = 0;
};

// One for the main video, one for the sub video.
struct VideoSendStat {
    LONG nCapWidth = 0;  // the capture size
    LONG nCapHeight = 0;
    DWORD dwFrameRate = 0;
    DWORD dwFecI = 0;   // FEC of I frames
    DWORD dwFecSP = 0;  // FEC of SP frames
    DWORD dwValue = 0;
    VideoStreamStat bigStream;
    VideoStreamStat smallStream;
    VideoQosStat qosMajor;      // "QosMajor" (main) or "SubQosMajor" (sub)
    VideoQosStat qosMini;       // "QosMini"
    VideoQosStat qosSubVidEnc;  // "SubQosVidEnc"
    DWORD dwImageWidth = 0;     // "ImageW" of the sub video
    DWORD dwImageHeight = 0;    // "ImageH" of the sub video
};

// One per member whose video is on, and one for the receive video quality.
struct VideoRecvStat {
    float fLoss = 0;  // a share of 1 (0.0125 is 1.25 %)
    DWORD dwJitter = 0;
    DWORD dwRecvKbps = 0;
    DWORD dwDecodeKbps = 0;
    DWORD dwFrameRate = 0;
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    DWORD dwType = 0;
    DWORD dwPackets = 0;
    DWORD dwDelay = 0;
    DWORD dwQuality0 = 0;  // also shown as the average quality
    DWORD dwQuality1 = 0;
    DWORD dwFree = 0;
    DWORD dwFreezeCount = 0;  // freezes since the last query
    BYTE cQualityValid = 0;   // receive quality available when 1
};

// One entry of a video view request.
struct ViewRequestItem {
    ULONGLONG uin = 0;  // the viewed member
    DWORD dwValue1 = 0;
    DWORD dwValue2 = 0;
    DWORD dwValue3 = 0;
};
