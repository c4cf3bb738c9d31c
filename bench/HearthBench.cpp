// Formatting a typical log record, and the typed get/set of a bag, run on every event.
#include <benchmark/benchmark.h>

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
