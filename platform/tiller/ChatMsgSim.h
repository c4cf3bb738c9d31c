// Control surface of the chats' histories, and an observer of the messages written into the
// chats (the messages themselves: MsgRouteSim.h).
#pragma once

#include <functional>
#include <vector>

#include "com/Export.h"
#include "tiller/MsgRouteSim.h"

namespace tiller::sim {

// One message of a chat's history.
struct HistoryMsg {
    DWORD dwTime = 0;  // server time, seconds
    DWORD dwCookie = 0;
    DWORD dwStartCp = 0;    // where its text starts in the chat view
    DWORD dwBodyEndCp = 0;  // where its body ends
};
// The chat's history, replacing what it had; the messages may come in any order (time order
// decides; of two at one time the later in the list counts as later). Reset forgets them.
FOLIO_EXPORT void SetChatHistory(DWORD dwUin, int nChatType, const std::vector<HistoryMsg>& history);

// Told of each message written into a chat, after it is recorded (null: nobody); UI thread.
// The one who sets it clears it.
FOLIO_EXPORT void SetMsgWrittenObserver(std::function<void(const WrittenMsg&)> observer);

}  // namespace tiller::sim

namespace tiller::sim {

// The next Serialize (or Load) of any message pack fails with E_FAIL, until set back.
FOLIO_EXPORT void SetMsgPackSerializeFails(bool fails);
FOLIO_EXPORT void SetMsgPackLoadFails(bool fails);

}  // namespace tiller::sim
