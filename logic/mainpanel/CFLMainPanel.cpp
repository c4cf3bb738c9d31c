/*
 * Runs the life of the session's main panel: a start event picks the parent, the chat window or an
 * own window, creates the panel in it, shows it and then announces it to the other logics and to
 * the chat frame extensions. Showing and hiding go through InternalShowMainPanel, which in the
 * chat window also swaps the dock panel and records the UI mode. Teardown has two entrances, the
 * session's end and the destruction of the panel by the framework. The first calls Destroy, and
 * the destroy listener then does the rest, so both end in OnZKElementDestroy. The object's
 * destructor removes that listener first and clears the remaining state itself.
 */
#include "logic/mainpanel/CFLMainPanel.h"

#include "ConfGlobalInfo.h"
#include "ConfLogicEvents.h"
#include "ConfStartType.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "tiller/ChatView.h"
#include "vovido/ChatFrameExt.h"
#include "vovido/ChatFrameExtMatch.h"
#include "win/WinUser.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLMainPanel";
constexpr int kLogLevel = 2;
constexpr LONG kCloseReason = 1000;
constexpr DWORD kCloseMainWin = 13;

}  // namespace

// Leaves pWinFrame and pMainWin alone, because Current() reads pChatFrame in this mode. A null
// frame is stored as it is and makes Current() null, which InternalShowMainPanel answers with
// E_FAIL.
void MainPanelParent::SetChatFrame(IZKFrame* pFrame) {
    nMode = kChatFrame;
    pChatFrame = pFrame;
}

void MainPanelParent::SetMainWin(ICFMainWin* pWin) {
    nMode = kOwnWindow;
    pMainWin = pWin;
    // Cleared before the call that fills it, so a null window or a failed lookup leaves no frame
    // of an earlier window behind and Current() gives null.
    pWinFrame = nullptr;
    if (pWin != nullptr) pWin->GetMainPanelContainer(&pWinFrame);
}

// With nMode at kNone, Current() falls through to pWinFrame, which is null here, so a reset parent
// reads as no parent.
void MainPanelParent::Reset() {
    nMode = kNone;
    pChatFrame = nullptr;
    pWinFrame = nullptr;
    // The window is moved into a local and the member emptied before Close. A second Reset that
    // runs while the window closes then finds no window and does not close it twice.
    CJMComPtr<ICFMainWin> spWin = std::move(pMainWin);
    pMainWin = nullptr;
    if (spWin) spWin->Close();
}

// Each adapter gets its handler before it is registered with the core, so an extension call cannot
// arrive while the handler is still unbound. An adapter that could not be made is skipped, and the
// panel works without its notices.
CCFLMainPanel::CCFLMainPanel() {
    if (m_spDestroyListener) m_spDestroyListener->BindOnZKElementDestroy(&CCFLMainPanel::OnZKElementDestroy);
    if (m_spQuickBarExt) {
        m_spQuickBarExt->BindOnMsgHistoryEvt(&CCFLMainPanel::OnMsgHistoryEvt);
        CoreRegisterExtension(com::IidOf<IYKQuickBarButtonExt>(), nullptr, m_spQuickBarExt->GetUnknown());
    }
    if (m_spDiscussExt) {
        m_spDiscussExt->BindOnDiscussMsg(&CCFLMainPanel::OnDiscussMsg);
        CoreRegisterExtension(com::IidOf<IJMDiscussEventExt>(), nullptr, m_spDiscussExt->GetUnknown());
    }
    if (m_spSessionExt) {
        m_spSessionExt->BindOnMsgCome(&CCFLMainPanel::OnMsgCome);
        CoreRegisterExtension(com::IidOf<IJMSessionEventExt>(), nullptr, m_spSessionExt->GetUnknown());
    }
}

CCFLMainPanel::~CCFLMainPanel() {
    // No callback may reach this object from here on: the destroy listener goes first.
    if (m_pMainPanel && m_spDestroyListener) m_pMainPanel->RemoveDestroyListener(m_spDestroyListener.p());
    m_spDestroyListener.Teardown();
    // The listener is already gone, so the Destroy in this call does not lead to
    // OnZKElementDestroy. The steps that handler would do for the parent are left to the end of
    // this destructor.
    if (m_pMainPanel) HandleEvt_OnSessionEnded();
    m_listenerHelper.RemoveAllListeners();
    // Each extension is unregistered through the same interface id it was registered with in the
    // constructor. The pairs must stay in step when one is added.
    m_spQuickBarExt.Teardown(
        [](auto* p) { CoreUnregisterExtension(com::IidOf<IYKQuickBarButtonExt>(), p->GetUnknown()); });
    m_spDiscussExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<IJMDiscussEventExt>(), p->GetUnknown()); });
    m_spSessionExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<IJMSessionEventExt>(), p->GetUnknown()); });
    m_pMainPanel = nullptr;
    // Comes after the panel is released. In own window mode this also closes the window.
    m_parent.Reset();
}

HRESULT CCFLMainPanel::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionStarted: return HandleEvt_OnSessionStarted();
        case Evt_OnSessionEnded: return HandleEvt_OnSessionEnded();
        case Evt_OnStartSubType: return HandleEvt_OnStartSubType(pData);
        case Evt_OnShowMainPanel: return InternalShowMainPanel(LogicArg::Get(pData, LogicArg::bArg0, FALSE), TRUE);
        case Evt_ChangeMode:
            // The mode travels in a 64-bit argument of which only the low 32 bits count. A missing
            // argument gives 0, which InternalChangeMode refuses with E_FAIL.
            return InternalChangeMode(static_cast<ULONG>(LogicArg::Get(pData, LogicArg::ul64Arg0, 0) & 0xFFFFFFFFu));
        case Evt_ReshowMainPanel: return HandleEvt_ReshowMainPanel();
        case Evt_OnShareUinChanged: return HandleEvent_ShareUinChanged(pData);
        case Evt_OnBubbleTip: return HandleEvt_OnBubbleTip(pData);
        default: return S_OK;
    }
}

// Answers two queries by writing into the caller's bag, and clears pbContinue just for those two.
// Other queries leave both untouched and still return S_OK, so the return value does not tell
// whether a query was answered.
HRESULT CCFLMainPanel::OnQueryEvent(LONG nEvent, IJMData* pData, BOOL* pbContinue) {
    if (pData == nullptr) return S_OK;
    if (nEvent == Evt_QueryMainPanelControl) {
        CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(m_pMainPanel.p());
        pData->SetPtr("pControl", spFrame.p());
        if (pbContinue != nullptr) *pbContinue = FALSE;
    } else if (nEvent == Evt_QueryMainPanelMode) {
        BOOL bVisible = FALSE;
        IsMainPanelVisible(&bVisible);
        pData->SetBool("bMainPanelMode", bVisible);
        if (pbContinue != nullptr) *pbContinue = FALSE;
    }
    return S_OK;
}

HRESULT CCFLMainPanel::IsMainPanelVisible(BOOL* pbVisible) {
    if (pbVisible == nullptr) return S_OK;
    // Starts as hidden, and a failed IsHidden also counts as hidden. The panel is reported visible
    // only when it exists and says so itself.
    BOOL bHidden = TRUE;
    *pbVisible = m_pMainPanel && SUCCEEDED(m_pMainPanel->IsHidden(&bHidden)) && !bHidden ? TRUE : FALSE;
    return S_OK;
}

HRESULT CCFLMainPanel::GetMainPanel(IJMCFMainWinCtrl** ppPanel) {
    // Unlike IsMainPanelVisible, a null out pointer is an error here. Without a panel the caller
    // gets a null pointer together with E_FAIL.
    if (ppPanel == nullptr) return E_POINTER;
    *ppPanel = nullptr;
    if (!m_pMainPanel) return E_FAIL;
    return m_pMainPanel.CopyTo(ppPanel);
}

// Creates the panel on the first start event. A later one, while the panel exists, only shows it
// again and builds no second parent or panel.
HRESULT CCFLMainPanel::HandleEvt_OnStartSubType(IJMData* pData) {
    if (m_pMainPanel) return InternalShowMainPanel(TRUE, TRUE);

    CJMComPtr<IConfAdapterLogic> spAdapter;
    CJMStringW strMutexText;
    BOOL bOwnWindow = FALSE;
    if (GetAdapterLogic(&spAdapter)) {
        spAdapter->GetMutexText(&strMutexText, 0);
        // A failed query is forced back to FALSE, so the chat window is the parent whenever the
        // adapter gives no clear answer or is absent.
        if (FAILED(spAdapter->GetFlag(2, &bOwnWindow))) bOwnWindow = FALSE;
    }
    CJMStringW strName;
    if (spAdapter) spAdapter->GetDisplayName(&strName);
    const DWORD dwUin = GetUin();
    const INT nChatType = GetChatType();
    // The panel's creation bag first: without it nothing is shown.
    CJMComPtr<IJMData> spCreate = Util::Data::NewData();
    if (!spCreate) return E_OUTOFMEMORY;

    if (!bOwnWindow) {
        CJMComPtr<IJMData> spPopup = Util::Data::NewData();
        if (!spPopup) return E_OUTOFMEMORY;
        spPopup->SetBool("bRecordSizeChange", FALSE);
        spPopup->SetBool("bReuseWnd", TRUE);
        // The chat view is popped up before its frame is looked up, since the lookup on the next
        // lines needs the view's window to be there.
        Util::ChatSession::PopupChatView(dwUin, nChatType, 0, spPopup);
        CJMComPtr<IZKFrame> spChatFrame;
        ConfUtil::GetChatSessionFrame(dwUin, nChatType, &spChatFrame);
        m_parent.SetChatFrame(spChatFrame);
    } else {
        CJMComPtr<ICFMainWin> spWin;
        if (Util::Core::CreateObject(&spWin) && spWin) {
            spWin->Create(nullptr, nullptr);
            CJMBSTR bsName(strName.GetString());
            if (LogicArg::Get(pData, LogicArg::dwArg0, 0) == ESTART_VIDEO)
                spWin->SetConferenceTitle(bsName);
            else
                spWin->SetPresentationTitle(bsName);
            // The user closing this window ends the whole session through OnMainWinClose. The
            // listener is removed again in OnZKElementDestroy before the window is closed from
            // here.
            m_listenerHelper.AddParamEventListener(spWin, kMainWinCloseEvent, &CCFLMainPanel::OnMainWinClose);
        }
        m_parent.SetMainWin(spWin);
    }

    if (!Util::Core::CreateObject(&m_pMainPanel) || !m_pMainPanel) {
        m_pMainPanel = nullptr;
        return E_FAIL;
    }
    LogicArg::Set(spCreate, LogicArg::dwArg0, dwUin);
    LogicArg::Set(spCreate, LogicArg::nArg1, static_cast<INT>(GetSessionType()));
    LogicArg::Set(spCreate, LogicArg::bsArg0, strMutexText.GetString());
    // This value belongs to the panel's creation bag and has its own numbering: 0 for the own
    // window, 1 for the chat window. It is not the nUIMode of the global information, where 1 is
    // the chat view and 2 the panel.
    spCreate->SetInt("nUIMode", bOwnWindow ? 0 : 1);
    if (FAILED(m_pMainPanel->Create(m_parent.Current(), spCreate))) {
        m_pMainPanel = nullptr;
        return S_OK;
    }

    // Needed besides the show call below: in the chat window InternalShowMainPanel returns early
    // for a panel that is already visible and would never record mode 2. If it does go on, its own
    // change to mode 2 finds the value set and ends with S_FALSE.
    ChangeModeToMainPanel();
    m_pMainPanel->SetViewMode(1, 2);
    m_pMainPanel->SetTitleText(CJMBSTR(strName.GetString()));
    // Added only after Create has succeeded, so a panel that failed to come up does not start the
    // teardown.
    if (m_spDestroyListener) m_pMainPanel->AddDestroyListener(m_spDestroyListener.p());
    // Rearms the hiding step in HandleEvt_OnSessionEnded, which an earlier panel of the same
    // session may have used up.
    m_bEnded = FALSE;
    // bApplyWindow is FALSE so that an own window stays as it is for now. It is shown further
    // down, after the member list has been placed in it.
    InternalShowMainPanel(TRUE, FALSE);

    if (m_parent.nMode == MainPanelParent::kOwnWindow) {
        CJMComPtr<IZKElement> spContainer;
        CJMComPtr<IZKElement> spTitle;
        if (spAdapter && SUCCEEDED(m_pMainPanel->GetMemberListElements(&spContainer, &spTitle)))
            spAdapter->ShowIndWndMemberList(TRUE, 0, spContainer, spTitle);
        if (m_parent.pMainWin) m_parent.pMainWin->Show(TRUE);
    }

    // Raised once the panel is created, shown and reachable through the queries. The video render
    // logic takes this event as its start and fetches the layout from the panel.
    RaiseEvent(Evt_OnMainPanelBeCreated, pData);
    TellChatFrameExtensions();
    return S_OK;
}

// The bag says which chat frame is meant, while the match object selects the extensions: only
// those that pass the filter for this event are called. If either object cannot be made, nobody is
// told and the panel stays up.
void CCFLMainPanel::TellChatFrameExtensions() {
    const DWORD dwUin = GetUin();
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return;
    spBag->SetDWord("dwChatFrameID", dwUin);
    spBag->SetInt("nChatFrameType", GetChatType());
    CJMComPtr<IJMData> spMatch;
    if (FAILED(ChatFrameExtMatch::CreateMatch(1, kMainPanelBeCreated, &spMatch))) return;
    CChatFrameMatchFilter filter(spMatch);
    for (const CJMComPtr<IYKChatFrameExt>& spExt : Util::Core::GetExtensions<IYKChatFrameExt>(&filter, L"OnEvent"))
        spExt->OnEvent(dwUin, kMainPanelBeCreated, spBag);
}

// Shows or hides the panel in its current parent. bApplyWindow matters only for an own window and
// says whether the window itself follows the panel. In the chat window the dock panel and the UI
// mode follow instead.
HRESULT CCFLMainPanel::InternalShowMainPanel(BOOL bShow, BOOL bApplyWindow) {
    FOLIO_AVLOG(kLogLevel, kTag, L"InternalShowMainPanel bShow %d", bShow);
    if (!m_pMainPanel || m_parent.Current() == nullptr) {
        FOLIO_AVLOG(kLogLevel, kTag, L"Main panel pointer is null");
        return E_FAIL;
    }
    if (m_parent.nMode == MainPanelParent::kOwnWindow) {
        if (bApplyWindow && m_parent.pMainWin) m_parent.pMainWin->Show(bShow);
        m_pMainPanel->SetHidden(!bShow);
        return S_OK;
    }
    if (m_parent.nMode != MainPanelParent::kChatFrame) return S_OK;
    BOOL bCurHidden = FALSE;
    m_pMainPanel->IsHidden(&bCurHidden);
    // True when there is nothing to change. For bShow TRUE and a visible panel both sides are
    // false and therefore equal, so the call ends. For bShow TRUE and a hidden panel it is true
    // against false, and the work goes on.
    if ((bCurHidden != FALSE) == (bShow == FALSE)) {
        FOLIO_AVLOG(kLogLevel, kTag, L"InternalShowMainPanel bCurHidden is same as bshow");
        return S_OK;
    }
    CJMComPtr<IZKElement> spDock;
    if (SUCCEEDED(ConfUtil::FindChatFrameDockPanel(GetUin(), GetChatType(), &spDock)) && spDock)
        spDock->SetHidden(bShow);
    m_pMainPanel->SetHidden(!bShow);
    InternalChangeMode(bShow ? 2 : 1);
    // Runs after the panel is hidden and mode 1 is recorded, and only on the way back to the chat
    // view.
    if (!bShow) m_pMainPanel->RestoreChatWindow();
    return S_OK;
}

HRESULT CCFLMainPanel::InternalChangeMode(ULONG ulMode) {
    FOLIO_AVLOG(kLogLevel, kTag, L"InternalChangeMode ulMode %lu", ulMode);
    if (!m_pMainPanel) return E_FAIL;
    if (ulMode == 1) return ChangeModeToAIO();
    if (ulMode == 2) return ChangeModeToMainPanel();
    return E_FAIL;
}

HRESULT CCFLMainPanel::ChangeModeToAIO() { return ChangeUIMode(1); }
HRESULT CCFLMainPanel::ChangeModeToMainPanel() { return ChangeUIMode(2); }

// Records the mode and tells the sidebar, once per real change: asking for the current mode
// returns S_FALSE without an event. Without global information there is nothing to compare with,
// so the sidebar is told on every call.
HRESULT CCFLMainPanel::ChangeUIMode(INT nTarget) {
    if (!m_pMainPanel) return E_FAIL;
    tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr();
    if (pGlobal != nullptr && pGlobal->nUIMode == nTarget) return S_FALSE;
    // Stored before the sidebar event, so a handler that reads the mode during the event sees the
    // new one.
    if (pGlobal != nullptr) pGlobal->nUIMode = nTarget;
    FOLIO_AVLOG(kLogLevel, kTag, nTarget == 1 ? L"ChangeModeToAIO()" : L"ChangeModeToMainPanel()");
    CJMComPtr<IConfSidebarLogic> spSidebar;
    if (FindLogic(&spSidebar)) spSidebar->OnSidebarEvent(nTarget == 1 ? 2 : 3);
    return S_OK;
}

HRESULT CCFLMainPanel::HandleEvt_ReshowMainPanel() {
    BOOL bVisible = FALSE;
    IsMainPanelVisible(&bVisible);
    // A hidden panel stays hidden. For a visible one in the chat window the call ends at the
    // same-state check, so the effect is on an own window, which is shown again.
    return bVisible ? InternalShowMainPanel(TRUE, TRUE) : S_OK;
}

HRESULT CCFLMainPanel::HandleEvent_ShareUinChanged(IJMData* pData) {
    if (!m_pMainPanel) return S_OK;
    const ULONGLONG u64Sharer = LogicArg::Get(pData, LogicArg::ul64Arg1, 0);
    const ULONGLONG u64Kind = LogicArg::Get(pData, LogicArg::ul64Arg3, 0);
    // Each 64-bit value is handed over as its low and high 32 bits. For example 0x0000000500000007
    // goes in as 7 and then 5.
    return m_pMainPanel->SetSharerInfo(static_cast<DWORD>(u64Sharer), static_cast<DWORD>(u64Sharer >> 32),
                                       static_cast<DWORD>(u64Kind), static_cast<DWORD>(u64Kind >> 32));
}

// The tip at its position is closed first; a tip to show then takes its place.
HRESULT CCFLMainPanel::HandleEvt_OnBubbleTip(IJMData* pData) {
    CJMComPtr<IConfToolbarLogic> spToolbarLogic;
    // A session without toolbar logic has no place for tips and counts as success. A missing bag
    // or toolbar is an error.
    if (!GetToolbarLogic(&spToolbarLogic)) return S_OK;
    CJMComPtr<IJMCFToolbar> spToolbar;
    if (pData == nullptr || FAILED(spToolbarLogic->GetToolbar(nullptr, &spToolbar)) || !spToolbar) return E_FAIL;
    // Preset to TRUE, so a bag that does not fill bShowOrDestroy asks for a tip to be shown.
    BOOL bShow = TRUE;
    INT nPosType = 0, nBubbleTipType = 0, nInterval = 0;
    CJMBSTR bsText, bsLinkText;
    pData->GetBool("bShowOrDestroy", &bShow);
    pData->GetInt("nPosType", &nPosType);
    pData->GetInt("nBubbleTipType", &nBubbleTipType);
    pData->GetInt("nInterval", &nInterval);
    pData->GetString("bsText", &bsText);
    pData->GetString("bsLinkText", &bsLinkText);
    spToolbar->RemoveBubbleTip(nPosType);
    if (!bShow) return S_OK;
    CFBubbleTipInfo tip;
    tip.nPosType = nPosType;
    // The tip borrows the characters of bsText and bsLinkText, so both strings must live until
    // ShowBubbleTip returns. A null string is replaced by an empty one.
    tip.pszText = bsText.m_str != nullptr ? bsText.m_str : L"";
    tip.pszLinkText = bsLinkText.m_str != nullptr ? bsLinkText.m_str : L"";
    tip.nInterval = nInterval;
    tip.nBubbleTipType = nBubbleTipType;
    spToolbar->ShowBubbleTip(tip);
    return S_OK;
}

HRESULT CCFLMainPanel::HandleEvt_OnSessionStarted() {
    CJMComPtr<IConfToolbarLogic> spToolbarLogic;
    if (!GetToolbarLogic(&spToolbarLogic)) return S_OK;
    CJMComPtr<IJMCFToolbar> spToolbar;
    if (!GetToolbar(&spToolbar)) return E_FAIL;
    CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(spToolbar.p());
    if (spElement)
        m_listenerHelper.AddParamEventListener(spElement, kToolbarBubbleTipEvent, &CCFLMainPanel::OnToolbarBubbleTipEvt);
    return S_OK;
}

HRESULT CCFLMainPanel::OnToolbarBubbleTipEvt(IJMData* pParam) {
    INT nType = 0;
    if (pParam != nullptr) pParam->GetInt("nBubbleTipType", &nType);
    CJMComPtr<IJMData> spArg = Util::Data::NewData();
    if (!spArg) return E_OUTOFMEMORY;
    LogicArg::Set(spArg, LogicArg::nArg0, nType);
    return RaiseEvent(Evt_OnDevBubbleTipEvt, spArg);
}

// Takes the member list back from the panel's elements by passing null for both. When the session
// ends it may run twice, before Destroy and again from the destroy handler.
void CCFLMainPanel::DetachFromAdapter() {
    CJMComPtr<IConfAdapterLogic> spAdapter;
    if (GetAdapterLogic(&spAdapter)) spAdapter->ShowIndWndMemberList(FALSE, 0, nullptr, nullptr);
}

HRESULT CCFLMainPanel::HandleEvt_OnSessionEnded() {
    // Hides once per panel. OnZKElementDestroy sets the same flag, so a session end that follows a
    // destroyed panel skips this step.
    if (!m_bEnded) {
        m_bEnded = TRUE;
        InternalShowMainPanel(FALSE, TRUE);
    }
    if (m_pMainPanel) {
        DetachFromAdapter();
        // The local reference keeps the panel alive through Destroy, because the destroy handler
        // clears m_pMainPanel while that call is still running.
        CJMComPtr<IJMCFMainWinCtrl> spPanel = m_pMainPanel;
        spPanel->Destroy();  // the destroy listener runs the rest of the teardown
        m_pMainPanel = nullptr;
    }
    return S_OK;
}

HRESULT CCFLMainPanel::OnZKElementDestroy(IZKElement*) {
    // The framework destroys the panel: the session may be closing, so hold this logic.
    CJMComPtr<IConfMainPanelLogic> spSelf(this);
    m_bEnded = TRUE;
    // Done before m_parent.Reset() closes an own window, so that closing cannot come back through
    // OnMainWinClose and close the session.
    m_listenerHelper.RemoveAllListeners();
    CJMComPtr<IJMCFMainWinCtrl> spPanel = m_pMainPanel;
    if (spPanel && m_spDestroyListener) spPanel->RemoveDestroyListener(m_spDestroyListener.p());
    // Raised while the panel and its parent are still held, so other logics can let go of what
    // they took from it. The video render logic stops rendering on this event.
    RaiseEvent(Evt_OnMainPanelDestroy, nullptr);
    // Must come before m_pMainPanel and m_parent are cleared, because it fails without either. In
    // the chat window it brings the dock panel back if the panel was still visible.
    InternalShowMainPanel(FALSE, TRUE);
    if (spPanel && m_parent.Current() != nullptr) m_parent.Current()->RemoveChild(spPanel);
    m_pMainPanel = nullptr;
    m_parent.Reset();
    // The hiding above may have recorded mode 1, so the reset to 0 has to come after it.
    if (tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr()) pGlobal->nUIMode = 0;
    // The chat view is packed up even when its options cannot be made.
    CJMComPtr<IJMData> spPack = Util::Data::NewData();
    if (spPack) spPack->SetBool("bRecordSizeChange", TRUE);
    Util::ChatSession::PackupChatView(GetUin(), GetChatType(), 0, spPack);
    DetachFromAdapter();
    return S_OK;
}

HRESULT CCFLMainPanel::OnMainWinClose(IJMData*) {
    CJMComPtr<IConfMainPanelLogic> spSelf(this);
    CJMComPtr<IConfSession> spSession;
    // Closing the session can release this logic, which is why spSelf holds it until the function
    // returns.
    if (GetSession(&spSession)) spSession->Close(kCloseReason, kCloseMainWin);  // nothing is touched after it
    return S_OK;
}

HRESULT CCFLMainPanel::OnMsgCome(DWORD, DWORD dwUin, DWORD, IJMData* pMsg, DWORD) {
    if (pMsg == nullptr) return E_INVALIDARG;
    // Each message of this session's chat adds one. Messages for other accounts, and those that
    // come while no panel exists, are ignored.
    if (dwUin == GetUin() && m_pMainPanel) m_pMainPanel->UpdateUnreadMsgCount(FALSE, 1);
    return S_OK;
}

HRESULT CCFLMainPanel::OnDiscussMsg(DWORD, DWORD dwDiscussUin, DWORD, IJMArray* pMsgs) {
    if (pMsgs == nullptr) return E_INVALIDARG;
    if (dwDiscussUin != GetUin()) return S_OK;
    CJMComPtr<IJMArray> spCopy;
    DWORD dwCount = 0;
    if (Util::Data::CreateJMArray(&spCopy) && spCopy && SUCCEEDED(pMsgs->GetCount(&dwCount))) {
        for (DWORD i = 0; i < dwCount; ++i) {
            CJMComPtr<IJMData> spMsg;
            if (SUCCEEDED(pMsgs->GetData(i, &spMsg))) spCopy->AddData(spMsg);
        }
        // The number is taken again from the copy, so entries GetData failed on are not counted:
        // of 5 messages with 1 unreadable, 4 are added to the unread count.
        spCopy->GetCount(&dwCount);
    }
    if (m_pMainPanel && dwCount != 0) m_pMainPanel->UpdateUnreadMsgCount(FALSE, dwCount);
    return S_OK;
}

HRESULT CCFLMainPanel::OnMsgHistoryEvt(DWORD dwUin, DWORD dwValue, IJMData* pData) {
    if (dwUin == 0 || dwValue == 0 || pData == nullptr) return E_FAIL;
    // The answer goes back in the caller's bag, where this mark tells that the extension has dealt
    // with the click.
    pData->SetBool("bExtHandled", TRUE);
    return S_OK;
}
