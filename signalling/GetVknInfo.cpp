#include "signalling/GetVknInfo.h"

#include "hearth/FmtString.h"
#include "signalling/ConfHost.h"
#include "signalling/ConfJobEntry.h"
#include "signalling/ConfJobReaders.h"
#include "signalling/UploadDiscInfo.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CGetVknInfo";

}  // namespace

void CGetVknInfo::GetVKNName(DWORD dwTaskId, DWORD dwDiscId) {
    RunConfJobEntry(new CGetVknInfo(dwDiscId), dwTaskId, L"GetVknInfo", kTag, [](CGetVknInfo* pJob) {
        CFmtString props;
        pJob->RequestCGI(FormatConfUrl(L"CONFERENCE_URL_PLUGIN_GetVKNName", props),
                         static_cast<VPCConfJobResult>(ConfVkn_NotSent));
    });
}

VPCConfJobResult CGetVknInfo::OnDownloadComplete(ConfJobReply* pReply) {
    if (pReply == nullptr) return static_cast<VPCConfJobResult>(ConfVkn_BadReply);
    return ReadVknNameReply(*pReply, m_strName);
}

// The renaming talks to the host, so it waits for the UI thread.
void CGetVknInfo::OnNotifyResult(VPCConfJobResult emResult) {
    FOLIO_AVLOG(2, kTag, L"[%lu]OnNotifyResult, emRet[%d], disc[%lu]", GetTaskId(), emResult, m_dwDiscId);
    if (emResult == VPCConfJobResult_Success) CUploadDiscInfo::ModifyDiscMemberName(GetTaskId(), m_dwDiscId, &m_strName);
}
