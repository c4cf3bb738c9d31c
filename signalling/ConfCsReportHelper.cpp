/*
 * Collects call statistics as histograms, sums and duration timers, then turns them into one
 * report record and two short text reports. StartRecord clears the old data and sets m_bStarted,
 * the Add calls and timer setters do nothing while that flag is off, and DoReport computes the
 * results into a ConfValues and fills the record from it through kConfFields. The codec walks that
 * same table, so one row settles both how a field is filled and where it stands on the wire.
 * Fields the owner supplies live in the same record, so they have to be written after StartRecord,
 * which replaces it.
 */
#include "signalling/ConfCsReportHelper.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "hearth/NumberText.h"
#include "hearth/TimeUtil.h"
#include "keelson/DataReport.h"
#include "keelson/NetInfo.h"
#include "keelson/Version.h"
#include "win/WinTypes.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|ConfCsReportHelper";
// Identifies the main record, which goes out through SendRecord with the codec below.
constexpr DWORD kReportId = 164;
// The two member count reports are sent as plain text through DataReport by ReportAVUsersStat and
// have no rows in kConfFields.
constexpr DWORD kAudioMemCntReportId = 0x8009F97;
constexpr DWORD kVideoMemCntReportId = 0x8009F96;

using CsReport::CsValue;

// Everything DoReport computes before it fills the record.
struct ConfValues {
    BYTE cVersion = 0;
    ULONGLONG u64SelfUin = 0;
    // Major version times 100 plus minor; the record carries it in ddwReserved2.
    WORD wCSVer = 0;
    CJMStringW strPubNo;
    DWORD dwCores = 0;
    DWORD dwLogical = 0;
    CJMStringW strCpuFreq;
    DWORD dwArch = 0;
    DWORD dwFeatures = 0;
    CJMStringW strOSType;
    CJMStringW strCpuName;
    // Address and port stay 0 when the address service is missing or its call fails; the record is
    // sent all the same.
    DWORD dwSelfIP = 0;
    WORD wSelfPort = 0;
    // Two numbers in one field, ddwReserved5: the loss rate in the high 32 bits and the delay in
    // the low 32.
    ULONGLONG u64Loss = 0;
    // The low quality shares have no byte rows in the table; they travel packed, audio in
    // ddwReserved6 and video in ddwReserved7.
    ULONGLONG u64AudioLow = 0;
    ULONGLONG u64VideoLow = 0;
    // This and the frame drop rate feed owner rows, so a value the owner has already written is
    // the one that stays.
    ULONGLONG u64MainThreadCpu = 0;
    ULONGLONG u64FrameDrop = 0;
    // Totals of the six duration timers. The full screen totals are part of the plain ones, not an
    // addition to them, because SetVideoTimers runs the plain timer during full screen too.
    DWORD dwMic = 0, dwSpk = 0, dwCamera = 0, dwCameraFull = 0, dwSub = 0, dwSubFull = 0;
    // Plain averages of the samples, except cViewCntAvg, which is a hundred times the average.
    BYTE cAudioAvg = 0, cVq0Avg = 0, cVq1Avg = 0, cViewCntAvg = 0;
    // The share arrays are written through bare pointers in DoReport, so each must be at least as
    // long as the slot count given for it there: 8 for kSlots, 6 for kQualitySlots, 4 for
    // kViewCntSlots.
    BYTE asBitRate[8] = {}, arBitRate[8] = {}, audioQuality[6] = {}, audioLow[8] = {};
    BYTE roomSend[8] = {}, roomRecv[8] = {}, sendLossRate[8] = {}, recvLossRate[8] = {};
    BYTE sendLossModel[8] = {}, recvLossModel[8] = {};
    BYTE sendBig[8] = {}, sendSmall[8] = {}, sendSub[8] = {};
    BYTE recvMain[8] = {}, recvMainDec[8] = {}, recvSub[8] = {}, recvSubDec[8] = {};
    BYTE encBig[8] = {}, encSmall[8] = {}, encSub[8] = {}, decMain[8] = {}, decSub[8] = {};
    BYTE resolution[8] = {}, capture[8] = {}, viewCnt[4] = {};
    // vq0 goes out as cVAudioQuality, while vq1 uses the reserved bytes starting at cReserved3,
    // with its average in cReserved9.
    BYTE vq0[6] = {}, vq1[6] = {}, videoLow[8] = {};
    BYTE rtt[8] = {}, procCpu[8] = {}, sysCpu[8] = {}, roomMem[8] = {};
};

using V = ConfValues;
using F = CsReport::TValues<ConfValues>;
using namespace CsReport::Rows;

// Has the signature of the table's getter column, values and element index, but needs neither
// because the text is constant.
CsValue DeviceName(const ConfValues&, UINT) { return CsReport::Text(L"PC"); }

// The record of report 164 in wire order; owner rows keep a value the owner wrote.
const CsReport::TField<ConfValues> kConfFields[] = {
    {"cCSReportVersion", 0, 0, B, kFixed, F::Member<&V::cVersion>},
    {"strDeviceName", 0, 0, S, kFixed, DeviceName},
    {"cTerminalType", 0, 0, B, kFixed, F::Const<6>},
    {"cCPUCoreCnt", 0, 0, B, kFixed, F::Member<&V::dwCores>},
    {"cLogicCPUCnt", 0, 0, B, kFixed, F::Member<&V::dwLogical>},
    {"strCPUFreq", 0, 0, S, kFixed, F::Member<&V::strCpuFreq>},
    {"cCPUArchType", 0, 0, B, kFixed, F::Member<&V::dwArch>},
    {"cCPUFeatures", 0, 0, B, kFixed, F::Member<&V::dwFeatures>},
    {"strOSType", 0, 0, S, kFixed, F::Member<&V::strOSType>},
    {"strAPN", 0, 0, S, kFixed, nullptr},
    {"cAPType", 0, 0, B, kFixed, nullptr},
    {"strAppID", 0, 0, S, kFixed, nullptr},
    {"strOrbVersion", 0, 0, S, kFixed, F::Member<&V::strPubNo>},
    {"ddwSelfUIN", 0, 0, Q, kFixed, F::Member<&V::u64SelfUin>},
    {"ddwReserved1", 0, 0, Q, kOwner, nullptr},
    {"ddwReserved2", 0, 0, Q, kFixed, F::Member<&V::wCSVer>},
    {"ddwReserved3", 0, 0, Q, kOwner, nullptr},
    {"ddwExRoomID", 0, 0, Q, kOwner, nullptr},
    {"wUINCnt", 0, 0, W, kOwner, nullptr},
    {"strAllUIN", 0, 0, S, kOwner, nullptr},
    {"cBizType", 0, 0, B, kFixed, F::Const<1>},
    {"wSubBizType", 0, 0, W, kOwner, nullptr},
    {"cSessionType", 0, 0, B, kFixed, F::Const<1>},
    {"cSendOrRecv", 0, 0, B, kOwner, nullptr},
    {"ddwDiscID", 0, 0, Q, kOwner, nullptr},
    {"dwSelfIP", 0, 0, D, kFixed, F::Member<&V::dwSelfIP>},
    {"wSelfPort", 0, 0, W, kFixed, F::Member<&V::wSelfPort>},
    {"dwIFServerIP", 0, 0, D, kOwner, nullptr},
    {"wIFServerPort", 0, 0, W, kOwner, nullptr},
    {"cEndStat", 0, 0, B, kOwner, nullptr},
    {"dwEndReason", 0, 0, D, kOwner, nullptr},
    {"dwStartTime", 0, 0, D, kOwner, nullptr},
    {"dwEnterRoomTime", 0, 0, D, kOwner, nullptr},
    {"dwExitRoomTime", 0, 0, D, kOwner, nullptr},
    {"dwMicOnDuration", 0, 0, D, kFixed, F::Member<&V::dwMic>},
    {"dwSpkOnDuration", 0, 0, D, kFixed, F::Member<&V::dwSpk>},
    {"dwCameraOnDuration", 0, 0, D, kFixed, F::Member<&V::dwCamera>},
    {"dwCameraFullOnDuration", 0, 0, D, kFixed, F::Member<&V::dwCameraFull>},
    {"dwScrShrOnDuration", 0, 0, D, kFixed, F::Member<&V::dwSub>},
    {"dwScrShrFullOnDuration", 0, 0, D, kFixed, F::Member<&V::dwSubFull>},
    {"dwPPTOnDuration", 0, 0, D, kOwner, nullptr},
    {"dwPlayMediaOnDuration", 0, 0, D, kOwner, nullptr},
    {"cNetProtocol", 0, 0, B, kOwner, nullptr},
    {"dwAudioEngineErrorCode", 0, 0, D, kOwner, nullptr},
    {"ddwReserved4", 0, 0, Q, kOwner, nullptr},
    {"ddwReserved5", 0, 0, Q, kFixed, F::Member<&V::u64Loss>},
    {"ddwReserved6", 0, 0, Q, kFixed, F::Member<&V::u64AudioLow>},
    {"ddwReserved7", 0, 0, Q, kFixed, F::Member<&V::u64VideoLow>},
    {"ddwReserved8", 0, 0, Q, kOwner, F::Member<&V::u64MainThreadCpu>},
    {"ddwReserved9", 0, 0, Q, kOwner, F::Member<&V::u64FrameDrop>},
    {"strReserveds", 0, 0, S, kFixed, F::Member<&V::strCpuName>},
    {"cReserved", 1, 2, B, kOwner, nullptr},
    {"cReserved", 3, 6, B, kFixed, F::Element<&V::vq1>},
    {"cReserved9", 0, 0, B, kFixed, F::Member<&V::cVq1Avg>},
    {"cReserved10", 0, 0, B, kFixed, F::Member<&V::cViewCntAvg>},
    {"cReserved", 11, 6, B, kOwner, nullptr},
    {"dwRSGroupFail", 0, 0, D, kOwner, nullptr},
    {"dwBigBreak", 0, 0, D, kOwner, nullptr},
    {"dwSmallBreak", 0, 0, D, kOwner, nullptr},
    {"dwAudioReserved", 0, 0, D, kOwner, nullptr},
    {"dwAvgAudioPerceivedQuality", 0, 0, D, kOwner, nullptr},
    {"dwAvgAudioUplinkLoss", 0, 0, D, kOwner, nullptr},
    {"dwAvgAudioDownlinkLoss", 0, 0, D, kOwner, nullptr},
    {"dwAvgAudioLinkDelay", 0, 0, D, kOwner, nullptr},
    {"cASBitRate", 1, 8, B, kFixed, F::Element<&V::asBitRate>},
    {"cARBitRate", 1, 8, B, kFixed, F::Element<&V::arBitRate>},
    {"cASLossPackRate", 1, 8, B, kOwner, nullptr},
    {"cARLossPackRate", 1, 8, B, kOwner, nullptr},
    {"cALinkDelay", 1, 8, B, kOwner, nullptr},
    {"cAAudioQuality", 1, 6, B, kFixed, F::Element<&V::audioQuality>},
    {"cAAvgAudioQuality", 0, 0, B, kFixed, F::Member<&V::cAudioAvg>},
    {"cAJitter", 1, 4, B, kOwner, nullptr},
    {"cAVSBitRate", 1, 8, B, kFixed, F::Element<&V::roomSend>},
    {"cAVRBitRate", 1, 8, B, kFixed, F::Element<&V::roomRecv>},
    {"cAVSLossPackRate", 1, 8, B, kFixed, F::Element<&V::sendLossRate>},
    {"cAVRLossPackRate", 1, 8, B, kFixed, F::Element<&V::recvLossRate>},
    {"cAVSLossPackMode", 1, 8, B, kFixed, F::Element<&V::sendLossModel>},
    {"cAVRLossPackMode", 1, 8, B, kFixed, F::Element<&V::recvLossModel>},
    {"cVSBitMBVRate", 1, 8, B, kFixed, F::Element<&V::sendBig>},
    {"cVSBitMSMRate", 1, 8, B, kFixed, F::Element<&V::sendSmall>},
    {"cVSBitSVRate", 1, 8, B, kFixed, F::Element<&V::sendSub>},
    {"cVRMVBitRate", 1, 8, B, kFixed, F::Element<&V::recvMain>},
    {"cVRMVDBitRate", 1, 8, B, kFixed, F::Element<&V::recvMainDec>},
    {"cVRSVBitRate", 1, 8, B, kFixed, F::Element<&V::recvSub>},
    {"cVRSDVBitRate", 1, 8, B, kFixed, F::Element<&V::recvSubDec>},
    {"cVSLossPackRate", 1, 8, B, kOwner, nullptr},
    {"cVRLossPackRate", 1, 8, B, kOwner, nullptr},
    {"cVSBigVEFrameRate", 1, 8, B, kFixed, F::Element<&V::encBig>},
    {"cVSSmlVEFrameRate", 1, 8, B, kFixed, F::Element<&V::encSmall>},
    {"cVSSubVEFrameRate", 1, 8, B, kFixed, F::Element<&V::encSub>},
    {"cVRMVDFrameRate", 1, 8, B, kFixed, F::Element<&V::decMain>},
    {"cVRSVDFrameRate", 1, 8, B, kFixed, F::Element<&V::decSub>},
    {"cVEResolution", 1, 8, B, kFixed, F::Element<&V::resolution>},
    {"cVCFrameRate", 1, 8, B, kFixed, F::Element<&V::capture>},
    {"cVSMainViewCount", 1, 4, B, kFixed, F::Element<&V::viewCnt>},
    {"cVJitter", 1, 4, B, kOwner, nullptr},
    {"cVAudioQuality", 1, 6, B, kFixed, F::Element<&V::vq0>},
    {"cVAvgAudioQuality", 0, 0, B, kFixed, F::Member<&V::cVq0Avg>},
    {"cIntDelay", 1, 8, B, kFixed, F::Element<&V::rtt>},
    {"cOrbCPU", 1, 8, B, kFixed, F::Element<&V::procCpu>},
    {"cSystemCPU", 1, 8, B, kFixed, F::Element<&V::sysCpu>},
    {"cRoomMemCnt", 1, 8, B, kFixed, F::Element<&V::roomMem>},
};

// Encodes straight from kConfFields. Inserting, removing or moving a row there shifts the fields
// after it on the wire, so whatever reads the report has to change with it.
class CConfCsReportCodec final : public CsReport::CCsReportCodec {
public:
    CConfCsReportCodec() : CCsReportCodec(CMDFIELDTYPE_LENHEAD_WORD) {}

protected:
    HRESULT CodeEncodeFieldList() override { return CodeFields(kConfFields); }
};

// Integer division drops the fraction, so a sum of 7 over 2 samples gives 3. Without samples the
// result is 0 instead of a division by zero.
BYTE AverageOf(DWORD dwSum, DWORD dwCount) { return dwCount == 0 ? 0 : static_cast<BYTE>(dwSum / dwCount); }

// The eight shares with the first in the lowest byte.
ULONGLONG Packed(const BYTE (&shares)[8]) {
    // Runs from the last share to the first, so that the first ends up lowest: shares 1, 2 and six
    // zeros give 0x0201.
    ULONGLONG packed = 0;
    for (int i = 7; i >= 0; --i) packed = (packed << 8) | shares[i];
    return packed;
}

// Adds one sample to a slot. An index at or past uSlots is dropped, which keeps an unexpected
// value from a range function or a caller from writing outside the histogram.
void Count(DWORD* pHistogram, UINT uSlots, UINT uIndex) {
    if (uIndex < uSlots) ++pHistogram[uIndex];
}

// Takes the array by reference so that its length comes from the type; a resized histogram is
// still cleared whole.
template <std::size_t N>
void Zero(DWORD (&histogram)[N]) {
    std::fill(std::begin(histogram), std::end(histogram), 0u);
}

// The clock for the duration timers, cut to 32 bits to match tagDurationTimer.
DWORD Now() { return static_cast<DWORD>(Util::Time::GetRegulatedTime()); }

}  // namespace

// Leaves the helper ready but not recording: m_bStarted is FALSE, so samples are ignored until
// StartRecord.
CConfCsReportHelper::CConfCsReportHelper()
    : m_dwMainThreadCpuUsage(0),
      m_u64DropFrameCnt(0),
      m_u64TotalFrameCnt(0),
      m_bStarted(FALSE),
      m_cReportVersion(0),
      m_u64SelfUin(0),
      m_wCSVer(0),
      m_uAudioMemCntSlots(0),
      m_uVideoMemCntSlots(0),
      m_dwRoomId(0) {
    // Gives the histograms, sums and timers their first values and creates m_spData, none of which
    // the initializer list sets.
    ClearStatData();
    // AddRoomAudioMemCnt and AddRoomVideoMemCnt limit their index by these counts as well as by
    // the constants.
    m_uAudioMemCntSlots = kAudioMemCntSlots;
    m_uVideoMemCntSlots = kVideoMemCntSlots;
    InitFixedInfo();
}

// Copies member by member, so m_spData in the copy refers to the same record as in the source
// until StartRecord gives one of them a new one.
CConfCsReportHelper::CConfCsReportHelper(const CConfCsReportHelper& other) = default;

CConfCsReportHelper::~CConfCsReportHelper() {
    ClearStatData();
    m_spData = nullptr;
    m_bsPubNo.Empty();
}

// Resets what belongs to one recording. The values set by InitFixedInfo and the two slot counts
// are left alone, since they hold for the life of the object. A new histogram, sum or timer needs
// a line here, or its samples carry over into the next recording.
void CConfCsReportHelper::ClearStatData() {
    // Starting from a new record also drops the fields the owner wrote for the previous one.
    m_spData = CsReport::NewRecord();
    Zero(m_arrRoomSendKbps);
    Zero(m_arrRoomRecvKbps);
    Zero(m_arrSendLossRate);
    Zero(m_arrRecvLossRate);
    Zero(m_arrSendLossModel);
    Zero(m_arrRecvLossModel);
    Zero(m_arrRTT);
    m_dwMainThreadCpuUsage = 0;
    m_u64DropFrameCnt = 0;
    m_u64TotalFrameCnt = 0;
    // A start of 0 means stopped, so a timer that is still running is stopped here and its open
    // span is discarded.
    m_tmMic = m_tmSpk = m_tmCamera = m_tmSubVideo = m_tmCameraFull = m_tmSubVideoFull = tagDurationTimer{0, 0};
    Zero(m_arrAudioQuality);
    m_dwAudioQualitySum = m_dwAudioQualityCnt = 0;
    Zero(m_arrAudioQualityLow);
    Zero(m_arrAudioSendKbps);
    Zero(m_arrAudioRecvKbps);
    Zero(m_arrVideoQuality0);
    m_dwVideoQuality0Sum = m_dwVideoQuality0Cnt = 0;
    Zero(m_arrVideoQuality1);
    m_dwVideoQuality1Sum = m_dwVideoQuality1Cnt = 0;
    Zero(m_arrVideoQualityLow);
    Zero(m_arrSendBigKbps);
    Zero(m_arrSendSmallKbps);
    Zero(m_arrSendSubKbps);
    Zero(m_arrRecvMainKbps);
    Zero(m_arrRecvMainDecKbps);
    Zero(m_arrRecvSubKbps);
    Zero(m_arrRecvSubDecKbps);
    Zero(m_arrBigEncFps);
    Zero(m_arrSmallEncFps);
    Zero(m_arrSubEncFps);
    Zero(m_arrMainDecFps);
    Zero(m_arrSubDecFps);
    Zero(m_arrEncResolution);
    Zero(m_arrCaptureFps);
    Zero(m_arrMainViewCnt);
    m_dwVRecvVideoViewTotal = m_dwVRecvVideoViewCnt = 0;
    Zero(m_arrProcessCpu);
    Zero(m_arrSystemCpu);
    Zero(m_arrRoomMemCnt);
    // The room number goes too, so SetRoomId has to follow StartRecord, not precede it.
    m_dwRoomId = 0;
    Zero(m_arrVideoMemCnt);
    Zero(m_arrAudioMemCnt);
}

// Reads what stays the same across recordings. Only the constructor calls it here, so the account
// number and version in later reports are the ones found when the object was made.
void CConfCsReportHelper::InitFixedInfo() {
    m_cReportVersion = 2;
    m_u64SelfUin = CsReport::SelfUin();
    // Major 5 and minor 81, for example, give 581. The minor number must stay below 100, or two
    // versions could share one value.
    m_wCSVer = static_cast<WORD>(Version::GetMajorVer() * 100 + Version::GetMinorVer());
    m_bsPubNo = CsReport::PubNoText();
    ConfUtil::GetSystemInfo(&m_sysInfo);
    FOLIO_AVLOG(2, kTag, L"InitFixedInfo, cCSReportVersion[%u], ddwSelfUIN[%I64u], wCSVer[%u], strOrbVersion[%s], %s",
                static_cast<DWORD>(m_cReportVersion), m_u64SelfUin, static_cast<DWORD>(m_wCSVer), m_bsPubNo,
                m_sysInfo.GetText());
}

// Begins a recording. Calling it again before DoReport throws away the samples, timers and owner
// fields gathered so far.
void CConfCsReportHelper::StartRecord() {
    ClearStatData();
    m_bStarted = TRUE;
}

// Takes one network sample and adds it to seven histograms. Loss rates use the same ranges in both
// directions, and so do loss models, while send and receive rates have separate range functions.
void CConfCsReportHelper::AddRoomStat(DWORD kbpsSend, DWORD kbpsRecv, DWORD lossRateSend, DWORD lossRateRecv,
                                      DWORD lossModelSend, DWORD lossModelRecv, DWORD rtt) {
    if (!m_bStarted) return;
    Count(m_arrRoomSendKbps, kSlots, CalcRoomSendKbpsIndex(kbpsSend));
    Count(m_arrRoomRecvKbps, kSlots, CalcRoomRecvKbpsIndex(kbpsRecv));
    Count(m_arrSendLossRate, kSlots, CalcRoomLossRateIndex(lossRateSend));
    Count(m_arrRecvLossRate, kSlots, CalcRoomLossRateIndex(lossRateRecv));
    Count(m_arrSendLossModel, kSlots, CalcRoomLossModelIndex(lossModelSend));
    Count(m_arrRecvLossModel, kSlots, CalcRoomLossModelIndex(lossModelRecv));
    Count(m_arrRTT, kSlots, CalcRoomRTTIndex(rtt));
}

// The flags go to the range function together with the rates, so the slot is chosen from both
// values. Sending and receiving share that function.
void CConfCsReportHelper::AddAudioBitRate(DWORD sendKbps, DWORD recvKbps, int sendFlag, int recvFlag) {
    if (!m_bStarted) return;
    Count(m_arrAudioSendKbps, kSlots, CalcAudioSendKbpsIndex(sendKbps, sendFlag));
    Count(m_arrAudioRecvKbps, kSlots, CalcAudioRecvKbpsIndex(recvKbps, recvFlag));
}

// Keeps a histogram and a running average of the same samples.
void CConfCsReportHelper::AddAudioQuality(DWORD quality) {
    if (!m_bStarted) return;
    Count(m_arrAudioQuality, kQualitySlots, CalcAudioQualityIndex(quality));
    // The sum and count take the sample even when Count dropped it for lack of a slot, so the
    // average can cover more samples than the histogram.
    m_dwAudioQualitySum += quality;
    ++m_dwAudioQualityCnt;
}

// Only a histogram is kept here, no average; DoReport packs its shares into ddwReserved6.
void CConfCsReportHelper::AddAudioQualityLow(DWORD value) {
    if (!m_bStarted) return;
    Count(m_arrAudioQualityLow, kSlots, CalcAudioQualityLowIndex(value));
}

// Works like AddAudioQuality. Series 0 and 1 share their ranges but keep separate histograms, sums
// and counts, and go to different fields.
void CConfCsReportHelper::AddVideoQuality0(DWORD quality) {
    if (!m_bStarted) return;
    Count(m_arrVideoQuality0, kQualitySlots, CalcVideoQualityIndex(quality));
    m_dwVideoQuality0Sum += quality;
    ++m_dwVideoQuality0Cnt;
}

void CConfCsReportHelper::AddVideoQuality1(DWORD quality) {
    if (!m_bStarted) return;
    Count(m_arrVideoQuality1, kQualitySlots, CalcVideoQualityIndex(quality));
    m_dwVideoQuality1Sum += quality;
    ++m_dwVideoQuality1Cnt;
}

// The video counterpart of AddAudioQualityLow, packed into ddwReserved7.
void CConfCsReportHelper::AddVideoQualityLow(DWORD value) {
    if (!m_bStarted) return;
    Count(m_arrVideoQualityLow, kSlots, CalcVideoQualityLowIndex(value));
}

// Adds one sample to each of seven histograms. The three sent streams use the send ranges;
// received and decoded rates use the receive ranges, so a received histogram can be compared slot
// by slot with its decoded one.
void CConfCsReportHelper::AddVideoKbpsInfo(DWORD sendBig, DWORD sendSmall, DWORD sendSub, DWORD recvMain,
                                           DWORD recvMainDecoded, DWORD recvSub, DWORD recvSubDecoded) {
    if (!m_bStarted) return;
    Count(m_arrSendBigKbps, kSlots, CalcVideoSendKbpsIndex(sendBig));
    Count(m_arrSendSmallKbps, kSlots, CalcVideoSendKbpsIndex(sendSmall));
    Count(m_arrSendSubKbps, kSlots, CalcVideoSendKbpsIndex(sendSub));
    Count(m_arrRecvMainKbps, kSlots, CalcVideoRecvKbpsIndex(recvMain));
    Count(m_arrRecvMainDecKbps, kSlots, CalcVideoRecvKbpsIndex(recvMainDecoded));
    Count(m_arrRecvSubKbps, kSlots, CalcVideoRecvKbpsIndex(recvSub));
    Count(m_arrRecvSubDecKbps, kSlots, CalcVideoRecvKbpsIndex(recvSubDecoded));
}

// Encoding, decoding and capture rates all go through CalcViewFpsIndex, so their histograms have
// the same slot limits.
void CConfCsReportHelper::AddVideoMainEncFpsInfo(DWORD bigViewFps, DWORD smallViewFps) {
    if (!m_bStarted) return;
    Count(m_arrBigEncFps, kSlots, CalcViewFpsIndex(bigViewFps));
    Count(m_arrSmallEncFps, kSlots, CalcViewFpsIndex(smallViewFps));
}

void CConfCsReportHelper::AddVideoSubEncFpsInfo(DWORD subViewFps) {
    if (!m_bStarted) return;
    Count(m_arrSubEncFps, kSlots, CalcViewFpsIndex(subViewFps));
}

void CConfCsReportHelper::AddVideoDecFpsInfo(DWORD mainViewFps, DWORD subViewFps) {
    if (!m_bStarted) return;
    Count(m_arrMainDecFps, kSlots, CalcViewFpsIndex(mainViewFps));
    Count(m_arrSubDecFps, kSlots, CalcViewFpsIndex(subViewFps));
}

void CConfCsReportHelper::AddVideoMainCaptureFpsInfo(DWORD captureFps) {
    if (!m_bStarted) return;
    Count(m_arrCaptureFps, kSlots, CalcViewFpsIndex(captureFps));
}

void CConfCsReportHelper::AddViewResolutionInfo(DWORD encodeResolution) {
    if (!m_bStarted) return;
    Count(m_arrEncResolution, kSlots, CalcViewResolutionIndex(encodeResolution));
}

// One histogram covers both flags: the range function turns the pair into a single slot index.
void CConfCsReportHelper::AddViewCntInfo(int bHasBigView, int bHasSmallView) {
    if (!m_bStarted) return;
    Count(m_arrMainViewCnt, kViewCntSlots, CalcViewCntIndex(bHasBigView, bHasSmallView));
}

// Only a total and a number of samples are kept, from which DoReport works out cViewCntAvg.
void CConfCsReportHelper::AddRecvVideoViewCntInfo(WORD viewCount) {
    if (!m_bStarted) return;
    m_dwVRecvVideoViewTotal += viewCount;
    ++m_dwVRecvVideoViewCnt;
}

void CConfCsReportHelper::AddCPULoad(DWORD processLoad, DWORD systemLoad) {
    if (!m_bStarted) return;
    // The two loads are taken as a pair: if either is above the limit, neither is counted, so one
    // bad reading does not leave the process and system histograms covering different moments.
    if (processLoad > CsReport::kMaxCPULoad || systemLoad > CsReport::kMaxCPULoad) return;
    Count(m_arrProcessCpu, kSlots, CalcCPULoadIndex(processLoad));
    Count(m_arrSystemCpu, kSlots, CalcCPULoadIndex(systemLoad));
}

void CConfCsReportHelper::AddRoomMemCnt(DWORD memberCount) {
    if (!m_bStarted) return;
    Count(m_arrRoomMemCnt, kSlots, CalcRoomMemCntIndex(memberCount));
}

void CConfCsReportHelper::AddRoomAudioMemCnt(WORD memberCount) {
    if (!m_bStarted) return;
    // The smaller of the two limits applies, so the index stays inside the array even if the
    // member were set higher than the constant.
    Count(m_arrAudioMemCnt, std::min<UINT>(m_uAudioMemCntSlots, kAudioMemCntSlots), CalcRoomAudioMemCntIndex(memberCount));
}

// Unlike the audio count, the number of members is itself the slot: 3 members add to slot 3, and a
// count at or past the limit is dropped.
void CConfCsReportHelper::AddRoomVideoMemCnt(WORD memberCount) {
    if (!m_bStarted) return;
    Count(m_arrVideoMemCnt, std::min<UINT>(m_uVideoMemCntSlots, kVideoMemCntSlots), memberCount);
}

// Starting a running timer keeps its first start time, so repeated start calls do not shorten the
// span. This relies on the clock never giving 0, which is the mark for stopped.
void CConfCsReportHelper::StartTimer(tagDurationTimer& timer, DWORD dwNow) {
    if (timer.dwStart == 0) timer.dwStart = dwNow;
}

// Closes the open span and adds it to the total, the only place where a total grows. Started at
// 100 and stopped at 110, a timer gains 10 and is ready to start again; stopping it when it is not
// running changes nothing.
void CConfCsReportHelper::StopTimer(tagDurationTimer& timer, DWORD dwNow) {
    // A stop within the second of the start leaves the timer running.
    if (timer.dwStart == 0 || timer.dwStart >= dwNow) return;
    // The test above also keeps this unsigned subtraction from wrapping when the clock was set
    // back after the start.
    timer.dwTotal += dwNow - timer.dwStart;
    timer.dwStart = 0;
}

// Any nonzero bMic picks the microphone timer and 0 the speaker timer; the two run independently.
void CConfCsReportHelper::SetAudioTimer(int bMic, int bStart) {
    if (!m_bStarted) return;
    tagDurationTimer& timer = bMic != 0 ? m_tmMic : m_tmSpk;
    if (bStart != 0) StartTimer(timer, Now());
    else StopTimer(timer, Now());
}

// Keeps a pair of timers in step: plain runs while the video is on, full only while it fills the
// screen. Start at 10, full screen start at 20, full screen stop at 30 and stop at 50 give 40 for
// plain and 10 for full.
void CConfCsReportHelper::SetVideoTimers(tagDurationTimer& plain, tagDurationTimer& full, int bFullScreen,
                                         int bStart) {
    if (!m_bStarted) return;
    // Read once, so that both timers of the pair start or stop at the same moment.
    const DWORD dwNow = Now();
    if (bStart != 0) {
        if (bFullScreen != 0) StartTimer(full, dwNow);
        // Started in either case, since full screen video also counts as video. If it is already
        // running, StartTimer leaves it as it is.
        StartTimer(plain, dwNow);
        return;
    }
    StopTimer(full, dwNow);
    // A full screen stop means only that full screen ended, so plain goes on. A stop without the
    // flag ends the video and closes both timers.
    if (bFullScreen == 0) StopTimer(plain, dwNow);
}

void CConfCsReportHelper::SetMainVideoTimer(int bFullScreen, int bStart) {
    SetVideoTimers(m_tmCamera, m_tmCameraFull, bFullScreen, bStart);
}

void CConfCsReportHelper::SetSubVideoTimer(int bFullScreen, int bStart) {
    SetVideoTimers(m_tmSubVideo, m_tmSubVideoFull, bFullScreen, bStart);
}

// Works without a started recording, but StartRecord sets the number back to 0. It is used only in
// the text reports of ReportAVUsersStat.
void CConfCsReportHelper::SetRoomId(DWORD roomId) { m_dwRoomId = roomId; }

FOLIO_CS_REPORT_FIELD_OPERATIONS(CConfCsReportHelper)

DWORD CConfCsReportHelper::GetValueDWORD(const char* key) {
    // Returned as it is when there is no record or no key, so a caller cannot tell that case from
    // a stored 0.
    DWORD value = 0;
    if (m_spData && key != nullptr) m_spData->GetDWord(key, &value);
    return value;
}

// Gives an empty text where GetValueDWORD would give 0: without a record or a key.
CJMStringW CConfCsReportHelper::GetValueString(const char* key) {
    CJMStringW text;
    if (m_spData && key != nullptr) Util::Data::GetJMDataStr(m_spData, key, text);
    return text;
}

WORD CConfCsReportHelper::GetCSVer() { return m_wCSVer; }

// Copies the raw counts, not shares. Each pointer may be null to skip that histogram; otherwise it
// must have room for the whole of it.
void CConfCsReportHelper::GetNetworkRangeCounts(DWORD* delay, DWORD* sendLoss, DWORD* recvLoss) const {
    if (delay != nullptr) std::copy(std::begin(m_arrRTT), std::end(m_arrRTT), delay);
    if (sendLoss != nullptr) std::copy(std::begin(m_arrSendLossRate), std::end(m_arrSendLossRate), sendLoss);
    if (recvLoss != nullptr) std::copy(std::begin(m_arrRecvLossRate), std::end(m_arrRecvLossRate), recvLoss);
}

// Fixes the scale at 200, the one DoReport uses for every histogram except the two audio bit
// rates.
void CConfCsReportHelper::TranslateRangeCntToPercent(DWORD* counts, BYTE* shares, UINT slots) {
    CsReport::TranslateRangeCntToPercent(counts, shares, slots, 200);
}

// The scale of the audio bit rate histograms, which is 255 instead of 200.
void CConfCsReportHelper::TranslateRangeCntToPercent255(DWORD* counts, BYTE* shares, UINT slots) {
    CsReport::TranslateRangeCntToPercent(counts, shares, slots, 255);
}

// The range functions only forward to CsReport, where the limits are defined. An index they return
// is checked by Count, not here.
UINT CConfCsReportHelper::CalcRoomSendKbpsIndex(DWORD kbps) { return CsReport::RoomSendKbpsIndex(kbps); }
UINT CConfCsReportHelper::CalcRoomRecvKbpsIndex(DWORD kbps) { return CsReport::RoomRecvKbpsIndex(kbps); }
UINT CConfCsReportHelper::CalcRoomLossRateIndex(DWORD lossRate) { return CsReport::RoomLossRateIndex(lossRate); }
UINT CConfCsReportHelper::CalcRoomLossModelIndex(DWORD lossModel) { return CsReport::RoomLossModelIndex(lossModel); }
UINT CConfCsReportHelper::CalcRoomRTTIndex(DWORD rtt) { return CsReport::RoomRTTIndex(rtt); }
// Sending and receiving audio use one set of limits, so a change to AudioKbpsIndex moves both
// histograms.
UINT CConfCsReportHelper::CalcAudioSendKbpsIndex(DWORD kbps, int flag) { return CsReport::AudioKbpsIndex(kbps, flag); }
UINT CConfCsReportHelper::CalcAudioRecvKbpsIndex(DWORD kbps, int flag) { return CsReport::AudioKbpsIndex(kbps, flag); }
UINT CConfCsReportHelper::CalcAudioQualityIndex(DWORD quality) { return CsReport::QualityIndex(quality); }
UINT CConfCsReportHelper::CalcAudioQualityLowIndex(DWORD value) { return CsReport::QualityLowIndex(value); }
UINT CConfCsReportHelper::CalcVideoQualityIndex(DWORD quality) { return CsReport::QualityIndex(quality); }
UINT CConfCsReportHelper::CalcVideoQualityLowIndex(DWORD value) { return CsReport::QualityLowIndex(value); }
// Sent video is sorted by the limits for the whole room's send rate, so changing those alters four
// histograms: the room's and the big, small and sub streams.
UINT CConfCsReportHelper::CalcVideoSendKbpsIndex(DWORD kbps) { return CsReport::RoomSendKbpsIndex(kbps); }
UINT CConfCsReportHelper::CalcVideoRecvKbpsIndex(DWORD kbps) { return CsReport::VideoRecvKbpsIndex(kbps); }
UINT CConfCsReportHelper::CalcViewFpsIndex(DWORD fps) { return CsReport::ViewFpsIndex(fps); }
UINT CConfCsReportHelper::CalcViewResolutionIndex(DWORD resolution) {
    return CsReport::ViewResolutionIndex(resolution);
}
UINT CConfCsReportHelper::CalcViewCntIndex(int bHasBigView, int bHasSmallView) {
    return CsReport::ViewCntIndex(bHasBigView, bHasSmallView);
}
UINT CConfCsReportHelper::CalcCPULoadIndex(DWORD load) { return CsReport::CPULoadIndex(load); }
UINT CConfCsReportHelper::CalcRoomMemCntIndex(DWORD count) { return CsReport::RoomMemCntIndex(count); }
UINT CConfCsReportHelper::CalcRoomAudioMemCntIndex(DWORD count) { return CsReport::RoomAudioMemCntIndex(count); }
UINT CConfCsReportHelper::CalcMainThreadBusyTimeIndex(DWORD ms) { return CsReport::MainThreadBusyTimeIndex(ms); }

// Computes every value into v, fills the record and sends it. Returns FALSE when TakeStarted
// refuses or the main record cannot be sent. The statistics are not cleared here; the next
// StartRecord does that.
int CConfCsReportHelper::DoReport() {
    if (!CsReport::TakeStarted(m_bStarted, kTag)) return FALSE;

    // Starts with zeros and empty texts, so whatever cannot be read below is reported as 0 and
    // does not stop the report.
    ConfValues v;
    v.cVersion = m_cReportVersion;
    v.u64SelfUin = m_u64SelfUin;
    v.wCSVer = m_wCSVer;
    // An empty BSTR may be a null pointer, which must not reach the string assignment.
    v.strPubNo = m_bsPubNo.m_str != nullptr ? m_bsPubNo.m_str : L"";
    v.dwCores = m_sysInfo.dwPhysicalCores;
    v.dwLogical = m_sysInfo.dwLogicalProcessors;
    v.strCpuFreq = Util::String::UInt32ToStr(m_sysInfo.dwFrequency);
    v.dwArch = m_sysInfo.dwArchitecture;
    v.dwFeatures = m_sysInfo.dwFeatures;
    v.strOSType = m_sysInfo.strOSName;
    v.strCpuName = m_sysInfo.strCpuName;

    CJMComPtr<ISelfPublicAddrService> spAddr;
    if (Util::Core::GetService(com::IidOf<ISelfPublicAddrService>(), spAddr.ppv()) && spAddr) {
        DWORD dwIP = 0;
        WORD wPort = 0;
        // Locals take the output first, so a failed call cannot leave half an address in v.
        if (SUCCEEDED(spAddr->GetSelfPublicAddr(&dwIP, &wPort))) {
            v.dwSelfIP = dwIP;
            v.wSelfPort = wPort;
        }
    }
    CJMComPtr<INetStatisticsService> spStat;
    CJMComPtr<IJMData> spStatData;
    if (Util::Core::GetService(com::IidOf<INetStatisticsService>(), spStat.ppv()) && spStat &&
        SUCCEEDED(spStat->GetNetStatistics(&spStatData)) && spStatData) {
        DWORD dwLossRate = 0;
        DWORD dwDelay = 0;
        spStatData->GetDWord("dwLossRate", &dwLossRate);
        spStatData->GetDWord("dwDelay", &dwDelay);
        // The cast must come before the shift, since shifting a 32 bit value by 32 is undefined. A
        // loss rate of 3 and a delay of 50 give 0x0000000300000032.
        v.u64Loss = (static_cast<ULONGLONG>(dwLossRate) << 32) | dwDelay;
    }

    // One conversion job: uSlots counts are read from pCounts and as many bytes written to
    // pShares, so both arrays need at least that many elements. The label is only for the log.
    struct Shares {
        const wchar_t* pszLabel;
        DWORD* pCounts;
        BYTE* pShares;
        UINT uSlots;
        DWORD dwScale;
    };
    // A new histogram needs a row here, an array in ConfValues, a row in kConfFields to be sent
    // and a Zero line in ClearStatData. The scale is part of what the receiver has to know: 255
    // for the two audio bit rates, 200 for the others.
    const Shares shares[] = {
        {L"AudioSendKbps", m_arrAudioSendKbps, v.asBitRate, kSlots, 255},
        {L"AudioRecvKbps", m_arrAudioRecvKbps, v.arBitRate, kSlots, 255},
        {L"AudioQuality", m_arrAudioQuality, v.audioQuality, kQualitySlots, 200},
        {L"AudioQualityLow", m_arrAudioQualityLow, v.audioLow, kSlots, 200},
        {L"RoomSendKbps", m_arrRoomSendKbps, v.roomSend, kSlots, 200},
        {L"RoomRecvKbps", m_arrRoomRecvKbps, v.roomRecv, kSlots, 200},
        {L"SendLossRate", m_arrSendLossRate, v.sendLossRate, kSlots, 200},
        {L"RecvLossRate", m_arrRecvLossRate, v.recvLossRate, kSlots, 200},
        {L"SendLossModel", m_arrSendLossModel, v.sendLossModel, kSlots, 200},
        {L"RecvLossModel", m_arrRecvLossModel, v.recvLossModel, kSlots, 200},
        {L"SendBigKbps", m_arrSendBigKbps, v.sendBig, kSlots, 200},
        {L"SendSmallKbps", m_arrSendSmallKbps, v.sendSmall, kSlots, 200},
        {L"SendSubKbps", m_arrSendSubKbps, v.sendSub, kSlots, 200},
        {L"RecvMainKbps", m_arrRecvMainKbps, v.recvMain, kSlots, 200},
        {L"RecvMainDecKbps", m_arrRecvMainDecKbps, v.recvMainDec, kSlots, 200},
        {L"RecvSubKbps", m_arrRecvSubKbps, v.recvSub, kSlots, 200},
        {L"RecvSubDecKbps", m_arrRecvSubDecKbps, v.recvSubDec, kSlots, 200},
        {L"BigEncFps", m_arrBigEncFps, v.encBig, kSlots, 200},
        {L"SmallEncFps", m_arrSmallEncFps, v.encSmall, kSlots, 200},
        {L"SubEncFps", m_arrSubEncFps, v.encSub, kSlots, 200},
        {L"MainDecFps", m_arrMainDecFps, v.decMain, kSlots, 200},
        {L"SubDecFps", m_arrSubDecFps, v.decSub, kSlots, 200},
        {L"EncResolution", m_arrEncResolution, v.resolution, kSlots, 200},
        {L"CaptureFps", m_arrCaptureFps, v.capture, kSlots, 200},
        {L"MainViewCnt", m_arrMainViewCnt, v.viewCnt, kViewCntSlots, 200},
        {L"VideoQuality0", m_arrVideoQuality0, v.vq0, kQualitySlots, 200},
        {L"VideoQuality1", m_arrVideoQuality1, v.vq1, kQualitySlots, 200},
        {L"VideoQualityLow", m_arrVideoQualityLow, v.videoLow, kSlots, 200},
        {L"RTT", m_arrRTT, v.rtt, kSlots, 200},
        {L"ProcessCpu", m_arrProcessCpu, v.procCpu, kSlots, 200},
        {L"SystemCpu", m_arrSystemCpu, v.sysCpu, kSlots, 200},
        {L"RoomMemCnt", m_arrRoomMemCnt, v.roomMem, kSlots, 200},
    };
    // Has to run before the Packed calls below, which read the audioLow and videoLow shares
    // written here.
    for (const Shares& s : shares) {
        CsReport::TranslateRangeCntToPercent(s.pCounts, s.pShares, s.uSlots, s.dwScale);
        FOLIO_AVLOG(2, kTag, L"DoReport, %s[%s]", s.pszLabel, CsReport::SharesText(s.pShares, s.uSlots));
    }
    v.cAudioAvg = AverageOf(m_dwAudioQualitySum, m_dwAudioQualityCnt);
    v.cVq0Avg = AverageOf(m_dwVideoQuality0Sum, m_dwVideoQuality0Cnt);
    v.cVq1Avg = AverageOf(m_dwVideoQuality1Sum, m_dwVideoQuality1Cnt);
    // Multiplied by 100 before dividing, so two decimals survive: 3 views over 2 samples give 150,
    // meaning 1.5.
    v.cViewCntAvg = AverageOf(m_dwVRecvVideoViewTotal * 100, m_dwVRecvVideoViewCnt);
    v.u64AudioLow = Packed(v.audioLow);
    v.u64VideoLow = Packed(v.videoLow);
    v.u64MainThreadCpu = m_dwMainThreadCpuUsage;
    // Whole percent of frames dropped, rounded down: 5 of 200 give 500 / 200 = 2. With no frames
    // counted the rate is 0, which avoids dividing by zero.
    const ULONGLONG u64Rate = m_u64TotalFrameCnt == 0 ? 0 : m_u64DropFrameCnt * 100 / m_u64TotalFrameCnt;
    // Goes through a signed 32 bit value on its way to 64 bits; rates from 0 to 100 come out
    // unchanged.
    v.u64FrameDrop = static_cast<ULONGLONG>(static_cast<LONGLONG>(static_cast<INT>(u64Rate)));
    // Only spans closed by StopTimer are in these totals.
    v.dwMic = m_tmMic.dwTotal;
    v.dwSpk = m_tmSpk.dwTotal;
    v.dwCamera = m_tmCamera.dwTotal;
    v.dwCameraFull = m_tmCameraFull.dwTotal;
    v.dwSub = m_tmSubVideo.dwTotal;
    v.dwSubFull = m_tmSubVideoFull.dwTotal;
    FOLIO_AVLOG(2, kTag,
                L"DoReport, cAAvgAudioQuality[%u], cVAvgAudioQuality[%u], cReserved9[%u], cReserved10[%u], "
                L"ddwReserved6[0x%I64x], ddwReserved7[0x%I64x]",
                static_cast<DWORD>(v.cAudioAvg), static_cast<DWORD>(v.cVq0Avg), static_cast<DWORD>(v.cVq1Avg),
                static_cast<DWORD>(v.cViewCntAvg), v.u64AudioLow, v.u64VideoLow);

    // Everything in v must be set by now, because the table's getters read it here and later
    // changes would not reach the record.
    CsReport::CRecordWriter::Fill(*this, kConfFields, v);

    CJMComPtr<ICmdCodec> spCodec(new (std::nothrow) CConfCsReportCodec());
    // A failure here also holds back the two member count reports, which follow only a main record
    // that was sent.
    if (FAILED(CsReport::SendRecord(kTag, kReportId, m_spData, spCodec))) return FALSE;
    ReportAVUsersStat();
    return TRUE;
}

// Sends how many members used audio and video as two separate text reports. Both carry the same
// account and room number, so they can be matched to each other.
void CConfCsReportHelper::ReportAVUsersStat() {
    // DataReport is given the low 32 bits of the account number.
    const DWORD dwSelfUin = static_cast<DWORD>(m_u64SelfUin);
    // Reads "0" when SetRoomId was not called after StartRecord.
    const CJMStringW strRoomId = Util::String::UInt32ToStr(m_dwRoomId);

    BYTE audio[kAudioMemCntSlots] = {};
    CsReport::TranslateRangeCntToPercent(m_arrAudioMemCnt, audio, kAudioMemCntSlots, 200);
    CJMStringW strAudio;
    // The ten shares are written out one by one, so this format and its arguments have to change
    // together with kAudioMemCntSlots.
    strAudio.Format(L"%u, %u, %u, %u, %u, %u, %u, %u, %u, %u", static_cast<DWORD>(audio[0]),
                    static_cast<DWORD>(audio[1]), static_cast<DWORD>(audio[2]), static_cast<DWORD>(audio[3]),
                    static_cast<DWORD>(audio[4]), static_cast<DWORD>(audio[5]), static_cast<DWORD>(audio[6]),
                    static_cast<DWORD>(audio[7]), static_cast<DWORD>(audio[8]), static_cast<DWORD>(audio[9]));
    Util::DataReport2::DataReport(kAudioMemCntReportId, dwSelfUin, GetTickCount(), strRoomId, strAudio, 3);

    BYTE video[kVideoMemCntSlots] = {};
    CsReport::TranslateRangeCntToPercent(m_arrVideoMemCnt, video, kVideoMemCntSlots, 200);
    CJMStringW strVideo;
    // Follows the slot count by itself, but its text differs from the audio one: no spaces, and a
    // comma after the last share too, as in "200,0,".
    for (const BYTE share : video) strVideo.AppendFormat(L"%u,", static_cast<DWORD>(share));
    Util::DataReport2::DataReport(kVideoMemCntReportId, dwSelfUin, GetTickCount(), strRoomId, strVideo, 3);
    FOLIO_AVLOG(2, kTag, L"ReportAVUsersStat, roomId[%s], audio[%s], video[%s]", strRoomId, strAudio, strVideo);
}
