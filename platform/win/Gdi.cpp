// Device contexts, the emulated desktop's pixels, bitmaps and icons.
#include "win/Gdi.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "win/DisplaySim.h"
#include "win/GdiSim.h"
#include "win/Module.h"
#include "win/Surface.h"
#include "win/Window.h"
#include "win/WinError.h"

namespace {

using win::surface::Pixels;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    Pixels View() { return Pixels{pixels.data(), width, height, width}; }
};

enum class DcKind { Window, Memory, Surface };

struct DcRecord {
    DcKind kind = DcKind::Memory;
    HWND hWnd = nullptr;                           // a window's DC
    DWORD bitmap = 0;                              // a memory DC's selected bitmap (0: its own 1 x 1)
    Picture own;                                   // a memory DC's stock bitmap
    std::function<bool(Pixels*)> source;           // a surface DC
};

constexpr DWORD kDesktopDc = 0x00050000;
constexpr DWORD kDesktopWindow = 0x00010004;  // below the first monitor handle
constexpr DWORD kWhiteBrush = 0x00050002;     // not a multiple of 4: never a DC handle
constexpr std::uint32_t kDesktopColor = 0xFF3A6EA5u;

struct Gdi {
    std::recursive_mutex mu;
    RECT desktopBounds{};
    Picture desktop;
    std::map<DWORD, DcRecord> dcs;
    DWORD nextDc = kDesktopDc + 4;
    std::map<DWORD, Picture> bitmaps;
    DWORD nextBitmap = 0x00060000;
    std::map<DWORD, Picture> icons;
    DWORD nextIcon = 0x00070000;
    std::map<DWORD, Picture> windowPictures;  // by window handle value
    DWORD getDcError = 0;                      // GetDC fails with it while set
    bool composed = false;                     // desktop reads compose the windows
};

Gdi& TheGdi() {
    static auto* gdi = new Gdi;
    return *gdi;
}

DWORD ValueOf(const void* h) { return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(h)); }
template <typename H>
H HandleOf(DWORD v) {
    return reinterpret_cast<H>(static_cast<ULONG_PTR>(v));
}

RECT VirtualScreen() {
    RECT out{};
    bool first = true;
    for (const auto& m : win::sim::Monitors()) {
        if (first) {
            out = m.rcMonitor;
            first = false;
            continue;
        }
        out.left = std::min(out.left, m.rcMonitor.left);
        out.top = std::min(out.top, m.rcMonitor.top);
        out.right = std::max(out.right, m.rcMonitor.right);
        out.bottom = std::max(out.bottom, m.rcMonitor.bottom);
    }
    return out;
}

// The desktop's pixels cover the monitors' bounds; when the monitors change the desktop keeps
// the pixels both layouts share.
Picture& DesktopLocked(Gdi& g) {
    const RECT bounds = VirtualScreen();
    if (std::memcmp(&bounds, &g.desktopBounds, sizeof(RECT)) == 0 && !g.desktop.pixels.empty()) return g.desktop;
    Picture next;
    next.width = std::max<LONG>(bounds.right - bounds.left, 0);
    next.height = std::max<LONG>(bounds.bottom - bounds.top, 0);
    next.pixels.assign(static_cast<std::size_t>(next.width) * next.height, kDesktopColor);
    for (int y = 0; y < next.height; ++y) {
        for (int x = 0; x < next.width; ++x) {
            const LONG ox = x + bounds.left - g.desktopBounds.left, oy = y + bounds.top - g.desktopBounds.top;
            if (ox >= 0 && oy >= 0 && ox < g.desktop.width && oy < g.desktop.height)
                next.pixels[static_cast<std::size_t>(y) * next.width + x] =
                    g.desktop.pixels[static_cast<std::size_t>(oy) * g.desktop.width + ox];
        }
    }
    g.desktop = std::move(next);
    g.desktopBounds = bounds;
    return g.desktop;
}

std::uint32_t PictureOf(DWORD handle, LONG dx, LONG dy) {
    std::uint32_t h = handle * 2654435761u ^ static_cast<std::uint32_t>(dx) * 40503u ^
                      static_cast<std::uint32_t>(dy) * 2246822519u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return 0xFF000000u | (h & 0x00FFFFFFu);
}

struct Shown {
    DWORD handle;
    RECT rect;
};

// The windows the screen shows, top of the z-order first.
std::vector<Shown> ShownWindows(bool captureLayered) {
    std::vector<Shown> out;
    const auto windows = win::sim::TopLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (!it->bVisible || IsIconic(it->hWnd)) continue;
        if ((it->dwExStyle & WS_EX_LAYERED) != 0 && !captureLayered) continue;
        out.push_back(Shown{ValueOf(it->hWnd), it->rect});
    }
    return out;
}

// The composed pixel at a screen point, `background` being the desktop's own.
std::uint32_t ComposedPixel(const std::vector<Shown>& shown, LONG x, LONG y, std::uint32_t background) {
    for (const Shown& w : shown)
        if (x >= w.rect.left && x < w.rect.right && y >= w.rect.top && y < w.rect.bottom)
            return PictureOf(w.handle, x - w.rect.left, y - w.rect.top);
    return background;
}

// The pixels of a DC and where its (0, 0) lies in them.
bool PixelsLocked(Gdi& g, HDC hdc, Pixels* p, POINT* origin) {
    const DWORD v = ValueOf(hdc);
    if (v == kDesktopDc) {
        *p = DesktopLocked(g).View();
        *origin = POINT{-g.desktopBounds.left, -g.desktopBounds.top};
        return true;
    }
    auto it = g.dcs.find(v);
    if (it == g.dcs.end()) return false;
    DcRecord& dc = it->second;
    switch (dc.kind) {
        case DcKind::Window: {
            RECT rc{};
            if (!GetWindowRect(dc.hWnd, &rc)) return false;
            *p = DesktopLocked(g).View();
            *origin = POINT{rc.left - g.desktopBounds.left, rc.top - g.desktopBounds.top};
            return true;
        }
        case DcKind::Memory: {
            auto bm = dc.bitmap != 0 ? g.bitmaps.find(dc.bitmap) : g.bitmaps.end();
            *p = bm != g.bitmaps.end() ? bm->second.View() : dc.own.View();
            *origin = POINT{0, 0};
            return true;
        }
        case DcKind::Surface:
            *origin = POINT{0, 0};
            return dc.source && dc.source(p) && p->bits != nullptr;
    }
    return false;
}

HDC NewDcLocked(Gdi& g, DcRecord record) {
    const DWORD v = g.nextDc;
    g.nextDc += 4;
    g.dcs.emplace(v, std::move(record));
    return HandleOf<HDC>(v);
}

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

}  // namespace

HWND GetDesktopWindow() { return HandleOf<HWND>(kDesktopWindow); }

HGDIOBJ GetStockObject(int nObject) { return nObject == WHITE_BRUSH ? HandleOf<HGDIOBJ>(kWhiteBrush) : nullptr; }

HDC GetDC(HWND hWnd) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    if (g.getDcError != 0) {
        SetLastError(g.getDcError);
        return nullptr;
    }
    if (hWnd == nullptr || ValueOf(hWnd) == kDesktopWindow) return HandleOf<HDC>(kDesktopDc);
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    DcRecord record;
    record.kind = DcKind::Window;
    record.hWnd = hWnd;
    return NewDcLocked(g, std::move(record));
}

int ReleaseDC(HWND /*hWnd*/, HDC hdc) {
    const DWORD v = ValueOf(hdc);
    if (v == kDesktopDc) return 1;
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    auto it = g.dcs.find(v);
    if (it == g.dcs.end() || it->second.kind != DcKind::Window) return 0;
    g.dcs.erase(it);
    return 1;
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int xSrc, int ySrc, DWORD rop) {
    if ((rop & ~CAPTUREBLT) != SRCCOPY) return Fail(ERROR_INVALID_PARAMETER);
    if (cx < 0 || cy < 0) return Fail(ERROR_INVALID_PARAMETER);
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    Pixels dst{}, src{};
    POINT dstOrigin{}, srcOrigin{};
    if (!PixelsLocked(g, hdc, &dst, &dstOrigin) || !PixelsLocked(g, hdcSrc, &src, &srcOrigin))
        return Fail(ERROR_INVALID_HANDLE);
    const bool screen = g.composed && (ValueOf(hdcSrc) == kDesktopDc || g.dcs.at(ValueOf(hdcSrc)).kind == DcKind::Window);
    const std::vector<Shown> shown = screen ? ShownWindows((rop & CAPTUREBLT) != 0) : std::vector<Shown>{};
    // Read first, so that a copy within one surface sees the pixels as they were.
    std::vector<std::uint32_t> block(static_cast<std::size_t>(cx) * cy, 0xFF000000u);
    for (int j = 0; j < cy; ++j) {
        for (int i = 0; i < cx; ++i) {
            const LONG sx = xSrc + i + srcOrigin.x, sy = ySrc + j + srcOrigin.y;
            if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
            const std::uint32_t own = src.bits[static_cast<std::size_t>(sy) * src.pitch + sx];
            block[static_cast<std::size_t>(j) * cx + i] =
                screen ? ComposedPixel(shown, sx + g.desktopBounds.left, sy + g.desktopBounds.top, own) : own;
        }
    }
    for (int j = 0; j < cy; ++j) {
        for (int i = 0; i < cx; ++i) {
            const LONG dx = x + i + dstOrigin.x, dy = y + j + dstOrigin.y;
            if (dx >= 0 && dy >= 0 && dx < dst.width && dy < dst.height)
                dst.bits[static_cast<std::size_t>(dy) * dst.pitch + dx] = block[static_cast<std::size_t>(j) * cx + i];
        }
    }
    return TRUE;
}

HDC CreateCompatibleDC(HDC /*hdc*/) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    DcRecord record;
    record.kind = DcKind::Memory;
    record.own.width = record.own.height = 1;
    record.own.pixels.assign(1, 0xFF000000u);
    return NewDcLocked(g, std::move(record));
}

BOOL DeleteDC(HDC hdc) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    auto it = g.dcs.find(ValueOf(hdc));
    if (it == g.dcs.end() || it->second.kind != DcKind::Memory) return FALSE;
    g.dcs.erase(it);
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC /*hdc*/, int cx, int cy) {
    if (cx < 1 || cy < 1 || cx > 16384 || cy > 16384) return nullptr;
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    Picture bm;
    bm.width = cx;
    bm.height = cy;
    bm.pixels.assign(static_cast<std::size_t>(cx) * cy, 0xFF000000u);
    const DWORD v = g.nextBitmap;
    g.nextBitmap += 4;
    g.bitmaps.emplace(v, std::move(bm));
    return HandleOf<HBITMAP>(v);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    auto it = g.dcs.find(ValueOf(hdc));
    const DWORD bm = ValueOf(h);
    if (it == g.dcs.end() || it->second.kind != DcKind::Memory || g.bitmaps.count(bm) == 0) return nullptr;
    const DWORD before = it->second.bitmap;
    it->second.bitmap = bm;
    // The stock bitmap of the DC answers as a handle of its own value.
    return HandleOf<HGDIOBJ>(before != 0 ? before : ValueOf(hdc) | 0x1);
}

BOOL DeleteObject(HGDIOBJ h) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    const DWORD v = ValueOf(h);
    if (g.bitmaps.erase(v) == 0) return FALSE;
    for (auto& [value, dc] : g.dcs)
        if (dc.bitmap == v) dc.bitmap = 0;
    return TRUE;
}

int GetObjectW(HGDIOBJ h, int cbBuffer, void* pv) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    auto it = g.bitmaps.find(ValueOf(h));
    if (it == g.bitmaps.end()) return 0;
    if (pv == nullptr) return static_cast<int>(sizeof(BITMAP));
    if (cbBuffer < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP bm{};
    bm.bmWidth = it->second.width;
    bm.bmHeight = it->second.height;
    bm.bmWidthBytes = it->second.width * 4;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = 32;
    std::memcpy(pv, &bm, sizeof bm);
    return static_cast<int>(sizeof bm);
}

LONG GetBitmapBits(HBITMAP hBitmap, LONG cb, void* pvBits) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    auto it = g.bitmaps.find(ValueOf(hBitmap));
    if (it == g.bitmaps.end() || pvBits == nullptr || cb <= 0) return 0;
    const LONG n = std::min<LONG>(cb, static_cast<LONG>(it->second.pixels.size() * 4));
    std::memcpy(pvBits, it->second.pixels.data(), static_cast<std::size_t>(n));
    return n;
}

BOOL PrintWindow(HWND hWnd, HDC hdcBlt, UINT /*nFlags*/) {
    RECT rc{};
    if (!GetWindowRect(hWnd, &rc)) return FALSE;
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    auto pic = g.windowPictures.find(ValueOf(hWnd));
    if (pic == g.windowPictures.end() && g.composed) {
        Pixels dst{};
        POINT origin{};
        if (!PixelsLocked(g, hdcBlt, &dst, &origin)) return FALSE;
        for (LONG y = 0; y < rc.bottom - rc.top; ++y)
            for (LONG x = 0; x < rc.right - rc.left; ++x) {
                const LONG dx = x + origin.x, dy = y + origin.y;
                if (dx >= 0 && dy >= 0 && dx < dst.width && dy < dst.height)
                    dst.bits[static_cast<std::size_t>(dy) * dst.pitch + dx] = PictureOf(ValueOf(hWnd), x, y);
            }
        return TRUE;
    }
    if (pic == g.windowPictures.end()) {
        HDC window = GetDC(hWnd);
        const BOOL ok = BitBlt(hdcBlt, 0, 0, rc.right - rc.left, rc.bottom - rc.top, window, 0, 0, SRCCOPY);
        ReleaseDC(hWnd, window);
        return ok;
    }
    Pixels dst{};
    POINT origin{};
    if (!PixelsLocked(g, hdcBlt, &dst, &origin)) return FALSE;
    const Picture& src = pic->second;
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            const LONG dx = x + origin.x, dy = y + origin.y;
            if (dx >= 0 && dy >= 0 && dx < dst.width && dy < dst.height)
                dst.bits[static_cast<std::size_t>(dy) * dst.pitch + dx] = src.pixels[static_cast<std::size_t>(y) * src.width + x];
        }
    return TRUE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON hIcon, int cx, int cy, UINT /*istepIfAniCur*/, HBRUSH /*hbr*/,
                UINT diFlags) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    auto it = g.icons.find(ValueOf(hIcon));
    if (it == g.icons.end() || (diFlags & DI_NORMAL) == 0) return FALSE;
    const Picture& icon = it->second;
    if (cx == 0) cx = icon.width;
    if (cy == 0) cy = icon.height;
    Pixels dst{};
    POINT origin{};
    if (!PixelsLocked(g, hdc, &dst, &origin)) return FALSE;
    for (int j = 0; j < cy; ++j) {
        for (int i = 0; i < cx; ++i) {
            const LONG dx = x + i + origin.x, dy = y + j + origin.y;
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            const int sx = static_cast<int>(static_cast<long long>(i) * icon.width / cx);
            const int sy = static_cast<int>(static_cast<long long>(j) * icon.height / cy);
            std::uint32_t& out = dst.bits[static_cast<std::size_t>(dy) * dst.pitch + dx];
            out = win::surface::Over(out, icon.pixels[static_cast<std::size_t>(sy) * icon.width + sx]);
        }
    }
    return TRUE;
}

BOOL DestroyIcon(HICON hIcon) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    return g.icons.erase(ValueOf(hIcon)) != 0 ? TRUE : FALSE;
}

namespace win::surface {

std::uint32_t Over(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t sa = src >> 24;
    if (sa == 0) return dst;
    if (sa == 255) return src;
    const std::uint32_t da = dst >> 24;
    const std::uint32_t outA = sa * 255 + da * (255 - sa);  // alpha times 255
    std::uint32_t out = ((outA + 127) / 255) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t sc = (src >> shift) & 0xFF;
        const std::uint32_t dc = (dst >> shift) & 0xFF;
        const std::uint32_t c = (sc * sa * 255 + dc * da * (255 - sa) + outA / 2) / outA;
        out |= std::min<std::uint32_t>(c, 255) << shift;
    }
    return out;
}

HDC CreateSurfaceDC(std::function<bool(Pixels*)> source) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    DcRecord record;
    record.kind = DcKind::Surface;
    record.source = std::move(source);
    return NewDcLocked(g, std::move(record));
}

void DeleteSurfaceDC(HDC hdc) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    auto it = g.dcs.find(ValueOf(hdc));
    if (it != g.dcs.end() && it->second.kind == DcKind::Surface) g.dcs.erase(it);
}

bool PixelsOf(HDC hdc, Pixels* pPixels, POINT* pOrigin) {
    if (pPixels == nullptr || pOrigin == nullptr) return false;
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    return PixelsLocked(g, hdc, pPixels, pOrigin);
}

}  // namespace win::surface

namespace win::sim {

void FillDesktop(const RECT& rc, DWORD dwArgb) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    Picture& d = DesktopLocked(g);
    for (LONG y = std::max(rc.top, g.desktopBounds.top); y < std::min(rc.bottom, g.desktopBounds.bottom); ++y)
        for (LONG x = std::max(rc.left, g.desktopBounds.left); x < std::min(rc.right, g.desktopBounds.right); ++x)
            d.pixels[static_cast<std::size_t>(y - g.desktopBounds.top) * d.width + (x - g.desktopBounds.left)] = dwArgb;
}

void SetDesktopPixel(LONG x, LONG y, DWORD dwArgb) { FillDesktop(RECT{x, y, x + 1, y + 1}, dwArgb); }

void ClearDesktop(const RECT& rc) { FillDesktop(rc, kDesktopColor); }

DWORD DesktopPixel(LONG x, LONG y) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    Picture& d = DesktopLocked(g);
    const LONG dx = x - g.desktopBounds.left, dy = y - g.desktopBounds.top;
    if (dx < 0 || dy < 0 || dx >= d.width || dy >= d.height) return 0;
    return d.pixels[static_cast<std::size_t>(dy) * d.width + dx];
}

void ResetDesktop() {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    g.desktop = Picture{};
    g.desktopBounds = RECT{};
    g.windowPictures.clear();
    g.getDcError = 0;
    g.composed = false;
}

void SetDesktopComposed(bool composed) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    g.composed = composed;
}

DWORD WindowPicturePixel(HWND hWnd, LONG dx, LONG dy) { return PictureOf(ValueOf(hWnd), dx, dy); }

DWORD ExpectedScreenPixel(LONG x, LONG y, bool bCaptureLayered) {
    const DWORD background = DesktopPixel(x, y);
    if (background == 0) return 0;
    return ComposedPixel(ShownWindows(bCaptureLayered), x, y, background);
}

void SetGetDCFails(DWORD dwError) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    g.getDcError = dwError;
}

void SetWindowPicture(HWND hWnd, int cx, int cy, const std::vector<DWORD>& pixels) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    if (cx < 1 || cy < 1 || pixels.size() != static_cast<std::size_t>(cx) * cy) {
        g.windowPictures.erase(ValueOf(hWnd));
        return;
    }
    Picture pic;
    pic.width = cx;
    pic.height = cy;
    pic.pixels.assign(pixels.begin(), pixels.end());
    g.windowPictures[ValueOf(hWnd)] = std::move(pic);
}

HICON CreateIconFromPixels(int cx, int cy, const std::vector<DWORD>& pixels) {
    if (cx < 1 || cy < 1 || pixels.size() != static_cast<std::size_t>(cx) * cy) return nullptr;
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    Picture pic;
    pic.width = cx;
    pic.height = cy;
    pic.pixels.assign(pixels.begin(), pixels.end());
    const DWORD v = g.nextIcon;
    g.nextIcon += 4;
    g.icons.emplace(v, std::move(pic));
    return HandleOf<HICON>(v);
}

std::vector<DWORD> BitmapPixels(HBITMAP hBitmap) {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    auto it = g.bitmaps.find(ValueOf(hBitmap));
    if (it == g.bitmaps.end()) return {};
    return std::vector<DWORD>(it->second.pixels.begin(), it->second.pixels.end());
}

std::size_t LiveGdiObjects() {
    Gdi& g = TheGdi();
    std::lock_guard<std::recursive_mutex> lock(g.mu);
    std::size_t n = g.bitmaps.size();
    for (const auto& [value, dc] : g.dcs)
        if (dc.kind != DcKind::Surface) ++n;
    return n;
}

}  // namespace win::sim
