// Control surface of the chat windows' events: the host raises a chat-window event, or asks
// whether a chat window may close, on the listeners registered with the core.
#pragma once

#include <cstddef>

#include "com/Export.h"
#include "hearth/JMCore.h"
#include "vovido/ChatFrameExt.h"

namespace vovido::sim {

// OnEvent (dwUin, nEvent, pData) on every chat-window listener whose match data names the
// event, in registration order; how many were told.
FOLIO_EXPORT std::size_t RaiseChatFrameEvent(IJMCore* pCore, DWORD dwUin, INT nEvent, IJMData* pData);
// OnComfirmCanCloseCF on every chat-window listener, each with its own answer preset to the
// caller's *pbCanClose; *pbCanClose ends FALSE when any listener answered FALSE, else it is
// the last answer written (the preset when none was). How many were asked.
FOLIO_EXPORT std::size_t AskChatFrameCanClose(IJMCore* pCore, DWORD dwUin, IJMData* pData, BOOL bAsk,
                                              BOOL* pbCanClose);

}  // namespace vovido::sim
