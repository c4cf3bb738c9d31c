// The memory of what the last conference with a buddy was doing, so that one re-established
// right after can restore it.
#pragma once

#include "com/Unknown.h"

struct tagLastConfStatus;

struct IConfChoresMgr : IUnknown {
    // Stores a copy for a buddy chat (chat type 0); S_FALSE for any other chat type.
    virtual HRESULT STDMETHODCALLTYPE SetLastConfStatus(DWORD dwUin, int nChatType, tagLastConfStatus status) = 0;
    // The stored record; with bCheckTimeValid only while it is recent.
    virtual HRESULT STDMETHODCALLTYPE GetLastConfStatus(DWORD dwUin, int nChatType, tagLastConfStatus* pStatus,
                                                        BOOL bCheckTimeValid) = 0;
};
FOLIO_DECLARE_IID(IConfChoresMgr, "{395E7297-4F17-4489-95AF-CF85BDDFA5A9}");
