// CFSubVideoStateCtrl: the frame of the video area while no video is laid out there, built
// from "ConfShareScreen.xml|CFSubVideoStateCtrl". Its first three children are its pages:
// entering (state 1, which turns idle after 5 s), idle (2) and share (3 and 4); 5 goes back
// to idle at once. Its buttons count the click and raise a toolbar command. UI thread only.
#pragma once

#include "ConfWindowCtrl.h"
#include "base/JMTimerCallback.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"

class CFSubVideoStateCtrl : public TZKCustomControl<CFSubVideoStateCtrl, ICFSubVideoStateCtrl> {
public:
    static constexpr LPCWSTR kClassName = L"CFSubVideoStateCtrl";
    static constexpr DWORD kEnteringTimer = 3;
    static constexpr DWORD kEnteringMs = 5000;
    static constexpr LONG kStateEntering = 1;
    static constexpr LONG kStateIdle = 2;
    static constexpr LONG kStateShareDoc = 3;
    static constexpr LONG kStateWatching = 4;
    static constexpr LONG kStateShareEnded = 5;
    // The share type of a document or presentation; any other is a screen.
    static constexpr DWORD kShareTypeDoc = 3;

    CFSubVideoStateCtrl();
    ~CFSubVideoStateCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return QueryControl<ICFSubVideoStateCtrl>(riid, ppv); }

    // IZKElement: the own teardown, then the element's.
    HRESULT STDMETHODCALLTYPE Destroy() override;

    // ICFSubVideoStateCtrl
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE SetState(LONG nState, IJMData* pData, BOOL bForce) override;
    HRESULT STDMETHODCALLTYPE EndEntering() override;
    HRESULT STDMETHODCALLTYPE StopEnteringTimer() override;

    LONG State() const { return m_nState; }

    HRESULT OnTimer(DWORD dwTimerId);
    HRESULT OnStartVideoClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnSharePPTClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnShareScreenClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnShareWhiteboardClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);

private:
    void ShowPage(int nPage);
    void ShowEntering(IJMData* pData);
    void ShowShare(LONG nState, IJMData* pData);
    void Teardown();

    CJMComPtr<IZKElement> m_pPage[3];
    CJMComPtr<IZKElement> m_pExitFullScreenBtn;
    CJMComPtr<IZKElement> m_pToolbar;
    LONG m_nState = 0;
    CZKEventListenerHelper<CFSubVideoStateCtrl> m_listenerHelper{this};
    CJMTimerCallbackPtr<CFSubVideoStateCtrl> m_spTimer{this};
};
