/*
 * Simulates a screen-sharing stream: while both capture and sending are on, a thread grabs the set
 * rectangle at the script's rate and hands each picture to the script's onSent and, with preview
 * on, to the render target. Control calls are recorded in the shared script and change state under
 * m_mu. m_deliverMu is held during a delivery, so that target and preview do not change in the
 * middle of one. Where both mutexes are needed, m_deliverMu is taken first.
 */
#include "calyx/ScreenVideoSim.h"

#include <chrono>
#include <condition_variable>
#include <thread>

#include "calyx/ScreenGrab.h"
#include "com/ComObject.h"

namespace calyx::sim {

namespace {

std::string RectText(const RECT& rc) {
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

class CScreenVideo : public com::CComObjectRootEx, public IAVGScreenVideo {
public:
    FOLIO_COM_MAP(CScreenVideo, IAVGScreenVideo)
    explicit CScreenVideo(std::shared_ptr<ScreenVideoScript> script) : m_script(std::move(script)) {}
    // The thread works on this object's members, so it must have ended before they go.
    ~CScreenVideo() { Halt(); }
    CScreenVideo(const CScreenVideo&) = delete;
    CScreenVideo& operator=(const CScreenVideo&) = delete;

    HRESULT STDMETHODCALLTYPE SetPreview(BOOL bOn) override {
        Call(std::string("SetPreview ") + (bOn ? "1" : "0"));
        // Waits for a delivery in progress: once SetPreview(FALSE) returns, the target gets no
        // more pictures. As the mutex is not recursive, this method and SetRenderTarget must not
        // be called from within onSent or OnVideoFrame.
        std::lock_guard<std::mutex> deliver(m_deliverMu);
        std::lock_guard<std::mutex> lock(m_mu);
        m_bPreview = bOn != FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetRenderTarget(IAVGVideoRender* pRender) override {
        Call(std::string("SetRenderTarget ") + (pRender != nullptr ? "1" : "0"));
        // Declared outside the locked block, so the old target is released with both mutexes free.
        CJMComPtr<IAVGVideoRender> spOld;
        {
            std::lock_guard<std::mutex> deliver(m_deliverMu);
            std::lock_guard<std::mutex> lock(m_mu);
            spOld = std::move(m_spTarget);
            m_spTarget = pRender;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetEncodeSwitch(BOOL bOn) override {
        Call(std::string("SetEncodeSwitch ") + (bOn ? "1" : "0"));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StartCapture() override {
        Call("StartCapture");
        std::lock_guard<std::mutex> lock(m_mu);
        m_bCapture = true;
        RunIfReadyLocked();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StartSend() override {
        Call("StartSend");
        std::lock_guard<std::mutex> lock(m_mu);
        m_bSend = true;
        RunIfReadyLocked();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StopCapture() override {
        Call("StopCapture");
        {
            std::lock_guard<std::mutex> lock(m_mu);
            m_bCapture = false;
        }
        // Called after the block because Halt locks m_mu itself. The other switch stays on, so
        // StartCapture alone resumes the stream after StopCapture.
        Halt();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StopSend() override {
        Call("StopSend");
        {
            std::lock_guard<std::mutex> lock(m_mu);
            m_bSend = false;
        }
        Halt();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ApplyAbility() override {
        Call("ApplyAbility");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetCaptureRect(const RECT* pRect) override {
        if (pRect == nullptr) return E_INVALIDARG;
        Call("SetCaptureRect " + RectText(*pRect));
        std::lock_guard<std::mutex> lock(m_mu);
        m_rcCapture = *pRect;
        return S_OK;
    }

private:
    void Call(std::string text) {
        std::lock_guard<std::mutex> lock(m_script->mu);
        m_script->calls.push_back(std::move(text));
    }
    void RunIfReadyLocked() {
        // The order of the two starts does not matter: the first only sets its flag, the second
        // launches the thread. A joinable m_thread means one was already launched, so a repeated
        // start adds no second.
        if (!m_bCapture || !m_bSend || m_thread.joinable()) return;
        m_bRun = true;
        m_thread = std::thread([this] { Run(); });
    }
    // Ends the thread; no picture is in the plug-in once it returns.
    void Halt() {
        std::thread thread;
        {
            std::lock_guard<std::mutex> lock(m_mu);
            m_bRun = false;
            // Moving the thread out leaves m_thread empty for a later start. The join then happens
            // without m_mu, which Run needs in order to see that m_bRun is false.
            thread = std::move(m_thread);
        }
        m_wake.notify_all();
        if (thread.joinable()) thread.join();
    }
    void Run() {
        // The pause after each picture, fixed for the whole run: 15 frames give 1000 / 15 = 66 ms,
        // and 0 counts as 1, giving 1000 ms instead of a division by zero.
        const auto period = std::chrono::milliseconds(1000 / std::max<DWORD>(m_script->dwFps, 1));
        for (;;) {
            RECT rc{};
            {
                std::lock_guard<std::mutex> lock(m_mu);
                if (!m_bRun) return;
                // Copied so that the slow grab runs without the lock; a new rectangle counts from
                // the next picture. The initial empty one yields no pixels, and the loop just
                // waits.
                rc = m_rcCapture;
            }
            std::vector<DWORD> pixels = detail::GrabScreen(nullptr, rc);
            if (!pixels.empty()) {
                ++m_script->captured;
                const tagAVGVideoFrame frame = detail::ScreenFrame(pixels, rc);
                std::lock_guard<std::mutex> deliver(m_deliverMu);
                CJMComPtr<IAVGVideoRender> spTarget;
                {
                    std::lock_guard<std::mutex> lock(m_mu);
                    // A stop may have come during the grab or while waiting for m_deliverMu; that
                    // picture is then counted as captured but not delivered.
                    if (!m_bRun) return;
                    if (m_bPreview) spTarget = m_spTarget;
                }
                if (m_script->onSent) m_script->onSent(frame, rc);
                if (spTarget) {
                    spTarget->OnVideoFrame(0, &frame, 0, 0, 0);
                    ++m_script->previewed;
                }
            }
            std::unique_lock<std::mutex> lock(m_mu);
            // Halt ends this wait early; the predicate keeps a spurious wake-up from shortening
            // the pause.
            m_wake.wait_for(lock, period, [this] { return !m_bRun; });
            if (!m_bRun) return;
        }
    }

    std::shared_ptr<ScreenVideoScript> m_script;
    std::mutex m_mu;           // the state below
    std::mutex m_deliverMu;    // held while a picture is in the plug-in or the room
    std::condition_variable m_wake;
    RECT m_rcCapture{};
    bool m_bPreview = false;
    bool m_bCapture = false;
    bool m_bSend = false;
    bool m_bRun = false;
    CJMComPtr<IAVGVideoRender> m_spTarget;
    std::thread m_thread;
};

}  // namespace

CJMComPtr<IAVGScreenVideo> NewScreenVideo(std::shared_ptr<ScreenVideoScript> script) {
    if (!script) return nullptr;
    CJMComPtr<com::CComObjectNoLock<CScreenVideo>> spVideo;
    if (FAILED(com::MakeObject(spVideo, std::move(script)))) return nullptr;
    return CJMComPtr<IAVGScreenVideo>(static_cast<IAVGScreenVideo*>(spVideo.p()));
}

}  // namespace calyx::sim
