// CCFPptShareLogic: the share session of a presentation. The presentation itself runs in the
// helper process (IPCSDocMgr): this session sends it the open, paging and go-to commands and
// acts on what it reports. The share stream is fed one of two ways: while the helper's slide
// show window can be captured the engine captures it and this session only lays the annotation
// over each captured frame (state 4); otherwise the slide pictures the helper exported into the
// presentation cache folder are pushed every 200 ms (state 5). It shows the local preview in
// the presentation view and hosts the annotation layer.
//
// UI thread, but for the engine's callbacks (IAVGVideoRender, IAVGVideoMask), which come on
// the engine's threads: the preview frames pass the frame cache under its spin lock, and a
// captured frame to be masked is handed to the UI thread, where the annotation layer works,
// while the engine thread waits; StopShare wakes every waiting engine thread first.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "JMPptViewCtrl.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/AVSDKVideoRenderSink.h"
#include "calyx/AVGVideoLogic.h"
#include "calyx/AVSDKVideoRender.h"
#include "documents/annotation/WBoardAnnotationBehavior.h"
#include "documents/share/FolioLogicBase.h"
#include "hearth/SpinLock.h"
#include "quillon/TaskFactory.h"

class CCFPptShareLogic : public CCFFolioLogicBase,
                         public IAVGVideoRender,
                         public CWBoardAnnotationHost,
                         public IAVGVideoMask {
public:
    // Share states.
    enum EShareState {
        ShareState_Idle = 0,
        ShareState_Prepared = 1,
        ShareState_Opening = 2,       // the first file is being opened by the helper
        ShareState_OpeningNext = 3,   // another file is being opened while sharing
        ShareState_Live = 4,          // the show window is captured and masked
        ShareState_Pictures = 5,      // slide pictures pushed every 200 ms
    };
    static constexpr DWORD kTimerSlideFrame = 2;
    static constexpr DWORD kSlideFrameIntervalMs = 200;

    CCFPptShareLogic();
    ~CCFPptShareLogic() override;

    // The presentation cache folder as a host path ("GlobalSysRoot:\Conference\PowerPoint").
    static const CJMStringW& CacheFolder();

    // CCFFolioLogicBase
    HRESULT PrepareShare() override;
    HRESULT OnShareRightResult(BOOL bGranted) override;
    HRESULT OnLogicEvent(LONG nEvent, IJMData* pData) override;
    HRESULT StartAfterShareRightOK(CJMStringW strFilePath) override;
    HRESULT StopShare(BOOL bNotify) override;
    HRESULT GetLastFrame(std::vector<BYTE>* pBuffer, SIZE* pSize) override;
    HRESULT SetLastFrame(const std::vector<BYTE>* pBuffer, const SIZE* pSize) override;

    // IUnknown of the engine's callbacks: the session's own reference count.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IAVGVideoRender (engine threads): the preview frames.
    HRESULT STDMETHODCALLTYPE OnVideoFrame(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD dwFlags,
                                           DWORD dwValue1, DWORD dwValue2) override;
    HRESULT STDMETHODCALLTYPE OnVideoFrameEx(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD dwValue) override;
    // IAVGVideoMask (engine threads): the annotation over each captured frame.
    HRESULT STDMETHODCALLTYPE OnVideoMask(ULONGLONG u64Uin, DWORD dwWidth, DWORD dwHeight, BYTE* pBuffer,
                                          DWORD dwSize) override;
    HRESULT STDMETHODCALLTYPE IsNeedMask(ULONGLONG u64Uin, BOOL* pbNeed) override;

    // CWBoardAnnotationHost
    void OnWhiteBoardShown(BOOL bShown) override;

    // The video render's notices.
    HRESULT OnFirstFrame(ULONGLONG u64Uin);
    HRESULT OnPaintSizeChange(ULONGLONG u64Uin, LONG left, LONG top, LONG right, LONG bottom);
    // The presentation view's events 65636 to 65645.
    HRESULT OnViewEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnTimer(DWORD dwTimerId);
    // The helper manager's callback: pContext is the session, pRecord a callback record.
    static void OnHelperCallback(void* pContext, BYTE* pRecord);

    int GetShareState() const { return m_emShareState.load(); }
    CWBoardAnnotationBehavior& Annotation() { return *m_pAnnotation; }
    IJMPptViewCtrl* ViewCtrl() const { return m_spViewCtrl.p(); }

private:
    struct MaskRequest;

    HRESULT InitControl();
    void UnInitControl();
    HRESULT StartShareAfterSubProOK(DWORD dwAttribute);
    HRESULT OpenFile(DWORD dwAttribute, const CJMStringW& strPath);
    HRESULT SendSimpleCommand(DWORD dwCode, DWORD dwSlide);
    void OnHelperMessage(BYTE* pRecord);
    void OnOpenFileRes(const BYTE* pRecord);
    void OnShowState(DWORD dwValue);
    void OnShowNotCapturable();
    void ShowBox(LPCWSTR pszTitleId, LPCWSTR pszTextId, UINT uType, INT* pnAnswer);
    void OfferScreenShare();

    void GoToSlide(int nSlide);
    void PreviousSlide();
    void NextSlide();
    HRESULT GoToSlideOnStart(int nSlide);
    void ChangeSlide(int nSlide);
    void UpdatePageDisplay();
    HRESULT SendSlideFrame();

    HRESULT StartCaptrue();
    void StopCaptrue();
    HRESULT StartEncode();
    void StopEncode();
    HRESULT StartPreview();
    void StopPreview();
    void PauseCapture(BOOL bPause);
    HRESULT AttachOrDetachVideoFrame(BOOL bAttach);
    void SetState(int nState);

    CJMComPtr<IAVGVideoLogic> VideoLogic() const;
    CJMComPtr<IZKElement> MainWin() const;
    CJMComPtr<IZKElement> ViewElement() const;
    bool LiveAndNoWhiteBoard() const;
    // Runs the mask of one captured frame on the UI thread.
    void RunMask(std::shared_ptr<MaskRequest> spRequest);
    void MaskOnUiThread(DWORD dwWidth, DWORD dwHeight, BYTE* pBuffer, DWORD dwSize);
    // Every engine thread waiting for a mask returns with its frame untouched; with bClose no
    // new frame is masked until the preview starts again.
    void WakeMaskWaiters(bool bClose);
    void ClearFrameCache();

    CJMTimerCallbackPtr<CCFPptShareLogic> m_spTimer{this};
    BOOL m_bControlReady = FALSE;
    std::atomic<BOOL> m_bPreviewing{FALSE};
    CJMComPtr<IAVSDKVideoRender> m_spVideoRender;
    CAVSDKVideoRenderSinkPtr<CCFPptShareLogic> m_spRenderSink{this};
    CZKEventListenerHelper<CCFPptShareLogic> m_listenerHelper{this};

    // The last preview frame drawn (engine threads, under the spin lock).
    struct FrameIdentity {
        ULONGLONG u64Uin = 0;
        DWORD dwFormat = 0;
        DWORD dwWidth = 0;
        DWORD dwHeight = 0;
        DWORD dwFlags = 0;
        DWORD dwValue1 = 0;
        DWORD dwValue2 = 0;
        bool operator==(const FrameIdentity&) const = default;
    };
    Util::CJMSpinLock m_frameLock;
    bool m_bFrameCached = false;
    FrameIdentity m_frameIdentity;
    std::vector<BYTE> m_frameCache;

    CJMComPtr<IJMPptViewCtrl> m_spViewCtrl;
    CJMStringW m_strFilePath;
    CJMStringW m_strSlidePrefix;
    HWND m_hShowWnd = nullptr;
    std::atomic<int> m_emShareState{ShareState_Idle};
    int m_nStartSlide = 1;
    CWBoardAnnotationBehavior* m_pAnnotation = nullptr;
    std::atomic<BOOL> m_bWhiteBoardShown{FALSE};

    // What of the share stream runs now, so that a stop ends all of it.
    bool m_bEncoding = false;
    bool m_bCapturing = false;
    bool m_bCapturePaused = false;
    bool m_bPreviewStarted = false;

    // Frames waiting for the UI thread's mask.
    std::mutex m_maskMu;
    std::condition_variable m_maskCv;
    bool m_bMaskOpen = false;
    unsigned m_nMaskGeneration = 0;

    Quillon::ScopedRunnableMethodFactory<CCFPptShareLogic> m_taskFactory{this};
};
