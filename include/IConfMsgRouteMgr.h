// The invitation message routing: the one place where a conference invitation becomes visible
// in its chat. Reached through the host core's component query.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// Told of the buttons pressed on an invitation tip (the invitation push entry).
struct IConfMsgRouteSink;

// IUnknown-based: its six operations come first, the four IDispatch operations follow them.
struct IConfMsgRouteMgr : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetMsgRouteSink(IConfMsgRouteSink* pSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE StartMsgRoute(DWORD dwUin, int nChatType, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE EndMsgRoute(DWORD dwUin, int nChatType, BOOL bClearMsgChain, BOOL bCloseTip,
                                                  BOOL bNotify) = 0;
    virtual HRESULT STDMETHODCALLTYPE EndAllMsgRoute() = 0;
    // Whether the chat has a pending invitation; E_INVALIDARG for account 0 or a null output.
    virtual HRESULT STDMETHODCALLTYPE GetInviteState(DWORD dwUin, int nChatType, BOOL* pbHasInvite) = 0;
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
