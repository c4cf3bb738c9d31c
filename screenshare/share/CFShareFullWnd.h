// CCFShareFullWnd: the frame shown while a whole monitor is shared ("GVShareScreen.xml|
// ShareScreenWnd"): a borderless popup drawn as a border around the shared rectangle, with the
// conference's top toolbar on the shared monitor. It keeps itself above other applications'
// windows (timer 2), keeps the screen saver from starting, follows display changes and reports
// the share's start, stop, rectangle and toolbar actions as share-screen events through the
// sink list its creator gave it. A monitor change asked through IMonitorChangeSink (the
// sharing panel) moves the share. UI thread only.
#pragma once

#include "ShareWin.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "base/adapters/ShareWinSinks.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "zk/ZKElementForward.h"

struct ICFTopToolbarWnd;

class CCFShareFullWnd : public com::CComObjectRootEx,
                        public zk::TZKPopupWinForward<CCFShareFullWnd, ICFShareFullWnd>,
                        public com::IProvideClassInfoImpl<> {
public:
    static constexpr DWORD kTopmostTimer = 2;
    static constexpr DWORD kTopmostMs = 5000;
    // Messages of the frame's window: the display change, the system command, the position or
    // size change, the visibility change (first parameter 0: shown).
    static constexpr DWORD kMsgDisplayChange = 916;
    static constexpr DWORD kMsgSysCommand = 930;
    static constexpr DWORD kMsgPosChanged = 932;
    static constexpr DWORD kMsgVisibilityChange = 1108;

    CCFShareFullWnd();
    ~CCFShareFullWnd();
    CCFShareFullWnd(const CCFShareFullWnd&) = delete;
    CCFShareFullWnd& operator=(const CCFShareFullWnd&) = delete;

    FOLIO_COM_MAP(CCFShareFullWnd, ICFShareFullWnd, IShareWin, IShareScreenBaseWin, IZKPopupWin, IZKWin, IZKControl,
                  IZKFrame, IZKElement, com::Via<IDispatch, ICFShareFullWnd>, IProvideClassInfo)

    IZKElement* ForwardTarget() const { return m_spWin.p(); }

    // E_FAIL when the layout, the top toolbar or the second window cannot be made.
    HRESULT STDMETHODCALLTYPE Create(HWND hOwner, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE SetShareScreenSinkMgr(CShareScreenSinkMgr* pSinkMgr) override;
    HRESULT STDMETHODCALLTYPE SetLimitMode(LONG nLimitMode) override;
    // E_FAIL, nothing changed, when "dwShareData" or "dwShareRect" is 0.
    HRESULT STDMETHODCALLTYPE StartShare(IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE StopShare() override;
    HRESULT STDMETHODCALLTYPE UpdateToolbar(LONG nType, IJMData* pData) override;
    // Tears the frame down (listeners, the toolbar, the second window, the timer), then closes it.
    HRESULT STDMETHODCALLTYPE Close() override;

    HRESULT OnMonitorChange(IJMData* pData);
    HRESULT OnTimer(DWORD dwTimerId);

    BOOL IsSharing() const { return m_bSharing; }
    HMONITOR Monitor() const { return m_hMonitor; }

private:
    void UpdateRects(BOOL bForceNotify);
    void RaiseTopmost();
    void Fire(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam);
    // Whole seconds since the share started, on the loop's clock.
    DWORD SharedSeconds() const;
    void Teardown();
    HRESULT OnToolbarEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnWindowMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                            BOOL* pbHandled);
    void OnDisplayChange();

    RECT m_rcMonitor{};
    RECT m_rcShare{};
    RECT m_rcWindow{};  // the frame's own rectangle as last reported (event 6 with 3)
    HMONITOR m_hMonitor = nullptr;
    INT m_nMonitorCount = 0;
    ULONGLONG m_startClock = 0;
    ULONGLONG m_stopClock = 0;
    DWORD m_dwEncodeMode = 1;
    LONG m_nLimitMode = 0;
    BOOL m_bSharing = FALSE;
    BOOL m_bTornDown = FALSE;
    HWND m_hWnd = nullptr;
    HWND m_hToolbarWnd = nullptr;
    DWORD m_dwProcessId = 0;
    CJMComPtr<IZKPopupWin> m_spWin;
    CJMComPtr<ICFTopToolbarWnd> m_spToolbar;
    CJMComPtr<IShareSecondWin> m_spSecondWin;
    CShareScreenSinkMgr* m_pSinkMgr = nullptr;  // not owned
    CJMTimerCallbackPtr<CCFShareFullWnd> m_spTimer{this};
    CMonitorChangeSinkPtr<CCFShareFullWnd> m_spMonitorChange{this};
    CZKEventListenerHelper<CCFShareFullWnd> m_listenerHelper{this};
    CZKMessageListenerHelper<CCFShareFullWnd> m_msgHelper{this};
};
