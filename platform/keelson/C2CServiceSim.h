// Control surface of the one-to-one chat services: ready service objects for the host core and
// what the plug-in sent or told through them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMData.h"

namespace keelson::sim {

FOLIO_EXPORT CJMComPtr<IUnknown> NewC2CMsgService();
FOLIO_EXPORT CJMComPtr<IUnknown> NewBuddyPreStartService();

struct C2CMsg {
    CJMComPtr<IJMData> spMsg;
    std::string typeName;
    DWORD dwReserved = 0;
};
FOLIO_EXPORT std::vector<C2CMsg> C2CMsgs();
// Told of every message as it is sent (null: nobody); no lock held.
FOLIO_EXPORT void SetC2CMsgObserver(std::function<void(const C2CMsg&)> observer);
// The accounts the pre-start service was told of, in order.
FOLIO_EXPORT std::vector<DWORD> BuddyPreStarts();
FOLIO_EXPORT void ResetC2CServices();

}  // namespace keelson::sim
