#include "signalling/DocCsReportHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CsReportFixture.h"

namespace {

using cstest::NumberOf;
using cstest::TextOf;

// The protected bucket functions the document helper shares with the conference helper.
class CDocProbe : public CDocCsReportHelper {
public:
    using CDocCsReportHelper::CalcCPULoadIndex;
    using CDocCsReportHelper::CalcMainThreadBusyTimeIndex;
    using CDocCsReportHelper::CalcRoomRecvKbpsIndex;
    using CDocCsReportHelper::CalcRoomSendKbpsIndex;
};

TEST(DocCsReportBucketTest, SharedBucketsAtAndAboveEachBound) {
    struct Case {
        const char* name;
        UINT (*fn)(DWORD);
        std::vector<std::pair<DWORD, UINT>> values;
    } cases[] = {
        {"CalcRoomSendKbpsIndex", &CDocProbe::CalcRoomSendKbpsIndex,
         {{0, 0}, {1, 1}, {100, 1}, {101, 2}, {1000, 5}, {1001, 6}, {0xFFFFFFFE, 6}, {0xFFFFFFFF, 7}}},
        {"CalcRoomRecvKbpsIndex", &CDocProbe::CalcRoomRecvKbpsIndex,
         {{0, 0}, {1, 1}, {1000, 5}, {1001, 6}, {1500, 6}, {1501, 7}, {0xFFFFFFFF, 7}}},
        {"CalcCPULoadIndex", &CDocProbe::CalcCPULoadIndex,
         {{0, 0}, {1000, 0}, {1001, 1}, {5000, 4}, {5001, 5}, {9000, 6}, {9001, 7}}},
        {"CalcMainThreadBusyTimeIndex", &CDocProbe::CalcMainThreadBusyTimeIndex,
         {{300, 0}, {301, 1}, {2000, 4}, {2001, 5}, {10000, 6}, {10001, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [value, slot] : c.values) EXPECT_EQ(c.fn(value), slot) << "at " << value;
    }
}

class DocCsReportHelperTest : public cstest::CsReportFixture {
protected:
    keelson::sim::RealTimeReportRecord SendStarted(CDocCsReportHelper& helper) {
        EXPECT_EQ(helper.DoReport(), TRUE);
        return OnlyRecord();
    }
};

TEST_F(DocCsReportHelperTest, TheCodecListsTheWireTableWithTheWideHead) {
    CDocCsReportHelper helper;
    helper.StartRecord();
    const auto record = SendStarted(helper);
    EXPECT_EQ(record.reportId, 170u);
    ExpectWireList(record, "doc_cs_report_fields.txt", CMDFIELDTYPE_LENHEAD_DWORD);
    EXPECT_EQ(record.hrEncode, S_OK);
}

TEST_F(DocCsReportHelperTest, FixedFieldsWinAndOwnerFieldsStay) {
    win::sim::SetRegistryString(HKEY_LOCAL_MACHINE, cstest::kWindowsKey, L"ProductName", L"Windows 7");
    CDocCsReportHelper helper;
    helper.StartRecord();
    helper.SetValueBYTE("cCSReportVersion", 9);
    helper.SetValueBYTE("cTerminalType", 2);
    helper.SetValueBYTE("cSecReserved11", 5);
    helper.SetValueBYTE("cSecReserved28", 5);
    helper.SetValueBYTE("cOrbCPU1", 5);
    helper.SetValueDWORD("dwComError", 0x80004005);
    helper.SetValueBYTE("cFileType", 3);
    helper.SetValueUINT64("ddwFileSize", 1ULL << 40);
    helper.SetValueBYTE("cSessionType", 1);
    helper.SetValueUINT64("ddwSessionID", 777);
    helper.SetValueWORD("wComVersion", 12);
    std::wstring text = L"extra";
    helper.SetValueString("strReserved2", text.data());
    const auto record = SendStarted(helper);
    IJMData* pData = record.spData;
    EXPECT_EQ(NumberOf(pData, "cCSReportVersion"), 1u);
    EXPECT_EQ(NumberOf(pData, "cTerminalType"), 6u);
    EXPECT_EQ(NumberOf(pData, "cSecReserved11"), 0u);
    EXPECT_EQ(NumberOf(pData, "cSecReserved28"), 0u);
    EXPECT_EQ(NumberOf(pData, "cOrbCPU1"), 0u);
    EXPECT_EQ(NumberOf(pData, "dwComError"), 0x80004005u);
    EXPECT_EQ(NumberOf(pData, "cFileType"), 3u);
    EXPECT_EQ(NumberOf(pData, "ddwFileSize"), 1ULL << 40);
    EXPECT_EQ(NumberOf(pData, "cSessionType"), 1u);
    EXPECT_EQ(NumberOf(pData, "ddwSessionID"), 777u);
    EXPECT_EQ(NumberOf(pData, "wComVersion"), 12u);
    EXPECT_EQ(TextOf(pData, "strReserved2"), L"extra");
    EXPECT_EQ(TextOf(pData, "strReserved1"), L"");
    EXPECT_EQ(NumberOf(pData, "dwLogicNode"), 0u);
    EXPECT_EQ(TextOf(pData, "strOSType"), L"Windows 7");
    EXPECT_EQ(TextOf(pData, "strOrbVersion"), L"6107");
    EXPECT_EQ(NumberOf(pData, "ddwSelfUIN"), cstest::kSelfUin);
}

TEST_F(DocCsReportHelperTest, SharesTravelAsZerosWithoutSamplesAndFromSamplesWithThem) {
    const std::vector<std::string> groups = {"cOrbCPU", "cSystemCPU", "cAVSBitRate", "cAVRBitRate"};
    auto shares = [&](IJMData* pData) {
        std::vector<ULONGLONG> out;
        for (const std::string& g : groups)
            for (int i = 1; i <= 8; ++i) out.push_back(NumberOf(pData, (g + std::to_string(i)).c_str()));
        return out;
    };
    CDocCsReportHelper helper;
    helper.StartRecord();
    EXPECT_EQ(shares(SendStarted(helper).spData), std::vector<ULONGLONG>(32, 0));

    keelson::sim::ClearRealTimeReports();
    helper.StartRecord();
    helper.AddCPULoad(9001, 0);
    helper.AddCPULoad(100, 10001);  // dropped whole
    helper.AddRoomStat(0xFFFFFFFF, 1501);
    helper.AddRoomStat(1000, 1001);
    std::vector<ULONGLONG> expected(32, 0);
    expected[0 * 8 + 7] = 200;                         // process load 9001
    expected[1 * 8 + 0] = 200;                         // system load 0
    expected[2 * 8 + 7] = expected[2 * 8 + 5] = 100;   // sent 0xFFFFFFFF and 1000
    expected[3 * 8 + 7] = expected[3 * 8 + 6] = 100;   // received 1501 and 1001
    EXPECT_EQ(shares(SendStarted(helper).spData), expected);
}

TEST_F(DocCsReportHelperTest, OnceStartedSentOnceWithoutMemberCounts) {
    CDocCsReportHelper helper;
    EXPECT_EQ(helper.IsStarted(), FALSE);
    EXPECT_EQ(helper.DoReport(), FALSE);
    EXPECT_TRUE(keelson::sim::RealTimeReports().empty());
    helper.StartRecord();
    EXPECT_EQ(helper.IsStarted(), TRUE);
    EXPECT_EQ(helper.DoReport(), TRUE);
    EXPECT_EQ(helper.IsStarted(), FALSE);
    EXPECT_EQ(helper.DoReport(), FALSE);
    EXPECT_EQ(keelson::sim::RealTimeReports().size(), 1u);
    EXPECT_TRUE(keelson::sim::DataReports().empty());

    OfferReportService(E_FAIL);
    helper.StartRecord();
    EXPECT_EQ(helper.DoReport(), FALSE);
    EXPECT_EQ(helper.DoReport(), FALSE);
    EXPECT_EQ(keelson::sim::RealTimeReports().size(), 2u);
}

TEST_F(DocCsReportHelperTest, CopiesAndAssignmentsShareTheRecordBag) {
    CDocCsReportHelper helper;
    helper.StartRecord();
    CDocCsReportHelper copy(helper);
    CDocCsReportHelper assigned;
    assigned = helper;
    copy.SetValueDWORD("dwComNode", 3);
    assigned.SetValueDWORD("dwLogicNode", 4);
    EXPECT_EQ(assigned.IsStarted(), TRUE);
    const auto record = SendStarted(helper);
    EXPECT_EQ(NumberOf(record.spData, "dwComNode"), 3u);
    EXPECT_EQ(NumberOf(record.spData, "dwLogicNode"), 4u);
}

}  // namespace
