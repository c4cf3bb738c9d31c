// CJMCFToolbar: the bar under the conference video, built from "CFToolbar.xml|CFToolbar". The
// toolbar logic binds its buttons; the control itself hides the go-back button, keeps the tip
// object of "TipsStatic" and shows bubble tips one after the other at its volume control or
// camera button: a tip waits in the queue until timer 1 (50 ms after the last bubble went)
// shows it, with its data report. UI thread only.
#pragma once

#include <deque>
#include <string>

#include "ConfWindowCtrl.h"
#include "base/JMTimerCallback.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "zk/ToolbarObjects.h"

// A bubble tip with texts of its own.
struct CFBubbleTipCopy {
    LONG nPosType = 0;
    std::wstring text;
    std::wstring linkText;
    LONG nInterval = 0;
    LONG nBubbleTipType = 0;
};

class CJMCFToolbar : public TZKCustomControl<CJMCFToolbar, IJMCFToolbar> {
public:
    static constexpr const CLSID& kClassId = CLSID_JMCFToolbar;
    static constexpr LPCWSTR kClassName = L"ToolbarCtrl";
    static constexpr DWORD kShowTimer = 1;
    static constexpr DWORD kShowDelayMs = 50;

    CJMCFToolbar();
    ~CJMCFToolbar();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return QueryControl<IJMCFToolbar>(riid, ppv); }

    // IJMCFToolbar
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE SetGoBackBtnHidden(BOOL bHidden) override;
    HRESULT STDMETHODCALLTYPE ShowBubbleTip(CFBubbleTipInfo tip) override;
    HRESULT STDMETHODCALLTYPE RemoveBubbleTip(LONG nPosType) override;
    HRESULT STDMETHODCALLTYPE CloseBubbleTip() override;
    HRESULT STDMETHODCALLTYPE SetTipsState(LONG nState) override;
    // IZKElement: the timers go, then the element.
    HRESULT STDMETHODCALLTYPE Destroy() override;

    HRESULT OnTimer(DWORD dwTimerId);
    HRESULT OnLinkClick(IJMData* pParam);
    HRESULT OnBubbleClosed(IJMData* pParam);

private:
    void StartShowTimer();
    void ShowNextTip();
    // FALSE when the bubble could not be built or sized: nothing is shown.
    BOOL InternalShowBubbleTip(const CFBubbleTipCopy& tip);
    POINT AnchorOf(LONG nPosType) const;
    void DropBubble();
    static void DoDataReport(BOOL bShowOrClick, LONG nBubbleType);

    CJMTimerCallbackPtr<CJMCFToolbar> m_spTimer{this};
    CZKEventListenerHelper<CJMCFToolbar> m_listenerHelper{this};
    BOOL m_bOnShow = FALSE;
    CFBubbleTipCopy m_tipOnShow;
    std::deque<CFBubbleTipCopy> m_queue;
    CJMComPtr<IZKBubbleTip> m_spBubble;
    CJMComPtr<IZKElement> m_spBubbleElement;
    CJMComPtr<IZKElement> m_spRichText;
    CJMComPtr<IZKTipsObject> m_spTips;
};
