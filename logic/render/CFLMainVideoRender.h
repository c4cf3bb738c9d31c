// CCFLMainVideoRender: shows the members' camera videos in the main panel's video layout. It
// keeps a pool of 16 watch-video windows, gives one to each member whose video is on, routes
// the engine's frames of that member to the host's renderer drawing into the window, follows
// members joining and leaving, the split view and first frames, and asks the request-view
// logic to renegotiate the videos received.
//
// Threads: frames arrive on the engine's threads through IAVGVideoRender; that path only
// stores the frame size under m_lockSize and passes the frame to the renderer. Everything
// else runs on the UI thread; the sizes reach the layout through a task posted by timer 2.
#pragma once

#include <map>
#include <vector>

#include "ConfLogic.h"
#include "ConfWindowCtrl.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/AVSDKVideoRenderSink.h"
#include "calyx/AVGVideoLogic.h"
#include "calyx/AVSDKVideoRender.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/SpinLock.h"
#include "logic/base/ConfBaseLogic.h"
#include "quillon/TaskFactory.h"

class CCFLMainVideoRender : public com::CComObjectRootEx,
                            public TConfBaseLogic<IConfCameraLogic>,
                            public IAVGVideoRender,
                            public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLMainVideoRender, IConfCameraLogic, com::Via<IConfBaseLogic, IConfCameraLogic>,
                  com::Via<IDispatch, IConfCameraLogic>, IAVGVideoRender, IProvideClassInfo)

    static constexpr INT kPoolSize = 16;
    static constexpr DWORD kTimerSizes = 2;
    static constexpr DWORD kSizePeriodMs = 500;
    static constexpr DWORD kStopAll = 0xFFFFFFFF;
    static constexpr DWORD kLayoutMainViewChanged = 0x10066;

    CCFLMainVideoRender();
    virtual ~CCFLMainVideoRender();
    // Hands a copy of the frame sizes to the layout (UI thread).
    virtual HRESULT UpdateVideoSizes();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;

    // --- IAVGVideoRender (engine threads) ---
    HRESULT STDMETHODCALLTYPE OnVideoFrame(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD dwFlags,
                                           DWORD dwValue1, DWORD dwValue2) override;
    HRESULT STDMETHODCALLTYPE OnVideoFrameEx(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame,
                                             DWORD dwValue) override;

    // The accounts with a window, in account order, and the free windows left.
    std::vector<DWORD> ShownUins() const;
    std::size_t FreeWindowCount() const { return m_vecFreeWnd.size(); }

private:
    HRESULT HandleEvt_OnMainPanelBeCreated();
    HRESULT HandleEvt_OnUserInfoChange(IJMData* pData);
    HRESULT HandleEvt_OnUserUpdate19(IJMData* pData);
    HRESULT HandleEvt_OnSplitView(IJMData* pData);
    HRESULT UnInitRender();

    HRESULT UserJoin(DWORD dwUin);
    HRESULT UserQuit(DWORD dwUin);
    HRESULT AllocWindow(DWORD dwUin);
    HRESULT FreeWindow(DWORD dwUin);
    HRESULT CreateWindowPool();
    HRESULT StartRender(DWORD dwUin);
    HRESULT StopRender(DWORD dwUin);
    HRESULT AttachOrDetachVideoFrame(BOOL bAttach, DWORD dwUin);
    HRESULT DetachAllVideoFrame();
    void InternalRaiseEvt_RequestView(BOOL bVideo);
    void RaiseUserJoinQuit(BOOL bJoin, DWORD dwUin);
    void LogUserList(LPCWSTR pszWhat, DWORD dwUin);
    // The renderer's name of a member: 0 for the own account.
    static ULONGLONG RenderUinOf(DWORD dwUin);

    HRESULT OnLayoutWinEvt(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnTimer(DWORD dwTimerId);
    HRESULT OnFirstFrame(ULONGLONG u64Uin);
    HRESULT OnUpdateFrameDropCount(ULONGLONG ullAbandonedFrameCount, ULONGLONG ullTotalFrameCount);

    BOOL m_bRenderInited = FALSE;
    INT m_nWndCreated = 0;
    INT m_nRemoteRender = 0;
    std::vector<CJMComPtr<ICFWatchMainVideoCtrl>> m_vecFreeWnd;
    std::map<DWORD, CJMComPtr<ICFWatchMainVideoCtrl>> m_mapUinWnd;
    CJMComPtr<ICFVideoLayoutCtrl> m_spLayout;
    // Set before the engine may call in and released after it no longer can.
    CJMComPtr<IAVSDKVideoRender> m_pRender;

    // Shared with the engine's threads.
    std::map<DWORD, SIZE> m_mapVideoSize;
    BOOL m_bSizeChanged = FALSE;
    Util::CJMSpinLock m_lockSize;

    CAVSDKVideoRenderSinkPtr<CCFLMainVideoRender> m_spRenderSink{this};
    CZKEventListenerHelper<CCFLMainVideoRender> m_listenerHelper{this};
    CJMTimerCallbackPtr<CCFLMainVideoRender> m_spTimer{this};
    // Last: revoked before any other member goes.
    Quillon::ScopedRunnableMethodFactory<CCFLMainVideoRender> m_taskFactory{this};
};

// The key the session registers the render under is KEY_ConfMainVideoRenderLogic; its class id
// is the camera's, whose row comes first in the class table.
