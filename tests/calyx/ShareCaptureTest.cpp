// The share stream's own capture of a window: it takes the window's picture from the screen
// on the engine's thread only once it has the window and the capture started, lets the mask
// draw over it before the preview sees it, counts what it encodes, pauses, and leaves the old
// render and mask alone once they were replaced or the capture stopped.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "calyx/VideoEngineSim.h"
#include "com/ComObject.h"
#include "win/DisplaySim.h"
#include "win/GdiSim.h"
#include "win/Window.h"
#include "win/sim.h"

namespace {

// The two colours differ, so the first pixel alone tells whether the mask had drawn on the picture
// before the preview got it.
constexpr DWORD kWindowColour = 0xFF204060;
constexpr DWORD kMaskColour = 0xFF00FF00;

// Render and mask in one object, so that both kinds of call pass through the same busy flag and an
// overlap between a mask call and a render call shows up too, not just one between two calls of
// the same kind. The results are atomic because the engine's thread writes them while the test
// reads.
class CPreview : public com::CComObjectRootEx, public IAVGVideoRender, public IAVGVideoMask {
public:
    FOLIO_COM_MAP(CPreview, IAVGVideoRender, IAVGVideoMask)
    std::atomic<bool> needMask{true};
    std::atomic<unsigned> frames{0};
    std::atomic<unsigned> masks{0};
    std::atomic<DWORD> width{0}, height{0}, firstPixel{0}, lastPixel{0};
    std::atomic<bool> busy{false};
    std::atomic<bool> overlapped{false};

    HRESULT STDMETHODCALLTYPE OnVideoFrame(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD, DWORD,
                                           DWORD) override {
        Enter();
        EXPECT_EQ(u64Uin, 0u);
        const auto* pixels = reinterpret_cast<const DWORD*>(pFrame->pData);
        width = pFrame->dwWidth;
        height = pFrame->dwHeight;
        firstPixel = pixels[0];
        // The size is in bytes and a pixel takes four: a 64 by 48 picture has 12288 bytes, so the
        // last pixel is number 3071. The frame counter is raised after the pixels are stored.
        lastPixel = pixels[pFrame->dwSize / 4 - 1];
        ++frames;
        busy = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnVideoFrameEx(ULONGLONG, const tagAVGVideoFrame*, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnVideoMask(ULONGLONG, DWORD dwWidth, DWORD dwHeight, BYTE* pBuffer, DWORD dwSize) override {
        Enter();
        // Four bytes for each pixel with no padding between rows, which is what lets the buffer be
        // treated as one flat array of DWORDs.
        EXPECT_EQ(dwSize, dwWidth * dwHeight * 4);
        reinterpret_cast<DWORD*>(pBuffer)[0] = kMaskColour;  // the mask draws in place
        ++masks;
        busy = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsNeedMask(ULONGLONG, BOOL* pbNeed) override {
        *pbNeed = needMask ? TRUE : FALSE;
        return S_OK;
    }

private:
    // Calls come one at a time.
    void Enter() {
        // The exchange returns the old value, so true means that another call has not yet cleared
        // the flag at its end. The overlap flag is never lowered again, so one check at the end of
        // a test covers the whole run.
        if (busy.exchange(true)) overlapped = true;
    }
};

// Gives the engine's thread up to about two seconds, 400 polls of 5 ms, and returns as soon as the
// condition holds. The last call decides the result.
template <class F>
bool WaitFor(F done) {
    for (int i = 0; i < 400 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

// Puts a foreign process's window on a simulated desktop and paints the pixels under it, since the
// capture reads the screen and not the window. A test then drives the video logic and reads the
// counters of the capture that the shared script holds.
class ShareCaptureTest : public ::testing::Test {
protected:
    ShareCaptureTest() {
        win::sim::ResetDesktop();
        // Two hundred pictures a second, one every 5 ms, so the pauses of 20 ms and more in the
        // tests cover several of them.
        script->capture.dwFps = 200;
        video = calyx::sim::NewVideoLogic(script);
        com::MakeObject(preview);
        const DWORD pid = win::sim::StartProcess(L"show.exe");
        hShow = win::sim::AddForeignWindow(L"ShowWindow", pid);
        // Position and size give the screen rectangle 100,50 to 164,98, the same one that is
        // filled next; the two must be changed together.
        SetWindowPos(hShow, nullptr, 100, 50, 64, 48, SWP_NOZORDER);
        win::sim::FillDesktop(RECT{100, 50, 164, 98}, kWindowColour);
        win::sim::SetDesktopPixel(163, 97, 0xFF123456);  // the window's bottom-right corner
    }
    ~ShareCaptureTest() override {
        // A failed ASSERT leaves a test with the capture still running, so it is stopped here
        // before the video logic is released and the display, processes and desktop it reads are
        // reset.
        script->capture.Stop();
        video = nullptr;
        win::sim::ResetDisplay();
        win::sim::ResetProcesses();
        win::sim::ResetDesktop();
    }
    calyx::sim::ShareCapture& Capture() { return script->capture; }

    std::shared_ptr<calyx::sim::VideoEngineScript> script = std::make_shared<calyx::sim::VideoEngineScript>();
    CJMComPtr<IAVGVideoLogic> video;
    CJMComPtr<com::CComObjectNoLock<CPreview>> preview;
    HWND hShow = nullptr;
};

TEST_F(ShareCaptureTest, TheWindowIsMaskedThenPreviewedAndCountedWhileEncoding) {
    const RECT none{};
    video->SetPreviewRender(preview, preview);
    video->EnablePreview(TRUE);
    video->StartCapture();
    // The capture has been started but has no window, so several picture periods must pass without
    // a single picture.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(Capture().captured, 0u) << "no window to capture yet";
    video->SetCaptureWindow(hShow, &none, 0);
    ASSERT_TRUE(WaitFor([&] { return preview->frames >= 2; }));
    EXPECT_EQ(preview->width, 64u) << "all of the window for an empty area";
    EXPECT_EQ(preview->height, 48u);
    EXPECT_EQ(preview->firstPixel, kMaskColour) << "the preview sees the masked picture";
    EXPECT_EQ(preview->lastPixel, 0xFF123456u) << "as the screen shows the window";
    EXPECT_GE(Capture().masked, 2u);
    EXPECT_EQ(Capture().encoded, 0u) << "nothing encoded before the encoder started";

    video->StartEncode();
    ASSERT_TRUE(WaitFor([&] { return Capture().encoded >= 2; }));
    // A picture already under way may have asked for the mask before this change. That is why one
    // more mask call is tolerated below, and why two further pictures are awaited before the first
    // pixel is expected in the window's colour.
    preview->needMask = false;
    const unsigned masks = preview->masks;
    ASSERT_TRUE(WaitFor([&, before = preview->frames.load()] { return preview->frames >= before + 2; }));
    EXPECT_LE(preview->masks, masks + 1) << "no mask where none is needed";
    EXPECT_EQ(preview->firstPixel, kWindowColour);

    video->PauseCapture(TRUE);
    // Leaves time for a picture begun before the pause to finish, so that the count taken next is
    // the settled one.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const unsigned paused = Capture().captured;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(Capture().captured, paused) << "a pause takes no pictures";
    video->PauseCapture(FALSE);
    ASSERT_TRUE(WaitFor([&] { return Capture().captured > paused; }));

    // From 8,4 to 24,12 is 16 wide and 8 high, unlike the window's 64 by 48, so the new width
    // shows that the change reached the running capture without a restart.
    const RECT area{8, 4, 24, 12};
    video->SetCaptureWindow(hShow, &area, 1);
    ASSERT_TRUE(WaitFor([&] { return preview->width == 16u; }));
    EXPECT_EQ(preview->height, 8u);

    video->EnablePreview(FALSE);
    const unsigned shown = preview->frames;
    // Waiting for two more captures makes the check below meaningful: pictures were taken in the
    // meantime, and still none was shown.
    ASSERT_TRUE(WaitFor([&, before = Capture().captured.load()] { return Capture().captured >= before + 2; }));
    EXPECT_EQ(preview->frames, shown) << "the preview is off, the capture goes on";

    video->StopCapture();
    // No settling sleep before this count, unlike after the pause: once StopCapture has returned,
    // not even a picture already begun may be counted.
    const unsigned stopped = Capture().captured;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(Capture().captured, stopped) << "nothing after the stop returned";
    video->StopEncode();
    EXPECT_FALSE(preview->overlapped);
    // Compared only after the capture has stopped. The order matters: the list has to match the
    // calls exactly as the test made them.
    EXPECT_EQ(script->calls,
              (std::vector<std::string>{"SetPreviewRender 1 1", "EnablePreview 1", "StartCapture",
                                        "SetCaptureWindow 1 0,0,0,0 0", "StartEncode", "PauseCapture 1",
                                        "PauseCapture 0", "SetCaptureWindow 1 8,4,24,12 1", "EnablePreview 0",
                                        "StopCapture", "StopEncode"}));
}

// The capture keeps running after its window is destroyed; it has to skip the pictures rather than
// go on copying the part of the screen where the window was.
TEST_F(ShareCaptureTest, AWindowThatWentGivesNoPictures) {
    const RECT none{};
    video->SetCaptureWindow(hShow, &none, 0);
    video->StartCapture();
    ASSERT_TRUE(WaitFor([&] { return Capture().captured >= 1; }));
    DestroyWindow(hShow);
    // A picture started before the window went may still be counted during this wait; the one
    // after it must add nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const unsigned gone = Capture().captured;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(Capture().captured, gone);
    video->StopCapture();
}

// Under ThreadSanitizer (scripts/test): the render and mask replaced or the capture stopped
// while pictures are masked on the engine's thread; no race, no call into the old ones after.
TEST_F(ShareCaptureTest, EngineThreadStopsCleanWhileMasking) {
    const RECT none{};
    video->SetCaptureWindow(hShow, &none, 0);
    video->EnablePreview(TRUE);
    for (int round = 0; round < 20; ++round) {
        // A new object for each round starts its counts at zero, so the wait below proves that
        // this round's render and mask are in use, and a late call would show up on the object
        // that was just replaced.
        CJMComPtr<com::CComObjectNoLock<CPreview>> other;
        com::MakeObject(other);
        video->SetPreviewRender(other, other);
        video->StartCapture();
        ASSERT_TRUE(WaitFor([&] { return other->masks > 0 && other->frames > 0; }));
        // Even rounds take the render and mask away while the capture runs on, odd rounds stop the
        // capture and leave them set. Both must guarantee that no call into the old object is
        // running or follows once they return.
        if (round % 2 == 0) {
            video->SetPreviewRender(nullptr, nullptr);
        } else {
            video->StopCapture();
        }
        const unsigned masks = other->masks, frames = other->frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        EXPECT_EQ(other->masks, masks);
        EXPECT_EQ(other->frames, frames);
        EXPECT_FALSE(other->overlapped);
        // Ends the capture that even rounds left running, so that each round begins with a start
        // of its own. In odd rounds this is a second stop in a row.
        video->StopCapture();
    }
}

}  // namespace
