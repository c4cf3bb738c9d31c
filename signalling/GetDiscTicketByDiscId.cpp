#include "signalling/GetDiscTicketByDiscId.h"

#include "hearth/FmtString.h"
#include "hearth/StringTable.h"
#include "signalling/ConfHost.h"
#include "signalling/ConfJobEntry.h"
#include "signalling/ConfJobReaders.h"
#include "signalling/SecretText.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CGetDiscTicketByDiscId";
constexpr wchar_t kTicketUrlKey[] = L"platform:DiscussTicketUrl";

}  // namespace

void CGetDiscTicketByDiscId::Get(DWORD dwTaskId, DWORD dwDiscId, IConfJobSink* pSink) {
    RunConfJobEntry(new CGetDiscTicketByDiscId(pSink, GetConfShortLinkHost()), dwTaskId, L"GetDiscTicketByDiscId",
                    kTag, [&](CGetDiscTicketByDiscId* pJob) {
                        CJMStringW strTemplate = JMStringBundle::LoadStringW(kTicketUrlKey);
                        if (strTemplate == kTicketUrlKey) strTemplate.Empty();  // the bundle lacks it
                        CFmtString props;
                        props.PropertyDWord(L"DiscussUin", dwDiscId, L"%lu");
                        const CJMStringW url = strTemplate.IsEmpty() ? CJMStringW() : props.DoFormat(strTemplate);
                        pJob->RequestCGI(url, static_cast<VPCConfJobResult>(ConfTicket_NotSent));
                    });
}

VPCConfJobResult CGetDiscTicketByDiscId::OnDownloadComplete(ConfJobReply* pReply) {
    if (pReply == nullptr) return static_cast<VPCConfJobResult>(ConfTicket_BadReply);
    return ReadDiscTicketReply(*pReply, m_strShortLinkHost, m_strTicket);
}

void CGetDiscTicketByDiscId::OnNotifyResult(VPCConfJobResult emResult) {
    if (emResult != VPCConfJobResult_Success) m_strTicket.Empty();
    FOLIO_AVLOG(2, kTag, L"[%lu]OnNotifyResult, emRet[%d], ticket[%s]", GetTaskId(), emResult,
                ConfLog::MaskSecret(m_strTicket));
    if (!m_spSink) return;
    m_spSink->OnGetDiscTickByDiscId(emResult, &m_strTicket);
}
