// CCFLMainPanel: owns the session's main panel, the control that holds the members' video and
// the shared view. It creates the panel inside the chat window or inside the conference's own
// window, switches the chat window between its chat view and the panel, records the UI mode
// in the session's global information, shows the toolbar's bubble tips, counts unread chat
// messages on the panel and answers the queries for the panel control and the panel mode.
#pragma once

#include "ConfLogic.h"
#include "ConfWindowCtrl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/HostMsgListeners.h"
#include "base/adapters/JMDiscussEventExt.h"
#include "base/adapters/ZKListeners.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "TConfBaseLogic.h"
#include "logic/base/ConfLogicHelpers.h"

// Where the panel lives.
struct MainPanelParent {
    enum : INT { kNone = 0, kChatFrame = 1, kOwnWindow = 2 };
    INT nMode = kNone;
    CJMComPtr<IZKFrame> pChatFrame;  // mode 1
    CJMComPtr<IZKElement> pWinFrame; // mode 2: the window's content frame
    CJMComPtr<ICFMainWin> pMainWin;  // mode 2

    IZKElement* Current() const { return nMode == kChatFrame ? pChatFrame.p() : pWinFrame.p(); }
    void SetChatFrame(IZKFrame* pFrame);
    void SetMainWin(ICFMainWin* pWin);
    // Back to no parent; a held window destroys itself.
    void Reset();
};

class CCFLMainPanel : public com::CComObjectRootEx,
                      public TConfBaseLogic<IConfMainPanelLogic>,
                      public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLMainPanel, IConfMainPanelLogic, com::Via<IConfBaseLogic, IConfMainPanelLogic>,
                  com::Via<IDispatch, IConfMainPanelLogic>, IProvideClassInfo)

    static constexpr DWORD kMainWinCloseEvent = 0x10259;
    static constexpr DWORD kToolbarBubbleTipEvent = 0x10065;
    static constexpr INT kMainPanelBeCreated = 0x41;  // ChatFrame::CF_MainPanelBeCreated

    CCFLMainPanel();
    ~CCFLMainPanel();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG nEvent, IJMData* pData, BOOL* pbContinue) override;
    HRESULT STDMETHODCALLTYPE IsMainPanelVisible(BOOL* pbVisible) override;
    HRESULT STDMETHODCALLTYPE GetMainPanel(IJMCFMainWinCtrl** ppPanel) override;

    INT ParentMode() const { return m_parent.nMode; }

private:
    HRESULT HandleEvt_OnSessionStarted();
    HRESULT HandleEvt_OnSessionEnded();
    HRESULT HandleEvt_OnStartSubType(IJMData* pData);
    HRESULT HandleEvt_ReshowMainPanel();
    HRESULT HandleEvent_ShareUinChanged(IJMData* pData);
    HRESULT HandleEvt_OnBubbleTip(IJMData* pData);

    HRESULT InternalShowMainPanel(BOOL bShow, BOOL bApplyWindow);
    HRESULT InternalChangeMode(ULONG ulMode);
    HRESULT ChangeModeToAIO();
    HRESULT ChangeModeToMainPanel();
    HRESULT ChangeUIMode(INT nTarget);
    void DetachFromAdapter();
    void TellChatFrameExtensions();

    HRESULT OnZKElementDestroy(IZKElement* pElement);
    HRESULT OnMainWinClose(IJMData* pParam);
    HRESULT OnToolbarBubbleTipEvt(IJMData* pParam);
    HRESULT OnMsgCome(DWORD dwParam, DWORD dwUin, DWORD dwMsgType, IJMData* pMsg, DWORD dwReserved);
    HRESULT OnDiscussMsg(DWORD dwParam, DWORD dwDiscussUin, DWORD dwMsgType, IJMArray* pMsgs);
    HRESULT OnMsgHistoryEvt(DWORD dwUin, DWORD dwValue, IJMData* pData);

    CJMComPtr<IJMCFMainWinCtrl> m_pMainPanel;
    MainPanelParent m_parent;
    BOOL m_bEnded = FALSE;
    CZKElementDestroyListenerPtr<CCFLMainPanel> m_spDestroyListener{this};
    CZKEventListenerHelper<CCFLMainPanel> m_listenerHelper{this};
    CYKQuickBarButtonExtPtr<CCFLMainPanel> m_spQuickBarExt{this};
    CJMDiscussEventExtPtr<CCFLMainPanel> m_spDiscussExt{this};
    CJMSessionEventExtPtr<CCFLMainPanel> m_spSessionExt{this};
};

FOLIO_DEFINE_GUID(CLSID_CFLMainPanel, "{40C3DD48-B2D2-4109-A849-1EC1DA83ABFA}");
