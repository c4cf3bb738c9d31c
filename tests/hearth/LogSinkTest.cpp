/*
 * Follows log records from the plain and media entry points through formatting to an observer or
 * stderr. Two variadic helpers stand in for callers, and the fixture's observer collects what
 * arrives. The observer, the level and the setting read from FOLIO_LOG outlast a single test, so
 * the tests put them back when done. After each change to the variable, ReadLogEnvironment is
 * called before the result is checked.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "calyx/AVLog.h"
#include "hearth/JMLog.h"
#include "hearth/LogSink.h"
#include "hearth/sim.h"

namespace {

// Packs its arguments into the va_list that the entry point expects; the record may be null.
void LogPlain(tagLogObj* record, LPCWSTR tag, LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    JMLog_DoJMLogVW(record, tag, format, args);
    va_end(args);
}

// Calls the delivery point directly, naming the AV channel.
void LogAV(const tagLogObj& record, LPCWSTR tag, LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    hearth::DeliverLog(hearth::LogChannel::AV, record, tag, format, args);
    va_end(args);
}

class LogSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        hearth::sim::SetLogObserver([this](const hearth::CapturedLog& log) {
            // The observer also gets records logged from other threads, so logs_ is touched only
            // under the lock.
            std::lock_guard<std::mutex> guard(lock_);
            logs_.push_back(log);
        });
    }
    void TearDown() override {
        hearth::sim::SetLogLevel(0);
        // The observer captures this and must be gone before the fixture is destroyed.
        hearth::sim::SetLogObserver(nullptr);
    }

    // Returns a copy, so a test can go through the records without holding the lock.
    std::vector<hearth::CapturedLog> Logs() {
        std::lock_guard<std::mutex> guard(lock_);
        return logs_;
    }

    std::mutex lock_;
    std::vector<hearth::CapturedLog> logs_;
};

TEST_F(LogSinkTest, DeliversTheFormattedPlainRecord) {
    tagLogObj record{};
    record.nLevel = 3;
    record.nLine = 120;
    record.dwThreadId = 77;
    record.dwTick = 1000;
    record.u64Time = 1767225600123ull;
    record.pszFile = L"file";
    record.pszFunc = L"func";
    // In a wide format %S takes 8-bit text and %lu takes 32 bits; 1 << 40 does not fit those,
    // hence %I64u.
    LogPlain(&record, L"Folio", L"join %s (%S) uin=%lu id=%I64u", L"room", "8bit", 4294967295u, 1ull << 40);

    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    const auto& log = logs[0];
    EXPECT_EQ(log.channel, hearth::LogChannel::Plain);
    EXPECT_EQ(log.tag, L"Folio");
    EXPECT_EQ(log.text, L"join room (8bit) uin=4294967295 id=1099511627776");
    EXPECT_EQ(log.file, L"file");
    EXPECT_EQ(log.func, L"func");
    EXPECT_EQ(log.record.nLevel, 3);
    EXPECT_EQ(log.record.nLine, 120);
    EXPECT_EQ(log.record.dwThreadId, 77u);
    EXPECT_EQ(log.record.dwTick, 1000u);
    EXPECT_EQ(log.record.u64Time, 1767225600123ull);
    // The captured record keeps no pointers to the caller's strings, which may be gone when it is
    // read; their text is in file and func.
    EXPECT_EQ(log.record.pszFile, nullptr);
    EXPECT_EQ(log.record.pszFunc, nullptr);
}

TEST_F(LogSinkTest, TheMediaChannelSharesTheDeliveryPoint) {
    tagLogObj record{};
    record.nLevel = 2;
    // The percent sign arrives as argument text and must not be formatted a second time.
    LogAV(record, L"Calyx|ConfService", L"%s", L"100% literal");
    LogPlain(nullptr, nullptr, nullptr);  // a sink tolerates empty input
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].channel, hearth::LogChannel::AV);
    EXPECT_EQ(logs[0].tag, L"Calyx|ConfService");
    EXPECT_EQ(logs[0].text, L"100% literal");
    EXPECT_EQ(logs[1].tag, L"");
    EXPECT_EQ(logs[1].text, L"");
}

TEST_F(LogSinkTest, AnObserverMayLogAgainAndOtherThreadsMayLog) {
    int depth = 0;
    hearth::sim::SetLogObserver([&](const hearth::CapturedLog& log) {
        {
            // The guard's block has to close before the observer logs again: that call re-enters
            // this lambda on the same thread, and std::mutex is not recursive.
            std::lock_guard<std::mutex> guard(lock_);
            logs_.push_back(log);
        }
        if (log.tag == L"outer" && depth++ == 0) {
            tagLogObj inner{};
            LogPlain(&inner, L"inner", L"from the observer");
        }
        // The observer removes itself while it is running, so the sink must keep the function
        // alive until it returns. The later "after" record then finds no observer, which leaves
        // four records.
        if (log.tag == L"replace") hearth::sim::SetLogObserver(nullptr);
    });
    tagLogObj record{};
    LogPlain(&record, L"outer", L"first");
    std::thread other([] {
        tagLogObj r{};
        LogPlain(&r, L"thread", L"%d", 5);
    });
    // Joining before the next record fixes the order of the entries.
    other.join();
    LogPlain(&record, L"replace", L"x");
    LogPlain(&record, L"after", L"not seen");

    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 4u);
    EXPECT_EQ(logs[0].tag, L"outer");
    EXPECT_EQ(logs[1].tag, L"inner");
    EXPECT_EQ(logs[2].text, L"5");
    EXPECT_EQ(logs[3].tag, L"replace");
}

// A thread-local object made before the thread's first record is destroyed after the sink's
// own record of that thread: what it logs on the way out still arrives.
struct LogsWhenDestroyed {
    ~LogsWhenDestroyed() {
        tagLogObj record{};
        LogPlain(&record, L"exit", L"%s %d", L"thread ends", 1);
    }
    void Touch() {}
};

TEST_F(LogSinkTest, AThreadMayLogWhileItsThreadLocalsAreDestroyed) {
    std::thread worker([] {
        thread_local LogsWhenDestroyed last;
        last.Touch();
        tagLogObj record{};
        LogPlain(&record, L"worker", L"first");
    });
    // The join returns only after the thread's thread-local destructors have run, so the exit
    // record is in by then.
    worker.join();
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].text, L"first");
    EXPECT_EQ(logs[1].tag, L"exit");
    EXPECT_EQ(logs[1].text, L"thread ends 1");
}

TEST(LogSinkDefault, WritesToStderrOnlyWhenAsked) {
    hearth::sim::SetLogObserver(nullptr);
    tagLogObj record{};
    record.nLevel = 2;
    ::unsetenv("FOLIO_LOG");
    hearth::sim::ReadLogEnvironment();
    // With no observer and no variable set, the wanted level is above that of any ordinary record.
    EXPECT_EQ(JMLog_WantedLevel(), INT_MAX) << "nobody reads the log";
    ::testing::internal::CaptureStderr();
    LogPlain(&record, L"Folio", L"quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    struct Case {
        const char* value;
        std::string expected;
    };
    // The record has level 2, which is also the number printed first. A numeric value is the
    // lowest level written, so "3" silences it; an empty value or a word still turns output on.
    // The line break in the text becomes a space, which keeps one record on one line.
    const Case cases[] = {
        {"1", "2 [Folio] two lines \xC3\xA9\n"},
        {"", "2 [Folio] two lines \xC3\xA9\n"},
        {"on", "2 [Folio] two lines \xC3\xA9\n"},
        {"2", "2 [Folio] two lines \xC3\xA9\n"},
        {"3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("FOLIO_LOG=") + c.value);
        ::setenv("FOLIO_LOG", c.value, 1);
        hearth::sim::ReadLogEnvironment();
        ::testing::internal::CaptureStderr();
        LogPlain(&record, L"Folio", L"two\nlines %S", "\xC3\xA9");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
    }
    ::unsetenv("FOLIO_LOG");
    // Read again after the variable is removed, so that later tests do not write to stderr.
    hearth::sim::ReadLogEnvironment();
}

// The threshold holds for the observer too; both channels' sinks answer it.
TEST_F(LogSinkTest, RecordsBelowTheLevelAreDropped) {
    // An observer with no level set wants everything.
    EXPECT_EQ(JMLog_WantedLevel(), 0);
    hearth::sim::SetLogLevel(3);
    EXPECT_EQ(JMLog_WantedLevel(), 3);
    EXPECT_EQ(JMAVLog_WantedLevel(), 3);
    tagLogObj record{};
    // The threshold is inclusive: 1 and 2 are dropped on both channels, 3 and 4 pass.
    for (INT level : {1, 2, 3, 4}) {
        record.nLevel = level;
        LogPlain(&record, L"Folio", L"level %d", level);
        LogAV(record, L"Calyx", L"av level %d", level);
    }
    hearth::sim::SetLogLevel(0);
    const auto logs = Logs();
    std::vector<std::wstring> texts;
    for (const auto& log : logs) texts.push_back(log.text);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"level 3", L"av level 3", L"level 4", L"av level 4"}));

    hearth::sim::SetLogObserver(nullptr);
    EXPECT_EQ(JMLog_WantedLevel(), INT_MAX) << "no observer and no FOLIO_LOG";
}

}  // namespace
