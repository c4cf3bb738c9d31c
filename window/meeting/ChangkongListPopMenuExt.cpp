#include "window/meeting/ChangkongListPopMenuExt.h"

#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "base/SelfReference.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/UserSettings.h"
#include "tiller/ChatSession.h"
#include "vovido/MessageBox.h"
#include "window/meeting/ChangkongTexts.h"

namespace {

constexpr int kLogLevel = 2;
constexpr int kChatTypeGroup = 1;
constexpr int kChatTypeDiscuss = 3;
constexpr UINT kNoticeStyle = 0x40;

struct WarningTexts {
    LPCWSTR pszKey;
    LPCWSTR pszNeverShow;
    LPCWSTR pszTitle;
    LPCWSTR pszContent;
};
constexpr WarningTexts kOpenAllWarning{kChangkongWarnOpenAllKey, L"Changkong_Menu_OpenAll_MsgBox_Warning_NeverShow",
                                       L"Changkong_Menu_OpenAll_MsgBox_Title", L"Changkong_Menu_OpenAll_MsgBox_Content"};
constexpr WarningTexts kCloseAllWarning{kChangkongWarnCloseAllKey, L"Changkong_Menu_QuitAll_MsgBox_Warning_NeverShow",
                                        L"Changkong_Menu_QuitAll_MsgBox_Title", L"Changkong_Menu_QuitAll_MsgBox_Content"};

DWORD DWordOf(IJMData* pData, LPCSTR pszKey) {
    DWORD dwValue = 0;
    if (pData != nullptr) pData->GetDWord(pszKey, &dwValue);
    return dwValue;
}

}  // namespace

CChangkongListPopMenuExt::CChangkongListPopMenuExt() = default;

CChangkongListPopMenuExt::~CChangkongListPopMenuExt() {
    UnregisterMenuExt();
    m_members.clear();
    m_spListener.Teardown();
    m_spLogic = nullptr;
    m_spGroupItemExt.Teardown();
    m_spListMenuExt.Teardown();
}

HRESULT CChangkongListPopMenuExt::EnableAdminMenu() {
    m_bEnabled = TRUE;
    return S_OK;
}

HRESULT CChangkongListPopMenuExt::DisableAdminMenu() {
    m_bEnabled = FALSE;
    return S_OK;
}

HRESULT CChangkongListPopMenuExt::RegisterMenuExt() {
    if (!m_spLogic) return S_OK;
    m_spGroupItemExt->BindGetProperties(&CChangkongListPopMenuExt::GroupItem_GetProperties);
    m_spGroupItemExt->BindOnEvent(&CChangkongListPopMenuExt::GroupItem_OnEvent);
    m_spListMenuExt->BindGetProperties(&CChangkongListPopMenuExt::ListMenu_GetProperties);
    m_spListMenuExt->BindOnEvent(&CChangkongListPopMenuExt::ListMenu_OnEvent);
    m_spListener->BindOnCommand_Admin_Change_Room_Mic_State(&CChangkongListPopMenuExt::OnCommand_Admin_Change_Room_Mic_State);
    m_spListener->BindOnCommand_Send_Error(&CChangkongListPopMenuExt::OnIgnoredEvent_SendError);
    m_spListener->BindOnCommand_Admin_Change_Mic(&CChangkongListPopMenuExt::OnIgnoredEvent_ChangeMic);
    m_spListener->BindOnCommand_Refuse_AdminControl(&CChangkongListPopMenuExt::OnIgnoredEvent_Refuse);
    m_spLogic->GetRoomMicState(&m_bQuiet);
    m_spLogic->AdviseChangkongEvent(m_spListener.p());
    CoreRegisterExtension(kChangkongGroupMenuPoint, kChangkongGroupMenuKey, nullptr, m_spGroupItemExt->GetUnknown());
    CoreRegisterExtension(kChangkongListMenuPoint, kChangkongListMenuKey, nullptr, m_spListMenuExt->GetUnknown());
    return S_OK;
}

HRESULT CChangkongListPopMenuExt::UnregisterMenuExt() {
    if (!m_spLogic) return S_OK;
    if (m_spGroupItemExt) m_spGroupItemExt->EmptySlots();
    if (m_spListMenuExt) m_spListMenuExt->EmptySlots();
    if (m_spListener) {
        m_spListener->EmptySlots();
        m_spLogic->UnadviseChangkongEvent(m_spListener.p());
    }
    UnregisterExtensionByKey(kChangkongGroupMenuPoint, kChangkongGroupMenuKey);
    UnregisterExtensionByKey(kChangkongListMenuPoint, kChangkongListMenuKey);
    return S_OK;
}

HRESULT CChangkongListPopMenuExt::SetChangkongLogic(IConfGroupAndDiscussChangKongLogic* pLogic) {
    if (pLogic != m_spLogic.p()) m_spLogic = pLogic;
    return S_OK;
}

HRESULT CChangkongListPopMenuExt::SetGroupInfo(DWORD dwCodeLow, DWORD dwCodeHigh, BOOL bGroup) {
    m_dwCodeLow = dwCodeLow;
    m_dwCodeHigh = dwCodeHigh;
    m_bGroup = bGroup;
    return S_OK;
}

HRESULT CChangkongListPopMenuExt::SetMemberMicState(DWORD dwUin, BOOL bMicOpen) {
    m_members[dwUin] = bMicOpen;
    return S_OK;
}

// --- the items ------------------------------------------------------------------------------

BOOL CChangkongListPopMenuExt::IsOurGroup(IJMData* pIn, LPCSTR pszKey) const {
    return DWordOf(pIn, pszKey) == m_dwCodeLow && m_dwCodeHigh == 0 ? TRUE : FALSE;
}

BOOL CChangkongListPopMenuExt::IsKnownMember(IJMData* pIn) const {
    return m_members.count(DWordOf(pIn, "dwUin")) != 0 ? TRUE : FALSE;
}

LPCWSTR CChangkongListPopMenuExt::ItemTextId() const {
    return m_bQuiet ? kChangkongMenuCancelQuiet : kChangkongMenuQuiet;
}

HRESULT CChangkongListPopMenuExt::GroupItem_GetProperties(REFGUID guidKey, BSTR, IJMData* pIn, IJMData** ppOut) {
    if (ppOut == nullptr) return E_FAIL;
    *ppOut = nullptr;
    if (guidKey != kChangkongGroupMenuKey || pIn == nullptr || !m_bEnabled || !IsOurGroup(pIn, "dwGroupUin"))
        return E_FAIL;
    CJMComPtr<IJMData> spItem;
    if (!Util::Data::CreateJMData(&spItem) || !spItem) return E_FAIL;
    spItem->SetString("text", LoadPluginString(ItemTextId()).GetString());
    *ppOut = spItem.Detach();
    return S_OK;
}

HRESULT CChangkongListPopMenuExt::ListMenu_GetProperties(REFGUID guidKey, BSTR, IJMData* pIn, IJMData** ppOut) {
    if (ppOut == nullptr) return E_FAIL;
    *ppOut = nullptr;
    if (guidKey != kChangkongListMenuKey || pIn == nullptr || !m_bEnabled || !IsOurGroup(pIn, "dwGroupId") ||
        !IsKnownMember(pIn))
        return E_FAIL;
    BOOL bDiscuss = FALSE;
    pIn->GetBool("bDiscuss", &bDiscuss);
    CJMComPtr<IJMData> spTree, spMenu, spChildren, spSep, spSepProps, spItem, spItemProps;
    if (!Util::Data::CreateJMData(&spTree) || !spTree || FAILED(spTree->NewData("parallelMenu", &spMenu)) || !spMenu ||
        FAILED(spMenu->NewData("children", &spChildren)) || !spChildren ||
        FAILED(spChildren->NewData("Sep", &spSep)) || !spSep || FAILED(spSep->NewData("properties", &spSepProps)) ||
        !spSepProps || FAILED(spChildren->NewData("parallelMenu_Item_All_Mic", &spItem)) || !spItem ||
        FAILED(spItem->NewData("properties", &spItemProps)) || !spItemProps)
        return E_FAIL;
    spSepProps->SetString("text", L"Sep");
    spSepProps->SetString("name", L"Sep");
    spSepProps->SetInt("seperator", 1);
    spItemProps->SetString("text", LoadPluginString(ItemTextId()).GetString());
    spItemProps->SetString("name", L"Room");
    *ppOut = spTree.Detach();
    return S_OK;
}

HRESULT CChangkongListPopMenuExt::GroupItem_OnEvent(REFGUID guidKey, LONG, IJMData*, IJMData* pData) {
    if (guidKey != kChangkongGroupMenuKey || pData == nullptr || !m_bEnabled) return S_OK;
    // A click for another group's menu is not ours to act on.
    if (!IsOurGroup(pData, "dwGroupId")) return S_OK;
    SwitchRoom(pData);
    return S_OK;
}

HRESULT CChangkongListPopMenuExt::ListMenu_OnEvent(REFGUID guidKey, LONG, IJMData* pItem, IJMData* pData) {
    if (guidKey != kChangkongListMenuKey || pItem == nullptr || pData == nullptr || !m_bEnabled ||
        !IsKnownMember(pData))
        return S_OK;
    CJMStringW strName;
    Util::Data::GetJMDataStr(pItem, "name", strName);
    SwitchRoom(pData);
    return S_OK;
}

void CChangkongListPopMenuExt::SwitchRoom(IJMData* pData) {
    const BYTE bQuiet = m_bQuiet;
    {
        Folio::CSelfReference selfRef(static_cast<IChangkongListPopMenuExt*>(this));
        ShowWarning(pData, bQuiet ? TRUE : FALSE);
        // Released to zero while the notice was open: the object is gone, nothing is sent.
        if (selfRef.ReleaseWasLast()) return;
    }
    if (m_spLogic) m_spLogic->NotifyServerDiscussOwnerChangeRoomMicState(bQuiet ? TRUE : FALSE);
    if (m_bGroup)
        Util::Core::SendReport(bQuiet ? kReportGroupOpenAll : kReportGroupCloseAll);
    else
        Util::Core::SendReport(bQuiet ? kReportDiscussOpenAll : kReportDiscussCloseAll);
}

HRESULT CChangkongListPopMenuExt::OnCommand_Admin_Change_Room_Mic_State(BOOL bMicStateOpen) {
    FOLIO_LOG(kLogLevel, L"ChangkongLog CChangkongListPopMenuExt::OnCommand_Admin_Change_Room_Mic_State bMicStateOpen",
              L"bMicStateOpen=%d", bMicStateOpen);
    m_bQuiet = bMicStateOpen ? 0 : 1;
    return S_OK;
}

// --- the notices -----------------------------------------------------------------------------

CJMComPtr<IZKFrame> CChangkongListPopMenuExt::GetMenuHostFrame(IJMData* pData) const {
    CJMComPtr<IUnknown> spHost;
    if (pData != nullptr && SUCCEEDED(pData->GetPtr("ptrMemMenuHostFrame", &spHost)) && spHost) {
        if (CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(spHost.p())) return spFrame;
    }
    CJMComPtr<IZKFrame> spFrame;
    Util::ChatSession::GetChatSessionViewFrame(m_dwCodeLow, m_bGroup ? kChatTypeGroup : kChatTypeDiscuss, &spFrame);
    return spFrame;
}

void CChangkongListPopMenuExt::ShowWarning(IJMData* pData, BOOL bOpenAll) {
    const WarningTexts& texts = bOpenAll ? kOpenAllWarning : kCloseAllWarning;
    CJMComPtr<IJMSettingService> spSettings;
    CJMComPtr<IJMSettingSection> spSection;
    if (!Util::Core::GetService(&spSettings) || !spSettings ||
        FAILED(spSettings->OpenSection(kChangkongSettingsSection, 0, 0, &spSection)) || !spSection)
        return;
    BOOL bNeverShow = FALSE;
    spSection->GetBool(texts.pszKey, &bNeverShow);
    if (bNeverShow) return;
    CJMComPtr<IJMData> spOptions;
    if (!Util::Data::CreateJMData(&spOptions) || !spOptions) return;
    spOptions->SetInt("bottomLeftType", 1);
    spOptions->SetString("checkButtonText", LoadPluginString(texts.pszNeverShow).GetString());
    CJMComPtr<IZKFrame> spFrame = GetMenuHostFrame(pData);
    CJMComPtr<IJMData> spResult;
    Util::Misc::MessageBoxExW(spFrame.p(), LoadPluginString(texts.pszContent).GetString(),
                              LoadPluginString(texts.pszTitle).GetString(), kNoticeStyle, spOptions, &spResult);
    if (!spResult) return;
    BOOL bChecked = FALSE;
    spResult->GetBool("bCheckButtonRetVal", &bChecked);
    spSection->SetBool(texts.pszKey, bChecked);
}
