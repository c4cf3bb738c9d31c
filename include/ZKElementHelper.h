// Finding a named descendant of a GUI element as the interface the caller wants.
#pragma once

#include <type_traits>

#include "com/ComPtr.h"
#include "zk/ZKElement.h"

// FALSE, touching nothing, for a null parent, name or output, a missing element or one that
// does not answer I; otherwise TRUE with the element as I and one reference for the caller.
template <class I>
BOOL GetElementByName(IZKElement* pParent, LPCWSTR pszName, I** ppOut) {
    if (pParent == nullptr || pszName == nullptr || ppOut == nullptr) return FALSE;
    CJMComPtr<IZKElement> spElement;
    if (FAILED(pParent->GetElementByName(pszName, &spElement)) || !spElement) return FALSE;
    if constexpr (std::is_same_v<I, IZKElement>) {
        *ppOut = spElement.Detach();
        return TRUE;
    } else {
        CJMComPtr<I> spWanted = com::QueryTo<I>(spElement.p());
        if (!spWanted) return FALSE;
        *ppOut = spWanted.Detach();
        return TRUE;
    }
}
