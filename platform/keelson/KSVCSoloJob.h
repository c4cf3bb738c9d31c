// The host's one-shot ksvc job: a job sends one request bag of a named protobuf type under a
// command number to the ksvc back end, and the reply, parsed by the job itself, reaches the
// job's sink on the UI thread.
//
// A derived job builds its request bag, sends it through innerRequest and parses the reply in
// ParseRsp into reply data of its own (derived from CBaseRspDataV). The sink hears success
// when the reply came and the parse accepted it; otherwise (no reply, a failed request, a
// parse that refused the reply) failure, with the reply data all the same.
#pragma once

#include <atomic>
#include <string>

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

namespace KSVCSoloJob {

// The reply data of one job; reference-counted, created with one reference.
class FOLIO_EXPORT CBaseRspDataV {
public:
    CBaseRspDataV() = default;
    CBaseRspDataV(const CBaseRspDataV&) = delete;
    CBaseRspDataV& operator=(const CBaseRspDataV&) = delete;
    ULONG AddRef();
    ULONG Release();

protected:
    virtual ~CBaseRspDataV() = default;

private:
    std::atomic<ULONG> m_nRef{1};
};

struct IRequestSink : IUnknown {
    // The end of a job's request; pRspData is the job's reply data (null only when its parse
    // gave none), held by the job for the call.
    virtual HRESULT STDMETHODCALLTYPE OnResponse(BOOL bSuccess, CBaseRspDataV* pRspData) = 0;
};

}  // namespace KSVCSoloJob

FOLIO_DECLARE_IID(KSVCSoloJob::IRequestSink, "{3C6A9E15-7B42-4D08-9F1E-5A2C8D0B7E61}");

namespace keelson::detail {
struct KsvcDelivery;
}  // namespace keelson::detail

class FOLIO_EXPORT CKSVCSoloJobV {
public:
    // Created with one reference.
    CKSVCSoloJobV(LPCSTR pszReqType, LPCSTR pszRspType, DWORD dwCmd, DWORD dwChannelType);
    CKSVCSoloJobV(const CKSVCSoloJobV&) = delete;
    CKSVCSoloJobV& operator=(const CKSVCSoloJobV&) = delete;
    ULONG AddRef();
    ULONG Release();

protected:
    // A request still waiting for its reply is dropped: its sink hears nothing.
    virtual ~CKSVCSoloJobV();

    // Sends the request bag (the job keeps no copy; the back end reads it as it is now); the
    // sink is held until the request ends. Non-zero when sent.
    DWORD innerRequest(DWORD dwFlag, IJMData* pReqBody, KSVCSoloJob::IRequestSink* pSink);
    // The job's parse: the reply bag (null when no reply came) into its reply data, handed out
    // with a reference for the caller; TRUE when the reply is usable.
    virtual BOOL ParseRsp(IJMData* pRspBody, KSVCSoloJob::CBaseRspDataV** ppRspData) = 0;

private:
    friend struct keelson::detail::KsvcDelivery;
    // Parses and tells the sink.
    void Deliver(IJMData* pRspBody, bool bReplied, KSVCSoloJob::IRequestSink* pSink);

    std::atomic<ULONG> m_nRef{1};
    std::string m_strReqType;
    std::string m_strRspType;
    DWORD m_dwCmd;
    DWORD m_dwChannelType;
};
