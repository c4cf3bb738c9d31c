/*
 * Checks the records that ReportConfStep sends for the steps of a conference session, once from a
 * request bag and once from a session record. Each test makes the calls, takes the collected
 * records from the report simulator and reads their field names, numbers and texts. The
 * simulator's list is global, so the fixture empties it before and after each test.
 */
#include "signalling/SessionStepReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "signalling/ConfParam.h"
#include "HostFixture.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"

namespace {

// Reads the names by index, so the result keeps the order in which the fields were added and a
// comparison checks order as well as presence.
std::vector<std::string> KeysOf(IJMData* record) {
    std::vector<std::string> keys;
    DWORD count = 0;
    record->GetFieldCount(&count);
    for (DWORD i = 0; i < count; ++i) {
        // A new string for each field, so that no name is written over one still held.
        CJMBSTR name;
        record->GetFieldName(i, &name);
        keys.push_back(hearth::WideToUtf8(std::wstring(name.m_str, name.Length())));
    }
    return keys;
}

ULONGLONG U64(IJMData* record, const char* key) {
    // Starts at a value no test expects, so a field that is missing cannot pass for a reported 0.
    ULONGLONG value = 0xDEAD;
    EXPECT_EQ(record->GetUInt64(key, &value), S_OK) << key;
    return value;
}

std::wstring Text(IJMData* record, const char* key) {
    CJMStringW value;
    EXPECT_EQ(Util::Data::GetJMDataStr(record, key, value), TRUE) << key;
    return value.str();
}

class SessionStepReportTest : public folio::testkit::HostFixture {
protected:
    SessionStepReportTest() {
        keelson::sim::ClearSyncReports();
        keelson::sim::SetSelfUin(20240601);
        keelson::sim::SetPubNo(6107);
    }
    ~SessionStepReportTest() override {
        keelson::sim::ClearSyncReports();
        keelson::sim::SetSelfUin(0);
    }
};

TEST_F(SessionStepReportTest, ARequestBagStepCarriesTheKeysInOrder) {
    CJMComPtr<IJMData> request = Util::Data::NewData();
    request->SetString("discid", L"9000000001");
    request->SetString("traceid", L"trace-77");
    ReportConfStep(request, ConfStep::kCvpCall);

    const auto reports = keelson::sim::SyncReports();
    ASSERT_EQ(reports.size(), 1u);
    IJMData* record = reports[0];
    // The bag's "discid" and "traceid" come out under other names, and the id changes from text to
    // a 64-bit number.
    EXPECT_EQ(KeysOf(record), (std::vector<std::string>{"discuss_id", "trace_id", "op_name", "uin", "platform",
                                                        "version", "table"}));
    EXPECT_EQ(U64(record, "discuss_id"), 9000000001ull);
    EXPECT_EQ(Text(record, "trace_id"), L"trace-77");
    EXPECT_EQ(Text(record, "op_name"), L"cvpcall");
    EXPECT_EQ(U64(record, "uin"), 20240601ull);
    EXPECT_EQ(Text(record, "platform"), L"PC");
    EXPECT_EQ(Text(record, "version"), L"6107");
    EXPECT_EQ(Text(record, "table"), L"dc05196");
}

TEST_F(SessionStepReportTest, ABagWithoutItsValuesReportsZeroAndAnEmptyTrace) {
    CJMComPtr<IJMData> request = Util::Data::NewData();
    ReportConfStep(request, ConfStep::kHttpCall);
    // The cast picks the overload, since a bare nullptr would fit both the bag and the record.
    ReportConfStep(static_cast<IJMData*>(nullptr), ConfStep::kHttpCall);

    const auto reports = keelson::sim::SyncReports();
    ASSERT_EQ(reports.size(), 1u) << "a null bag sends nothing";
    EXPECT_EQ(U64(reports[0], "discuss_id"), 0u);
    EXPECT_EQ(Text(reports[0], "trace_id"), L"");
    EXPECT_EQ(Text(reports[0], "op_name"), L"httpcall");
}

TEST_F(SessionStepReportTest, ARecordStepFollowsTheRecordAndSendsOnlyTheTimesItHas) {
    CJMComPtr<IJMData> request = Util::Data::NewData();
    request->SetString("discid", L"55");
    request->SetString("traceid", L"t-9");
    CJMComPtr<CConfParam> param(new CConfParam(TRUE, request));

    ReportConfStep(param, ConfStep::kUploadMemberName);
    // From here on the record's own id is reported and no longer the 55 from the request. The
    // value is above 2147483647, so a detour through a signed 32-bit number would show.
    param->dwDiscId = 4000000000u;  // the flow created its discussion
    // A time of 0 counts as not known: its field is left out instead of being sent as 0.
    ReportConfStep(param, ConfStep::kStartSessionSuccess, 1500, 0);
    ReportConfStep(param, ConfStep::kCloseSession, 0, 9800);
    ReportConfStep(param, ConfStep::kCloseSession, 1500, 9800);
    // A null record sends nothing even with both times given, so five calls leave four records.
    ReportConfStep(static_cast<const CConfParam*>(nullptr), ConfStep::kCloseSession, 1, 2);

    const auto reports = keelson::sim::SyncReports();
    ASSERT_EQ(reports.size(), 4u);
    const std::vector<std::string> base{"discuss_id", "trace_id", "op_name", "uin", "platform", "version", "table"};
    EXPECT_EQ(KeysOf(reports[0]), base);
    EXPECT_EQ(U64(reports[0], "discuss_id"), 55u);
    EXPECT_EQ(Text(reports[0], "trace_id"), L"t-9");
    EXPECT_EQ(Text(reports[0], "op_name"), L"uploadmembername");

    auto withEnter = base;
    withEnter.push_back("enter_time");
    EXPECT_EQ(KeysOf(reports[1]), withEnter);
    EXPECT_EQ(U64(reports[1], "discuss_id"), 4000000000ull);
    EXPECT_EQ(U64(reports[1], "enter_time"), 1500u);
    EXPECT_EQ(Text(reports[1], "op_name"), L"startsession_success");

    auto withQuit = base;
    withQuit.push_back("quit_time");
    EXPECT_EQ(KeysOf(reports[2]), withQuit);
    EXPECT_EQ(Text(reports[2], "op_name"), L"closesession");
    EXPECT_EQ(U64(reports[2], "quit_time"), 9800u);

    // With both times present the enter time comes first, whatever the step.
    auto withBoth = withEnter;
    withBoth.push_back("quit_time");
    EXPECT_EQ(KeysOf(reports[3]), withBoth);
}

}  // namespace
