#include "entries/buddy/CFBuddySidebarExtEntry.h"

#include "ConfSessionID.h"
#include "IConfBuddyEntry.h"
#include "IConfMsgRouteMgr.h"
#include "ZKElementHelper.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"
#include "tiller/ChatSession.h"
#include "vovido/MessageBox.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFBuddySidebarExtEntry";

FOLIO_DEFINE_GUID(kSidebarPoint, "{8FE711E1-796A-46CB-B734-F31F962369BB}");
FOLIO_DEFINE_GUID(kInvitePanelItem, "{76AD4523-CE6E-46DD-8C4F-404771495440}");

constexpr LPCWSTR kTarget = L"default";
constexpr LPCWSTR kLayout = L"CFSidebar.xml|BeInvitedCtrl";
constexpr LPCWSTR kIdTitle = L"Conference_Buddy_InviteSidebarTitie";
constexpr LPCWSTR kIdTabButton = L"AV_Commession";
constexpr LPCWSTR kIdCloseText = L"Conference_MsgBox_CloseConf";
constexpr LPCWSTR kIdCloseTitle = L"Conference_Tips_InfoTitle";

constexpr LONG kPanelWidth = 192;
constexpr LONG kPanelHeight = 399;
constexpr INT kChatFrameClosed = 16;
constexpr int kContactStatusOwn = 1;
constexpr HRESULT kStartRefused = static_cast<HRESULT>(0x81000001);
constexpr UINT kCloseBoxStyle = MB_OKCANCEL | MB_ICONINFORMATION;

using Calyx::ConfMsgRoute::IET_EndInvite;
using Calyx::ConfMsgRoute::IET_GetSidebarState;
using Calyx::ConfMsgRoute::IET_StartInvite;
constexpr int kInviteEvtRefresh = 3;

bool IsOurItem(REFGUID item, BSTR target) {
    return item == kInvitePanelItem && target != nullptr && std::wstring_view(target) == kTarget;
}

INT ChatFrameTypeOf(IJMData* pData) {
    INT nType = -1;
    if (pData != nullptr) pData->GetInt("nChatFrameType", &nType);
    return nType;
}

DWORD UinOf(IJMData* pData) {
    DWORD dwUin = 0;
    if (pData != nullptr) pData->GetDWord("dwUin", &dwUin);
    return dwUin;
}

}  // namespace

CCFBuddySidebarExtEntry::CCFBuddySidebarExtEntry() {
    if (m_spElementExt) {
        m_spElementExt->BindGetProperties(&CCFBuddySidebarExtEntry::GetProperties);
        m_spElementExt->BindGetControl(&CCFBuddySidebarExtEntry::GetControl);
        m_spElementExt->BindOnEvent(&CCFBuddySidebarExtEntry::OnItemEvent);
    }
    if (m_spContactStatusExt) {
        m_spContactStatusExt->BindOnContactIMStatusEvt(&CCFBuddySidebarExtEntry::OnContactIMStatusEvt);
        CoreRegisterExtension(com::IidOf<IJMContactIMStatusEvtExt>(), nullptr, m_spContactStatusExt->GetUnknown());
    }
    if (m_spInviteExt) m_spInviteExt->BindOnInviteEvt(&CCFBuddySidebarExtEntry::OnInviteEvt);
    if (m_spChatFrameExt) {
        m_spChatFrameExt->BindOnEvent(&CCFBuddySidebarExtEntry::OnChatFrameEvent);
        m_spChatFrameExt->BindOnComfirmCanCloseCF(&CCFBuddySidebarExtEntry::OnComfirmCanCloseCF);
        CoreRegisterExtension(com::IidOf<IYKChatFrameExt>(), nullptr, m_spChatFrameExt->GetUnknown());
    }
}

CCFBuddySidebarExtEntry::~CCFBuddySidebarExtEntry() {
    m_spElementExt.Teardown();
    m_spInviteExt.Teardown();
    m_spContactStatusExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IJMContactIMStatusEvtExt>(), p->GetUnknown()); });
    m_spChatFrameExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<IYKChatFrameExt>(), p->GetUnknown()); });
    m_listenerHelper.RemoveAllListeners();
    m_invites.clear();
}

HRESULT CCFBuddySidebarExtEntry::GetExtension(REFIID point, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (point == kSidebarPoint && m_spElementExt)
        *out = m_spElementExt->GetUnknown();
    else if (point == com::IidOf<IConfMsgRouteExt>() && m_spInviteExt)
        *out = m_spInviteExt->GetUnknown();
    if (*out == nullptr) return E_NOINTERFACE;
    (*out)->AddRef();
    return S_OK;
}

// --- invitations ------------------------------------------------------------------------------

HRESULT CCFBuddySidebarExtEntry::OnInviteEvt(DWORD dwUin, int nChatType, int eEvt, IJMData* pData) {
    if (dwUin == 0 || nChatType != kChatBuddy) return S_FALSE;
    switch (eEvt) {
        case IET_StartInvite: {
            m_invites[dwUin] = pData;
            if (pData != nullptr) {
                BOOL bNeedAutoJoin = FALSE;
                pData->GetBool("bNeedAutoJoin", &bNeedAutoJoin);
                FOLIO_AVLOG(2, kTag, L"ConfMsgRouteEvt_OnInviteEvt::bNeedAutoJoin[%d]", bNeedAutoJoin);
                // Joined by itself: no panel to answer.
                if (bNeedAutoJoin) break;
            }
            if (Util::ChatSession::IsChatSessionOpen(dwUin, kChatBuddy)) ShowBuddySidebarInvitePanel(dwUin);
            break;
        }
        case IET_EndInvite: RemoveInvite(dwUin); break;
        case kInviteEvtRefresh: ShowBuddySidebarInvitePanel(dwUin); break;
        case IET_GetSidebarState:
            if (pData != nullptr) pData->SetBool("bHasInvite", HasInvite(dwUin));
            break;
        default: break;
    }
    return S_OK;
}

void CCFBuddySidebarExtEntry::RemoveInvite(DWORD dwUin) {
    auto it = m_invites.find(dwUin);
    if (it == m_invites.end()) return;
    m_invites.erase(it);
    if (Util::ChatSession::IsChatSessionOpen(dwUin, kChatBuddy)) ShowBuddySidebarInvitePanel(dwUin);
}

void CCFBuddySidebarExtEntry::EndInvite(DWORD dwUin) {
    CJMComPtr<IConfMsgRouteMgr> spRouteMgr;
    if (Util::Core::GetComponent(&spRouteMgr) && spRouteMgr) spRouteMgr->EndMsgRoute(dwUin, kChatBuddy, TRUE, TRUE, TRUE);
    ShowBuddySidebarInvitePanel(dwUin);
}

// --- the sidebar item ---------------------------------------------------------------------------

HRESULT CCFBuddySidebarExtEntry::GetProperties(REFGUID item, BSTR target, IJMData* pData, IJMData** ppProperties) {
    if (!IsOurItem(item, target) || pData == nullptr || ppProperties == nullptr) return E_INVALIDARG;
    if (ChatFrameTypeOf(pData) != kChatBuddy || !HasInvite(UinOf(pData))) return S_FALSE;
    CJMComPtr<IJMData> spProperties = NewItemTitleProperties(LoadPluginString(kIdTitle).GetString(), FALSE);
    if (!spProperties) return E_OUTOFMEMORY;
    *ppProperties = spProperties.Detach();
    return S_OK;
}

HRESULT CCFBuddySidebarExtEntry::GetControl(REFGUID item, BSTR target, IJMData* pData, IZKElement* pParent,
                                            IZKControl** ppControl) {
    if (!IsOurItem(item, target) || pData == nullptr || pParent == nullptr || ppControl == nullptr)
        return E_INVALIDARG;
    if (ChatFrameTypeOf(pData) != kChatBuddy) return S_FALSE;
    const DWORD dwUin = UinOf(pData);
    const CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir() + kLayout;
    CJMComPtr<IZKControl> spPanel;
    if (FAILED(CreateZKElementByXtml(strLayout.GetString(), &spPanel, pParent, nullptr)) || !spPanel) return E_FAIL;

    CJMComPtr<IJMData> spPanelBag = Util::Data::NewData();
    if (spPanelBag) {
        CJMStringW strNumber;
        strNumber.Format(L"%d", kPanelWidth);
        spPanelBag->SetString("strMinWidth", strNumber.GetString());
        strNumber.Format(L"%d", kPanelHeight);
        spPanelBag->SetString("strMinHeight", strNumber.GetString());
        spPanelBag->SetString("strTabButtonText", LoadPluginString(kIdTabButton).GetString());
        spPanelBag->SetDWord("dwUin", dwUin);
    }
    spPanel->SetSize(kPanelWidth, kPanelHeight);
    spPanel->SetPropertyBag(spPanelBag);

    CJMComPtr<IZKButton> spAccept, spRefuse;
    if (GetElementByName<IZKButton>(spPanel, L"accept", &spAccept) && spAccept) {
        SetElementDWordProp(spAccept, "dwUin", dwUin);
        m_listenerHelper.AddEventListener(spAccept, ZKEvent_Click, &CCFBuddySidebarExtEntry::OnAcceptClick);
    }
    if (GetElementByName<IZKButton>(spPanel, L"refuse", &spRefuse) && spRefuse) {
        SetElementDWordProp(spRefuse, "dwUin", dwUin);
        m_listenerHelper.AddEventListener(spRefuse, ZKEvent_Click, &CCFBuddySidebarExtEntry::OnRefuseClick);
    }

    CJMComPtr<ImageElement> spLogo;
    CJMComPtr<StaticElement> spBrief;
    GetElementByName<ImageElement>(spPanel, L"imageLogo", &spLogo);
    GetElementByName<StaticElement>(spPanel, L"staticBrief", &spBrief);
    auto it = m_invites.find(dwUin);
    DWORD dwStartType = 0, dwShareType = 0;
    if (it != m_invites.end() && it->second && SUCCEEDED(it->second->GetDWord("dwStartType", &dwStartType)) &&
        SUCCEEDED(it->second->GetDWord("dwShareType", &dwShareType))) {
        CJMStringW strBrief, strIcon;
        ConfUtil::GetInviteTipInfo(tagConfSessionID(dwUin, kSessionBuddy), dwStartType, dwShareType,
                                   ConfUtil::InviteTip_Sidebar, strBrief, strIcon);
        if (spLogo) spLogo->SetImage(strIcon.GetString());
        if (spBrief) spBrief->SetText(strBrief.GetString());
    }
    *ppControl = spPanel.Detach();
    return S_OK;
}

HRESULT CCFBuddySidebarExtEntry::OnItemEvent(REFGUID item, LONG, IJMData*, IJMData* pQuery) {
    if (item != kInvitePanelItem || pQuery == nullptr) return E_INVALIDARG;
    if (ChatFrameTypeOf(pQuery) != kChatBuddy) return S_FALSE;
    return S_OK;
}

// --- the buttons ---------------------------------------------------------------------------------

DWORD CCFBuddySidebarExtEntry::ClickedUin(IZKElement* pElement, IJMData*) {
    CJMComPtr<IZKButton> spButton = com::QueryTo<IZKButton>(pElement);
    if (!spButton) return 0;
    DWORD dwUin = 0;
    GetElementDWordProp(spButton, "dwUin", &dwUin);
    return dwUin;
}

HRESULT CCFBuddySidebarExtEntry::OnAcceptClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam) {
    const DWORD dwUin = dwEventId != 0 ? ClickedUin(pElement, pParam) : 0;
    if (dwUin == 0) return S_OK;
    CJMComPtr<IConfBuddyEntry> spEntry;
    if (!Util::Core::GetService(&spEntry) || !spEntry) return S_OK;
    // The entry's start may run host code: the entry stays until the click is handled.
    const CJMComPtr<ICFBuddySidebarExtEntry> spSelf(this);
    const HRESULT hr = spEntry->AcceptBuddyConf(dwUin);
    // A refused start keeps the invitation and its panel, for a second try.
    if (hr == kStartRefused) return S_OK;
    EndInvite(dwUin);
    RemoveInvite(dwUin);
    return S_OK;
}

HRESULT CCFBuddySidebarExtEntry::OnRefuseClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam) {
    const DWORD dwUin = dwEventId != 0 ? ClickedUin(pElement, pParam) : 0;
    if (dwUin == 0) return S_OK;
    CJMComPtr<IConfMsgRouteMgr> spRouteMgr;
    if (!Util::Core::GetComponent(&spRouteMgr) || !spRouteMgr) return S_OK;
    const CJMComPtr<ICFBuddySidebarExtEntry> spSelf(this);
    spRouteMgr->IgnoreInvite(dwUin, kChatBuddy);
    EndInvite(dwUin);
    RemoveInvite(dwUin);
    return S_OK;
}

// --- the chat window --------------------------------------------------------------------------------

HRESULT CCFBuddySidebarExtEntry::OnChatFrameEvent(DWORD dwUin, INT nEvent, IJMData*) {
    if (nEvent == kChatFrameClosed) RemoveInvite(dwUin);
    return E_FAIL;
}

HRESULT CCFBuddySidebarExtEntry::OnComfirmCanCloseCF(DWORD dwUin, IJMData* pData, BOOL bAsk, BOOL* pbCanClose) {
    INT nChatType = -1;
    if (pData != nullptr) pData->GetInt("nChatType", &nChatType);
    if (nChatType != kChatBuddy || !HasInvite(dwUin) || pbCanClose == nullptr) return S_OK;
    if (!bAsk) {
        *pbCanClose = FALSE;
        return S_OK;
    }
    // The box runs host code: the entry stays until it is answered.
    const CJMComPtr<ICFBuddySidebarExtEntry> spSelf(this);
    CJMComPtr<IZKWin> spWin;
    ConfUtil::GetChatFrameWin(dwUin, kChatBuddy, &spWin);
    const INT nRet = Util::Misc::MessageBoxW(spWin, LoadPluginString(kIdCloseText).GetString(),
                                             LoadPluginString(kIdCloseTitle).GetString(), kCloseBoxStyle);
    *pbCanClose = nRet == IDOK ? TRUE : FALSE;
    return S_OK;
}

HRESULT CCFBuddySidebarExtEntry::OnContactIMStatusEvt(int nType, DWORD dwUin, IJMData*) {
    if (nType == kContactStatusOwn && dwUin == Util::Contact::GetSelfUin())
        UpdateBuddyConfToolbarItems(Util::Contact::GetSelfUin());
    return S_OK;
}
