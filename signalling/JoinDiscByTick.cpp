#include "signalling/JoinDiscByTick.h"

#include "base/CoreUtil.h"
#include "hearth/EncodeUtil.h"
#include "hearth/FmtString.h"
#include "hearth/JMBSTR.h"
#include "hearth/DataUtil.h"
#include "signalling/ConfHost.h"
#include "signalling/ConfJobEntry.h"
#include "signalling/ConfJobReaders.h"
#include "signalling/ConfParam.h"
#include "signalling/ConfUrl.h"
#include "signalling/SecretText.h"
#include "signalling/SessionStepReport.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CJoinDiscByTick";
constexpr LONG kHostSuccess = -2;

VPCConfJobResult Result(INT nCode) { return static_cast<VPCConfJobResult>(nCode); }

}  // namespace

CJoinDiscByTick::CJoinDiscByTick() {
    if (m_spCallback) m_spCallback->BindOnCallback(&CJoinDiscByTick::OnJoinDicussSink);
    if (m_spDiscussSink) m_spDiscussSink->BindOnCallback(&CJoinDiscByTick::OnUpdateCallback);
}

void CJoinDiscByTick::Join(DWORD dwTaskId, const CJMStringW* pTicket, BOOL bNewTemplate, IConfJobSink* pSink,
                           CConfParam* pParam) {
    const CJMStringW strTicket = pTicket != nullptr ? *pTicket : CJMStringW();
    RunConfJobEntry(new CJoinDiscByTick, dwTaskId, L"JoinDiscByTick", kTag, [&](CJoinDiscByTick* pJob) {
        pJob->innerJoinByTick(strTicket, bNewTemplate, pSink, pParam);
    });
}

void CJoinDiscByTick::innerJoinByTick(const CJMStringW& strTicket, BOOL bNewTemplate, IConfJobSink* pSink,
                                      CConfParam* pParam) {
    m_spSink = pSink;
    m_bNewTemplate = bNewTemplate;
    m_spParam = pParam;
    m_strSignLinkHost = GetConfSignLinkHost();
    GetSig(strTicket);
}

void CJoinDiscByTick::GetSig(const CJMStringW& strTicket) {
    if (strTicket.IsEmpty()) {
        NotifyResult(Result(ConfJoinTick_EmptyTicket));
        return;
    }
    ReportConfStep(m_spParam.p(), ConfStep::kGetSig);
    CJMStringW url;
    if (strTicket.GetLength() >= 4 && strTicket.Left(4) == L"http") {
        url = strTicket;  // an address that carries the ticket itself
    } else {
        CFmtString props;
        props.PropertyStr(L"ticket", Util::Encode::EncodeUrl(strTicket, TRUE, FALSE));
        url = FormatConfUrl(
            m_bNewTemplate ? L"CONFERENCE_URL_PLUGIN_GetDiscSigNew" : L"CONFERENCE_URL_PLUGIN_GetDiscSig", props);
    }
    RequestCGI(url, Result(ConfJoinTick_NotSent));
}

HRESULT CJoinDiscByTick::OnRedirected(CHttpClient*, LPCWSTR pszNewUrl, INT nHttpCode) {
    const CJMStringW strUrl = pszNewUrl != nullptr ? pszNewUrl : L"";
    m_strSig = SignatureOfRedirect(strUrl, m_strSignLinkHost);
    FOLIO_AVLOG(2, kTag, L"[%lu]OnRedirected, code[%d], url[%s], len[%d], sig[%s]", GetTaskId(), nHttpCode,
                ConfLog::MaskUrl(strUrl), strUrl.GetLength(), ConfLog::MaskSecret(m_strSig));
    return S_OK;
}

VPCConfJobResult CJoinDiscByTick::OnDownloadComplete(ConfJobReply* pReply) {
    PostTask(&CJoinDiscByTick::OnSigReply, 0, IsConfJobReplyOk(pReply));
    return VPCConfJobResult_Pending;
}

void CJoinDiscByTick::OnSigReply(BOOL bReplyOk) {
    if (m_strSig.IsEmpty()) {
        ReportConfStep(m_spParam.p(), bReplyOk ? ConfStep::kGetSigFailSigEmpty : ConfStep::kGetSigFail);
        NotifyResult(Result(bReplyOk ? ConfJoinTick_SigEmpty : ConfJoinTick_NoSig));
        return;
    }
    if (bReplyOk) ReportConfStep(m_spParam.p(), ConfStep::kGetSigSuccess);
    JoinDiscuss();
}

void CJoinDiscByTick::JoinDiscuss() {
    CJMComPtr<IDiscussMgr> spMgr;
    if (!GetDiscussMgr(spMgr) || !spMgr) {
        NotifyResult(VPCConfJobResult_NoDiscussMgr);
        return;
    }
    ReportConfStep(m_spParam.p(), ConfStep::kJoinDisc);
    const HRESULT hr = spMgr->JoinDiscussBySig(CJMBSTR(m_strSig), m_spCallback);
    if (hr != S_OK) {
        FOLIO_AVLOG(3, kTag, L"[%lu]JoinDiscuss, refused[0x%x]", GetTaskId(), hr);
        ReportConfStep(m_spParam.p(), ConfStep::kJoinDiscFail);
        NotifyResult(Result(ConfJoinTick_JoinRefused));
    }
}

// The answer may come on another thread: it is read here and handled on the UI thread.
HRESULT CJoinDiscByTick::OnJoinDicussSink(LONG nResult, IJMData* pReply) {
    DWORD dwDisUin = 0;
    CJMStringW strPrompt;
    if (pReply != nullptr) {
        if (nResult == kHostSuccess)
            pReply->GetDWord("dwDisUin", &dwDisUin);
        else
            Util::Data::GetJMDataStr(pReply, "strFailPrompt", strPrompt);
    }
    PostTask(&CJoinDiscByTick::OnJoinAnswer, 0, nResult, dwDisUin, strPrompt);
    return S_OK;
}

void CJoinDiscByTick::OnJoinAnswer(LONG nResult, DWORD dwDisUin, CJMStringW strPrompt) {
    const bool bSuccess = nResult == kHostSuccess;
    if (bSuccess) m_dwDisID = dwDisUin;
    FOLIO_AVLOG(2, kTag, L"[%lu]OnJoinDicussSink, emRet[%d], code[%d], disc[%lu], prompt[%s]", GetTaskId(),
                bSuccess ? 0 : ConfJoinTick_JoinFailed, nResult, m_dwDisID, strPrompt);
    if (!bSuccess) {
        NotifyResult(Result(ConfJoinTick_JoinFailed));
        return;
    }
    ReportConfStep(m_spParam.p(), ConfStep::kWaitUpdateDisc);
    PostTask(&CJoinDiscByTick::_WaitUpdateDisc, kFirstWaitMs, kRetries);
}

void CJoinDiscByTick::_WaitUpdateDisc(int n) {
    CJMComPtr<IDiscussMgr> spMgr;
    GetDiscussMgr(spMgr);
    CJMComPtr<IJMDiscuss> spDiscuss;
    const bool bKnown = spMgr && SUCCEEDED(spMgr->GetDiscuss(m_dwDisID, &spDiscuss)) && spDiscuss;
    if (n > 0 && spMgr && !bKnown) {
        FOLIO_AVLOG(2, kTag, L"[%lu]_WaitUpdateDisc, disc[%lu] not known yet, %d left", GetTaskId(), m_dwDisID, n);
        PostTask(&CJoinDiscByTick::_WaitUpdateDisc, kRetryWaitMs, n - 1);
        return;
    }
    VPCConfJobResult emResult = VPCConfJobResult_Success;
    if (!spMgr) {
        emResult = VPCConfJobResult_NoDiscussMgr;
    } else if (!bKnown) {
        CJMComPtr<IDiscussMgrEx> spMgrEx = com::QueryTo<IDiscussMgrEx>(spMgr.p());
        BOOL bAdded = FALSE;
        if (!spMgrEx || FAILED(spMgrEx->AddDiscuss(m_dwDisID, 0, 1, &bAdded, m_spDiscussSink))) {
            ReportConfStep(m_spParam.p(), ConfStep::kAddDiscForHrConfFail);
            emResult = Result(ConfJoinTick_JoinFailed);
        } else {
            ReportConfStep(m_spParam.p(), ConfStep::kAddDiscForHrConf);
            if (bAdded) {
                FOLIO_AVLOG(2, kTag, L"[%lu]_WaitUpdateDisc, disc[%lu] added: waiting for its answer", GetTaskId(),
                            m_dwDisID);
                return;
            }
        }
    }
    FOLIO_AVLOG(2, kTag, L"[%lu]_WaitUpdateDisc, disc[%lu], emRet[%d]", GetTaskId(), m_dwDisID, emResult);
    NotifyResult(emResult);
}

HRESULT CJoinDiscByTick::OnUpdateCallback(LONG nResult, DWORD, IJMData*) {
    CJMComPtr<IDiscussMgr> spMgr;
    CJMComPtr<IJMDiscuss> spDiscuss;
    VPCConfJobResult emResult = VPCConfJobResult_Success;
    if (!GetDiscussMgr(spMgr) || !spMgr) {
        emResult = VPCConfJobResult_NoDiscussMgr;
    } else if (FAILED(spMgr->GetDiscuss(m_dwDisID, &spDiscuss)) || !spDiscuss) {
        ReportConfStep(m_spParam.p(), ConfStep::kAddDiscForHrConfFail);
        emResult = Result(ConfJoinTick_JoinFailed);
    } else {
        ReportConfStep(m_spParam.p(), ConfStep::kAddDiscForHrConfSuccess);
    }
    FOLIO_AVLOG(2, kTag, L"[%lu]OnUpdateCallback, code[%d], disc[%lu], emRet[%d]", GetTaskId(), nResult, m_dwDisID,
                emResult);
    NotifyResult(emResult);
    return S_OK;
}

void CJoinDiscByTick::OnNotifyResult(VPCConfJobResult emResult) {
    if (!m_spSink) {
        FOLIO_AVLOG(2, kTag, L"[%lu]OnNotifyResult, emRet[%d], no sink", GetTaskId(), emResult);
        return;
    }
    m_spSink->OnJoinDiscResult(emResult, m_dwDisID);
}
