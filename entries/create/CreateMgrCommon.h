// What the create-group and create-discussion managers share: the contact chooser, and the
// start of the conference that continues a running buddy conference in the new chat.
#pragma once

#include <initializer_list>
#include <utility>

#include "LastConfStatus.h"
#include "com/ComPtr.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"
#include "tiller/SelectContact.h"

namespace CreateMgr {

// The conference a manager starts when its timer falls due: the new chat, the start type and
// the options.
struct tagPendingStart {
    DWORD dwUin = 0;
    DWORD dwStartType = 0;
    CJMComPtr<IJMData> spOptions;

    bool IsSet() const { return dwUin != 0; }
    // The start, leaving none behind.
    tagPendingStart Take() {
        tagPendingStart taken = std::move(*this);
        *this = tagPendingStart();
        return taken;
    }
};

// A new contact chooser told the sink; null when the host has none.
CJMComPtr<ISelectContactPanel> NewSelectContactPanel(ISelectContactPanelSink* pSink);
// The chooser's "strErrorTextWkhenOutofSize": the text of `pszId` with BUDDEYNUM = dwMax.
CJMStringW OutOfSizeText(LPCWSTR pszId, DWORD dwMax);
// An array of the accounts, or null when memory ran out.
CJMComPtr<IJMArray> NewUinArray(std::initializer_list<DWORD> uins);

// The start type that continues a conference of that status, first match wins: screen share 4,
// whiteboard 9, document share with a path 6, camera 2, the further start flag 8, else 1.
DWORD StartTypeOfStatus(const tagLastConfStatus& status);
// The status's options for that start: "strFilePath" for 6, then "bEnableMic", "bEnableCam",
// "nPPTIndex", "hChooseMonitor", "nFromType".
void PutStatusOptions(const tagLastConfStatus& status, DWORD dwStartType, IJMData* pOptions);
// Minimises the buddy's chat window; nothing for 0 or a chat that is not open.
void MinimizeBuddyChat(DWORD dwUin);

}  // namespace CreateMgr
