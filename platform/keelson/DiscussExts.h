// The host's discussion extension points that a conference entry listens to: member changes,
// the discussion sidebar's guide question, and the discussion handle a listener gives out.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "keelson/DiscussMgr.h"

struct IJMDiscussMemChangeExt : IUnknown {
    // `dwCmdUin` added the accounts of the array (DWORD values) to the discussion.
    virtual HRESULT STDMETHODCALLTYPE OnAddMems(DWORD dwDiscId, DWORD dwCmdUin, IJMArray* pArrayUin) = 0;
    // `dwCmdUin` added one account.
    virtual HRESULT STDMETHODCALLTYPE OnAddOneMem(DWORD dwDiscId, DWORD dwCmdUin, DWORD dwUin) = 0;
    // The account left the discussion.
    virtual HRESULT STDMETHODCALLTYPE OnOneMemExit(DWORD dwDiscId, DWORD dwUin) = 0;
};
FOLIO_DECLARE_IID(IJMDiscussMemChangeExt, "{F0CF489C-53C7-4767-88DA-C1D19D7E71E9}");

struct IJMDiscussSidebarExt : IUnknown {
    // Whether a listener showed its own guide at the sidebar's add-member button (*pbHandled).
    virtual HRESULT STDMETHODCALLTYPE QueryOtherDisUIShowAddMemBtnEdu(DWORD dwDiscussUin, BOOL* pbHandled) = 0;
};
FOLIO_DECLARE_IID(IJMDiscussSidebarExt, "{A5C315D8-960D-4ABA-AE80-60FE9AA7DD1D}");

// What the host asks of the listener that took a discussion's handle.
struct IJMDiscussHandle : IUnknown {
    // Options of the contact chooser of the discussion, in a new bag (*pbHandled when given).
    virtual HRESULT STDMETHODCALLTYPE GetSelectContactCtrlInfo(DWORD dwDiscussUin, IJMData** ppInfo,
                                                               BOOL* pbHandled) = 0;
    // Members about to be added (the first bag's "arMemsUin"); *pbHandled when the listener
    // adds them itself; the answer comes to `pSink`.
    virtual HRESULT STDMETHODCALLTYPE UpLoadDiscMember(DWORD dwDiscussUin, IJMArray* pRequest, IJMDiscussSink* pSink,
                                                       BOOL* pbHandled) = 0;
    // The member names the host is about to show; *pbHandled when the listener names them.
    virtual HRESULT STDMETHODCALLTYPE UpdateDiscMemberName(DWORD dwDiscussUin, IJMArray* pMembers,
                                                           IJMDiscussNoResultSink* pSink, BOOL* pbHandled) = 0;
};
FOLIO_DECLARE_IID(IJMDiscussHandle, "{6B0D2E47-95A1-4C3F-B8E2-1F4A7C9D0E36}");
