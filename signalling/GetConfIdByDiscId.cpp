#include "signalling/GetConfIdByDiscId.h"

#include "signalling/ConfHost.h"
#include "signalling/ConfJobEntry.h"
#include "signalling/ConfJobReaders.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CGetConfIdByDiscId";

}  // namespace

void CGetConfIdByDiscId::Get(DWORD dwTaskId, ULONGLONG u64DiscId, IConfJobSink* pSink) {
    RunConfJobEntry(new CGetConfIdByDiscId(pSink, u64DiscId), dwTaskId, L"GetConfIdByDiscId", kTag,
                    [&](CGetConfIdByDiscId* pJob) {
                        pJob->RequestCGI(ConfUrlWithDiscId(L"CONFERENCE_URL_PLUGIN_GetConfId", u64DiscId),
                                         VPCConfJobResult_RequestNotSent);
                    });
}

VPCConfJobResult CGetConfIdByDiscId::OnDownloadComplete(ConfJobReply* pReply) {
    if (pReply != nullptr) ReadConfIdReply(*pReply, m_u64ConfId, m_u64PstnAppId);
    return VPCConfJobResult_Success;
}

void CGetConfIdByDiscId::OnNotifyResult(VPCConfJobResult emResult) {
    FOLIO_AVLOG(2, kTag, L"[%lu]OnNotifyResult, emRet[%d], disc[%I64u], confid[%I64u], pstnappid[%I64u]", GetTaskId(),
                emResult, m_u64DiscId, m_u64ConfId, m_u64PstnAppId);
    if (!m_spSink) return;
    m_spSink->OnGetConfIdByDiscId(emResult, m_u64DiscId, m_u64ConfId, m_u64PstnAppId);
}
