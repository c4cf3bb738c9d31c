// IProvideClassInfo: the class information an object offers beside its interfaces, and the
// part of the type information it is given in.
#pragma once

#include "com/ComObject.h"
#include "com/Unknown.h"

// What kind of type a type information describes (only classes are described here).
enum TYPEKIND : INT {
    TKIND_COCLASS = 5,
};

// The attributes of a type: its id and kind.
struct TYPEATTR {
    GUID guid;
    TYPEKIND typekind;
};

// Type information, as far as a class's answer needs it.
struct ITypeInfo : IUnknown {
    // The type's attributes, valid until ReleaseTypeAttr or the type information's release.
    virtual HRESULT STDMETHODCALLTYPE GetTypeAttr(TYPEATTR** ppTypeAttr) = 0;
    virtual void STDMETHODCALLTYPE ReleaseTypeAttr(TYPEATTR* pTypeAttr) = 0;
};
FOLIO_DECLARE_IID(ITypeInfo, "{00020401-0000-0000-C000-000000000046}");

struct IProvideClassInfo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) = 0;
};
FOLIO_DECLARE_IID(IProvideClassInfo, "{B196B283-BAB4-101A-B69C-00AA00341D07}");

namespace com {

// The type information of one class: its class id, kind TKIND_COCLASS.
class CClassTypeInfo : public CComObjectRootEx, public ITypeInfo {
public:
    explicit CClassTypeInfo(REFCLSID clsid) : m_attr{clsid, TKIND_COCLASS} {}
    FOLIO_COM_MAP(CClassTypeInfo, ITypeInfo)

    HRESULT STDMETHODCALLTYPE GetTypeAttr(TYPEATTR** ppTypeAttr) override {
        if (ppTypeAttr == nullptr) return E_POINTER;
        *ppTypeAttr = &m_attr;
        return S_OK;
    }
    void STDMETHODCALLTYPE ReleaseTypeAttr(TYPEATTR*) override {}

private:
    TYPEATTR m_attr;
};

// A new type information of the class into *ppTI (one reference): E_POINTER for a null
// output, E_OUTOFMEMORY when it could not be made (*ppTI null).
inline HRESULT NewClassTypeInfo(REFCLSID clsid, ITypeInfo** ppTI) {
    if (ppTI == nullptr) return E_POINTER;
    *ppTI = nullptr;
    CJMComPtr<CComObjectNoLock<CClassTypeInfo>> spInfo;
    const HRESULT hr = MakeObject(spInfo, clsid);
    if (FAILED(hr)) return hr;
    return spInfo->QueryInterface(IidOf<ITypeInfo>(), reinterpret_cast<void**>(ppTI));
}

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
