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

std::wstring FrameName(IZKElement* pFrame) {
    CJMBSTR bsName;
    pFrame->GetName(&bsName);
    return bsName.m_str != nullptr ? bsName.m_str : L"";
}

}  // namespace

namespace BubbleTipMgr2 {

BOOL PopupGuideBubbleTip(LPCWSTR pszTipName, IZKElement* pFrame, POINT pt) {
    return PopupGuideBubbleTip(pszTipName, nullptr, pFrame, pt);
}

BOOL PopupGuideBubbleTip(LPCWSTR pszTipName, LPCWSTR pszText, IZKElement* pFrame, POINT pt) {
    if (pszTipName == nullptr || *pszTipName == L'\0' || pFrame == nullptr) return FALSE;
    const std::wstring frameName = FrameName(pFrame);
    std::lock_guard<std::mutex> guard(World().lock);
    World().popped.push_back({pszTipName, frameName, pt.x, pt.y, pszText != nullptr ? pszText : L"", true});
    return TRUE;
}

BOOL CloseBubbleTip(IZKElement* pFrame) {
    if (pFrame == nullptr) return FALSE;
    const std::wstring frameName = FrameName(pFrame);
    std::lock_guard<std::mutex> guard(World().lock);
    BOOL bClosed = FALSE;
    for (vovido::sim::GuideBubble& bubble : World().popped) {
        if (bubble.bOpen && bubble.frameName == frameName) {
            bubble.bOpen = false;
            bClosed = TRUE;
        }
    }
    return bClosed;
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
