// CConfMsgRouteMgr: turns a routed room invitation into what the user sees (the chat message,
// the host's route with its behaviours, the pop-up tip) and tells the chat-window entries;
// ends invitations when asked, when their chain goes or when another terminal read the chat.
// A host-created component; UI thread only.
#pragma once

#include <map>
#include <utility>

#include "IConfMsgRouteExt.h"
#include "IConfMsgRouteMgr.h"
#include "base/adapters/JMMsgRouteEvents.h"
#include "base/adapters/JMMsgRouteFilter.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"
#include "hearth/JMString.h"

FOLIO_DEFINE_GUID(CLSID_ConfMsgRouteMgr, "{05877623-6051-417A-96F4-6426E96AF0E6}");

class CConfMsgRouteMgr : public com::CComObjectRootEx,
                         public com::IDispatchImpl<IJMExtensionProvider>,
                         public com::IDispatchImpl<IConfMsgRouteMgr>,
                         public com::IProvideClassInfoImpl<> {
public:
    // The route level of the manager's filter registrations.
    static constexpr LPCWSTR kRouteLevel = L"101";
    // Groups with more members than this get the host's own tip and sound (file 19 may say otherwise).
    static constexpr DWORD kDefaultShowTipsMemCount = 10;
    // The contact flag under which a repeated invitation is dropped.
    static constexpr DWORD kRepeatFilterFlag = 26;

    CConfMsgRouteMgr();
    ~CConfMsgRouteMgr();
    CConfMsgRouteMgr(const CConfMsgRouteMgr&) = delete;
    CConfMsgRouteMgr& operator=(const CConfMsgRouteMgr&) = delete;

    FOLIO_COM_MAP(CConfMsgRouteMgr, IJMExtensionProvider, IJMComponent, com::Via<IDispatch, IJMExtensionProvider>,
                  IConfMsgRouteMgr, IProvideClassInfo)

    // IJMComponent
    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override;
    // IJMExtensionProvider: S_OK and no object, whatever is asked.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    // IConfMsgRouteMgr
    HRESULT STDMETHODCALLTYPE SetMsgRouteSink(IConfMsgRouteSink* pSink) override;
    HRESULT STDMETHODCALLTYPE StartMsgRoute(DWORD dwUin, int nChatType, IJMData* pPush) override;
    HRESULT STDMETHODCALLTYPE EndMsgRoute(DWORD dwUin, int nChatType, BOOL bClearMsgChain, BOOL bCloseTip,
                                          BOOL bNotify) override;
    HRESULT STDMETHODCALLTYPE EndAllMsgRoute() override;
    HRESULT STDMETHODCALLTYPE GetInviteState(DWORD dwUin, int nChatType, BOOL* pbHasInvite) override;
    HRESULT STDMETHODCALLTYPE IgnoreInvite(DWORD dwUin, int nChatType) override;

    // Host listeners.
    HRESULT OnMsgRoute(BSTR bsRouteType, BSTR bsSubType, BSTR bsKey, BSTR bsBehavior, BOOL* pbResult, IJMData* pData);
    HRESULT OnDisposeMsg(BSTR bsKind, BSTR bsMainType, BSTR bsKey, IJMArray* pMessages);
    HRESULT OnDeleteMsgChain(BSTR bsKind, BSTR bsMainType, BSTR bsKey, IJMData* pExtra);
    HRESULT OnRecvReadMsgNotifyForGroup(DWORD dwGroupUin);
    HRESULT OnRecvReadMsgNotifyForDiscuss(DWORD dwDiscussUin);
    // The pop-up tip.
    HRESULT OnTipInitUpdate(IZKFrame* pTipFrame, IJMData* pData);
    HRESULT OnTipMessage(IZKFrame* pTipFrame, IJMData* pData, BSTR bsName, DWORD* pdwMsg);
    HRESULT OnTipTimerNeedDestroy(IZKFrame* pTipFrame, IJMData* pData);

    // The invitation message of the chat: stored in its history when bSave, written into the
    // chat when bWrite.
    void ShowInviteTipsInChatSession(DWORD dwUin, int nChatType, DWORD dwSenderUin, BYTE byStartType,
                                     BYTE byShareType, IJMData* pRoute, BOOL bSave, BOOL bWrite);

private:
    struct tagLastInvite {
        DWORD dwTime = 0;
        int nChatType = 0;
        DWORD dwUin = 0;
        DWORD dwSenderUin = 0;
        BYTE byStartType = 0;
    };
    // What TryStartMsgRoute reads of a route bag.
    struct tagRouteValues {
        int nChatType = -1;  // from the authentication type
        DWORD dwTime = 0;
        DWORD dwSenderUin = 0;
        BYTE byStartType = 0;
        BYTE byTermType = 0;
        BYTE byShareType = 255;
        BOOL bNeedAutoJoin = FALSE;
    };

    HRESULT TryStartMsgRoute(DWORD dwUin, int nChatType, IJMData* pRoute);
    CJMComPtr<IJMData> NewInviteEvtBag(DWORD dwUin, int nChatType, const tagRouteValues& values);
    void FillInviteEvtBag(IJMData* pBag, DWORD dwUin, int nChatType, const tagRouteValues& values);
    // The route data of an invitation to a chat that is not in front.
    CJMComPtr<IJMData> NewRouteData(DWORD dwUin, int nChatType, const tagRouteValues& values);
    void RouteInvite(DWORD dwUin, int nChatType, const tagRouteValues& values, IJMData* pRouteData);
    DWORD GetShowTipsMemCount();
    void RaiseInviteEvt(DWORD dwUin, int nChatType, int eEvt, IJMData* pEvtData);
    void ClearMsgChain(DWORD dwUin, int nChatType, BOOL bTrackConvert);
    void CloseTip(DWORD dwUin, int nChatType);
    void ShowPopupTip(DWORD dwUin, int nChatType, IJMData* pData);
    // Disposes the chat's chain message as opened and puts the chat on the recent-session list.
    void DisposeChainMsg(DWORD dwUin, int nChatType, IJMData* pData);
    // Tells the route sink of a pressed tip element; FALSE when no sink took it.
    BOOL TellRouteSink(LPCWSTR pszCtrl, DWORD dwUin, int nChatType, IJMData* pData);
    BOOL SinkTakes(int nChatType) const;
    BOOL IsJoinRefusedForDiscuss(DWORD dwDiscussUin);

    CJMMsgRouteFilterPtr<CConfMsgRouteMgr> m_spRouteFilter{this};
    CJMMsgChainDisposeExtPtr<CConfMsgRouteMgr> m_spChainDispose{this};
    CJMMsgChainEvtExtPtr<CConfMsgRouteMgr> m_spChainEvt{this};
    CJMPopupTipSinkPtr<CConfMsgRouteMgr> m_spTipSink{this};
    CJMComPtr<IConfMsgRouteSink> m_spRouteSink;
    // (account, chat type) of every routed invitation, ordered by account, then chat type.
    std::map<std::pair<DWORD, int>, DWORD> m_mapPending;
    CJMMutilTerminalMsgMgrEventExtPtr<CConfMsgRouteMgr> m_spMultiTerminal{this};
    tagLastInvite m_lastInvite;
};
