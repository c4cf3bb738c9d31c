/*
 * Checks how a step of a multi-party call is reported and how the session flag is stored, read and
 * cleared. A reported step goes two ways, into a "multiav" log record and to the data report
 * service, and both are compared for the same call. The flag passes through a simulated registry,
 * including failing writes and an empty store. The report list and registry outlive a test, so the
 * fixture clears them before and after it. The last test uses no fixture, because it needs the
 * state without a core.
 */
#include "signalling/MultiAVReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "keelson/ReportSim.h"

namespace {

class MultiAVReportTest : public folio::testkit::HostFixture {
protected:
    MultiAVReportTest() {
        keelson::sim::ClearDataReports();
        keelson::sim::ClearRegistry();
        // Registered for the whole fixture, since ReportStep needs the service; one test removes
        // it again to see what happens without it.
        OfferReportService();
    }
    ~MultiAVReportTest() override {
        keelson::sim::ClearDataReports();
        keelson::sim::ClearRegistry();
    }
    void OfferReportService() {
        Core().RegisterService(com::IidOf<IDataReportService>(), keelson::sim::NewDataReportService());
    }
    // The texts of the "multiav" records, in order.
    std::vector<std::wstring> StepLines() const {
        // Filters by tag, so log lines from other parts of the host do not disturb the exact
        // comparison.
        std::vector<std::wstring> lines;
        for (const host::LogEntry& e : Logs())
            if (e.tag == L"multiav") lines.push_back(e.text);
        return lines;
    }
};

TEST_F(MultiAVReportTest, EachStepIsOneRecordAndItsReport) {
    // The expected line reads id, role, medium, chat kind, step, value and the two texts, joined
    // by dashes. The id is in decimal there and in hexadecimal in reportId: 0x80099B0 is
    // 134257072.
    struct Case {
        const char* name;
        // BOOL is an integer, so 2 is possible. Such a value is still written as the initiator in
        // the line but matches no report id, which gives 0 and an empty step name.
        BOOL initiator;
        int step;
        BOOL audio;
        // In the line, 1 is a discussion and both 2 and 3 are a group. The report carries the
        // number as passed, so a 3 stays 3 there.
        int kind;
        // Printed unsigned: the largest value appears as 4294967295 and not as -1.
        DWORD value;
        const wchar_t* text1;
        const wchar_t* text2;
        DWORD reportId;  // 0: no report
        const wchar_t* line;
    } cases[] = {
        {"initiator clicks in a discussion", TRUE, 1, TRUE, 1, 0, L"", L"", 0x80099B0,
         L"134257072-发起方-音频-讨论组-ui邀请点击-0--"},
        {"receiver accepts", FALSE, 11, TRUE, 2, 0, nullptr, nullptr, 0x80099C0, L"134257088-接收方-音频-群-点击接受-0--"},
        {"receiver in an active chat, video", FALSE, 10, FALSE, 1, 0, nullptr, nullptr, 0x8009A20,
         L"134257184-接收方-视频-讨论组-AIO激活场景-收到界面表现-0--"},
        {"request failed with its code", TRUE, 3, FALSE, 2, 4, L"222", nullptr, 0x80099B9,
         L"134257081-发起方-视频-群-发送协议-4-222-"},
        {"crash with time and account", FALSE, 7, TRUE, 1, 4294967295u, L"1234", L"x", 0x80099C6,
         L"134257094-接收方-音频-讨论组-crash了-4294967295-1234-x"},
        {"a third chat kind counts as a group", TRUE, 4, TRUE, 3, 0, nullptr, nullptr, 0x80099B3,
         L"134257075-发起方-音频-群-建立连接了-0--"},
        {"an initiator flag of 2 has no report", 2, 1, TRUE, 1, 0, nullptr, nullptr, 0,
         L"0-发起方-音频-讨论组--0--"},
        {"no receiver step 1", FALSE, 1, TRUE, 2, 0, nullptr, nullptr, 0, L"0-接收方-音频-群--0--"},
        {"no initiator step 8", TRUE, 8, FALSE, 2, 0, nullptr, nullptr, 0, L"0-发起方-视频-群--0--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, as the checks below expect exactly one line and at most one report.
        ClearLogs();
        keelson::sim::ClearDataReports();
        MultiAVReport::ReportStep(c.initiator, c.step, c.audio, c.kind, c.value, c.text1, c.text2);

        EXPECT_EQ(StepLines(), std::vector<std::wstring>{c.line}) << LogText();
        for (const host::LogEntry& e : Logs())
            if (e.tag == L"multiav") {
                EXPECT_FALSE(e.av) << "the plain channel";
                EXPECT_EQ(e.level, 2);
            }
        const auto reports = keelson::sim::DataReports();
        // A step without an id still leaves its log line, checked above, but must not reach the
        // report service.
        if (c.reportId == 0) {
            EXPECT_TRUE(reports.empty());
            continue;
        }
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_TRUE(reports[0].viaService);
        EXPECT_EQ(reports[0].reportId, c.reportId);
        EXPECT_EQ(reports[0].value1, static_cast<DWORD>(c.kind));
        EXPECT_EQ(reports[0].value2, c.value);
        // A null text arrives as an empty one, the same as an empty string passed in.
        EXPECT_EQ(reports[0].text1, c.text1 != nullptr ? c.text1 : L"");
        EXPECT_EQ(reports[0].text2, c.text2 != nullptr ? c.text2 : L"");
        EXPECT_EQ(reports[0].flag, 3u);
    }
}

TEST_F(MultiAVReportTest, WithoutTheReportServiceNothingIsWritten) {
    // The log line disappears together with the report, so a missing record does not prove that
    // the step did not happen.
    Core().UnregisterService(com::IidOf<IDataReportService>());
    ClearLogs();
    MultiAVReport::ReportStep(FALSE, 11, TRUE, 1, 0, nullptr, nullptr);
    EXPECT_TRUE(StepLines().empty());
    EXPECT_TRUE(keelson::sim::DataReports().empty());
}

// Lists a bag's fields in stored order with their types, so a comparison notices a moved or
// retyped field as well as a missing one. Names come back wide, but the type is looked up by a
// narrow key, hence the conversion to UTF-8.
std::vector<std::pair<std::string, INT>> FieldsOf(IJMData* bag) {
    std::vector<std::pair<std::string, INT>> fields;
    DWORD count = 0;
    bag->GetFieldCount(&count);
    for (DWORD i = 0; i < count; ++i) {
        CJMBSTR name;
        bag->GetFieldName(i, &name);
        const std::string key = hearth::WideToUtf8(std::wstring(name.m_str, name.Length()));
        INT type = 0;
        bag->GetFieldType(key.c_str(), &type);
        fields.emplace_back(key, type);
    }
    return fields;
}

TEST_F(MultiAVReportTest, TheFlagIsStoredAndReadBackWithItsTime) {
    // Microseconds divided by 1000000 give the seconds in which the time is stored.
    const std::uint64_t setAt = Clock().WallUs() / 1000000;
    // The account 3000000123 is above 2147483647, so it comes back intact only if it is treated as
    // unsigned throughout.
    ASSERT_EQ(SetMultiAVSessionFlag(TRUE, 3000000123u, FALSE, TRUE), TRUE);

    const CJMComPtr<IJMData> stored = keelson::sim::RegistryEntry(L"MultiAVSessionFlag", 1);
    ASSERT_TRUE(stored);
    const std::vector<std::pair<std::string, INT>> layout{
        {"MultiAVSession", JMDT_Bool},  {"MultiAVSessionUin", JMDT_DWord},  {"MultiAVSessionAudio", JMDT_Bool},
        {"MultiAVSessionDiscuss", JMDT_Bool}, {"MultiAVSessionTime", JMDT_DWord}, {"MultiAVSessionInvoker", JMDT_Bool}};
    EXPECT_EQ(FieldsOf(stored), layout);

    // A crash report at the next start carries the time the flag was set, not the time it is read.
    Advance(90000);
    // The flags start out opposite to what is expected, so an output that was not written would
    // fail its check.
    BOOL bFlag = FALSE, bAudio = FALSE, bDiscuss = TRUE, bInvoker = FALSE;
    DWORD dwUin = 0, dwTime = 0;
    ASSERT_EQ(GetMultiAVSessionFlag(&bFlag, &bAudio, &dwUin, &bDiscuss, &dwTime, &bInvoker), TRUE);
    EXPECT_EQ(bFlag, TRUE);
    EXPECT_EQ(bAudio, TRUE);
    EXPECT_EQ(dwUin, 3000000123u);
    EXPECT_EQ(bDiscuss, FALSE);
    EXPECT_EQ(dwTime, static_cast<DWORD>(setAt));
    EXPECT_EQ(bInvoker, TRUE);

    // Clearing keeps the entry and its six fields and resets the values, as the layout check at
    // the end shows. That differs from having no entry at all, which the next test covers.
    ASSERT_EQ(ClearMultiAVSessionFlag(), TRUE);
    bAudio = TRUE;
    bDiscuss = TRUE;
    ASSERT_EQ(GetMultiAVSessionFlag(&bFlag, &bAudio, &dwUin, &bDiscuss, &dwTime, nullptr), TRUE)
        << "the initiator output may be left out";
    EXPECT_EQ(bFlag, FALSE);
    EXPECT_EQ(bAudio, FALSE);
    EXPECT_EQ(dwUin, 0u);
    EXPECT_EQ(bDiscuss, FALSE);
    EXPECT_EQ(dwTime, 0u);
    EXPECT_EQ(FieldsOf(keelson::sim::RegistryEntry(L"MultiAVSessionFlag", 1)), layout);
}

TEST_F(MultiAVReportTest, WithoutAStoredFlagOnlyTheFlagNumberAndTimeAreCleared) {
    // 7, 8 and 9 are not values the function would write to a BOOL, so finding them again proves
    // that these outputs were left alone. The call returns TRUE even with nothing stored: a caller
    // must look at bFlag, and may rely on the other flags only when they were set beforehand.
    BOOL bFlag = TRUE, bAudio = 7, bDiscuss = 8, bInvoker = 9;
    DWORD dwUin = 5, dwTime = 6;
    ASSERT_EQ(GetMultiAVSessionFlag(&bFlag, &bAudio, &dwUin, &bDiscuss, &dwTime, &bInvoker), TRUE);
    EXPECT_EQ(bFlag, FALSE);
    EXPECT_EQ(dwUin, 0u);
    EXPECT_EQ(dwTime, 0u);
    EXPECT_EQ(bAudio, 7);
    EXPECT_EQ(bDiscuss, 8);
    EXPECT_EQ(bInvoker, 9);
}

TEST_F(MultiAVReportTest, RefusesMissingOutputsAndReportsAFailingStore) {
    BOOL b = FALSE;
    DWORD d = 0;
    // Flag, audio, account and time are required, and one null among them is enough for a refusal.
    // The discussion and initiator outputs may be null, as other tests here show.
    EXPECT_EQ(GetMultiAVSessionFlag(nullptr, &b, &d, &b, &d, &b), FALSE);
    EXPECT_EQ(GetMultiAVSessionFlag(&b, nullptr, &d, &b, &d, &b), FALSE);
    EXPECT_EQ(GetMultiAVSessionFlag(&b, &b, nullptr, &b, &d, &b), FALSE);
    EXPECT_EQ(GetMultiAVSessionFlag(&b, &b, &d, &b, nullptr, &b), FALSE);

    // Both setting and clearing write to the store, so both report the failure, and no partial
    // entry is left behind.
    keelson::sim::SetRegistryWritesFail(true);
    EXPECT_EQ(SetMultiAVSessionFlag(TRUE, 1, TRUE, TRUE), FALSE);
    EXPECT_EQ(ClearMultiAVSessionFlag(), FALSE);
    keelson::sim::SetRegistryWritesFail(false);
    EXPECT_FALSE(keelson::sim::RegistryEntry(L"MultiAVSessionFlag", 1));
}

TEST(MultiAVReportNoCore, TheStoreNeedsTheCore) {
    // There is no fixture to clear the registry here, so the test does it itself before checking
    // that nothing was stored.
    keelson::sim::ClearRegistry();
    EXPECT_EQ(SetMultiAVSessionFlag(TRUE, 1, TRUE, TRUE), FALSE);
    EXPECT_FALSE(keelson::sim::RegistryEntry(L"MultiAVSessionFlag", 1));
    BOOL bFlag = TRUE, bAudio = TRUE;
    DWORD dwUin = 1, dwTime = 1;
    // Reading without the core behaves as with an empty store: it succeeds and answers that no
    // flag is set. Storing, in contrast, fails.
    EXPECT_EQ(GetMultiAVSessionFlag(&bFlag, &bAudio, &dwUin, nullptr, &dwTime, nullptr), TRUE);
    EXPECT_EQ(bFlag, FALSE);
}

}  // namespace
