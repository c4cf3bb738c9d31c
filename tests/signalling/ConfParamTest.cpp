/*
 * Pins how CConfParam turns a bag of texts into typed members, and how secrets are shortened
 * before they reach any text. The masking tests call ConfLog directly on tables of input and
 * result. The fixture tests build a bag, hand it to the constructor, then read the members, the
 * ToString text and the captured log. Those last expectations contain masked values, so a change
 * to the mask's shape breaks both groups.
 */
#include "signalling/ConfParam.h"

#include <gtest/gtest.h>

#include "HostFixture.h"
#include "com/ComPtr.h"
#include "hearth/DataUtil.h"
#include "signalling/SecretText.h"

namespace {

using folio::testkit::HostFixture;

// Each value goes in as text, numbers included, so the constructor has to parse fields such as
// discid and stask itself.
CJMComPtr<IJMData> Bag(std::initializer_list<std::pair<const char*, const wchar_t*>> texts) {
    CJMComPtr<IJMData> bag = Util::Data::NewData();
    for (const auto& [key, value] : texts) bag->SetString(key, value);
    return bag;
}

// The prefix appears from 12 characters on: 11 characters give only ***(11), while 12 give
// 012***(12). An empty text stays empty instead of becoming ***(0).
TEST(SecretText, ShowsALengthAndAtMostAShortPrefix) {
    struct Case {
        const wchar_t* text;
        const wchar_t* masked;
    } cases[] = {
        {L"", L""},
        {L"k", L"***(1)"},
        {L"0123456789a", L"***(11)"},
        {L"0123456789ab", L"012***(12)"},
        {L"TICKET-1f2e3d4c5b6a79880011", L"TIC***(27)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ConfLog::MaskSecret(c.text).str(), c.masked);
    }
}

// Values follow the same 12-character rule, so the 18-character ticket keeps SEC and the two-digit
// discid keeps nothing. A part without "=" counts as a value, which turns "flag" into ***(4).
// Separators survive, even a doubled "&".
TEST(SecretText, MasksEveryQueryValueOfAnAddress) {
    struct Case {
        const wchar_t* url;
        const wchar_t* masked;
    } cases[] = {
        {L"https://conf.test/cgi-bin/x", L"https://conf.test/cgi-bin/x"},
        {L"https://conf.test/x?", L"https://conf.test/x?"},
        {L"https://conf.test/x?ticket=SECRET-TICKET-0001&discid=42",
         L"https://conf.test/x?ticket=SEC***(18)&discid=***(2)"},
        {L"https://conf.test/x?flag&k=", L"https://conf.test/x?***(4)&k="},
        {L"https://conf.test/x?a=1&&b=2", L"https://conf.test/x?a=***(1)&&b=***(1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ConfLog::MaskUrl(c.url).str(), c.masked);
    }
}

class ConfParamTest : public HostFixture {};

TEST_F(ConfParamTest, ReadsTheRequestBag) {
    auto bag = Bag({{"discid", L"3000000001"},
                    {"fuin", L"10001"},
                    {"puin", L"10002"},
                    {"discname", L"Team+%E4%B8%AD%E6%96%87%20call"},
                    {"user", L"Ann%2BBob"},
                    {"feedkey", L"fk"},
                    {"ticket", L"tk"},
                    {"ticket_f", L"tf"},
                    {"confidshort", L"77"},
                    {"pstnappid", L"88"},
                    {"traceid", L"trace-1"},
                    {"stask", L"6"}});
    CJMComPtr<CConfParam> param(new CConfParam(TRUE, bag));
    EXPECT_EQ(param->bStartConf, TRUE);
    // 3000000001 is above 2147483647, so a signed 32-bit parse would not get through here.
    EXPECT_EQ(param->dwDiscId, 3000000001u);
    EXPECT_EQ(param->fuin.str(), L"10001");
    EXPECT_EQ(param->puin.str(), L"10002");
    // Both "+" and %20 become a space, and the percent bytes are read as UTF-8: E4 B8 AD is
    // U+4E2D.
    EXPECT_EQ(param->discname.str(), L"Team \x4E2D\x6587 call");
    // An encoded plus has to stay a plus. Decoding %2B first and replacing "+" afterwards would
    // give "Ann Bob".
    EXPECT_EQ(param->user.str(), L"Ann+Bob");
    EXPECT_EQ(param->feedkey.str(), L"fk");
    EXPECT_EQ(param->ticket.str(), L"tk");
    EXPECT_EQ(param->ticket_f.str(), L"tf");
    EXPECT_EQ(param->confidshort.str(), L"77");
    EXPECT_EQ(param->pstnappid.str(), L"88");
    EXPECT_EQ(param->traceid.str(), L"trace-1");
    EXPECT_EQ(param->stask, 6u);
    // 6 is 4 + 2, so two bits are set; the flags that answer FALSE must lie outside them.
    EXPECT_EQ(param->HasTaskFlag(ConfTask_RenameByLookup), FALSE);
    EXPECT_EQ(param->HasTaskFlag(ConfTask_Video), TRUE);
    EXPECT_EQ(param->HasTaskFlag(ConfTask_Names), TRUE);
    EXPECT_EQ(param->HasTaskFlag(ConfTask_Candidate), FALSE);
}

// A discid counts only if the whole text is a number: "12ab" gives 0, not 12, though blanks around
// 42 are accepted.
TEST_F(ConfParamTest, MissingOrMalformedValuesStayEmpty) {
    struct Case {
        const char* name;
        const wchar_t* discid;  // null: not in the bag
        DWORD expected;
    } cases[] = {
        {"missing", nullptr, 0},
        {"empty", L"", 0},
        {"padded", L" 42 ", 42},
        {"largest", L"4294967295", 0xFFFFFFFFu},
        {"past 32 bits", L"4294967296", 0},
        {"not a number", L"12ab", 0},
        {"negative", L"-5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJMComPtr<IJMData> bag = Util::Data::NewData();
        if (c.discid != nullptr) bag->SetString("discid", c.discid);
        bag->SetDWord("fuin", 5);  // a number where a text belongs reads as missing
        CJMComPtr<CConfParam> param(new CConfParam(FALSE, bag));
        EXPECT_EQ(param->dwDiscId, c.expected);
        EXPECT_TRUE(param->fuin.IsEmpty());
        EXPECT_TRUE(param->traceid.IsEmpty());
        EXPECT_EQ(param->stask, 0u);
    }
    // A null bag is a valid argument and leaves the number at 0.
    CJMComPtr<CConfParam> noBag(new CConfParam(FALSE, nullptr));
    EXPECT_EQ(noBag->dwDiscId, 0u);
}

// Ids are compared with each other because earlier tests in the same process may already have
// moved the counter. Nothing may draw an id between these three lines.
TEST_F(ConfParamTest, TaskIdsComeFromOneCounter) {
    CJMComPtr<CConfParam> first(new CConfParam(FALSE, nullptr));
    const DWORD between = NextConfTaskId();
    CJMComPtr<CConfParam> second(new CConfParam(TRUE, nullptr));
    EXPECT_GE(first->dwTaskId, 2u) << "the counter starts at 1 and is raised before each use";
    EXPECT_EQ(between, first->dwTaskId + 1);
    EXPECT_EQ(second->dwTaskId, first->dwTaskId + 2);
}

TEST_F(ConfParamTest, ItsTextAndLogRecordNeverHoldTheCredentials) {
    auto bag = Bag({{"discid", L"12"},
                    {"fuin", L"1"},
                    {"puin", L"2"},
                    {"discname", L"Weekly%20sync"},
                    {"user", L"Ann"},
                    {"feedkey", L"FEEDKEY-aaaabbbbcccc"},
                    {"ticket", L"TICKET-ddddeeeeffff0000"},
                    {"ticket_f", L"tf9"},
                    {"confidshort", L"3"},
                    {"pstnappid", L"4"},
                    {"stask", L"8"}});
    // The constructor itself writes the record, so the log has to be emptied before it runs.
    ClearLogs();
    CJMComPtr<CConfParam> param(new CConfParam(TRUE, bag));
    const CJMStringW expected(
        L"bStartConf[1], discname[Weekly sync], user[Ann], feedkey[FEE***(20)], puin[2], fuin[1], ticket_f[***(3)], "
        L"ticket[TIC***(23)], task[8], confidshort[3], pstnappid[4], dwDiscId[12]");
    EXPECT_EQ(param->ToString().str(), expected.str());

    CJMStringW record;
    // The record carries the decoded name and the raw one; %% yields a single percent sign, giving
    // Weekly%20sync. The task id is read from the object since its value depends on earlier draws.
    record.Format(L"[%lu]CConfParam, %s, _discname[Weekly%%20sync], _user[Ann]", param->dwTaskId, expected.GetString());
    EXPECT_TRUE(HasLog(L"Calyx|CConfParam", record.GetString())) << LogText();
    // Every captured record is searched, not just the CConfParam one. Only the full values are
    // forbidden, as the three-character prefix is allowed.
    for (const auto& entry : Logs()) {
        EXPECT_EQ(entry.text.find(L"FEEDKEY-aaaabbbbcccc"), std::wstring::npos) << LogText();
        EXPECT_EQ(entry.text.find(L"TICKET-ddddeeeeffff0000"), std::wstring::npos) << LogText();
    }
}

}  // namespace
