// The texts of the main logic's statistics: the four data reports every 15 s (room and users,
// stability, fluency, clarity) and the statistics tip the toolbar shows every 2 s, built from
// one sample of the engine's statistics.
#pragma once

#include <vector>

#include "calyx/AVGStatistics.h"
#include "hearth/JMString.h"

// The report ids, in sending order.
constexpr DWORD kReportRoomInfo = 0x8009F85;
constexpr DWORD kReportStability = 0x8009F86;
constexpr DWORD kReportFluency = 0x8009F87;
constexpr DWORD kReportQuality = 0x8009F88;
// At most this many receive records go into a report.
constexpr std::size_t kMaxReportRecvRecords = 16;

// One sample of the engine for the reports.
struct tagMainReportSample {
    NetworkStat room;
    AudioStat audio;
    VideoSendStat mainSend;  // the own camera video
    VideoSendStat subSend;   // the own share
    VideoRecvStat share;     // another member's share as received
    std::vector<VideoRecvStat> recv;  // members with camera video on, in list order, at most 16
    // The own member: microphone on, camera video on, share states 1, 4 and 3.
    bool bSelfMic = false;
    bool bSelfVideo = false;
    bool bSelfShare1 = false;
    bool bSelfShare4 = false;
    bool bSelfShare3 = false;
    // Members with the microphone on, with camera video on, and sharing (states 1, 3 or 4).
    WORD wMicCount = 0;
    WORD wVideoCount = 0;
    WORD wShareCount = 0;
};

// Text b of a report: the values in order, ";" between them, n/a written 65535 for a 16-bit
// value and 4294967295 for a 32-bit one. An unknown id gives an empty text.
CJMStringW BuildReportText(DWORD dwReportId, const tagMainReportSample& sample);

// A member's video as received, for the tip.
struct tagRecvVideoLine {
    ULONGLONG u64Uin = 0;
    VideoRecvStat stat;
};

// Everything the statistics tip shows.
struct tagStatisticsTipSample {
    WORD wCSVer = 0;
    NetworkStat room;
    AudioStat audio;
    AudioParamStat qos;
    VideoSendStat mainSend;
    VideoRecvStat recvQuality;
    std::vector<tagRecvVideoLine> mainRecv;
    VideoSendStat subSend;
    std::vector<tagRecvVideoLine> subRecv;
};

// The statistics tip: lines ending in CRLF, hundredths shown as "%u.%02u".
CJMStringW BuildStatisticsTip(const tagStatisticsTipSample& sample);
