// The host's discussion manager service, its discussion objects and the answers of their
// asynchronous operations.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMCallback.h"
#include "hearth/JMData.h"

// The answer of a discussion operation: `nResult` -2 is success; `pReply` may be null.
struct IJMDiscussSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnCallback(LONG nResult, DWORD dwDiscussUin, IJMData* pReply) = 0;
};
FOLIO_DECLARE_IID(IJMDiscussSink, "{276E2A91-8981-42A8-96BD-7FE2E15BBE9C}");

// The answer of an operation that carries no result code; `pReply` may be null.
struct IJMDiscussNoResultSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnCallback(IJMData* pReply) = 0;
    // The end of a piece of work on the discussion's members, with its result (0: done).
    virtual HRESULT STDMETHODCALLTYPE OnComplete(DWORD dwDiscussUin, DWORD dwResult) = 0;
};
FOLIO_DECLARE_IID(IJMDiscussNoResultSink, "{9E3C5A71-4B2D-4F68-8A19-6D0E7F21B3C4}");

// One discussion.
struct IJMDiscuss : IUnknown {
    // A new BSTR of the discussion's name.
    virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* pbsName) = 0;
    // Non-zero when the discussion cannot be used (dissolved, blocked).
    virtual HRESULT STDMETHODCALLTYPE GetUnavailableFlag(DWORD* pdwFlag) = 0;
    // The discussion's conference state (2: an interview discussion); S_FALSE and nothing
    // written when the discussion has none.
    virtual HRESULT STDMETHODCALLTYPE GetConfState(INT* pnState) = 0;
    // The second conference attribute; S_FALSE and nothing written when it has none.
    virtual HRESULT STDMETHODCALLTYPE GetConfAttr(INT* pnAttr) = 0;
    // Renames the discussion at the server; the answer comes to `pSink` later (with the
    // discussion's number). `dwFlag` 1 also renames it in the host's own list.
    virtual HRESULT STDMETHODCALLTYPE Rename(BSTR bsName, IJMDiscussSink* pSink, DWORD dwFlag) = 0;
    // A new array of the members, one bag with "dwUin" each.
    virtual HRESULT STDMETHODCALLTYPE GetMemberList(IJMArray** ppMembers) = 0;
    // Write the conference state (the kind: 2 is an interview discussion) and the second
    // attribute (the user's role in it).
    virtual HRESULT STDMETHODCALLTYPE SetConfState(INT nState) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetConfAttr(INT nAttr) = 0;
    // How the own account receives the discussion's messages (the host's numbers).
    virtual HRESULT STDMETHODCALLTYPE GetRecvSetting(DWORD* pdwSetting) = 0;
    // The discussion's attribute code, which the host's code check reads.
    virtual HRESULT STDMETHODCALLTYPE GetAttrCode(DWORD* pdwCode) = 0;
    // *pbMember TRUE when the account is in the member list.
    virtual HRESULT STDMETHODCALLTYPE IsMember(DWORD dwUin, BOOL* pbMember) = 0;
    // The discussion's conference attribute: not 0 for a discussion that carries scheduled
    // conferences.
    virtual HRESULT STDMETHODCALLTYPE GetConfSysAttr(DWORD* pdwAttr) = 0;
    // A new BSTR of the name the own account shows in the discussion.
    virtual HRESULT STDMETHODCALLTYPE GetSelfShowName(BSTR* pbsName) = 0;
    // Leaves the discussion; the bag's "bNoPreexitDiscuss" 1 leaves without the host's own
    // leave step.
    virtual HRESULT STDMETHODCALLTYPE QuitDiscuss(IJMData* pOptions) = 0;
    // The interview of an interview discussion is over (its room was destroyed); what the host
    // does with it is its own.
    virtual HRESULT STDMETHODCALLTYPE EndInterview(BOOL bFlag) = 0;
    // Adds the members of the request (its first bag's array "arMemsUin" of accounts); the
    // answer comes to `pSink` later. `dwFlag` is passed on to the server.
    virtual HRESULT STDMETHODCALLTYPE AddMembers(IJMArray* pRequest, DWORD dwFlag, IJMDiscussSink* pSink) = 0;
    // Fetches the discussion's data from the server again; the answer comes to `pSink` later
    // (-2 success, with the discussion's number).
    virtual HRESULT STDMETHODCALLTYPE Refresh(IJMDiscussSink* pSink) = 0;
    // The account that created the discussion (0 when the host does not know it).
    virtual HRESULT STDMETHODCALLTYPE GetCreator(DWORD* pdwCreator) = 0;
};
FOLIO_DECLARE_IID(IJMDiscuss, "{5C7E2A90-3B14-4D8F-A6E2-90B1C3D4E501}");

// Reached through the plug-in core by its id.
struct IDiscussMgr : IUnknown {
    // The discussion with a new reference; E_FAIL and null for one the manager does not know.
    virtual HRESULT STDMETHODCALLTYPE GetDiscuss(DWORD dwDiscussUin, IJMDiscuss** ppDiscuss) = 0;
    // Joins the discussion a signature names; the answer comes to `pCallback` later: -2 with
    // "dwDisUin", or a failure with "strFailPrompt".
    virtual HRESULT STDMETHODCALLTYPE JoinDiscussBySig(BSTR bsSig, IJMCallback* pCallback) = 0;
    // Makes an unavailable discussion usable again before a change; the answer comes to
    // `pCallback` later: -2 with "dwDisUin" (the discussion to change), or a failure.
    // `dwFlag` is 0 from every caller.
    virtual HRESULT STDMETHODCALLTYPE PrepareDiscuss(DWORD dwDiscussUin, DWORD dwFlag, IJMCallback* pCallback) = 0;
};
FOLIO_DECLARE_IID(IDiscussMgr, "{8D7AE3CD-DF6E-48FA-97DA-B5F88610E243}");

// The discussion manager's second interface (asked of the manager object).
struct IDiscussMgrEx : IUnknown {
    // Puts the discussion on the own list (creating it locally when the host did not know it).
    // *pbAdded TRUE: it was not known and its answer comes to `pSink` later; FALSE: nothing was
    // to be done. `dwReserved` is 0; `dwFlag` is 1 from every caller.
    virtual HRESULT STDMETHODCALLTYPE AddDiscuss(DWORD dwDiscussUin, DWORD dwReserved, DWORD dwFlag, BOOL* pbAdded,
                                                 IJMDiscussSink* pSink) = 0;
};
FOLIO_DECLARE_IID(IDiscussMgrEx, "{05DE47CE-6305-49B1-897E-764E914FB655}");
