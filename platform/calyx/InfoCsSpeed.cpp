/*
 * Turns two host calls into named job requests and passes them to SendJobRequest with the caller's
 * bag, callback and cookie; a null bag gives E_FAIL before anything is sent.
 */
#include "calyx/CsChannel.h"
#include "calyx/InfoCs0xd0_0xd1.h"
#include "calyx/InfoCs0xd2_0xd3.h"

namespace InfoCs0xd0_0xd1 {

// m_keys is the list TestIPSpeed hands to SendJobRequest, so the requests keyed there end with the
// job.
CCsJob::~CCsJob() { calyx::detail::DropJobRequests(m_keys); }

HRESULT CCsJob::TestIPSpeed(IJMData* pRequest, IJMCallbackKey* pCallback, DWORD* pdwCookie) {
    if (pRequest == nullptr) return E_FAIL;
    calyx::sim::CsRequest request;
    request.job = "InfoCs0xd0_0xd1";
    request.op = "TestIPSpeed";
    request.spBag = pRequest;
    return calyx::detail::SendJobRequest(std::move(request), pCallback, pdwCookie, m_keys);
}

}  // namespace InfoCs0xd0_0xd1

namespace InfoCs0xd2_0xd3 {

HRESULT CCsJob::SendIPPingInfo(IJMData* pReport, IJMCallbackKey* pCallback, DWORD* pdwCookie) {
    if (pReport == nullptr) return E_FAIL;
    calyx::sim::CsRequest request;
    request.job = "InfoCs0xd2_0xd3";
    request.op = "SendIPPingInfo";
    request.spBag = pReport;
    std::vector<DWORD> keys;  // not dropped with the job
    return calyx::detail::SendJobRequest(std::move(request), pCallback, pdwCookie, keys);
}

}  // namespace InfoCs0xd2_0xd3
