// The host's discussion manager service and its discussion objects.
#pragma once

#include "com/Unknown.h"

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
    // How the own account receives the discussion's messages (the host's numbers).
    virtual HRESULT STDMETHODCALLTYPE GetRecvSetting(DWORD* pdwSetting) = 0;
    // The discussion's attribute code, which the host's code check reads.
    virtual HRESULT STDMETHODCALLTYPE GetAttrCode(DWORD* pdwCode) = 0;
};
FOLIO_DECLARE_IID(IJMDiscuss, "{5C7E2A90-3B14-4D8F-A6E2-90B1C3D4E501}");

// Reached through the plug-in core by its id.
struct IDiscussMgr : IUnknown {
    // The discussion with a new reference; E_FAIL and null for one the manager does not know.
    virtual HRESULT STDMETHODCALLTYPE GetDiscuss(DWORD dwDiscussUin, IJMDiscuss** ppDiscuss) = 0;
};
FOLIO_DECLARE_IID(IDiscussMgr, "{8D7AE3CD-DF6E-48FA-97DA-B5F88610E243}");
