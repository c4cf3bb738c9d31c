// Control surface of the chat windows' events: the host raises a chat-window event, or asks
// whether a chat window may close, on the listeners registered with the core.
#pragma once

#include <cstddef>
#include <vector>

#include "com/Export.h"
#include "hearth/JMCore.h"
#include "vovido/ChatFrameExt.h"

namespace vovido::sim {

// OnEvent (dwUin, nEvent, pData) on every chat-window listener whose match data names the
// event, in registration order; how many were told.
FOLIO_EXPORT std::size_t RaiseChatFrameEvent(IJMCore* pCore, DWORD dwUin, INT nEvent, IJMData* pData);
// One round of the question whether a chat window may close: OnComfirmCanCloseCF on every
// chat-window listener with the ask flag, each with its own answer preset to bPreset; the
// answers in registration order.
FOLIO_EXPORT std::vector<BOOL> AskChatFrameListenersOnce(IJMCore* pCore, DWORD dwUin, IJMData* pData, BOOL bAsk,
                                                        BOOL bPreset);
// The host's question before a chat window closes: every listener is asked with its own answer
// preset TRUE and the ask flag clear; when any answers FALSE, every listener is asked again with
// the flag set (a listener may ask the user then). The window closes when no listener answers
// FALSE in the last round.
struct ChatCloseAnswer {
    bool bCanClose = true;
    std::size_t nAsked = 0;   // listeners in the first round
    bool bAskedAgain = false;  // the second round, with the flag set, was needed
};
FOLIO_EXPORT ChatCloseAnswer AskChatFrameCanClose(IJMCore* pCore, DWORD dwUin, IJMData* pData);

}  // namespace vovido::sim
