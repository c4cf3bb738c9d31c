#include "logic/chat/CFLChatFrameQuickbarLogic.h"

#include "ConfLogicEvents.h"
#include "ConfWindowCtrl.h"
#include "base/CoreUtil.h"
#include "base/HostAccess.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "win/Guid.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLChatFrameQuickbarLogic";
constexpr int kLogLevel = 2;
constexpr INT kChatFrameSubElement = 6;

}  // namespace

CCFLChatFrameQuickbarLogic::CCFLChatFrameQuickbarLogic() {
    CoCreateGuid(&m_guidExtPointId);
    CoCreateGuid(&m_guidFaceBtn);
    CoCreateGuid(&m_guidPictureBtn);
    CoCreateGuid(&m_guidScrCapBtn);
}

CCFLChatFrameQuickbarLogic::~CCFLChatFrameQuickbarLogic() {
    UninstallQuickbar();
    m_spFaceExt.Teardown();
    m_spScrCapExt.Teardown();
    m_spPictureExt.Teardown();
}

HRESULT CCFLChatFrameQuickbarLogic::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionEnded: UninstallQuickbar(); return S_OK;
        case Evt_OnMainPanelBeCreated: return InstallQuickbar(pData);
        default: return S_OK;
    }
}

HRESULT CCFLChatFrameQuickbarLogic::InstallQuickbar(IJMData* pData) {
    CJMComPtr<IZKFrame> spMainPanel;
    if (FAILED(GetMainPanelControl(&spMainPanel)) || !spMainPanel) {
        FOLIO_LOG(kLogLevel, kTag, L"*** GetMainPanel failed!");
        return E_FAIL;
    }
    CJMComPtr<IJMCFMainWinCtrl> spMainWinCtrl = com::QueryTo<IJMCFMainWinCtrl>(spMainPanel.p());
    CJMComPtr<IUnknown> spChatFrame;
    if (spMainWinCtrl) spMainWinCtrl->GetMainWinElement(kChatFrameSubElement, &spChatFrame);
    CJMComPtr<ICFChatFrameCtrl> spChatFrameCtrl = com::QueryTo<ICFChatFrameCtrl>(spChatFrame.p());
    if (!spChatFrameCtrl) {
        FOLIO_LOG(kLogLevel, kTag, L"Get pChatFrameCtrl failed!");
        return E_FAIL;
    }
    RegisterElementExts();
    CJMComPtr<IJMData> spBag(pData);
    if (!spBag) spBag = Util::Data::NewData();
    spBag->SetGUID("guidExtPointId", m_guidExtPointId);
    return spChatFrameCtrl->SetQuickbarConfig(spBag);
}

BOOL CCFLChatFrameQuickbarLogic::RegisterElementExts() {
    if (m_bInstalled) return TRUE;
    m_bInstalled = TRUE;
    m_spFaceExt->BindGetProperties(&CCFLChatFrameQuickbarLogic::GetProperties);
    m_spFaceExt->BindGetControl(&CCFLChatFrameQuickbarLogic::GetFaceBtnControl);
    m_spScrCapExt->BindGetProperties(&CCFLChatFrameQuickbarLogic::GetProperties);
    m_spScrCapExt->BindGetControl(&CCFLChatFrameQuickbarLogic::GetScrCapBtnControl);
    m_spPictureExt->BindGetProperties(&CCFLChatFrameQuickbarLogic::GetProperties);
    m_spPictureExt->BindGetControl(&CCFLChatFrameQuickbarLogic::GetPictureBtnControl);
    CoreRegisterExtension(m_guidExtPointId, m_guidFaceBtn, nullptr, m_spFaceExt->GetUnknown());
    CoreRegisterExtension(m_guidExtPointId, m_guidPictureBtn, nullptr, m_spPictureExt->GetUnknown());
    CoreRegisterExtension(m_guidExtPointId, m_guidScrCapBtn, nullptr, m_spScrCapExt->GetUnknown());
    return TRUE;
}

void CCFLChatFrameQuickbarLogic::UninstallQuickbar() {
    if (!m_bInstalled) return;
    m_bInstalled = FALSE;
    auto drop = [this](CZKElementExtPtr<CCFLChatFrameQuickbarLogic>& spExt) {
        if (!spExt) return;
        CoreUnregisterExtension(m_guidExtPointId, spExt->GetUnknown());
        spExt->EmptySlots();
    };
    drop(m_spFaceExt);
    drop(m_spScrCapExt);
    drop(m_spPictureExt);
}

HRESULT CCFLChatFrameQuickbarLogic::GetProperties(REFGUID, BSTR, IJMData* pQuery, IJMData** ppProps) {
    if (pQuery == nullptr || ppProps == nullptr) return E_FAIL;
    *ppProps = Util::Data::NewData().Detach();
    return *ppProps != nullptr ? S_OK : E_FAIL;
}

HRESULT CCFLChatFrameQuickbarLogic::GetFaceBtnControl(REFGUID guidItem, BSTR, IJMData* pQuery, IZKElement* pParent,
                                                      IZKControl** ppControl) {
    return CreateButton(CLSID_CFChatFrameQuickbarFaceBtn, m_guidFaceBtn, guidItem, pQuery, pParent, ppControl);
}

HRESULT CCFLChatFrameQuickbarLogic::GetPictureBtnControl(REFGUID guidItem, BSTR, IJMData* pQuery,
                                                         IZKElement* pParent, IZKControl** ppControl) {
    return CreateButton(CLSID_CFChatFrameQuickbarPictureBtn, m_guidPictureBtn, guidItem, pQuery, pParent, ppControl);
}

HRESULT CCFLChatFrameQuickbarLogic::GetScrCapBtnControl(REFGUID guidItem, BSTR, IJMData* pQuery,
                                                        IZKElement* pParent, IZKControl** ppControl) {
    return CreateButton(CLSID_CFChatFrameQuickbarScrCapBtn, m_guidScrCapBtn, guidItem, pQuery, pParent, ppControl);
}

HRESULT CCFLChatFrameQuickbarLogic::CreateButton(REFCLSID clsidButton, REFGUID guidOwnItem, REFGUID guidItem,
                                                 IJMData* pQuery, IZKElement* pParent, IZKControl** ppControl) {
    if (guidItem != guidOwnItem || ppControl == nullptr) return E_FAIL;
    *ppControl = nullptr;
    CJMComPtr<IJMData> spQuery = com::QueryTo<IJMData>(pQuery);
    CJMComPtr<ICFChatFrameQuickbarBtn> spButton;
    if (!CreateWindowObject(clsidButton, &spButton) || !spButton) return E_FAIL;
    if (FAILED(spButton->Create(pParent, spQuery))) return E_FAIL;
    *ppControl = spButton.Detach();
    return S_OK;
}
