// The audio/video library's chat tips: a grey tip line, or a blue tip line shown for a while
// with an optional link, written into the chat of a buddy, discussion or group.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

namespace Util::Calyx {

// A grey tip in the chat (dwUin, nChatType: 0 buddy, 1 group, 3 discussion). What nStyle and
// nFlag select is the host's. TRUE when the tip was written.
FOLIO_EXPORT BOOL WriteMsgGrayTip(DWORD dwUin, INT nChatType, LPCWSTR pszText, INT nStyle, INT nFlag);
// A blue tip shown for nShowMs (-1: until the chat goes), with the link text pszLinkText whose
// click is reported under linkId (an empty text: no link). TRUE when the tip was written.
FOLIO_EXPORT BOOL WriteBlueTipEx(DWORD dwUin, INT nChatType, LPCWSTR pszText, INT nStyle, INT nShowMs,
                                 LPCWSTR pszLinkText, REFGUID linkId, INT nFlag);

}  // namespace Util::Calyx
