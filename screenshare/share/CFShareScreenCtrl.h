// CCFShareScreenCtrl: the panel the sharing member sees in the conference window's video layout
// ("ConfShareScreen.xml|CFShareScreenCtrl"): the sharing tip with its clock, the stop, small
// review and choose-again buttons and, while a monitor is shared, a live preview per monitor
// (at most three); a click on another monitor's preview moves the share there (the
// IMonitorChangeSink listeners, the monitor frame). It reports through its own share-screen
// events. UI thread only.
#pragma once

#include <vector>

#include "ShareWin.h"
#include "TCFVideoCtrl.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "base/adapters/ShareWinSinks.h"

class CCFShareScreenCtrl : public TCFVideoCtrl<TZKCustomControl<CCFShareScreenCtrl, ICFShareScreenCtrl>> {
public:
    static constexpr LPCWSTR kClassName = L"CCFShareScreenCtrl";
    static constexpr const CLSID& kClassId = CLSID_CFShareScreenCtrl;
    static constexpr std::size_t kMaxMonitors = 3;
    // Messages of the panel: the left click and double click, the display change.
    static constexpr DWORD kMsgClick = 109;
    static constexpr DWORD kMsgDoubleClick = 113;
    static constexpr DWORD kMsgDisplayChange = 916;
    // Events the panel raises on itself for them.
    static constexpr DWORD kEvtClick = 0x100CB;
    static constexpr DWORD kEvtDoubleClick = 0x100CA;
    // The previews' states and events.
    static constexpr DWORD kPreviewSelected = 1;
    static constexpr DWORD kPreviewUnselected = 2;
    static constexpr DWORD kPreviewActivated = 3;

    CCFShareScreenCtrl();
    ~CCFShareScreenCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFShareScreenCtrl, com::Via<ICFVideoCtrl, ICFShareScreenCtrl>>(riid, ppv);
    }

    // The panel's Init: E_FAIL when the layout cannot be built.
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE Destroy() override;
    HRESULT STDMETHODCALLTYPE SetViewMode(INT nMode) override;
    HRESULT STDMETHODCALLTYPE GetChatInfo(DWORD* pdwUin, DWORD* pdwType) override;
    HRESULT STDMETHODCALLTYPE GetUin(DWORD* pdwUin) override;
    HRESULT STDMETHODCALLTYPE GetVideoFrame(IZKElement** ppFrame) override;

    HRESULT STDMETHODCALLTYPE SetClockState(LONG nState, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE Advise(IShareScreenSink* pSink) override;
    HRESULT STDMETHODCALLTYPE Unadvise(IShareScreenSink* pSink) override;
    HRESULT STDMETHODCALLTYPE Relayout() override;
    HRESULT STDMETHODCALLTYPE ExitShare() override;

    HRESULT OnMonitorNumChange();
    HRESULT OnPreviewStateChange(BOOL bOpen);

    INT ViewMode() const { return m_nViewMode; }
    const std::vector<CJMComPtr<ICFWindowPreview>>& Previews() const { return m_previews; }
    ICFWindowPreview* CurrentPreview() const { return m_spCurrent.p(); }
    HMONITOR SharedMonitor() const { return m_hSharedMonitor; }
    HMONITOR ChosenMonitor() const { return m_hChosenMonitor; }

private:
    void ApplyViewMode();
    void BuildInitialPreviews();
    BOOL MakePreviews(std::size_t nCount, BOOL bHidden);
    void SizeContainer(BOOL bWide);
    void AskChosenMonitor();
    void Fire(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam);
    void SetButtonChecked(LPCWSTR pszName, BOOL bChecked);
    void NotifyMonitorChange(HMONITOR hMonitor, RECT* prcShare);
    void Teardown();
    void UnregisterPreviewState();
    HRESULT OnOwnDestroy(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnExitClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnReviewClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnRechooseClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnPreviewEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    CJMComPtr<ICFWindowPreview> PreviewOf(IZKElement* pElement) const;

    INT m_nViewMode = 3;
    LONG m_nClockState = 0;
    DWORD m_dwShareMode = 0;
    BOOL m_bSmallReview = FALSE;
    BOOL m_bPreviewsBuilt = FALSE;
    HMONITOR m_hChosenMonitor = nullptr;
    HMONITOR m_hSharedMonitor = nullptr;
    RECT m_rcShare{};
    ULONGLONG m_uLargestArea = 0;
    std::vector<CJMComPtr<ICFWindowPreview>> m_previews;
    CJMComPtr<ICFWindowPreview> m_spCurrent;
    CJMComPtr<IZKElement> m_spContainer;
    CShareScreenSinkMgr m_sinkMgr;
    CMonitorNumChangeSinkPtr<CCFShareScreenCtrl> m_spMonitorNum{this};
    CPreviewWinStateExtPtr<CCFShareScreenCtrl> m_spPreviewState{this};
    BOOL m_bPreviewStateRegistered = FALSE;
    CZKEventListenerHelper<CCFShareScreenCtrl> m_listenerHelper{this};
    CZKMessageListenerHelper<CCFShareScreenCtrl> m_messageHelper{this};
};
