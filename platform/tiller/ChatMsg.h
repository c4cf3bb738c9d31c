// Messages of the host's chats: writing a message pack into a chat, and asking a chat about
// the messages of its history.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "tiller/MsgPack.h"

namespace Util::ChatSession {

// Appends the pack to the chat (dwUin, nChatType) as a message of show type dwShowType; the
// options bag ("bSaveMsg", "bSelfMsg", "dwSenderUin", "dwTime") and dwFlag are kept with it.
// E_INVALIDARG for a null pack.
FOLIO_EXPORT HRESULT WriteMsgInChatSession(DWORD dwUin, int nChatType, IJMMsgPack* pPack, DWORD dwShowType,
                                           IJMData* pOptions, DWORD dwFlag);
// Writes the message a bag describes: "iMsgPack" (the pack, a pointer), "dwShowType",
// "bSelfMsg", "dwSenderUin", "iMsgData" (a pointer to the message's own bag); with
// "nInsertLocation" 3 it goes into the history with cookie "dwMsgCookie" at the text
// position "uInsertDetailPos". E_INVALIDARG without a bag or a pack.
FOLIO_EXPORT HRESULT WriteMsgInChatSession(DWORD dwUin, int nChatType, IJMData* pData);
// A question about the chat's history; "nCode" says which, and the answer comes back in the
// same bag as the child bag "DataRet". Code 13: the messages around the time "u64Data" (64-bit):
// "dataLessEqual" the last one at or before it and "dataGreater" the first one after it, each
// left out when there is none, each with "dwMsgStartCp", "dwMsgBodyEndCp" and the bag
// "DataMsg" {"dwMsgCookie", "dwTime"}. E_INVALIDARG without a bag, E_NOTIMPL (no answer) for
// another code.
FOLIO_EXPORT HRESULT GetMsg(DWORD dwUin, int nChatType, IJMData* pData);

}  // namespace Util::ChatSession
