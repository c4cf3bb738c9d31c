// Control surface of the host's sidebar logics: a logic of each chat kind that records every
// call by method number.
#pragma once

#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "zk/SidebarLogic.h"

namespace zk::sim {

// One call a host sidebar logic took.
struct SidebarLogicCall {
    const IUnknown* pLogic = nullptr;  // the logic's identity; not held
    int nSlot = 0;                     // the method number after IUnknown (1 to 56)
    DWORD dwValue = 0;                 // the first value (CheckSidebarTabs: its first value)
    const IUnknown* pObject = nullptr; // identity only (CheckSidebarTabs: the sidebar)
    RECT rcArea{};
    DWORD dwValue2 = 0;                // CheckSidebarTabs: its second value
};

// Each method answers (HRESULT) its number and writes its number * 1000 + the value into the
// out value (CheckSidebarTabs: TRUE).
// A new host logic of the chat kind (0 buddy, 3 discussion, 1 group), or null for another.
FOLIO_EXPORT CJMComPtr<IUnknown> NewHostSidebarLogic(int nChatType);
// Every call since the last clear, in order.
FOLIO_EXPORT std::vector<SidebarLogicCall> SidebarLogicCalls();
FOLIO_EXPORT void ClearSidebarLogicCalls();

}  // namespace zk::sim
