// Low-level keyboard hooks: a procedure installed for all threads sees every key pressed in any
// application before it gets there; a procedure that does not pass the call on with
// CallNextHookEx swallows the key. Hooks are called on the thread that installed them, newest
// first.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"
#include "win/WinUser.h"

using HHOOK = struct HHOOK__*;
using HOOKPROC = LRESULT (*)(int nCode, WPARAM wParam, LPARAM lParam);

constexpr int WH_KEYBOARD_LL = 13;
constexpr int HC_ACTION = 0;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr int VK_ESCAPE = 0x1B;

// What lParam points at for WH_KEYBOARD_LL.
struct KBDLLHOOKSTRUCT {
    DWORD vkCode;
    DWORD scanCode;
    DWORD flags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
};

// Only WH_KEYBOARD_LL for all threads (thread 0) is supported; null (and
// ERROR_INVALID_PARAMETER) for another kind, a thread or a null procedure.
FOLIO_EXPORT HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
// FALSE for a hook not installed.
FOLIO_EXPORT BOOL UnhookWindowsHookEx(HHOOK hhk);
// Calls the hook installed before the caller's, or answers 0 (the key goes on) past the last.
FOLIO_EXPORT LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);

namespace win::sim {

// A key pressed in any application (WM_KEYDOWN or WM_KEYUP) at the time given: it runs the
// chain of low-level keyboard hooks; true when the application gets the key (no hook swallowed
// it).
FOLIO_EXPORT bool PressKeyAnywhere(DWORD dwVirtualKey, UINT uMessage, DWORD dwTime = 0);
// The hooks installed now.
FOLIO_EXPORT std::size_t KeyboardHookCount();

}  // namespace win::sim
