#include "signalling/ConfLinkEntryFlows.h"

#include "base/FolioLog.h"
#include "keelson/ContactUtil.h"
#include "signalling/ConfParam.h"
#include "signalling/SessionStepReport.h"

namespace {

// TRUE when the request's "fuin" is the own account number as decimal text.
bool NamesSelf(const CConfParam& param) {
    CJMStringW strSelf;
    strSelf.Format(L"%lu", Util::Contact::GetSelfUin());
    return param.fuin == strSelf;
}

}  // namespace

CJMComPtr<CConfParam> CConfLinkEntryFlows::Accept(BOOL bStart, IJMData* pBag, bool bNeedsAccount, LPCWSTR pszLog,
                                                  LPCWSTR pszFailLog) const {
    CJMComPtr<CConfParam> spParam(new CConfParam(bStart, pBag));
    if (pszLog != nullptr) FOLIO_AVLOG(2, m_texts.pszTag, pszLog, spParam->ToString());
    const bool bNamesAccount = !spParam->fuin.IsEmpty();
    if ((bNeedsAccount || bNamesAccount) && !(bNamesAccount && NamesSelf(*spParam))) {
        FOLIO_AVLOG(2, m_texts.pszTag, pszFailLog, spParam->dwTaskId, spParam->ToString());
        return nullptr;
    }
    return spParam;
}

void CConfLinkEntryFlows::Start(IJMData* pBag) {
    CJMComPtr<CConfParam> spParam = Accept(TRUE, pBag, false, m_texts.pszStartLog, m_texts.pszStartFailLog);
    if (!spParam) return;
    if (!m_spStartJob) m_spStartJob = new CStartConfJob;
    ReportConfStep(pBag, m_texts.pszStartStep);
    m_spStartJob->StartJob(spParam);
}

void CConfLinkEntryFlows::Join(IJMData* pBag) {
    CJMComPtr<CConfParam> spParam = Accept(FALSE, pBag, true, m_texts.pszJoinLog, m_texts.pszJoinFailLog);
    if (!spParam) return;
    if (!m_spJoinJob) m_spJoinJob = new CJoinConfJob;
    ReportConfStep(pBag, m_texts.pszJoinStep);
    m_spJoinJob->StartJob(spParam);
}

void CConfLinkEntryFlows::Close() {
    if (m_spJoinJob) m_spJoinJob->Close();
    m_spJoinJob = nullptr;
    m_spStartJob = nullptr;
}
