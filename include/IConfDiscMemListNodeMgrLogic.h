// The member-list node manager of a discussion (its class belongs to the conference window's
// member lists): the operation the discussion flag manager calls, the keys of the member-list
// records, and the seam through which the flag manager creates one.
#pragma once

#include "com/Unknown.h"

struct IConfSession;

struct IConfDiscMemListNodeMgrLogic : IUnknown {
    // Binds the manager to a discussion and, when given, its session: E_FAIL for discussion 0;
    // with no session S_OK and nothing more.
    virtual HRESULT STDMETHODCALLTYPE InitNodeMgr(DWORD dwDiscUin, IConfSession* pSession) = 0;
};
FOLIO_DECLARE_IID(IConfDiscMemListNodeMgrLogic, "{D750A11A-3C21-4898-B5CD-89698401D4D7}");

namespace MemListNode {

// A node of the member list (one bag per member).
inline constexpr char kUin[] = "u64MemNodeUin";    // 64-bit account of the member
inline constexpr char kFlag[] = "u64MemNodeFlag";  // 64-bit node state
// The display bag of a member's row.
inline constexpr char kText[] = "bsText";              // display name
inline constexpr char kHeadFile[] = "bsHeadFile";      // head image path
inline constexpr char kTextColor[] = "dwTextColor";    // DWORD colour, 0
inline constexpr char kHeaderGray[] = "bHeaderGray";   // BOOL
inline constexpr char kStatusMask[] = "bsStatusMask";  // text, may be null

}  // namespace MemListNode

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
