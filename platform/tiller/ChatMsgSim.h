// Control surface of the chats' messages: the history a chat answers questions from, and the
// messages the plug-in wrote.
#pragma once

#include <functional>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMData.h"
#include "tiller/MsgPack.h"

namespace tiller::sim {

// One message of a chat's history.
struct HistoryMsg {
    DWORD dwTime = 0;  // server time, seconds
    DWORD dwCookie = 0;
    DWORD dwStartCp = 0;    // where its text starts in the chat view
    DWORD dwBodyEndCp = 0;  // where its body ends
};
// The chat's history, replacing what it had; the messages may come in any order (time order
// decides; of two at one time the later in the list counts as later).
FOLIO_EXPORT void SetChatHistory(DWORD dwUin, int nChatType, const std::vector<HistoryMsg>& history);

// A message the plug-in wrote, as it came.
struct WrittenMsg {
    DWORD dwUin = 0;
    int nChatType = 0;
    bool bFromBag = false;         // written through the bag form
    CJMComPtr<IJMMsgPack> spPack;  // the bag form: its "iMsgPack"
    DWORD dwShowType = 0;          // the bag form: its "dwShowType"
    DWORD dwFlag = 0;              // the pack form only
    CJMComPtr<IJMData> spBag;      // the options bag, or the bag of the bag form (not a copy)
};
FOLIO_EXPORT std::vector<WrittenMsg> WrittenMsgs();
// Told of each message as it is written, after it is recorded (null: nobody); UI thread.
FOLIO_EXPORT void SetMsgWrittenObserver(std::function<void(const WrittenMsg&)> observer);
// Forgets every history, every written message and the observer.
FOLIO_EXPORT void ResetChatMsgs();

}  // namespace tiller::sim
