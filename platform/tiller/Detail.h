// Inside the chat library: pieces of its simulated world that others in it reset.
#pragma once

#include "com/ComPtr.h"
#include "com/ComTypes.h"
#include "tiller/MsgRouteSim.h"

namespace tiller::detail {

void ResetMsgStore();
void ResetTrackMsgs();
void ResetPopupTips();
void ResetChatMsgSender();
// A new pack element of a kind other than text (MsgElems.h); E_INVALIDARG for a kind the
// packs do not know.
HRESULT NewMsgElem(BYTE kind, CJMComPtr<IUnknown>& spElem);
// Keeps a message written into a chat and tells the written-message observer (ChatMsgSim.h).
void RecordWrittenMsg(tiller::sim::WrittenMsg msg);
void NotifyMsgWritten(const tiller::sim::WrittenMsg& msg);
void ResetChatHistories();
// The chat-message control of a chat window's "ChatMsgCtrl" element (ChatMsgCtrl.h).
CJMComPtr<IUnknown> NewChatMsgCtrl();

}  // namespace tiller::detail
