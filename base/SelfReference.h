// A reference an object takes on itself around a call that may drop its last outside
// reference (a modal box, a tip that pumps the loop). Dropping it tells whether it was the
// last one: the object is then gone and the caller must not touch it.
//
//     Folio::CSelfReference selfRef(static_cast<IConfSession*>(this));
//     ShowErrMsg(...);
//     if (selfRef.ReleaseWasLast()) return E_FAIL;  // destroyed meanwhile
#pragma once

#include <utility>

#include "com/Unknown.h"

namespace Folio {

class CSelfReference {
public:
    explicit CSelfReference(IUnknown* pSelf) : m_pSelf(pSelf) {
        if (m_pSelf != nullptr) m_pSelf->AddRef();
    }
    ~CSelfReference() {
        if (m_pSelf != nullptr) m_pSelf->Release();
    }
    CSelfReference(const CSelfReference&) = delete;
    CSelfReference& operator=(const CSelfReference&) = delete;

    // Drops the reference; TRUE when it was the object's last one.
    BOOL ReleaseWasLast() {
        IUnknown* pSelf = std::exchange(m_pSelf, nullptr);
        return pSelf != nullptr && pSelf->Release() == 0 ? TRUE : FALSE;
    }

private:
    IUnknown* m_pSelf;
};

}  // namespace Folio
