/*
 * Stands in for the video engine and its renderer, and records what both are asked. The scripted
 * logic writes its calls to a shared script and passes renders and windows on to that script's
 * frame sources and share capture, which each run a thread of their own. Those threads hand
 * pictures to a render's OnVideoFrame; the renderer here draws nothing, but counts frames and
 * posts the sink's events to the UI loop. Both thread classes use two locks, taken in the order
 * delivery lock, then state lock. The renderers share one process-wide record with its own lock.
 */
#include "calyx/VideoEngineSim.h"

#include <cstring>

#include <algorithm>
#include <chrono>
#include <new>
#include <set>

#include "calyx/AVSDKVideoRender.h"
#include "calyx/ScreenGrab.h"
#include "com/ComObject.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "quillon/TaskFactory.h"
#include "win/WinUser.h"
#include "zk/ZKElement.h"

namespace calyx::sim {

namespace {

// The steady clock never jumps back, so a change of the system time cannot stall or hurry the
// frames.
std::uint64_t NowUs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

std::string Narrow(const std::wstring& text) { return hearth::WideToUtf8(text.c_str()); }

}  // namespace

// --- the frames ---

VideoFrames::~VideoFrames() { Stop(); }

// Adds the account's feed or replaces it, and starts the delivery thread if none runs. Frames flow
// only once a render is bound for the same account too; the two calls may come in either order.
void VideoFrames::SetFeed(ULONGLONG u64Uin, VideoFeed feed) {
    std::lock_guard<std::mutex> lock(m_mu);
    Source& source = m_sources[u64Uin];
    source.feed = feed;
    // One and a half bytes for each pixel, all 0x80: a 640 x 480 feed gets 460800 bytes. The first
    // product is made in size_t.
    source.pixels.assign(static_cast<std::size_t>(feed.dwWidth) * feed.dwHeight * 3 / 2, 0x80);
    // Zero is always in the past, so the next pass with a render bound sends a frame at once.
    source.nextDueUs = 0;
    StartLocked();
}

// Waits for a delivery pass in progress, so no frame of this account is still in a render on
// return. A render must not call this from OnVideoFrame: the delivery thread already holds that
// lock.
void VideoFrames::ClearFeed(ULONGLONG u64Uin) {
    std::lock_guard<std::mutex> deliver(m_deliverMu);
    std::lock_guard<std::mutex> lock(m_mu);
    m_sources.erase(u64Uin);
}

// A null render unbinds the account. The delivery lock makes the caller wait for a running pass,
// so a replaced render receives nothing after the return; like ClearFeed, it must not be called
// from OnVideoFrame.
void VideoFrames::Bind(ULONGLONG u64Uin, IAVGVideoRender* pRender) {
    std::lock_guard<std::mutex> deliver(m_deliverMu);
    std::lock_guard<std::mutex> lock(m_mu);
    if (pRender != nullptr)
        m_renders[u64Uin] = pRender;
    else
        m_renders.erase(u64Uin);
}

void VideoFrames::UnbindAll() {
    // Declared outside the locked block, so the references are dropped after both locks are free
    // and no renderer's destructor runs under them.
    std::map<ULONGLONG, CJMComPtr<IAVGVideoRender>> renders;
    {
        std::lock_guard<std::mutex> deliver(m_deliverMu);
        std::lock_guard<std::mutex> lock(m_mu);
        renders.swap(m_renders);
    }
}

// The count goes up when a frame is picked for delivery, just before the render is called.
// Clearing the feed or unbinding the render does not reset it.
unsigned VideoFrames::Delivered(ULONGLONG u64Uin) const {
    std::lock_guard<std::mutex> lock(m_mu);
    auto it = m_delivered.find(u64Uin);
    return it != m_delivered.end() ? it->second : 0;
}

unsigned VideoFrames::DeliveredAll() const {
    std::lock_guard<std::mutex> lock(m_mu);
    unsigned n = 0;
    for (const auto& [uin, count] : m_delivered) n += count;
    return n;
}

void VideoFrames::Stop() {
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_mu);
        m_bRun.store(false);
        // The thread is moved out under the lock but joined after it. Run takes the same lock in
        // each pass, so joining while holding it could wait forever. A second Stop finds nothing
        // to join.
        thread.swap(m_thread);
    }
    if (thread.joinable()) thread.join();
}

// The caller holds m_mu, which keeps two calls from both starting a thread.
void VideoFrames::StartLocked() {
    if (m_bRun.load() || m_thread.joinable()) return;
    m_bRun.store(true);
    m_thread = std::thread([this] { Run(); });
}

// Each pass first collects the due frames under the state lock, then calls the renders with only
// the delivery lock held. A render may therefore ask for Delivered from its callback, but not bind
// or clear.
void VideoFrames::Run() {
    while (m_bRun.load()) {
        const std::uint64_t now = NowUs();
        {
            std::lock_guard<std::mutex> deliver(m_deliverMu);
            std::vector<std::pair<ULONGLONG, tagAVGVideoFrame>> due;
            std::vector<bool> rotated;
            std::vector<CJMComPtr<IAVGVideoRender>> renders;
            {
                std::lock_guard<std::mutex> lock(m_mu);
                for (auto& [uin, source] : m_sources) {
                    auto itRender = m_renders.find(uin);
                    // The rate is tested for zero here, before the division below. An account
                    // without a render keeps its due time and is not counted.
                    if (itRender == m_renders.end() || source.feed.dwFps == 0 || now < source.nextDueUs) continue;
                    // At 25 frames a second the next one is due 40000 microseconds from now.
                    // Counting from now rather than from the old due time means that a late pass
                    // does not cause a burst to catch up.
                    source.nextDueUs = now + 1000000ull / source.feed.dwFps;
                    tagAVGVideoFrame frame;
                    // A rotated feed swaps its sides: 640 x 480 is announced as 480 x 640. The
                    // buffer keeps its size, since the product is the same.
                    frame.dwWidth = source.feed.bRotated ? source.feed.dwHeight : source.feed.dwWidth;
                    frame.dwHeight = source.feed.bRotated ? source.feed.dwWidth : source.feed.dwHeight;
                    frame.pData = source.pixels.data();
                    frame.dwSize = static_cast<DWORD>(source.pixels.size());
                    due.emplace_back(uin, frame);
                    rotated.push_back(source.feed.bRotated);
                    // The copied pointer holds a reference for the calls made after the state lock
                    // is released.
                    renders.push_back(itRender->second);
                    ++m_delivered[uin];
                }
            }
            // The pixels stay: a feed is cleared only under the delivery lock.
            for (std::size_t i = 0; i < due.size(); ++i)
                renders[i]->OnVideoFrame(due[i].first, &due[i].second, rotated[i] ? 1 : 0, 0, 0);
        }
        // Sleeps with no lock held, which gives Bind and ClearFeed their chance to get in. The two
        // milliseconds are also how finely due times are met.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// --- the share stream's capture ---

ShareCapture::~ShareCapture() { Stop(); }

// Starts the capture if Start came first; otherwise Start will do it. A thread that is already
// running uses the new window and area from its next round.
void ShareCapture::SetWindow(HWND hWnd, const RECT& rcArea) {
    std::lock_guard<std::mutex> lock(m_mu);
    m_hWnd = hWnd;
    m_rcArea = rcArea;
    RunIfReadyLocked();
}

void ShareCapture::SetRender(IAVGVideoRender* pRender, IAVGVideoMask* pMask) {
    // These take over the old references and release them after both locks are gone, so a
    // destructor of the old render or mask cannot meet a held lock.
    CJMComPtr<IAVGVideoRender> spOldRender;
    CJMComPtr<IAVGVideoMask> spOldMask;
    {
        // Waits for a picture being handed over; after the return the old render and mask are no
        // longer called. It must not be called from within one of their own callbacks.
        std::lock_guard<std::mutex> deliver(m_deliverMu);
        std::lock_guard<std::mutex> lock(m_mu);
        spOldRender = std::move(m_spRender);
        spOldMask = std::move(m_spMask);
        m_spRender = pRender;
        m_spMask = pMask;
    }
}

// Takes the delivery lock as well, so once the preview is switched off no picture is still on its
// way into the render.
void ShareCapture::EnablePreview(bool bOn) {
    std::lock_guard<std::mutex> deliver(m_deliverMu);
    std::lock_guard<std::mutex> lock(m_mu);
    m_bPreview = bOn;
}

// Takes only the state lock: a picture already being handed over may still be counted by the
// earlier setting.
void ShareCapture::SetEncoding(bool bOn) {
    std::lock_guard<std::mutex> lock(m_mu);
    m_bEncoding = bOn;
}

// The thread keeps its rhythm while paused but grabs nothing, so resuming needs no new start.
void ShareCapture::Pause(bool bPause) {
    std::lock_guard<std::mutex> lock(m_mu);
    m_bPaused = bPause;
}

void ShareCapture::Start() {
    std::lock_guard<std::mutex> lock(m_mu);
    m_bCapture = true;
    RunIfReadyLocked();
}

// Ends the capture and waits for its thread. The window, render and switches stay, so a later
// Start carries on with them. Calling it from a render or mask callback would make the thread join
// itself.
void ShareCapture::Stop() {
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_mu);
        // Cleared so that a later SetWindow does not start the capture again.
        m_bCapture = false;
        // Changed under the lock that the wait in Run uses, so the thread cannot miss it between
        // testing the condition and falling asleep.
        m_bRun = false;
        thread = std::move(m_thread);
    }
    m_wake.notify_all();
    if (thread.joinable()) thread.join();
}

// Called with m_mu held. It needs both a Start and a window, and a joinable thread means that one
// already runs.
void ShareCapture::RunIfReadyLocked() {
    if (!m_bCapture || m_hWnd == nullptr || m_thread.joinable()) return;
    m_bRun = true;
    m_thread = std::thread([this] { Run(); });
}

// One round copies the settings, grabs the window without a lock, hands the picture over under the
// delivery lock and then waits out the period. Stopping is noticed at the start, before the
// hand-over and during the wait.
void ShareCapture::Run() {
    for (;;) {
        HWND hWnd = nullptr;
        RECT rc{};
        bool bPaused = false;
        {
            std::lock_guard<std::mutex> lock(m_mu);
            if (!m_bRun) return;
            hWnd = m_hWnd;
            // Only the width decides whether the area is empty. The window's rectangle is then
            // moved to the origin: a window from (100, 50) to (900, 650) gives 0, 0, 800, 600.
            rc = m_rcArea;
            bPaused = m_bPaused;
        }
        // An empty area is all of the window.
        if (!bPaused && rc.right <= rc.left && GetWindowRect(hWnd, &rc))
            rc = RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top};
        // Grabbing can take a while, so it holds no lock and the setters are not kept waiting. A
        // paused round or an empty grab skips the hand-over and is not counted.
        std::vector<DWORD> pixels = bPaused ? std::vector<DWORD>{} : detail::GrabScreen(hWnd, rc);
        if (!pixels.empty()) {
            ++captured;
            const tagAVGVideoFrame frame = detail::ScreenFrame(pixels, rc);
            std::lock_guard<std::mutex> deliver(m_deliverMu);
            CJMComPtr<IAVGVideoRender> spRender;
            CJMComPtr<IAVGVideoMask> spMask;
            bool bEncoding = false;
            {
                std::lock_guard<std::mutex> lock(m_mu);
                // A stop may have come during the grab. The picture is then dropped, although
                // `captured` already includes it.
                if (!m_bRun) return;
                if (m_bPreview) spRender = m_spRender;
                spMask = m_spMask;
                bEncoding = m_bEncoding;
            }
            BOOL bNeed = FALSE;
            // The mask is asked for each picture, as account 0, and runs only on exactly S_OK with
            // the flag set. It comes before the preview call, so the pixels are already altered
            // when the render is told.
            if (spMask && spMask->IsNeedMask(0, &bNeed) == S_OK && bNeed) {
                spMask->OnVideoMask(0, frame.dwWidth, frame.dwHeight, reinterpret_cast<BYTE*>(pixels.data()),
                                    frame.dwSize);
                ++masked;
            }
            if (spRender) {
                spRender->OnVideoFrame(0, &frame, 0, 0, 0);
                ++previewed;
            }
            // No encoding happens; the counter notes the pictures that passed while encoding was
            // on.
            if (bEncoding) ++encoded;
        }
        // 15 a second gives 66 ms, and a rate of 0 is treated as 1, which gives 1000 ms. The wait
        // comes on top of the time for the grab, so the real rate is a little lower.
        const auto period = std::chrono::milliseconds(1000 / std::max<DWORD>(dwFps.load(), 1));
        std::unique_lock<std::mutex> lock(m_mu);
        // Releases m_mu while it sleeps and returns early when Stop clears m_bRun.
        m_wake.wait_for(lock, period, [this] { return !m_bRun; });
        if (!m_bRun) return;
    }
}

// --- the video logic ---

namespace {

using Script = std::shared_ptr<VideoEngineScript>;

// Writes each request as text into the script's list and keeps no state of its own besides the
// script. The list is appended to without a lock, so the recording methods have to be called on
// one thread.
class CScriptedVideoLogic : public com::CComObjectRootEx, public IAVGVideoLogic {
public:
    explicit CScriptedVideoLogic(Script script) : m_script(std::move(script)) {}
    FOLIO_COM_MAP(CScriptedVideoLogic, IAVGVideoLogic)

    HRESULT STDMETHODCALLTYPE SetCamera(LPCWSTR pszCameraId) override {
        m_script->calls.push_back("SetCamera " + Narrow(pszCameraId != nullptr ? pszCameraId : L""));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StartLocalVideo() override {
        m_script->calls.push_back("StartLocalVideo");
        // IsLocalVideoOn does not change by itself here; the script's hook or its owner sets the
        // flag when the camera is to count as running.
        if (m_script->onStartLocalVideo) m_script->onStartLocalVideo();
        return S_OK;
    }
    BOOL STDMETHODCALLTYPE IsLocalVideoOn() override { return m_script->bLocalVideoOn ? TRUE : FALSE; }
    HRESULT STDMETHODCALLTYPE StopLocalVideo() override {
        m_script->calls.push_back("StopLocalVideo");
        // Cleared before the hook runs, so the hook already sees the video as off.
        m_script->bLocalVideoOn = false;
        if (m_script->onStopLocalVideo) m_script->onStopLocalVideo();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumCamera(IAVGEnumCameraCallback* pCallback) override {
        m_script->calls.push_back("EnumCamera");
        if (pCallback == nullptr) return E_POINTER;
        // The engine answers later, on the UI loop.
        CJMComPtr<IAVGEnumCameraCallback> spCallback(pCallback);
        // The task holds the callback and the script itself, so it works even if this object is
        // gone by then. The camera list is read when the task runs: two cameras give indexes 0 and
        // 1 and then the end call, an empty list gives only the end call.
        Script script = m_script;
        Quillon::PostTaskToLoop([spCallback, script] {
            INT nIndex = 0;
            for (const std::wstring& id : script->cameras) spCallback->OnEnumCamera(nIndex++, id.c_str(), id.c_str());
            spCallback->OnEnumCameraEnd();
        });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCameraCount(DWORD* pdwCount) override {
        if (pdwCount == nullptr) return E_POINTER;
        if (m_script->failCameraCount) return E_FAIL;
        *pdwCount = static_cast<DWORD>(m_script->cameras.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCurCamera(BSTR* pbsCameraId) override {
        // The string is a new allocation which the caller has to free with SysFreeString.
        if (pbsCameraId == nullptr) return E_POINTER;
        *pbsCameraId = SysAllocString(m_script->curCamera.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StartRecvVideo(ULONGLONG u64Uin) override {
        m_script->calls.push_back("StartRecvVideo " + std::to_string(u64Uin));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StopRecvVideo(ULONGLONG u64Uin) override {
        m_script->calls.push_back("StopRecvVideo " + std::to_string(u64Uin));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetVideoRender(ULONGLONG u64Uin, DWORD, IAVGVideoRender* pRender) override {
        m_script->calls.push_back("SetVideoRender " + std::to_string(u64Uin) + (pRender != nullptr ? " 1" : " 0"));
        m_script->frames.Bind(u64Uin, pRender);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearVideoRender() override {
        m_script->calls.push_back("ClearVideoRender");
        m_script->frames.UnbindAll();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSubVideoRender(ULONGLONG u64Uin, IAVGVideoRender* pRender) override {
        m_script->calls.push_back("SetSubVideoRender " + std::to_string(u64Uin) + (pRender != nullptr ? " 1" : " 0"));
        // Sub videos have their own set of feeds and bindings, so an account can have a main and a
        // sub render at once.
        m_script->subFrames.Bind(u64Uin, pRender);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE InputVideoFrame(INT nFormat, const BYTE* pData, DWORD dwSize, DWORD dwWidth,
                                              DWORD dwHeight, DWORD) override {
        // Null data is accepted only together with size 0, which records a frame without pixels.
        if (pData == nullptr && dwSize != 0) return E_POINTER;
        InputFrame frame{nFormat, dwSize, dwWidth, dwHeight, 0, 0};
        if (dwSize >= 4) std::memcpy(&frame.dwFirstPixel, pData, 4);
        // Counts the pixels that are not 0xFFFFFFFF. Bytes left over after the last whole pixel
        // are ignored: 10 bytes hold two pixels. Copying with memcpy avoids any need for aligned
        // data.
        for (DWORD i = 0; i + 4 <= dwSize; i += 4) {
            DWORD dwPixel = 0;
            std::memcpy(&dwPixel, pData + i, 4);
            if (dwPixel != 0xFFFFFFFFu) ++frame.dwInked;
        }
        m_script->inputFrames.push_back(frame);
        // Emptied first, so a frame whose size does not fit leaves no pixels of an earlier one
        // behind.
        m_script->lastFramePixels.clear();
        // Pixels are kept only when the size is exactly four bytes each, such as 20000 for 100 x
        // 50. The product is made in 64 bits, since in 32 it could wrap round and match by
        // accident.
        if (static_cast<ULONGLONG>(dwWidth) * dwHeight * 4 == dwSize) {
            m_script->lastFramePixels.resize(static_cast<std::size_t>(dwWidth) * dwHeight);
            if (dwSize != 0) std::memcpy(m_script->lastFramePixels.data(), pData, dwSize);
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetVideoSrcType(INT nSrcType) override {
        return Record("SetVideoSrcType " + std::to_string(nSrcType));
    }
    HRESULT STDMETHODCALLTYPE SetEncodeParam(INT nWidth, INT nHeight, INT nValue1, INT nValue2) override {
        return Record("SetEncodeParam " + std::to_string(nWidth) + " " + std::to_string(nHeight) + " " +
                      std::to_string(nValue1) + " " + std::to_string(nValue2));
    }
    HRESULT STDMETHODCALLTYPE StartEncode() override {
        m_script->capture.SetEncoding(true);
        return Record("StartEncode");
    }
    HRESULT STDMETHODCALLTYPE StopEncode() override {
        m_script->capture.SetEncoding(false);
        return Record("StopEncode");
    }
    HRESULT STDMETHODCALLTYPE SetCaptureWindow(HWND hWnd, const RECT* prcArea, INT nWindowKind) override {
        // A missing area becomes an all-zero one, which the capture takes as the whole window and
        // the record shows as 0,0,0,0.
        const RECT rc = prcArea != nullptr ? *prcArea : RECT{};
        m_script->capture.SetWindow(hWnd, rc);
        return Record("SetCaptureWindow " + std::string(hWnd != nullptr ? "1" : "0") + " " + std::to_string(rc.left) +
                      "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
                      std::to_string(rc.bottom) + " " + std::to_string(nWindowKind));
    }
    HRESULT STDMETHODCALLTYPE StartCapture() override {
        m_script->capture.Start();
        return Record("StartCapture");
    }
    HRESULT STDMETHODCALLTYPE StopCapture() override {
        // Returns after the capture thread has ended, so "StopCapture" is listed only when no more
        // pictures can come.
        m_script->capture.Stop();
        return Record("StopCapture");
    }
    HRESULT STDMETHODCALLTYPE PauseCapture(BOOL bPause) override {
        m_script->capture.Pause(bPause != FALSE);
        return Record("PauseCapture " + std::to_string(bPause != FALSE ? 1 : 0));
    }
    HRESULT STDMETHODCALLTYPE SetPreviewRender(IAVGVideoRender* pRender, IAVGVideoMask* pMask) override {
        m_script->capture.SetRender(pRender, pMask);
        return Record(std::string("SetPreviewRender ") + (pRender != nullptr ? "1" : "0") +
                      (pMask != nullptr ? " 1" : " 0"));
    }
    HRESULT STDMETHODCALLTYPE EnablePreview(BOOL bEnable) override {
        m_script->capture.EnablePreview(bEnable != FALSE);
        return Record("EnablePreview " + std::to_string(bEnable != FALSE ? 1 : 0));
    }

private:
    HRESULT Record(std::string text) {
        m_script->calls.push_back(std::move(text));
        return S_OK;
    }

    Script m_script;
};

// --- the renderer ---

struct RenderWorld {
    // Guards everything in this struct. A thread that holds a renderer's own lock must not take
    // this one, because TellFrameDrops takes them in the opposite order.
    std::mutex mu;
    std::vector<std::string> calls;
    std::map<ULONGLONG, unsigned> frames;
    std::map<ULONGLONG, std::pair<DWORD, DWORD>> lastSize;
    // Plain pointers without references; the renderer's constructor and destructor keep the set
    // right.
    std::set<class CVideoRender*> live;
};

RenderWorld& World() {
    // Never destroyed, so a renderer released late in the process can still take itself off the
    // list.
    static auto* world = new RenderWorld;
    return *world;
}

void RecordCall(const std::string& text) {
    std::lock_guard<std::mutex> lock(World().mu);
    World().calls.push_back(text);
}

std::string NameOf(IZKElement* pElement) {
    if (pElement == nullptr) return "(null)";
    CJMBSTR bsName;
    pElement->GetName(&bsName);
    return static_cast<BSTR>(bsName) != nullptr ? hearth::WideToUtf8(static_cast<BSTR>(bsName)) : std::string();
}

// The frame fitted into the target, centred, its ratio kept; the whole target when either is empty.
RECT FitFrame(SIZE target, DWORD dwWidth, DWORD dwHeight) {
    // The full width is tried first: 1920 x 1080 in 400 x 300 becomes 400 x 225 and lies at 0, 37,
    // 400, 262. If that is too high, the height decides: 480 x 640 would need 533 rows, so it
    // becomes 225 x 300 at 87, 0, 312, 300. The products are 64-bit to avoid overflow.
    if (target.cx <= 0 || target.cy <= 0 || dwWidth == 0 || dwHeight == 0) return RECT{0, 0, target.cx, target.cy};
    LONG cx = target.cx, cy = static_cast<LONG>(static_cast<long long>(target.cx) * dwHeight / dwWidth);
    if (cy > target.cy) {
        cy = target.cy;
        cx = static_cast<LONG>(static_cast<long long>(target.cy) * dwWidth / dwHeight);
    }
    const LONG x = (target.cx - cx) / 2, y = (target.cy - cy) / 2;
    return RECT{x, y, x + cx, y + cy};
}

// A renderer that only keeps track. RenderUin and BindTarget, or BindSubVideo alone, make an
// account ready, and its first frame after that raises the sink's events. Frames come on engine
// threads while the setters are called elsewhere, hence the lock.
class CVideoRender : public com::CComObjectRootEx, public IAVSDKVideoRender {
public:
    CVideoRender() {
        std::lock_guard<std::mutex> lock(World().mu);
        World().live.insert(this);
    }
    ~CVideoRender() {
        std::lock_guard<std::mutex> lock(World().mu);
        World().live.erase(this);
    }
    FOLIO_COM_MAP(CVideoRender, IAVSDKVideoRender)

    HRESULT STDMETHODCALLTYPE SetSink(IAVSDKVideoRenderSink* pSink) override {
        RecordCall(std::string("SetSink ") + (pSink != nullptr ? "1" : "0"));
        std::lock_guard<std::mutex> lock(m_mu);
        m_spSink = pSink;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RenderUin(ULONGLONG u64Uin) override {
        RecordCall("RenderUin " + std::to_string(u64Uin));
        std::lock_guard<std::mutex> lock(m_mu);
        m_rendered.insert(u64Uin);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RemoveUin(ULONGLONG u64Uin) override {
        RecordCall("RemoveUin " + std::to_string(u64Uin));
        std::lock_guard<std::mutex> lock(m_mu);
        m_rendered.erase(u64Uin);
        // Forgotten here, so that an account which is rendered again reports a first frame again.
        // Its target stays bound until UnbindTarget or RemoveAll.
        m_firstDrawn.erase(u64Uin);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE BindTarget(ULONGLONG u64Uin, IZKElement* pTarget) override {
        // A null target is refused before anything is recorded, whereas SetupTarget and AddOverlay
        // record it as "(null)" and then fail.
        if (pTarget == nullptr) return E_INVALIDARG;
        RecordCall("BindTarget " + std::to_string(u64Uin) + " " + NameOf(pTarget));
        std::lock_guard<std::mutex> lock(m_mu);
        m_targets[u64Uin] = pTarget;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnbindTarget(ULONGLONG u64Uin) override {
        RecordCall("UnbindTarget " + std::to_string(u64Uin));
        std::lock_guard<std::mutex> lock(m_mu);
        // The first-frame mark stays, so binding another target does not by itself raise
        // OnFirstFrame again.
        m_targets.erase(u64Uin);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetupTarget(IZKElement* pTarget) override {
        RecordCall("SetupTarget " + NameOf(pTarget));
        return pTarget != nullptr ? S_OK : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE AddOverlay(ULONGLONG u64Uin, IZKElement* pElement) override {
        RecordCall("AddOverlay " + std::to_string(u64Uin) + " " + NameOf(pElement));
        return pElement != nullptr ? S_OK : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE RemoveAll() override {
        RecordCall("RemoveAll");
        // The sink is kept; only the accounts and their targets go.
        std::lock_guard<std::mutex> lock(m_mu);
        m_targets.clear();
        m_subTargets.clear();
        m_rendered.clear();
        m_firstDrawn.clear();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnVideoFrame(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD, DWORD,
                                           DWORD) override {
        if (pFrame == nullptr) return E_POINTER;
        {
            std::lock_guard<std::mutex> lock(World().mu);
            // Counted for each frame that arrives, even for an account that is not rendered or has
            // no target.
            ++World().frames[u64Uin];
            World().lastSize[u64Uin] = {pFrame->dwWidth, pFrame->dwHeight};
        }
        CJMComPtr<IAVSDKVideoRenderSink> spSink;
        CJMComPtr<IZKElement> spSubTarget;
        {
            std::lock_guard<std::mutex> lock(m_mu);
            auto itSub = m_subTargets.find(u64Uin);
            // A sub target takes precedence and needs no RenderUin; the main way below needs both
            // RenderUin and a bound target.
            if (itSub != m_subTargets.end()) {
                if (!m_firstDrawn.insert(u64Uin).second) return S_OK;
                spSink = m_spSink;
                spSubTarget = itSub->second;
            } else {
                if (m_rendered.count(u64Uin) == 0 || m_targets.count(u64Uin) == 0) return S_OK;
                // insert reports false for an account already marked, so later frames end here.
                // The mark is set even when there is no sink, so a sink set after the first frame
                // does not hear of it.
                if (!m_firstDrawn.insert(u64Uin).second) return S_OK;
                spSink = m_spSink;
            }
        }
        if (spSink && spSubTarget) {
            // The sub video's sizes, read on the UI thread where the target lives.
            const DWORD dwWidth = pFrame->dwWidth, dwHeight = pFrame->dwHeight;
            // The frame belongs to the caller and may be gone when the task runs, so its sizes are
            // copied and not the pointer. The sink hears of the first frame, then of the fitted
            // picture, then of the whole target.
            Quillon::PostTaskToLoop([spSink, spSubTarget, u64Uin, dwWidth, dwHeight] {
                spSink->OnFirstFrame(u64Uin);
                SIZE size{};
                spSubTarget->GetSize(&size);
                const RECT rc = FitFrame(size, dwWidth, dwHeight);
                spSink->OnFrameSizeChange(rc.left, rc.top, rc.right, rc.bottom);
                spSink->OnPaintSizeChange(u64Uin, 0, 0, size.cx, size.cy);
            });
            return S_OK;
        }
        // The sink hears it on the UI thread.
        if (spSink) Quillon::PostTaskToLoop([spSink, u64Uin] { spSink->OnFirstFrame(u64Uin); });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnVideoFrameEx(ULONGLONG, const tagAVGVideoFrame*, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE BindSubVideo(ULONGLONG u64Uin, IZKElement* pTarget) override {
        if (pTarget == nullptr) return E_INVALIDARG;
        RecordCall("BindSubVideo " + std::to_string(u64Uin) + " " + NameOf(pTarget));
        std::lock_guard<std::mutex> lock(m_mu);
        m_subTargets[u64Uin] = pTarget;
        // A new sub target has its own size, so the next frame must report the first frame and the
        // sizes again.
        m_firstDrawn.erase(u64Uin);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnbindSubVideo(ULONGLONG u64Uin) override {
        RecordCall("UnbindSubVideo " + std::to_string(u64Uin));
        std::lock_guard<std::mutex> lock(m_mu);
        m_subTargets.erase(u64Uin);
        m_firstDrawn.erase(u64Uin);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetRenderOption(ULONGLONG u64Uin, DWORD dwOption, DWORD dwValue) override {
        RecordCall("SetRenderOption " + std::to_string(u64Uin) + " " + std::to_string(dwOption) + " " +
                   std::to_string(dwValue));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetViewMode(ULONGLONG u64Uin, DWORD dwMode) override {
        RecordCall("SetViewMode " + std::to_string(u64Uin) + " " + std::to_string(dwMode));
        return S_OK;
    }

    void TellDrops(ULONGLONG ullDropped, ULONGLONG ullTotal) {
        CJMComPtr<IAVSDKVideoRenderSink> spSink;
        {
            std::lock_guard<std::mutex> lock(m_mu);
            // Copied under the lock, so the posted task keeps the sink alive even if SetSink
            // replaces it meanwhile.
            spSink = m_spSink;
        }
        if (spSink)
            Quillon::PostTaskToLoop(
                [spSink, ullDropped, ullTotal] { spSink->OnUpdateFrameDropCount(ullDropped, ullTotal); });
    }

private:
    std::mutex m_mu;
    CJMComPtr<IAVSDKVideoRenderSink> m_spSink;
    std::map<ULONGLONG, CJMComPtr<IZKElement>> m_targets;
    std::map<ULONGLONG, CJMComPtr<IZKElement>> m_subTargets;
    std::set<ULONGLONG> m_rendered;
    std::set<ULONGLONG> m_firstDrawn;
};

}  // namespace

// The logic shares the script with the caller, who can go on reading the calls and changing the
// answers. Without a script, or if the object cannot be made, the result is null.
CJMComPtr<IAVGVideoLogic> NewVideoLogic(std::shared_ptr<VideoEngineScript> script) {
    if (!script) return nullptr;
    CJMComPtr<com::CComObjectNoLock<CScriptedVideoLogic>> sp;
    if (FAILED(com::MakeObject(sp, std::move(script)))) return nullptr;
    return CJMComPtr<IAVGVideoLogic>(sp.p());
}

HRESULT CreateVideoRender(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    CJMComPtr<com::CComObjectNoLock<CVideoRender>> sp;
    const HRESULT hr = com::MakeObject(sp);
    // On success the caller's reference comes from QueryInterface. If that refuses the id, the new
    // object goes away with `sp`.
    return FAILED(hr) ? hr : sp->QueryInterface(riid, ppv);
}

std::vector<std::string> VideoRenderCalls() {
    std::lock_guard<std::mutex> lock(World().mu);
    return World().calls;
}

// Also forgets the frame counts and last sizes, but not the living renderers.
void ClearVideoRenderCalls() {
    std::lock_guard<std::mutex> lock(World().mu);
    World().calls.clear();
    World().frames.clear();
    World().lastSize.clear();
}

unsigned VideoRenderFrames(ULONGLONG u64Uin) {
    std::lock_guard<std::mutex> lock(World().mu);
    auto it = World().frames.find(u64Uin);
    return it != World().frames.end() ? it->second : 0;
}

std::pair<DWORD, DWORD> VideoRenderLastSize(ULONGLONG u64Uin) {
    std::lock_guard<std::mutex> lock(World().mu);
    auto it = World().lastSize.find(u64Uin);
    return it != World().lastSize.end() ? it->second : std::pair<DWORD, DWORD>{0, 0};
}

int LiveVideoRenders() {
    std::lock_guard<std::mutex> lock(World().mu);
    return static_cast<int>(World().live.size());
}

void TellFrameDrops(ULONGLONG ullDropped, ULONGLONG ullTotal) {
    // Under the lock a renderer cannot finish going away.
    std::lock_guard<std::mutex> lock(World().mu);
    // TellDrops takes only the renderer's own lock and posts the sink's call, so no sink code runs
    // here while the shared lock is held.
    for (CVideoRender* p : World().live) p->TellDrops(ullDropped, ullTotal);
}

}  // namespace calyx::sim
