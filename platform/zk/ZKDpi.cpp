/*
 * Converts lengths between layout units and device pixels through one shared percentage, which is
 * 100 until SetDPIScale changes it.
 */
#include "zk/ZKDpi.h"

#include <atomic>

#include "zk/sim.h"

namespace {

std::atomic<int>& ScalePercent() {
    static std::atomic<int> percent{100};
    return percent;
}

}  // namespace

namespace Util::ZK::DPI {

// At 150 percent, 100 pixels give 66 units, and ScaleX turns 66 back into 99, so a round trip can
// lose a pixel. The product is formed in 64 bits so that large lengths do not overflow before the
// division.
LONG Unscale(LONG nPixels) {
    const int nPercent = ScalePercent().load();
    return nPercent > 0 ? static_cast<LONG>(static_cast<long long>(nPixels) * 100 / nPercent) : nPixels;
}

LONG ScaleX(LONG nUnits) {
    const int nPercent = ScalePercent().load();
    return static_cast<LONG>(static_cast<long long>(nUnits) * nPercent / 100);
}

LONG ScaleY(LONG nUnits) { return ScaleX(nUnits); }

void ScaleRECT(RECT* pRect) {
    if (pRect == nullptr) return;
    pRect->left = ScaleX(pRect->left);
    pRect->top = ScaleY(pRect->top);
    pRect->right = ScaleX(pRect->right);
    pRect->bottom = ScaleY(pRect->bottom);
}

void UnscaleRect(RECT* pRect) {
    if (pRect == nullptr) return;
    pRect->left = Unscale(pRect->left);
    pRect->top = Unscale(pRect->top);
    pRect->right = Unscale(pRect->right);
    pRect->bottom = Unscale(pRect->bottom);
}

}  // namespace Util::ZK::DPI

namespace zk::sim {

// Zero or a negative percentage restores 100.
void SetDPIScale(int nPercent) { ScalePercent().store(nPercent > 0 ? nPercent : 100); }

}  // namespace zk::sim
