// What the plug-in asks of the per-discussion flag manager: it is told when a session begins its
// request to the application server, it fetches the phone-conference ids of a discussion, and
// it keeps the interview role and data that the link flows and jobs learn. The manager makes itself known here while it lives; without one the
// session goes on without phone-conference ids.
#pragma once

#include "IConfJobSink.h"
#include "com/ComPtr.h"
#include "com/ComTypes.h"
#include "hearth/JMString.h"

struct IDiscFlagMgrLink {
    virtual void OnSessionBegin(DWORD dwDiscUin) = 0;
    // TRUE: the ids arrive later through pSink's OnGetConfIdByDiscId; FALSE: the discussion
    // holds no phone conference.
    virtual BOOL GetConfId(ULONGLONG uConfUin, IConfJobSink* pSink) = 0;
    // The user's role in an interview discussion (non-zero: the interviewer).
    virtual void SetHrDiscRight(ULONGLONG uConfUin, BOOL bInterviewer) = 0;
    // The interview data of a discussion, once its sender's image has been downloaded.
    virtual void SetHrDiscInfo(ULONGLONG uConfUin, ULONGLONG uSenderUin, const CJMStringW& strSenderName,
                               const CJMStringW& strSenderHeader, const CJMStringW& strNameCard) = 0;
    // The discussion's member-list node manager (IConfDiscMemListNodeMgrLogic), made on first
    // demand; FALSE when none can be made.
    virtual BOOL GetMemListNodeMgr(DWORD dwDiscUin, CJMComPtr<IUnknown>* ppMgr) = 0;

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
