// IAVGUserList: a list of member records handed out by an audio/video room.
#pragma once

#include "calyx/AVGUserInfo.h"
#include "com/Unknown.h"

struct IAVGUserList : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCount(DWORD* pdwCount) = 0;
    // The record at `index` with a reference for the caller, who releases it; E_INVALIDARG
    // for an index past the end, E_POINTER for a null out pointer.
    virtual HRESULT STDMETHODCALLTYPE GetAt(DWORD index, tagAVGUserInfo** ppInfo) = 0;
};
FOLIO_DECLARE_IID(IAVGUserList, "{97531A29-D35C-463B-9159-97F841DDCDCF}");
