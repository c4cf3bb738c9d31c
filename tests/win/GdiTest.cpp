// Device contexts of the desktop, windows and memory, copies between them, bitmaps, icons.
#include <gtest/gtest.h>

#include <vector>

#include "win/DisplaySim.h"
#include "win/Gdi.h"
#include "win/GdiSim.h"
#include "win/Module.h"
#include "win/WinError.h"

namespace {

constexpr DWORD kPlain = 0xFF3A6EA5u;

LRESULT Quiet(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) { return DefWindowProcW(hWnd, uMsg, wParam, lParam); }

class GdiTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::sim::ResetDisplay();
        win::sim::ResetDesktop();
        objects = win::sim::LiveGdiObjects();
    }
    void TearDown() override {
        if (hWnd != nullptr) DestroyWindow(hWnd);
        win::sim::ResetDisplay();
        win::sim::ResetDesktop();
        EXPECT_EQ(win::sim::LiveGdiObjects(), objects) << "a DC or bitmap leaked";
    }
    HWND MakeWindow(int x, int y, int cx, int cy) {
        static bool registered = false;
        if (!registered) {
            WNDCLASSEXW cls{};
            cls.cbSize = sizeof cls;
            cls.lpfnWndProc = Quiet;
            cls.lpszClassName = L"FolioGdiTest";
            RegisterClassExW(&cls);
            registered = true;
        }
        hWnd = CreateWindowExW(0, L"FolioGdiTest", L"gdi", 0, x, y, cx, cy, nullptr, nullptr, nullptr, nullptr);
        return hWnd;
    }
    // A memory DC with a fresh bitmap selected; both deleted by Drop.
    HDC MemoryDC(int cx, int cy, HBITMAP* pBitmap) {
        HDC dc = CreateCompatibleDC(nullptr);
        *pBitmap = CreateCompatibleBitmap(dc, cx, cy);
        SelectObject(dc, *pBitmap);
        return dc;
    }
    static void Drop(HDC dc, HBITMAP bm) {
        DeleteDC(dc);
        DeleteObject(bm);
    }
    std::size_t objects = 0;
    HWND hWnd = nullptr;
};

TEST_F(GdiTest, TheDesktopCoversEveryMonitorAndKeepsItsPixelsAcrossAChange) {
    EXPECT_EQ(win::sim::DesktopPixel(0, 0), kPlain);
    EXPECT_EQ(win::sim::DesktopPixel(1920, 0), 0u) << "off the only monitor";
    win::sim::SetDesktopPixel(10, 10, 0xFF112233u);
    win::sim::SetMonitors({win::sim::Monitor{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1.0},
                           win::sim::Monitor{{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, 1.0}});
    EXPECT_EQ(win::sim::DesktopPixel(10, 10), 0xFF112233u);
    EXPECT_EQ(win::sim::DesktopPixel(-1280, 5), kPlain);

    HDC screen = GetDC(GetDesktopWindow());
    EXPECT_EQ(screen, GetDC(nullptr)) << "one desktop DC";
    HBITMAP bm = nullptr;
    HDC mem = MemoryDC(2, 1, &bm);
    win::sim::SetDesktopPixel(-1, 0, 0xFF000001u);
    ASSERT_TRUE(BitBlt(mem, 0, 0, 2, 1, screen, -1, 0, SRCCOPY));
    EXPECT_EQ(win::sim::BitmapPixels(bm), (std::vector<DWORD>{0xFF000001u, kPlain})) << "screen coordinates";
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    Drop(mem, bm);
}

TEST_F(GdiTest, BitBltClipsAndPaintsBlackOffTheDesktop) {
    HDC screen = GetDC(nullptr);
    HBITMAP bm = nullptr;
    HDC mem = MemoryDC(3, 2, &bm);
    // Row 0 from (1918, 1079): two desktop pixels, then off the desktop; row 1 all off.
    ASSERT_TRUE(BitBlt(mem, 0, 0, 3, 2, screen, 1918, 1079, SRCCOPY | CAPTUREBLT));
    EXPECT_EQ(win::sim::BitmapPixels(bm),
              (std::vector<DWORD>{kPlain, kPlain, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u}));
    // A target beyond the bitmap takes what fits.
    win::sim::SetDesktopPixel(0, 0, 0xFF0000FFu);
    ASSERT_TRUE(BitBlt(mem, 2, 1, 5, 5, screen, 0, 0, SRCCOPY));
    EXPECT_EQ(win::sim::BitmapPixels(bm)[5], 0xFF0000FFu);
    Drop(mem, bm);
    ReleaseDC(nullptr, screen);
}

TEST_F(GdiTest, BitBltRefusesWhatItDoesNotKnow) {
    HDC screen = GetDC(nullptr);
    HBITMAP bm = nullptr;
    HDC mem = MemoryDC(1, 1, &bm);
    SetLastError(0);
    EXPECT_FALSE(BitBlt(mem, 0, 0, 1, 1, screen, 0, 0, 0x00EE0086 /* SRCPAINT */));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    HDC gone = CreateCompatibleDC(nullptr);
    DeleteDC(gone);
    SetLastError(0);
    EXPECT_FALSE(BitBlt(gone, 0, 0, 1, 1, screen, 0, 0, SRCCOPY));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    Drop(mem, bm);
    ReleaseDC(nullptr, screen);
}

TEST_F(GdiTest, AWindowDCShowsTheDesktopFromTheWindowCornerAndGetDCCanFail) {
    MakeWindow(200, 100, 50, 40);
    win::sim::SetDesktopPixel(201, 102, 0xFFABCDEFu);
    HDC dc = GetDC(hWnd);
    ASSERT_NE(dc, nullptr);
    HBITMAP bm = nullptr;
    HDC mem = MemoryDC(1, 1, &bm);
    ASSERT_TRUE(BitBlt(mem, 0, 0, 1, 1, dc, 1, 2, SRCCOPY));
    EXPECT_EQ(win::sim::BitmapPixels(bm)[0], 0xFFABCDEFu);
    EXPECT_EQ(ReleaseDC(hWnd, dc), 1);
    EXPECT_EQ(ReleaseDC(hWnd, dc), 0) << "given back already";
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(0x7FFF0000)), nullptr) << "no such window";
    win::sim::SetGetDCFails(ERROR_ACCESS_DENIED);
    SetLastError(0);
    EXPECT_EQ(GetDC(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    win::sim::SetGetDCFails(0);
    HDC screen = GetDC(nullptr);
    EXPECT_NE(screen, nullptr) << "works again";
    ReleaseDC(nullptr, screen);
    Drop(mem, bm);
}

TEST_F(GdiTest, PrintWindowDrawsTheWindowsOwnPictureElseTheScreenUnderIt) {
    MakeWindow(10, 10, 2, 1);
    HBITMAP bm = nullptr;
    HDC mem = MemoryDC(2, 1, &bm);
    ASSERT_TRUE(PrintWindow(hWnd, mem, 0));
    EXPECT_EQ(win::sim::BitmapPixels(bm), (std::vector<DWORD>{kPlain, kPlain}));
    win::sim::SetWindowPicture(hWnd, 2, 1, {0xFF000011u, 0xFF000022u});
    ASSERT_TRUE(PrintWindow(hWnd, mem, 0));
    EXPECT_EQ(win::sim::BitmapPixels(bm), (std::vector<DWORD>{0xFF000011u, 0xFF000022u}));
    EXPECT_FALSE(PrintWindow(nullptr, mem, 0));
    Drop(mem, bm);
}

TEST_F(GdiTest, ABitmapDescribesItselfAndHandsOutItsBits) {
    HBITMAP bm = CreateCompatibleBitmap(nullptr, 3, 2);
    ASSERT_NE(bm, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectW(bm, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(info.bmWidthBytes, 12);
    EXPECT_EQ(info.bmBitsPixel, 32);
    std::vector<DWORD> bits(6, 0x12345678u);
    EXPECT_EQ(GetBitmapBits(bm, 8, bits.data()), 8) << "no more than asked";
    EXPECT_EQ(bits[1], 0xFF000000u);
    EXPECT_EQ(bits[2], 0x12345678u);
    EXPECT_EQ(GetObjectW(bm, 4, &info), 0) << "a buffer too small";
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 2), nullptr);
    EXPECT_TRUE(DeleteObject(bm));
    EXPECT_FALSE(DeleteObject(bm));
}

TEST_F(GdiTest, DrawIconExStretchesAndBlendsTheIcon) {
    HICON icon = win::sim::CreateIconFromPixels(1, 2, {0xFFFF0000u, 0x00000000u});
    ASSERT_NE(icon, nullptr);
    HBITMAP bm = nullptr;
    HDC mem = MemoryDC(2, 4, &bm);
    ASSERT_TRUE(DrawIconEx(mem, 0, 0, icon, 2, 4, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(win::sim::BitmapPixels(bm),
              (std::vector<DWORD>{0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFF000000u, 0xFF000000u,
                                  0xFF000000u, 0xFF000000u}))
        << "the transparent half leaves the black bitmap";
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIconEx(mem, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
    Drop(mem, bm);
}

TEST_F(GdiTest, AWindowAnswersItsBigIconAndItsClassIcon) {
    HICON big = win::sim::CreateIconFromPixels(1, 1, {0xFF0000FFu});
    HICON cls = win::sim::CreateIconFromPixels(1, 1, {0xFF00FF00u});
    MakeWindow(0, 0, 10, 10);
    EXPECT_EQ(SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0), 0) << "none yet";
    EXPECT_EQ(GetClassLongPtrW(hWnd, GCLP_HICON), 0u) << "the test class has none";
    EXPECT_EQ(DefWindowProcW(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big)), 0);
    EXPECT_EQ(SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(big));
    EXPECT_EQ(SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0), 0);

    // A window of another process answers its icons, and nothing else.
    HWND foreign = win::sim::AddForeignWindow(L"Notepad", 4242);
    win::sim::SetWindowIcons(foreign, nullptr, cls);
    EXPECT_EQ(SendMessageW(foreign, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(GetClassLongPtrW(foreign, GCLP_HICON), reinterpret_cast<ULONG_PTR>(cls));
    EXPECT_EQ(GetClassLongPtrW(foreign, 0), 0u);
    DestroyIcon(big);
    DestroyIcon(cls);
}

TEST_F(GdiTest, GetDCFailsWithTheErrorSetUntilReset) {
    win::sim::SetGetDCFails(8);
    SetLastError(0);
    EXPECT_EQ(GetDC(GetDesktopWindow()), nullptr);
    EXPECT_EQ(GetLastError(), 8u);
    EXPECT_EQ(GetDC(nullptr), nullptr);
    win::sim::SetGetDCFails(0);
    EXPECT_NE(GetDC(GetDesktopWindow()), nullptr);
    win::sim::SetGetDCFails(5);
    win::sim::ResetDesktop();
    EXPECT_NE(GetDC(nullptr), nullptr) << "the reset gives the DCs back";
}

}  // namespace
