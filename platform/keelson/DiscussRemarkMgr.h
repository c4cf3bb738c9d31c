// The host's discussion remark manager: the names members show in a discussion.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "keelson/DiscussMgr.h"

// Reached through the plug-in core by its id.
struct IDiscussRemarkMgr : IUnknown {
    // The name the member shows in the discussion, kept by the host (an empty name clears it).
    virtual HRESULT STDMETHODCALLTYPE SetMemberName(DWORD dwDiscussUin, DWORD dwMemberUin, BSTR bsName) = 0;
    // Changes a member's name at the server: the bag holds "strInputText" (the name) and "dwUin"
    // (the member); the answer, with "cResult" (0 success), comes to `pSink` later.
    virtual HRESULT STDMETHODCALLTYPE ModifyMemberName(DWORD dwDiscussUin, IJMData* pRequest,
                                                       IJMDiscussNoResultSink* pSink) = 0;
    // Gets the members' names of the discussion ready (`pszSource` the caller's kind, "Orb").
    virtual HRESULT STDMETHODCALLTYPE PrepareMemberNames(DWORD dwDiscussUin, DWORD dwValue, LPCWSTR pszSource) = 0;
    // Asks the server for the members' names again, as account dwUin sees them.
    virtual HRESULT STDMETHODCALLTYPE QueryMemberNames(DWORD dwDiscussUin, DWORD dwUin) = 0;
    // A new BSTR of the member's display name in the discussion (empty when it has none).
    virtual HRESULT STDMETHODCALLTYPE GetMemberShowName(DWORD dwDiscussUin, DWORD dwMemberUin, BSTR* pbsName) = 0;
};
FOLIO_DECLARE_IID(IDiscussRemarkMgr, "{450B4987-3D7B-4F27-8CCB-F51C19544AE9}");
