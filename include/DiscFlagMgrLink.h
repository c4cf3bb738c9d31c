// What a conference session asks of the per-discussion flag manager: it is told when a
// session begins its request to the application server, and it fetches the phone-conference
// ids of a discussion. The manager makes itself known here while it lives; without one the
// session goes on without phone-conference ids.
#pragma once

#include "IConfJobSink.h"
#include "com/ComTypes.h"

struct IDiscFlagMgrLink {
    virtual void OnSessionBegin(DWORD dwDiscUin) = 0;
    // TRUE: the ids arrive later through pSink's OnGetConfIdByDiscId; FALSE: the discussion
    // holds no phone conference.
    virtual BOOL GetConfId(ULONGLONG uConfUin, IConfJobSink* pSink) = 0;

protected:
    ~IDiscFlagMgrLink() = default;
};

namespace Folio {

namespace detail {
inline IDiscFlagMgrLink* g_pDiscFlagMgr = nullptr;
}  // namespace detail

// The manager, or null; UI thread only.
inline IDiscFlagMgrLink* GetDiscFlagMgrLink() { return detail::g_pDiscFlagMgr; }
// The manager makes itself known (null: it goes).
inline void SetDiscFlagMgrLink(IDiscFlagMgrLink* pMgr) { detail::g_pDiscFlagMgr = pMgr; }

}  // namespace Folio
