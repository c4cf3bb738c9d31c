// CJMCFPptViewCtrl: the shared presentation as its sharer sees it in the conference window,
// built from "CFPptShareViewCtrl.xml|CFPptShareWinCtrl": the slide window the presentation
// session renders into, the annotation surface, the mask, the loading frame, the page number
// and the toolbar panel. A page turn waits 100 ms (one-shot timers 1 back, 2 forward) so that
// the click that begins a double click turns nothing. UI thread only.
#pragma once

#include "JMPptViewCtrl.h"
#include "TCFVideoCtrl.h"
#include "base/JMTimerCallback.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "base/adapters/AutoShowPanelCallBack.h"

class CJMCFPptViewCtrl : public TCFVideoCtrl<TZKCustomControl<CJMCFPptViewCtrl, IJMPptViewCtrl>> {
public:
    static constexpr LPCWSTR kClassName = L"JMCFPptViewCtrl";
    static constexpr const CLSID& kClassId = CLSID_JMCFPptViewCtrl;
    static constexpr DWORD kTimerPageBack = 1;
    static constexpr DWORD kTimerPageForward = 2;
    static constexpr DWORD kPageTurnDelayMs = 100;

    CJMCFPptViewCtrl();
    ~CJMCFPptViewCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<IJMPptViewCtrl, com::Via<ICFVideoCtrl, IJMPptViewCtrl>>(riid, ppv);
    }

    HRESULT STDMETHODCALLTYPE Destroy() override;

    // ICFVideoCtrl
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE SetViewMode(INT nMode) override;
    HRESULT STDMETHODCALLTYPE GetOverlayElements(std::vector<CJMComPtr<IZKElement>>* pElements) override;
    HRESULT STDMETHODCALLTYPE GetVideoFrame(IZKElement** ppFrame) override;
    // IJMPptViewCtrl
    HRESULT STDMETHODCALLTYPE OnViewModeChanging(INT nMode) override;
    HRESULT STDMETHODCALLTYPE SetLoadingText(DWORD dwUin, INT nChatType) override;
    HRESULT STDMETHODCALLTYPE OnKeyDown(DWORD dwMsg, DWORD dwKey) override;
    HRESULT STDMETHODCALLTYPE GetViewMode(INT* pnMode) override;
    HRESULT STDMETHODCALLTYPE SetViewState(INT nState) override;
    HRESULT STDMETHODCALLTYPE SetPageNum(INT nCurrent, INT nCount) override;
    HRESULT STDMETHODCALLTYPE GetChildElement(INT nIndex, IZKElement** ppElement) override;

    HRESULT OnTimer(DWORD dwTimerId);
    HRESULT OnAutoShowPanelEvent(DWORD, IJMData*) { return S_OK; }
    HRESULT OnTurnLeftClick(IJMData* pParam);
    HRESULT OnTurnRightClick(IJMData* pParam);
    HRESULT OnExitClick(IJMData* pParam);
    HRESULT OnOwnEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnSlideMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    HRESULT OnQuietMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);

private:
    void PageBack();
    void PageForward();
    void StartPageTurn(DWORD dwTimerId);
    void OnSlideClick();
    HRESULT ApplyViewMode();
    void Unbind();

    INT m_nViewMode = kVideoViewFull;
    INT m_nViewState = 0;
    BOOL m_bPageTurnPending = FALSE;
    CJMComPtr<IZKElement> m_spToolbarPanel;
    CJMTimerCallbackPtr<CJMCFPptViewCtrl> m_spTimer{this};
    CZKMessageListenerHelper<CJMCFPptViewCtrl> m_buttonListener{this};
    CZKMessageListenerHelper<CJMCFPptViewCtrl> m_slideListener{this};
    CZKEventListenerHelper<CJMCFPptViewCtrl> m_listenerHelper{this};
    CAutoShowPanelCallBackPtr<CJMCFPptViewCtrl> m_spAutoShow{this};
};
