// The create-discussion manager: opens the contact chooser, creates a discussion of the chosen
// contacts and starts a conference in it, at once or (from a running buddy conference) 500 ms
// later with that conference's options. Reached with Util::Core::GetService.
#pragma once

#include "LastConfStatus.h"
#include "com/Unknown.h"

// Entry types of a request: where it comes from.
enum ECreateDiscEntryType {
    CreateDiscEntry_BuddyChat = 1,
    CreateDiscEntry_GroupExpand = 2,
    CreateDiscEntry_GroupExpandFromMenu = 3,
    CreateDiscEntry_AppBox = 4,
};

// The requester of StartCreateEx, asked once the contacts are chosen; it may set
// *pbCancelStartSession so that the discussion is made but nothing is started in it.
struct IConfCreateDiscSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnSelContactFinish(DWORD dwToEndUin, INT nChatType,
                                                         BOOL* pbCancelStartSession) = 0;
};
FOLIO_DECLARE_IID(IConfCreateDiscSink, "{6C1D0E55-93A8-4F0B-9E4D-2B7A51C8E3F4}");

// The parent object handed to StartCreateFromGroup: the chooser is parented on it when its
// flag says so.
struct IConfCreateDiscParent : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetParentFlag(BOOL* pbFlag) = 0;
};
FOLIO_DECLARE_IID(IConfCreateDiscParent, "{0F3B8A72-5D41-4C96-A1E8-7B2C94D6E015}");

struct ICreateDiscMgr : IDispatch {
    // A request without requester, from no running conference; E_FAIL while another request is
    // served, E_INVALIDARG for an entry type outside 1 to 4.
    virtual HRESULT STDMETHODCALLTYPE StartCreate(INT ulEntryType, INT ulStartType, DWORD dwToEndUin) = 0;
    // Expands a group into a discussion through the chooser (entry type 3 only: E_INVALIDARG
    // for the others); S_OK and nothing done while another request is served.
    virtual HRESULT STDMETHODCALLTYPE StartCreateFromGroup(INT ulEntryType, INT ulStartType, DWORD dwGroupUin,
                                                           IUnknown* pParent) = 0;
    // The whole request: the chat type of the chat it comes from (0 buddy, 3 discussion, -1
    // none), a requester (IConfCreateDiscSink, may be null), whether it comes from a running
    // buddy conference and that conference's options (may be null).
    virtual HRESULT STDMETHODCALLTYPE StartCreateEx(INT ulEntryType, INT ulStartType, DWORD dwToEndUin, INT nType,
                                                    IUnknown* pRequester, BOOL bFromC2CSession,
                                                    tagLastConfStatus* pStatus) = 0;
};
FOLIO_DECLARE_IID(ICreateDiscMgr, "{34104275-0B1B-45D5-8A6B-B4EA1095C8B5}");
