// Control surface of the popup menu: the host's class that makes the menus, the menus opened
// and the user who picks an item of an open menu.
#pragma once

#include <string>
#include <vector>

#include "com/Export.h"
#include "com/Unknown.h"
#include "win/WinTypes.h"

namespace zk::sim {

struct PopupMenuItemShown {
    std::wstring name;
    std::wstring text;
    bool bEnabled = true;
};

struct PopupMenuShown {
    std::vector<PopupMenuItemShown> items;  // as they stood when the menu opened
    POINT pt{};
    INT nDirection = 0;
    bool bOpen = true;
};

// The host's class of the menu (register it as the object factory of PopupMenu's id).
FOLIO_EXPORT HRESULT CreatePopupMenu(REFIID riid, void** ppv);

// Every menu opened since the last clear, in opening order.
FOLIO_EXPORT std::vector<PopupMenuShown> PopupMenus();
FOLIO_EXPORT int OpenPopupMenuCount();
FOLIO_EXPORT void ClearPopupMenus();
// How many menus were discarded unseen since the process began.
FOLIO_EXPORT int DiscardedPopupMenuCount();

// The user picks the item of that name in the last menu opened that is still open: the item
// raises ZKEvent_MenuItem, then the menu closes. False, nothing raised, when no open menu has
// the item or the item is disabled.
FOLIO_EXPORT bool ChoosePopupMenuItem(const std::wstring& name);

}  // namespace zk::sim
