// Control surface of the chat library's tip lines: every tip written.
#pragma once

#include <string>
#include <vector>

#include "com/ComTypes.h"
#include "com/Export.h"

namespace tiller::sim {

struct MsgTip {
    DWORD dwUin = 0;
    int nChatType = 0;
    int nIcon = 0;
    std::wstring text;
    DWORD dwFlag = 0;
    friend bool operator==(const MsgTip&, const MsgTip&) = default;
};
FOLIO_EXPORT std::vector<MsgTip> MsgTips();
FOLIO_EXPORT void ClearMsgTips();

}  // namespace tiller::sim
