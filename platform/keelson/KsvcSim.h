// Control surface of the ksvc back end: every job request with its types and bag, and the
// test's answer to each (a reply bag or a failure), delivered on the calling thread.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMData.h"

namespace keelson::sim {

struct KsvcRequest {
    enum class State {
        Pending,   // waiting for its answer
        Answered,  // a reply was handed to the job
        Failed,    // the request failed without a reply
        Dropped,   // its job went before the answer
    };
    std::string reqType;
    std::string rspType;
    DWORD dwCmd = 0;
    DWORD dwChannelType = 0;
    DWORD dwFlag = 0;
    CJMComPtr<IJMData> spRequest;  // the bag as sent (not a copy)
    State state = State::Pending;
};

// Every request since the last clear, in sending order.
FOLIO_EXPORT std::vector<KsvcRequest> KsvcRequests();
// Forgets the records; a request still pending is never answered.
FOLIO_EXPORT void ClearKsvcRequests();
// Requests are not sent while set (innerRequest answers 0, nothing is recorded).
FOLIO_EXPORT void SetKsvcSendFails(bool fail);
// Hands the reply to the job of request `index` (its parse, then its sink); false when the
// request is not pending. A null reply is a reply without a body.
FOLIO_EXPORT bool AnswerKsvcRequest(std::size_t index, IJMData* pReply);
// The request fails without a reply; false when it is not pending.
FOLIO_EXPORT bool FailKsvcRequest(std::size_t index);

}  // namespace keelson::sim
