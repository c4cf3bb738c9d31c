// The host's group mute service, reached through the plug-in core by this id.
#pragma once

#include "com/Unknown.h"

struct GroupBanMgr : IUnknown {
    // The time stamp until which the member is muted in the group; 0 when not muted.
    virtual HRESULT STDMETHODCALLTYPE GetMemberBanTimeStamp(DWORD dwGroupUin, DWORD dwMemberUin,
                                                            DWORD* pdwTimeStamp) = 0;
    // Whether the whole group is muted.
    virtual HRESULT STDMETHODCALLTYPE GetAllBanning(DWORD dwGroupUin, BOOL* pbAllBanning) = 0;
};
FOLIO_DECLARE_IID(GroupBanMgr, "{C4C69B44-AD12-4959-BCFA-FA0B52F87323}");
