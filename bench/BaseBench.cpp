// The log front end into a memory sink beside swprintf and the same write, the record nobody
// listens to beside a level check, and the MD5 digest's text and the digest itself beside
// OpenSSL's MD5 of the same bytes.
#include <benchmark/benchmark.h>
// The one-call digest is what the baseline measures; OpenSSL 3 marks it deprecated.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include <atomic>
#include <cwchar>
#include <string>

#include "base/ConfUtil.h"
#include "base/FolioLog.h"
#include "base/Md5.h"
#include "hearth/StrConv.h"
#include "hearth/sim.h"

namespace {

// Where the records go: the text of the last one, in a buffer that keeps its capacity.
struct MemorySink {
    std::wstring text = std::wstring(256, L' ');
    std::size_t records = 0;
};
MemorySink g_sink;

[[gnu::noinline]] void Write(const wchar_t* text, std::size_t size) {
    g_sink.text.assign(text, size);
    ++g_sink.records;
}

class SinkObserved {
public:
    SinkObserved() {
        hearth::sim::SetLogObserver([](const hearth::CapturedLog& log) { Write(log.text.data(), log.text.size()); });
    }
    ~SinkObserved() { hearth::sim::SetLogObserver(nullptr); }
};

const CJMStringW g_room(L"a discussion");

void BM_LogRecord(benchmark::State& state) {
    SinkObserved observed;
    for (auto _ : state)
        FOLIO_AVLOG(2, L"Calyx|ConfSession", L"[%s]ChangeStartType, nType[%d], uConfId[%I64u]", g_room, 5,
                    ULONGLONG{9007199254740993ull});
    benchmark::DoNotOptimize(g_sink.records);
}
BENCHMARK(BM_LogRecord);

void BM_LogRecord_Baseline(benchmark::State& state) {
    wchar_t buffer[256];
    for (auto _ : state) {
        const int n = std::swprintf(buffer, std::size(buffer), L"[%ls]ChangeStartType, nType[%d], uConfId[%llu]",
                                    g_room.GetString(), 5, 9007199254740993ull);
        Write(buffer, static_cast<std::size_t>(n));
    }
    benchmark::DoNotOptimize(g_sink.records);
}
BENCHMARK(BM_LogRecord_Baseline);

// No observer and no FOLIO_LOG: nobody reads the record.
void BM_LogRecordUnheard(benchmark::State& state) {
    hearth::sim::SetLogObserver(nullptr);
    for (auto _ : state)
        FOLIO_AVLOG(2, L"Calyx|ConfSession", L"[%s]ChangeStartType, nType[%d], uConfId[%I64u]", g_room, 5,
                    ULONGLONG{9007199254740993ull});
}
BENCHMARK(BM_LogRecordUnheard);

// A listener that takes level 3 and up, and a record of level 2.
void BM_LogRecordBelowLevel(benchmark::State& state) {
    SinkObserved observed;
    hearth::sim::SetLogLevel(3);
    for (auto _ : state)
        FOLIO_AVLOG(2, L"Calyx|ConfSession", L"[%s]ChangeStartType, nType[%d], uConfId[%I64u]", g_room, 5,
                    ULONGLONG{9007199254740993ull});
    hearth::sim::SetLogLevel(0);
}
BENCHMARK(BM_LogRecordBelowLevel);

std::atomic<int> g_wantedLevel{3};

[[gnu::noinline]] bool Wanted(int level) { return level >= g_wantedLevel.load(std::memory_order_acquire); }

// What either costs at least: one call that looks at the wanted level.
void BM_LevelCheck_Baseline(benchmark::State& state) {
    for (auto _ : state) {
        const bool wanted = Wanted(2);
        benchmark::DoNotOptimize(wanted);
    }
}
BENCHMARK(BM_LevelCheck_Baseline)->Name("BM_LogRecordUnheard_Baseline");
BENCHMARK(BM_LevelCheck_Baseline)->Name("BM_LogRecordBelowLevel_Baseline");

const CJMStringW g_text64(std::wstring(64, L'k').c_str());
const std::string g_bytes64 = hearth::WideToUtf16LE(g_text64.str());

// The whole call, text to hex digits.
void BM_StringMD5(benchmark::State& state) {
    for (auto _ : state) {
        CJMStringW digest = ConfUtil::Misc::GetStringMD5(g_text64);
        benchmark::DoNotOptimize(digest);
    }
}
BENCHMARK(BM_StringMD5);

// OpenSSL's MD5 of the same UTF-16LE bytes: the digest alone, without the text or the hex.
void BM_OpenSslMd5(benchmark::State& state) {
    for (auto _ : state) {
        unsigned char digest[MD5_DIGEST_LENGTH];
        MD5(reinterpret_cast<const unsigned char*>(g_bytes64.data()), g_bytes64.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
}
BENCHMARK(BM_OpenSslMd5)->Name("BM_StringMD5_Baseline");
BENCHMARK(BM_OpenSslMd5)->Name("BM_Md5Digest_Baseline");

// The digest core alone over the same bytes.
void BM_Md5Digest(benchmark::State& state) {
    for (auto _ : state) {
        BYTE digest[16];
        Folio::Md5Digest(reinterpret_cast<const BYTE*>(g_bytes64.data()), g_bytes64.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
}
BENCHMARK(BM_Md5Digest);

}  // namespace
