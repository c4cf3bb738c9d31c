// The scheduled-conference server: answers the plug-in's command 0x394 through the host's
// command sender, on the UI loop after a delay. A request for the booking list (op 3) gets the
// bookings the scenario made; a conference's start (op 1) and end (op 2) are recorded and
// answered with success. The timeline shows every request.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "com/ComTypes.h"

namespace host {

class CTimeline;

struct ScheduleBooking {
    DWORD dwConfId = 0;     // the discussion
    DWORD dwStartTime = 0;  // server seconds
    DWORD dwEndTime = 0;
    DWORD dwOwnerUin = 0;
};

struct ScheduleRequest {
    DWORD dwOpType = 0;
    DWORD dwConfId = 0;
};

class CScheduleServer {
public:
    // Answers every 0x394 request from now on; the timeline (optional) is kept by the caller.
    explicit CScheduleServer(CTimeline* pTimeline = nullptr, DWORD dwDelayMs = 80);
    ~CScheduleServer();
    CScheduleServer(const CScheduleServer&) = delete;
    CScheduleServer& operator=(const CScheduleServer&) = delete;

    // The one that answers, or null.
    static CScheduleServer* Current();

    // A booking, replacing one of the same discussion.
    void AddBooking(const ScheduleBooking& booking);
    // The requests received so far, in order.
    std::vector<ScheduleRequest> Requests() const;

private:
    void OnSend(std::size_t index, DWORD dwOpType, DWORD dwConfId);

    CTimeline* m_pTimeline;
    DWORD m_dwDelayMs;
    mutable std::mutex m_lock;
    std::vector<ScheduleBooking> m_bookings;
    std::vector<ScheduleRequest> m_requests;
};

}  // namespace host
