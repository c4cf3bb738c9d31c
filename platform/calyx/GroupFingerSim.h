// Control surface of the group-finger services: the look-ups asked for and the answer to
// each, and the cards the window showed.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

namespace calyx::sim {

// Ready service objects for the host core (register them under the ids of GroupFingerMgr and
// GroupFingerWnd).
FOLIO_EXPORT CJMComPtr<IUnknown> NewGroupFingerMgr();
FOLIO_EXPORT CJMComPtr<IUnknown> NewGroupFingerWnd();

struct GroupFingerQuery {
    DWORD dwGroupCode = 0;
    DWORD dwFlags = 0;
    bool bAnswered = false;
};
// Every look-up since the last reset, in order.
FOLIO_EXPORT std::vector<GroupFingerQuery> GroupFingerQueries();
// Tells the callback of look-up `index` its result and bag; false when there is no such
// look-up or it was answered. The callback's result goes to *phr when given.
FOLIO_EXPORT bool AnswerGroupFinger(std::size_t index, LONG nResult, IJMData* pBag, HRESULT* phr = nullptr);
// Told of each look-up (its index) as it comes, on the caller's thread, no lock held; null: nobody.
FOLIO_EXPORT void SetGroupFingerObserver(std::function<void(std::size_t)> observer);

// Every card shown since the last reset: a copy of its bag at the call.
FOLIO_EXPORT std::vector<CJMComPtr<IJMData>> GroupCards();
// Told of each card as it is shown; null: nobody.
FOLIO_EXPORT void SetGroupCardObserver(std::function<void(IJMData*)> observer);

// Forgets the look-ups and the cards.
FOLIO_EXPORT void ResetGroupFinger();

}  // namespace calyx::sim
