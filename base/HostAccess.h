// Typed one-line access to host services, components and new host objects, and the small
// host-access wrappers of the entries and logics.
//
//     CJMComPtr<GroupMgr> spGroupMgr;
//     if (Util::Core::GetService(&spGroupMgr)) ...            // by GroupMgr's id
//
// Each fetches the plug-in core and answers TRUE when the core exists and the call's HRESULT
// is not negative, else FALSE.
#pragma once

#include "base/CoreUtil.h"
#include "com/ComPtr.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

namespace Util::Core {

// A host service by the id of I.
template <class I>
BOOL GetService(I** ppOut) {
    return GetService(com::IidOf<I>(), reinterpret_cast<void**>(ppOut));
}
// A component the host created from this library's class table, by the id of I.
template <class I>
BOOL GetComponent(I** ppOut) {
    return CoreQueryComponent(com::IidOf<I>(), reinterpret_cast<void**>(ppOut));
}
// A new host object with the id of I as class and interface id.
template <class I>
BOOL CreateObject(I** ppOut) {
    return CreateObject(com::IidOf<I>(), com::IidOf<I>(), reinterpret_cast<void**>(ppOut));
}

}  // namespace Util::Core

// The current data of a server configuration from the common-server-configuration manager;
// its HRESULT, or E_FAIL without the manager.
HRESULT GetCSCConfigData(DWORD& dwConfigId, IJMData** ppData);

// The nearest ancestor of the element (its parent first) that is the host's sidebar control,
// with one reference; null for a null element or when none is.
CJMComPtr<IZKElement> FindAncestorSidebarCtrl(IZKElement* pElement);
// The nearest ancestor of the element (its parent first) answering riid, as that interface
// with one reference in *ppv; FALSE (nothing written) for a null element or when none does.
BOOL FindAncestorAnswering(IZKElement* pElement, REFIID riid, void** ppv);
template <class I>
CJMComPtr<I> FindAncestorAnswering(IZKElement* pElement) {
    CJMComPtr<I> sp;
    FindAncestorAnswering(pElement, com::IidOf<I>(), reinterpret_cast<void**>(&sp));
    return sp;
}

// A window object of the conference window's subsystem (ConfMemberList.h): through the
// creator the subsystem set, else through the host core by class id. TRUE when one is given.
BOOL CreateWindowObject(REFCLSID clsid, REFIID riid, void** ppv);
template <class I>
BOOL CreateWindowObject(REFCLSID clsid, I** ppOut) {
    return CreateWindowObject(clsid, com::IidOf<I>(), reinterpret_cast<void**>(ppOut));
}

// Removes the extension registered at the point under the key; TRUE when the core did.
BOOL UnregisterExtensionByKey(REFIID point, REFGUID key);
