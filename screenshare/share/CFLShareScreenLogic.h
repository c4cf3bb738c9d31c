// CCFLShareScreenLogic: the sharing member's logic of a screen share in a running conference.
// It settles a running document, whiteboard or screen share first (the user is asked; the new
// share waits in the session's global information until the old right is released), opens the
// pre-window, asks for the share right, opens the share frame of the mode through the share-screen
// UI, puts the sharing panel into the video layout, starts and stops the engine's screen video,
// keeps the system's full-window drag off while sharing, and writes the usage reports and the
// screen-share data report. UI thread only, but for the engine's preview frames.
#pragma once

#include <mutex>

#include "ConfWindowCtrl.h"
#include "IConfJoinedUserInfoExt.h"
#include "ShareWin.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/ConfJoinedUserInfoExt.h"
#include "base/adapters/ShareScreenSinks.h"
#include "base/logic/CFLSubVideoLogicBase.h"
#include "calyx/AVSDKVideoRender.h"
#include "calyx/ConfAVGLogic.h"
#include "screenshare/region/ShareChooseModleWnd.h"
#include "signalling/ScreenShareDataReport.h"

class CCFLShareScreenLogic : public CCFLSubVideoLogicBase, public IAVGVideoRender {
public:
    FOLIO_COM_MAP(CCFLShareScreenLogic, IConfSubVideoLogicBase, com::Via<IConfBaseLogic, IConfSubVideoLogicBase>,
                  com::Via<IDispatch, IConfSubVideoLogicBase>, IProvideClassInfo, IAVGVideoRender)

    CCFLShareScreenLogic();
    ~CCFLShareScreenLogic() override;
    CCFLShareScreenLogic(const CCFLShareScreenLogic&) = delete;
    CCFLShareScreenLogic& operator=(const CCFLShareScreenLogic&) = delete;
    void FinalRelease();

    // --- IConfBaseLogic ---
    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;

    // --- the right's answers ---
    HRESULT OnGetSubVideoRightRet(LONG subType, ULONGLONG result) override;
    HRESULT OnReleaseSubVideoRightRet(LONG subType, ULONGLONG result) override;

    // --- IAVGVideoRender: the preview frames, on the engine's thread ---
    HRESULT STDMETHODCALLTYPE OnVideoFrame(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD dwFlags,
                                           DWORD dwValue1, DWORD dwValue2) override;
    HRESULT STDMETHODCALLTYPE OnVideoFrameEx(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD dwValue) override;

    // A share request (toolbar, menu, a conference started as a screen share): settles the
    // running share, then opens the pre-window (nothing shared) or records the request as the
    // pending share. E_FAIL without the toolbar manager.
    HRESULT SwitchToScreenShare(DWORD eShareMode, HMONITOR hChooseMonitor);
    HRESULT OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam);

    BOOL IsInit() const { return m_bInit; }
    BOOL IsSharing() const { return m_bSharing; }
    DWORD ShareMode() const { return m_eShareMode; }
    const RECT& ShareRect() const { return m_rcShare; }
    ShareChooseModleWnd& PreWindow() { return m_preWindow; }

private:
    HRESULT OnStarted(IJMData* pData);
    HRESULT OnStartOrStopFunction(IJMData* pData);
    HRESULT OnEndReportData(IJMData* pData);
    // The end of the session (6) or of the main panel (12): the end record, then the UI goes.
    HRESULT OnConfEnd(LPCWSTR pszWhat);
    void PrepareControls();

    HRESULT InitShareUI();
    void UninitShareUI();
    HRESULT Start();
    HRESULT Stop();
    HRESULT StartLog(BOOL bCreateSession);
    HRESULT SetShareAbility(UINT_PTR shareData, const RECT* pRect);
    void AttachSharingPanel(BOOL bAttach);
    HRESULT ShowMainWindow(int nShowCommand);

    HRESULT OnChosen(DWORD eShareMode, LONG_PTR lParam);
    void OpenReview();
    void CloseReview();
    HRESULT OnShowMainWin(LONG_PTR lParam);
    // Event 30: the monitor under the centre of the share rectangle, its whole rectangle.
    void RaiseShareScreenInfo(BOOL bShared);
    // A new sharing panel in place of the old one; FALSE when it cannot be made.
    BOOL RenewSharingPanel();
    void ReleaseSharingPanel();

    HRESULT OnConfJoinedUserListChanged(tagConfSessionID sessionId, const ConfJoinedUserList& userList);
    HRESULT OnPanelEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    void SetWatchingCaption(LPCWSTR pszCaption);

    CJMComPtr<IAVGScreenVideo> ScreenVideo() const;
    CJMComPtr<IJMCFMainWinCtrl> MainWinCtrl() const;
    CJMComPtr<ICFVideoLayoutCtrl> VideoLayout() const;
    CJMComPtr<IZKElement> PanelElement(LPCWSTR pszName) const;

    CConfJoinedUserInfoExtPtr<CCFLShareScreenLogic> m_spJoinedUserExt{this};
    BOOL m_bJoinedUserRegistered = FALSE;
    BOOL m_bSavedDragFullWindows = FALSE;
    UINT_PTR m_dwShareData = 0;
    RECT m_rcShare{};
    DWORD m_eShareMode = 0;
    CJMComPtr<ICFShareScreenCtrl> m_spSharingPanel;
    CJMComPtr<ICFShareScreenUI> m_spShareUI;
    CZKEventListenerHelper<CCFLShareScreenLogic> m_listenerHelper{this};
    CShareScreenSinkPtr<CCFLShareScreenLogic> m_spShareSink{this};
    // Read on the engine's thread under the lock; written on the UI thread.
    CJMComPtr<IAVSDKVideoRender> m_spPreviewRender;
    std::mutex m_previewMu;
    BOOL m_bInit = FALSE;
    BOOL m_bSharing = FALSE;
    ShareChooseModleWnd m_preWindow;
    HMONITOR m_hChooseMonitor = nullptr;
    RECT m_rcMonitorShare{};
    CScreenShareDataReport m_dataReport;
};
