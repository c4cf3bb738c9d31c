#include "signalling/ConfCsReportHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CsReportFixture.h"
#include "com/ComObject.h"
#include "keelson/DRStrCodec.h"
#include "win/WinTypes.h"

namespace {

using cstest::NumberOf;
using cstest::TextOf;

// The protected bucket functions, for the tables.
class CConfProbe : public CConfCsReportHelper {
public:
    using CConfCsReportHelper::CalcAudioQualityIndex;
    using CConfCsReportHelper::CalcAudioQualityLowIndex;
    using CConfCsReportHelper::CalcAudioRecvKbpsIndex;
    using CConfCsReportHelper::CalcAudioSendKbpsIndex;
    using CConfCsReportHelper::CalcCPULoadIndex;
    using CConfCsReportHelper::CalcMainThreadBusyTimeIndex;
    using CConfCsReportHelper::CalcRoomAudioMemCntIndex;
    using CConfCsReportHelper::CalcRoomLossModelIndex;
    using CConfCsReportHelper::CalcRoomLossRateIndex;
    using CConfCsReportHelper::CalcRoomMemCntIndex;
    using CConfCsReportHelper::CalcRoomRecvKbpsIndex;
    using CConfCsReportHelper::CalcRoomRTTIndex;
    using CConfCsReportHelper::CalcRoomSendKbpsIndex;
    using CConfCsReportHelper::CalcVideoQualityIndex;
    using CConfCsReportHelper::CalcVideoQualityLowIndex;
    using CConfCsReportHelper::CalcVideoRecvKbpsIndex;
    using CConfCsReportHelper::CalcVideoSendKbpsIndex;
    using CConfCsReportHelper::CalcViewCntIndex;
    using CConfCsReportHelper::CalcViewFpsIndex;
    using CConfCsReportHelper::CalcViewResolutionIndex;
};

struct BucketCase {
    const char* name;
    UINT (*fn)(DWORD);
    std::vector<std::pair<DWORD, UINT>> bounds;  // inclusive upper bound, its slot
    UINT top;                                   // the slot above the last bound
};

const std::vector<std::pair<DWORD, UINT>> kSendKbps = {{0, 0}, {100, 1}, {150, 2}, {250, 3}, {500, 4}, {1000, 5}};
const std::vector<std::pair<DWORD, UINT>> kRecvKbps = {{0, 0},   {100, 1},  {150, 2}, {250, 3},
                                                       {500, 4}, {1000, 5}, {1500, 6}};
const std::vector<std::pair<DWORD, UINT>> kAudioKbps = {{0, 0}, {10, 1}, {30, 2}, {50, 3}, {100, 4}, {150, 5}};
const std::vector<std::pair<DWORD, UINT>> kQuality = {{0, 0}, {10, 1}, {20, 2}, {30, 3}, {40, 4}};
const std::vector<std::pair<DWORD, UINT>> kQualityLow = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
const std::vector<std::pair<DWORD, UINT>> kCpu = {{1000, 0}, {2000, 1}, {3000, 2}, {4000, 3},
                                                  {5000, 4}, {7000, 5}, {9000, 6}};
const std::vector<std::pair<DWORD, UINT>> kBusy = {{300, 0},  {500, 1},  {1000, 2}, {1500, 3},
                                                   {2000, 4}, {5000, 5}, {10000, 6}};

const BucketCase kConfBuckets[] = {
    {"CalcRoomSendKbpsIndex", &CConfProbe::CalcRoomSendKbpsIndex, kSendKbps, 6},
    {"CalcVideoSendKbpsIndex", &CConfProbe::CalcVideoSendKbpsIndex, kSendKbps, 6},
    {"CalcVideoRecvKbpsIndex", &CConfProbe::CalcVideoRecvKbpsIndex, kRecvKbps, 7},
    {"CalcRoomRecvKbpsIndex", &CConfProbe::CalcRoomRecvKbpsIndex,
     {{30, 0}, {50, 1}, {80, 2}, {100, 3}, {120, 4}, {150, 5}, {200, 6}}, 7},
    {"CalcRoomLossRateIndex", &CConfProbe::CalcRoomLossRateIndex,
     {{0, 0}, {200, 1}, {500, 2}, {1000, 3}, {1500, 4}, {2000, 5}, {3000, 6}}, 7},
    {"CalcRoomLossModelIndex", &CConfProbe::CalcRoomLossModelIndex,
     {{100, 0}, {200, 1}, {300, 2}, {500, 3}, {700, 4}, {1000, 5}, {2000, 6}}, 7},
    {"CalcRoomRTTIndex", &CConfProbe::CalcRoomRTTIndex,
     {{50, 0}, {100, 1}, {150, 2}, {300, 3}, {500, 4}, {1000, 5}, {1500, 6}}, 7},
    {"CalcAudioSendKbpsIndex", [](DWORD v) { return CConfProbe::CalcAudioSendKbpsIndex(v, 0); }, kAudioKbps, 6},
    {"CalcAudioRecvKbpsIndex", [](DWORD v) { return CConfProbe::CalcAudioRecvKbpsIndex(v, 0); }, kAudioKbps, 6},
    {"CalcAudioQualityIndex", &CConfProbe::CalcAudioQualityIndex, kQuality, 5},
    {"CalcVideoQualityIndex", &CConfProbe::CalcVideoQualityIndex, kQuality, 5},
    {"CalcAudioQualityLowIndex", &CConfProbe::CalcAudioQualityLowIndex, kQualityLow, 7},
    {"CalcVideoQualityLowIndex", &CConfProbe::CalcVideoQualityLowIndex, kQualityLow, 7},
    {"CalcViewFpsIndex", &CConfProbe::CalcViewFpsIndex,
     {{0, 0}, {10, 1}, {30, 2}, {50, 3}, {70, 4}, {100, 5}, {150, 6}}, 7},
    {"CalcViewResolutionIndex", &CConfProbe::CalcViewResolutionIndex,
     {{160, 0}, {192, 1}, {320, 2}, {480, 3}, {640, 4}, {960, 5}, {1280, 6}}, 7},
    {"CalcCPULoadIndex", &CConfProbe::CalcCPULoadIndex, kCpu, 7},
    {"CalcRoomMemCntIndex", &CConfProbe::CalcRoomMemCntIndex,
     {{5, 0}, {10, 1}, {30, 2}, {50, 3}, {100, 4}, {500, 5}, {1000, 6}}, 7},
    {"CalcRoomAudioMemCntIndex", &CConfProbe::CalcRoomAudioMemCntIndex,
     {{1, 0}, {3, 1}, {5, 2}, {10, 3}, {20, 4}, {30, 5}, {50, 6}, {100, 7}, {500, 8}}, 9},
    {"CalcMainThreadBusyTimeIndex", &CConfProbe::CalcMainThreadBusyTimeIndex, kBusy, 7},
};

TEST(ConfCsReportBucketTest, EachBoundCountsBelowAndOneAboveCountsInTheNextSlot) {
    for (const BucketCase& c : kConfBuckets) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.fn(0), c.bounds.front().second);
        for (std::size_t i = 0; i < c.bounds.size(); ++i) {
            const auto [bound, slot] = c.bounds[i];
            const UINT next = i + 1 < c.bounds.size() ? c.bounds[i + 1].second : c.top;
            EXPECT_EQ(c.fn(bound), slot) << "at " << bound;
            EXPECT_EQ(c.fn(bound + 1), next) << "at " << bound + 1;
        }
        EXPECT_EQ(c.fn(0xFFFFFFFE), c.top);
    }
}

TEST(ConfCsReportBucketTest, SpecialSlots) {
    // Nothing sent (-1) has a slot of its own above the largest rates.
    EXPECT_EQ(CConfProbe::CalcRoomSendKbpsIndex(0xFFFFFFFF), 7u);
    EXPECT_EQ(CConfProbe::CalcVideoSendKbpsIndex(0xFFFFFFFF), 7u);
    EXPECT_EQ(CConfProbe::CalcRoomSendKbpsIndex(1001), 6u);
    // A set flag wins over any rate.
    for (const DWORD kbps : {0u, 10u, 151u}) {
        EXPECT_EQ(CConfProbe::CalcAudioSendKbpsIndex(kbps, 1), 7u);
        EXPECT_EQ(CConfProbe::CalcAudioRecvKbpsIndex(kbps, -1), 7u);
    }
    EXPECT_EQ(CConfProbe::CalcAudioQualityLowIndex(0xFFFFFFFF), 7u);
    struct {
        int big, small;
        UINT slot;
    } views[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 1, 3}, {5, 0, 2}};
    for (const auto& v : views) EXPECT_EQ(CConfProbe::CalcViewCntIndex(v.big, v.small), v.slot) << v.big << v.small;
}

TEST(ConfCsReportShareTest, SharesOnBothScalesIn32BitArithmetic) {
    struct Case {
        const char* name;
        std::vector<DWORD> counts;
        std::vector<BYTE> shares200;
        std::vector<BYTE> shares255;
    } cases[] = {
        {"three in slot 0, one in slot 7", {3, 0, 0, 0, 0, 0, 0, 1}, {150, 0, 0, 0, 0, 0, 0, 50}, {191, 0, 0, 0, 0, 0, 0, 63}},
        {"no samples", {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"thirds truncate", {1, 1, 1}, {66, 66, 66}, {85, 85, 85}},
        {"one slot holds all", {0, 9, 0, 0}, {0, 200, 0, 0}, {0, 255, 0, 0}},
        // count x scale wraps at 32 bits before the division
        {"large counts wrap", {30000000, 0}, {56, 0}, {111, 0}},
    };
    CConfCsReportHelper helper;
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> shares(c.counts.size(), 0xEE);
        helper.TranslateRangeCntToPercent(c.counts.data(), shares.data(), static_cast<UINT>(c.counts.size()));
        EXPECT_EQ(shares, c.shares200);
        std::fill(shares.begin(), shares.end(), 0xEE);
        helper.TranslateRangeCntToPercent255(c.counts.data(), shares.data(), static_cast<UINT>(c.counts.size()));
        EXPECT_EQ(shares, c.shares255);
    }
}

class ConfCsReportHelperTest : public cstest::CsReportFixture {
protected:
    // The numbers of every number field of a sent record, by name.
    static std::map<std::string, ULONGLONG> Numbers(const keelson::sim::RealTimeReportRecord& record) {
        std::map<std::string, ULONGLONG> numbers;
        for (const CmdCodecField& f : record.fields)
            if (!f.bString) numbers[f.name] = NumberOf(record.spData, f.name.c_str());
        return numbers;
    }

    // Sends a record with `feed` applied after StartRecord; the one record sent.
    keelson::sim::RealTimeReportRecord Send(const std::function<void(CConfCsReportHelper&)>& feed) {
        keelson::sim::ClearRealTimeReports();
        CConfCsReportHelper helper;
        helper.StartRecord();
        feed(helper);
        EXPECT_EQ(helper.DoReport(), TRUE);
        return OnlyRecord();
    }
};

TEST_F(ConfCsReportHelperTest, TheCodecListsTheWireTableInOrder) {
    const auto record = Send([](CConfCsReportHelper&) {});
    EXPECT_EQ(record.reportId, 164u);
    ExpectWireList(record, "conf_cs_report_fields.txt", CMDFIELDTYPE_LENHEAD_WORD);
    EXPECT_EQ(record.hrEncode, S_OK);
    EXPECT_FALSE(record.bytes.empty());
}

TEST_F(ConfCsReportHelperTest, FixedInformationAndTheHostServices) {
    const auto record = Send([](CConfCsReportHelper&) {});
    IJMData* pData = record.spData;
    EXPECT_EQ(NumberOf(pData, "cCSReportVersion"), 2u);
    EXPECT_EQ(TextOf(pData, "strDeviceName"), L"PC");
    EXPECT_EQ(NumberOf(pData, "cTerminalType"), 6u);
    EXPECT_EQ(NumberOf(pData, "cCPUCoreCnt"), 4u);
    EXPECT_EQ(NumberOf(pData, "cLogicCPUCnt"), 8u);
    EXPECT_EQ(TextOf(pData, "strCPUFreq"), L"2400");
    EXPECT_EQ(NumberOf(pData, "cCPUArchType"), 1u);
    EXPECT_EQ(NumberOf(pData, "cCPUFeatures"), 4u);
    EXPECT_EQ(TextOf(pData, "strOSType"), L"Windows 10 Pro");
    EXPECT_EQ(TextOf(pData, "strAPN"), L"");
    EXPECT_EQ(TextOf(pData, "strAppID"), L"");
    EXPECT_EQ(TextOf(pData, "strOrbVersion"), L"6107");
    EXPECT_EQ(NumberOf(pData, "ddwSelfUIN"), cstest::kSelfUin);
    EXPECT_EQ(NumberOf(pData, "ddwReserved2"), 905u);
    EXPECT_EQ(NumberOf(pData, "cBizType"), 1u);
    EXPECT_EQ(NumberOf(pData, "cSessionType"), 1u);
    EXPECT_EQ(NumberOf(pData, "dwSelfIP"), cstest::kSelfIP);
    EXPECT_EQ(NumberOf(pData, "wSelfPort"), cstest::kSelfPort);
    EXPECT_EQ(NumberOf(pData, "ddwReserved5"), (12ULL << 32) | 34);
    EXPECT_EQ(TextOf(pData, "strReserveds"), L"Test CPU @ 2.40GHz");
}

TEST_F(ConfCsReportHelperTest, TheMachineIsReadWhenTheHelperIsMade) {
    CConfCsReportHelper helper;
    win::sim::SetRegistryDword(HKEY_LOCAL_MACHINE, cstest::kCpuKey, L"~MHz", 3100);
    win::sim::SetRegistryString(HKEY_LOCAL_MACHINE, cstest::kWindowsKey, L"ProductName", L"Windows 11 Home");
    CConfCsReportHelper later;
    CConfCsReportHelper copy(helper);
    for (CConfCsReportHelper* h : {&helper, &later, &copy}) {
        keelson::sim::ClearRealTimeReports();
        h->StartRecord();
        ASSERT_EQ(h->DoReport(), TRUE);
        IJMData* pData = OnlyRecord().spData;
        const bool bLater = h == &later;
        SCOPED_TRACE(bLater ? "made after the change" : "made before it, or copied from one");
        EXPECT_EQ(TextOf(pData, "strCPUFreq"), bLater ? L"3100" : L"2400");
        EXPECT_EQ(TextOf(pData, "strOSType"), bLater ? L"Windows 11 Home" : L"Windows 10 Pro");
        EXPECT_EQ(TextOf(pData, "strReserveds"), L"Test CPU @ 2.40GHz");
    }
}

TEST_F(ConfCsReportHelperTest, MissingAddressAndStatisticsServicesLeaveZeros) {
    Core().UnregisterService(com::IidOf<ISelfPublicAddrService>());
    Core().UnregisterService(com::IidOf<INetStatisticsService>());
    const auto record = Send([](CConfCsReportHelper&) {});
    EXPECT_EQ(NumberOf(record.spData, "dwSelfIP"), 0u);
    EXPECT_EQ(NumberOf(record.spData, "wSelfPort"), 0u);
    EXPECT_EQ(NumberOf(record.spData, "ddwReserved5"), 0u);
}

TEST_F(ConfCsReportHelperTest, EachSampleLandsInItsOwnFields) {
    const std::map<std::string, ULONGLONG> baseline = Numbers(Send([](CConfCsReportHelper&) {}));
    struct Case {
        const char* name;
        std::function<void(CConfCsReportHelper&)> feed;
        std::map<std::string, ULONGLONG> changed;  // every field that differs from a record without samples
    } cases[] = {
        {"room statistics", [](CConfCsReportHelper& h) { h.AddRoomStat(0xFFFFFFFF, 31, 0, 201, 100, 101, 50); },
         {{"cAVSBitRate8", 200}, {"cAVRBitRate2", 200}, {"cAVSLossPackRate1", 200}, {"cAVRLossPackRate3", 200},
          {"cAVSLossPackMode1", 200}, {"cAVRLossPackMode2", 200}, {"cIntDelay1", 200}}},
        {"audio rates on the 255 scale", [](CConfCsReportHelper& h) { h.AddAudioBitRate(5, 200, 0, 1); },
         {{"cASBitRate2", 255}, {"cARBitRate8", 255}}},
        {"audio quality and its average",
         [](CConfCsReportHelper& h) {
             h.AddAudioQuality(10);
             h.AddAudioQuality(20);
             h.AddAudioQuality(31);
         },
         {{"cAAudioQuality2", 66}, {"cAAudioQuality3", 66}, {"cAAudioQuality5", 66}, {"cAAvgAudioQuality", 20}}},
        {"audio quality-low shares packed with s1 lowest",
         [](CConfCsReportHelper& h) {
             for (DWORD v : {0u, 0u, 0u, 9u}) h.AddAudioQualityLow(v);
         },
         {{"ddwReserved6", 150ULL | (50ULL << 56)}}},
        {"video quality 0", [](CConfCsReportHelper& h) { h.AddVideoQuality0(41); },
         {{"cVAudioQuality6", 200}, {"cVAvgAudioQuality", 41}}},
        {"video quality 1 in the reserved fields",
         [](CConfCsReportHelper& h) {
             h.AddVideoQuality1(5);
             h.AddVideoQuality1(6);
         },
         {{"cReserved4", 200}, {"cReserved9", 5}}},
        {"video quality-low", [](CConfCsReportHelper& h) { h.AddVideoQualityLow(3); }, {{"ddwReserved7", 200ULL << 24}}},
        {"video rates", [](CConfCsReportHelper& h) { h.AddVideoKbpsInfo(1001, 0, 0xFFFFFFFF, 1501, 0, 100, 101); },
         {{"cVSBitMBVRate7", 200}, {"cVSBitMSMRate1", 200}, {"cVSBitSVRate8", 200}, {"cVRMVBitRate8", 200},
          {"cVRMVDBitRate1", 200}, {"cVRSVBitRate2", 200}, {"cVRSDVBitRate3", 200}}},
        {"frame rates",
         [](CConfCsReportHelper& h) {
             h.AddVideoMainEncFpsInfo(151, 0);
             h.AddVideoSubEncFpsInfo(10);
             h.AddVideoDecFpsInfo(11, 30);
             h.AddVideoMainCaptureFpsInfo(71);
         },
         {{"cVSBigVEFrameRate8", 200}, {"cVSSmlVEFrameRate1", 200}, {"cVSSubVEFrameRate2", 200},
          {"cVRMVDFrameRate3", 200}, {"cVRSVDFrameRate3", 200}, {"cVCFrameRate6", 200}}},
        {"resolution and views",
         [](CConfCsReportHelper& h) {
             h.AddViewResolutionInfo(161);
             h.AddViewCntInfo(1, 0);
         },
         {{"cVEResolution2", 200}, {"cVSMainViewCount3", 200}}},
        {"received views: 350 truncated to a byte",
         [](CConfCsReportHelper& h) {
             h.AddRecvVideoViewCntInfo(3);
             h.AddRecvVideoViewCntInfo(4);
         },
         {{"cReserved10", 94}}},
        {"processor loads above 10000 drop the sample",
         [](CConfCsReportHelper& h) {
             h.AddCPULoad(10000, 10000);
             h.AddCPULoad(10000, 10001);
             h.AddCPULoad(10001, 0);
             h.AddCPULoad(0, 1001);
         },
         {{"cOrbCPU8", 100}, {"cOrbCPU1", 100}, {"cSystemCPU8", 100}, {"cSystemCPU2", 100}}},
        {"room members", [](CConfCsReportHelper& h) { h.AddRoomMemCnt(6); }, {{"cRoomMemCnt2", 200}}},
        {"owner's counters",
         [](CConfCsReportHelper& h) {
             h.m_dwMainThreadCpuUsage = 33;
             h.m_u64DropFrameCnt = 5;
             h.m_u64TotalFrameCnt = 20;
         },
         {{"ddwReserved8", 33}, {"ddwReserved9", 25}}},
        {"a drop rate past 32 bits widens from its signed low half",
         [](CConfCsReportHelper& h) {
             h.m_u64DropFrameCnt = 30000000;
             h.m_u64TotalFrameCnt = 1;
         },
         {{"ddwReserved9", 0xFFFFFFFFB2D05E00ULL}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, ULONGLONG> changed;
        for (const auto& [name, value] : Numbers(Send(c.feed)))
            if (baseline.at(name) != value) changed[name] = value;
        EXPECT_EQ(changed, c.changed);
    }
}

TEST_F(ConfCsReportHelperTest, OwnerValuesOnlyWhereTheRecordLeavesThemToTheOwner) {
    const auto record = Send([](CConfCsReportHelper& h) {
        h.m_dwMainThreadCpuUsage = 33;
        h.SetValueBYTE("cSessionType", 5);
        h.SetValueBYTE("cBizType", 9);
        h.SetValueBYTE("cCSReportVersion", 7);
        h.SetValueDWORD("dwMicOnDuration", 999);
        h.SetValueUINT64("ddwReserved8", 77);
        h.SetValueWORD("wUINCnt", 3);
        std::wstring uins = L"1;2;3;";
        h.SetValueString("strAllUIN", uins.data());
        h.SetValueDWORD("dwEndReason", 1000);
        h.SetValueBYTE("cReserved2", 12);
        h.SetValueBYTE("cAJitter2", 4);
        h.SetValueUINT64("ddwExRoomID", 0x0000000500000007ULL);
    });
    IJMData* pData = record.spData;
    EXPECT_EQ(NumberOf(pData, "cSessionType"), 1u);
    EXPECT_EQ(NumberOf(pData, "cBizType"), 1u);
    EXPECT_EQ(NumberOf(pData, "cCSReportVersion"), 2u);
    EXPECT_EQ(NumberOf(pData, "dwMicOnDuration"), 0u);
    EXPECT_EQ(NumberOf(pData, "ddwReserved8"), 77u);  // in place of the main thread's usage
    EXPECT_EQ(NumberOf(pData, "wUINCnt"), 3u);
    EXPECT_EQ(TextOf(pData, "strAllUIN"), L"1;2;3;");
    EXPECT_EQ(NumberOf(pData, "dwEndReason"), 1000u);
    EXPECT_EQ(NumberOf(pData, "cReserved2"), 12u);
    EXPECT_EQ(NumberOf(pData, "cAJitter2"), 4u);
    EXPECT_EQ(NumberOf(pData, "ddwExRoomID"), 0x0000000500000007ULL);
    // Defaults of owner fields the owner left alone.
    EXPECT_EQ(NumberOf(pData, "cReserved1"), 0u);
    EXPECT_EQ(pData->IsFieldType("dwExitRoomTime", JMDT_DWord), S_OK);
    EXPECT_EQ(TextOf(pData, "strAllUIN"), L"1;2;3;");
}

TEST_F(ConfCsReportHelperTest, DurationTimers) {
    enum Op { Mic, Spk, Main, Sub };
    struct Step {
        Op op;
        int arg;     // bMic for the audio timer, bFullScreen for the video timers
        int bStart;
        std::uint64_t thenMs;  // time that passes after the step
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::map<std::string, ULONGLONG> totals;  // every duration field
    } cases[] = {
        {"microphone five seconds", {{Mic, 1, 1, 5000}, {Mic, 1, 0, 0}}, {{"dwMicOnDuration", 5}}},
        {"a second start keeps the first", {{Spk, 0, 1, 2000}, {Spk, 0, 1, 3000}, {Spk, 0, 0, 0}},
         {{"dwSpkOnDuration", 5}}},
        {"a stop in the start's second keeps the timer running",
         {{Spk, 0, 1, 500}, {Spk, 0, 0, 2500}, {Spk, 0, 0, 0}}, {{"dwSpkOnDuration", 3}}},
        {"stopped in the start's second and never again", {{Mic, 1, 1, 0}, {Mic, 1, 0, 0}}, {}},
        {"a stop without a start", {{Mic, 1, 0, 4000}}, {}},
        {"camera full screen, stopped without full screen closes both",
         {{Main, 1, 1, 4000}, {Main, 0, 0, 0}}, {{"dwCameraOnDuration", 4}, {"dwCameraFullOnDuration", 4}}},
        {"camera full screen stopped alone keeps the camera running",
         {{Main, 1, 1, 2000}, {Main, 1, 0, 3000}, {Main, 0, 0, 0}},
         {{"dwCameraOnDuration", 5}, {"dwCameraFullOnDuration", 2}}},
        {"full screen within a camera period",
         {{Main, 0, 1, 2000}, {Main, 1, 1, 3000}, {Main, 1, 0, 1000}, {Main, 0, 0, 0}},
         {{"dwCameraOnDuration", 6}, {"dwCameraFullOnDuration", 3}}},
        {"sub-video with full screen", {{Sub, 1, 1, 7000}, {Sub, 0, 0, 0}},
         {{"dwScrShrOnDuration", 7}, {"dwScrShrFullOnDuration", 7}}},
        {"a timer still running when the record is sent adds nothing", {{Sub, 0, 1, 9000}}, {}},
    };
    const char* const durations[] = {"dwMicOnDuration",        "dwSpkOnDuration",    "dwCameraOnDuration",
                                     "dwCameraFullOnDuration", "dwScrShrOnDuration", "dwScrShrFullOnDuration"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = Send([&](CConfCsReportHelper& h) {
            for (const Step& s : c.steps) {
                switch (s.op) {
                    case Mic:
                    case Spk: h.SetAudioTimer(s.arg, s.bStart); break;
                    case Main: h.SetMainVideoTimer(s.arg, s.bStart); break;
                    case Sub: h.SetSubVideoTimer(s.arg, s.bStart); break;
                }
                Advance(s.thenMs);
            }
        });
        for (const char* name : durations) {
            const auto it = c.totals.find(name);
            EXPECT_EQ(NumberOf(record.spData, name), it != c.totals.end() ? it->second : 0u) << name;
        }
    }
}

TEST_F(ConfCsReportHelperTest, ASentRecordPostsTheMemberCountsOnce) {
    CConfCsReportHelper helper;
    EXPECT_EQ(helper.DoReport(), FALSE) << "nothing started";
    EXPECT_TRUE(keelson::sim::RealTimeReports().empty());

    helper.StartRecord();
    helper.SetRoomId(4321);
    helper.AddRoomAudioMemCnt(600);
    helper.AddRoomAudioMemCnt(2);
    helper.AddRoomVideoMemCnt(16);
    helper.AddRoomVideoMemCnt(17);  // dropped
    helper.AddRoomVideoMemCnt(0);
    const DWORD dwTick = GetTickCount();
    EXPECT_EQ(helper.DoReport(), TRUE);
    EXPECT_EQ(OnlyRecord().reportId, 164u);

    const auto reports = keelson::sim::DataReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].reportId, 0x8009F97u);
    EXPECT_EQ(reports[0].text2, L"0, 100, 0, 0, 0, 0, 0, 0, 0, 100");
    EXPECT_EQ(reports[1].reportId, 0x8009F96u);
    EXPECT_EQ(reports[1].text2, L"100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,100,");
    for (const auto& r : reports) {
        EXPECT_EQ(r.value1, cstest::kSelfUin);
        EXPECT_EQ(r.value2, dwTick);
        EXPECT_EQ(r.text1, L"4321");
        EXPECT_EQ(r.flag, 3u);
    }

    EXPECT_EQ(helper.DoReport(), FALSE) << "a second call sends nothing";
    EXPECT_EQ(keelson::sim::RealTimeReports().size(), 1u);
    EXPECT_EQ(keelson::sim::DataReports().size(), 2u);
}

TEST_F(ConfCsReportHelperTest, ARefusedOrUnsentRecordIsNotRetriedAndPostsNoCounts) {
    for (const bool bServicePresent : {true, false}) {
        SCOPED_TRACE(bServicePresent ? "refused" : "no service");
        keelson::sim::ClearRealTimeReports();
        keelson::sim::ClearDataReports();
        if (bServicePresent) OfferReportService(E_FAIL);
        else Core().UnregisterService(com::IidOf<ICsRealTimeReportService>());
        CConfCsReportHelper helper;
        helper.StartRecord();
        EXPECT_EQ(helper.DoReport(), FALSE);
        EXPECT_EQ(keelson::sim::RealTimeReports().size(), bServicePresent ? 1u : 0u);
        EXPECT_TRUE(keelson::sim::DataReports().empty());
        EXPECT_EQ(helper.DoReport(), FALSE);
        EXPECT_EQ(keelson::sim::RealTimeReports().size(), bServicePresent ? 1u : 0u);
    }
}

TEST_F(ConfCsReportHelperTest, FieldsOfTheRecordBag) {
    CConfCsReportHelper helper;
    helper.SetValueDWORDAsString("strLogExt", 4294967295u);
    EXPECT_EQ(helper.GetValueString("strLogExt"), L"4294967295");
    helper.SetValueDWORD("dwEndReason", 5);
    helper.SetValueDWORD("dwEndReason", 6);
    EXPECT_EQ(helper.GetValueDWORD("dwEndReason"), 6u);
    EXPECT_EQ(helper.GetValueDWORD("dwMissing"), 0u);
    EXPECT_EQ(helper.GetValueString("strMissing"), L"");
    EXPECT_EQ(helper.GetCSVer(), 905u);

    // The bag outlives the send until the next record starts.
    helper.StartRecord();
    helper.SetValueDWORD("dwEndReason", 7);
    EXPECT_EQ(helper.DoReport(), TRUE);
    EXPECT_EQ(helper.GetValueDWORD("dwEndReason"), 7u);
    helper.StartRecord();
    EXPECT_EQ(helper.GetValueDWORD("dwEndReason"), 0u);
}

TEST_F(ConfCsReportHelperTest, ACopySharesTheRecordBag) {
    CConfCsReportHelper helper;
    helper.StartRecord();
    CConfCsReportHelper copy(helper);
    copy.SetValueDWORD("dwEndReason", 42);
    EXPECT_EQ(helper.GetValueDWORD("dwEndReason"), 42u);
    // The copy is started too and sends the shared bag.
    EXPECT_EQ(copy.DoReport(), TRUE);
    EXPECT_EQ(NumberOf(OnlyRecord().spData, "dwEndReason"), 42u);
}

// A report service that reaches the codec through its second table and back.
class CSecondTableService : public com::CComObjectRootEx, public ICsRealTimeReportService {
public:
    FOLIO_COM_MAP(CSecondTableService, ICsRealTimeReportService)

    HRESULT STDMETHODCALLTYPE CsRealTimeReportData(DWORD, IJMData* pData, ICmdCodec* pCodec) override {
        CJMComPtr<IDRStrCodec> spText;
        if (FAILED(pCodec->QueryInterface(com::IidOf<IDRStrCodec>(), spText.ppv())) || !spText) return E_FAIL;
        CJMComPtr<ICmdCodec> spBack;
        if (FAILED(spText->QueryInterface(com::IidOf<ICmdCodec>(), spBack.ppv())) || spBack.p() != pCodec)
            return E_FAIL;
        CJMBSTR bsText;
        hrText = spText->DRCodecStr(pData, &bsText);
        text = bsText.m_str != nullptr ? bsText.m_str : L"<null>";
        return S_OK;
    }

    HRESULT hrText = E_UNEXPECTED;
    std::wstring text;
};

TEST_F(ConfCsReportHelperTest, TheCodecAnswersItsSecondTableWithOneIdentityAndNoText) {
    CJMComPtr<com::CComObjectNoLock<CSecondTableService>> spService;
    ASSERT_EQ(com::MakeObject(spService), S_OK);
    Core().RegisterService(com::IidOf<ICsRealTimeReportService>(), spService->GetUnknown());
    CConfCsReportHelper helper;
    helper.StartRecord();
    EXPECT_EQ(helper.DoReport(), TRUE);
    EXPECT_EQ(spService->hrText, S_OK);
    EXPECT_EQ(spService->text, L"");
}

}  // namespace
