// The memory of what the last conference with a buddy was doing, so that one re-established
// right after can restore it; and the application of a chat's room.
#pragma once

#include "LastConfStatus.h"
#include "com/Unknown.h"

struct IConfChoresMgr : IUnknown {
    // Stores a copy of *pStatus for a buddy chat (chat type 0), stamped valid and with the time
    // now; S_FALSE for any other chat type, E_INVALIDARG for a null record.
    virtual HRESULT STDMETHODCALLTYPE SetLastConfStatus(DWORD dwUin, int nChatType,
                                                        const tagLastConfStatus* pStatus) = 0;
    // The stored record (it stays stored); with bCheckTimeValid only while it is at most 15
    // seconds old. E_FAIL for another chat type or nothing stored (or too old), E_INVALIDARG
    // for a null output.
    virtual HRESULT STDMETHODCALLTYPE GetLastConfStatus(DWORD dwUin, int nChatType, tagLastConfStatus* pStatus,
                                                        BOOL bCheckTimeValid) = 0;
    // The application type (preset 0) and share type (preset 1) of the chat's room record, to
    // the outputs given; E_FAIL without the conference service or the record.
    virtual HRESULT STDMETHODCALLTYPE GetRoomAppType(DWORD dwUin, int nChatType, DWORD* pAppType,
                                                     DWORD* pShareType) = 0;
};
FOLIO_DECLARE_IID(IConfChoresMgr, "{395E7297-4F17-4489-95AF-CF85BDDFA5A9}");
