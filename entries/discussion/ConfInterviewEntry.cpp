#include "entries/discussion/ConfInterviewEntry.h"

#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "signalling/SessionStepReport.h"

namespace {

constexpr wchar_t kTag[] = L"ConfInterview";
constexpr wchar_t kEntryTag[] = L"Calyx|ConfDiscEntry";

// Every request is logged through its record, whose credentials are masked; a start that
// names an account must name the own, as a join must.
constexpr CConfLinkEntryFlows::Texts kFlowTexts = {
    kEntryTag,
    ConfStep::kHttpCallStartConfJob,
    ConfStep::kHttpCallJoinConfJob,
    L"[%lu][CStartConfJob], CConfInterviewEntry::Startconf fail, %s",
    L"[%lu][CJoinConfJob], CConfInterviewEntry::Joinconf fail, %s",
    L"[%s]|CConfInterviewEntry::Startconf",
    L"[%s]|CConfInterviewEntry::Joinconf",
};

}  // namespace

CConfInterviewEntry::CConfInterviewEntry() : m_flows(kFlowTexts) {}

HRESULT STDMETHODCALLTYPE CConfInterviewEntry::Uninitialize() {
    m_flows.Close();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfInterviewEntry::JoinHrInterview(IJMData* pRequest) {
    if (pRequest == nullptr) return E_FAIL;
    ReportConfStep(pRequest, ConfStep::kHttpCall);
    CJMStringW strSubCmd;
    Util::Data::GetJMDataStr(pRequest, "subcmd", strSubCmd);
    FOLIO_LOG(2, kTag, L"CConfInterviewEntry::JoinHrInterview, strSubCmd[%s]", strSubCmd);
    if (strSubCmd.CompareNoCase(L"start") == 0)
        m_flows.Start(pRequest);
    else if (strSubCmd.CompareNoCase(L"join") == 0)
        m_flows.Join(pRequest);
    return S_OK;
}
