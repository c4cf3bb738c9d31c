// The logic objects every conference session builds when it starts: one row per logic class,
// in the order they are built, each with the key the session registers the object under.
#pragma once

#include <span>

#include "ConfLogic.h"
#include "com/ComObject.h"

// Builds a new logic object with one reference for the caller.
using PFN_CreateConfLogic = HRESULT (*)(IConfBaseLogic** ppLogic);

struct tagConfLogicFactory {
    GUID key;
    PFN_CreateConfLogic pfnCreate;
};

// The factory of a logic class T: its object wrapper with a default constructor, the caller
// taking the first reference.
template <class T>
HRESULT CreateConfLogic(IConfBaseLogic** ppLogic) {
    if (ppLogic == nullptr) return E_POINTER;
    *ppLogic = nullptr;
    CJMComPtr<com::CComObject<T>> spLogic;
    const HRESULT hr = com::MakeObject(spLogic);
    if (FAILED(hr)) return hr;
    return spLogic->QueryInterface(com::IidOf<IConfBaseLogic>(), reinterpret_cast<void**>(ppLogic));
}

// The session's start list, in building order.
std::span<const tagConfLogicFactory> ConfSessionStartList();
