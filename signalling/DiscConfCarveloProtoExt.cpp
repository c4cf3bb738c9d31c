/*
 * Routes conference links: CVPCall filters the command and passes the request to the start or join
 * flow held in m_flows. Initialize binds that callback to the adapter GetExtension hands out.
 * Uninitialize empties the adapter's slots before closing the flows, so that no new link enters a
 * flow that is being closed.
 */
#include "signalling/DiscConfCarveloProtoExt.h"

#include "base/FolioLog.h"
#include "signalling/SessionStepReport.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CDiscConfCarveloProtoExt";

// A start link need not name an account; when it names one, it must be the own.
constexpr CConfLinkEntryFlows::Texts kFlowTexts = {
    kTag,
    ConfStep::kCvpCallStartConfJob,
    ConfStep::kCvpCallJoinConfJob,
    L"[%lu][CStartConfJob], CVPCall_Startconf fail, %s",
    L"[%lu][CJoinConfJob], CVPCall_Joinconf fail, %s",
    nullptr,
    nullptr,
};

}  // namespace

CDiscConfCarveloProtoExt::CDiscConfCarveloProtoExt() : m_flows(kFlowTexts) {}

CDiscConfCarveloProtoExt::~CDiscConfCarveloProtoExt() { m_spCVPExt.Teardown(); }

HRESULT STDMETHODCALLTYPE CDiscConfCarveloProtoExt::Initialize() {
    if (m_spCVPExt) m_spCVPExt->BindCVPCall(&CDiscConfCarveloProtoExt::CVPCall);
    return S_OK;
}

// Also ends the join flow's wait: its listener registration must not outlive the component.
HRESULT STDMETHODCALLTYPE CDiscConfCarveloProtoExt::Uninitialize() {
    if (m_spCVPExt) m_spCVPExt->EmptySlots();
    m_flows.Close();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CDiscConfCarveloProtoExt::GetExtension(REFIID point, REFGUID, IJMData*, IUnknown** out) {
    // The point is tested before the out pointer, so an unsupported point gives E_FAIL even when
    // out is null.
    if (!(point == com::IidOf<ICVPExt>()) || !m_spCVPExt) return E_FAIL;
    if (out == nullptr) return E_POINTER;
    *out = m_spCVPExt->GetUnknown();
    (*out)->AddRef();
    return S_OK;
}

// Case does not matter in either word: "DiscConf" with "START" runs the start flow. A null command
// counts as empty and is refused. A known command with another sub command is still reported and
// logged and gets S_OK, and a flow's outcome is not passed back.
HRESULT CDiscConfCarveloProtoExt::CVPCall(BSTR bsCommand, BSTR bsSubCommand, IJMData* pParams) {
    CJMStringW strCommand = bsCommand != nullptr ? bsCommand : L"";
    strCommand.MakeLower();
    if (strCommand != L"discconf" && strCommand != L"confpstn" && strCommand != L"confhr") return E_FAIL;
    ReportConfStep(pParams, ConfStep::kCvpCall);
    const CJMStringW strSub = bsSubCommand != nullptr ? bsSubCommand : L"";
    FOLIO_AVLOG(2, kTag, L"CVPCall, cmd[%s], subcmd[%s]", strCommand, strSub);
    if (strSub.CompareNoCase(L"start") == 0)
        CVPCall_Startconf(pParams);
    else if (strSub.CompareNoCase(L"join") == 0)
        CVPCall_Joinconf(pParams);
    return S_OK;
}
