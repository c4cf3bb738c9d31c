/*
 * Keeps one process-wide bubble flag, false until set and atomic so that threads can share it
 * without a lock, and builds the paths of tip icons.
 */
#include "vovido/ChatMisc.h"

#include <atomic>
#include <string>

namespace {

std::atomic<bool>& BubbleMode() {
    static std::atomic<bool> bubble{false};
    return bubble;
}

}  // namespace

namespace Util::Misc {

BOOL IsBubbleMode() { return BubbleMode().load() ? TRUE : FALSE; }

CJMStringW GetTipIconFile(INT nIcon) {
    // Icon 3 gives sysres:Misc\TipIcon3.png; the number is not range-checked.
    const std::wstring path = L"sysres:Misc\\TipIcon" + std::to_wstring(nIcon) + L".png";
    return CJMStringW(path.c_str());
}

}  // namespace Util::Misc

namespace vovido::sim {

void SetBubbleMode(bool bBubble) { BubbleMode().store(bBubble); }

}  // namespace vovido::sim
