/*
 * A one-shot job puts its request into a process-wide list of records, and an answer or failure
 * given by index ends it. Each record starts as Pending and leaves that state at most once: to
 * Answered or Failed through End, or to Dropped when the job is destroyed first. The mutex guards
 * the records, while parsing and the call to the sink run outside it. Jobs and reply data count
 * their own references and start with one.
 */
#include "keelson/KSVCSoloJob.h"

#include <mutex>
#include <utility>
#include <vector>

#include "keelson/KsvcSim.h"

namespace keelson::detail {

// pJob is non-null exactly while the request is pending; End and Forget clear it together with the
// state change.
struct KsvcRecord {
    keelson::sim::KsvcRequest request;
    CKSVCSoloJobV* pJob = nullptr;  // not held: the job tells when it goes
    CJMComPtr<KSVCSoloJob::IRequestSink> spSink;
};

struct KsvcBackEnd {
    std::mutex lock;
    std::vector<KsvcRecord> records;
    bool sendFails = false;
};

KsvcBackEnd& TheBackEnd() {
    static auto* backEnd = new KsvcBackEnd;
    return *backEnd;
}

struct KsvcDelivery {
    // Ends request `index` with a reply (or a failure): the job, held for the call, parses and
    // tells its sink, outside the lock.
    static bool End(std::size_t index, IJMData* pReply, bool bReplied) {
        KsvcBackEnd& b = TheBackEnd();
        CKSVCSoloJobV* pJob = nullptr;
        CJMComPtr<KSVCSoloJob::IRequestSink> spSink;
        CJMComPtr<IJMData> spReply(pReply);
        {
            std::lock_guard<std::mutex> guard(b.lock);
            if (index >= b.records.size()) return false;
            KsvcRecord& r = b.records[index];
            if (r.request.state != keelson::sim::KsvcRequest::State::Pending || r.pJob == nullptr) return false;
            r.request.state = bReplied ? keelson::sim::KsvcRequest::State::Answered
                                       : keelson::sim::KsvcRequest::State::Failed;
            // Once the pointer is cleared, the job's destructor no longer matches this record, so
            // Answered or Failed is not overwritten with Dropped.
            pJob = std::exchange(r.pJob, nullptr);
            // This reference keeps the job alive through Deliver even if its sink gives up the
            // last other one.
            pJob->AddRef();
            spSink = std::move(r.spSink);
        }
        // The mutex is not recursive, and the parse or the sink may send another request, which
        // locks it again.
        pJob->Deliver(spReply, bReplied, spSink);
        // This may be the last reference; the destructor then calls Forget, which takes the lock,
        // so the lock must be free by now.
        pJob->Release();
        return true;
    }

    static void Forget(CKSVCSoloJobV* pJob) {
        KsvcBackEnd& b = TheBackEnd();
        CJMComPtr<KSVCSoloJob::IRequestSink> spSink;  // released outside the lock
        std::lock_guard<std::mutex> guard(b.lock);
        for (KsvcRecord& r : b.records) {
            // Records that have ended hold a null job, so only requests still pending can match
            // and become Dropped.
            if (r.pJob != pJob) continue;
            r.pJob = nullptr;
            r.request.state = keelson::sim::KsvcRequest::State::Dropped;
            spSink = std::move(r.spSink);
        }
    }
};

}  // namespace keelson::detail

namespace KSVCSoloJob {

ULONG CBaseRspDataV::AddRef() { return ++m_nRef; }

ULONG CBaseRspDataV::Release() {
    // The count after the decrement is kept in a local because the member is gone once the object
    // deletes itself.
    const ULONG n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

}  // namespace KSVCSoloJob

CKSVCSoloJobV::CKSVCSoloJobV(LPCSTR pszReqType, LPCSTR pszRspType, DWORD dwCmd, DWORD dwChannelType)
    : m_strReqType(pszReqType != nullptr ? pszReqType : ""),
      m_strRspType(pszRspType != nullptr ? pszRspType : ""),
      m_dwCmd(dwCmd),
      m_dwChannelType(dwChannelType) {}

// Without this, a pending record would keep a pointer to a destroyed job and a later answer would
// call through it.
CKSVCSoloJobV::~CKSVCSoloJobV() { keelson::detail::KsvcDelivery::Forget(this); }

ULONG CKSVCSoloJobV::AddRef() { return ++m_nRef; }

ULONG CKSVCSoloJobV::Release() {
    const ULONG n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

DWORD CKSVCSoloJobV::innerRequest(DWORD dwFlag, IJMData* pReqBody, KSVCSoloJob::IRequestSink* pSink) {
    // 0 means "not sent", so a missing bag or sink looks the same to the caller as a failed send.
    if (pReqBody == nullptr || pSink == nullptr) return 0;
    keelson::detail::KsvcBackEnd& b = keelson::detail::TheBackEnd();
    std::lock_guard<std::mutex> guard(b.lock);
    if (b.sendFails) return 0;
    keelson::detail::KsvcRecord r;
    r.request.reqType = m_strReqType;
    r.request.rspType = m_strRspType;
    r.request.dwCmd = m_dwCmd;
    r.request.dwChannelType = m_dwChannelType;
    r.request.dwFlag = dwFlag;
    r.request.spRequest = pReqBody;
    r.pJob = this;
    r.spSink = pSink;
    b.records.push_back(std::move(r));
    // The number returned is the count after the append, so it is never 0 for a sent request and
    // is one above the index used to answer it: a return of 3 belongs to index 2. Numbering starts
    // again at 1 after a clear.
    return static_cast<DWORD>(b.records.size());
}

void CKSVCSoloJobV::Deliver(IJMData* pRspBody, bool bReplied, KSVCSoloJob::IRequestSink* pSink) {
    KSVCSoloJob::CBaseRspDataV* pRspData = nullptr;
    // The parse also runs for a failed request, with a null bag, so that the sink can still be
    // given the job's reply data.
    const BOOL bParsed = ParseRsp(bReplied ? pRspBody : nullptr, &pRspData);
    // Success needs both a reply and an accepting parse. A reply with a null body can still
    // succeed if the parse accepts null.
    if (pSink != nullptr) pSink->OnResponse(bReplied && bParsed ? TRUE : FALSE, pRspData);
    // This gives back the reference ParseRsp handed out; a sink that wants the data after the call
    // must add its own.
    if (pRspData != nullptr) pRspData->Release();
}

namespace keelson::sim {

std::vector<KsvcRequest> KsvcRequests() {
    keelson::detail::KsvcBackEnd& b = keelson::detail::TheBackEnd();
    std::lock_guard<std::mutex> guard(b.lock);
    std::vector<KsvcRequest> out;
    for (const keelson::detail::KsvcRecord& r : b.records) out.push_back(r.request);
    return out;
}

void ClearKsvcRequests() {
    keelson::detail::KsvcBackEnd& b = keelson::detail::TheBackEnd();
    std::vector<keelson::detail::KsvcRecord> gone;  // the sinks go outside the lock
    std::lock_guard<std::mutex> guard(b.lock);
    // Locals are destroyed in reverse order, so the guard unlocks before the swapped-out records
    // go. Releasing a sink under the lock could end a job, whose destructor locks the same mutex.
    gone.swap(b.records);
}

void SetKsvcSendFails(bool fail) {
    keelson::detail::KsvcBackEnd& b = keelson::detail::TheBackEnd();
    std::lock_guard<std::mutex> guard(b.lock);
    b.sendFails = fail;
}

bool AnswerKsvcRequest(std::size_t index, IJMData* pReply) {
    return keelson::detail::KsvcDelivery::End(index, pReply, true);
}

bool FailKsvcRequest(std::size_t index) { return keelson::detail::KsvcDelivery::End(index, nullptr, false); }

}  // namespace keelson::sim
