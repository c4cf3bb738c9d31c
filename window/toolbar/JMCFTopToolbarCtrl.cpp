#include "window/toolbar/JMCFTopToolbarCtrl.h"

#include "ConfLogic.h"
#include "ICFToolbarEventExt.h"
#include "IConfAdapterLogic.h"
#include "IConfSession.h"
#include "base/ConfUtil.h"
#include "base/ConfUtilFiles.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"

namespace {

constexpr LPCWSTR kLayout = L"CFToolbar.xml|ConfTopToolbarFrame";
constexpr LPCWSTR kRootName = L"ConfTopToolbarFrame";
constexpr LPCWSTR kTopToolBar = L"ConfTopToolBar";
constexpr LPCWSTR kShareBtn = L"ShareBtn";
constexpr LPCWSTR kAddMemberBtn = L"AddMemberBtn";
constexpr LPCWSTR kShareClickReport = L"0X8004E5C";
constexpr LPCWSTR kButtonType = L"Button";
constexpr LPCWSTR kButtonTemplate = L"com.carvelo.calyx:conf_topbar_button";
constexpr LPCWSTR kComboType = L"ComboButton";
constexpr LPCWSTR kComboTemplate = L"com.carvelo.calyx:conf_topbar_combobutton";
constexpr LPCWSTR kTipReady = L"Conference_TopToolbar_Folio";
constexpr LPCWSTR kTipSharing = L"Conference_ShareRun_Info";
constexpr LPCWSTR kTipShareAgain = L"Conference_VideoWin_ShareText";
constexpr LONG kLogLevel = 3;

// The share button's tip by the first support bit that is missing.
struct SupportTip {
    DWORD dwBit;
    LPCWSTR pszStringId;
};
constexpr SupportTip kSupportTips[] = {
    {1, L"Conference_PptToolar_OsNotSupportVersion"},
    {2, L"Conference_PptToolbar_LoadPPTFailed"},
    {4, L"Conference_PptToolbar_OldVsersion"},
};

void SetChecked(IZKElement* pButton, BOOL bChecked) {
    if (pButton != nullptr) pButton->SetFace(bChecked ? 1 : 0);
}

}  // namespace

CJMCFTopToolbarCtrl::CJMCFTopToolbarCtrl() : m_pfnSupport(&ConfUtil::DocComm::GetPptSupportType) {
    if (m_spStateExt) {
        m_spStateExt->BindOnUpdateToolbarState(&CJMCFTopToolbarCtrl::OnUpdateToolbarState);
        CoreRegisterExtension(com::IidOf<ICFUpdateToolbarStateExt>(), nullptr, m_spStateExt->GetUnknown());
    }
    if (m_spSkinExt) {
        m_spSkinExt->BindOnSkinActive(&CJMCFTopToolbarCtrl::OnSkinActive);
        CoreRegisterExtension(com::IidOf<INewkSkinExt>(), nullptr, m_spSkinExt->GetUnknown());
    }
}

CJMCFTopToolbarCtrl::~CJMCFTopToolbarCtrl() {
    m_listenerHelper.RemoveAllListeners();
    m_spStateExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<ICFUpdateToolbarStateExt>(), p->GetUnknown()); });
    m_spSkinExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<INewkSkinExt>(), p->GetUnknown()); });
}

HRESULT STDMETHODCALLTYPE CJMCFTopToolbarCtrl::Create(IZKElement* pParent, IJMData* pData) {
    if (pData == nullptr) return E_FAIL;
    INT nChatType = 0, nSessionType = 0;
    pData->GetDWord("dwUin", &m_dwUin);
    pData->GetInt("nChatType", &nChatType);
    pData->GetInt("nSessionType", &nSessionType);
    m_nChatType = nChatType;
    m_nSessionType = nSessionType;
    FOLIO_AVLOG(kLogLevel, LogTag().c_str(),
                L"CJMCFTopToolbarCtrl[%p], Create, dwUin[%lu], nChatType[%ld], nSessionType[%d]", this, m_dwUin,
                m_nChatType, nSessionType);

    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    const HRESULT hr = CreateElementByXtml(strLayout.GetString(), pParent, nullptr);
    if (FAILED(hr)) {
        FOLIO_AVLOG(2, LogTag().c_str(), L"CJMCFTopToolbarCtrl[%p], CreateByXtml (%s) FAILED!", this,
                    strLayout.GetString());
        return hr;
    }
    GetOwnElement()->SetName(kRootName);
    m_pTopToolBar = GetElementFromChild(kTopToolBar);
    if (!m_pTopToolBar) {
        FOLIO_AVLOG(2, LogTag().c_str(), L"CJMCFTopToolbarCtrl[%p], GetElementByName (ConfTopToolBar) FAILED!", this);
        return E_FAIL;
    }

    LONG nSkinId = kCheckedSkin;
    CJMComPtr<ISkinService> spSkins;
    if (Util::Core::GetService(com::IidOf<ISkinService>(), spSkins.ppv()) && spSkins) {
        BSTR bsName = nullptr;
        spSkins->GetCurrentSkin(&nSkinId, &bsName);
        SysFreeString(bsName);
    }

    ::GetElementByName<IZKElement>(m_pTopToolBar.p(), kShareBtn, &m_pShareBtn);
    ::GetElementByName<IZKElement>(m_pTopToolBar.p(), kAddMemberBtn, &m_pAddMemberBtn);
    if (m_pShareBtn)
        m_listenerHelper.AddParamEventListener(m_pShareBtn, ZKEvent_Click, &CJMCFTopToolbarCtrl::OnShareBtnClick);
    if (m_pAddMemberBtn) {
        m_listenerHelper.AddParamEventListener(m_pAddMemberBtn, ZKEvent_Click, &CJMCFTopToolbarCtrl::OnAddMemberBtnClick);
        m_pAddMemberBtn->SetHidden(m_nSessionType == static_cast<LONG>(kSessionGroup) ? TRUE : FALSE);
    }
    ApplySkin(nSkinId);

    if (m_pfnSupport != nullptr) m_pfnSupport(&m_pptSupportType);
    if (m_pShareBtn) {
        LPCWSTR pszTip = kTipReady;
        for (const SupportTip& tip : kSupportTips) {
            if ((m_pptSupportType & tip.dwBit) == 0) {
                pszTip = tip.pszStringId;
                break;
            }
        }
        SetShareTip(pszTip);
        m_pShareBtn->SetEnabled(pszTip == kTipReady ? TRUE : FALSE);
        m_pShareBtn->SetHidden(FALSE);
    }
    return SetupExtButtons();
}

HRESULT CJMCFTopToolbarCtrl::SetupExtButtons() {
    CJMComPtr<IZKExtButtonContainer> spButtons;
    CJMComPtr<IUnknown> spSourceObject;
    CreateExtSourceObject(&spSourceObject);
    CJMComPtr<IZKExtSourceObject> spSource = com::QueryTo<IZKExtSourceObject>(spSourceObject.p());
    CJMComPtr<IZKExtSourceHost> spSourceHost = com::QueryTo<IZKExtSourceHost>(QueryExtTabCtrl(m_pTopToolBar).p());
    if (!Util::Core::CreateObject(com::IidOf<IZKExtButtonContainer>(), com::IidOf<IZKExtButtonContainer>(),
                                  spButtons.ppv()) ||
        !spButtons || !spSource || !spSourceHost)
        return E_FAIL;
    m_pExtButtons = spButtons;

    CJMComPtr<IConfAdapterLogic> spAdapter;
    GUID guidExt = GUID_NULL;
    if (!ConfUtil::GetSessionAdapterLogic(m_dwUin, static_cast<DWORD>(m_nSessionType), &spAdapter) || !spAdapter ||
        FAILED(spAdapter->GetTopbarExtId(&guidExt)))
        return E_FAIL;
    spSource->SetExtId(guidExt);
    spSourceHost->SetExtSource(spSource);

    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) {
        spBag->SetDWord("dwUin", m_dwUin);
        spBag->SetDWord("dwDiscussUin", m_dwUin);
    }
    m_pExtButtons->SetExtId(guidExt);
    m_pExtButtons->SetData(spBag);
    m_pExtButtons->AddItemType(kButtonType, kButtonTemplate);
    m_pExtButtons->AddItemType(kComboType, kComboTemplate);
    m_pExtButtons->Fill(m_pTopToolBar);

    // The bar takes its new buttons in.
    SIZE size{0, 0};
    m_pTopToolBar->GetSize(&size);
    m_pTopToolBar->SetSize(size.cx, size.cy);
    m_pTopToolBar->SetHidden(FALSE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFTopToolbarCtrl::Destroy() {
    m_listenerHelper.RemoveAllListeners();
    m_dwUin = 0;
    m_nChatType = 0;
    return TZKCustomControl::Destroy();
}

void CJMCFTopToolbarCtrl::ApplySkin(LONG nSkinId) {
    const BOOL bChecked = nSkinId == kCheckedSkin ? TRUE : FALSE;
    SetChecked(m_pShareBtn, bChecked);
    SetChecked(m_pAddMemberBtn, bChecked);
}

HRESULT CJMCFTopToolbarCtrl::OnSkinActive(LONG nSkinId, LONG, LONG) {
    ApplySkin(nSkinId);
    return S_OK;
}

void CJMCFTopToolbarCtrl::SetShareTip(LPCWSTR pszStringId) {
    if (m_pShareBtn) m_pShareBtn->SetTooltip(LoadPluginString(pszStringId).GetString());
}

HRESULT CJMCFTopToolbarCtrl::OnShareBtnClick(IJMData* pParam) {
    Util::Core::SendReport(kShareClickReport);
    CJMComPtr<IJMData> spBag = pParam != nullptr ? CJMComPtr<IJMData>(pParam) : Util::Data::NewData();
    if (!spBag) return E_FAIL;
    CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(m_pShareBtn.p());
    spBag->SetPtr("pSourceFrame", spFrame.p());
    IJMData* const ptrData = spBag.p();
    FOLIO_BROADCAST(ICFToolbarEventExt, OnToolbarEventEx(CFToolbarDef::TEvent_PopupConferenceChooseWin, ptrData));
    return S_OK;
}

HRESULT CJMCFTopToolbarCtrl::OnAddMemberBtnClick(IJMData* pData) {
    FOLIO_BROADCAST(ICFToolbarEventExt, OnToolbarEventEx(CFToolbarDef::TEvent_AddMember, pData));
    return S_OK;
}

// The share button is free exactly while the own share state is none.
void CJMCFTopToolbarCtrl::UpdateShareFromShareState() {
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IUnknown> spLogic;
    if (!ConfUtil::GetSession(m_dwUin, static_cast<DWORD>(m_nSessionType), &spSession) || !spSession ||
        FAILED(spSession->FindLogic(com::IidOf<IConfToolbarMgrLogic>(), &spLogic)) || !spLogic)
        return;
    CJMComPtr<IConfToolbarMgrLogic> spManager = com::QueryTo<IConfToolbarMgrLogic>(spLogic.p());
    ULONGLONG ullState = 0;
    if (!spManager || FAILED(spManager->GetShareState(&ullState))) return;
    m_pShareBtn->SetEnabled(ullState == kShareTypeNone ? TRUE : FALSE);
}

HRESULT CJMCFTopToolbarCtrl::OnUpdateToolbarState(LONG nState, LONG) {
    if (!m_pShareBtn) return S_OK;
    switch (nState) {
        case CFToolbarDef::TState_SharePPT:
            UpdateShareFromShareState();
            break;
        case CFToolbarDef::TState_OtherSharing:
            m_pShareBtn->SetEnabled(FALSE);
            if (m_pptSupportType == kAllSupport) SetShareTip(kTipSharing);
            break;
        case CFToolbarDef::TState_StopShare:
            m_pShareBtn->SetEnabled(TRUE);
            if (m_pptSupportType == kAllSupport) SetShareTip(kTipShareAgain);
            break;
        case CFToolbarDef::TState_AcceptGetIn:
            m_pShareBtn->SetEnabled(FALSE);
            break;
        default:
            break;
    }
    return S_OK;
}
