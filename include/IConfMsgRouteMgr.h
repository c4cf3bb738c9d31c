// The routing of conference invitations into the chats, a component the host creates from
// this library's class table (reached with CoreQueryComponent).
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IConfMsgRouteSink;

struct IConfMsgRouteMgr : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetMsgRouteSink(IConfMsgRouteSink* pSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE StartMsgRoute(DWORD dwUin, INT nChatType, IJMData* pPushData) = 0;
    virtual HRESULT STDMETHODCALLTYPE EndMsgRoute(DWORD dwUin, INT nChatType, BOOL bClearMsgChain, BOOL bCloseTip,
                                                  BOOL bNotify) = 0;
    virtual HRESULT STDMETHODCALLTYPE EndAllMsgRoute() = 0;
    // Whether the chat has a pending invitation; E_INVALIDARG for account 0 or a null output.
    virtual HRESULT STDMETHODCALLTYPE GetInviteState(DWORD dwUin, INT nChatType, BOOL* pbHasInvite) = 0;
    virtual HRESULT STDMETHODCALLTYPE IgnoreInvite(DWORD dwUin, INT nChatType) = 0;
};
FOLIO_DECLARE_IID(IConfMsgRouteMgr, "{9598551B-510E-48A5-8123-A0FBD4CFF304}");
