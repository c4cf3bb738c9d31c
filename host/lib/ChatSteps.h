// The conference chat in a run: the host objects the chat control uses (the extension bar of
// its quick bar, the extension source, the picture viewer) and the steps that work it, on the
// chat control of the newest conference panel:
//   "chat message"          "text", optional "picture" (a path) and "count" (default 1): that
//                           many messages given to the control at once
//   "chat tip"              "text", "icon" (default -1), "type" (default 1)
//   "chat input"            "text": what the input edit holds from now on
//   "chat key"              "key" (a key code), "ctrl", "alt": the key pressed in the input
//                           edit with those held; the timeline tells whether it was consumed
//   "chat context menu"     "edit" ("input" or "display"): the context menu opened on it
//   "chat picture click"    "index" of the display's picture, "double": a click on it
//   "expect chat display"   "count" (messages shown, exact), "text" (a part some message
//                           holds), "edit" ("display" default, or "input": its messages)
//   "expect chat send"      "count" (exact, default 1): send events the control raised
// The extension bar asks every element extension at its point for its control under the
// frame, with the bag it was given; the timeline names the buttons built.
#pragma once

#include "ScenarioSteps.h"
#include "com/ComPtr.h"

struct ICFChatFrameCtrl;

namespace host {

class CHostCore;

// The conference chat control of the newest open window that holds one (its element
// "ChatCtrl" leads back to the control); null when none does.
CJMComPtr<ICFChatFrameCtrl> NewestChatCtrl();

// Registers the extension bar, the extension source object and the picture viewer service.
void OfferChatEditServices(CHostCore& core);
void AddChatSteps(CStepKinds& kinds);

}  // namespace host
