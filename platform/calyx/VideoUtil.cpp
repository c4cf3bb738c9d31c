#include "calyx/VideoUtil.h"

#include <atomic>

namespace {

constexpr INT kDefaultLevel = 20;

std::atomic<INT> g_nLevel{kDefaultLevel};
std::atomic<INT> g_nLastWidth{0};
std::atomic<INT> g_nLastHeight{0};

}  // namespace

namespace Util::Video {

INT GetCPULevel(INT nWidth, INT nHeight) {
    g_nLastWidth.store(nWidth);
    g_nLastHeight.store(nHeight);
    return g_nLevel.load();
}

}  // namespace Util::Video

namespace calyx::sim {

void SetCPULevel(INT nLevel) { g_nLevel.store(nLevel); }

void LastCPULevelSize(INT& nWidth, INT& nHeight) {
    nWidth = g_nLastWidth.load();
    nHeight = g_nLastHeight.load();
}

}  // namespace calyx::sim
