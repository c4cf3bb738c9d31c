/*
 * Keeps one process-wide raw pointer, null until set; setting it takes no reference.
 */
#include "core/DiscFlagMgrLink.h"

namespace Folio {

namespace {

IDiscFlagMgrLink* g_pDiscFlagMgr = nullptr;

}  // namespace

IDiscFlagMgrLink* GetDiscFlagMgrLink() { return g_pDiscFlagMgr; }

void SetDiscFlagMgrLink(IDiscFlagMgrLink* pMgr) { g_pDiscFlagMgr = pMgr; }

}  // namespace Folio
