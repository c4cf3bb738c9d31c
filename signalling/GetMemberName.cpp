#include "signalling/GetMemberName.h"

#include "base/CoreUtil.h"
#include "hearth/FmtString.h"
#include "hearth/JMBSTR.h"
#include "keelson/ContactUtil.h"
#include "keelson/DiscussRemarkMgr.h"
#include "signalling/ConfHost.h"
#include "signalling/ConfJobEntry.h"
#include "signalling/ConfParam.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CGetMemberName";

}  // namespace

void CGetMemberName::Get(DWORD dwTaskId, ULONGLONG u64DiscId, ULONGLONG u64MemberUin, IConfJobSink* pSink) {
    RunConfJobEntry(new CGetMemberName(pSink, u64DiscId, u64MemberUin), dwTaskId, L"GetMemberName", kTag,
                    [&](CGetMemberName* pJob) {
                        CFmtString props;
                        props.PropertyDWord(L"uin", static_cast<DWORD>(u64MemberUin), L"%lu");
                        props.PropertyDWord(L"discid", static_cast<DWORD>(u64DiscId), L"%lu");
                        pJob->RequestCGI(FormatConfUrl(L"CONFERENCE_URL_PLUGIN_GetMemberName", props),
                                         static_cast<VPCConfJobResult>(ConfMemberName_NotSent));
                    });
}

VPCConfJobResult CGetMemberName::OnDownloadComplete(ConfJobReply* pReply) {
    if (pReply == nullptr) return static_cast<VPCConfJobResult>(ConfMemberName_BadReply);
    return ReadMemberNameReply(*pReply, m_strName, m_dwTaskFlags);
}

void CGetMemberName::OnNotifyResult(VPCConfJobResult emResult) {
    const DWORD dwDiscId = static_cast<DWORD>(m_u64DiscId);
    FOLIO_AVLOG(2, kTag, L"[%lu]OnNotifyResult, emRet[%d], disc[%lu], uin[%I64u], stask[%lu]", GetTaskId(), emResult,
                dwDiscId, m_u64MemberUin, m_dwTaskFlags);
    if (emResult == VPCConfJobResult_Success) {
        CJMComPtr<IDiscussRemarkMgr> spRemark;
        if (GetDiscussRemarkMgr(spRemark) && spRemark)
            spRemark->SetMemberName(dwDiscId, static_cast<DWORD>(m_u64MemberUin), CJMBSTR(m_strName));
    }
    if ((m_u64MemberUin >> 32) == 0 && static_cast<DWORD>(m_u64MemberUin) == Util::Contact::GetSelfUin()) {
        CJMComPtr<IDiscussMgr> spMgr;
        CJMComPtr<IJMDiscuss> spDiscuss;
        if (GetDiscussMgr(spMgr) && spMgr && SUCCEEDED(spMgr->GetDiscuss(dwDiscId, &spDiscuss)) && spDiscuss)
            spDiscuss->SetConfAttr((m_dwTaskFlags & ConfTask_Candidate) == 0 ? 1 : 0);
    }
    if (!m_spSink) return;
    m_spSink->OnGetMemberName(emResult, m_u64DiscId, m_u64MemberUin, m_strName, m_dwTaskFlags);
}
