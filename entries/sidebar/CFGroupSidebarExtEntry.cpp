/*
 * Answers the host's questions about one item of a group chat's sidebar and fills that item from
 * the conference service. The host gets the item's listener from GetExtension; GetProperties
 * decides whether the item has a title to show, and GetControl builds the panel from its layout
 * and lets CreateSubCtrl_PMD bring in the session's control. In the other direction a room-record
 * change reaches OnAppInfoUpdate, which refreshes the panel and then tells the sidebar logic.
 * Nothing is cached between calls, so service, session and logic are looked up again whenever they
 * are needed.
 */
#include "entries/sidebar/CFGroupSidebarExtEntry.h"

#include <string>

#include "ConfGlobalInfo.h"
#include "ConfLogic.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "ZKElementHelper.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/KeepConnected.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "zk/ZKElement.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFGroupSidebarExtEntry";
constexpr LPCWSTR kTarget = L"default";
// GetControl puts the layout directory directly in front of this text, so the directory has to end
// with its own separator.
constexpr LPCWSTR kPanelLayout = L"CFSidebar.xml|GroupConfSidebarCtrl";
// Has to match an element name in the panel's layout: without a match CreateSubCtrl_PMD returns
// early and the panel stays without its marquee.
constexpr LPCWSTR kMarqueeContainer = L"CFSidebarExtContainer";
constexpr LPCWSTR kTitleTextId = L"Conference_GroupConf_IndWnd_AIOSidebarTitie";
constexpr LPCWSTR kTabButtonTextId = L"AV_Commession";

// The room-information change the sidebar logic refreshes on.
constexpr LONG kSidebarEventRoomChanged = 1;
// The main panel shows in the chat window.
constexpr INT kUIModeMainPanel = 2;

bool IsPanelItem(REFGUID guidItem) { return guidItem == ITEM_GroupSidebarConfPanel; }
// A null BSTR is a legal empty string, but a wstring_view must not be built from a null pointer,
// hence the test before the comparison.
bool IsDefaultTarget(BSTR bsName) { return bsName != nullptr && std::wstring_view(bsName) == kTarget; }

DWORD UinOf(IJMData* pData) {
    DWORD dwUin = 0;
    if (pData != nullptr) pData->GetDWord("dwUin", &dwUin);
    return dwUin;
}

CJMStringW DecimalText(LONG n) {
    CJMStringW str;
    str.Format(L"%d", n);
    return str;
}

}  // namespace

// The handlers are bound before the two listeners are registered, so a call that comes in right
// after registration already finds its method.
CCFGroupSidebarExtEntry::CCFGroupSidebarExtEntry() {
    m_spElementExt->BindGetProperties(&CCFGroupSidebarExtEntry::GetProperties);
    m_spElementExt->BindGetControl(&CCFGroupSidebarExtEntry::GetControl);
    m_spElementExt->BindOnEvent(&CCFGroupSidebarExtEntry::OnEvent);
    m_spChatFrameListener->BindOnEvent(&CCFGroupSidebarExtEntry::OnChatFrameEvent);
    m_spChatFrameListener->BindOnComfirmCanCloseCF(&CCFGroupSidebarExtEntry::OnComfirmCanCloseCF);
    m_spRoomInfoListener->BindOnAppInfoUpdate(&CCFGroupSidebarExtEntry::OnAppInfoUpdate);
    CoreRegisterExtension(com::IidOf<IYKChatFrameExt>(), nullptr, m_spChatFrameListener->GetUnknown());
    CoreRegisterExtension(com::IidOf<IConfRoomInfoExt>(), nullptr, m_spRoomInfoListener->GetUnknown());
}

// The two registered listeners are unregistered with the same interface id and the same IUnknown
// the constructor used. The element listener was handed out by GetExtension and not registered, so
// its teardown needs no such step.
CCFGroupSidebarExtEntry::~CCFGroupSidebarExtEntry() {
    m_spElementExt.Teardown();
    m_spChatFrameListener.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IYKChatFrameExt>(), p->GetUnknown()); });
    m_spRoomInfoListener.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IConfRoomInfoExt>(), p->GetUnknown()); });
}

HRESULT CCFGroupSidebarExtEntry::GetExtension(REFIID point, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // The out pointer is already null here, so a caller asking for another point does not keep a
    // stale value.
    if (point != EXT_ChatSidebar) return E_NOINTERFACE;
    *out = static_cast<IZKElementExt*>(m_spElementExt.p());
    (*out)->AddRef();
    return S_OK;
}

// A null bag returns before the out parameter is written, so the caller's variable keeps its old
// value; with a bag it receives the type, or the initial -1 if none was read.
BOOL CCFGroupSidebarExtEntry::IsGroupChatFrame(IJMData* pData, int* pnChatFrameType) {
    if (pData == nullptr) return FALSE;
    INT nChatFrameType = -1;
    pData->GetInt("nChatFrameType", &nChatFrameType);
    if (pnChatFrameType != nullptr) *pnChatFrameType = nChatFrameType;
    return nChatFrameType == kChatGroup ? TRUE : FALSE;
}

// --- the panel item --------------------------------------------------------------------------------

BOOL CCFGroupSidebarExtEntry::CheckCanShowPMD(DWORD dwGroupUin) {
    // The answer starts at FALSE and turns TRUE once the group's room record shows a non-zero
    // application type; the session can then only take it back. State 0 with only the user in the
    // room gives FALSE, state 0 with others TRUE, a non-zero state with nUIMode 2 FALSE, and with
    // another mode TRUE.
    BOOL bShow = FALSE;
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfRoomInfo> spRoom;
    if (GetConfService(spService) && spService &&
        SUCCEEDED(spService->FindRoomInfo(dwGroupUin, static_cast<LONG>(kSessionGroup), &spRoom)) && spRoom) {
        DWORD dwAppType = 0;
        BOOL bOnlySelf = FALSE;
        spRoom->get_AppType(&dwAppType);
        spRoom->IsOnlySelfInRoom(&bOnlySelf);
        if (dwAppType != 0) {
            bShow = TRUE;
            CJMComPtr<IConfSession> spSession;
            DWORD dwState = 0;
            // GetSession is used and not CreateSession, so that the question alone does not make a
            // session. If there is no session to ask, the TRUE from the room record stands.
            if (SUCCEEDED(spService->GetSession(dwGroupUin, static_cast<LONG>(kSessionGroup), &spSession)) &&
                spSession && SUCCEEDED(spSession->GetSessionState(&dwState))) {
                tagConfGlobalInfo* pGlobal = nullptr;
                if (dwState == 0 && bOnlySelf) {
                    FOLIO_AVLOG(2, kTag, L"CCFGroupSidebarExtEntry | CheckCanShowPMD 只有自己在房间。 dwUin=%lu",
                                dwGroupUin);
                    bShow = FALSE;
                } else if (dwState != 0 && SUCCEEDED(spSession->GetGlobalInfo(&pGlobal)) && pGlobal != nullptr &&
                           pGlobal->nUIMode == kUIModeMainPanel) {
                    FOLIO_AVLOG(2, kTag, L"CCFGroupSidebarExtEntry | CheckCanShowPMD 大界面状态不展示跑马灯。 dwUin=%lu",
                                dwGroupUin);
                    bShow = FALSE;
                }
            }
        }
    }
    FOLIO_AVLOG(2, kTag, L"CCFGroupSidebarExtEntry | CheckCanShowPMD bShow=%d, dwUin=%lu", bShow, dwGroupUin);
    return bShow;
}

HRESULT CCFGroupSidebarExtEntry::GetProperties(REFGUID guidItem, BSTR bsName, IJMData* pIn, IJMData** ppOut) {
    if (!IsPanelItem(guidItem) || !IsDefaultTarget(bsName) || pIn == nullptr || ppOut == nullptr) return E_INVALIDARG;
    if (!IsGroupChatFrame(pIn)) return S_FALSE;
    // S_FALSE leaves *ppOut untouched, for another kind of chat as well as for a group whose panel
    // may not show now.
    if (!CheckCanShowPMD(UinOf(pIn))) return S_FALSE;
    CJMComPtr<IJMData> spOut = NewItemTitleProperties(LoadPluginString(kTitleTextId).GetString(), FALSE);
    if (!spOut) return E_OUTOFMEMORY;
    spOut->SetBool("bFellowBtn", TRUE);
    *ppOut = spOut.Detach();
    return S_OK;
}

HRESULT CCFGroupSidebarExtEntry::GetControl(REFGUID guidItem, BSTR bsName, IJMData* pIn, IZKElement* pParent,
                                            IZKControl** ppControl) {
    if (!IsPanelItem(guidItem) || !IsDefaultTarget(bsName) || pIn == nullptr || pParent == nullptr ||
        ppControl == nullptr)
        return E_INVALIDARG;
    // CheckCanShowPMD is not asked again here: a panel is built for any group chat the host asks
    // about, and GetProperties is where the item is held back.
    if (!IsGroupChatFrame(pIn)) return S_FALSE;
    const DWORD dwGroupUin = UinOf(pIn);
    const CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir() + kPanelLayout;
    CJMComPtr<IZKControl> spPanel;
    if (FAILED(CreateZKElementByXtml<IZKControl>(strLayout.GetString(), &spPanel, pParent, nullptr)) || !spPanel)
        return E_FAIL;

    CJMComPtr<IJMData> spSize = Util::Data::NewData();
    if (spSize) {
        // The bag carries the size as text, \"192\" and \"399\", while SetSize below takes the
        // same constants as numbers. Both come from kPanelWidth and kPanelHeight, so a change
        // there reaches both.
        spSize->SetString("strMinWidth", DecimalText(kPanelWidth).GetString());
        spSize->SetString("strMinHeight", DecimalText(kPanelHeight).GetString());
        spSize->SetString("strTabButtonText", LoadPluginString(kTabButtonTextId).GetString());
        spSize->SetDWord("dwUin", dwGroupUin);
    }
    spPanel->SetSize(kPanelWidth, kPanelHeight);
    spPanel->SetPropertyBag(spSize);
    // Nothing comes back from this step: offline, or without a session or logic, the host still
    // receives the panel with S_OK, just without a marquee in it.
    CreateSubCtrl_PMD(dwGroupUin, spPanel);
    *ppControl = spPanel.Detach();
    return S_OK;
}

// Walks from service to session to sidebar logic and gives up silently at the first link that
// fails. CreateSession and GetLogic are used because the marquee needs both to be there, unlike in
// OnAppInfoUpdate, which only looks for them.
void CCFGroupSidebarExtEntry::CreateSubCtrl_PMD(DWORD dwGroupUin, IZKControl* pPanel) {
    if (pPanel == nullptr) return;
    // Offline the service has let every session go: a session made now would stay behind it.
    Calyx::CKeepConnected* pKeepConnected = CKeepConnected::GetInstance();
    if (pKeepConnected == nullptr || !pKeepConnected->IsSelfOnline()) return;
    CJMComPtr<IZKElement> spContainer;
    if (!GetElementByName<IZKElement>(pPanel, kMarqueeContainer, &spContainer) || !spContainer) return;
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IUnknown> spLogic;
    if (!GetConfService(spService) || !spService ||
        FAILED(spService->CreateSession(dwGroupUin, static_cast<LONG>(kSessionGroup), &spSession, nullptr)) ||
        !spSession || FAILED(spSession->GetLogic(com::IidOf<IConfSidebarLogic>(), &spLogic)) || !spLogic)
        return;
    CJMComPtr<IConfSidebarLogic> spSidebar = com::QueryTo<IConfSidebarLogic>(spLogic.p());
    if (!spSidebar) return;
    // The container is passed as the parent; this reference serves the log line and is released on
    // return.
    CJMComPtr<IZKControl> spMarquee;
    const HRESULT hr = spSidebar->GetSidebar(spContainer, &spMarquee);
    FOLIO_AVLOG(2, kTag, L"CreateSubCtrl_PMD | dwUin=%lu, pControl=%p, hr=0x%X", dwGroupUin, spMarquee.p(),
                static_cast<DWORD>(hr));
}

HRESULT CCFGroupSidebarExtEntry::OnEvent(REFGUID guidItem, LONG, IJMData*, IJMData* pQuery) {
    if (!IsPanelItem(guidItem) || pQuery == nullptr) return E_INVALIDARG;
    // The panel's events change nothing.
    return IsGroupChatFrame(pQuery) ? S_OK : S_FALSE;
}

// --- the listeners -----------------------------------------------------------------------------------

HRESULT CCFGroupSidebarExtEntry::OnAppInfoUpdate(tagConfSessionID sessionID, IConfRoomInfo*) {
    // The chat type is compared here, while GetSession below takes dwType, the session kind. The
    // two are separate numberings and must not be exchanged.
    if (sessionID.GetChatType() != kChatGroup) return S_FALSE;
    // Refreshed before the session is looked up, so the panel follows the room record even when
    // the method then ends with E_FAIL for want of a session or logic.
    ShowGroupSidebarConfPanel(sessionID.dwUin);
    CJMComPtr<IConfService> spService;
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IUnknown> spLogic;
    if (!GetConfService(spService) || !spService ||
        FAILED(spService->GetSession(sessionID.dwUin, static_cast<LONG>(sessionID.dwType), &spSession)) ||
        !spSession || FAILED(spSession->FindLogic(com::IidOf<IConfSidebarLogic>(), &spLogic)) || !spLogic)
        return E_FAIL;
    CJMComPtr<IConfSidebarLogic> spSidebar = com::QueryTo<IConfSidebarLogic>(spLogic.p());
    if (!spSidebar) return E_FAIL;
    return spSidebar->OnSidebarEvent(kSidebarEventRoomChanged);
}

// Bound in the constructor like the other handlers, but answers E_FAIL to every chat-frame event
// without reading it.
HRESULT CCFGroupSidebarExtEntry::OnChatFrameEvent(DWORD, INT, IJMData*) { return E_FAIL; }

// When bAsk is set, *pbCanClose stays as the caller left it; otherwise it becomes TRUE. A null bag
// counts as no group chat and gives S_FALSE.
HRESULT CCFGroupSidebarExtEntry::OnComfirmCanCloseCF(DWORD, IJMData* pData, BOOL bAsk, BOOL* pbCanClose) {
    if (!IsGroupChatFrame(pData)) return S_FALSE;
    if (!bAsk && pbCanClose != nullptr) *pbCanClose = TRUE;
    return S_OK;
}
