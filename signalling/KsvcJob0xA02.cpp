#include "signalling/KsvcJob0xA02.h"

#include <new>

#include "hearth/DataUtil.h"
#include "signalling/KsvcReply0xA02.h"

namespace ksvc_0xa02 {

namespace {

constexpr LPCSTR kReqType = "carvelo.im.ksvc.cmd0xa02.ReqBody";
constexpr LPCSTR kRspType = "carvelo.im.ksvc.cmd0xa02.RspBody";
constexpr DWORD kCommand = 0xA02;  // 2562
constexpr DWORD kChannelType = 0;

}  // namespace

CKsvcJob::CKsvcJob() : CKSVCSoloJobV(kReqType, kRspType, kCommand, kChannelType) {}

CKsvcJob::~CKsvcJob() {
    if (m_pRspData != nullptr) m_pRspData->Release();
}

BOOL CKsvcJob::Start(ULONGLONG u64TinyId, KSVCSoloJob::IRequestSink* pSink) {
    if (m_pRspData == nullptr) m_pRspData = new (std::nothrow) CRspData;
    if (m_pRspData == nullptr) return FALSE;
    m_pRspData->u64TinyId = u64TinyId;

    CJMComPtr<IJMData> spReq = Util::Data::NewData();
    CJMComPtr<IJMData> spTinyId = Util::Data::NewData();
    CJMComPtr<IJMArray> spTinyIds;
    if (!spReq || !spTinyId || FAILED(spReq->NewArray("rpt_tinyid", &spTinyIds)) || !spTinyIds) return FALSE;
    spTinyId->SetUInt64("uint64_tinyid", u64TinyId);
    spTinyIds->AddData(spTinyId);
    return innerRequest(0, spReq, pSink) != 0 ? TRUE : FALSE;
}

BOOL CKsvcJob::ParseRsp(IJMData* pRspBody, KSVCSoloJob::CBaseRspDataV** ppRspData) {
    if (ppRspData == nullptr || m_pRspData == nullptr) return FALSE;
    const BOOL bParsed = ParseRspBody(pRspBody, m_pRspData->strIdentifier, m_pRspData->strLog);
    m_pRspData->AddRef();
    *ppRspData = m_pRspData;
    return bParsed;
}

}  // namespace ksvc_0xa02
