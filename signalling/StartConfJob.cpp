/*
 * Runs the start flow as a chain of jobs, each of which answers through the one sink and so
 * triggers the next step. The order is name upload (only with ConfTask_Names), join, session
 * start, ticket lookup, feedback, end of request. A failed upload or join goes straight to the
 * feedback. The state shared by the steps is the request record m_spParam, which they read and
 * update; a result that arrives while no record is held is dropped.
 */
#include "signalling/StartConfJob.h"

#include "DiscFlagMgrLink.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/JMBSTR.h"
#include "keelson/ContactUtil.h"
#include "keelson/DiscussRemarkMgr.h"
#include "signalling/GetDiscTicketByDiscId.h"
#include "signalling/GetMemberName.h"
#include "signalling/JoinDiscByTick.h"
#include "signalling/SecretText.h"
#include "signalling/SessionStepReport.h"
#include "signalling/StartConf.h"
#include "signalling/UploadMemberName.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CStartConfJob";

}  // namespace

CStartConfJob::CStartConfJob()
    : CConfLinkFlow({kTag, ConfStep::kStartConfJobFailOffline, ConfStep::kStartConfJobFailLastTaskIsRunning,
                     L"[%lu][CStartConfJob], StartJob,  emRet[%d], new: %s, %s"}) {
    // The sink is a member initialized before this body runs; without it no handler can be bound.
    if (!m_spJobSink) return;
    m_spJobSink->BindOnCreateDiscResult(&CStartConfJob::OnCreateDiscResult);
    m_spJobSink->BindOnJoinDiscResult(&CStartConfJob::OnJoinDiscResult);
    m_spJobSink->BindOnStartConf(&CStartConfJob::OnStartConf);
    m_spJobSink->BindOnGetDiscTickByFeedKey(&CStartConfJob::OnGetDiscTickByFeedKey);
    m_spJobSink->BindOnGetDiscTicketByConfId(&CStartConfJob::OnGetDiscTicketByConfId);
    m_spJobSink->BindOnGetDiscTickByDiscId(&CStartConfJob::OnGetDiscTickByDiscId);
    m_spJobSink->BindOnFeedBack(&CStartConfJob::OnFeedBack);
    m_spJobSink->BindOnUploadMemberName(&CStartConfJob::OnUploadMemberName);
}

// Jobs keep a reference to the sink and may outlive this flow, while the sink was given `this`;
// hence the teardown before the members go.
CStartConfJob::~CStartConfJob() { m_spJobSink.Teardown(); }

void CStartConfJob::BeginRequest(CConfParam* pParam) {
    // Without the flag there is no name to publish, and the flow begins with the join.
    if (!pParam->HasTaskFlag(ConfTask_Names)) {
        JoinDisc();
        return;
    }
    Step(ConfStep::kUploadMemberName);
    CUploadMemberName::Upload(pParam->dwTaskId, pParam->dwDiscId, Util::Contact::GetSelfUin(), &pParam->user,
                              pParam->stask, m_spJobSink);
}

// Runs twice in a flow with names: after the upload, under the discussion id of the request, and
// after the join, under the id the join returned. Without the flag manager the name is not set
// either.
void CStartConfJob::RecordHrRole() {
    IDiscFlagMgrLink* pDiscFlagMgr = Folio::GetDiscFlagMgrLink();
    if (pDiscFlagMgr == nullptr || !m_spParam) return;
    // A candidate gets FALSE, anyone else TRUE.
    pDiscFlagMgr->SetHrDiscRight(m_spParam->dwDiscId, m_spParam->HasTaskFlag(ConfTask_Candidate) ? FALSE : TRUE);
    CJMComPtr<IDiscussRemarkMgr> spRemark;
    if (GetDiscussRemarkMgr(spRemark) && spRemark)
        spRemark->SetMemberName(m_spParam->dwDiscId, Util::Contact::GetSelfUin(), CJMBSTR(m_spParam->user));
}

HRESULT CStartConfJob::OnUploadMemberName(VPCConfJobResult emResult) {
    if (!m_spParam) return S_OK;
    if (emResult != VPCConfJobResult_Success) {
        Step(ConfStep::kUploadMemberNameFail);
        SendFeedBack(emResult, m_spParam, m_spJobSink);
        return S_OK;
    }
    RecordHrRole();
    Step(ConfStep::kUploadMemberNameSuccess);
    JoinDisc();
    return S_OK;
}

void CStartConfJob::JoinDisc() {
    Step(ConfStep::kJoinDiscByTick);
    // `ticket_f` wins when it is filled: with "f1" and "t1" the join uses "f1" and TRUE, with an
    // empty `ticket_f` it uses "t1" and FALSE.
    const bool bNew = !m_spParam->ticket_f.IsEmpty();
    CJoinDiscByTick::Join(m_spParam->dwTaskId, bNew ? &m_spParam->ticket_f : &m_spParam->ticket, bNew ? TRUE : FALSE,
                          m_spJobSink, m_spParam);
}

HRESULT CStartConfJob::OnJoinDiscResult(VPCConfJobResult emResult, DWORD dwDiscId) {
    if (!m_spParam) return S_OK;
    // Stored before the result is checked, so the feedback of a failed join carries this id too,
    // and the later steps work on the discussion actually joined.
    m_spParam->dwDiscId = dwDiscId;
    if (emResult != VPCConfJobResult_Success) {
        Step(ConfStep::kJoinDiscFail);
        SendFeedBack(emResult, m_spParam, m_spJobSink);
        return S_OK;
    }
    Step(ConfStep::kJoinDiscSuccess);
    HandleWithDisc();
    return S_OK;
}

void CStartConfJob::HandleWithDisc() {
    if (m_spParam->HasTaskFlag(ConfTask_Names)) DownloadMemberName();
    PrepareDisc(m_spParam->dwDiscId);
    // Reported here because CStartConf::Start passes no step record to StartDiscSession.
    Step(ConfStep::kStartSession);
    CStartConf::Start(m_spParam, m_spJobSink);
}

void CStartConfJob::DownloadMemberName() {
    // Done before the member list is fetched, so the role is recorded even when the list can't be
    // had.
    RecordHrRole();
    CJMComPtr<IDiscussMgr> spMgr;
    CJMComPtr<IJMDiscuss> spDiscuss;
    CJMComPtr<IJMArray> spMembers;
    // Each call needs the object the one before it returned, so the order of the conditions
    // matters.
    if (!GetDiscussMgr(spMgr) || !spMgr || FAILED(spMgr->GetDiscuss(m_spParam->dwDiscId, &spDiscuss)) || !spDiscuss ||
        FAILED(spDiscuss->GetMemberList(&spMembers)) || !spMembers)
        return;
    DWORD dwCount = 0;
    spMembers->GetCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMData> spMember;
        DWORD dwUin = 0;
        if (FAILED(spMembers->GetData(i, &spMember)) || !spMember || FAILED(spMember->GetDWord("dwUin", &dwUin)))
            continue;
        // The null sink means that no answer comes back: the flow asks once for each readable
        // member and goes on without waiting.
        CGetMemberName::Get(m_spParam->dwTaskId, m_spParam->dwDiscId, dwUin, nullptr);
    }
}

HRESULT CStartConfJob::OnStartConf(VPCConfJobResult emResult) {
    FOLIO_AVLOG(2, kTag, L"OnStartConf, emRet[%d]", emResult);
    if (!m_spParam) return S_OK;
    // The ticket is looked up whatever the start returned; the start result is only logged, and
    // the feedback carries the result of the lookup.
    CGetDiscTicketByDiscId::Get(m_spParam->dwTaskId, m_spParam->dwDiscId, m_spJobSink);
    return S_OK;
}

HRESULT CStartConfJob::OnGetDiscTickByDiscId(VPCConfJobResult emResult, const CJMStringW* pTicket) {
    if (!m_spParam) return S_OK;
    if (emResult == VPCConfJobResult_Success) {
        Step(ConfStep::kGetDiscTicketByDiscIdSuccess);
        // Replaced on success only, with an empty text for a null pointer; after a failed lookup
        // the record keeps the ticket it had.
        m_spParam->ticket = pTicket != nullptr ? *pTicket : CJMStringW();
    }
    // The ticket is what a join is made with, so the log gets it masked.
    FOLIO_AVLOG(2, kTag, L"OnGetDiscTickByDiscId, emRet[%d], ticket[%s]", emResult,
                ConfLog::MaskSecret(m_spParam->ticket));
    SendFeedBack(emResult, m_spParam, m_spJobSink);
    return S_OK;
}

HRESULT CStartConfJob::OnFeedBack(VPCConfJobResult) {
    // The request ends whatever became of the feedback, so the result is not looked at.
    EndRequest(ConfStep::kStartConfJobOnFeedback);
    return S_OK;
}

// Bound for the sink's table; no job of this system raises them.
HRESULT CStartConfJob::OnCreateDiscResult(VPCConfJobResult emResult, DWORD dwDiscId) {
    FOLIO_AVLOG(2, kTag, L"OnCreateDiscResult, emRet[%d], disc[%lu]", emResult, dwDiscId);
    return S_OK;
}

HRESULT CStartConfJob::OnGetDiscTickByFeedKey(VPCConfJobResult emResult, const CJMStringW*) {
    FOLIO_AVLOG(2, kTag, L"OnGetDiscTickByFeedKey, emRet[%d]", emResult);
    return S_OK;
}

HRESULT CStartConfJob::OnGetDiscTicketByConfId(VPCConfJobResult emResult, const CJMStringW*) {
    FOLIO_AVLOG(2, kTag, L"OnGetDiscTicketByConfId, emRet[%d]", emResult);
    return S_OK;
}
