// The conference chat control the main-control stand-in hands out as its part 6, over the
// "ChatCtrl" element of its layout (message view, quick-bar frame, send and message-manager
// buttons); and the three quick-bar buttons. The control's input box holds what a test or a
// step put there; every call is recorded. SetQuickbarConfig builds the quick bar 50 ms later
// from the element extensions registered at the point the bag names.
#pragma once

#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "com/ComPtr.h"
#include "tiller/MsgPack.h"

namespace host {

class CHostCore;

// A chat control over `pInner`; the core lists the quick bar's extensions.
CJMComPtr<ICFChatFrameCtrl> NewChatCtrlStandIn(CHostCore& core, IZKElement* pInner);
// The input box: GetInputMsg answers `hrInput` when it is a failure, else the pack (none: the
// box is empty and answers 0xE0632711).
void SetChatInput(IJMMsgPack* pPack, HRESULT hrInput = S_OK);
// "AddTipMsg 2 <text> 1", "ClearInput", "OnPicInfo <path>", "UpdateInputFont <n>",
// "SetQuickbarConfig", "quick bar <n> buttons" ... in order.
std::vector<std::string> ChatCtrlCalls();
void ClearChatCtrlCalls();
// Offers the face, picture and screen-capture buttons while the plug-in lacks them: each
// builds a button named after its kind under the parent.
void OfferQuickbarButtonStandIns(CHostCore& core);

}  // namespace host
