#include "signalling/FeedBack.h"

#include "hearth/EncodeUtil.h"
#include "hearth/FmtString.h"
#include "signalling/ConfHost.h"
#include "signalling/ConfJobEntry.h"
#include "signalling/ConfParam.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CFeedBack";

}  // namespace

void CFeedBack::Feed(DWORD dwTaskId, VPCConfJobResult emResult, CConfParam* pParam, IConfJobSink* pSink) {
    RunConfJobEntry(new CFeedBack(pSink), dwTaskId, L"FeedBack", kTag,
                    [&](CFeedBack* pJob) { pJob->Request(emResult, pParam); });
}

void CFeedBack::Request(VPCConfJobResult emResult, const CConfParam* pParam) {
    if (pParam == nullptr) {
        RequestCGI(CJMStringW(), VPCConfJobResult_RequestNotSent);
        return;
    }
    CFmtString props;
    props.PropertyStr(L"feedkey", Util::Encode::EncodeUrl(pParam->feedkey, TRUE, FALSE));
    props.PropertyDWord(L"ret", static_cast<DWORD>(emResult), L"%lu");
    props.PropertyDWord(L"disuin", pParam->dwDiscId, L"%lu");
    if (pParam->bStartConf) props.PropertyStr(L"ticket", Util::Encode::EncodeUrl(pParam->ticket, TRUE, FALSE));
    const CJMStringW url = FormatConfUrl(
        pParam->bStartConf ? L"CONFERENCE_URL_PLUGIN_NOTIFY_Create" : L"CONFERENCE_URL_PLUGIN_NOTIFY_Join", props);
    RequestCGI(url, VPCConfJobResult_RequestNotSent);
}

void CFeedBack::OnNotifyResult(VPCConfJobResult emResult) {
    if (!m_spSink) {
        FOLIO_AVLOG(2, kTag, L"[%lu]OnNotifyResult, emRet[%d], no sink", GetTaskId(), emResult);
        return;
    }
    m_spSink->OnFeedBack(emResult);
}
