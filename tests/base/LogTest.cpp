/*
 * Logs through the macros and JMAVLog_DoLog and checks what arrives as a CapturedLog: the filled
 * fields, the level threshold, the thread id and the finished text. The fixture installs a manual
 * clock and an observer that copies records into a vector under a mutex. A test logs, then usually
 * takes its single record back with Only(), which also empties the vector for the next step.
 * Level, observer and clock are global state, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "base/FolioLog.h"
#include "hearth/sim.h"
#include "win/Clock.h"
#include "win/WinTypes.h"

namespace {

using hearth::CapturedLog;
using hearth::LogChannel;

struct ITestThing : IUnknown {};

enum ETestState { TS_Idle = 0, TS_Running = 5 };
enum class ETestScoped : WORD { Value = 7 };

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 1234567 ms is 20 min 34.567 s. The odd milliseconds make a wall time cut to whole
        // seconds differ from one kept in milliseconds.
        clock.AdvanceMs(1234567);  // wall time 2026-01-01 00:20:34.567
        win::InstallClock(&clock);
        hearth::sim::SetLogObserver([this](const CapturedLog& log) {
            std::lock_guard<std::mutex> guard(lock);
            logs.push_back(log);
        });
    }
    // The observer captures this and the installed clock is a member, so both must be detached
    // before the fixture is destroyed. A level left raised would drop records in later tests.
    void TearDown() override {
        hearth::sim::SetLogLevel(0);
        hearth::sim::SetLogObserver(nullptr);
        win::InstallClock(nullptr);
    }
    // Takes the one record logged since the last call and empties the list, so calls can alternate
    // with logging. The size check is non-fatal: with no record a default CapturedLog comes back,
    // with several the newest.
    CapturedLog Only() {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(logs.size(), 1u);
        CapturedLog last = logs.empty() ? CapturedLog{} : logs.back();
        logs.clear();
        return last;
    }

    win::ManualClock clock;
    std::mutex lock;
    std::vector<CapturedLog> logs;
};

struct ChannelCase {
    const char* name;
    int (*log)(INT level);  // logs "n=5" with the tag "Tag" and returns its line
    LogChannel channel;
    bool millisecondWallTime;
};

// Macro and __LINE__ have to share one physical line, since the returned number is compared with
// the record's nLine. The lambdas capture nothing, which lets them convert to the plain function
// pointer in ChannelCase.
const ChannelCase kChannels[] = {
    {"audio/video", [](INT level) { FOLIO_AVLOG(level, L"Tag", L"n=%d", 5); return __LINE__; }, LogChannel::AV, false},
    {"plain", [](INT level) { FOLIO_LOG(level, L"Tag", L"n=%d", 5); return __LINE__; }, LogChannel::Plain, true},
};

TEST_F(LogTest, FillsTheRecordOfEachChannel) {
    const ULONGLONG wallMs = static_cast<ULONGLONG>(clock.WallUs() / 1000);
    for (const ChannelCase& c : kChannels) {
        for (INT level : {2, 3, 4, 5}) {
            SCOPED_TRACE(::testing::Message() << c.name << " level " << level);
            const int line = c.log(level);
            const CapturedLog log = Only();
            EXPECT_EQ(log.channel, c.channel);
            EXPECT_EQ(log.tag, L"Tag");
            EXPECT_EQ(log.text, L"n=5");
            EXPECT_EQ(log.file, L"file");
            EXPECT_EQ(log.func, L"func");
            EXPECT_EQ(log.record.nLevel, level);
            EXPECT_EQ(log.record.nLine, line);
            EXPECT_EQ(log.record.dwReserved1, 0u);
            EXPECT_EQ(log.record.dwReserved2, 0u);
            EXPECT_EQ(log.record.dwThreadId, GetCurrentThreadId());
            EXPECT_EQ(log.record.dwTick, 1000u + 1234567u) << "the manual clock's tick count";
            EXPECT_EQ(log.record.dwNumber, 0u);
            EXPECT_EQ(log.record.pPointer, 0u);
            // With a wall time ending in 34.567 s, the plain channel keeps the 567 ms while the
            // audio/video channel loses them to the integer division.
            EXPECT_EQ(log.record.u64Time, c.millisecondWallTime ? wallMs : wallMs / 1000);
            LARGE_INTEGER counter{};
            QueryPerformanceCounter(&counter);
            // Levels 2 and 3 leave the counter at 0, while 4 and 5 fill it. The equality holds
            // because the counter stands still between the log call and this query.
            EXPECT_EQ(log.record.u64Counter, level >= 4 ? static_cast<ULONGLONG>(counter.QuadPart) : 0u);
        }
    }
}

// The threshold is inclusive: with level 3 set, a level 2 call leaves no record and a level 3 call
// does. Only() shows both at once, since it expects exactly one record.
TEST_F(LogTest, EachEntryLeavesRecordsBelowTheSinksLevelUnmade) {
    hearth::sim::SetLogLevel(3);
    for (const ChannelCase& c : kChannels) {
        SCOPED_TRACE(c.name);
        c.log(2);
        c.log(3);
        EXPECT_EQ(Only().record.nLevel, 3);
    }
    FOLIO_AVLOG_EX(2, DWORD{1}, nullptr, L"Calyx", L"ex %d", 2);
    FOLIO_AVLOG_EX(3, DWORD{1}, nullptr, L"Calyx", L"ex %d", 3);
    JMAVLog_DoLog(L"file", 1, L"func", 2, L"Calyx", L"text 2");
    JMAVLog_DoLog(L"file", 1, L"func", 3, L"Calyx", L"text 3");
    hearth::sim::SetLogLevel(0);
    std::vector<std::wstring> texts;
    for (const CapturedLog& log : logs) texts.push_back(log.text);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"ex 3", L"text 3"}));
}

TEST_F(LogTest, RecordsTheLoggingThread) {
    DWORD worker = 0;
    std::thread t([&] {
        worker = GetCurrentThreadId();
        FOLIO_AVLOG(2, L"Calyx", L"from %s", L"worker");
    });
    // The join must come before the checks: it orders the thread's writes to worker and logs
    // before the reads here.
    t.join();
    const CapturedLog log = Only();
    EXPECT_EQ(log.record.dwThreadId, worker);
    EXPECT_NE(worker, GetCurrentThreadId());
    EXPECT_EQ(log.text, L"from worker");
}

TEST_F(LogTest, TextFormDoesNotInterpretTheText) {
    // The conversions have no arguments behind them, so a formatter run over this text would read
    // values that were not passed. It has to arrive character for character.
    JMAVLog_DoLog(L"file", 12, L"func", 3, L"Calyx|ConfService", L"100% sure: %s %d %n");
    const CapturedLog log = Only();
    EXPECT_EQ(log.channel, LogChannel::AV);
    EXPECT_EQ(log.text, L"100% sure: %s %d %n");
    EXPECT_EQ(log.record.nLine, 12);
    EXPECT_EQ(log.record.nLevel, 3);
    EXPECT_EQ(log.tag, L"Calyx|ConfService");
}

TEST_F(LogTest, ExtendedFormCarriesNumberAndPointer) {
    int object = 0;
    const DWORD number = 0xBEEF;
    // Level 4 fills the counter in the two short macros, so the zero counter checked below comes
    // from the extended form and not from the level.
    FOLIO_AVLOG_EX(4, number, &object, L"Calyx|X", L"k=%u", 9u);
    const CapturedLog log = Only();
    EXPECT_EQ(log.channel, LogChannel::AV);
    EXPECT_EQ(log.text, L"k=9");
    EXPECT_EQ(log.record.dwNumber, 0xBEEFu);
    EXPECT_EQ(log.record.pPointer, reinterpret_cast<UINT_PTR>(&object));
    EXPECT_EQ(log.record.nLevel, 4);
    EXPECT_EQ(log.record.dwTick, 1000u + 1234567u);
    EXPECT_EQ(log.record.u64Time, 0u) << "the extended form writes no wall time";
    EXPECT_EQ(log.record.u64Counter, 0u) << "nor a counter";
}

TEST_F(LogTest, PassesEveryKindOfArgument) {
    const CJMStringW name(L"Ann");
    const CJMBSTR room(L"R1");
    ITestThing* raw = reinterpret_cast<ITestThing*>(static_cast<UINT_PTR>(0x1234));
    HWND hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0xABC));
    // %I64u prints the whole value, 1234605616436508552, while %lu keeps the low half 0x55667788,
    // which is 1432778632.
    const ULONGLONG big = 0x1122334455667788ull;
    // Several of these arguments have no direct form for a C-style variadic call: the string
    // objects have to become their text and the scoped enumeration its number 7. The null string
    // must print as (null) instead of being read.
    FOLIO_AVLOG(2, L"Calyx", L"%s|%s|%s|%d|%d|%I64u|%lu|%u|%c|%p|%p|%s", name, room, CJMStringW(L"tmp"), TS_Running,
                ETestScoped::Value, big, big, static_cast<unsigned char>(200), 'z', hwnd, nullptr, static_cast<LPCWSTR>(nullptr));
    EXPECT_EQ(Only().text, L"Ann|R1|tmp|5|7|1234605616436508552|1432778632|200|z|0000000000000ABC|"
                           L"0000000000000000|(null)");

    // A smart pointer travels as its raw pointer.
    struct CFake : ITestThing {
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        // Fixed answers instead of a count: fake lives on the stack, so Release must not delete
        // it. It is declared before sp and therefore outlives it.
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
    } fake;
    CJMComPtr<ITestThing> sp(&fake);
    FOLIO_AVLOG(2, L"Calyx", L"%p %p", sp, raw);
    wchar_t expected[64];
    // %p gives sixteen upper-case hex digits without a 0x prefix. The address of fake can change
    // from run to run, so the expected text is built here with %016llX.
    swprintf(expected, 64, L"%016llX 0000000000001234", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(&fake)));
    EXPECT_EQ(Only().text, expected);

    FOLIO_LOG(2, L"Folio", L"%s=%d", name, TS_Idle);
    EXPECT_EQ(Only().text, L"Ann=0");
}


// Whole texts of every conversion the plug-in's call sites use, with the argument types they
// pass, through each entry of the front ends. The formatter's rewrites are held to these.
struct TextCase {
    const char* name;
    // Some calls capture locals of the test, which the plain function pointer used in ChannelCase
    // could not do.
    std::function<void()> log;
    std::wstring expected;
};

TEST_F(LogTest, EveryConversionInUseGivesTheSameWholeText) {
    const CJMStringW name(L"Ann");
    const CJMBSTR room(L"R1");
    const CJMStringW empty;
    // Needs more than 32 bits, so a pointer cut to its low half would print as 00000000AB12CD34
    // and fail the comparison.
    const void* self = reinterpret_cast<const void*>(static_cast<UINT_PTR>(0x7F00AB12CD34ull));
    HWND hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x10002));
    const std::wstring longText(5000, L'w');
    const std::wstring longExpected = L"<" + longText + L">";
    // The [&] lambdas refer to the locals above, which outlive the table. Many values sit at the
    // edge of a type: 4294967295 is the largest DWORD and would print as -1 if read as signed. The
    // text form keeps its doubled percent sign because no formatter runs over it.
    const TextCase cases[] = {
        {"%lu of DWORDs", [] { FOLIO_AVLOG(2, L"Calyx", L"dwUin[%lu], dwMax[%lu]", DWORD{0}, DWORD{4294967295u}); },
         L"dwUin[0], dwMax[4294967295]"},
        {"%lu of a 64-bit value takes its low 32 bits",
         [] { FOLIO_AVLOG(2, L"Calyx", L"[%lu]", ULONGLONG{0x1122334455667788ull}); }, L"[1432778632]"},
        {"%d of ints, LONGs, BOOLs and enumerations",
         [] { FOLIO_AVLOG(2, L"Calyx", L"%d|%d|%d|%d|%d", 0, -1, INT_MIN, LONG{2147483647}, TS_Running); },
         L"0|-1|-2147483648|2147483647|5"},
        {"%d of a scoped enumeration", [] { FOLIO_AVLOG(2, L"Calyx", L"e[%d]", ETestScoped::Value); }, L"e[7]"},
        {"%ld", [] { FOLIO_AVLOG(2, L"Calyx", L"nChatType=%ld, n=%ld", LONG{-5}, LONG{1000}); },
         L"nChatType=-5, n=1000"},
        {"%u of DWORD, WORD and BYTE",
         [] { FOLIO_AVLOG(2, L"Calyx", L"%u %u %u", DWORD{3000000000u}, WORD{65535}, BYTE{200}); },
         L"3000000000 65535 200"},
        {"%x", [] { FOLIO_AVLOG(2, L"Calyx", L"dwCloseStatus[0x%x]", DWORD{0xDEADBEEFu}); }, L"dwCloseStatus[0xdeadbeef]"},
        {"%08X of HRESULTs",
         [] {
             // HRESULT is signed and E_FAIL is negative in it; the cast hands %08X the same bits
             // as an unsigned value. S_FALSE is 1 and shows the padding with zeros.
             FOLIO_AVLOG(3, L"Calyx", L"hr[0x%08X] hr[0x%08X]", static_cast<DWORD>(E_FAIL), static_cast<DWORD>(S_FALSE));
         },
         L"hr[0x80004005] hr[0x00000001]"},
        {"%02x", [] { FOLIO_LOG(2, L"Folio", L"%02x%02x%02x", 0u, 5u, 255u); }, L"0005ff"},
        {"%010lu", [] { FOLIO_LOG(2, L"Folio", L"o%010lu|o%010lu", DWORD{12345}, DWORD{4294967295u}); },
         L"o0000012345|o4294967295"},
        {"%I64u", [] { FOLIO_AVLOG(2, L"Calyx", L"%I64u %I64u %I64u", ULONGLONG{0}, ULONGLONG{1} << 40, ~ULONGLONG{0}); },
         L"0 1099511627776 18446744073709551615"},
        {"%llu", [] { FOLIO_AVLOG(2, L"Calyx", L"u64Uin[%llu]", ULONGLONG{10000000000ull}); }, L"u64Uin[10000000000]"},
        {"%p of an object, a handle and null", [&] { FOLIO_AVLOG(2, L"Calyx", L"[%p] %p %p", self, hwnd, nullptr); },
         L"[00007F00AB12CD34] 0000000000010002 0000000000000000"},
        {"%s of a text, a string object, a BSTR and null",
         [&] { FOLIO_AVLOG(2, L"Calyx", L"%s,%s,%s,%s", L"text", name, room, static_cast<LPCWSTR>(nullptr)); },
         L"text,Ann,R1,(null)"},
        {"%s of empty text", [&] { FOLIO_AVLOG(2, L"Calyx", L"[%s][%s]", empty, L""); }, L"[][]"},
        {"%s of text beyond any small buffer", [&] { FOLIO_AVLOG(2, L"Calyx", L"<%s>", longText.c_str()); },
         longExpected},
        {"%s is not interpreted", [] { FOLIO_AVLOG(2, L"Calyx", L"[%s]", L"100% %d %s %n"); }, L"[100% %d %s %n]"},
        {"non-ASCII text in the format and the argument",
         [] {
             FOLIO_AVLOG(2, L"Calyx", L"ConfSession[%p], 申请开通多人通话失败，Server返回错误码[%ld], strErrMsg[%s]",
                         nullptr, LONG{-3}, L"房间已满");
         },
         L"ConfSession[0000000000000000], 申请开通多人通话失败，Server返回错误码[-3], strErrMsg[房间已满]"},
        {"line breaks stay in the text", [] { FOLIO_LOG(2, L"Folio", L"a\n%s\r\n", L"b"); }, L"a\nb\r\n"},
        {"a whole record of the service",
         [&] {
             FOLIO_AVLOG(2, L"Calyx|ConfService",
                         L"[%p]CloseSession, dwUin[%lu], eSessionType[%d], emReason[%d], emCloseStatus[%d]", self,
                         DWORD{123456789}, 3, 1000, 4);
         },
         L"[00007F00AB12CD34]CloseSession, dwUin[123456789], eSessionType[3], emReason[1000], emCloseStatus[4]"},
        {"a whole record with 64-bit values between",
         [&] {
             // 9007199254740993 is 2^53 + 1: a trip through double would end in 992, and a cut to
             // 32 bits would print 1. The smaller fields between and after the 64-bit ones show
             // whether the arguments stay in step.
             FOLIO_AVLOG(2, L"Calyx", L"[%s]uConfId[%I64u], nType[%d], uPstnAppId[%I64u], dwRoom[%lu]", name,
                         ULONGLONG{9007199254740993ull}, 2, ULONGLONG{42}, DWORD{7});
         },
         L"[Ann]uConfId[9007199254740993], nType[2], uPstnAppId[42], dwRoom[7]"},
        {"the extended form",
         [&] { FOLIO_AVLOG_EX(2, DWORD{1}, self, L"Calyx", L"%s[%d]%I64u", name, -2, ULONGLONG{5}); },
         L"Ann[-2]5"},
        {"the text form", [] { JMAVLog_DoLog(L"file", 1, L"func", 2, L"Calyx", L"50%% [%s]"); }, L"50%% [%s]"},
        {"the plain channel", [&] { FOLIO_LOG(2, L"ConfInterview", L"dwUin[%lu] %s %p", DWORD{1}, name, self); },
         L"dwUin[1] Ann 00007F00AB12CD34"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.log();
        EXPECT_EQ(Only().text, c.expected);
    }
}

}  // namespace
