// The member-list node manager of a discussion (its class belongs to the conference window's
// member lists): the operation the discussion flag manager calls and the seam through which
// the flag manager creates one. The keys of its records are in ConfDiscMemListNode.h.
#pragma once

#include "IConfMemListNodeMgrLogic.h"

// InitNodeMgr binds the manager to a discussion and, when given, its session: E_FAIL for
// discussion 0; with no session S_OK and nothing more.
struct IConfDiscMemListNodeMgrLogic : IConfMemListNodeMgrLogic {
    // Registers the manager at the discussion list once.
    virtual HRESULT STDMETHODCALLTYPE StartNodeExt() = 0;
    // Withdraws it; an interview discussion keeps it unless bForce.
    virtual HRESULT STDMETHODCALLTYPE StopNodeExt(BOOL bForce) = 0;
};
FOLIO_DECLARE_IID(IConfDiscMemListNodeMgrLogic, "{D750A11A-3C21-4898-B5CD-89698401D4D7}");
FOLIO_DEFINE_GUID(CLSID_ConfDiscMemListNodeMgrLogic, "{81A6E4F3-1993-4428-A42D-C52D15999988}");

namespace Folio {

// Makes a new node manager with one reference in *ppMgr (as IUnknown).
using DiscMemListNodeMgrCreator = HRESULT (*)(IUnknown** ppMgr);

namespace detail {
inline DiscMemListNodeMgrCreator g_pfnDiscMemListNodeMgrCreator = nullptr;
}  // namespace detail

// The creator, or null while the library has none; UI thread only.
inline DiscMemListNodeMgrCreator GetDiscMemListNodeMgrCreator() { return detail::g_pfnDiscMemListNodeMgrCreator; }
inline void SetDiscMemListNodeMgrCreator(DiscMemListNodeMgrCreator pfn) { detail::g_pfnDiscMemListNodeMgrCreator = pfn; }

}  // namespace Folio
