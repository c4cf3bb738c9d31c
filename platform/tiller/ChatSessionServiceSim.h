// Control surface of the chat-session service and the chat font: what was sent, and how the
// service answers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "tiller/ChatSessionService.h"

namespace tiller::sim {

// A ready service object for the host core. Every discussion has a session unless it is
// marked missing below.
FOLIO_EXPORT CJMComPtr<IUnknown> NewChatSessionService();
FOLIO_EXPORT void SetMsgSessionMissing(DWORD dwDiscussUin, bool missing);
// What SendMsg answers from now on (S_OK by default); a failed send is recorded too.
FOLIO_EXPORT void SetSendMsgResult(HRESULT hr);
// One SendMsg: the discussion, the pack's text and its font bag as it stood (null: none).
struct SentMsg {
    DWORD dwDiscussUin = 0;
    std::wstring text;
    CJMComPtr<IJMData> spFont;
    HRESULT hr = S_OK;
};
FOLIO_EXPORT std::vector<SentMsg> SentMsgs();
// Told of every send as it comes (null: nobody); called on the caller's thread, no lock held.
FOLIO_EXPORT void SetSentMsgObserver(std::function<void(const SentMsg&)> observer);

// The chat font LoadCharFormatConfig gives (a plain 10-point "Tahoma" by default).
FOLIO_EXPORT void SetCharFormat(const CHARFORMATW& cf);

// Forgets the sends and the settings above.
FOLIO_EXPORT void ResetChatSessionService();

}  // namespace tiller::sim
