// IConfRelationAdapterMgr: the component that keeps one relation adapter per chat relation
// and creates a session's own adapter.
//
// Session kinds and chat types are those of ConfSessionID.h.
#pragma once

#include "ConfSessionID.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

struct IConfAdapterLogic;

struct IConfRelationAdapterMgr : IUnknown {
    // A new adapter of the session's relation, initialised with (dwUin, pParams), with one
    // reference; E_FAIL for another session type. The session passes a bag holding itself
    // under "pConfSession".
    virtual HRESULT STDMETHODCALLTYPE CreateAdapterLogic(DWORD dwUin, int nSessionType, IConfAdapterLogic** ppLogic,
                                                         IJMData* pParams) = 0;
    // The shared adapter of the chat type, bound to dwUin, with one more reference.
    virtual HRESULT STDMETHODCALLTYPE GetRelationAdapter(DWORD dwUin, int nChatType, IConfAdapterLogic** ppLogic) = 0;
    // The name of the conversation; E_FAIL for another chat type.
    virtual HRESULT STDMETHODCALLTYPE GetDisplayName(DWORD dwUin, int nChatType, CJMStringW* pName) = 0;
    // The relation's text naming a call of that start type (the group's ignores it); E_FAIL
    // for a null output or another chat type, and the caller's text stays.
    virtual HRESULT STDMETHODCALLTYPE GetMutexText(DWORD dwUin, int nChatType, CJMStringW* pText, int eStartType) = 0;
    // The relation's fixed mutual-exclusion key; E_FAIL for a null output or another chat
    // type, and the output keeps what the caller preset.
    virtual HRESULT STDMETHODCALLTYPE GetRelationGuid(DWORD dwUin, int nChatType, GUID* pGuid) = 0;
    // S_OK (and each given flag TRUE) for a discussion session; E_NOTIMPL otherwise.
    virtual HRESULT STDMETHODCALLTYPE CanInviteSessionUsers(tagConfSessionID sessionID, BOOL* pbFlag1,
                                                            BOOL* pbFlag2) = 0;
    // The shared adapter's flag nIndex (IConfAdapterLogic::GetFlag); index 2 tells whether a
    // running session survives the closing of its chat window.
    virtual HRESULT STDMETHODCALLTYPE GetFlag(tagConfSessionID sessionID, int nIndex, BOOL* pbFlag) = 0;
};
FOLIO_DECLARE_IID(IConfRelationAdapterMgr, "{E9511EBC-4393-47B1-A5FD-5DBC1B827E67}");
