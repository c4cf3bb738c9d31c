// The main-video render's frame path (the engine thread's hand-over: the frame size into the
// size map under the spin lock) beside the least the same work costs: a map look-up and a
// compare under the same lock. Frames cycle over the members of the argument.
#include <benchmark/benchmark.h>

#include <map>

#include "com/ComObject.h"
#include "hearth/SpinLock.h"
#include "logic/render/CFLMainVideoRender.h"

namespace {

constexpr DWORD kFirstUin = 20002;

void BM_FrameHandOver(benchmark::State& state) {
    CJMComPtr<com::CComObjectNoLock<CCFLMainVideoRender>> spRender;
    com::MakeObject(spRender);
    const DWORD dwMembers = static_cast<DWORD>(state.range(0));
    tagAVGVideoFrame frame;
    frame.dwWidth = 640;
    frame.dwHeight = 480;
    DWORD i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spRender->OnVideoFrame(kFirstUin + i, &frame, i & 1, 0, 0));
        i = i + 1 == dwMembers ? 0 : i + 1;
    }
}
BENCHMARK(BM_FrameHandOver)->Arg(4)->Arg(16);

void BM_FrameHandOver_Baseline(benchmark::State& state) {
    std::map<DWORD, SIZE> sizes;
    Util::CJMSpinLock lock;
    BOOL bChanged = FALSE;
    const DWORD dwMembers = static_cast<DWORD>(state.range(0));
    DWORD i = 0;
    for (auto _ : state) {
        SIZE size{640, 480};
        if ((i & 1) != 0) size = SIZE{480, 640};
        {
            Util::CJMAutoSpinLock hold(lock);
            auto [it, bNew] = sizes.try_emplace(kFirstUin + i, size);
            if (bNew || it->second.cx != size.cx) {
                it->second = size;
                bChanged = TRUE;
            }
        }
        benchmark::DoNotOptimize(bChanged);
        i = i + 1 == dwMembers ? 0 : i + 1;
    }
}
BENCHMARK(BM_FrameHandOver_Baseline)->Arg(4)->Arg(16);

}  // namespace
