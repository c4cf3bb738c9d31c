// The invitation routing manager: the one place where a conference invitation becomes visible
// (its chat message, the pop-up tip, the entries' invitation event), and the sink that hears
// the tip's buttons. Chat types are those of ConfSessionID.h (0 buddy, 1 group, 2 temporary
// buddy, 3 discussion).
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// Implemented by the invitation push entry.
struct IConfMsgRouteSink : IUnknown {
    // A tip element was pressed ("ignore", "joinin", "switch", "closebutton") for the chat;
    // `pData` is a copy of the tip's data, into which the sink may write "bOK" (BOOL).
    virtual HRESULT STDMETHODCALLTYPE OnCtrlClick(BSTR bsCtrl, DWORD dwUin, int nChatType, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IConfMsgRouteSink, "{3F8C1D27-6B4E-4A93-9E05-7D2A6C1B8F44}");

// IUnknown-based: its own operations come first, the four IDispatch slots after them.
struct IConfMsgRouteMgr : IUnknown {
    // Stores the sink (a reference taken, the previous one released).
    virtual HRESULT STDMETHODCALLTYPE SetMsgRouteSink(IConfMsgRouteSink* pSink) = 0;
    // Routes the room invitation `pPush` of the chat: S_OK, S_FALSE for a dropped repeat,
    // E_FAIL for an unknown chat kind or a zero account or sender.
    virtual HRESULT STDMETHODCALLTYPE StartMsgRoute(DWORD dwUin, int nChatType, IJMData* pPush) = 0;
    // Ends the chat's invitation: clears its chain and closes its tip as asked, forgets it, and
    // tells the entries when bNotify (pending or not).
    virtual HRESULT STDMETHODCALLTYPE EndMsgRoute(DWORD dwUin, int nChatType, BOOL bClearMsgChain, BOOL bCloseTip,
                                                  BOOL bNotify) = 0;
    virtual HRESULT STDMETHODCALLTYPE EndAllMsgRoute() = 0;
    // E_INVALIDARG for a zero account or a null output.
    virtual HRESULT STDMETHODCALLTYPE GetInviteState(DWORD dwUin, int nChatType, BOOL* pbHasInvite) = 0;
    // As if "ignore" were pressed on the tip: tells the sink only. E_FAIL for chat types other
    // than 0, 1 and 3.
    virtual HRESULT STDMETHODCALLTYPE IgnoreInvite(DWORD dwUin, int nChatType) = 0;

    virtual HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPWSTR* rgszNames, UINT cNames, LCID lcid,
                                                    DISPID* rgDispId) = 0;
    virtual HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                             DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                                             UINT* puArgErr) = 0;
};
FOLIO_DECLARE_IID(IConfMsgRouteMgr, "{9598551B-510E-48A5-8123-A0FBD4CFF304}");
