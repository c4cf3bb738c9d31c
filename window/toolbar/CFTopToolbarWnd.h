// CCFTopToolbarWnd: the bar that floats at the top edge of the shared monitor while the own
// screen is shared, built from "CFToolbar.xml|CFTopToolbarWnd": the sharing time (timer 2,
// every 300 ms, from the start of the share clock), the volume control, the encode-mode toggle,
// the exit button and the member panel. Big mode (twice the height) while the pointer is over
// it, small mode 10 s (timer 1) after the pointer left once the clock runs. Every user action
// and volume question goes to the owner as an event on the window. UI thread only.
#pragma once

#include <string>

#include "ConfWindowCtrl.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "com/ComObject.h"
#include "zk/ToolbarObjects.h"
#include "zk/ZKElementForward.h"

class CCFTopToolbarWnd : public com::CComObjectRootEx,
                         public zk::TZKTopWindowForward<CCFTopToolbarWnd, ICFTopToolbarWnd> {
public:
    static constexpr LPCWSTR kClassName = L"CCFTopToolbarWnd";
    static constexpr DWORD kCollapseTimer = 1;
    static constexpr DWORD kClockTimer = 2;
    static constexpr DWORD kCollapseMs = 10000;
    static constexpr DWORD kClockMs = 300;
    static constexpr LONG kModeBig = 1;
    static constexpr LONG kModeSmall = 2;

    CCFTopToolbarWnd();
    ~CCFTopToolbarWnd();

    IZKElement* ForwardTarget() const { return m_spWin.p(); }
    IUnknown* GetUnknown() { return static_cast<ICFTopToolbarWnd*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv);

    // ICFTopToolbarWnd
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE Show(BOOL bShow) override;
    HRESULT STDMETHODCALLTYPE SetShareRect(RECT* prcShare) override;
    HRESULT STDMETHODCALLTYPE OnNotify(LONG nType, IJMData* pData) override;
    // IZKElement: the timers and listeners go, then the window.
    HRESULT STDMETHODCALLTYPE Destroy() override;

    HRESULT ChangeMode(LONG nMode);
    LONG Mode() const { return m_nMode; }

    HRESULT OnTimer(DWORD dwTimerId);
    HRESULT OnExitClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnEncModeClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnPointerEnter(tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    HRESULT OnPointerLeave(tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    // The volume side (CFTopToolbarWndVolume.cpp).
    HRESULT OnVolumnCtrlEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnMuteTipLink(IJMData* pParam);
    HRESULT OnMuteTipClosed(IJMData* pParam);

private:
    void StartShareClock();
    void CreateMemberPanel();
    void MoveToWorkArea();
    void Teardown();
    CJMComPtr<IZKElement> Element(LPCWSTR pszName) const;
    // Raises the event on the window; the bag (may be null) is the owner's to answer in.
    void RaiseEvent(DWORD dwEventId, IJMData* pData);

    // Volume (CFTopToolbarWndVolume.cpp).
    void SyncVolumeState();
    void OnVolumeSync(IJMData* pData);
    void SetSpeakerLook(BOOL bSystemMute);
    // Raises event 7 with the question (or the control's event) in the bag.
    void AskOwner(DWORD dwEventId, IUnknown* pSupporter, IJMData* pData);
    void ShowSpeakerMuteTip(LPCWSTR pszText, LPCWSTR pszLinkText, LONG nInterval);
    void CloseMuteTip();
    void DropMuteTip();

    LONG m_nMode = 0;
    LONG m_nEncodeMode = 1;
    ULONGLONG m_clockStart = 0;
    BOOL m_bClockStarted = FALSE;
    BOOL m_bWaitingFirstUser = FALSE;
    std::wstring m_strWaitingWording;
    BOOL m_bPanelCreated = FALSE;
    RECT m_rcWork{};
    CJMComPtr<IZKElement> m_spWin;
    CJMComPtr<ICFVideoInfoPanel> m_pMemberPanel;
    CJMComPtr<IZKBubbleTip> m_pMuteTip;
    CJMComPtr<IZKElement> m_spMuteTipElement;
    CJMComPtr<IZKElement> m_spMuteTipText;
    CJMComPtr<IZKElement> m_pVolumnCtrl;
    CJMComPtr<IZKElement> m_pWaitingShareText;
    CJMComPtr<IZKElement> m_pShowTimeBig;
    CJMComPtr<IZKElement> m_pShowTimeSmall;
    CJMComPtr<IZKElement> m_pSharingTextBig;
    CJMComPtr<IZKElement> m_pBigModeFrame;
    CJMComPtr<IZKElement> m_pSmallModeFrame;
    CJMComPtr<IZKElement> m_pDownPanel;
    CJMComPtr<IZKElement> m_pUpFrame;
    CJMTimerCallbackPtr<CCFTopToolbarWnd> m_spTimer{this};
    CZKEventListenerHelper<CCFTopToolbarWnd> m_listenerHelper{this};
    CZKMessageListenerHelper<CCFTopToolbarWnd> m_messageHelper{this};
};
