// Making a new group or discussion through the servers, and the name a new group gets.
#pragma once

#include "com/Export.h"
#include "hearth/JMCallback.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

namespace Util::Group {

// The default name of a group of these members: their public names (the own account's first
// when bWithSelf), joined by ", ". dwGroupUin and bFlag are passed on by callers and not read.
FOLIO_EXPORT CJMStringW GetGroupNameFromUinArray(DWORD dwGroupUin, DWORD dwSelfUin, BOOL bWithSelf, IJMArray* pUins,
                                                 BOOL bFlag);
// Asks for a new group with the options ("strGroupName" and the chosen contacts); the callback
// hears -2 with {"dwGroupId"} on the UI loop, or another result with {"strFailPrompt"}.
// Negative when the request cannot go out (then the callback hears nothing).
FOLIO_EXPORT HRESULT CreateGroup(IJMData* pOptions, IJMCallback* pCallback);
// Asks for a new discussion of the bag's "arDisSelectList"; the callback hears -2 with
// {"dwDisUin"}, or another result with {"dwCode"} and, for a quota refusal, {"pQuotaData"}.
// Negative when the request cannot go out; *pstrText (may be null) gets the host's text then.
FOLIO_EXPORT HRESULT CreateDiscuss_Pellam(IJMData* pData, IJMCallback* pCallback, CJMStringW* pstrText,
                                          DWORD dwReserved);

}  // namespace Util::Group
