// Control surface of the engine's stream of the own shared screen (IAVGScreenVideo).
//
// Once both started (capture, then send), the engine's own thread captures the capture
// rectangle of the emulated desktop (a BitBlt of the screen's DC, as the real capture reads
// the screen) at the script's rate and hands each picture to the room (`onSent`) and, while
// the preview is on, to the render target as account 0. A picture is handed over while the
// delivery lock is held, so once SetRenderTarget, SetPreview (FALSE) or a stop has returned
// no picture is still running in the old target; a stop joins the thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "calyx/ConfAVGLogic.h"
#include "com/ComPtr.h"
#include "com/Export.h"

namespace calyx::sim {

struct ScreenVideoScript {
    DWORD dwFps = 10;
    // The room's receiver of each picture sent (32-bit ARGB rows, top first), on the engine's
    // thread; set before the stream starts.
    std::function<void(const tagAVGVideoFrame&, const RECT&)> onSent;
    // What the plug-in asked, in order ("SetPreview 1", "SetRenderTarget 1", "SetEncodeSwitch 1",
    // "StartCapture", "StartSend", "StopCapture", "StopSend", "ApplyAbility",
    // "SetCaptureRect 0,0,1920,1080"); guarded by `mu`.
    std::vector<std::string> calls;
    std::atomic<unsigned> captured{0};  // pictures taken so far
    std::atomic<unsigned> previewed{0};  // pictures handed to the render target
    mutable std::mutex mu;

    std::vector<std::string> Calls() const {
        std::lock_guard<std::mutex> lock(mu);
        return calls;
    }
};

FOLIO_EXPORT CJMComPtr<IAVGScreenVideo> NewScreenVideo(std::shared_ptr<ScreenVideoScript> script);

}  // namespace calyx::sim
