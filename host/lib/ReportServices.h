// The host's report services: the real-time report service the quality records go to, and the
// public-address and network-statistics services they read; and the timeline lines of every
// real-time report, numbered data report and data-warehouse record.
#pragma once

namespace host {

class CHostCore;
class CTimeline;

void OfferReportServices(CHostCore& core);

// While it lives, each real-time report, numbered data report and data-warehouse record is a
// "report" line.
class CReportTimeline {
public:
    explicit CReportTimeline(CTimeline& timeline);
    ~CReportTimeline();
    CReportTimeline(const CReportTimeline&) = delete;
    CReportTimeline& operator=(const CReportTimeline&) = delete;
};

}  // namespace host
