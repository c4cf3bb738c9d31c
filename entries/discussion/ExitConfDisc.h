// CExitConfDisc: makes the candidate of an interview discussion leave it 100 ms after the
// interview conference closed (unless it closed with reason 1003). One timer per discussion;
// the leave is not retried. A plain member of the discussion entry; UI thread only.
#pragma once

#include <map>

#include "base/JMTimerCallback.h"
#include "base/adapters/JMDiscussSink.h"
#include "hearth/JMData.h"

class CExitConfDisc {
public:
    static constexpr DWORD kLeaveAfterMs = 100;
    // The close reason that never leaves the discussion.
    static constexpr INT kReasonKeepDiscussion = 1003;

    CExitConfDisc();
    ~CExitConfDisc();
    CExitConfDisc(const CExitConfDisc&) = delete;
    CExitConfDisc& operator=(const CExitConfDisc&) = delete;

    // A session closed (its bag holds "nReason_Close"); only discussion sessions (type 1).
    void OnSessionClosed(DWORD dwDiscussUin, INT nSessionType, IJMData* pData);

    // The discussions waiting for their leave.
    std::size_t PendingCount() const { return m_pending.size(); }

    HRESULT OnTimer(DWORD dwDiscussUin);
    HRESULT OnExitResult(LONG nResult, DWORD dwDiscussUin, IJMData* pReply);

private:
    CJMDiscussSinkPtr<CExitConfDisc> m_spDiscussSink{this};
    CJMTimerCallbackPtr<CExitConfDisc> m_spTimer{this};
    std::map<DWORD, DWORD> m_pending;
};
