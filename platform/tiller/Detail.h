// Inside the chat library: pieces of its simulated world that others in it reset.
#pragma once

namespace tiller::detail {

void ResetMsgStore();
void ResetTrackMsgs();
void ResetPopupTips();
void ResetChatMsgs();

}  // namespace tiller::detail
