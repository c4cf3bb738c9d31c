#include "vovido/BubbleTip.h"

#include <mutex>

#include "hearth/JMBSTR.h"
#include "vovido/BubbleTipSim.h"

namespace {

struct BubbleWorld {
    std::mutex lock;
    std::vector<vovido::sim::GuideBubble> popped;
};

BubbleWorld& World() {
    static auto* world = new BubbleWorld;  // never destroyed: read until the process ends
    return *world;
}

}  // namespace

namespace BubbleTipMgr2 {

BOOL PopupGuideBubbleTip(LPCWSTR pszTipName, IZKElement* pFrame, POINT pt) {
    if (pszTipName == nullptr || *pszTipName == L'\0' || pFrame == nullptr) return FALSE;
    CJMBSTR bsName;
    pFrame->GetName(&bsName);
    std::lock_guard<std::mutex> guard(World().lock);
    World().popped.push_back({pszTipName, bsName.m_str != nullptr ? bsName.m_str : L"", pt.x, pt.y});
    return TRUE;
}

}  // namespace BubbleTipMgr2

namespace vovido::sim {

std::vector<GuideBubble> GuideBubbles() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().popped;
}

void ClearGuideBubbles() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().popped.clear();
}

}  // namespace vovido::sim
