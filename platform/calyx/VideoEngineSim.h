// Control surface of the engine's video: the scripted video logic of a session (its cameras,
// the own video, the members' feeds, the share stream's capture of a window) and the host's
// video renderer.
//
// Frames are real: each member with a feed and a bound render gets frames of the feed's size
// from the engine's own thread at the feed's rate, as the real engine delivers them. A frame
// is handed over while the engine's delivery lock is held, so once SetVideoRender (null) or
// ClearVideoRender has returned no frame of that member is still running in the plug-in.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "calyx/AVGVideoLogic.h"
#include "com/ComPtr.h"
#include "com/Export.h"

namespace calyx::sim {

// What one member's camera sends.
struct VideoFeed {
    DWORD dwWidth = 640;
    DWORD dwHeight = 480;
    DWORD dwFps = 15;
    bool bRotated = false;  // frames come with the rotation bit set
};

// The frames of a session: feeds by member (0 the own video), the plug-in's renders by member,
// and the thread that delivers. Any thread may call it.
class FOLIO_EXPORT VideoFrames {
public:
    VideoFrames() = default;
    ~VideoFrames();  // stops the thread
    VideoFrames(const VideoFrames&) = delete;
    VideoFrames& operator=(const VideoFrames&) = delete;

    void SetFeed(ULONGLONG u64Uin, VideoFeed feed);
    void ClearFeed(ULONGLONG u64Uin);
    // A null render unbinds; returns once no frame of the member is being handed over.
    void Bind(ULONGLONG u64Uin, IAVGVideoRender* pRender);
    void UnbindAll();
    // Frames handed to the plug-in so far, for one member or all.
    unsigned Delivered(ULONGLONG u64Uin) const;
    unsigned DeliveredAll() const;
    // Stops the thread (the feeds and bindings stay); a later feed starts it again.
    void Stop();

private:
    struct Source {
        VideoFeed feed;
        std::vector<BYTE> pixels;
        std::uint64_t nextDueUs = 0;
    };
    void Run();
    void StartLocked();

    mutable std::mutex m_mu;        // feeds, renders, counts
    std::mutex m_deliverMu;         // held while a frame is in the plug-in
    std::map<ULONGLONG, Source> m_sources;
    std::map<ULONGLONG, CJMComPtr<IAVGVideoRender>> m_renders;
    std::map<ULONGLONG, unsigned> m_delivered;
    std::thread m_thread;
    std::atomic<bool> m_bRun{false};
};

// The share stream's own capture of a window. Once it has a window and the capture started,
// the engine's thread takes the window's picture from the emulated screen (its area, or all of
// it for an empty one) at `dwFps`, as the screen shows it; each picture goes to the mask (when
// it says it needs one, drawn over in place), then, with the preview on, to the preview render
// as account 0, and is counted as encoded while encoding runs. A pause takes no pictures. The
// mask and the render are called under the delivery lock, so once SetRender, EnablePreview
// (false) or Stop has returned nothing runs in the old ones; Stop joins the thread. Any thread
// may call it, but not from inside the mask or the render.
class FOLIO_EXPORT ShareCapture {
public:
    ShareCapture() = default;
    ~ShareCapture();  // stops the thread
    ShareCapture(const ShareCapture&) = delete;
    ShareCapture& operator=(const ShareCapture&) = delete;

    void SetWindow(HWND hWnd, const RECT& rcArea);
    void SetRender(IAVGVideoRender* pRender, IAVGVideoMask* pMask);
    void EnablePreview(bool bOn);
    void SetEncoding(bool bOn);
    void Pause(bool bPause);
    void Start();
    void Stop();

    std::atomic<DWORD> dwFps{10};
    std::atomic<unsigned> captured{0};   // pictures taken
    std::atomic<unsigned> masked{0};     // pictures the mask drew over
    std::atomic<unsigned> previewed{0};  // pictures handed to the preview render
    std::atomic<unsigned> encoded{0};    // pictures that went to the encoder

private:
    void RunIfReadyLocked();
    void Run();

    std::mutex m_mu;         // the state below
    std::mutex m_deliverMu;  // held while a picture is in the mask or the render
    std::condition_variable m_wake;
    HWND m_hWnd = nullptr;
    RECT m_rcArea{};
    bool m_bCapture = false;
    bool m_bPaused = false;
    bool m_bPreview = false;
    bool m_bEncoding = false;
    bool m_bRun = false;
    CJMComPtr<IAVGVideoRender> m_spRender;
    CJMComPtr<IAVGVideoMask> m_spMask;
    std::thread m_thread;
};

// A picture the plug-in put into the share stream's frame input (only the last one's pixels
// are kept, below).
struct InputFrame {
    INT nFormat = 0;
    DWORD dwSize = 0;
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    DWORD dwFirstPixel = 0;  // the first 32-bit pixel, 0 for fewer than 4 bytes
    DWORD dwInked = 0;       // the 32-bit pixels that are not opaque white (something drawn)
};

// The scripted video logic of a session (IAVGVideoLogic).
struct VideoEngineScript {
    std::vector<std::wstring> cameras;  // ids; GetCameraCount answers their number
    std::wstring curCamera;             // GetCurCamera
    bool failCameraCount = false;
    bool bLocalVideoOn = false;
    // Runs after StartLocalVideo was taken (the engine's answer, event 32, is the runner's).
    std::function<void()> onStartLocalVideo;
    // Runs after StopLocalVideo.
    std::function<void()> onStopLocalVideo;
    // What the plug-in asked, in order ("SetCamera id", "StartLocalVideo", "StopLocalVideo",
    // "EnumCamera", "StartRecvVideo 20002", "StopRecvVideo 20002", "SetVideoRender 20002 1",
    // "ClearVideoRender"; of the share stream "SetVideoSrcType 2", "SetEncodeParam 1920 1080 5 1",
    // "StartEncode", "StopEncode", "SetCaptureWindow 1 0,0,0,0 0" (window given, area, kind),
    // "StartCapture", "StopCapture", "PauseCapture 1", "SetPreviewRender 1 1" (render, mask),
    // "EnablePreview 1"); UI thread.
    std::vector<std::string> calls;
    // Every frame taken by InputVideoFrame, in order (not in `calls`: they come every 200 ms).
    std::vector<InputFrame> inputFrames;
    // The 32-bit pixels of the last of them (rows top down), what the room relays to the
    // members; empty when it was not a whole picture of its size.
    std::vector<DWORD> lastFramePixels;
    VideoFrames frames;
    // What the members share ("SetSubVideoRender 20002 1" in `calls`).
    VideoFrames subFrames;
    // The share stream's capture of its window.
    ShareCapture capture;
};

// The session's video logic over the script.
FOLIO_EXPORT CJMComPtr<IAVGVideoLogic> NewVideoLogic(std::shared_ptr<VideoEngineScript> script);

// --- the host's video renderer {27861BFD-...} ---

// The renderer the plug-in creates through the core: a factory for the host core.
FOLIO_EXPORT HRESULT CreateVideoRender(REFIID riid, void** ppv);
// The calls every renderer took, in order ("SetSink 1", "RenderUin 20002", "BindTarget 20002
// VideoFrame", "SetupTarget VideoFrame", "AddOverlay 20002 TipsFrame", "UnbindTarget 20002",
// "RemoveUin 20002", "RemoveAll", "BindSubVideo 20002 VideoFrame", "UnbindSubVideo 20002",
// "SetRenderOption 20002 1 1", "SetViewMode 20002 1"). A member's first frame of its bound sub
// video tells the sink, on the UI loop, the first frame, the frame's rectangle fitted into the
// target and the target's paint size.
FOLIO_EXPORT std::vector<std::string> VideoRenderCalls();
FOLIO_EXPORT void ClearVideoRenderCalls();
// The frames the renderers drew of a member, and the size of the last one.
FOLIO_EXPORT unsigned VideoRenderFrames(ULONGLONG u64Uin);
FOLIO_EXPORT std::pair<DWORD, DWORD> VideoRenderLastSize(ULONGLONG u64Uin);
// The renderers alive.
FOLIO_EXPORT int LiveVideoRenders();
// Every live renderer tells its sink these counters (posted to the UI loop).
FOLIO_EXPORT void TellFrameDrops(ULONGLONG ullDropped, ULONGLONG ullTotal);

}  // namespace calyx::sim
