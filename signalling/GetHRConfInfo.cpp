#include "signalling/GetHRConfInfo.h"

#include "DiscFlagMgrLink.h"
#include "base/CoreUtil.h"
#include "calyx/CscMgr.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/DiscussRemarkMgr.h"
#include "signalling/ConfHost.h"
#include "signalling/ConfJobEntry.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CGetHRConfInfo";
constexpr wchar_t kCategory[] = L"com.carvelo.calyx";

}  // namespace

void CGetHRConfInfo::Get(DWORD dwTaskId, ULONGLONG u64DiscId, IConfJobSink* pSink) {
    RunConfJobEntry(new CGetHRConfInfo(pSink, u64DiscId), dwTaskId, L"GetHRConfInfo", kTag,
                    [&](CGetHRConfInfo* pJob) {
                        pJob->RequestCGI(ConfUrlWithDiscId(L"CONFERENCE_URL_PLUGIN_GetHRConfInfo", u64DiscId),
                                         static_cast<VPCConfJobResult>(ConfHr_NotSent));
                    });
}

CGetHRConfInfo::CGetHRConfInfo(IConfJobSink* pSink, ULONGLONG u64DiscId) : m_spSink(pSink), m_u64DiscId(u64DiscId) {
    if (m_spDownloadSink) m_spDownloadSink->BindOnDownloadComplete(&CGetHRConfInfo::OnConfigFileDownloadComplete);
}

VPCConfJobResult CGetHRConfInfo::OnDownloadComplete(ConfJobReply* pReply) {
    if (pReply == nullptr) return static_cast<VPCConfJobResult>(ConfHr_BadReply);
    const VPCConfJobResult emResult = ReadHrConfInfoReply(*pReply, m_reply);
    if (emResult != VPCConfJobResult_Success) return emResult;
    PostTask(&CGetHRConfInfo::OnInfoRead, 0);
    return VPCConfJobResult_Pending;
}

void CGetHRConfInfo::OnInfoRead() {
    m_strNameCard = m_reply.nameCard;
    m_dwSenderUin = m_reply.dwSenderUin;
    m_strSenderName = m_reply.senderName;
    if (m_dwSenderUin != 0 && !m_strSenderName.IsEmpty()) {
        CJMComPtr<IDiscussRemarkMgr> spRemark;
        if (GetDiscussRemarkMgr(spRemark) && spRemark)
            spRemark->SetMemberName(static_cast<DWORD>(m_u64DiscId), m_dwSenderUin, CJMBSTR(m_strSenderName));
    }
    if (m_reply.header.IsEmpty() || m_reply.headerMd5.IsEmpty()) {
        NotifyResult(VPCConfJobResult_Success);
        return;
    }
    DownloadHeader();
}

void CGetHRConfInfo::DownloadHeader() {
    CJMComPtr<CSCMgr> spCsc;
    CJMComPtr<IJMData> spRequest = Util::Data::NewData();
    if (!Util::Core::GetService(com::IidOf<CSCMgr>(), spCsc.ppv()) || !spCsc || !spRequest) {
        FOLIO_AVLOG(3, kTag, L"[%lu]DownloadHeader, no server-configuration manager: no image", GetTaskId());
        NotifyResult(VPCConfJobResult_Success);
        return;
    }
    CJMStringW strFolder = L"GlobalSysMisc:";
    strFolder += CoreGetPluginName();
    strFolder += L"\\";
    strFolder += kCategory;
    strFolder += L"\\hrconf\\";
    spRequest->SetString("category", kCategory);
    spRequest->SetString("name", L"hrconf.png");
    spRequest->SetString("zipmd5", m_reply.headerMd5);
    spRequest->SetString("url", m_reply.header);
    spRequest->SetString("isfile", L"true");
    spRequest->SetString("downloadfolder", strFolder);
    const HRESULT hr = spCsc->DownloadFile(spRequest, m_spDownloadSink);
    if (FAILED(hr)) {
        FOLIO_AVLOG(3, kTag, L"[%lu]DownloadHeader, refused[0x%x]: no image", GetTaskId(), hr);
        NotifyResult(VPCConfJobResult_Success);
    }
}

HRESULT CGetHRConfInfo::OnConfigFileDownloadComplete(BOOL bSuccess, DWORD dwKey, IJMData* pReply) {
    if (bSuccess) Util::Data::GetJMDataStr(pReply, "downloadfile", m_strHeaderFile);
    if (IDiscFlagMgrLink* pDiscFlagMgr = Folio::GetDiscFlagMgrLink()) {
        pDiscFlagMgr->SetHrDiscInfo(m_u64DiscId, m_dwSenderUin, m_strSenderName, m_strHeaderFile, m_strNameCard);
    } else {
        FOLIO_AVLOG(2, kTag, L"[%lu]OnConfigFileDownloadComplete, success[%d], key[%lu], no flag manager", GetTaskId(),
                    bSuccess, dwKey);
    }
    NotifyResult(VPCConfJobResult_Success);
    return S_OK;
}

void CGetHRConfInfo::OnNotifyResult(VPCConfJobResult emResult) {
    FOLIO_AVLOG(2, kTag, L"[%lu]OnNotifyResult, emRet[%d], disc[%I64u]", GetTaskId(), emResult, m_u64DiscId);
    if (!m_spSink) return;
    m_spSink->OnGetHRConfInfo(emResult, m_u64DiscId);
}
