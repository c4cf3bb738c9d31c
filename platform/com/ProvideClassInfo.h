// IProvideClassInfo: the class information an object offers beside its interfaces.
#pragma once

#include "com/Unknown.h"

struct IProvideClassInfo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) = 0;
};
FOLIO_DECLARE_IID(IProvideClassInfo, "{B196B283-BAB4-101A-B69C-00AA00341D07}");

namespace com {

// For a class without a type library: no class information to give.
template <class Base = IProvideClassInfo>
class IProvideClassInfoImpl : public Base {
public:
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) override {
        if (ppTI == nullptr) return E_POINTER;
        *ppTI = nullptr;
        return E_NOTIMPL;
    }
};

}  // namespace com
