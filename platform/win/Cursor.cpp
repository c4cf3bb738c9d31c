/*
 * Simulates the pointer: atomics hold what the control functions dictate (position, window
 * beneath, button), and a mutex-guarded table holds the loaded cursors, the one shown and the
 * capturing window. Loading resolves an id to a name and the name to a stable handle, which can
 * later be turned back into the name. Setting a cursor or capture only stores the value; no window
 * is notified.
 */
#include "win/Cursor.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "win/CursorSim.h"
#include "win/Detail.h"

namespace {

std::atomic<LONG> g_x{0};
std::atomic<LONG> g_y{0};
std::atomic<HWND> g_hWndUnder{nullptr};
std::atomic<bool> g_bMainDown{false};

struct Cursors {
    std::mutex mu;
    std::map<std::wstring, HCURSOR> byName;
    std::map<HCURSOR, std::wstring> names;
    // Handles are made-up numbers, never pointers to follow: the first cursor loaded gets
    // 0x00600000, the second 0x00600010.
    DWORD next = 0x00600000;
    HCURSOR current = nullptr;
    HWND capture = nullptr;
};

Cursors& TheCursors() {
    static auto* cursors = new Cursors;  // read until the process ends
    return *cursors;
}

struct SystemCursor {
    WORD id;
    const wchar_t* name;
};
constexpr SystemCursor kSystemCursors[] = {
    {32512, L"IDC_ARROW"},   {32515, L"IDC_CROSS"}, {32642, L"IDC_SIZENWSE"}, {32643, L"IDC_SIZENESW"},
    {32644, L"IDC_SIZEWE"},  {32645, L"IDC_SIZENS"}, {32646, L"IDC_SIZEALL"}, {32649, L"IDC_HAND"},
};

}  // namespace

HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR pszName) {
    const ULONG_PTR v = reinterpret_cast<ULONG_PTR>(pszName);
    // Only values from 1 to 0xFFFF are resource ids, such as 32512 for the arrow. A pointer to
    // real text lies above that range and is refused without being read.
    if (v == 0 || v > 0xFFFF) return nullptr;
    const WORD wId = static_cast<WORD>(v);
    std::wstring name;
    if (hInstance == nullptr) {
        for (const SystemCursor& c : kSystemCursors)
            if (c.id == wId) name = c.name;
    } else {
        // Resolved before the table's lock is taken, so the module lookup runs without it; a name
        // left empty means there is no such cursor.
        win::detail::HostModuleCursor(hInstance, wId, &name);
    }
    if (name.empty()) return nullptr;
    Cursors& c = TheCursors();
    std::lock_guard<std::mutex> lock(c.mu);
    // The table is keyed by name alone, so a repeated load returns the first handle, and a module
    // cursor with the same name as a system one would share its handle.
    auto it = c.byName.find(name);
    if (it != c.byName.end()) return it->second;
    HCURSOR h = reinterpret_cast<HCURSOR>(static_cast<ULONG_PTR>(c.next));
    c.next += 0x10;
    c.byName.emplace(name, h);
    c.names.emplace(h, name);
    return h;
}

HCURSOR SetCursor(HCURSOR hCursor) {
    Cursors& c = TheCursors();
    std::lock_guard<std::mutex> lock(c.mu);
    // The handle is stored as given, without checking that LoadCursorW made it; null hides the
    // cursor.
    return std::exchange(c.current, hCursor);
}

HCURSOR GetCursor() {
    Cursors& c = TheCursors();
    std::lock_guard<std::mutex> lock(c.mu);
    return c.current;
}

HWND SetCapture(HWND hWnd) {
    Cursors& c = TheCursors();
    std::lock_guard<std::mutex> lock(c.mu);
    return std::exchange(c.capture, hWnd);
}

BOOL ReleaseCapture() {
    Cursors& c = TheCursors();
    std::lock_guard<std::mutex> lock(c.mu);
    c.capture = nullptr;
    return TRUE;
}

HWND GetCapture() {
    Cursors& c = TheCursors();
    std::lock_guard<std::mutex> lock(c.mu);
    return c.capture;
}

BOOL GetCursorPos(POINT* pPoint) {
    if (pPoint == nullptr) return FALSE;
    pPoint->x = g_x.load();
    pPoint->y = g_y.load();
    return TRUE;
}

// The point is ignored: the answer is the window last set by SetWindowUnderCursor, wherever the
// caller asks.
HWND WindowFromPoint(POINT) { return g_hWndUnder.load(); }

BOOL IsMainMouseButtonDown() { return g_bMainDown.load() ? TRUE : FALSE; }

namespace win::sim {

std::wstring CursorName(HCURSOR hCursor) {
    Cursors& c = TheCursors();
    std::lock_guard<std::mutex> lock(c.mu);
    auto it = c.names.find(hCursor);
    return it != c.names.end() ? it->second : std::wstring();
}

// GetCursor releases the mutex before CursorName takes it; holding it across both calls would
// deadlock. No cursor gives an empty name.
std::wstring CurrentCursorName() { return CursorName(GetCursor()); }

// The name and handle maps stay, so handles that callers cached remain valid and later loads
// return the same ones. Position, window beneath and button state are not reset either.
void ResetCursorAndCapture() {
    Cursors& c = TheCursors();
    std::lock_guard<std::mutex> lock(c.mu);
    c.current = nullptr;
    c.capture = nullptr;
}

void SetWindowUnderCursor(HWND hWnd) { g_hWndUnder.store(hWnd); }

void SetMainMouseButtonDown(bool bDown) { g_bMainDown.store(bDown); }


void SetCursorPosition(LONG x, LONG y) {
    g_x.store(x);
    g_y.store(y);
}

}  // namespace win::sim
