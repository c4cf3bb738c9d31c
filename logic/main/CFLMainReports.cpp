// The main logic's measurements of a conference: the quality record from the start of the
// connection to its end, the sampling every 2 s, the data reports every 15 s, the statistics
// tip, "dc02207", the speed test's quality extension and the close records of time-outs.
#include <algorithm>
#include <string>

#include "ConfLogicEvents.h"
#include "ConfStartType.h"
#include "IConfAutoSpeedTest.h"
#include "InterfaceServer.h"
#include "base/CoreUtil.h"
#include "base/DataReportList.h"
#include "base/FolioLog.h"
#include "calyx/CPUMonitor.h"
#include "calyx/TestSpeed.h"
#include "calyx/VideoUtil.h"
#include "hearth/DataUtil.h"
#include "hearth/JMTimer.h"
#include "hearth/StrConv.h"
#include "hearth/TimeUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/DataReport.h"
#include "keelson/NetInfo.h"
#include "keelson/PbCodec.h"
#include "keelson/Version.h"
#include "logic/base/ConfLogicHelpers.h"
#include "logic/main/CFLMain.h"
#include "logic/main/MainReportTexts.h"
#include "logic/main/MainTickCounters.h"
#include "signalling/DiscFlagMgr.h"
#include "win/Process.h"
#include "win/WinUser.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLMain";
constexpr int kLogLevel = 2;
constexpr int kReportLogLevel = 3;

constexpr DWORD kReportChannel = 3;

// The processor tip: three samples, each above 70.00 %.
constexpr DWORD kCpuSamples = 3;
constexpr WORD kCpuTipLoad = 7000;
// The brightness tip: light below 70, or below 90 while the own capture runs under 7 fps.
constexpr INT kDarkLight = 70;
constexpr INT kDimLight = 90;
constexpr DWORD kLowCaptureFps = 7;

// A received video at least this large (either way round) is a big one.
constexpr DWORD kBigVideoLong = 320;
// A video must reach both bounds, 320 on its longer side and 240 on its shorter one;
// SampleReceivedVideos sorts the sides first.
constexpr DWORD kBigVideoShort = 240;

// The close records: a loss this recent is the time-out's cause; a record this old is dropped.
constexpr DWORD kOfflineCauseSeconds = 180;
// Compared with >=, so a record 30 s old is still kept and one of 31 s goes.
constexpr DWORD kCloseRecordLifeSeconds = 31;
constexpr LONG kEndReasonNormal = 1000;
constexpr LONG kEndReasonConnTimeout = 99999;
constexpr LONG kEndReasonConnTimeout2 = 1001;

// Limits only the list of accounts in the record; the member count beside it is not cut.
constexpr DWORD kAllUinsListed = 20;
// The field cReserved2 is a BYTE, so a larger level would wrap when it is stored.
constexpr DWORD kMaxCReserved2 = 255;

constexpr LPCWSTR kTipOverCpu = L"Conference_Check_OverCPUSafeLevel";
constexpr LPCWSTR kTipTooDark = L"Conference_Check_TooDark";
constexpr LPCWSTR kUnknownPlace = L"\u672A\u77E5";  // "unknown"
constexpr LPCWSTR kOtherPlace = L"\u5176\u4ED6";    // "other"

constexpr char kSpeedExtendType[] = "carvelo.im.groupvideo.speed.SpeedExtend";
constexpr DWORD kSpeedTestType = 2;
constexpr DWORD kTerminalType = 6;

// The one clock for room times and close records, cut to 32 bits in seconds. The differences in
// ClearExpiredLog and AddNewTimeOutSession hold only while both sides come from here.
DWORD Now() { return static_cast<DWORD>(Util::Time::GetRegulatedTime()); }

// Joins the two halves into one count of 100 ns units; a high part of 1 with a low part of 0 is
// 4294967296 units, about 429.5 s.
ULONGLONG FileTimeValue(const FILETIME& ft) {
    return (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// The main thread's kernel plus user time, 100 ns; 0 when it cannot be read.
ULONGLONG ThreadBusyTime() {
    FILETIME ftCreation{}, ftExit{}, ftKernel{}, ftUser{};
    // GetCurrentThread stands for whichever thread makes the call, so ReportStartConnection and
    // ReportSessionEnded have to run on the same thread for their difference to mean anything. The
    // API requires the creation and exit times, which are not used.
    if (!GetThreadTimes(GetCurrentThread(), &ftCreation, &ftExit, &ftKernel, &ftUser)) return 0;
    return FileTimeValue(ftKernel) + FileTimeValue(ftUser);
}

// Counts in the same 100 ns units as ThreadBusyTime, so the two can be divided without conversion.
ULONGLONG WallFileTime() {
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    return FileTimeValue(ft);
}

// "wSubBizType" of a start type.
WORD SubBizTypeOf(DWORD dwStartType) {
    // Types 3, 4 and 5 are reported as one kind, 4. A type that is not listed, such as 0 or 9, is
    // reported as 1.
    switch (dwStartType) {
        case 2: return 2;
        case 3:
        case 4:
        case 5: return 4;
        case 6: return 16;
        default: return 1;
    }
}

// Gives 32 hex digits without braces or dashes: 8, 4 and 4 from the first three fields and two for
// each of the eight bytes.
CJMStringW GuidText(const GUID& g) {
    CJMStringW strText;
    strText.Format(L"%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X", g.Data1, g.Data2, g.Data3, g.Data4[0], g.Data4[1],
                   g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return strText;
}

// The text of a UTF-8 buffer; empty for none.
CJMStringW TextOfBuffer(IJMBuffer* pBuffer) {
    if (pBuffer == nullptr || pBuffer->GetSize() == 0 || pBuffer->GetData() == nullptr) return CJMStringW();
    // The size bounds the copy, so the buffer needs no terminating zero.
    const std::string bytes(reinterpret_cast<const char*>(pBuffer->GetData()), pBuffer->GetSize());
    return CJMStringW(hearth::Utf8ToWide(bytes).c_str());
}

// A null BSTR is a valid empty string, but SetString gets a real pointer this way. The result
// belongs to bs and may be used only while bs lives.
LPCWSTR TextOr(const CJMBSTR& bs) {
    const BSTR text = bs;
    return text != nullptr ? text : L"";
}

// The two placeholder words count as no place, like an empty text, and send PackDataForDC02207 to
// the location service.
bool IsKnownPlace(const CJMStringW& strPlace) {
    return !strPlace.IsEmpty() && strPlace != kUnknownPlace && strPlace != kOtherPlace;
}

bool IsSharing(const tagAVGUserInfo& info) { return info.IsShareKind1() || info.IsShareKind3() || info.IsShareKind4(); }

// The room's members, each record with a reference held.
BOOL ReadMembers(IAVGRoomLogic* pRoom, CAVGUserRecords& records) {
    // A missing room or a failed list gives FALSE. The callers here pass a fresh record set and
    // ignore the result, so a failure simply counts as a room without members.
    CJMComPtr<IAVGUserList> spList;
    return pRoom != nullptr && SUCCEEDED(pRoom->GetMemberList(&spList)) && records.ReadFromList(spList);
}

// The counts of the room's members the reports carry.
struct tagMemberCounts {
    WORD wMic = 0;
    WORD wVideo = 0;
    WORD wSharing = 0;       // any member
    WORD wOtherSharing = 0;  // members other than oneself
    std::vector<ULONGLONG> videoMembers;  // camera video on, in list order
};

// Oneself is counted for microphone, video and sharing; only wOtherSharing leaves oneself out. If
// oneself and one other member share, wSharing is 2 and wOtherSharing is 1.
tagMemberCounts CountMembers(const CAVGUserRecords& records, ULONGLONG u64SelfUin) {
    tagMemberCounts counts;
    for (const tagAVGUserInfo* pInfo : records.Records()) {
        if (pInfo->IsMicOff() == 0) ++counts.wMic;
        if (pInfo->IsVideoOpened()) {
            ++counts.wVideo;
            counts.videoMembers.push_back(pInfo->uin);
        }
        if (IsSharing(*pInfo)) {
            ++counts.wSharing;
            if (pInfo->uin != u64SelfUin) ++counts.wOtherSharing;
        }
    }
    return counts;
}

}  // namespace

// --- the report field event ---

HRESULT CCFLMain::HandleEvt_OnReportField(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    // The reads below are not checked; a value that is not filled in stays 0, and field 0 changes
    // nothing.
    WORD wField = 0;
    INT bMic = 0, bFullScreen = 0, bStart = 0;
    pData->GetWord("wReportField", &wField);
    pData->GetBool("bMic", &bMic);
    pData->GetBool("bFullScreen", &bFullScreen);
    pData->GetBool("bStart", &bStart);
    // The audio timer is chosen by the microphone state, the two video timers by full screen. Each
    // thus has two variants, and ReportStateNone has to stop both.
    switch (wField) {
        case 1: m_report.SetAudioTimer(bMic, bStart); break;
        case 2: m_report.SetMainVideoTimer(bFullScreen, bStart); break;
        case 3: m_report.SetSubVideoTimer(bFullScreen, bStart); break;
        default: break;
    }
    return S_OK;
}

// --- the record through the session's life ---

void CCFLMain::ReportStartConnection() {
    m_report.StartRecord();
    const DWORD dwNow = Now();
    m_report.SetValueDWORD("dwStartTime", dwNow);
    // Kept outside the record as well, because ReportStateNone and StartSpeedTestExt still need it
    // at the end of the session.
    m_dwEnterRoomTime = dwNow;
    // The starting points for the main thread's load, which ReportSessionEnded works out from the
    // growth of both times.
    m_u64ThreadTimeBase = ThreadBusyTime();
    m_u64WallTimeBase = WallFileTime();
    FOLIO_AVLOG(kLogLevel, kTag, L"OnCsReport_SessionStartConn | dwCurrTime=%lu", dwNow);
}

void CCFLMain::ReportConnected() {
    // Both timers are erased before they are set, so a second connect in the same object does not
    // leave two of a kind.
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerReportSample);
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerStatisticsReport);
    JMTimer::SetInterval(kReportSamplePeriodMs, m_spTimerCallback, kTimerReportSample);
    JMTimer::SetInterval(kStatisticsReportPeriodMs, m_spTimerCallback, kTimerStatisticsReport);

    const DWORD dwUin = GetUin();
    const DWORD dwRoomId = GetRoomID();
    const DWORD dwCreateTime = GetCreateTime();
    const WORD wSubBizType = SubBizTypeOf(GetStartType());
    BOOL bRoomRequest = FALSE;
    CJMComPtr<IConfSession> spSession;
    if (GetSession(&spSession)) spSession->GetRoomRequestFlag(&bRoomRequest);
    // 1 when this side requested the room, 2 otherwise; without a session the flag stays FALSE and
    // gives 2.
    const BYTE cSendOrRecv = bRoomRequest ? 1 : 2;
    const DWORD dwNow = Now();
    // Creation time in the high half, room number in the low half: time 2 and room 5 give
    // 8589934597. The cast must come before the shift, or the time would be shifted out of 32
    // bits.
    const ULONGLONG u64ExRoomId = (static_cast<ULONGLONG>(dwCreateTime) << 32) | dwRoomId;
    m_report.SetValueUINT64("ddwDiscID", dwUin);
    m_report.SetValueWORD("wSubBizType", wSubBizType);
    m_report.SetValueBYTE("cSendOrRecv", cSendOrRecv);
    m_report.SetValueDWORD("dwEnterRoomTime", dwNow);
    m_report.SetValueUINT64("ddwExRoomID", u64ExRoomId);

    GUID guid{};
    // A new GUID for each connection makes the text unique even for the same room and second.
    // ReportStateNone reads the text back from the record, so the flag manager gets the same one
    // at start and end.
    com::CoCreateGuid(&guid);
    CJMStringW strLogExt;
    strLogExt.Format(L"Auto_%s_%lu_%lu_%lu_%lu", GuidText(guid).GetString(), dwNow, dwRoomId, dwUin,
                     Util::Contact::GetSelfUin());
    m_report.SetValueString("strLogExt", const_cast<wchar_t*>(strLogExt.GetString()));
    if (CDiscFlagMgr* pFlagMgr = CDiscFlagMgr::GetInstance())
        pFlagMgr->OnSessionStart(dwUin, dwRoomId, dwNow, strLogExt.GetString());
    // "%I64U" would be no conversion and would shift every later value; the 64-bit form is %I64u.
    FOLIO_AVLOG(kLogLevel, kTag,
                L"OnCsReport_SessionConnected, ddwDiscUin[%I64u], wSubBizType[%u], eActionType[%ld], "
                L"dwEnterRoomTime[%lu], dwRoomCreateTime[%lu], dwRoomId[%lu], ddwExtRoomId[%I64u]",
                static_cast<ULONGLONG>(dwUin), static_cast<UINT>(wSubBizType), static_cast<LONG>(cSendOrRecv), dwNow,
                dwCreateTime, dwRoomId, u64ExRoomId);

    // Cleared before the copy, so that without global info no place from an earlier conference
    // reaches PackDataForDC02207.
    m_spIsp = nullptr;
    m_spCountry = nullptr;
    m_spProvince = nullptr;
    if (tagConfGlobalInfo* pGlobalInfo = GetGlobalInfoPtr()) {
        m_spIsp = pGlobalInfo->pIsp;
        m_spCountry = pGlobalInfo->pCountry;
        m_spProvince = pGlobalInfo->pProvince;
    }
    // A speed test that StartSpeedTestExt began after an earlier session is told to stop now that
    // a conference is connected.
    CJMComPtr<IConfAutoSpeedTest> spSpeedTest;
    if (Util::Core::GetService(com::IidOf<IConfAutoSpeedTest>(), spSpeedTest.ppv()) && spSpeedTest)
        spSpeedTest->Stop();
}

// Whole structures are replaced, so the sums and the tick counts they are divided by return to
// zero together. The processor tip needs three new samples afterwards.
void CCFLMain::ResetStatistics() {
    m_recvStats = tagRecvStatistics();
    m_cpuRing = tagCpuRing();
}

void CCFLMain::StartStatistics() {
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerStatistics);
    JMTimer::SetInterval(kStatisticsPeriodMs, m_spTimerCallback, kTimerStatistics);
}

// Ends only the tip timer; the sampling and the data reports run on until ReportSessionEnded.
void CCFLMain::StopStatistics() { JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerStatistics); }

// --- the sampling tick ---

void CCFLMain::OnTimer_DoReport() {
    CJMComPtr<IAVGRoomLogic> spRoom;
    CJMComPtr<IAVGAudioLogic> spAudio;
    CJMComPtr<IAVGVideoLogic> spVideo;
    // All three engine parts are needed. Without one of them the tick adds nothing at all, not
    // even to the tick counters, so no average is diluted.
    if (!GetRoomLogic(&spRoom) || !GetAudioLogic(&spAudio) || !GetVideoLogic(&spVideo)) return;
    const ULONGLONG u64SelfUin = Util::Contact::GetSelfUin();

    // Members.
    CAVGUserRecords members;
    ReadMembers(spRoom, members);
    const tagMemberCounts counts = CountMembers(members, u64SelfUin);
    m_report.AddRoomMemCnt(static_cast<DWORD>(members.Records().size()));
    m_report.AddRoomVideoMemCnt(counts.wVideo);
    m_report.AddRoomAudioMemCnt(counts.wMic);
    m_report.SetRoomId(GetRoomID());

    // Start type.
    if (GetStartType() == ESTART_AUDIO) {
        // Video takes precedence over sharing: with both in the room the type becomes
        // ESTART_VIDEO, and the sharing branch is not reached.
        if (counts.wVideo != 0) {
            FOLIO_AVLOG(kLogLevel, kTag, L"OnTimer_DoReport | User has video | Change subType to ESTART_VIDEO");
            ChangeStartType(ESTART_VIDEO);
        } else if (counts.wOtherSharing != 0) {
            FOLIO_AVLOG(kLogLevel, kTag, L"OnTimer_DoReport | User has share");
            const DWORD dwAppType = GetAppType();
            // Application types 2 and 3 keep the plain audio type while another member shares.
            // One's own share does not lead here, because wOtherSharing leaves it out.
            if (dwAppType != 2 && dwAppType != 3) {
                FOLIO_AVLOG(kLogLevel, kTag,
                            L"OnTimer_DoReport | User has share | appType[%d], change subType to ESTART_AUDIO_MAINPANEL",
                            dwAppType);
                ChangeStartType(ESTART_AUDIO_MAINPANEL);
            }
        }
    }

    // The engine's statistics.
    tagAVGUserInfo* pSelf = nullptr;
    bool bSelfAV = false, bSelfVideo = false, bSelfShare = false;
    // GetUserInfo hands out a referenced record. The flags are copied and the reference is given
    // back at once, so pSelf must not be used below. If oneself is not in the room, the flags stay
    // false.
    if (spRoom->GetUserInfo(u64SelfUin, &pSelf) && pSelf != nullptr) {
        bSelfAV = pSelf->IsAVJoined() || pSelf->IsShareKind1();
        bSelfVideo = pSelf->IsVideoOpened();
        bSelfShare = IsSharing(*pSelf);
        pSelf->Release();
    }
    NetworkStat room;
    spRoom->GetRoomStatistics(&room);
    // While oneself is not sending, 0xFFFFFFFF takes the place of the rate, which keeps such a
    // tick apart from a measured 0. Receiving is recorded in either case.
    m_report.AddRoomStat(bSelfAV ? room.dwSendKbps : static_cast<DWORD>(-1), room.dwRecvKbps, room.wSendLoss,
                         room.wRecvLoss, room.wSendLossUp, room.wRecvLossDown, room.dwRtt);
    // Two 32-bit values share one field, the first in the high half: 1 and 2 are stored as
    // 4294967298.
    m_report.SetValueUINT64("ddwReserved3", (static_cast<ULONGLONG>(room.item.dwValue1) << 32) | room.item.dwValue2);

    AudioStat audio;
    spAudio->GetAudioStatistics(&audio);
    // The quality values count only when the engine marks them valid; the bit rates below are
    // added on each tick.
    if (audio.cValid == 1) {
        m_report.AddAudioQuality(audio.dwQuality);
        m_report.AddAudioQualityLow(audio.dwLossCnt);
    }
    m_report.AddAudioBitRate(audio.dwSendBitrate, audio.dwRecvBitrate, 1, 1);

    VideoSendStat mainSend, subSend;
    // Stream 1 is the camera video and stream 2 the shared picture, here and in the receive
    // statistics.
    spVideo->GetVideoSendStatistics(1, &mainSend);
    spVideo->GetVideoSendStatistics(2, &subSend);
    constexpr DWORD kNone = static_cast<DWORD>(-1);
    // The engine's numbers are used only while one's own camera is on; otherwise kNone is
    // recorded, so that a camera that is off does not look like one at 0 frames.
    if (bSelfVideo) {
        m_report.AddVideoMainEncFpsInfo(mainSend.bigStream.dwFrameRate, mainSend.smallStream.dwFrameRate);
        m_report.AddVideoMainCaptureFpsInfo(mainSend.dwFrameRate);
    } else {
        m_report.AddVideoMainEncFpsInfo(kNone, kNone);
        m_report.AddVideoMainCaptureFpsInfo(kNone);
    }
    m_report.AddVideoSubEncFpsInfo(bSelfShare ? subSend.bigStream.dwFrameRate : kNone);

    DWORD dwRecvKbps = 0, dwRecvDecKbps = 0, dwRecvFps = 0, dwRecvCount = 0;
    for (ULONGLONG u64Uin : counts.videoMembers) {
        VideoRecvStat recv;
        // Oneself and members whose statistics cannot be read are left out of the sums and of the
        // count, so they do not lower the average.
        if (u64Uin == u64SelfUin || FAILED(spVideo->GetVideoRecvStatistics(u64Uin, 1, &recv))) continue;
        dwRecvKbps += recv.dwRecvKbps;
        dwRecvDecKbps += recv.dwDecodeKbps;
        dwRecvFps += recv.dwFrameRate;
        ++dwRecvCount;
    }
    VideoRecvStat share;
    const ULONGLONG u64Sharer = GetSharerUin();
    // One's own share is not received, so share keeps its initial values then, as it does when
    // nobody shares.
    if (u64Sharer != 0 && u64Sharer != u64SelfUin) spVideo->GetVideoRecvStatistics(u64Sharer, 2, &share);
    m_report.AddVideoKbpsInfo(mainSend.bigStream.dwKbps, mainSend.smallStream.dwKbps, subSend.bigStream.dwKbps,
                              dwRecvKbps, dwRecvDecKbps, share.dwRecvKbps, share.dwDecodeKbps);
    // A whole-number average over the videos that were read: a sum of 50 over 3 gives 16. With no
    // video the result is 0 and the division is skipped.
    m_report.AddVideoDecFpsInfo(dwRecvCount != 0 ? dwRecvFps / dwRecvCount : 0, share.dwFrameRate);
    m_report.AddViewCntInfo(bSelfVideo && mainSend.bigStream.dwKbps != 0, bSelfVideo && mainSend.smallStream.dwKbps != 0);
    // Recorded as a number of pixels, so 640 by 480 becomes 307200.
    m_report.AddViewResolutionInfo(mainSend.bigStream.dwWidth * mainSend.bigStream.dwHeight);
    VideoRecvStat quality;
    spVideo->GetRecvVideoQuality(&quality);
    m_report.AddVideoQuality0(quality.dwQuality0);
    m_report.AddVideoQuality1(quality.dwQuality1);
    if (quality.cQualityValid == 1) m_report.AddVideoQualityLow(quality.dwFree);
    m_report.AddRecvVideoViewCntInfo(static_cast<WORD>(dwRecvCount));

    // Both loads stay 0 when the monitor is not available, and CheckCPULoad then sees an idle
    // machine.
    DWORD dwProcessLoad = 0, dwTotalLoad = 0;
    CJMComPtr<IUnknown> spMonitorObj;
    CJMComPtr<IAVCPUMonitor> spMonitor;
    if (SUCCEEDED(AVCommon::API::GetSingletonObj(com::IidOf<IAVCPUMonitor>(), &spMonitorObj)))
        spMonitor = com::QueryTo<IAVCPUMonitor>(spMonitorObj.p());
    if (spMonitor) {
        spMonitor->GetProcessCPULoad(&dwProcessLoad);
        spMonitor->GetTotalCPULoad(&dwTotalLoad);
    }
    m_report.AddCPULoad(dwProcessLoad, dwTotalLoad);

    // Every third tick takes a processor sample, so at 2 s a tick samples are 6 s apart. The
    // counter is separate from m_cpuRing and goes on counting when ResetStatistics clears the
    // ring.
    if (++tagMainTickCounters::Shared().dwCpuCheck % 3 == 0) CheckCPULoad(dwTotalLoad);

    SampleReceivedVideos(spVideo, counts.videoMembers);
    // Ticks without sound in either direction are left out, so the averages describe only the time
    // in which audio was flowing.
    if (audio.dwSendBitrate != 0 || audio.dwRecvBitrate != 0) {
        tagRecvStatistics& s = m_recvStats;
        ++s.dwAudioTicks;
        s.u64AudioSendSum += audio.dwSendBitrate;
        s.u64AudioRecvSum += audio.dwRecvBitrate;
        s.dwAudioSendMax = std::max(s.dwAudioSendMax, audio.dwSendBitrate);
        s.dwAudioRecvMax = std::max(s.dwAudioRecvMax, audio.dwRecvBitrate);
    }
}

void CCFLMain::CheckCPULoad(DWORD dwTotalLoad) {
    tagCpuRing& ring = m_cpuRing;
    // Limited before the cast to WORD: a value of 70000 would otherwise wrap to 4464 and pass for
    // a low load.
    ring.awSamples[ring.dwNext] = static_cast<WORD>(std::min<DWORD>(dwTotalLoad, 0xFFFF));
    ring.dwNext = (ring.dwNext + 1) % kCpuSamples;
    if (ring.dwCount < kCpuSamples) ++ring.dwCount;
    // No judgement until all three places hold samples taken since the last tip or reset.
    if (ring.dwCount < kCpuSamples) return;
    // One sample at or below the limit is enough to hold the tip back: 7100, 7000, 7200 shows
    // nothing, and the 7000 must first be overwritten.
    if (!std::all_of(std::begin(ring.awSamples), std::end(ring.awSamples), [](WORD w) { return w > kCpuTipLoad; }))
        return;
    // The next tip needs three new samples, which keeps a lasting load from showing it on each
    // check. dwNext can stay where it is, because three writes replace the whole ring from any
    // place.
    ring.dwCount = 0;
    ShowPanelTip(LoadPluginString(kTipOverCpu).GetString(), TRUE);
}

// Sorts the received camera videos of one tick into big and small and adds them to the sums that
// PackDataForDC02207 averages later. Each group has its own tick count, because a tick may hold
// only one of them.
void CCFLMain::SampleReceivedVideos(IAVGVideoLogic* pVideo, const std::vector<ULONGLONG>& videoMembers) {
    tagRecvStatistics& s = m_recvStats;
    const ULONGLONG u64SelfUin = Util::Contact::GetSelfUin();
    DWORD dwTickKbps = 0, dwBig = 0, dwSmall = 0, dwBigFps = 0, dwSmallFps = 0;
    for (ULONGLONG u64Uin : videoMembers) {
        VideoRecvStat recv;
        if (u64Uin == u64SelfUin || FAILED(pVideo->GetVideoRecvStatistics(u64Uin, 1, &recv))) continue;
        dwTickKbps += recv.dwRecvKbps;
        // The maximum belongs to a single video, while the sum takes the total of the tick: videos
        // of 300 and 500 give a maximum of 500 and a total of 800.
        s.dwRecvKbpsMax = std::max(s.dwRecvKbpsMax, recv.dwRecvKbps);
        // Sorting the sides makes the test independent of rotation: 240 by 320 is big like 320 by
        // 240, while 640 by 180 is small because of its short side.
        const DWORD dwLong = std::max(recv.dwWidth, recv.dwHeight);
        const DWORD dwShort = std::min(recv.dwWidth, recv.dwHeight);
        if (dwLong >= kBigVideoLong && dwShort >= kBigVideoShort) {
            ++dwBig;
            dwBigFps += recv.dwFrameRate;
            s.dwBigFreezes += recv.dwFreezeCount;
        } else if (recv.dwWidth != 0 && recv.dwHeight != 0) {
            ++dwSmall;
            dwSmallFps += recv.dwFrameRate;
            s.dwSmallFreezes += recv.dwFreezeCount;
        }
    }
    // A video whose width or height is 0 is in neither group. A tick with only such videos does
    // not count, and its rate is not added.
    if (dwBig + dwSmall != 0) {
        ++s.dwRecvKbpsTicks;
        s.u64RecvKbpsSum += dwTickKbps;
    }
    if (dwBig != 0) {
        ++s.dwBigFpsTicks;
        // Averaged within the tick first, so each tick weighs the same however many videos it had.
        s.u64BigFpsSum += dwBigFps / dwBig;
    }
    if (dwSmall != 0) {
        ++s.dwSmallFpsTicks;
        s.u64SmallFpsSum += dwSmallFps / dwSmall;
    }
    // The three maxima are kept apart and may come from different ticks: 3 big and 0 small, then 1
    // big and 4 small, give 5, 3 and 4.
    s.dwMaxRecvVideos = std::max(s.dwMaxRecvVideos, dwBig + dwSmall);
    s.dwMaxBigVideos = std::max(s.dwMaxBigVideos, dwBig);
    s.dwMaxSmallVideos = std::max(s.dwMaxSmallVideos, dwSmall);
}

// --- the four reports every 15 s ---

void CCFLMain::OnTimer_StatisticsReport() {
    CJMComPtr<IAVGRoomLogic> spRoom;
    CJMComPtr<IAVGAudioLogic> spAudio;
    CJMComPtr<IAVGVideoLogic> spVideo;
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    // The room info is not read further down; it serves only as a condition. Nothing is reported
    // until all parts of the conference are there.
    if (!GetRoomLogic(&spRoom) || !GetAudioLogic(&spAudio) || !GetVideoLogic(&spVideo) || !GetSession(&spSession) ||
        FAILED(spSession->GetRoomInfo(&spRoomInfo)) || !spRoomInfo)
        return;
    const DWORD dwSelfUin = Util::Contact::GetSelfUin();
    tagAVGUserInfo* pSelf = nullptr;
    // No report goes out while oneself is not among the room's users.
    if (!spRoom->GetUserInfo(dwSelfUin, &pSelf) || pSelf == nullptr) return;
    tagMainReportSample sample;
    sample.bSelfMic = pSelf->IsMicOff() == 0;
    sample.bSelfVideo = pSelf->IsVideoOpened();
    sample.bSelfShare1 = pSelf->IsShareKind1();
    sample.bSelfShare4 = pSelf->IsShareKind4();
    sample.bSelfShare3 = pSelf->IsShareKind3();
    pSelf->Release();

    // Taken once, so that the four reports of a round carry the same time and can be matched. It
    // counts milliseconds since system start, not Now(), and wraps after about 49.7 days.
    const DWORD dwTick = GetTickCount();
    CAVGUserRecords members;
    ReadMembers(spRoom, members);
    const tagMemberCounts counts = CountMembers(members, dwSelfUin);
    sample.wMicCount = counts.wMic;
    sample.wVideoCount = counts.wVideo;
    sample.wShareCount = counts.wSharing;
    spRoom->GetRoomStatistics(&sample.room);
    spAudio->GetAudioStatistics(&sample.audio);
    spVideo->GetVideoSendStatistics(1, &sample.mainSend);
    spVideo->GetVideoSendStatistics(2, &sample.subSend);
    if (const ULONGLONG u64Sharer = GetSharerUin(); u64Sharer != 0)
        spVideo->GetVideoRecvStatistics(u64Sharer, 2, &sample.share);
    for (ULONGLONG u64Uin : counts.videoMembers) {
        // Caps the records at kMaxReportRecvRecords; the members beyond it still count in
        // wVideoCount.
        if (sample.recv.size() == kMaxReportRecvRecords) break;
        VideoRecvStat recv;
        spVideo->GetVideoRecvStatistics(u64Uin, 1, &recv);
        sample.recv.push_back(recv);
    }

    // Room number and creation time together form the key text that the four reports have in
    // common.
    CJMStringW strRoom;
    AppendUIntToList(strRoom, GetRoomID());
    AppendUIntToList(strRoom, GetCreateTime());
    // One row per report. Each format takes two LONG values and two strings in that order, because
    // a single log call in the loop below serves all the rows.
    static const struct {
        DWORD dwId;
        LPCWSTR pszLog;
    } kReports[] = {
        {kReportRoomInfo,
         L"CCFLMain::OnTimer_DoReport | \u623F\u95F4\u548C\u7528\u6237\u4FE1\u606F\u4E0A\u62A5 0X8009F85 | SelfUin=%ld, "
         L"timeStamp=%ld, reportRoomInfo=[%s], reportRoomInfoData=[%s]"},
        {kReportStability,
         L"CCFLMain::OnTimer_DoReport | \u7A33\u5B9A\u6027\u4E0A\u62A5 0X8009F86 | SelfUin=%ld, timeStamp=%ld, "
         L"reportStability=[%s], reportStabilityData=[%s]"},
        {kReportFluency,
         L"CCFLMain::OnTimer_DoReport | \u6D41\u7545\u6027\u4E0A\u62A5 0X8009F87 | SelfUin=%ld, timeStamp=%ld, "
         L"reportFluency=[%s], reportFluencyData=[%s]"},
        {kReportQuality,
         L"CCFLMain::OnTimer_DoReport | \u6E05\u6670\u5EA6\uFF0C\u8D28\u91CF\u4E0A\u62A5 0X8009F88 | SelfUin=%ld, "
         L"timeStamp=%ld, reporQuality=[%s], reportQualityData=[%s]"},
    };
    for (const auto& report : kReports) {
        const CJMStringW strData = BuildReportText(report.dwId, sample);
        FOLIO_AVLOG(kReportLogLevel, kTag, report.pszLog, static_cast<LONG>(dwSelfUin), static_cast<LONG>(dwTick),
                    strRoom.GetString(), strData.GetString());
        Util::DataReport2::DataReport(report.dwId, dwSelfUin, dwTick, strRoom.GetString(), strData.GetString(),
                                      kReportChannel);
    }
}

// --- the statistics tip every 2 s ---

void CCFLMain::OnTimer_StatisticsTip() {
    CJMComPtr<IAVGRoomLogic> spRoom;
    CJMComPtr<IAVGAudioLogic> spAudio;
    CJMComPtr<IAVGVideoLogic> spVideo;
    tagStatisticsTipSample sample;
    sample.wCSVer = m_report.GetCSVer();
    // Unlike the reports, the tip does without any part that is missing: its fields in sample keep
    // their initial values, and the text is built all the same.
    if (GetRoomLogic(&spRoom)) {
        spRoom->GetRoomStatistics(&sample.room);
        const ULONGLONG u64SelfUin = Util::Contact::GetSelfUin();
        CJMComPtr<IAVGUserList> spList;
        CAVGUserRecords users;
        if (SUCCEEDED(spRoom->GetUserList(&spList)) && users.ReadFromList(spList) && GetVideoLogic(&spVideo)) {
            for (const tagAVGUserInfo* pInfo : users.Records()) {
                // Only other users with their camera on get a line; a number of 0 is passed over.
                if (pInfo->uin == 0 || pInfo->uin == u64SelfUin || !pInfo->IsVideoOpened()) continue;
                tagRecvVideoLine line{pInfo->uin, {}};
                spVideo->GetVideoRecvStatistics(pInfo->uin, 1, &line.stat);
                sample.mainRecv.push_back(line);
                if (pInfo->IsShareKind1() || pInfo->IsShareKind3()) {
                    // The same line object is filled again with stream 2; this is possible because
                    // push_back has already stored a copy with stream 1.
                    spVideo->GetVideoRecvStatistics(pInfo->uin, 2, &line.stat);
                    sample.subRecv.push_back(line);
                }
            }
        }
    }
    if (GetAudioLogic(&spAudio)) {
        spAudio->GetAudioStatistics(&sample.audio);
        spAudio->GetAudioQosParam(&sample.qos);
    }
    // The video part may already have been fetched for the member lines; it is asked for here only
    // if that did not happen.
    if (spVideo || GetVideoLogic(&spVideo)) {
        spVideo->GetVideoSendStatistics(1, &sample.mainSend);
        spVideo->GetVideoSendStatistics(2, &sample.subSend);
        spVideo->GetRecvVideoQuality(&sample.recvQuality);
    }
    const CJMStringW strTips = BuildStatisticsTip(sample);
    ShowStatisticsTips(strTips);

    tagMainTickCounters& counters = tagMainTickCounters::Shared();
    // The tip itself is renewed on each tick but logged on every third, so about every 6 s.
    if (++counters.dwStatisticsLog % 3 == 0)
        FOLIO_AVLOG(kLogLevel, kTag, L"OnTimer_StatisticsTip | Tips=%s", strTips.GetString());
    // The brightness check runs on every 30th tick, about once a minute at 2 s a tick. Other ticks
    // end here.
    if (++counters.dwBrightness % 30 != 0) return;
    CJMComPtr<IJMData> spArg = Util::Data::NewData();
    if (!spArg) return;
    // The listeners write their answer into spArg, and it is read as soon as RaiseEvent returns,
    // so they have to fill it within the call.
    RaiseEvent(Evt_OnStatisticsTip, spArg);
    const BOOL bChecked = LogicArg::Get(spArg, LogicArg::bArg0, FALSE);
    // With no answer the light counts as 255 and bChecked as FALSE, and either one rules out the
    // tip.
    const INT nLight = LogicArg::Get(spArg, LogicArg::nArg0, 255);
    // Light 60 shows the tip at any frame rate, light 80 only with a capture rate below 7, and
    // light 90 or more does not show it.
    if (bChecked && (nLight < kDarkLight || (nLight < kDimLight && sample.mainSend.dwFrameRate < kLowCaptureFps)))
        ShowPanelTip(LoadPluginString(kTipTooDark).GetString(), TRUE);
}

void CCFLMain::ShowStatisticsTips(const CJMStringW& strTips) {
    CJMComPtr<IConfToolbarLogic> spToolbarLogic;
    CJMComPtr<IJMCFToolbar> spToolbar;
    // Without a toolbar the text is dropped; the next tick brings a new one.
    if (!GetToolbarLogic(&spToolbarLogic) || FAILED(spToolbarLogic->GetExistingToolbar(&spToolbar)) || !spToolbar) return;
    CJMComPtr<IZKElement> spTips;
    if (SUCCEEDED(spToolbar->GetElementByName(kToolbarTipsStatic, &spTips)) && spTips)
        spTips->SetTooltip(strTips.GetString());
}

// Gives E_FAIL when there is no main panel. The callers in this file ignore that, so a tip that
// falls due without a panel is lost and not repeated.
HRESULT CCFLMain::ShowPanelTip(LPCWSTR pszText, BOOL bFlag) {
    CJMComPtr<IZKFrame> spFrame;
    if (FAILED(GetMainPanelControl(&spFrame)) || !spFrame) return E_FAIL;
    CJMComPtr<IJMCFMainWinCtrl> spControl = com::QueryTo<IJMCFMainWinCtrl>(spFrame.p());
    if (!spControl) return E_FAIL;
    // The callers pass the text of a temporary string, which lives only until their call ends, so
    // it is turned into a BSTR here.
    CJMBSTR bsText(pszText);
    return spControl->ShowErrorTip(bsText, bFlag, FALSE);
}

// --- the end of the session ---

void CCFLMain::ReportSessionEnded() {
    // The timers stop first, so that no further tick adds to the record or the sums while they are
    // being closed.
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerReportSample);
    JMTimer::EraseTimerCallback(m_spTimerCallback, kTimerStatisticsReport);
    CJMComPtr<IAVGRoomLogic> spRoom;
    CAVGUserRecords members;
    if (GetRoomLogic(&spRoom)) ReadMembers(spRoom, members);
    const DWORD dwCount = static_cast<DWORD>(members.Records().size());
    CJMStringW strAllUins;
    // With 25 members the count says 25, and the text holds the first 20 numbers, each followed by
    // a semicolon.
    for (DWORD i = 0; i < dwCount && i < kAllUinsListed; ++i) strAllUins.AppendFormat(L"%I64u;", members.Records()[i]->uin);
    m_report.SetValueWORD("wUINCnt", static_cast<WORD>(dwCount));
    m_report.SetValueString("strAllUIN", const_cast<wchar_t*>(strAllUins.GetString()));
    FOLIO_AVLOG(kLogLevel, kTag, L"OnCsReport_SessionEnded | uUinCnt=%lu, strAllUins=%s", dwCount, strAllUins.GetString());

    const ULONGLONG u64Thread = ThreadBusyTime();
    const ULONGLONG u64Wall = WallFileTime();
    // Both times must have grown. This rules out a division by zero and a negative difference, and
    // also covers a thread time that could not be read and came back as 0.
    if (u64Thread > m_u64ThreadTimeBase && u64Wall > m_u64WallTimeBase) {
        // Multiplied by 100 before the division, since whole numbers would otherwise give 0: 30 s
        // of work in 600 s is 5 percent.
        const ULONGLONG u64Load = (u64Thread - m_u64ThreadTimeBase) * 100 / (u64Wall - m_u64WallTimeBase);
        m_report.m_dwMainThreadCpuUsage = static_cast<DWORD>(std::min<ULONGLONG>(u64Load, 100));
    }
    // Comes after the sampling timer has been stopped, because it takes the sums and resets them.
    PackDataForDC02207();
}

void CCFLMain::ReportStateNone() {
    // The close check comes first.
    ClearExpiredLog();
    // The starting reason 10000 is neither normal nor a time-out, so without a session the record
    // says 2 in cEndStat and no close record is made.
    LONG nStep = 0, nEndReason = 10000;
    CJMComPtr<IConfSession> spSession;
    if (GetSession(&spSession)) spSession->GetLastStep(&nStep, &nEndReason);
    if (spSession && (nEndReason == kEndReasonConnTimeout || nEndReason == kEndReasonConnTimeout2)) {
        FOLIO_AVLOG(kLogLevel, kTag,
                    L"OnCloseReport_SessionEnded | ECONF_SESSION_CLOSE_CONNTIMEOUT == nEndReason Add OutSession");
        AddNewTimeOutSession();
    }

    m_report.SetValueBYTE("cEndStat", nEndReason == kEndReasonNormal ? 1 : 2);
    m_report.SetValueDWORD("dwEndReason", static_cast<DWORD>(nEndReason));
    // The step goes through DWORD first, so that a negative value fills only the low half: -1 is
    // stored as 4294967295.
    m_report.SetValueUINT64("ddwReserved4", static_cast<ULONGLONG>(static_cast<DWORD>(nStep)));
    DWORD dwServers = 0;
    tagInterfaceServer* pServers = nullptr;
    // Only the first server is recorded; without one the two fields are not set.
    if (spSession && SUCCEEDED(spSession->GetInterfaceServerInfo(&dwServers, &pServers)) && dwServers != 0 &&
        pServers != nullptr) {
        m_report.SetValueDWORD("dwIFServerIP", pServers[0].dwIP);
        m_report.SetValueWORD("wIFServerPort", pServers[0].wPort);
        FOLIO_AVLOG(kLogLevel, kTag, L"OnCsReport_SessionStateNone | uIPCount=%u, dwIP=%lu, wPort=%u",
                    static_cast<UINT>(dwServers), pServers[0].dwIP, static_cast<UINT>(pServers[0].wPort));
    }
    const DWORD dwNow = Now();
    m_report.SetValueDWORD("dwExitRoomTime", dwNow);
    FOLIO_AVLOG(kLogLevel, kTag,
                L"OnCsReport_SessionStateNone | cEndStat=%d, eLocErrStage=%ld, nEndReason=%ld, dwCurrTime=%lu",
                nEndReason == kEndReasonNormal ? 1 : 2, nStep, nEndReason, dwNow);

    CJMComPtr<IJMData> spArg = Util::Data::NewData();
    ULONGLONG u64ShareW = 0, u64ShareH = 0;
    if (spArg) {
        // The listeners supply the size of the shared picture in spArg during the call; without an
        // answer it stays 0 by 0.
        RaiseEvent(Evt_OnEndReportData, spArg);
        u64ShareW = LogicArg::Get(spArg, LogicArg::ul64Arg0, 0ull);
        u64ShareH = LogicArg::Get(spArg, LogicArg::ul64Arg1, 0ull);
    }
    const ULONGLONG u64ScreenW = static_cast<ULONGLONG>(GetSystemMetrics(SM_CXSCREEN));
    const ULONGLONG u64ScreenH = static_cast<ULONGLONG>(GetSystemMetrics(SM_CYSCREEN));
    const int nScreenCnt = GetSystemMetrics(SM_CMONITORS);
    // Four sizes of 16 bits each, from the top: screen width, screen height, share width, share
    // height. For a screen of 1920 by 1080 and a share of 1280 by 720, 1920 sits in bits 48 to 63
    // and 720 in bits 0 to 15. The masks keep a larger value out of its neighbour's bits.
    const ULONGLONG u64Packed = ((u64ScreenW & 0xFFFF) << 48) | ((u64ScreenH & 0xFFFF) << 32) |
                                ((u64ShareW & 0xFFFF) << 16) | (u64ShareH & 0xFFFF);
    const int nCPULevel = std::min<int>(Util::Video::GetCPULevel(320, 240), kMaxCReserved2);
    m_report.SetValueUINT64("ddwReserved1", u64Packed);
    m_report.SetValueBYTE("cReserved1", static_cast<BYTE>(nScreenCnt));
    m_report.SetValueBYTE("cReserved2", static_cast<BYTE>(std::max(nCPULevel, 0)));
    FOLIO_AVLOG(kLogLevel, kTag,
                L"OnCsReport_SessionStateNone | ScreenW=%I64u, ScreenH=%I64u, ShareW=%I64u, ShareH=%I64u, "
                L"nScreenCnt=%d, ul64Temp=%I64u nCPULevel=%d",
                u64ScreenW, u64ScreenH, u64ShareW, u64ShareH, nScreenCnt, u64Packed, nCPULevel);

    // Stops both variants of the three timers that HandleEvt_OnReportField may have left running.
    // It has to come before DoReport, so that their last stretch is in the record.
    for (int bFlag : {1, 0}) {
        m_report.SetAudioTimer(bFlag, 0);
        m_report.SetMainVideoTimer(bFlag, 0);
        m_report.SetSubVideoTimer(bFlag, 0);
    }
    // Read out before DoReport, so that OnSessionEnd does not depend on what the record holds
    // after it was sent.
    const CJMStringW strLogExt = m_report.GetValueString("strLogExt");
    m_report.DoReport();
    if (CDiscFlagMgr* pFlagMgr = CDiscFlagMgr::GetInstance())
        pFlagMgr->OnSessionEnd(GetUin(), m_dwEnterRoomTime, strLogExt.GetString());
    StartSpeedTestExt(nEndReason, dwNow);
}

void CCFLMain::PackDataForDC02207() {
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    CJMComPtr<ILocationService> spLocation;
    Util::Core::GetService(com::IidOf<ILocationService>(), spLocation.ppv());
    CJMBSTR bsCity, bsProvince, bsCountry;
    if (spLocation) spLocation->GetLocation(&bsCity, &bsProvince, &bsCountry);
    const CJMStringW strCountry = TextOfBuffer(m_spCountry);
    const CJMStringW strProvince = TextOfBuffer(m_spProvince);
    // The work goes on with a copy, so the member can be cleared ahead of the first early return
    // and the next session starts from zero.
    const tagRecvStatistics s = m_recvStats;
    m_recvStats = tagRecvStatistics();  // reset in every case
    if (!spData) return;
    // Country and province are taken from the same source. If the room's data know the country but
    // not the province, both come from the location service. The city comes from there in either
    // case.
    if (IsKnownPlace(strCountry) && IsKnownPlace(strProvince)) {
        spData->SetString("sCountry", strCountry.GetString());
        spData->SetString("sProvince", strProvince.GetString());
    } else {
        spData->SetString("sCountry", TextOr(bsCountry));
        spData->SetString("sProvince", TextOr(bsProvince));
    }
    spData->SetString("sCity", TextOr(bsCity));
    const CJMStringW strIsp = TextOfBuffer(m_spIsp);
    spData->SetString("sISP", strIsp.GetString());
    FOLIO_AVLOG(kLogLevel, kTag, L"PackDataForDC02207 | bufIsp[%s]", strIsp.GetString());
    spData->SetUInt64("ddwSelfUIN", Util::Contact::GetSelfUin());
    CJMStringW strVersion;
    strVersion.Format(L"%lu", Version::GetPubNo());
    spData->SetString("sSdkVersion", strVersion.GetString());

    // Becomes true once audio or video ticks were counted. A block without ticks sets no fields,
    // so its absence can be told from a measured 0.
    bool bMeasured = false;
    if (s.dwAudioTicks != 0) {
        bMeasured = true;
        spData->SetDWord("dwAudioBitRateSendMax", s.dwAudioSendMax);
        spData->SetDWord("dwAudioBitRateRecvMax", s.dwAudioRecvMax);
        spData->SetDWord("audiorcvbitrate", static_cast<DWORD>(s.u64AudioRecvSum / s.dwAudioTicks));
        spData->SetDWord("audiosendbitrate", static_cast<DWORD>(s.u64AudioSendSum / s.dwAudioTicks));
    }
    const DWORD dwRecvAvg = s.dwRecvKbpsTicks != 0 ? static_cast<DWORD>(s.u64RecvKbpsSum / s.dwRecvKbpsTicks) : 0;
    // The average is divided by ten once more: a sum of 900 over 6 ticks gives 150 and is reported
    // as 15. Without ticks it is 0.
    const DWORD dwBigFpsAvg = s.dwBigFpsTicks != 0 ? static_cast<DWORD>(s.u64BigFpsSum / s.dwBigFpsTicks / 10) : 0;
    const DWORD dwSmallFpsAvg =
        s.dwSmallFpsTicks != 0 ? static_cast<DWORD>(s.u64SmallFpsSum / s.dwSmallFpsTicks / 10) : 0;
    if (s.dwRecvKbpsTicks != 0) {
        bMeasured = true;
        spData->SetDWord("dwVideoBitRateRecvAvg", dwRecvAvg);
        spData->SetDWord("dwVideoBitRateRecvMax", s.dwRecvKbpsMax);
        spData->SetDWord("dwAvgFpsBigVideoRcv", dwBigFpsAvg);
        spData->SetDWord("dwAvgFpsSmallVideoRcv", dwSmallFpsAvg);
        spData->SetDWord("dwBigVideoFreezeNum", s.dwBigFreezes);
        spData->SetDWord("dwSmallVideoFreezeNum", s.dwSmallFreezes);
        spData->SetDWord("dwMaxRecvVideoCount", s.dwMaxRecvVideos);
        spData->SetDWord("dwMaxBigVideoCount", s.dwMaxBigVideos);
        spData->SetDWord("dwMaxSmallVideoCount", s.dwMaxSmallVideos);
    }
    const ULONGLONG u64IPStack = NetworkEnv::CheckIPStack();
    spData->SetUInt64("dwExtendInt1", u64IPStack);
    FOLIO_AVLOG(kLogLevel, kTag, L"PackDataForDC02207 | dwExtendInt1[0x%llx.]", u64IPStack);
    // A conference in which nothing was measured sends no report; the table name is therefore set
    // only below.
    if (!bMeasured) return;
    spData->SetString("table", L"dc02207");
    Util::PmxDataReport::DataReportSync(spData);
    FOLIO_AVLOG(kLogLevel, kTag,
                L"PackDataForDC02207 | dwVideoBitRateRecvAvg[%lu], dwVideoBitRateRecvMax[%lu], dwAvgFpsBigVideoRcv[%lu], "
                L"dwAvgFpsSmallVideoRcv[%lu], dwBigVideoFreezeNum[%lu], dwSmallVideoFreezeNum[%lu]",
                dwRecvAvg, s.dwRecvKbpsMax, dwBigFpsAvg, dwSmallFpsAvg, s.dwBigFreezes, s.dwSmallFreezes);
    FOLIO_AVLOG(kLogLevel, kTag,
                L"PackDataForDC02207 | dwMaxRecvVideoCount[%lu], dwMaxBigVideoCount[%lu], dwMaxSmallVideoCount[%lu], "
                L"dwAudioBitRateSendMax[%lu], dwAudioBitRateRecvMax[%lu]",
                s.dwMaxRecvVideos, s.dwMaxBigVideos, s.dwMaxSmallVideos, s.dwAudioSendMax, s.dwAudioRecvMax);
}

// Turns the counts of the network ranges into percentages, packs them with the times and the end
// reason, and starts the speed test against the conference's first interface server. Any missing
// part ends the call without a test.
void CCFLMain::StartSpeedTestExt(LONG nEndReason, DWORD dwExitTime) {
    DWORD adwDelay[8] = {}, adwSendLoss[8] = {}, adwRecvLoss[8] = {};
    m_report.GetNetworkRangeCounts(adwDelay, adwSendLoss, adwRecvLoss);
    CJMComPtr<IJMData> spQuality = Util::Data::NewData();
    if (!spQuality) return;
    const struct {
        DWORD* pCounts;
        const char* pszKey;
    } ranges[] = {{adwDelay, "uint32_interface_delay"},
                  {adwSendLoss, "uint32_audio_video_send_loss_pack_rate"},
                  {adwRecvLoss, "uint32_audio_video_recv_loss_rate_rate"}};
    for (const auto& range : ranges) {
        BYTE acShares[8] = {};
        // The raw counts of the eight ranges become shares, and the keys are numbered from 1:
        // index 0 of the delay goes to "uint32_interface_delay1".
        m_report.TranslateRangeCntToPercent(range.pCounts, acShares, 8);
        for (int i = 0; i < 8; ++i)
            spQuality->SetDWord((std::string(range.pszKey) + std::to_string(i + 1)).c_str(), acShares[i]);
    }

    CJMComPtr<IConfSession> spSession;
    DWORD dwServers = 0;
    tagInterfaceServer* pServers = nullptr;
    // The request carries the address as one 32-bit value, so a server with an IPv6 address is not
    // tested.
    if (!GetSession(&spSession) || FAILED(spSession->GetInterfaceServerInfo(&dwServers, &pServers)) || dwServers == 0 ||
        pServers == nullptr || pServers[0].bIPv6)
        return;
    CJMComPtr<IJMData> spRequest = Util::Data::NewData();
    CJMComPtr<IJMData> spExtend = Util::Data::NewData();
    CJMComPtr<IJMData> spArg = Util::Data::NewData();
    if (!spRequest || !spExtend || !spArg) return;
    spRequest->SetDWord("uint32_test_type", kSpeedTestType);
    spRequest->SetDWord("uint32_interface_ip", pServers[0].dwIP);
    spRequest->SetDWord("uint32_interface_port", pServers[0].wPort);
    spRequest->SetData("msg_audio_video_quality", spQuality);
    spRequest->SetDWord("uint32_end_reason", static_cast<DWORD>(nEndReason));
    spRequest->SetDWord("uint32_enter_room_time", m_dwEnterRoomTime);
    spRequest->SetDWord("uint32_exit_room_time", dwExitTime);
    spRequest->SetDWord("uint32_terminal_type", kTerminalType);
    // The nesting matters to the encoder: the quality data sits in the request and the request in
    // the outer message, which is encoded as kSpeedExtendType.
    spExtend->SetData("msg_speed_test_req_extend", spRequest);

    CJMComPtr<IPbCodecService> spCodec;
    CJMComPtr<IJMBuffer> spBytes;
    if (!Util::Core::GetService(com::IidOf<IPbCodecService>(), spCodec.ppv()) || !spCodec ||
        FAILED(spCodec->Encode(kSpeedExtendType, spExtend, &spBytes)) || !spBytes)
        return;
    // The encoded bytes travel beside the group number and the session type, which the service
    // gets in plain form.
    spArg->SetBuffer("buffReverse", spBytes);
    spArg->SetDWord("dwGroupUin", GetUin());
    spArg->SetWord("wSessionType", static_cast<WORD>(GetSessionType()));
    CJMComPtr<IConfAutoSpeedTest> spSpeedTest;
    if (Util::Core::GetService(com::IidOf<IConfAutoSpeedTest>(), spSpeedTest.ppv()) && spSpeedTest)
        spSpeedTest->Start(spArg);
}

// --- the close records of time-outs ---

void CCFLMain::ClearExpiredLog() {
    FOLIO_AVLOG(kLogLevel, kTag, L"OnCloseReport_SessionEnded | ClearExpiredLog");
    if (m_lstOfflineReport.empty()) return;
    FOLIO_AVLOG(kLogLevel, kTag, L"OnCloseReport_SessionEnded | ClearExpiredLog begin=%lu",
                static_cast<DWORD>(m_lstOfflineReport.size()));
    // Read once, so that all records are judged against the same moment.
    const DWORD dwNow = Now();
    // A dropped record is still started, so it sends itself as it goes.
    m_lstOfflineReport.remove_if(
        [dwNow](const COfflineReport& record) { return dwNow - record.GetReportTime() >= kCloseRecordLifeSeconds; });
    FOLIO_AVLOG(kLogLevel, kTag, L"OnCloseReport_SessionEnded | ClearExpiredLog end=%lu",
                static_cast<DWORD>(m_lstOfflineReport.size()));
}

// Makes a record for a session that ended by time-out and ties it to a connection loss if one is
// known. Otherwise the record waits in the list for OnConnectionBroken.
void CCFLMain::AddNewTimeOutSession() {
    DWORD dwStartTime = 0;
    CJMComPtr<IConfSession> spSession;
    if (GetSession(&spSession)) spSession->GetStartTime(&dwStartTime);
    const DWORD dwUin = GetUin();
    const DWORD dwNow = Now();
    COfflineReport record;
    record.Start();
    record.SetDiscID(dwUin);
    record.SetRoomID(dwStartTime, GetRoomID());
    record.SetReportTime(dwNow);
    FOLIO_AVLOG(kLogLevel, kTag,
                L"OnCloseReport_SessionEnded AddNewTimeOutSession | dwDiscId=%lu, dwCurrTime=%lu, m_dwOfflineTime=%lu",
                dwUin, dwNow, m_dwOfflineTime);
    // A time of 0 means that no loss is known. With a loss at 1000, a time-out at 1179 is reported
    // at once with that cause; at 1180 the loss is too old and the record waits like one without a
    // cause.
    if (m_dwOfflineTime == 0) {
        FOLIO_AVLOG(kLogLevel, kTag, L"OnCloseReport_SessionEnded | m_dwOfflineTime == 0");
        m_lstOfflineReport.push_back(std::move(record));
    } else if (dwNow - m_dwOfflineTime < kOfflineCauseSeconds) {
        FOLIO_AVLOG(kLogLevel, kTag, L"OnCloseReport_SessionEnded dwCurrTime - m_dwOfflineTime < 180 Do Report");
        // The time of the loss has to be set before Report, which sends the record.
        record.SetOfflineTime(m_dwOfflineTime);
        record.Report();
    } else {
        FOLIO_AVLOG(kLogLevel, kTag, L"OnCloseReport_SessionEnded dwCurrTime - m_dwOfflineTime >= 180 Do Report");
        m_lstOfflineReport.push_back(std::move(record));
    }
}

// A working connection makes earlier losses and waiting records obsolete, so a later time-out is
// not blamed on them.
HRESULT CCFLMain::OnConnectionEstablished() {
    m_lstOfflineReport.clear();
    m_dwOfflineTime = 0;
    return S_OK;
}

// Covers the case in which the time-out is noticed before the loss. Records older than the limit
// are dropped first, and those left, at most 30 s old, are reported with this loss as their cause.
HRESULT CCFLMain::OnConnectionBroken() {
    m_dwOfflineTime = Now();
    ClearExpiredLog();
    FOLIO_AVLOG(kLogLevel, kTag,
                L"OnCloseReport_SessionEnded | OnConnectionBroken m_dwOfflineTime=%lu, m_lstOfflineReport.size=%lu",
                m_dwOfflineTime, static_cast<DWORD>(m_lstOfflineReport.size()));
    for (COfflineReport& record : m_lstOfflineReport) {
        record.SetOfflineTime(m_dwOfflineTime);
        record.Report();
    }
    // Emptied after the reports, so that the next loss does not report the same sessions again.
    m_lstOfflineReport.clear();
    return S_OK;
}

HRESULT CCFLMain::OnConnectionClosed() {
    // A closed connection does not count as a loss. Records that are already waiting stay in the
    // list.
    m_dwOfflineTime = 0;
    return S_OK;
}
