#include "vovido/UrlWindow.h"

#include <mutex>

#include "vovido/UrlWindowSim.h"

namespace {

struct UrlWorld {
    std::mutex lock;
    std::vector<vovido::sim::UrlWindow> opened;
};

UrlWorld& World() {
    static auto* world = new UrlWorld;  // never destroyed: read until the process ends
    return *world;
}

}  // namespace

namespace Util::URL {

BOOL OpenUrlWithWnd2(LPCWSTR pszUrl, INT nWidth, INT nHeight, LPCWSTR pszTitle, HWND hOwner) {
    if (pszUrl == nullptr || *pszUrl == L'\0') return FALSE;
    std::lock_guard<std::mutex> guard(World().lock);
    World().opened.push_back({pszUrl, nWidth, nHeight, pszTitle != nullptr ? pszTitle : L"", hOwner});
    return TRUE;
}

}  // namespace Util::URL

namespace vovido::sim {

std::vector<UrlWindow> UrlWindows() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().opened;
}

void ClearUrlWindows() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().opened.clear();
}

}  // namespace vovido::sim
