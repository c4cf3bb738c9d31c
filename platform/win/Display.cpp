// Window classes, windows, monitors and the per-monitor DPI functions of the emulated platform.
#include <algorithm>
#include <cmath>
#include <cwctype>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "win/Detail.h"
#include "win/DisplaySim.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

using win::sim::Monitor;

// Keeps one process-wide table of window classes, windows and monitors, and answers the User32
// calls and the win::sim controls from it. A registered class gives each window made from it a
// procedure, the window becomes a record found by its handle value, and later calls look that
// record up again. Functions whose names end in Locked expect the caller to hold the table's
// mutex; the public functions take it themselves. Code that calls out, to window procedures or
// monitor callbacks, first copies what it needs and lets the mutex go, since the code called may
// come back in here. Stacking is a number per window, and listings sort by it.
struct WindowRecord {
    std::wstring className;
    std::wstring windowName;
    WNDPROC proc = nullptr;  // null for a window of another process
    RECT rect{};
    bool visible = false;
    HWND parent = nullptr;
    DWORD processId = 0;
    DWORD threadId = 0;
    HICON bigIcon = nullptr;    // WM_SETICON
    HICON smallIcon = nullptr;
    HICON classIcon = nullptr;  // set for the window alone (a window of another process)
    DWORD exStyle = 0;
    // The place in the z-order (higher is above); a window made topmost goes to the top.
    unsigned long long z = 0;
    bool topmost = false;
    // A window of the GUI framework: in the z-order, but not listed or told of display changes.
    bool framework = false;
};

// The shared state behind this whole interface. Windows refer to their parents by handle rather
// than by pointer, so erasing one leaves no dangling reference in another record.
struct Display {
    // Not recursive: a function that holds it must not call another one that takes it, or the
    // thread blocks on itself. Helpers that run under it therefore take the Display as a
    // parameter.
    std::mutex mu;
    std::map<std::wstring, WNDPROC> classes;  // by lower-case name
    std::map<std::wstring, HICON> classIcons;  // by lower-case name
    std::map<DWORD, WindowRecord> windows;    // by handle value, which grows with creation
    // Counts up by 4 and is not lowered when a window goes or the display is reset, so a stale
    // handle does not come to mean a newer window.
    DWORD nextWindow = 0x00020000;            // handle values are multiples of 4 and fit 32 bits
    // The highest z given out so far. Raising a window means giving it the next number, so no
    // other record has to be renumbered.
    unsigned long long nextZ = 0;
    std::vector<win::sim::WindowPosCall> posCalls;
    struct {
        BOOL dragFullWindows = TRUE;
        BOOL screenSaverActive = TRUE;
        UINT screenSaverTimeout = 600;
    } params;
    std::vector<Monitor> monitors;
    bool enumFails = false;
    // While empty, SPI_GETWORKAREA falls back to the work area of the primary monitor.
    std::optional<RECT> systemWorkArea;
    bool systemWorkAreaFails = false;
    bool perMonitorDpi = true;

    // Runs without the mutex, which is fine because no other thread can reach the object before
    // TheDisplay has finished constructing it.
    Display() { ResetLocked(); }
    // Restores the monitors, failure switches, parameters and call log. Classes, windows and both
    // counters are left as they are, so handles of surviving windows keep working.
    void ResetLocked() {
        monitors = {Monitor{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1.0}};
        enumFails = false;
        systemWorkArea.reset();
        systemWorkAreaFails = false;
        perMonitorDpi = true;
        // Assigning an empty value brings back the default member initialisers (TRUE, TRUE, 600),
        // not zeros.
        params = {};
        posCalls.clear();
    }
};

// Created on first use and never deleted, so calls made while static objects are being destroyed
// still find a live table and mutex.
Display& TheDisplay() {
    static auto* display = new Display;
    return *display;
}

// Monitor handles: 0x00010000 + 0x10 * (place + 1).
constexpr DWORD kMonitorBase = 0x00010000;
// The handle depends on the place alone: index 0 gives 0x00010010 and index 1 gives 0x00010020. It
// does not check that such a monitor exists, so callers pass an index they know to be in range.
HMONITOR MonitorAt(std::size_t index) {
    return reinterpret_cast<HMONITOR>(static_cast<ULONG_PTR>(kMonitorBase + 0x10 * (index + 1)));
}
// The inverse of MonitorAt, for handles that come from callers. 0x00010020 gives 0x20 / 0x10 - 1 =
// 1; a value off the 0x10 grid or past the current count gives nothing.
std::optional<std::size_t> IndexOfMonitor(HMONITOR h, std::size_t count) {
    const ULONG_PTR v = reinterpret_cast<ULONG_PTR>(h);
    // The base itself must be refused here, because 0 / 0x10 - 1 would wrap round in unsigned
    // arithmetic.
    if (v <= kMonitorBase || (v - kMonitorBase) % 0x10 != 0) return std::nullopt;
    const std::size_t index = (v - kMonitorBase) / 0x10 - 1;
    if (index >= count) return std::nullopt;
    return index;
}

// A null handle becomes 0, which is below the first window value, so looking it up simply finds
// nothing.
DWORD ValueOf(HWND h) { return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(h)); }
HWND WindowOf(DWORD v) { return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(v)); }

// Makes the key for class names, so that lookups ignore case. Null is read as empty text.
std::wstring Lower(LPCWSTR text) {
    std::wstring out = text != nullptr ? text : L"";
    for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(c));
    return out;
}

// The shared area in square pixels. For (0, 0, 1920, 1080) and (1800, 0, 2100, 100) it is 120 *
// 100 = 12000. Rectangles that only touch at an edge give 0; testing both sides first keeps two
// negative lengths from multiplying to a positive area.
LONG Overlap(const RECT& a, const RECT& b) {
    const LONG w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const LONG h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Right and bottom are exclusive, so a point on the border between two adjoining monitors belongs
// to just one of them.
bool Contains(const RECT& rc, POINT pt) {
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

// Squared distance from a point to a rectangle (0 inside).
double Distance(const RECT& rc, POINT pt) {
    // The + 1 follows from the exclusive right edge: the last column inside is right - 1. For (0,
    // 0, 1920, 1080) and the point (1922, 1083), dx is 3 and dy is 4, which makes 25.
    const double dx = pt.x < rc.left ? rc.left - pt.x : (pt.x >= rc.right ? pt.x - rc.right + 1 : 0);
    const double dy = pt.y < rc.top ? rc.top - pt.y : (pt.y >= rc.bottom ? pt.y - rc.bottom + 1 : 0);
    return dx * dx + dy * dy;
}

// The primary monitor is the one whose top-left corner is the origin. If none sits there the first
// in the list stands in, and only an empty list gives no answer.
std::optional<std::size_t> PrimaryIndexLocked(const Display& d) {
    for (std::size_t i = 0; i < d.monitors.size(); ++i)
        if (d.monitors[i].rcMonitor.left == 0 && d.monitors[i].rcMonitor.top == 0) return i;
    if (!d.monitors.empty()) return 0;
    return std::nullopt;
}

// Decides what to answer when nothing was hit directly. The flags are compared as whole values, so
// anything but the two defaults gives null, as does asking for the nearest when there is none.
HMONITOR ByFlagsLocked(const Display& d, std::optional<std::size_t> nearest, DWORD dwFlags) {
    if (dwFlags == MONITOR_DEFAULTTOPRIMARY) {
        const auto primary = PrimaryIndexLocked(d);
        return primary ? MonitorAt(*primary) : nullptr;
    }
    if (dwFlags == MONITOR_DEFAULTTONEAREST && nearest) return MonitorAt(*nearest);
    return nullptr;
}

std::optional<std::size_t> NearestLocked(const Display& d, POINT pt) {
    std::optional<std::size_t> best;
    double bestDistance = 0;
    for (std::size_t i = 0; i < d.monitors.size(); ++i) {
        const double dist = Distance(d.monitors[i].rcMonitor, pt);
        // The strict comparison keeps the earlier monitor when two are equally far away.
        if (!best || dist < bestDistance) {
            best = i;
            bestDistance = dist;
        }
    }
    return best;
}

// The monitor a rectangle lies most on, else the nearest to its centre.
std::optional<std::size_t> MonitorOfRectLocked(const Display& d, const RECT& rc, bool* pOnOne) {
    std::optional<std::size_t> best;
    LONG bestArea = 0;
    for (std::size_t i = 0; i < d.monitors.size(); ++i) {
        const LONG area = Overlap(d.monitors[i].rcMonitor, rc);
        // Starting from 0 with a strict comparison means a monitor must really share area to be
        // chosen, and that the earlier one wins a tie. A window (1800, 0, 2100, 100) across
        // monitors meeting at x = 1920 has 12000 on the left and 18000 on the right, so the right
        // one is taken.
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    // Tells the caller whether the result is a real overlap or only the nearest monitor;
    // MonitorFromWindow applies its flags only in the second case.
    if (pOnOne != nullptr) *pOnOne = best.has_value();
    if (best) return best;
    return NearestLocked(d, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

// The top-level windows from the bottom of the z-order up.
std::vector<HWND> ZOrderLocked(const Display& d, bool withFramework) {
    std::vector<std::pair<unsigned long long, DWORD>> order;
    for (const auto& [value, w] : d.windows)
        if (w.parent == nullptr && (withFramework || !w.framework)) order.emplace_back(w.z, value);
    // Pairs sort by z first, so the last entry is the topmost window.
    std::sort(order.begin(), order.end());
    std::vector<HWND> out;
    for (const auto& entry : order) out.push_back(WindowOf(entry.second));
    return out;
}

// Leaves framework windows out, and with ownOnly also the windows of other processes.
std::vector<HWND> TopLevelLocked(const Display& d, bool ownOnly) {
    std::vector<HWND> out;
    for (HWND h : ZOrderLocked(d, false))
        if (!ownOnly || d.windows.at(ValueOf(h)).processId == GetCurrentProcessId()) out.push_back(h);
    return out;
}

// The single way a record enters the table: it gets a fresh handle and a z above all others, so a
// new window starts on top whatever z the caller's record held.
HWND NewWindowLocked(Display& d, WindowRecord record) {
    const DWORD value = d.nextWindow;
    d.nextWindow += 4;
    record.z = ++d.nextZ;
    d.windows[value] = std::move(record);
    return WindowOf(value);
}

}  // namespace

// Stores the procedure and the icon under the lower-case name. A structure with too small a
// cbSize, no name or no procedure is refused before the table is touched.
ATOM RegisterClassExW(const WNDCLASSEXW* pClass) {
    if (pClass == nullptr || pClass->cbSize < sizeof(WNDCLASSEXW) || pClass->lpszClassName == nullptr ||
        pClass->lpszClassName[0] == L'\0' || pClass->lpfnWndProc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    const std::wstring name = Lower(pClass->lpszClassName);
    // Names that differ only in case count as the same class, so "Main" after "MAIN" fails and the
    // first registration stays in force.
    if (d.classes.contains(name)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    d.classes[name] = pClass->lpfnWndProc;
    d.classIcons[name] = pClass->hIcon;
    return static_cast<ATOM>(0xC000 + d.classes.size());
}

// Windows already made from the class keep working, because each record holds its own copy of the
// procedure.
BOOL UnregisterClassW(LPCWSTR pszClassName, HINSTANCE /*hInstance*/) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    return d.classes.erase(Lower(pszClassName)) != 0 ? TRUE : FALSE;
}

// Needs a registered class and, if a parent is named, an existing one. The new window starts
// hidden whatever its style, and its procedure receives no message from this call.
HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD /*dwStyle*/, int x,
                     int y, int nWidth, int nHeight, HWND hWndParent, HMENU /*hMenu*/, HINSTANCE /*hInstance*/,
                     LPVOID /*lpParam*/) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    const auto it = d.classes.find(Lower(pszClassName));
    if (it == d.classes.end()) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    if (hWndParent != nullptr && !d.windows.contains(ValueOf(hWndParent))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    WindowRecord w;
    w.className = pszClassName;
    w.windowName = pszWindowName != nullptr ? pszWindowName : L"";
    w.proc = it->second;
    // Position and size become edges: x = 10 with a width of 100 gives left 10 and right 110. For
    // a child these are relative to the parent, which is how ChildWindowFromPointEx reads them.
    w.rect = RECT{x, y, x + nWidth, y + nHeight};
    w.visible = false;
    w.exStyle = dwExStyle;
    w.parent = hWndParent;
    // The calling process and thread become the owners, which later decides who is sent display
    // changes and what ResetDisplay keeps.
    w.processId = GetCurrentProcessId();
    w.threadId = GetCurrentThreadId();
    return NewWindowLocked(d, std::move(w));
}

BOOL DestroyWindow(HWND hWnd) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    if (d.windows.erase(ValueOf(hWnd)) == 0) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    for (auto it = d.windows.begin(); it != d.windows.end();)
        it = it->second.parent == hWnd ? d.windows.erase(it) : std::next(it);
    return TRUE;
}

BOOL IsWindow(HWND hWnd) {
    // The desktop has no record in the table, so it has to be recognised before the lookup.
    if (hWnd != nullptr && hWnd == GetDesktopWindow()) return TRUE;
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    return d.windows.contains(ValueOf(hWnd)) ? TRUE : FALSE;
}

// Only GWL_EXSTYLE is kept. 0 can mean an unknown window, another index or a style without bits;
// only the unknown window sets the last error.
LONG GetWindowLongW(HWND hWnd, int nIndex) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    const auto it = d.windows.find(ValueOf(hWnd));
    if (it == d.windows.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return nIndex == GWL_EXSTYLE ? static_cast<LONG>(it->second.exStyle) : 0;
}

int GetWindowTextW(HWND hWnd, LPWSTR pszText, int nMaxCount) {
    if (pszText == nullptr || nMaxCount <= 0) return 0;
    // Cleared before the lookup, so an unknown window leaves an empty string rather than the
    // buffer's old content.
    pszText[0] = L'\0';
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    const auto it = d.windows.find(ValueOf(hWnd));
    if (it == d.windows.end()) return 0;
    const std::wstring& title = it->second.windowName;
    // One place is held back for the terminator: with nMaxCount 5, a ten-letter title yields four
    // letters and the return value 4.
    const std::size_t n = std::min<std::size_t>(title.size(), static_cast<std::size_t>(nMaxCount - 1));
    title.copy(pszText, n);
    pszText[n] = L'\0';
    return static_cast<int>(n);
}

namespace win::detail {

// Swaps the flag under one lock, so the earlier visibility reported belongs to exactly this
// change. On false, *pbWasVisible is not written.
bool ShowCreatedWindow(HWND hWnd, bool bVisible, BOOL* pbWasVisible) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = d.windows.find(ValueOf(hWnd));
    if (it == d.windows.end()) return false;
    *pbWasVisible = it->second.visible ? TRUE : FALSE;
    it->second.visible = bVisible;
    return true;
}

}  // namespace win::detail

// Looks at the window's own flag alone; a hidden parent makes no difference.
BOOL IsWindowVisible(HWND hWnd) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = d.windows.find(ValueOf(hWnd));
    return it != d.windows.end() && it->second.visible ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    // Logged before the handle is checked, so failed calls show up in WindowPosCalls too.
    d.posCalls.push_back({hWnd, hWndInsertAfter, uFlags});
    auto it = d.windows.find(ValueOf(hWnd));
    if (it == d.windows.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // HWND_TOPMOST is the one insert position that changes the stacking; with any other value the
    // window keeps its z.
    if ((uFlags & SWP_NOZORDER) == 0 && hWndInsertAfter == HWND_TOPMOST) {
        it->second.z = ++d.nextZ;
        it->second.topmost = true;
    }
    RECT& rc = it->second.rect;
    // Width and height are worked out before left and top change, since they are derived from the
    // old edges. Moving (10, 10, 110, 60) to (200, 300) with SWP_NOSIZE keeps 100 by 50 and ends
    // at (200, 300, 300, 350).
    const LONG w = (uFlags & SWP_NOSIZE) != 0 ? rc.right - rc.left : cx;
    const LONG h = (uFlags & SWP_NOSIZE) != 0 ? rc.bottom - rc.top : cy;
    if ((uFlags & SWP_NOMOVE) == 0) {
        rc.left = x;
        rc.top = y;
    }
    rc.right = rc.left + w;
    rc.bottom = rc.top + h;
    return TRUE;
}

// Goes through SetWindowPos, so it appears in the call log as well. SWP_NOZORDER makes the null
// insert position irrelevant.
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL /*bRepaint*/) {
    return SetWindowPos(hWnd, nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL GetWindowRect(HWND hWnd, RECT* pRect) {
    if (pRect == nullptr) return FALSE;
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = d.windows.find(ValueOf(hWnd));
    if (it == d.windows.end()) return FALSE;
    *pRect = it->second.rect;
    return TRUE;
}

// Answers for the desktop or null only. Framework windows are passed over here, whereas GetWindow
// does step onto them.
HWND GetTopWindow(HWND hWnd) {
    if (hWnd != nullptr && hWnd != GetDesktopWindow()) return nullptr;
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    const std::vector<HWND> order = TopLevelLocked(d, false);
    return order.empty() ? nullptr : order.back();
}

BOOL BringWindowToTop(HWND hWnd) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = d.windows.find(ValueOf(hWnd));
    if (it == d.windows.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    it->second.z = ++d.nextZ;
    return TRUE;
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
    if (uCmd != GW_HWNDNEXT && uCmd != GW_HWNDPREV) return nullptr;
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    const auto it = d.windows.find(ValueOf(hWnd));
    // Child windows are turned away because the list below holds top-level windows only; this
    // check is also what guarantees that the search finds hWnd.
    if (it == d.windows.end() || it->second.parent != nullptr) return nullptr;
    const std::vector<HWND> order = ZOrderLocked(d, true);
    const auto at = std::find(order.begin(), order.end(), hWnd);
    // The list runs from the bottom up, so the previous window, the one above, is one place
    // further on, and the next window is one place back. Either end gives null.
    if (uCmd == GW_HWNDPREV) return at + 1 != order.end() ? *(at + 1) : nullptr;
    return at != order.begin() ? *(at - 1) : nullptr;
}

// Handles the two icon messages and answers 0 to the rest. Both return the icon held before the
// call, so WM_SETICON hands back the one it replaces.
LRESULT DefWindowProcW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != WM_GETICON && uMsg != WM_SETICON) return 0;
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = d.windows.find(ValueOf(hWnd));
    if (it == d.windows.end()) return 0;
    // Any wParam other than ICON_BIG addresses the small icon.
    HICON& icon = wParam == ICON_BIG ? it->second.bigIcon : it->second.smallIcon;
    const HICON before = icon;
    if (uMsg == WM_SETICON) icon = reinterpret_cast<HICON>(lParam);
    return reinterpret_cast<LRESULT>(before);
}

ULONG_PTR GetClassLongPtrW(HWND hWnd, int nIndex) {
    if (nIndex != GCLP_HICON) return 0;
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = d.windows.find(ValueOf(hWnd));
    if (it == d.windows.end()) return 0;
    // An icon set for this window alone goes before the one registered with its class.
    if (it->second.classIcon != nullptr) return reinterpret_cast<ULONG_PTR>(it->second.classIcon);
    auto cls = d.classIcons.find(Lower(it->second.className.c_str()));
    return cls != d.classIcons.end() ? reinterpret_cast<ULONG_PTR>(cls->second) : 0;
}

// Runs the procedure directly on the calling thread and returns its answer; nothing is queued. An
// unknown window gives 0.
LRESULT SendMessageW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    {
        Display& d = TheDisplay();
        std::lock_guard<std::mutex> lock(d.mu);
        auto it = d.windows.find(ValueOf(hWnd));
        if (it == d.windows.end()) return 0;
        // Only the pointer is taken under the lock. A procedure will often call DefWindowProcW or
        // SetWindowPos, which lock the same mutex, so calling it from inside this block would
        // deadlock.
        proc = it->second.proc;
    }
    if (proc != nullptr) return proc(hWnd, uMsg, wParam, lParam);
    // A window of another process answers only for its icons.
    return uMsg == WM_GETICON ? DefWindowProcW(hWnd, uMsg, wParam, lParam) : 0;
}

// Null for either argument matches everything. Class names are compared without case, titles
// exactly.
HWND FindWindowW(LPCWSTR pszClassName, LPCWSTR pszWindowName) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    const std::wstring cls = Lower(pszClassName);
    // The map is ordered by handle value, so of several matches the oldest window is returned, not
    // the topmost.
    for (const auto& [value, w] : d.windows) {
        if (w.parent != nullptr || w.framework) continue;
        if (pszClassName != nullptr && Lower(w.className.c_str()) != cls) continue;
        if (pszWindowName != nullptr && w.windowName != pszWindowName) continue;
        return WindowOf(value);
    }
    return nullptr;
}

// Finds the highest child under a point, or hWndParent itself when no child qualifies. A point
// outside the parent, or off every monitor for the desktop, gives null.
HWND ChildWindowFromPointEx(HWND hWndParent, POINT pt, UINT uFlags) {
    const bool bDesktop = hWndParent == GetDesktopWindow();
    std::vector<std::pair<unsigned long long, HWND>> candidates;
    {
        Display& d = TheDisplay();
        std::lock_guard<std::mutex> lock(d.mu);
        // Top-level windows are stored with a null parent, so the desktop's children are looked up
        // under null.
        const HWND hChildrenOf = bDesktop ? nullptr : hWndParent;
        if (bDesktop) {
            bool bOnMonitor = false;
            for (const Monitor& m : d.monitors) bOnMonitor = bOnMonitor || Contains(m.rcMonitor, pt);
            if (!bOnMonitor) return nullptr;
        } else {
            const auto parent = d.windows.find(ValueOf(hWndParent));
            if (parent == d.windows.end()) return nullptr;
            const RECT& rc = parent->second.rect;
            // The point is relative to the parent, so the parent's rectangle is moved to the
            // origin first: (100, 100, 500, 400) is tested as (0, 0, 400, 300).
            if (!Contains(RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top}, pt)) return nullptr;
        }
        for (const auto& [value, w] : d.windows) {
            if (w.parent != hChildrenOf || !Contains(w.rect, pt)) continue;
            if ((uFlags & CWP_SKIPINVISIBLE) != 0 && !w.visible) continue;
            candidates.emplace_back(w.z, WindowOf(value));
        }
    }
    // Highest z first, so the loop below can stop at the first window that passes.
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Minimised and enabled are kept apart from the records (win/Window.h).
    for (const auto& [z, hWnd] : candidates) {
        // Minimised windows are skipped whatever the flags say, while disabled ones are skipped
        // only on request.
        if (IsIconic(hWnd)) continue;
        if ((uFlags & CWP_SKIPDISABLED) != 0 && !IsWindowEnabled(hWnd)) continue;
        return hWnd;
    }
    return hWndParent;
}

DWORD GetWindowThreadProcessId(HWND hWnd, DWORD* pdwProcessId) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = d.windows.find(ValueOf(hWnd));
    if (it == d.windows.end()) {
        // Clears the output for an unknown window, so a caller that ignores the return value does
        // not read an old process id.
        if (pdwProcessId != nullptr) *pdwProcessId = 0;
        return 0;
    }
    if (pdwProcessId != nullptr) *pdwProcessId = it->second.processId;
    return it->second.threadId;
}

// Calls back once for each monitor in list order. A callback that returns FALSE ends the walk, yet
// the result is still TRUE; FALSE is kept for a missing callback or the failure switch.
BOOL EnumDisplayMonitors(HDC hdc, const RECT* prcClip, MONITORENUMPROC pfnEnum, LPARAM dwData) {
    if (pfnEnum == nullptr) return FALSE;
    std::vector<Monitor> monitors;
    {
        Display& d = TheDisplay();
        std::lock_guard<std::mutex> lock(d.mu);
        if (d.enumFails) return FALSE;
        // Working on a copy lets the callback call GetMonitorInfoW, or even change the monitors,
        // without blocking or disturbing this loop.
        monitors = d.monitors;
    }
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        RECT rc = monitors[i].rcMonitor;
        // A monitor that merely touches the clip rectangle is left out. One that overlaps it is
        // reported with its full rectangle, not the clipped part.
        if (prcClip != nullptr && Overlap(rc, *prcClip) == 0) continue;
        if (!pfnEnum(MonitorAt(i), hdc, &rc, dwData)) break;
    }
    return TRUE;
}

// The caller must fill in cbSize first. Since handles stand for places, one kept from a longer
// monitor list fails here once the list is shorter.
BOOL GetMonitorInfoW(HMONITOR hMonitor, MONITORINFO* pInfo) {
    if (pInfo == nullptr || pInfo->cbSize < sizeof(MONITORINFO)) return FALSE;
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    const auto index = IndexOfMonitor(hMonitor, d.monitors.size());
    if (!index) return FALSE;
    pInfo->rcMonitor = d.monitors[*index].rcMonitor;
    pInfo->rcWork = d.monitors[*index].rcWork;
    pInfo->dwFlags = PrimaryIndexLocked(d) == index ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

HMONITOR MonitorFromWindow(HWND hWnd, DWORD dwFlags) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = hWnd != nullptr ? d.windows.find(ValueOf(hWnd)) : d.windows.end();
    // Without a usable window there is no nearest monitor, so only MONITOR_DEFAULTTOPRIMARY can
    // produce a handle.
    if (it == d.windows.end() || it->second.framework) return ByFlagsLocked(d, std::nullopt, dwFlags);
    bool onOne = false;
    const auto index = MonitorOfRectLocked(d, it->second.rect, &onOne);
    // Real overlap settles it, and dwFlags plays no part.
    if (onOne) return MonitorAt(*index);
    return ByFlagsLocked(d, index, dwFlags);
}

HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    for (std::size_t i = 0; i < d.monitors.size(); ++i)
        if (Contains(d.monitors[i].rcMonitor, pt)) return MonitorAt(i);
    // Reached only when the point lies on no monitor, so the flags decide between the nearest, the
    // primary and null.
    return ByFlagsLocked(d, NearestLocked(d, pt), dwFlags);
}

int GetSystemMetrics(int nIndex) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    if (nIndex == SM_CMONITORS) return static_cast<int>(d.monitors.size());
    if (nIndex == SM_CXICON || nIndex == SM_CYICON) return 32;
    if (nIndex != SM_CXSCREEN && nIndex != SM_CYSCREEN) return 0;
    // Screen width and height are those of the primary monitor, not of all monitors together; with
    // no monitors they are 0.
    const auto primary = PrimaryIndexLocked(d);
    if (!primary) return 0;
    const RECT& rc = d.monitors[*primary].rcMonitor;
    return nIndex == SM_CXSCREEN ? rc.right - rc.left : rc.bottom - rc.top;
}


BOOL SystemParametersInfoW(UINT uiAction, UINT uiParam, void* pvParam, UINT /*fWinIni*/) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    switch (uiAction) {
        // The setter takes its value from uiParam and ignores pvParam, while the getters write
        // through pvParam and refuse null.
        case SPI_SETDRAGFULLWINDOWS: d.params.dragFullWindows = uiParam != 0 ? TRUE : FALSE; return TRUE;
        case SPI_GETDRAGFULLWINDOWS:
            if (pvParam == nullptr) return FALSE;
            *static_cast<BOOL*>(pvParam) = d.params.dragFullWindows;
            return TRUE;
        case SPI_GETSCREENSAVEACTIVE:
            if (pvParam == nullptr) return FALSE;
            *static_cast<BOOL*>(pvParam) = d.params.screenSaverActive;
            return TRUE;
        case SPI_GETSCREENSAVETIMEOUT:
            if (pvParam == nullptr) return FALSE;
            *static_cast<UINT*>(pvParam) = d.params.screenSaverTimeout;
            return TRUE;
        // Leaves the switch to be answered below, where a set rectangle goes before the primary
        // monitor's.
        case SPI_GETWORKAREA: break;
        default: return FALSE;
    }
    if (pvParam == nullptr || d.systemWorkAreaFails) return FALSE;
    RECT rc{};
    if (d.systemWorkArea) {
        rc = *d.systemWorkArea;
    } else {
        const auto primary = PrimaryIndexLocked(d);
        if (!primary) return FALSE;
        rc = d.monitors[*primary].rcWork;
    }
    *static_cast<RECT*>(pvParam) = rc;
    return TRUE;
}

namespace win::detail {

bool PerMonitorDpiSupported() {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    return d.perMonitorDpi;
}

// Scales a point about the corner of the monitor the window lies on, even if the point itself is
// on another one. It returns FALSE and leaves the point alone for an unknown window or when there
// are no monitors.
BOOL LogicalToPhysicalPointForPerMonitorDPI(HWND hWnd, POINT* pPoint) {
    if (pPoint == nullptr) return FALSE;
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = d.windows.find(ValueOf(hWnd));
    if (it == d.windows.end()) return FALSE;
    const auto index = MonitorOfRectLocked(d, it->second.rect, nullptr);
    if (!index) return FALSE;
    const Monitor& m = d.monitors[*index];
    const LONG ox = m.rcMonitor.left, oy = m.rcMonitor.top;
    // The offset from the corner is scaled, not the whole coordinate. With a left edge of 1920 and
    // a scale of 1.5, x = 2020 becomes 1920 + 100 * 1.5 = 2070.
    pPoint->x = ox + static_cast<LONG>(std::lround((pPoint->x - ox) * m.dScale));
    pPoint->y = oy + static_cast<LONG>(std::lround((pPoint->y - oy) * m.dScale));
    return TRUE;
}

namespace {
// The thread's context as its value; a thread starts unaware (-1).
thread_local LONG_PTR t_dpiContext = -1;
}  // namespace

// Returns the context it replaces, so a caller can put it back afterwards: the first call on a
// thread gives -1, the next one what the first call set. Null changes nothing. The value is per
// thread, so no lock is needed.
DPI_AWARENESS_CONTEXT SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) {
    if (context == nullptr) return nullptr;
    return reinterpret_cast<DPI_AWARENESS_CONTEXT>(std::exchange(t_dpiContext, reinterpret_cast<LONG_PTR>(context)));
}

void DestroyWindowsOfProcess(DWORD dwProcessId) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    std::erase_if(d.windows, [&](const auto& entry) { return entry.second.processId == dwProcessId; });
}

}  // namespace win::detail

namespace win::sim {

// Replaces the list without telling any window; ChangeDisplay adds the message. An empty list is
// accepted, and the lookups then answer with null, 0 or FALSE.
void SetMonitors(std::vector<Monitor> monitors) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    d.monitors = std::move(monitors);
}

std::vector<Monitor> Monitors() {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    return d.monitors;
}

HMONITOR MonitorHandle(std::size_t index) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    return index < d.monitors.size() ? MonitorAt(index) : nullptr;
}

void SetEnumDisplayMonitorsFails(bool fail) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    d.enumFails = fail;
}

void SetSystemWorkArea(std::optional<RECT> rcWork) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    d.systemWorkArea = rcWork;
}

void SetSystemWorkAreaFails(bool fail) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    d.systemWorkAreaFails = fail;
}

void SetPerMonitorDpiSupported(bool supported) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    d.perMonitorDpi = supported;
}

// The targets are fixed before the first message, from the bottom of the z-order up, so a window
// created by a procedure during the round is not told. The count covers windows that were sent the
// message, whatever they answered.
std::size_t SendToTopLevelWindows(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    std::vector<HWND> targets;
    {
        Display& d = TheDisplay();
        std::lock_guard<std::mutex> lock(d.mu);
        targets = TopLevelLocked(d, true);
    }
    std::size_t told = 0;
    for (HWND h : targets) {
        if (!IsWindow(h)) continue;  // a window procedure before may have destroyed it
        SendMessageW(h, uMsg, wParam, lParam);
        ++told;
    }
    return told;
}

// The new monitors are in place before the first message goes out, so a window that asks for
// monitor data while handling it sees the new layout.
std::size_t ChangeDisplay(std::vector<Monitor> monitors) {
    SetMonitors(std::move(monitors));
    return SendToTopLevelWindows(WM_DISPLAYCHANGE, 32, 0);
}

std::vector<WindowInfo> TopLevelWindows() {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    std::vector<WindowInfo> out;
    for (HWND h : TopLevelLocked(d, false)) {
        const WindowRecord& w = d.windows.at(ValueOf(h));
        out.push_back(WindowInfo{h, w.className, w.windowName, w.rect, w.visible, w.processId, w.exStyle});
    }
    return out;
}

// Made without a procedure, so SendMessageW answers for it only on WM_GETICON. Unlike a window
// from CreateWindowExW it is visible at once. The process id is taken as given.
HWND AddForeignWindow(const std::wstring& className, DWORD dwProcessId) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    WindowRecord w;
    w.className = className;
    w.rect = RECT{0, 0, 800, 600};
    w.visible = true;
    w.processId = dwProcessId;
    // Derived so that it differs from the process id: process 400 gets thread 401.
    w.threadId = dwProcessId + 1;
    return NewWindowLocked(d, std::move(w));
}

bool SetWindowTitle(HWND hWnd, const std::wstring& title) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = d.windows.find(ValueOf(hWnd));
    if (it == d.windows.end()) return false;
    it->second.windowName = title;
    return true;
}

// Replaces the whole style; bits to be kept must be passed again.
bool SetWindowExStyle(HWND hWnd, DWORD dwExStyle) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = d.windows.find(ValueOf(hWnd));
    if (it == d.windows.end()) return false;
    it->second.exStyle = dwExStyle;
    return true;
}

// The small icon is not touched. A null hClassIcon makes GetClassLongPtrW fall back to the icon
// registered with the class.
void SetWindowIcons(HWND hWnd, HICON hBig, HICON hClassIcon) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = d.windows.find(ValueOf(hWnd));
    if (it == d.windows.end()) return;
    it->second.bigIcon = hBig;
    it->second.classIcon = hClassIcon;
}

// Starts hidden with an empty rectangle, so no point hits it until SetWindowPos gives it a size.
HWND AddFrameworkWindow() {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    WindowRecord w;
    w.className = L"ZKFrameworkWindow";
    w.framework = true;
    w.processId = GetCurrentProcessId();
    w.threadId = GetCurrentThreadId();
    return NewWindowLocked(d, std::move(w));
}

void SetFrameworkWindowVisible(HWND hWnd, bool visible) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = d.windows.find(ValueOf(hWnd));
    // The framework test keeps an ordinary window's handle from being changed through this path;
    // such a call does nothing.
    if (it != d.windows.end() && it->second.framework) it->second.visible = visible;
}

void RemoveFrameworkWindow(HWND hWnd) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = d.windows.find(ValueOf(hWnd));
    if (it != d.windows.end() && it->second.framework) d.windows.erase(it);
}

bool IsTopmost(HWND hWnd) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    auto it = d.windows.find(ValueOf(hWnd));
    return it != d.windows.end() && it->second.topmost;
}

// Returns a copy of the log, which keeps growing until ResetDisplay clears it.
std::vector<WindowPosCall> WindowPosCalls() {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    return d.posCalls;
}

void SetScreenSaver(bool active, UINT timeoutSeconds) {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    d.params.screenSaverActive = active ? TRUE : FALSE;
    d.params.screenSaverTimeout = timeoutSeconds;
}

bool DragFullWindows() {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    return d.params.dragFullWindows != FALSE;
}

void ResetDisplay() {
    Display& d = TheDisplay();
    std::lock_guard<std::mutex> lock(d.mu);
    d.ResetLocked();
    const DWORD self = GetCurrentProcessId();
    // ResetLocked does not touch windows, so those of other processes are removed here. Framework
    // windows carry this process's id and therefore stay.
    std::erase_if(d.windows, [&](const auto& entry) { return entry.second.processId != self; });
}

std::string RectText(const RECT& rc) {
    return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " + std::to_string(rc.right) + ", " +
           std::to_string(rc.bottom) + ")";
}

}  // namespace win::sim
