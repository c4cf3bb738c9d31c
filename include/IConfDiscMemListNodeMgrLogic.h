// The member-list node manager of a discussion (its class belongs to the conference window's
// member lists): the operation the discussion flag manager calls and the seam through which
// the flag manager creates one. The keys of its records are in ConfDiscMemListNode.h.
#pragma once

#include "com/Unknown.h"

struct IConfSession;

struct IConfDiscMemListNodeMgrLogic : IUnknown {
    // Binds the manager to a discussion and, when given, its session: E_FAIL for discussion 0;
    // with no session S_OK and nothing more.
    virtual HRESULT STDMETHODCALLTYPE InitNodeMgr(DWORD dwDiscUin, IConfSession* pSession) = 0;
};
FOLIO_DECLARE_IID(IConfDiscMemListNodeMgrLogic, "{D750A11A-3C21-4898-B5CD-89698401D4D7}");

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
