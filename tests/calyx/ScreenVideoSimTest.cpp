// The engine's stream of the own screen: it captures only once both started, sends the
// desktop's pixels under the capture rectangle to the room and, with the preview on, to the
// render target, and no picture reaches a target or the room after its stop has returned.
#include "calyx/ScreenVideoSim.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "com/ComObject.h"
#include "win/GdiSim.h"

namespace {

// Pictures arrive on the engine's thread while the test thread reads the results, hence the
// atomics. The pixel is stored before the counter goes up, so a test that has seen the count rise
// reads a pixel that was already written.
class CCountingRender : public com::CComObjectRootEx, public IAVGVideoRender {
public:
    FOLIO_COM_MAP(CCountingRender, IAVGVideoRender)
    std::atomic<unsigned> frames{0};
    std::atomic<DWORD> firstPixel{0};
    HRESULT STDMETHODCALLTYPE OnVideoFrame(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD, DWORD,
                                           DWORD) override {
        EXPECT_EQ(u64Uin, 0u);
        firstPixel = reinterpret_cast<const DWORD*>(pFrame->pData)[0];
        ++frames;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnVideoFrameEx(ULONGLONG, const tagAVGVideoFrame*, DWORD) override { return S_OK; }
};

// Polls every 5 ms for at most 400 rounds, about two seconds, and asks once more at the end, so a
// condition that comes true during the last sleep still counts.
template <class F>
bool WaitFor(F done) {
    for (int i = 0; i < 400 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

class ScreenVideoSimTest : public ::testing::Test {
protected:
    ScreenVideoSimTest() {
        win::sim::ResetDesktop();
        // A hundred pictures a second is one every 10 ms, so the short sleeps in the tests span
        // several picture periods.
        script->dwFps = 100;
        // Captures the fixture itself and writes its counters from the engine's side, so the
        // counters must exist for as long as the stream may send.
        script->onSent = [this](const tagAVGVideoFrame& frame, const RECT&) {
            sentWidth = frame.dwWidth;
            // Row times width plus column: for a 200 by 100 picture that is 50 * 200 + 100, pixel
            // 10100. The counter goes up last, after both values are in place.
            sentCentre = reinterpret_cast<const DWORD*>(frame.pData)[(frame.dwHeight / 2) * frame.dwWidth + frame.dwWidth / 2];
            ++sent;
        };
        video = calyx::sim::NewScreenVideo(script);
        com::MakeObject(render);
    }
    ~ScreenVideoSimTest() override {
        // The counters are declared after the stream and would be destroyed before it, so the
        // stream is let go here, while its callback still has somewhere to write.
        video = nullptr;
        win::sim::ResetDesktop();
    }

    std::shared_ptr<calyx::sim::ScreenVideoScript> script = std::make_shared<calyx::sim::ScreenVideoScript>();
    CJMComPtr<IAVGScreenVideo> video;
    CJMComPtr<com::CComObjectNoLock<CCountingRender>> render;
    std::atomic<unsigned> sent{0};
    std::atomic<DWORD> sentWidth{0};
    std::atomic<DWORD> sentCentre{0};
};

TEST_F(ScreenVideoSimTest, TheDesktopUnderTheRectangleGoesToTheRoomAndThePreview) {
    win::sim::FillDesktop(RECT{100, 100, 300, 200}, 0xFF112233);
    // The corner differs from the fill, so the preview's first pixel proves where the rectangle
    // starts, while the centre pixel sent to the room proves the fill.
    win::sim::SetDesktopPixel(100, 100, 0xFF445566);
    const RECT rc{100, 100, 300, 200};
    video->SetCaptureRect(&rc);
    video->StartCapture();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(script->captured, 0u) << "nothing before the second start";
    video->SetRenderTarget(render);
    video->SetPreview(TRUE);
    video->StartSend();
    ASSERT_TRUE(WaitFor([&] { return sent >= 2 && render->frames >= 2; }));
    EXPECT_EQ(sentWidth, 200u);
    EXPECT_EQ(sentCentre, 0xFF112233u);
    EXPECT_EQ(render->firstPixel, 0xFF445566u) << "the rectangle's top-left corner";

    video->SetPreview(FALSE);
    // Read only after SetPreview has returned; from then on the number must not move, even though
    // the two further pictures awaited below do reach the room.
    const unsigned previewed = render->frames;
    // The init-capture takes the count once, when the lambda is made, so every poll compares with
    // the same starting number.
    ASSERT_TRUE(WaitFor([&, before = sent.load()] { return sent >= before + 2; }));
    EXPECT_EQ(render->frames, previewed) << "the preview is off";

    video->StopCapture();
    const unsigned afterStop = sent;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(sent, afterStop) << "nothing after the stop returned";
    video->StopSend();
    EXPECT_EQ(script->Calls(),
              (std::vector<std::string>{"SetCaptureRect 100,100,300,200", "StartCapture", "SetRenderTarget 1",
                                        "SetPreview 1", "StartSend", "SetPreview 0", "StopCapture", "StopSend"}));
    // Comes after the comparison of the call list, so that list says nothing about whether a
    // refused rectangle is recorded.
    EXPECT_EQ(video->SetCaptureRect(nullptr), E_INVALIDARG);
}

TEST_F(ScreenVideoSimTest, ATargetClearedWhilePicturesFlowHearsNoMore) {
    const RECT rc{0, 0, 64, 64};
    video->SetCaptureRect(&rc);
    video->SetRenderTarget(render);
    video->SetPreview(TRUE);
    video->StartCapture();
    video->StartSend();
    // Twenty rounds let the clearing fall at different moments of a picture's delivery. Each round
    // first waits for a fresh picture, which proves that the target set again at the end of the
    // last round is really being served.
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(WaitFor([&, before = render->frames.load()] { return render->frames > before; }));
        video->SetRenderTarget(nullptr);
        // Taken right after the call returns: a picture still being delivered at that point would
        // raise the count during the sleep and fail the round.
        const unsigned cleared = render->frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(render->frames, cleared);
        video->SetRenderTarget(render);
    }
    video->StopSend();
    video->StopCapture();
}

}  // namespace
