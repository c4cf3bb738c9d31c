/*
 * Stores a member's name with the host, then publishes it through a web request. Upload copies the
 * name and starts the job, Request does both steps, OnDownloadComplete turns the reply into a
 * result, and OnNotifyResult hands that to the sink. An empty name ends the job after the first
 * step with a code of its own.
 */
#include "signalling/UploadMemberName.h"

#include "base/CoreUtil.h"
#include "hearth/EncodeUtil.h"
#include "hearth/FmtString.h"
#include "hearth/JMBSTR.h"
#include "keelson/DiscussRemarkMgr.h"
#include "signalling/ConfHost.h"
#include "signalling/ConfJobEntry.h"
#include "signalling/ConfJobReaders.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CUploadMemberName";

}  // namespace

void CUploadMemberName::Upload(DWORD dwTaskId, ULONGLONG u64DiscId, ULONGLONG u64MemberUin, const CJMStringW* pName,
                               DWORD dwTaskFlags, IConfJobSink* pSink) {
    const CJMStringW strName = pName != nullptr ? *pName : CJMStringW();
    RunConfJobEntry(new CUploadMemberName(pSink, u64DiscId, u64MemberUin), dwTaskId, L"UploadMemberName", kTag,
                    [&](CUploadMemberName* pJob) { pJob->Request(strName, dwTaskFlags); });
}

void CUploadMemberName::Request(const CJMStringW& strName, DWORD dwTaskFlags) {
    CJMComPtr<IDiscussRemarkMgr> spRemark;
    // The host gets the name before the request goes out, so it is set there whatever the server
    // answers; without the manager only this step is skipped.
    if (GetDiscussRemarkMgr(spRemark) && spRemark)
        spRemark->SetMemberName(static_cast<DWORD>(m_u64DiscId), static_cast<DWORD>(m_u64MemberUin), CJMBSTR(strName));
    if (strName.IsEmpty()) {
        // Upload codes travel in the job's result type, hence the casts here and below.
        NotifyResult(static_cast<VPCConfJobResult>(ConfUpload_EmptyName));
        return;
    }
    CFmtString props;
    // The casts keep the low 32 bits of the ids, the width that %lu prints.
    props.PropertyDWord(L"uin", static_cast<DWORD>(m_u64MemberUin), L"%lu");
    props.PropertyDWord(L"discid", static_cast<DWORD>(m_u64DiscId), L"%lu");
    props.PropertyDWord(L"stask", dwTaskFlags, L"%lu");
    // The name is free text inside a URL: unencoded, a character such as & would end the value
    // early.
    props.PropertyStr(L"name", Util::Encode::EncodeUrl(strName, TRUE, FALSE));
    RequestCGI(FormatConfUrl(L"CONFERENCE_URL_PLUGIN_UploadMemberName", props),
               static_cast<VPCConfJobResult>(ConfUpload_NotSent));
}

VPCConfJobResult CUploadMemberName::OnDownloadComplete(ConfJobReply* pReply) {
    // The reader takes a reference, so a null reply has to be answered before it.
    if (pReply == nullptr) return static_cast<VPCConfJobResult>(ConfUpload_BadReply);
    return ReadUploadMemberNameReply(*pReply);
}

void CUploadMemberName::OnNotifyResult(VPCConfJobResult emResult) {
    // Logged ahead of the sink check, so a job without a sink still leaves its result.
    FOLIO_AVLOG(2, kTag, L"[%lu]OnNotifyResult, emRet[%d], disc[%I64u], uin[%I64u]", GetTaskId(), emResult, m_u64DiscId,
                m_u64MemberUin);
    if (!m_spSink) return;
    m_spSink->OnUploadMemberName(emResult);
}
