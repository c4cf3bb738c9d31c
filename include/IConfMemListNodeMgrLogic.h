// The base of the member-list node managers and of the meeting-control logic they own
// (dispatch-based).
#pragma once

#include "com/Unknown.h"

struct IConfSession;

struct IConfMemListNodeMgrLogic : IDispatch {
    // Binds the object to the group or discussion number and its session.
    virtual HRESULT STDMETHODCALLTYPE InitNodeMgr(DWORD dwUin, IConfSession* pSession) = 0;
};
FOLIO_DECLARE_IID(IConfMemListNodeMgrLogic, "{30341371-F910-4741-9EF4-7174F92FACCC}");
