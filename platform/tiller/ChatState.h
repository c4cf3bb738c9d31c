// What the host knows of a chat window beyond whether it is open: whether the chat handles its
// messages itself, whether its view is the active one; and the messages
// written into a chat or saved into its history.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "tiller/MsgPack.h"
#include "win/WinTypes.h"

namespace Util::ChatSession {

// TRUE when the chat is open and shows incoming messages itself (it is not held back).
FOLIO_EXPORT BOOL IsHandleMsgByChat(DWORD dwUin, int nChatType);
// TRUE when the chat is open and its view is the one the user looks at.
FOLIO_EXPORT BOOL IsChatViewActived(DWORD dwUin, int nChatType);
// Writes a message into the open chat: the pack, its show type, the options bag and a flag
// the host reads. FALSE (nothing written) when the chat is not open or the pack is null.
FOLIO_EXPORT BOOL WriteMsgInChatSession(DWORD dwUin, int nChatType, IJMMsgPack* pPack, DWORD dwShowType,
                                        IJMData* pOptions, DWORD dwFlag);

}  // namespace Util::ChatSession

namespace Util::Msg {

// Stores a message in the history of the chat (kind "buddy", "group", "discuss"; the own
// account, the sender and the chat's account); `pCallback` (or null) hears the end. FALSE for
// a null pack.
FOLIO_EXPORT BOOL SaveMsg194(LPCWSTR pszKind, DWORD dwSelfUin, DWORD dwSenderUin, DWORD dwUin, IJMMsgPack* pPack,
                             IJMData* pOptions, IUnknown* pCallback);

}  // namespace Util::Msg
