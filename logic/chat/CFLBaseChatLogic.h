// CCFLBaseChatLogic: drives the chat box of the conference panel (message view, input box,
// send button). It is a base class: its own virtual methods follow the logic interface, most
// of them hooks that answer S_OK, and IsChatTypeMatched decides whether an object takes part
// in a session at all. The base answers FALSE there, so an object of the base class stays
// idle; a derived class that answers TRUE for the chat types it serves gets the whole life
// cycle: listeners at the host, the chat control's elements, sending with its checks and the
// picture worker, the message and link routes.
#pragma once

#include "ConfLogic.h"
#include "ConfWindowCtrl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/ChatBoxListeners.h"
#include "base/adapters/HostMsgListeners.h"
#include "base/adapters/JMConferenceEventExt.h"
#include "base/adapters/JMDataRouteFilterExt.h"
#include "base/adapters/JMDiscussEventExt.h"
#include "base/adapters/JMGroupEventExt.h"
#include "base/adapters/YKChatFrameExt.h"
#include "base/adapters/ZKListeners.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "logic/base/ConfBaseLogic.h"
#include "tiller/MsgPack.h"
#include "tiller/PicPreprocess.h"

class CCFLBaseChatLogic : public com::CComObjectRootEx,
                          public TConfBaseLogic<IConfBaseLogic>,
                          public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLBaseChatLogic, IConfBaseLogic, com::Via<IDispatch, IConfBaseLogic>, IProvideClassInfo)

    static constexpr DWORD kMaxMsgLength = 4500;
    // The input box's refusals.
    static constexpr HRESULT kNothingToSend = static_cast<HRESULT>(0xE0632711u);
    static constexpr HRESULT kMessageTooLarge = static_cast<HRESULT>(0xE0632712u);
    static constexpr HRESULT kImageDeleted = static_cast<HRESULT>(0xE0632713u);

    CCFLBaseChatLogic();
    virtual ~CCFLBaseChatLogic();
    // The last release stops the object through its own slot before it goes.
    void FinalRelease();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;

    // --- own virtual slots, in this order ---
    virtual HRESULT Initialize();
    virtual HRESULT Uninitialize();
    virtual BOOL IsChatTypeMatched(LONG nChatType);
    virtual HRESULT InternalOnMsgRoute(BSTR bsRoute, IJMData* pRouteData, IJMData* pBehavior);
    virtual HRESULT InternalOnRouteData(BSTR bsRoute, IJMData* pRouteData, IJMData* pBehavior);
    virtual HRESULT InternalOnPreSendMsgEvent(DWORD dwUin, LONG nEvent, IJMData* pData);
    virtual HRESULT InternalOnChatFrameEvent501(DWORD dwUin, LONG nEvent, IJMData* pData);
    virtual HRESULT InternalOnSendMsgReply(DWORD dwUin, DWORD dwResult, IJMData* pData);
    virtual HRESULT InternalOnUpdatePicProgress(DWORD dwUin, DWORD dwProgress, GUID guidPic, DWORD dwTotal);
    virtual HRESULT InternalOnPicPreprocessed(IJMMsgPack* pMsgPack, IJMData* pData);
    virtual HRESULT GetEditMsgPack(IJMMsgPack** ppMsgPack, IJMData* pResult);
    virtual HRESULT OnPreSendChecked(IJMMsgPack* pMsgPack, IJMData* pResult);
    virtual HRESULT CheckBeforeSend(IJMMsgPack* pMsgPack, IJMData* pResult);
    virtual HRESULT OnMsgLengthChecked(IJMMsgPack* pMsgPack, IJMData* pResult);
    virtual HRESULT OnPicPreprocessDone(IJMMsgPack* pMsgPack, IJMData* pResult);
    virtual HRESULT SendMsgPack(IJMMsgPack* pMsgPack, IJMData* pResult);
    virtual HRESULT GetMaxMsgLength(DWORD* pdwLength);
    virtual HRESULT OnLinkClick(IJMData* pData);
    virtual HRESULT InternalOnMsgCome(DWORD dwParam, DWORD dwUin, DWORD dwMsgType, IJMData* pMsg, DWORD dwReserved);
    virtual HRESULT InternalOnGroupMsg(DWORD dwGroupUin, IJMData* pMsgData);
    virtual HRESULT InternalOnGroupEvent(INT nEvent, DWORD dwGroupId, IJMData* pData);
    virtual HRESULT InternalOnDiscussMsg(DWORD dwParam, DWORD dwDiscussUin, DWORD dwMsgType, IJMArray* pMsgs);
    virtual HRESULT InternalOnDiscussEvent(DWORD dwEvent, DWORD dwParam, DWORD dwDiscussUin, DWORD dwType,
                                           DWORD dwReserved);
    virtual HRESULT InternalOnConfDiscMsg(DWORD dwDiscUin, DWORD dwFromUin, DWORD dwMsgType, IJMData* pMsg,
                                          IJMData* pExtra);

    BOOL IsAIOActive() const { return m_bAIOActive; }
    LONG CurrChatType() const { return m_nCurrChatType; }

protected:
    // --- sending ---
    HRESULT OnSendMsg(DWORD dwEventId, IZKElement* pElement, IJMData* pData);
    HRESULT FirePreSendMsg(IJMMsgPack* pMsgPack, IJMData* pResult);
    HRESULT PrepareMsgPack(IJMMsgPack* pMsgPack, IJMData* pResult);
    DWORD GetMsgTextLength(IJMMsgPack* pMsgPack);
    BOOL CloneMsgPack(IJMMsgPack* pMsgPack, IJMMsgPack** ppClone);
    HRESULT PreprocessPic(IJMMsgPack* pMsgPack, IJMData* pResult);
    BOOL InstallMsgHook();
    void UninstallMsgHook();

    // --- routes and links ---
    BOOL InstallMsgRouteFilter();
    void UninstallMsgRouteFilter();
    BOOL InstallDataRoute();
    void UninstallDataRoute();
    HRESULT OnMsgViewLinkClick(IJMData* pData);
    HRESULT OnEndRouteData(BSTR bsRoute, IJMData* pData, IJMData* pResult);
    void OpenFallbackLink(IJMData* pLinkData);

    // --- life cycle and small handlers ---
    BOOL InitChatFrameControls();
    HRESULT HandleEvt_OnMainPanelBeCreated();
    void HandleEvt_OnInvitedUsers(IJMData* pData);
    void HandleEvt_OnUserJoined(IJMData* pData);
    void ShowPendingInviteTip();
    void FlashAIOWnd(BOOL bFlash);
    HRESULT OnOpenMsgMgrClick(IJMData* pData);
    void AddTip(LPCWSTR pszText, INT nType);

    HRESULT OnChatFrameExtAEvent(DWORD dwUin, INT nEvent, IJMData* pData);
    HRESULT OnChatFrameExtBEvent(DWORD dwUin, INT nEvent, IJMData* pData);
    HRESULT OnComfirmCanCloseCF(DWORD dwUin, IJMData* pData, BOOL bAsk, BOOL* pbCanClose);
    HRESULT OnChatFrameEvent(DWORD dwUin, INT nEvent, IJMData* pData);
    HRESULT OnStoreFaceEvent(DWORD dwUin, GUID guidPic, CJMStringW* pPath);
    HRESULT OnFontChanged(DWORD dwUin, LONG nChatType, LONG nFont);
    HRESULT OnTabWndActiveChg(IUnknown* pTabWnd, BOOL bActive);
    HRESULT OnUnReadMsgFlashWnd(IUnknown* pChatFrame, BOOL* pbFlash);
    HRESULT OnChatBoxExt(LONG nExtId, DWORD dwUin, LONG nChatType);
    HRESULT OnSendRichPicObjMsgEvent(DWORD dwUin, IJMData* pData);
    HRESULT OnMainPanelMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                               BOOL* pbHandled);
    // The session, group, discussion and conference listeners and the sinks, to their hooks.
    HRESULT OnMsgCome(DWORD dwParam, DWORD dwUin, DWORD dwMsgType, IJMData* pMsg, DWORD dwReserved);
    HRESULT OnGroupMsg(DWORD dwGroupUin, IJMData* pMsgData);
    HRESULT OnGroupEvent(INT nEvent, DWORD dwGroupId, IJMData* pData);
    HRESULT OnDiscussMsg(DWORD dwParam, DWORD dwDiscussUin, DWORD dwMsgType, IJMArray* pMsgs);
    HRESULT OnDiscussEvent(DWORD dwEvent, DWORD dwParam, DWORD dwDiscussUin, DWORD dwType, DWORD dwReserved);
    HRESULT OnConfDiscMsg(DWORD dwDiscUin, DWORD dwFromUin, DWORD dwMsgType, IJMData* pMsg, IJMData* pExtra);
    HRESULT OnSendMsgReply(DWORD dwUin, DWORD dwResult, IJMData* pData);
    HRESULT OnUpdatePicProgress(DWORD dwUin, DWORD dwProgress, GUID guidPic, DWORD dwTotal);
    HRESULT OnPicPreprocessed(IJMMsgPack* pMsgPack, IJMData* pData);
    HRESULT OnMsgRoute(BSTR bsRoute, IJMData* pRouteData, IJMData* pBehavior);
    HRESULT OnRouteData(BSTR bsRoute, IJMData* pRouteData, IJMData* pBehavior);

    // Whether the tab or chat-frame object names this session's chat (type matched, account).
    BOOL IsOwnChatFrame(IUnknown* pChatFrame);

    BOOL m_bInited = FALSE;
    LONG m_nCurrChatType = -1;
    DWORD m_dwSelfUin = 0;
    DWORD m_dwCurrChatUin = 0;
    CJMComPtr<IZKFrame> m_pMainPanel;
    CJMComPtr<ICFChatFrameCtrl> m_pChatFrameCtrl;
    CJMSessionSendSinkPtr<CCFLBaseChatLogic> m_spSendSink{this};
    CYKChatFrameExtPtr<CCFLBaseChatLogic> m_spChatFrameExtA{this};
    CYKChatFrameEvtPtr<CCFLBaseChatLogic> m_spChatFrameEvt{this};
    CYKChatFrameExtPtr<CCFLBaseChatLogic> m_spChatFrameExtB{this};
    CYKStoreFaceExtPtr<CCFLBaseChatLogic> m_spStoreFaceExt{this};
    CCFFontExtPointPtr<CCFLBaseChatLogic> m_spFontExt{this};
    CZKEventListenerHelper<CCFLBaseChatLogic> m_eventHelper{this};
    CZKMessageListenerPtr<CCFLBaseChatLogic> m_spMessageListener{this};
    CJMSessionEventExtPtr<CCFLBaseChatLogic> m_spSessionEventExt{this};
    CJMGroupEventExtPtr<CCFLBaseChatLogic> m_spGroupEventExt{this};
    CJMDiscussEventExtPtr<CCFLBaseChatLogic> m_spDiscussEventExt{this};
    CJMConferenceEventExtPtr<CCFLBaseChatLogic> m_spConfEventExt{this};
    CJMDataRouteFilterExtPtr<CCFLBaseChatLogic> m_spMsgRouteFilter{this};
    CJMDataRouteFilterExtPtr<CCFLBaseChatLogic> m_spDataRouteFilter{this};
    CJMDataRouteSinkPtr<CCFLBaseChatLogic> m_spDataRouteSink{this};
    CPreprocessPicSinkPtr<CCFLBaseChatLogic> m_spPicSink{this};
    CJMComPtr<IPreprocessPicThread> m_pPreprocessPicThread;
    CJMSendRichPicObjMsgExtPtr<CCFLBaseChatLogic> m_spRichPicExt{this};
    BOOL m_bAIOActive = FALSE;
    CChatBoxMsgCntChgExtPtr<CCFLBaseChatLogic> m_spMsgCntExt{this};
    CAppChatBoxExtPtr<CCFLBaseChatLogic> m_spChatBoxExt{this};
    CJMComPtr<IJMData> m_pPendingTip;
};

FOLIO_DEFINE_GUID(CLSID_CFLBaseChatLogic, "{0E1730A8-8926-4D58-9C98-D42DB02ED747}");
