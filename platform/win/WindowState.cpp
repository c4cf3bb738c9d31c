#include "win/WindowState.h"

#include <mutex>
#include <set>

namespace {

struct WindowWorld {
    std::mutex lock;
    std::set<HWND> iconic;
};

WindowWorld& World() {
    static auto* world = new WindowWorld;  // never destroyed: read until the process ends
    return *world;
}

}  // namespace

BOOL IsIconic(HWND hWnd) {
    if (hWnd == nullptr) return FALSE;
    std::lock_guard<std::mutex> guard(World().lock);
    return World().iconic.count(hWnd) != 0 ? TRUE : FALSE;
}

namespace win::sim {

void SetWindowIconic(HWND hWnd, bool iconic) {
    if (hWnd == nullptr) return;
    std::lock_guard<std::mutex> guard(World().lock);
    if (iconic)
        World().iconic.insert(hWnd);
    else
        World().iconic.erase(hWnd);
}

void ResetWindowStates() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().iconic.clear();
}

}  // namespace win::sim
