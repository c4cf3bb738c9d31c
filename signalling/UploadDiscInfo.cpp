/*
 * Sends the two renames to the host as jobs and opens chat windows without one. Each rename entry
 * copies the name and runs a new job, whose request method passes one of the job's own sinks to
 * the host. The job ends in the sink's callback or, when the request could not be made, in the
 * request method itself. Each of these ends reports success, since OnNotifyResult delivers
 * nothing; failures show only in the log.
 */
#include "signalling/UploadDiscInfo.h"

#include "ConfSessionID.h"
#include "base/CoreUtil.h"
#include "calyx/CscMgr.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/DiscussRemarkMgr.h"
#include "signalling/ConfHost.h"
#include "signalling/ConfJobEntry.h"
#include "tiller/ChatSession.h"
#include "win/Window.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CUploadDiscInfo";
// The code OnModifyNameCallback takes as success; any other, 0 included, makes it look for a
// failure text.
constexpr LONG kHostSuccess = -2;

}  // namespace

CUploadDiscInfo::CUploadDiscInfo() {
    // Each sink serves one kind of rename; a job uses only the one that its entry needs.
    if (m_spMemNameSink) m_spMemNameSink->BindOnCallback(&CUploadDiscInfo::OnDiscMemNameCallback);
    if (m_spDiscNameSink) m_spDiscNameSink->BindOnCallback(&CUploadDiscInfo::OnModifyNameCallback);
}

void CUploadDiscInfo::ModifyDiscMemberName(DWORD dwTaskId, DWORD dwDiscId, const CJMStringW* pName) {
    // A null pointer becomes an empty name, which RequestMemberName treats as nothing to do.
    const CJMStringW strName = pName != nullptr ? *pName : CJMStringW();
    RunConfJobEntry(new CUploadDiscInfo, dwTaskId, L"ModifyDiscMemberName", kTag,
                    [&](CUploadDiscInfo* pJob) { pJob->RequestMemberName(dwDiscId, strName); });
}

void CUploadDiscInfo::ModifyDiscName(DWORD dwTaskId, DWORD dwDiscId, const CJMStringW* pName) {
    // Here a null pointer leads to the default name, as RequestDiscName replaces an empty one.
    const CJMStringW strName = pName != nullptr ? *pName : CJMStringW();
    RunConfJobEntry(new CUploadDiscInfo, dwTaskId, L"ModifyDiscName", kTag,
                    [&](CUploadDiscInfo* pJob) { pJob->RequestDiscName(dwDiscId, strName); });
}

void CUploadDiscInfo::RequestMemberName(DWORD dwDiscId, const CJMStringW& strName) {
    if (strName.IsEmpty()) {
        // Nothing is asked of the host, so no callback will come and the job has to be ended here.
        NotifyResult(VPCConfJobResult_Success);
        return;
    }
    CJMComPtr<IDiscussRemarkMgr> spRemark;
    CJMComPtr<IJMData> spRequest = Util::Data::NewData();
    if (!GetDiscussRemarkMgr(spRemark) || !spRemark || !spRequest) {
        FOLIO_AVLOG(3, kTag, L"[%lu]ModifyDiscMemberName, no remark manager", GetTaskId());
        NotifyResult(VPCConfJobResult_Success);
        return;
    }
    spRequest->SetString("strInputText", strName);
    // The request names the member to rename, here the user; the discussion goes as a separate
    // argument.
    spRequest->SetDWord("dwUin", Util::Calyx::GetSelfUin());
    const HRESULT hr = spRemark->ModifyMemberName(dwDiscId, spRequest, m_spMemNameSink);
    // After a success the job stays open until OnDiscMemNameCallback; after a failure it is ended
    // here, or it would wait for an answer to a call that was refused.
    if (FAILED(hr)) {
        FOLIO_AVLOG(3, kTag, L"[%lu]ModifyDiscMemberName, disc[%lu] failed[0x%x]", GetTaskId(), dwDiscId, hr);
        NotifyResult(VPCConfJobResult_Success);
    }
}

void CUploadDiscInfo::RequestDiscName(DWORD dwDiscId, const CJMStringW& strName) {
    CJMComPtr<IDiscussMgr> spMgr;
    CJMComPtr<IJMDiscuss> spDiscuss;
    if (!GetDiscussMgr(spMgr) || !spMgr || FAILED(spMgr->GetDiscuss(dwDiscId, &spDiscuss)) || !spDiscuss) {
        FOLIO_AVLOG(3, kTag, L"[%lu]ModifyDiscName, disc[%lu] not found", GetTaskId(), dwDiscId);
        NotifyResult(VPCConfJobResult_Success);
        return;
    }
    // The default is loaded only once the discussion is found.
    const CJMStringW strUse = strName.IsEmpty() ? LoadPluginString(L"CF_UNNAME_Discuss") : strName;
    const HRESULT hr = spDiscuss->Rename(CJMBSTR(strUse), m_spDiscNameSink, 1);
    // As in RequestMemberName, only a failed call ends the job here; otherwise
    // OnModifyNameCallback does.
    if (FAILED(hr)) {
        FOLIO_AVLOG(3, kTag, L"[%lu]ModifyDiscName, disc[%lu] failed[0x%x]", GetTaskId(), dwDiscId, hr);
        NotifyResult(VPCConfJobResult_Success);
    }
}

HRESULT CUploadDiscInfo::OnDiscMemNameCallback(IJMData* pReply) {
    // Starts at 1 so that a null reply is not logged as 0.
    BYTE cResult = 1;
    if (pReply != nullptr) pReply->GetByte("cResult", &cResult);
    FOLIO_AVLOG(2, kTag, L"[%lu]OnDiscMemNameCallback, cResult[%d]", GetTaskId(), static_cast<INT>(cResult));
    NotifyResult(VPCConfJobResult_Success);
    return S_OK;
}

HRESULT CUploadDiscInfo::OnModifyNameCallback(LONG nResult, DWORD dwDiscId, IJMData* pReply) {
    CJMStringW strPrompt;
    // The prompt is read for the log only and stays empty on success or without a reply.
    if (nResult != kHostSuccess && pReply != nullptr) Util::Data::GetJMDataStr(pReply, "strFailPrompt", strPrompt);
    FOLIO_AVLOG(2, kTag, L"[%lu]OnModifyNameCallback, code[%d], disc[%lu], prompt[%s]", GetTaskId(), nResult, dwDiscId,
                strPrompt);
    NotifyResult(VPCConfJobResult_Success);
    return S_OK;
}

// Nothing to deliver: the job only ends.
void CUploadDiscInfo::OnNotifyResult(VPCConfJobResult) {}

void CUploadDiscInfo::OpenChat(DWORD dwTaskId, DWORD dwDiscId) {
    FOLIO_AVLOG(2, kTag, L"[%lu]OpenChat, disc[%lu]", dwTaskId, dwDiscId);
    if (!Util::ChatSession::IsChatSessionOpen(dwDiscId, kChatDiscuss)) {
        Util::ChatSession::OpenChatSession(dwDiscId, kChatDiscuss, nullptr);
        return;
    }
    const HWND hWnd = Util::ChatSession::GetChatSessionMainHWnd(dwDiscId, kChatDiscuss);
    // An open window is touched only when minimised; otherwise it stays as it is, and a missing
    // handle is passed over.
    if (hWnd != nullptr && IsIconic(hWnd)) ShowWindow(hWnd, SW_RESTORE);
}
