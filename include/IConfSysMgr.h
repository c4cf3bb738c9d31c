// The scheduled-conference manager: whether the server side marks an account for scheduled
// conferences, and whether a conference of a discussion may start now.
#pragma once

#include "com/Unknown.h"

// Dual: its two operations follow IDispatch's.
struct IConfSysMgr : IDispatch {
    // TRUE when the account's flag from the server configuration has bit 0 set. The output is
    // written only when given; S_OK always.
    virtual HRESULT STDMETHODCALLTYPE IsConfFlagSet(DWORD dwUin, BOOL* pbSet) = 0;
    // TRUE for an unmarked own account; otherwise whether the discussion's booking may be started
    // by the user now (from 30 minutes before its start to its end). Output written only when
    // given; S_OK always.
    virtual HRESULT STDMETHODCALLTYPE IsAllowToStartConf(DWORD dwConfId, BOOL* pbAllow) = 0;
};
FOLIO_DECLARE_IID(IConfSysMgr, "{90663D95-319E-439F-B47A-F7B586CBE80B}");
