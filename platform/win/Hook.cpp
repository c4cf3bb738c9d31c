#include "win/Hook.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "win/Module.h"
#include "win/WinError.h"

namespace {

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
};

struct Hooks {
    std::mutex mu;
    std::vector<Hook> chain;  // newest first
    ULONG_PTR next = 0x00600000;
};

Hooks& TheHooks() {
    static auto* hooks = new Hooks;
    return *hooks;
}

// The procedure after hhk in the chain (the first one for null), or null.
HOOKPROC NextAfter(HHOOK hhk, HHOOK* pNext) {
    Hooks& h = TheHooks();
    std::lock_guard<std::mutex> lock(h.mu);
    auto it = h.chain.begin();
    if (hhk != nullptr) {
        it = std::find_if(h.chain.begin(), h.chain.end(), [&](const Hook& k) { return k.handle == hhk; });
        if (it != h.chain.end()) ++it;
    }
    if (it == h.chain.end()) return nullptr;
    *pNext = it->handle;
    return it->proc;
}

LRESULT RunFrom(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam) {
    HHOOK hNext = nullptr;
    const HOOKPROC proc = NextAfter(hhk, &hNext);
    return proc != nullptr ? proc(nCode, wParam, lParam) : 0;
}

}  // namespace

HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD dwThreadId) {
    if (idHook != WH_KEYBOARD_LL || lpfn == nullptr || dwThreadId != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Hooks& h = TheHooks();
    std::lock_guard<std::mutex> lock(h.mu);
    const HHOOK handle = reinterpret_cast<HHOOK>(h.next);
    h.next += 4;
    h.chain.insert(h.chain.begin(), Hook{handle, lpfn});
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hhk) {
    Hooks& h = TheHooks();
    std::lock_guard<std::mutex> lock(h.mu);
    return std::erase_if(h.chain, [&](const Hook& k) { return k.handle == hhk; }) > 0 ? TRUE : FALSE;
}

LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam) {
    if (hhk == nullptr) return 0;
    return RunFrom(hhk, nCode, wParam, lParam);
}

namespace win::sim {

bool PressKeyAnywhere(DWORD dwVirtualKey, UINT uMessage, DWORD dwTime) {
    KBDLLHOOKSTRUCT key{dwVirtualKey, 0, uMessage == WM_KEYUP ? 0x80u : 0u, dwTime, 0};
    return RunFrom(nullptr, HC_ACTION, uMessage, reinterpret_cast<LPARAM>(&key)) == 0;
}

std::size_t KeyboardHookCount() {
    Hooks& h = TheHooks();
    std::lock_guard<std::mutex> lock(h.mu);
    return h.chain.size();
}

}  // namespace win::sim
