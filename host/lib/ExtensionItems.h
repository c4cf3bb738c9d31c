// The host's extension items: at each refresh the plug-in asks for, the host asks every
// IZKElementExt listener of the point for the item's properties and, when it gives a bag, for
// its control under the chat's sidebar (or a holder of the host's when the chat is not open);
// the control shown before for the same item and chat goes (a refresh without data: the item of
// every open chat). The timeline shows the bag and the
// control's named children. Used by folio-host and by tests that want the items asked.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "zk/ZKElement.h"

namespace host {

class CHostCore;

// Asks the items at every refresh of `core` from now on; the controls shown are kept until
// the next refresh of their item or until StopAskingItems.
void AskItemsAtRefresh(CHostCore& core);
void StopAskingItems(CHostCore& core);

// The control an item shows in a chat now (null when none), and the named descendants of an
// element in tree order ("name" or "name \"text\"").
CJMComPtr<IZKElement> ShownItemControl(REFGUID item, DWORD dwUin, INT nChatType);
std::vector<std::string> NamedChildren(IZKElement* pElement);

}  // namespace host
