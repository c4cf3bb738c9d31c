// The seams that the window's classes fill for the subsystems below them: the discussion flag
// manager's node managers and the window objects other subsystems make by class id. Both are
// plain pointers set when the library loads; nothing asks the host core until an object is
// wanted.
#include "ConfMemberList.h"
#include "IConfDiscMemListNodeMgrLogic.h"
#include "base/ClassTable.h"
#include "base/CoreUtil.h"
#include "module/LibraryModule.h"
#include "window/meeting/ConfMemListNodeMgrLogic.h"

namespace Folio {

namespace {

HRESULT MakeDiscMemListNodeMgr(IUnknown** ppMgr) {
    if (ppMgr == nullptr) return E_POINTER;
    *ppMgr = nullptr;
    return com::CComCreator<CConfDiscMemListNodeMgrLogic>::CreateInstance(nullptr, com::IidOf<IUnknown>(),
                                                                          reinterpret_cast<void**>(ppMgr));
}

// A class of this library is made here; any other id (a class alias of the host's
// configuration) goes to the host core.
HRESULT MakeWindowObject(REFCLSID clsid, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    for (const CClassTableEntry& entry : LibraryClassTable())
        if (entry.pclsid != nullptr && *entry.pclsid == clsid && entry.pfnCreateInstance != nullptr)
            return entry.pfnCreateInstance(nullptr, riid, ppv);
    return Util::Core::CreateObject(clsid, riid, ppv) && *ppv != nullptr ? S_OK : E_FAIL;
}

}  // namespace

void InstallWindowSeams() {
    SetDiscMemListNodeMgrCreator(&MakeDiscMemListNodeMgr);
    SetWindowObjectCreator(&MakeWindowObject);
}

}  // namespace Folio
