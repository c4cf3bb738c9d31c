// CCFLFullScreen: shows a session's view area full screen. It moves the panel's view panel out
// of the main panel into a window over a whole monitor, puts the window's placeholder with its
// exit button into the panel in its place, and moves both back when full screen ends. Enters
// on event 57 and leaves on 58 (the toolbar button, the exit button, Escape, the loss of every
// view, the session's end); tells the others through events 56, 59 and 60.
#pragma once

#include "ConfLogic.h"
#include "ConfWindowCtrl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/ZKListeners.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "logic/base/ConfBaseLogic.h"

class CCFLFullScreen : public com::CComObjectRootEx,
                       public TConfBaseLogic<IConfFullScreenLogic>,
                       public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLFullScreen, IConfFullScreenLogic, com::Via<IConfBaseLogic, IConfFullScreenLogic>,
                  com::Via<IDispatch, IConfFullScreenLogic>, IProvideClassInfo)

    // "nEnterType" of events 56 to 60.
    enum : INT {
        kEnterToolbar = 0,
        kEnterEscape = 1,
        kEnterExitButton = 2,
        kEnterNoView = 3,
        kEnterSessionEnded = 5,
    };

    CCFLFullScreen();
    ~CCFLFullScreen();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE IsFullScreen(BOOL* pbFullScreen) override;

    // Adds the element to the parent, then moves each of the parent's first children but the
    // last to the end, one after another, as the framework's own layout code does. Nothing
    // without either.
    static void MoveIntoParent(IZKElement* pParent, IZKElement* pElement);

private:
    HRESULT HandleEvt_OnSessionEnded();
    HRESULT HandleEvt_OnMainPanelBeCreated();
    HRESULT HandleEvt_OnMainPanelDestroy();
    HRESULT HandleEvt_EnterFullScreen(IJMData* pData);
    HRESULT HandleEvt_ExitFullScreen(IJMData* pData);

    void Enter();
    void Leave();
    void EnsureFullScreenWnd();
    void ShowFullScreenWnd(BOOL bHidden);
    HMONITOR PickFullScreenMonitor();
    HRESULT PlaceOnMonitor(HMONITOR hMonitor);
    CJMComPtr<IJMCFMainWinCtrl> PanelCtrl() const;
    void RaiseExit(INT nEnterType);

    HRESULT OnLayoutChanged(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnExitFullScreenBtnClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnFullScreenWndMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                                   BOOL* pbHandled);

    CJMComPtr<IZKWin> m_pFullScreenWnd;
    BOOL m_bFullScreen = FALSE;
    CZKEventListenerHelper<CCFLFullScreen> m_listenerHelper{this};
    CZKMessageListenerPtr<CCFLFullScreen> m_spMessageListener{this};
};

FOLIO_DEFINE_GUID(CLSID_CFLFullScreen, "{0F450802-6D14-4A72-8BB1-5CC4773BBDA0}");
