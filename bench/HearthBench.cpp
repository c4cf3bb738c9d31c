// The formatter alone beside swprintf of the same values, and the typed get and set of a
// bag, which run on every event.
#include <benchmark/benchmark.h>

#include <cwchar>

#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/WideFormat.h"

namespace {

void BM_FormatLogLine(benchmark::State& state) {
    int object = 0;
    for (auto _ : state) {
        std::wstring text = hearth::FormatWide(
            L"[%p]CloseSession, dwUin[%lu], eSessionType[%d], emReason[%d], emCloseStatus[%d], name[%s]",
            static_cast<void*>(&object), 123456789u, 3, 1000, 4, L"a discussion");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatLogLine);

// The C library's wide printf with the conversions that print the same text here.
void BM_FormatLogLine_Baseline(benchmark::State& state) {
    int object = 0;
    wchar_t buffer[256];
    for (auto _ : state) {
        const int n = std::swprintf(
            buffer, std::size(buffer),
            L"[%016lX]CloseSession, dwUin[%u], eSessionType[%d], emReason[%d], emCloseStatus[%d], name[%ls]",
            reinterpret_cast<unsigned long>(&object), 123456789u, 3, 1000, 4, L"a discussion");
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_FormatLogLine_Baseline);

void BM_BagSetAndGet(benchmark::State& state) {
    CJMComPtr<IJMData> spData;
    Util::Data::CreateJMData(&spData);
    for (auto _ : state) {
        spData->SetDWord("dwUin", 123456789u);
        spData->SetInt("nChatType", 1);
        spData->SetString("bsDocFilePath", L"/tmp/a.pptx");
        DWORD dwUin = 0;
        INT nChatType = -1;
        CJMBSTR bsPath;
        spData->GetDWord("dwUin", &dwUin);
        spData->GetInt("nChatType", &nChatType);
        spData->GetString("bsDocFilePath", &bsPath);
        benchmark::DoNotOptimize(dwUin + static_cast<DWORD>(nChatType));
    }
}
BENCHMARK(BM_BagSetAndGet);

}  // namespace
