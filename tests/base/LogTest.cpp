#include <gtest/gtest.h>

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
        clock.AdvanceMs(1234567);  // wall time 2026-01-01 00:20:34.567
        win::InstallClock(&clock);
        hearth::sim::SetLogObserver([this](const CapturedLog& log) {
            std::lock_guard<std::mutex> guard(lock);
            logs.push_back(log);
        });
    }
    void TearDown() override {
        hearth::sim::SetLogObserver(nullptr);
        win::InstallClock(nullptr);
    }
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
            EXPECT_EQ(log.record.u64Time, c.millisecondWallTime ? wallMs : wallMs / 1000);
            LARGE_INTEGER counter{};
            QueryPerformanceCounter(&counter);
            EXPECT_EQ(log.record.u64Counter, level >= 4 ? static_cast<ULONGLONG>(counter.QuadPart) : 0u);
        }
    }
}

TEST_F(LogTest, RecordsTheLoggingThread) {
    DWORD worker = 0;
    std::thread t([&] {
        worker = GetCurrentThreadId();
        FOLIO_AVLOG(2, L"Calyx", L"from %s", L"worker");
    });
    t.join();
    const CapturedLog log = Only();
    EXPECT_EQ(log.record.dwThreadId, worker);
    EXPECT_NE(worker, GetCurrentThreadId());
    EXPECT_EQ(log.text, L"from worker");
}

TEST_F(LogTest, TextFormDoesNotInterpretTheText) {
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
    const ULONGLONG big = 0x1122334455667788ull;
    FOLIO_AVLOG(2, L"Calyx", L"%s|%s|%s|%d|%d|%I64u|%lu|%u|%c|%p|%p|%s", name, room, CJMStringW(L"tmp"), TS_Running,
                ETestScoped::Value, big, big, static_cast<unsigned char>(200), 'z', hwnd, nullptr, static_cast<LPCWSTR>(nullptr));
    EXPECT_EQ(Only().text, L"Ann|R1|tmp|5|7|1234605616436508552|1432778632|200|z|0000000000000ABC|"
                           L"0000000000000000|(null)");

    // A smart pointer travels as its raw pointer.
    struct CFake : ITestThing {
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
    } fake;
    CJMComPtr<ITestThing> sp(&fake);
    FOLIO_AVLOG(2, L"Calyx", L"%p %p", sp, raw);
    wchar_t expected[64];
    swprintf(expected, 64, L"%016llX 0000000000001234", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(&fake)));
    EXPECT_EQ(Only().text, expected);

    FOLIO_LOG(2, L"Folio", L"%s=%d", name, TS_Idle);
    EXPECT_EQ(Only().text, L"Ann=0");
}

}  // namespace
