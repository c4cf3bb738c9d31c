// Messages of the host's chats beyond the pack form of WriteMsgInChatSession (ChatState.h):
// writing a message a bag describes, and asking a chat about the messages of its history.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "tiller/MsgPack.h"

namespace Util::ChatSession {

// Writes the message a bag describes into the open chat: "iMsgPack" (the pack, a pointer),
// "dwShowType", "bSelfMsg", "dwSenderUin", "iMsgData" (a pointer to the message's own bag);
// with "nInsertLocation" 3 it goes into the history with cookie "dwMsgCookie" at the text
// position "uInsertDetailPos". FALSE (nothing written) without a bag or a pack, or when the
// chat is not open.
FOLIO_EXPORT BOOL WriteMsgInChatSession(DWORD dwUin, int nChatType, IJMData* pData);
// A question about the chat's history; "nCode" says which, and the answer comes back in the
// same bag as the child bag "DataRet". Code 13: the messages around the time "u64Data" (64-bit):
// "dataLessEqual" the last one at or before it and "dataGreater" the first one after it, each
// left out when there is none, each with "dwMsgStartCp", "dwMsgBodyEndCp" and the bag
// "DataMsg" {"dwMsgCookie", "dwTime"}. E_INVALIDARG without a bag, E_NOTIMPL (no answer) for
// another code.
FOLIO_EXPORT HRESULT GetMsg(DWORD dwUin, int nChatType, IJMData* pData);

}  // namespace Util::ChatSession
