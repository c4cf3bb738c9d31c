/*
 * Puts the conference entries on the buddy and discussion chat toolbars, lets the user pick a
 * document, screen or whiteboard share, and turns the pick into an action for the owner. The popup
 * menu and the choose window use the same element names and store the chat's uin in each element's
 * bag, so OnChoice serves both. A document or whiteboard choice goes to the owner from there,
 * while a screen choice first passes through the chooser service and comes back in OnChooseEvent.
 * The session type must be set before use, because session lookups, query keys and the buddy-only
 * rules depend on it. Once the owner pointer is cleared, choices still arrive but end in
 * CallOwner.
 */
#include "entries/toolbar/AIOToolbarConfDropMenu.h"

#include <vector>

#include "ConfChatToolbar.h"
#include "ConfLogic.h"
#include "ConfWindowCtrl.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtil.h"
#include "base/ConfUtilFiles.h"
#include "base/ConfUtilSystem.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "base/ZKHelpers.h"
#include "calyx/ChatTip.h"
#include "calyx/VideoUtil.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactState.h"
#include "keelson/ContactUtil.h"
#include "keelson/DataReport.h"
#include "tiller/ChatSession.h"
#include "zk/MenuExtFiller.h"
#include "zk/PopupMenu.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx";
// The account that stands for the user's own devices.
constexpr DWORD kDeviceUin = 8888;

// The auto-refuse switches that hide the items.
constexpr DWORD kRefuseAudio1 = 5;
constexpr DWORD kRefuseAudio2 = 6;
constexpr DWORD kRefuseAll = 7;
// Value-added flags of a buddy that hide the items.
constexpr DWORD kVASFlag57 = 57;
constexpr DWORD kVASFlag58 = 58;

// The chat-toolbar item events that act.
constexpr LONG kItemEvent0 = 0;
constexpr LONG kItemEvent1 = 1;
constexpr LONG kItemEvent3 = 3;

// These names join three places: the popup gives them to its items, the choose window finds its
// buttons by them, and OnChoice compares the clicked element's name with them. A name changed here
// must change in the window's layout too, or the lookup finds no button.
constexpr LPCWSTR kBtnShareDoc = L"ShareDocBtn";
constexpr LPCWSTR kBtnShareScreen = L"ShareScreenBtn";
constexpr LPCWSTR kBtnShareWBoard = L"ShareWBoardBtn";
// HostUinBag writes the uin under this key; OnChoice reads it back from the clicked element and
// OnChooseEvent from the chooser's data.
constexpr const char* kKeyHostUin = "uHostUin";
// Appended to the layout directory with no separator added, so the directory string has to bring
// its own.
constexpr LPCWSTR kChooseWinLayout = L"ConfShareScreen.xml|Win_ShareChoose";

constexpr LPCWSTR kBoxTitle = L"AV_Frame_Tip";
constexpr UINT kBoxInfo = MB_ICONINFORMATION;
constexpr UINT kBoxOkCancel = MB_ICONINFORMATION | MB_OKCANCEL;
constexpr INT kTipStyle = 2;
constexpr INT kLowQualityTipMs = 3000;
constexpr INT kSelfShareTipMs = 5000;

// The processor rating the weak-machine check asks for.
constexpr int kRateWidth = 320;
constexpr int kRateHeight = 240;
// From this many views on, no further share can get its right.
constexpr DWORD kMaxVideoViews = 16;
// The choose window opens this far below its button.
constexpr LONG kChooseWinGap = 4;

constexpr DWORD kReportShareScreenChosen = 0x800A4B6;
constexpr DWORD kReportChannel = 3;

// The audio menu's host objects, the menu interface they need and the id they are given.
constexpr const GUID& CLSID_AudioMenuObject1 = CLSID_MenuExtFiller;
FOLIO_DEFINE_GUID(CLSID_AudioMenuObject2, "{1C32A23B-6DC4-41C5-958D-BA1F75E7ABE9}");
FOLIO_DEFINE_GUID(IID_AudioMenu, "{B8823205-8277-432E-A8EC-32AFBF58B5C4}");

// Makes a new bag on each call, so elements never share one. The result is null when no data
// object can be made.
CJMComPtr<IJMData> HostUinBag(DWORD dwUin) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetDWord(kKeyHostUin, dwUin);
    return spBag;
}

// The lookup's own result is dropped; callers test the pointer instead.
CJMComPtr<IZKElement> ElementNamed(IZKElement* pRoot, LPCWSTR pszName) {
    CJMComPtr<IZKElement> spElement;
    GetElementByName<IZKElement>(pRoot, pszName, &spElement);
    return spElement;
}

// Resets the pointer when the lookup fails, so a null test is all a caller needs.
CJMComPtr<IConfSession> SessionOf(const tagConfSessionID& sessionID) {
    CJMComPtr<IConfSession> spSession;
    if (!ConfUtil::GetSession(sessionID.dwUin, sessionID.dwType, &spSession)) spSession = nullptr;
    return spSession;
}

template <class I>
CJMComPtr<I> FoundLogic(const tagConfSessionID& sessionID) {
    CJMComPtr<IConfSession> spSession = SessionOf(sessionID);
    CJMComPtr<IUnknown> spLogic;
    if (!spSession || FAILED(spSession->FindLogic(com::IidOf<I>(), &spLogic)) || !spLogic) return nullptr;
    return com::QueryTo<I>(spLogic.p());
}

// Part nIndex of the session's main panel as I; null without a session, panel or part.
template <class I>
CJMComPtr<I> MainPanelPart(const tagConfSessionID& sessionID, INT nIndex) {
    CJMComPtr<IConfMainPanelLogic> spPanelLogic = FoundLogic<IConfMainPanelLogic>(sessionID);
    CJMComPtr<IJMCFMainWinCtrl> spPanel;
    if (!spPanelLogic || FAILED(spPanelLogic->GetMainPanel(&spPanel))) return nullptr;
    return GetPanelPart<I>(spPanel, nIndex);
}

}  // namespace

// The caller owns the returned menu. The menu keeps pOwner as a bare pointer, so the owner must
// outlive it or call Uninit first.
std::unique_ptr<IConfDropMenu> CreateConfDropMenu(VOnClickConfDropMenu* pOwner) {
    return std::make_unique<CAIOToolbarConfDropMenu>(pOwner);
}

CAIOToolbarConfDropMenu::CAIOToolbarConfDropMenu(VOnClickConfDropMenu* pOwner) : m_pOwner(pOwner) {
    if (m_spChooseSink) m_spChooseSink->BindOnChooseEvent(&CAIOToolbarConfDropMenu::OnChooseEvent);
    if (m_spElementExt) {
        // The toolbar reaches this object only through the extension object that GetExtension
        // gives out; these two bindings lead its property queries and item events to the private
        // methods.
        m_spElementExt->BindGetProperties(&CAIOToolbarConfDropMenu::GetProperties);
        m_spElementExt->BindOnEvent(&CAIOToolbarConfDropMenu::OnItemEvent);
    }
    // Asked once here and kept, because ShareDoc passes these kinds to StartDiscConf whenever it
    // has to obtain a file path itself.
    ConfUtil::DocComm::GetPptSupportType(&m_dwPptKinds);
    if (m_spRestartSink) {
        // The handler is bound before the sink is registered, so it is in place by the time a
        // restart request can come in.
        m_spRestartSink->BindReStartScreenShare(&CAIOToolbarConfDropMenu::ReStartScreenShare);
        CoreRegisterExtension(com::IidOf<IReStartScreenShareSink>(), nullptr, m_spRestartSink->GetUnknown());
    }
}

CAIOToolbarConfDropMenu::~CAIOToolbarConfDropMenu() {
    // Cleared first, so that a callback arriving during the rest of the teardown finds no owner to
    // call.
    m_pOwner = nullptr;
    m_listenerHelper.RemoveAllListeners();
    m_spElementExt.Teardown();
    // Undoes the constructor's registration with the same interface id and the same IUnknown, so
    // the extension point does not keep a sink whose target is gone.
    m_spRestartSink.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IReStartScreenShareSink>(), p->GetUnknown()); });
    m_spChooseSink.Teardown();
    CloseChooseWin();
    // The pointer is moved out before Close, so the member is already empty if closing leads back
    // into this object.
    if (CJMComPtr<IJMMessageBox> spBox = std::move(m_spConflictBox)) spBox->Close();
}

// Both chat toolbars get the same extension object. On success the caller receives a reference of
// its own and has to release it; on failure the out pointer is null.
BOOL CAIOToolbarConfDropMenu::GetExtension(REFIID point, IUnknown** ppListener) {
    if (ppListener == nullptr) return FALSE;
    *ppListener = nullptr;
    if (!(point == EXT_BuddyChatToolbar) && !(point == EXT_DiscussChatToolbar)) return FALSE;
    if (!m_spElementExt) return FALSE;
    *ppListener = m_spElementExt->GetUnknown();
    (*ppListener)->AddRef();
    return TRUE;
}

// Cuts the tie to the owner while the object lives on: the sinks stay bound and an open choose
// window stays open. Closing the conflict box ends the wait in CheckShareConflict, and a share
// that goes on from there stops in CallOwner with S_FALSE.
void CAIOToolbarConfDropMenu::Uninit() {
    m_pOwner = nullptr;
    if (CJMComPtr<IJMMessageBox> spBox = std::move(m_spConflictBox)) spBox->Close();
}

// Gives -1 for a session type that is neither buddy nor discussion; the tips pass this value on as
// their chat type.
INT CAIOToolbarConfDropMenu::ChatType() const {
    return m_dwSessionType == kSessionDiscuss || m_dwSessionType == kSessionBuddy
               ? ConfSessionKindToChatType(m_dwSessionType)
               : -1;
}

// --- checks -------------------------------------------------------------------------------

BOOL CAIOToolbarConfDropMenu::CheckForLowQualityPC(DWORD dwUin, HWND hWnd) {
    const int nCPULevel = Util::Video::GetCPULevel(kRateWidth, kRateHeight);
    FOLIO_AVLOG(2, kTag, L"CAIOToolbarConfDropMenu::CheckForLowQualityPC | nCPULevel=%d", nCPULevel);
    // A rating equal to the minimum passes; only a lower one is refused.
    if (nCPULevel >= ConfUtil::kMinShareCPULevel) return TRUE;
    const CJMStringW strText = LoadPluginString(L"Conference_LowQualityPC_ErrorText");
    // With a nonzero main panel state the refusal is a message box on hWnd; otherwise it is
    // written as a tip into the chat.
    if (QueryMainPanelLogicState(dwUin, m_dwSessionType) != 0) {
        Util::Misc::MessageBoxByHwnd(hWnd, strText.GetString(), LoadPluginString(kBoxTitle).GetString(), kBoxInfo);
    } else {
        Util::Calyx::WriteBlueTipEx(dwUin, ChatType(), strText.GetString(), kTipStyle, kLowQualityTipMs, L"",
                                    GUID_NULL, 1);
    }
    return FALSE;
}

// A missing session, a missing logic and a failed query all read as kShareTypeNone. A chat with no
// conference therefore raises no conflict, and its screen item stays enabled.
ULONGLONG CAIOToolbarConfDropMenu::QueryShareState(DWORD dwUin) const {
    CJMComPtr<IConfToolbarMgrLogic> spLogic = FoundLogic<IConfToolbarMgrLogic>(SessionID(dwUin));
    ULONGLONG ullState = kShareTypeNone;
    if (!spLogic || FAILED(spLogic->GetShareState(&ullState))) return kShareTypeNone;
    return ullState;
}

// TRUE means the new share may go on. For a known running share the user is asked, and OK only
// gives permission: nothing is stopped here.
BOOL CAIOToolbarConfDropMenu::CheckShareConflict(HWND hWnd, DWORD dwUin) {
    const ULONGLONG ullState = QueryShareState(dwUin);
    if (ullState == kShareTypeNone) return TRUE;
    LPCWSTR pszTextId = ullState == kShareTypeDocument     ? L"Conference_ErrorTips_NowSharingDoc"
                        : ullState == kShareTypeScreen     ? L"Conference_ErrorTips_ScreenToDoc"
                        : ullState == kShareTypeWhiteboard ? L"Conference_ErrorTips_SWBoardToDoc"
                                                           : nullptr;
    // A state other than the three named ones has no text to ask with, so the share is refused
    // without a box.
    if (pszTextId == nullptr) return FALSE;
    if (CJMComPtr<IJMMessageBox> spOld = std::move(m_spConflictBox)) spOld->Close();
    // The box is held while it is open, so that Uninit or a newer box can close it; once it
    // has closed, the member holds nothing (a newer box has closed and let go before it).
    const INT nAnswer = Util::Misc::MessageBoxByHwnd(hWnd, &m_spConflictBox, LoadPluginString(pszTextId).GetString(),
                                                     LoadPluginString(kBoxTitle).GetString(), kBoxOkCancel);
    m_spConflictBox = nullptr;
    // Any answer but OK counts as a refusal.
    return nAnswer == IDOK ? TRUE : FALSE;
}

// On FALSE the count is left untouched, so callers start it at 0 and must look at the result
// before trusting the number.
BOOL CAIOToolbarConfDropMenu::GetVideoCount(DWORD dwUin, DWORD* pdwCount) const {
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = MainPanelPart<ICFVideoLayoutCtrl>(SessionID(dwUin), kPanelPartVideoLayout);
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    if (!spLayout || FAILED(spLayout->GetVideoCtrlList(&views))) return FALSE;
    *pdwCount = static_cast<DWORD>(views.size());
    return TRUE;
}

BOOL CAIOToolbarConfDropMenu::RefuseShareToSelf(DWORD dwUin) {
    // TRUE here means refused, the opposite sense of the two checks above. In a discussion the
    // number names the discussion, not a person, so it is not compared with the own account.
    if (m_dwSessionType != kSessionBuddy || (dwUin != Util::Contact::GetSelfUin() && dwUin != kDeviceUin)) return FALSE;
    Util::Calyx::WriteBlueTipEx(dwUin, ChatType(), LoadPluginString(L"Conference_ErrorTips_CanNotShareToSelf").GetString(),
                                kTipStyle, kSelfShareTipMs, L"", GUID_NULL, 1);
    return TRUE;
}

// The owner fills the table through GetReportIds; a row left null sends nothing.
void CAIOToolbarConfDropMenu::SendReportRow(EDropMenuReport row) const {
    if (m_reportIds[row] != nullptr) Util::Core::SendReport(m_reportIds[row]);
}

// S_FALSE tells that no owner was there to take the action; otherwise the owner's own result is
// passed back.
HRESULT CAIOToolbarConfDropMenu::CallOwner(DWORD dwUin, INT nAction, IJMData* pData) {
    if (m_pOwner == nullptr) return S_FALSE;
    return m_pOwner->OnConfActionSelect(dwUin, nAction, pData);
}

// --- the shares ---------------------------------------------------------------------------

HRESULT CAIOToolbarConfDropMenu::ShareDoc(DWORD dwUin, IJMData* pData) {
    const HWND hWnd = GetConfParentWindow(dwUin, m_dwSessionType, nullptr);
    // The machine check comes first, so a user whose machine is too weak is not asked about a
    // running share.
    if (!CheckForLowQualityPC(dwUin, hWnd) || !CheckShareConflict(hWnd, dwUin)) return S_FALSE;
    CJMComPtr<IJMData> spData(pData);
    // Data handed in by the caller goes to the owner unchanged. Without it, StartDiscConf has to
    // supply a path, and when it returns FALSE the share ends quietly with S_FALSE.
    if (!spData) {
        CJMStringW strPath;
        if (!ConfUtil::StartDiscConf(SessionID(dwUin), hWnd, m_dwPptKinds, &strPath)) return S_FALSE;
        spData = Util::Data::NewData();
        if (!spData) return E_OUTOFMEMORY;
        spData->SetString("strFilePath", strPath.GetString());
    }
    return CallOwner(dwUin, kConfActionShareDoc, spData);
}

// Only starts the chooser; the owner is called later, from OnChooseEvent. The result tells how the
// start went, not whether anything is shared.
HRESULT CAIOToolbarConfDropMenu::ShareScreen(DWORD dwUin) {
    const HWND hWnd = GetConfParentWindow(dwUin, m_dwSessionType, nullptr);
    if (!CheckForLowQualityPC(dwUin, hWnd)) return S_FALSE;
    CJMComPtr<ICFChooseWindowMgr> spChooser;
    if (!Util::Core::GetService(&spChooser) || !spChooser || !m_spChooseSink) return E_FAIL;
    // The uin travels in the bag because the sink's callback has no parameter for it.
    return spChooser->Start(kShareModeMonitor, hWnd, HostUinBag(dwUin), m_spChooseSink.p());
}

HRESULT CAIOToolbarConfDropMenu::OnChooseEvent(INT nFlag, IJMData* pData) {
    if (nFlag != kChooseEventChosen) return S_OK;
    DWORD dwShareMode = 0;
    DWORD hMonitor = 0;
    if (pData == nullptr || FAILED(pData->GetDWord("eShareMode", &dwShareMode))) return E_FAIL;
    // A choice in another mode is accepted but not acted on, since the action sent below describes
    // a monitor.
    if (dwShareMode != static_cast<DWORD>(kShareModeMonitor)) return S_OK;
    if (FAILED(pData->GetDWord("hChooseMonitor", &hMonitor))) return E_FAIL;
    // The owner gets a new bag with just the mode and the monitor; the uin goes to it as a
    // separate argument.
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return E_OUTOFMEMORY;
    spBag->SetDWord("eShareMode", static_cast<DWORD>(kShareModeMonitor));
    spBag->SetDWord("hChooseMonitor", hMonitor);
    DWORD dwUin = 0;
    pData->GetDWord(kKeyHostUin, &dwUin);
    CallOwner(dwUin, kConfActionShareScreen, spBag);
    return S_OK;
}

// The restart request carries no uin, so the one from the latest choice is used; it is 0 until
// OnChoice has run.
HRESULT CAIOToolbarConfDropMenu::ReStartScreenShare() { return ShareScreen(m_dwLastUin); }

// --- the chat-toolbar items ---------------------------------------------------------------

HRESULT CAIOToolbarConfDropMenu::GetProperties(REFGUID guidItem, BSTR, IJMData* pQuery, IJMData** ppProps) {
    if (ppProps == nullptr) return E_POINTER;
    *ppProps = nullptr;
    const bool bAudioItem = guidItem == ITEM_DiscussConfToolbar1;
    const bool bShareItem = guidItem == ITEM_BuddyConfToolbar1 || guidItem == ITEM_DiscussConfToolbar3;
    // Either audio switch hides the audio item, and kRefuseAll is not asked for it. All other
    // items depend on kRefuseAll alone. An item hidden by a switch returns S_FALSE, one hidden by
    // the chat's kind or contact returns E_FAIL.
    if (bAudioItem) {
        if (QueryAutoRefuseSetting(kRefuseAudio1) != 0 || QueryAutoRefuseSetting(kRefuseAudio2) != 0) return S_FALSE;
    } else if (QueryAutoRefuseSetting(kRefuseAll) != 0) {
        return S_FALSE;
    }

    DWORD dwUin = 0;
    if (pQuery != nullptr) pQuery->GetDWord(m_dwSessionType == kSessionDiscuss ? "dwDiscussUin" : "dwUin", &dwUin);
    // A discussion shows its items without further tests. A buddy chat needs a contact in the
    // buddy list that has neither flag and is no Wistra user.
    const bool bShown =
        m_dwSessionType == kSessionDiscuss ||
        (m_dwSessionType == kSessionBuddy && Util::Contact::IsBuddy(dwUin) &&
         !Util::Contact::IsVASFlagValid(dwUin, kVASFlag58) && !Util::Contact::IsVASFlagValid(dwUin, kVASFlag57) &&
         !Util::Misc::Wistra::IsWistraUser(dwUin));
    if (!bShown) return E_FAIL;

    CJMComPtr<IJMData> spProps = Util::Data::NewData();
    if (!spProps) return E_OUTOFMEMORY;
    BOOL bEnable = TRUE;
    CJMStringW strText;
    LPCWSTR pszConfig = L"";
    if (bAudioItem) {
        strText = LoadPluginString(L"Conference_TopToolbar_Text_MultiAudio3");
        pszConfig = L"com.carvelo.calyx:ToolbarAudio";
    } else if (bShareItem) {
        strText = LoadPluginString(L"Conference_TopToolbar_Conferfence");
        pszConfig = L"com.carvelo.calyx:ToolbarScreenShare";
        // Only the buddy share item can be greyed out: with an invite pending or a call under way
        // it stays visible but disabled. The discussion items stay enabled.
        if (guidItem == ITEM_BuddyConfToolbar1 && (HasPendingInvite(dwUin, kSessionBuddy) || IsBuddyAVBusy(dwUin)))
            bEnable = FALSE;
    }
    spProps->SetBool("enable", bEnable);
    spProps->SetString("text", strText.GetString());
    spProps->SetString("toolTip", strText.GetString());
    // An item of neither kind still gets its properties, enabled and with empty text, but no
    // config key.
    if (bAudioItem || bShareItem) spProps->SetString("config", pszConfig);
    *ppProps = spProps.Detach();
    return S_OK;
}

HRESULT CAIOToolbarConfDropMenu::OnItemEvent(REFGUID guidItem, LONG nEvent, IJMData* pData, IJMData* pQuery) {
    if (pQuery == nullptr || pData == nullptr) return E_INVALIDARG;
    // Other events are acknowledged with S_OK and otherwise ignored.
    if (nEvent != kItemEvent0 && nEvent != kItemEvent1 && nEvent != kItemEvent3) return S_OK;
    DWORD dwUin = 0;
    pQuery->GetDWord(m_dwSessionType == kSessionDiscuss ? "dwDiscussUin" : "dwUin", &dwUin);
    CJMComPtr<IUnknown> spSource;
    // The source frame is optional; both popup methods accept a null one.
    if (FAILED(pData->GetPtr("pSourceFrame", &spSource))) spSource = nullptr;
    CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(spSource.p());
    if (guidItem == ITEM_BuddyConfToolbar1 || guidItem == ITEM_DiscussConfToolbar3) {
        // Reported before the popup opens, so the click counts even when the menu is then refused.
        SendReportRow(kDropMenuReportShareItem);
        PopupShareMenu(spFrame, dwUin);
    } else if (guidItem == ITEM_DiscussConfToolbar1) {
        SendReportRow(kDropMenuReportAudioItem);
        PopupAudioMenu(spFrame, dwUin);
    }
    return S_OK;
}

HRESULT CAIOToolbarConfDropMenu::PopupShareMenu(IZKFrame* pSourceFrame, DWORD dwUin) {
    if (RefuseShareToSelf(dwUin)) return E_FAIL;
    CJMComPtr<PopupMenu> spMenu;
    if (!Util::Core::CreateObject(&spMenu) || !spMenu) return E_FAIL;
    // Only the screen item depends on the running share. During a screen share the three items are
    // enabled, disabled, enabled; picking the document then leads to the question in
    // CheckShareConflict.
    const BOOL bScreenEnabled = QueryShareState(dwUin) != kShareTypeScreen ? TRUE : FALSE;
    const struct {
        LPCWSTR pszName;
        LPCWSTR pszTextId;
        BOOL bEnabled;
    } items[] = {
        {kBtnShareDoc, L"Conference_VideoWin_ShareDocText", TRUE},
        {kBtnShareScreen, L"Conference_VideoWin_ShareScreenText", bScreenEnabled},
        {kBtnShareWBoard, L"Conference_VideoWin_ShareWBoard", TRUE},
    };
    for (const auto& item : items) {
        CJMComPtr<IZKElement> spItem;
        if (FAILED(spMenu->CreateItem(&spItem)) || !spItem) return E_FAIL;
        spItem->SetName(item.pszName);
        spItem->SetText(LoadPluginString(item.pszTextId).GetString());
        spItem->SetEnabled(item.bEnabled);
        spItem->SetPropertyBag(HostUinBag(dwUin));
        spMenu->AppendItem(spItem);
        // The listeners stay until a choice is made or a choose window opens; each of these
        // removes them all at once.
        m_listenerHelper.AddEventListener(spItem, ZKEvent_MenuItem, &CAIOToolbarConfDropMenu::OnChoice);
    }
    if (pSourceFrame != nullptr) pSourceFrame->SetTooltip(L"");
    return Util::Misc::SlideToolbar::TrackPopupMenuForBtn(spMenu, pSourceFrame, kPopupMenuBelowRight);
}

HRESULT CAIOToolbarConfDropMenu::PopupAudioMenu(IZKFrame* pSourceFrame, DWORD dwUin) {
    // The host's audio menu is made of two host objects on a menu that answers their menu
    // interface; when any of them is missing nothing is shown.
    CJMComPtr<PopupMenu> spMenu;
    CJMComPtr<IUnknown> spFirst;
    CJMComPtr<IUnknown> spSecond;
    CJMComPtr<IUnknown> spAudioMenu;
    if (!Util::Core::CreateObject(&spMenu) || !spMenu ||
        !Util::Core::CreateObject(CLSID_AudioMenuObject1, com::IidOf<IUnknown>(), spFirst.ppv()) || !spFirst ||
        !Util::Core::CreateObject(CLSID_AudioMenuObject2, com::IidOf<IUnknown>(), spSecond.ppv()) || !spSecond ||
        FAILED(spMenu->QueryInterface(IID_AudioMenu, spAudioMenu.ppv())) || !spAudioMenu) {
        FOLIO_AVLOG(2, kTag, L"PopupAudioMenu | dwUin[%lu], the host's audio menu is missing", dwUin);
        return E_FAIL;
    }
    if (pSourceFrame != nullptr) pSourceFrame->SetTooltip(L"");
    return Util::Misc::SlideToolbar::TrackPopupMenuForBtn(spMenu, pSourceFrame, kPopupMenuBelowRight);
}

// --- choices ------------------------------------------------------------------------------

void CAIOToolbarConfDropMenu::CloseChooseWin() {
    // Moving the pointer out first makes a repeated or nested call find nothing to close.
    if (CJMComPtr<ICFFolioChooseWin> spWin = std::move(m_spChooseWin)) {
        spWin->Show(FALSE);
        spWin->Close();
    }
}

HRESULT CAIOToolbarConfDropMenu::OnChoice(DWORD, IZKElement* pElement, IJMData*) {
    // The choice is read before the window goes: closing it destroys the button.
    DWORD dwUin = 0;
    CJMBSTR bsName;
    if (pElement != nullptr) {
        CJMComPtr<IJMData> spBag;
        if (SUCCEEDED(pElement->GetPropertyBag(&spBag)) && spBag) spBag->GetDWord(kKeyHostUin, &dwUin);
        pElement->GetName(&bsName);
    }
    // Does nothing when the choice came from the popup menu, unless a choose window is open as
    // well.
    CloseChooseWin();
    m_listenerHelper.RemoveAllListeners();
    // Stored before the test for 0, so a choice without a uin also clears the one kept for a
    // restart.
    m_dwLastUin = dwUin;
    if (dwUin == 0) return S_OK;
    // An element without a name becomes an empty string, which matches none of the three buttons.
    const CJMStringW strName(bsName.m_str != nullptr ? bsName.m_str : L"");
    if (strName == kBtnShareDoc) {
        SendReportRow(kDropMenuReportDocChosen);
        // With no data given, ShareDoc obtains the file path itself.
        return ShareDoc(dwUin, nullptr);
    }
    if (strName == kBtnShareScreen) {
        Util::DataReport2::DataReport(kReportShareScreenChosen, Util::Contact::GetSelfUin(), 0,
                                      L"CAIOToolbarConfDropMenu", nullptr, kReportChannel);
        SendReportRow(kDropMenuReportScreenChosen);
        return ShareScreen(dwUin);
    }
    if (strName == kBtnShareWBoard) {
        SendReportRow(kDropMenuReportWhiteboardChosen);
        // The whiteboard goes straight to the owner, with neither the machine check nor the
        // conflict question.
        return CallOwner(dwUin, kConfActionWhiteboard, nullptr);
    }
    return S_OK;
}

// --- the choose window of a running conference --------------------------------------------

HRESULT CAIOToolbarConfDropMenu::PopupConferenceChooseWin(IZKFrame* pSourceFrame, DWORD dwUin) {
    if (RefuseShareToSelf(dwUin)) return E_FAIL;
    const ULONGLONG ullState = QueryShareState(dwUin);
    RECT rcSource{};
    if (pSourceFrame != nullptr) pSourceFrame->GetRect(&rcSource);
    // At most one choose window is kept. The old one and its listeners go first, so the listeners
    // added below belong to the new window alone.
    CloseChooseWin();
    m_listenerHelper.RemoveAllListeners();

    const CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir() + kChooseWinLayout;
    CJMComPtr<ICFFolioChooseWin> spWin;
    if (FAILED(CreateZKElementByXtml<ICFFolioChooseWin>(strLayout.GetString(), &spWin, pSourceFrame, nullptr)) || !spWin)
        return E_FAIL;
    // Held before the buttons are set, because SetChoiceButtons works on the member and not on the
    // local pointer.
    m_spChooseWin = spWin;
    for (LPCWSTR pszName : {kBtnShareWBoard, kBtnShareDoc, kBtnShareScreen})
        m_listenerHelper.AddEventListenerByName(spWin, pszName, ZKEvent_Click, &CAIOToolbarConfDropMenu::OnChoice);
    if (CJMComPtr<IZKElement> spDoc = ElementNamed(spWin, kBtnShareDoc)) spDoc->SetHidden(FALSE);

    // Kept hidden while the bags, size and position are set, so it appears complete and in its
    // place.
    spWin->Show(FALSE);
    for (LPCWSTR pszName : {kBtnShareDoc, kBtnShareScreen, kBtnShareWBoard})
        if (CJMComPtr<IZKElement> spButton = ElementNamed(spWin, pszName)) spButton->SetPropertyBag(HostUinBag(dwUin));
    SIZE size{};
    spWin->GetSize(&size);
    // With a button whose left is 100 and bottom 50 and a window of 200 by 120, the result is left
    // 100, top 54, right 300, bottom 174. Without a source frame the rectangle is all zeros and
    // the window opens at 0, 4.
    const RECT rcWin{rcSource.left, rcSource.bottom + kChooseWinGap, rcSource.left + size.cx,
                     rcSource.bottom + kChooseWinGap + size.cy};
    spWin->SetRect(&rcWin);
    spWin->Show(TRUE);

    DWORD dwCount = 0;
    const BOOL bHasCount = GetVideoCount(dwUin, &dwCount);
    // A running screen or whiteboard share lifts the limit, a document share does not. When the
    // count cannot be read, the buttons stay as the layout made them.
    if (ullState != kShareTypeScreen && ullState != kShareTypeWhiteboard && bHasCount && dwCount >= kMaxVideoViews) {
        SetChoiceButtons(FALSE, FALSE);
        FOLIO_AVLOG(2, kTag, L"PopupConferenceChooseWin | emSubVideoType[%d], videoCount[%d]",
                    static_cast<INT>(ullState), static_cast<INT>(dwCount));
    }
    return S_OK;
}

// Unlike the opening code, this also enables the buttons again, so a drop from 16 views to 15
// gives both back. Without an open window it returns S_FALSE.
HRESULT CAIOToolbarConfDropMenu::UpdateConferenceChooseWin(DWORD dwUin) {
    if (!m_spChooseWin) return S_FALSE;
    const ULONGLONG ullState = QueryShareState(dwUin);
    DWORD dwCount = 0;
    const BOOL bHasCount = GetVideoCount(dwUin, &dwCount);
    // With no share running, 16 views give FALSE and 15 give TRUE; 16 views during a screen share
    // give TRUE, and so does an unreadable count.
    const BOOL bEnabled = bHasCount && dwCount >= kMaxVideoViews && ullState != kShareTypeScreen &&
                                  ullState != kShareTypeWhiteboard
                              ? FALSE
                              : TRUE;
    FOLIO_AVLOG(2, kTag,
                L"UpdateConferenceChooseWin | bEnableShareScreenBtn[%d], bEnableShareWBordBtn[%d], "
                L"emSubVideoType[%d], videoCount[%d]",
                bEnabled, bEnabled, static_cast<INT>(ullState), static_cast<INT>(dwCount));
    SetChoiceButtons(bEnabled, bEnabled);
    return S_OK;
}

// Covers the screen and whiteboard buttons only; the document button is never changed here. Both
// callers pass equal flags, so a disabled button shows the Conference_GetRightFull text and an
// enabled one its own.
void CAIOToolbarConfDropMenu::SetChoiceButtons(BOOL bEnabled, BOOL bUseOwnTips) {
    if (!m_spChooseWin) return;
    const struct {
        LPCWSTR pszName;
        LPCWSTR pszTipId;
    } buttons[] = {
        {kBtnShareScreen, L"Conference_VideoWin_ShareScreenText"},
        {kBtnShareWBoard, L"Conference_VideoWin_ShareWBoard"},
    };
    for (const auto& button : buttons) {
        CJMComPtr<IZKElement> spButton = ElementNamed(m_spChooseWin, button.pszName);
        // A button missing from the layout is skipped, and the other one is still updated.
        if (!spButton) continue;
        spButton->SetTooltip(LoadPluginString(bUseOwnTips ? button.pszTipId : L"Conference_GetRightFull").GetString());
        spButton->SetEnabled(bEnabled);
    }
}
