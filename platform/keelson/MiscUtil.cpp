#include "keelson/MiscUtil.h"

#include <execinfo.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "keelson/MiscUtilSim.h"

namespace {

struct FlashWorld {
    std::mutex lock;
    std::vector<keelson::sim::TaskbarFlash> flashes;
};
FlashWorld& Flashes() {
    static auto* world = new FlashWorld;  // never destroyed: read until the process ends
    return *world;
}

}  // namespace

namespace Util::Misc {

CJMStringW GetCurrentStackInfo() {
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    char** symbols = ::backtrace_symbols(frames, count);
    std::wstring text;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i) {
        if (!text.empty()) text += L'\n';
        if (symbols != nullptr && symbols[i] != nullptr) {
            for (const char* c = symbols[i]; *c != '\0'; ++c) text += static_cast<wchar_t>(static_cast<unsigned char>(*c));
        } else {
            text += L"?";
        }
    }
    std::free(symbols);
    return CJMStringW(text.c_str());
}

void FlashWindowInTaskbar(HWND hWnd, INT nCount) {
    std::lock_guard<std::mutex> guard(Flashes().lock);
    Flashes().flashes.push_back({hWnd, nCount});
}

}  // namespace Util::Misc

namespace keelson::sim {

std::vector<TaskbarFlash> TaskbarFlashes() {
    std::lock_guard<std::mutex> guard(Flashes().lock);
    return Flashes().flashes;
}

void ClearTaskbarFlashes() {
    std::lock_guard<std::mutex> guard(Flashes().lock);
    Flashes().flashes.clear();
}

}  // namespace keelson::sim
