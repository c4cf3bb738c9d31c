// Group names, discussion names and the host's group mute service.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMString.h"

namespace Util::Group {

// The group's name (dwFlags is handed on and not read); empty when unknown.
FOLIO_EXPORT CJMStringW GetGroupName(DWORD dwGroupUin, DWORD dwFlags);
// The discussion's name from the discussion manager's data; empty when unknown.
FOLIO_EXPORT CJMStringW GetDiscussName(DWORD dwDiscussUin);

}  // namespace Util::Group

// The group mute service, reached through the plug-in core by this id.
struct GroupBanMgr : IUnknown {
    // The time stamp until which the member is muted in the group; 0 when not muted.
    virtual HRESULT STDMETHODCALLTYPE GetMemberBanTimeStamp(DWORD dwGroupUin, DWORD dwMemberUin,
                                                            DWORD* pdwTimeStamp) = 0;
    // Whether the whole group is muted.
    virtual HRESULT STDMETHODCALLTYPE GetAllBanning(DWORD dwGroupUin, BOOL* pbAllBanning) = 0;
};
FOLIO_DECLARE_IID(GroupBanMgr, "{C4C69B44-AD12-4959-BCFA-FA0B52F87323}");
