// Until the chat toolbar's conference drop menu is in this build, its owners get none and do
// without it. The file goes when the menu lands.
#include "ConfDropMenu.h"

std::unique_ptr<IConfDropMenu> CreateConfDropMenu(VOnClickConfDropMenu*) { return nullptr; }
