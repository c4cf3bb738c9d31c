#include "base/AdapterSlot.h"

namespace Folio {

CAdapterCore::CAdapterCore(bool bLocks) : m_bLocks(bLocks) {
    if (m_bLocks) InitializeCriticalSection(&m_cs);
}

CAdapterCore::~CAdapterCore() {
    if (m_bLocks) DeleteCriticalSection(&m_cs);
}

void CAdapterCore::EmptySlotsLocked() {
    for (CAdapterSlotBase* slot = m_pFirstSlot; slot != nullptr; slot = slot->m_pNext) slot->Empty();
}

BOOL CAdapterCore::IsSlotBoundLocked(LPCWSTR pszMethod) const {
    if (pszMethod == nullptr) return FALSE;
    for (const CAdapterSlotBase* slot = m_pFirstSlot; slot != nullptr; slot = slot->m_pNext)
        if (std::wcscmp(slot->Name(), pszMethod) == 0) return slot->IsBound() ? TRUE : FALSE;
    return FALSE;
}

}  // namespace Folio
