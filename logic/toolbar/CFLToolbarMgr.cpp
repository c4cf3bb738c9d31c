/*
 * Routes toolbar commands, drop menu choices and session events into start-or-stop events, and
 * broadcasts the resulting toolbar states. A screen or document start runs through the drop menu,
 * which answers in OnConfActionSelect. The granted sub-video right then arrives in OnEvent and
 * sets m_ullSubVideoType, the record of the local share that the status queries read. A document
 * chosen while a screen or whiteboard share runs is parked in the global info, and the release
 * result of the old share starts it. The extension for toolbar commands is registered only while
 * the main panel exists.
 */
#include "logic/toolbar/CFLToolbarMgr.h"

#include <vector>

#include "ConfGlobalInfo.h"
#include "ConfLogicEvents.h"
#include "ICFToolbarEventExt.h"
#include "LastConfStatus.h"
#include "base/ConfUtilFiles.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/SelfReference.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/ContactUtil.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLToolbarMgr";

// The sub-video right and its result in the right events.
constexpr ULONGLONG kRightSubVideo = 2;
constexpr ULONGLONG kRightResultOk = 0;
// Default used when a right event carries no result. It differs from kRightResultOk, so a missing
// result counts as a failure and never changes the share state.
constexpr ULONGLONG kRightResultPreset = 2;

// From this many videos on the main video is full.
constexpr INT kMainVideoFull = 16;

constexpr DWORD kLayoutEvtFirst = 0x10065;
// The range is inclusive: BindViewElements subscribes to six consecutive ids, 0x10065 to 0x1006A,
// with one handler.
constexpr DWORD kLayoutEvtLast = 0x1006A;

constexpr LPCWSTR kReportExitShare = L"0X8004E63";
constexpr LPCWSTR kReportWhiteboardFromMenu = L"0x8006EA5";

CJMComPtr<IJMData> NewBag() { return Util::Data::NewData(); }

}  // namespace

// The menu gets this object as its callback while the constructor still runs. m_dropMenu is the
// last member declared, so the listener helper and the event extension already exist by then.
CCFLToolbarMgr::CCFLToolbarMgr() : m_dropMenu(CreateConfDropMenu(this)) {
    if (m_spToolbarEventExt) m_spToolbarEventExt->BindOnToolbarEventEx(&CCFLToolbarMgr::HandleToolbarEvent);
    if (m_dropMenu) {
        // GetReportIds hands out a reference, so these assignments change the menu's own table in
        // place.
        DropMenuReportIds& ids = m_dropMenu->GetReportIds();
        ids[kDropMenuReportDocChosen] = L"0X8004E5D";
        ids[kDropMenuReportScreenChosen] = L"0X8004E5E";
        ids[kDropMenuReportWhiteboardChosen] = L"0X8006EA4";
        ids[kDropMenuReportShareItem] = L"0X8004E5C";
    }
}

// The order matters: HandleEvt_OnMainPanelDestroy unregisters through m_spToolbarEventExt and so
// must run before Teardown. The menu holds a pointer to this object as its callback and is shut
// down with Uninit before it is deleted.
CCFLToolbarMgr::~CCFLToolbarMgr() {
    m_listenerHelper.RemoveAllListeners();
    HandleEvt_OnMainPanelDestroy();
    m_spToolbarEventExt.Teardown();
    if (m_dropMenu) m_dropMenu->Uninit();
    m_dropMenu.reset();
}

HRESULT CCFLToolbarMgr::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        // The share type goes back to none with the session, so GetShareState and StartFolio no
        // longer see a share that ended with it.
        case Evt_OnSessionEnded: m_ullSubVideoType = kShareTypeNone; return S_OK;
        case Evt_OnMainPanelBeCreated: return HandleEvt_OnMainPanelBeCreated();
        case Evt_OnMainPanelDestroy: return HandleEvt_OnMainPanelDestroy();
        case Evt_OnGetVideoRightRet: return HandleEvt_OnGetSubVideoRightRet(pData);
        case Evt_OnReleaseVideoRightRet: return HandleEvent_ReleaseSubVideoRightRet(pData);
        case Evt_OnShareUinChanged: return HandleEvent_ShareUinChanged(pData);
        case Evt_StartOrStopFunction: return HandleEvt_StartOrStopFunction(pData);
        case Evt_OnUserJoinQuit: return HandleEvt_OnUserJoinQuit(pData);
        default: return S_OK;
    }
}

// --- IConfToolbarMgrLogic -----------------------------------------------------------------

HRESULT CCFLToolbarMgr::GetShareState(ULONGLONG* pullState) {
    if (pullState == nullptr) return E_POINTER;
    *pullState = m_ullSubVideoType;
    return S_OK;
}

// Fills in only what applies and never clears the share flags of the other kinds, so the caller
// must reset the structure first, as TEvent_AddMember does. Audio, video and monitor values stay
// as they were when their source can't be reached.
HRESULT CCFLToolbarMgr::GetConfStatus(tagLastConfStatus* pStatus) {
    if (pStatus == nullptr) return E_FAIL;
    pStatus->valid = TRUE;
    CJMComPtr<IConfAudioLogic> spAudio;
    if (GetLogic(&spAudio)) spAudio->GetAudioCtrl(&pStatus->bAudio, nullptr);
    tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr();
    if (pGlobal != nullptr) pStatus->bVideo = pGlobal->bCameraOn;
    if (m_ullSubVideoType == kShareTypeScreen) {
        pStatus->bScreenShare = TRUE;
        CJMComPtr<IConfSession> spSession;
        CJMComPtr<IConfRoomInfo> spRoom;
        if (GetSession(&spSession) && SUCCEEDED(spSession->GetRoomInfo(&spRoom)) && spRoom)
            spRoom->get_ChooseMonitor(&pStatus->hChooseMonitor);
    } else if (m_ullSubVideoType == kShareTypeDocument) {
        pStatus->bFolio = TRUE;
        if (pGlobal != nullptr) pStatus->SetFilePath(pGlobal->pszCurDocPath);
        CJMComPtr<IJMData> spQuery = NewBag();
        if (spQuery) {
            // The event serves as a synchronous question: a handler has to write the page index
            // into this bag before RaiseEvent returns, because it is read on the next line.
            // Without an answer the default 0 is read.
            RaiseEvent(Evt_OnPPTCurIndex, spQuery);
            const INT nIndex = LogicArg::Get(spQuery, LogicArg::nPPTCurIndex, 0);
            // Only a page beyond the first is recorded. An answer of 5 is stored, while 0 or 1
            // leaves nPPTIndex at the caller's reset value.
            if (nIndex > 1) pStatus->nPPTIndex = nIndex;
        }
    } else if (m_ullSubVideoType == kShareTypeWhiteboard) {
        pStatus->bWhiteBoardShare = TRUE;
    }
    pStatus->bAudioMainPanel = pGlobal != nullptr && pGlobal->nUIMode == 2 ? TRUE : FALSE;
    return S_OK;
}

HRESULT CCFLToolbarMgr::ShareScreen() { return HandleToolbarEvent(CFToolbarDef::TEvent_ShareScreen, nullptr); }
HRESULT CCFLToolbarMgr::StartWhiteboard() { return HandleToolbarEvent(CFToolbarDef::TEvent_StartSWBoard, nullptr); }
HRESULT CCFLToolbarMgr::ShareDoc() { return HandleToolbarEvent(CFToolbarDef::TEvent_SharePPT, nullptr); }

// --- commands -----------------------------------------------------------------------------

HRESULT CCFLToolbarMgr::RaiseStartOrStop(std::initializer_list<std::pair<const char*, BOOL>> flags, IJMData* pBag) {
    // Adds the flags to the caller's bag when there is one, so values already in it, such as a
    // file path or a share mode, travel with the same event. With no bag a new one is made, and
    // E_FAIL means that even this was impossible.
    CJMComPtr<IJMData> spBag(pBag);
    if (!spBag) spBag = NewBag();
    if (!spBag) return E_FAIL;
    for (const auto& [key, value] : flags) spBag->SetBool(key, value);
    return RaiseEvent(Evt_StartOrStopFunction, spBag);
}

HRESULT CCFLToolbarMgr::HandleToolbarEvent(LONG nEvent, IJMData* pData) {
    // The menu's boxes and pickers run nested loops, during which the session may let go.
    Folio::CSelfReference selfRef(static_cast<IConfToolbarMgrLogic*>(this));
    // Read before the switch so that the menu calls below, which may run nested loops, get a value
    // taken while the session was still in place.
    const DWORD dwUin = GetUin();
    switch (nEvent) {
        case CFToolbarDef::TEvent_OpenCamera:
        case CFToolbarDef::TEvent_CloseCamera: {
            CJMComPtr<IJMData> spBag = NewBag();
            if (!spBag) return E_FAIL;
            // The first flag names the function and the second gives the direction. Opening the
            // camera sends bOpenVideo TRUE with bStartOrStopVideo TRUE, closing it sends TRUE with
            // FALSE.
            return RaiseStartOrStop({{StartOrStopArg::bOpenVideo.pszName, TRUE}, {StartOrStopArg::bStartOrStopVideo.pszName, nEvent == CFToolbarDef::TEvent_OpenCamera}},
                                    spBag);
        }
        case CFToolbarDef::TEvent_AddMember: {
            CJMComPtr<IConfAdapterLogic> spAdapter;
            if (!GetAdapterLogic(&spAdapter)) return S_OK;
            tagLastConfStatus status;
            status.Reset();
            GetConfStatus(&status);
            spAdapter->OnAddMember(&status);
            return S_OK;
        }
        case CFToolbarDef::TEvent_PopupConferenceChooseWin: {
            // The source frame is optional: if the bag holds none, or something that is no
            // IZKFrame, the menu is still opened with an empty frame pointer.
            CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(LogicArg::Get(pData, LogicArg::PtrKey{"pSourceFrame"}).p());
            if (m_dropMenu) m_dropMenu->PopupConferenceChooseWin(spFrame, dwUin);
            return S_OK;
        }
        case CFToolbarDef::TEvent_ShareScreen:
            if (m_dropMenu) m_dropMenu->ShareScreen(dwUin);
            return S_OK;
        case CFToolbarDef::TEvent_SharePPT:
            if (m_dropMenu) m_dropMenu->ShareDoc(dwUin, nullptr);
            return S_OK;
        // The whiteboard needs no choice from the user, so its event is raised directly and the
        // drop menu is not involved.
        case CFToolbarDef::TEvent_StartSWBoard: RaiseEvent(Evt_StartSingleWBoard, nullptr); return S_OK;
        default: return S_OK;
    }
}

HRESULT CCFLToolbarMgr::OnConfActionSelect(DWORD, INT nAction, IJMData* pData) {
    switch (nAction) {
        case kConfActionShareScreen:
            // The menu's bag is passed on as it is, because it carries the details of the choice.
            // Without a bag there is nothing to share, and the action is dropped.
            if (pData != nullptr) RaiseStartOrStop({{StartOrStopArg::bOpenShareScreen.pszName, TRUE}, {StartOrStopArg::bStartOrStopShareScreen.pszName, TRUE}}, pData);
            return S_OK;
        case kConfActionShareDoc: {
            CJMBSTR bsPath;
            // A missing or unreadable path becomes an empty string, which makes StartFolio ask the
            // user for a file instead of failing.
            if (pData == nullptr || FAILED(pData->GetString("strFilePath", &bsPath))) bsPath.Empty();
            StartFolio(bsPath.m_str != nullptr ? bsPath.m_str : L"");
            return S_OK;
        }
        case kConfActionWhiteboard: RaiseEvent(Evt_StartSingleWBoard, nullptr); return S_OK;
        default: return S_OK;
    }
}

void CCFLToolbarMgr::StartFolio(LPCWSTR pszPath) {
    // Taken once at the start, because it decides three things: whether the request is accepted at
    // all, whether a running share has to stop first, and which flags go into the event. A share
    // type other than the four tested here ends the request.
    const ULONGLONG ullRunning = m_ullSubVideoType;
    if (ullRunning != kShareTypeNone && ullRunning != kShareTypeScreen && ullRunning != kShareTypeDocument &&
        ullRunning != kShareTypeWhiteboard)
        return;
    CJMStringW strPath(pszPath != nullptr ? pszPath : L"");
    if (strPath.IsEmpty()) {
        CJMComPtr<IZKFrame> spPanel;
        CJMComPtr<IZKWin> spWin;
        HWND hWnd = nullptr;
        // The file picker needs a window as its owner. Without a main panel that has a window
        // handle, no picker opens and the request ends quietly.
        if (FAILED(GetMainPanelControl(&spPanel)) || FAILED(spPanel->GetOwnerWin(&spWin)) || !spWin ||
            FAILED(spWin->GetHWND(&hWnd)) || hWnd == nullptr)
            return;
        tagConfSessionID sessionID;
        GetSessionID(&sessionID);
        Folio::CSelfReference selfRef(static_cast<IConfToolbarMgrLogic*>(this));
        // A cancelled picker and an empty result are treated alike: nothing is parked and no event
        // is raised, so the running share goes on untouched.
        if (!ConfUtil::StartDiscConf(sessionID, hWnd, 0, &strPath) || strPath.IsEmpty()) return;
    }
    // Only a screen or whiteboard share has to stop first. If a document is already shared, or
    // nothing is, the new document starts at once.
    const bool bSwitching = ullRunning == kShareTypeScreen || ullRunning == kShareTypeWhiteboard;
    if (bSwitching) {
        if (tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr()) {
            // Parked before the event below is raised, because the release result that reads these
            // two fields may follow from that event. HandleEvent_ReleaseSubVideoRightRet starts
            // the document from them.
            pGlobal->nPendingSubVideoType = static_cast<INT>(kShareTypeDocument);
            pGlobal->strPendingDocPath = strPath;
        }
    }
    CJMComPtr<IJMData> spBag = NewBag();
    if (!spBag) return;
    LogicArg::Set(spBag, StartOrStopArg::bsDocFilePath, strPath.GetString());
    // Worked through: with nothing running the four flags are TRUE, FALSE, FALSE, TRUE, which
    // starts the document. With a screen share running they are FALSE, TRUE, FALSE, FALSE, which
    // addresses the screen share without its start flag. A running whiteboard gives FALSE, FALSE,
    // TRUE, FALSE in the same way.
    RaiseStartOrStop({{StartOrStopArg::bChangeFolio.pszName, bSwitching ? FALSE : TRUE},
                      {StartOrStopArg::bOpenShareScreen.pszName, ullRunning == kShareTypeScreen},
                      {StartOrStopArg::bChangeSingleWBoard.pszName, ullRunning == kShareTypeWhiteboard},
                      {StartOrStopArg::bStartOrStopFolio.pszName, bSwitching ? FALSE : TRUE}},
                     spBag);
}

// --- events -------------------------------------------------------------------------------

void CCFLToolbarMgr::RaiseToolbarState(LONG nState) {
    FOLIO_BROADCAST(ICFUpdateToolbarStateExt, OnUpdateToolbarState(nState, 0));
}

HRESULT CCFLToolbarMgr::HandleEvt_OnMainPanelBeCreated() {
    // Registers once for the life of a panel. The stored result is FALSE after a failed
    // registration, so the next panel creation tries again.
    if (!m_bToolbarEventRegistered && m_spToolbarEventExt)
        m_bToolbarEventRegistered =
            CoreRegisterExtension(com::IidOf<ICFToolbarEventExt>(), nullptr, m_spToolbarEventExt->GetUnknown());

    // A share may have begun before this panel existed, so its toolbar state is raised again here.
    // A failed query is treated as no sharer and raises nothing.
    ULONGLONG u64Sharer = 0;
    CJMComPtr<IConfUserListLogic> spUserList;
    if (FindLogic(&spUserList) && SUCCEEDED(spUserList->GetSharer(&u64Sharer, nullptr)) && u64Sharer != 0)
        RaiseToolbarState(u64Sharer == Util::Contact::GetSelfUin() ? CFToolbarDef::TState_ShareScreen
                                                                   : CFToolbarDef::TState_OtherSharing);
    else
        u64Sharer = 0;
    if (u64Sharer != 0) {
        tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr();
        CJMComPtr<IConfAdapterLogic> spAdapter;
        BOOL bFlag = FALSE;
        if (pGlobal != nullptr && !pGlobal->bHasInvited && GetAdapterLogic(&spAdapter) &&
            SUCCEEDED(spAdapter->GetFlag(1, &bFlag)) && bFlag)
            RaiseToolbarState(CFToolbarDef::TState_AcceptGetIn);
    }
    BindViewElements();
    // Set on each panel creation rather than in the constructor, where the menu is created without
    // a session type.
    if (m_dropMenu) m_dropMenu->SetSessionType(GetSessionType());
    return S_OK;
}

HRESULT CCFLToolbarMgr::HandleEvt_OnMainPanelDestroy() {
    // Does nothing when no registration is active, so the destructor can call it again after the
    // panel's own destroy event.
    if (m_bToolbarEventRegistered && m_spToolbarEventExt)
        CoreUnregisterExtension(com::IidOf<ICFToolbarEventExt>(), m_spToolbarEventExt->GetUnknown());
    m_bToolbarEventRegistered = FALSE;
    return S_OK;
}

HRESULT CCFLToolbarMgr::HandleEvt_OnGetSubVideoRightRet(IJMData* pData) {
    if (pData == nullptr) return S_OK;
    // The bag holds the right in ul64Arg0, the result in ul64Arg1 and the share type in ul64Arg2.
    // For example 2, 0 and kShareTypeScreen mark the local user as sharing the screen. Another
    // right or another result leaves the current share type alone.
    if (LogicArg::Get(pData, LogicArg::ul64Arg0, 0) != kRightSubVideo ||
        LogicArg::Get(pData, LogicArg::ul64Arg1, kRightResultPreset) != kRightResultOk)
        return S_OK;
    m_ullSubVideoType = LogicArg::Get(pData, LogicArg::ul64Arg2, kShareTypeNone);
    if (m_ullSubVideoType == kShareTypeScreen) RaiseToolbarState(CFToolbarDef::TState_ShareScreen);
    if (m_ullSubVideoType == kShareTypeDocument) RaiseToolbarState(CFToolbarDef::TState_SharePPT);
    return S_OK;
}

HRESULT CCFLToolbarMgr::HandleEvent_ReleaseSubVideoRightRet(IJMData* pData) {
    if (pData == nullptr) return S_OK;
    const bool bReleased = LogicArg::Get(pData, LogicArg::ul64Arg0, 0) == kRightSubVideo &&
                           LogicArg::Get(pData, LogicArg::ul64Arg1, kRightResultPreset) == kRightResultOk;
    // Cleared before a waiting share is started, so that handlers of the events below already see
    // no running share when they ask GetShareState.
    if (bReleased) m_ullSubVideoType = kShareTypeNone;
    tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr();
    if (pGlobal == nullptr) return S_OK;
    FOLIO_AVLOG(2, kTag, L"HandleEvent_ReleaseSubVideoRightRet GlobalInfo subType[%d]", pGlobal->nPendingSubVideoType);
    // Only the sub-video right's own release makes room: the camera's main-video release or a
    // failed release leave the waiting share waiting.
    if (!bReleased) return S_OK;
    switch (static_cast<ULONGLONG>(pGlobal->nPendingSubVideoType)) {
        case kShareTypeScreen: {
            DWORD dwShareMode = 0;
            DWORD hMonitor = 0;
            // Both the share mode and the monitor must be present in the waiting request. They are
            // copied into a fresh bag, so flags added for the start don't end up in the stored
            // request.
            if (!pGlobal->pPendingShareData || FAILED(pGlobal->pPendingShareData->GetDWord(StartOrStopArg::eShareMode.pszName, &dwShareMode)) ||
                FAILED(pGlobal->pPendingShareData->GetDWord(StartOrStopArg::hChooseMonitor.pszName, &hMonitor)))
                return S_OK;
            CJMComPtr<IJMData> spBag = NewBag();
            if (spBag) {
                LogicArg::Set(spBag, StartOrStopArg::eShareMode, dwShareMode);
                LogicArg::Set(spBag, StartOrStopArg::hChooseMonitor, hMonitor);
                RaiseStartOrStop({{StartOrStopArg::bOpenShareScreen.pszName, TRUE}, {StartOrStopArg::bStartOrStopShareScreen.pszName, TRUE}}, spBag);
            }
            break;
        }
        case kShareTypeDocument: {
            CJMComPtr<IJMData> spBag = NewBag();
            if (spBag) {
                LogicArg::Set(spBag, StartOrStopArg::bsDocFilePath, pGlobal->strPendingDocPath.GetString());
                // This completes what StartFolio began: the same path now goes out with both
                // document flags TRUE, because the earlier share has given up its right.
                RaiseStartOrStop({{StartOrStopArg::bChangeFolio.pszName, TRUE}, {StartOrStopArg::bStartOrStopFolio.pszName, TRUE}}, spBag);
            }
            break;
        }
        case kShareTypeWhiteboard:
            RaiseStartOrStop({{StartOrStopArg::bChangeSingleWBoard.pszName, TRUE}, {StartOrStopArg::bStartOrStopSingelWBoard.pszName, TRUE}});
            Util::Core::SendReport(kReportWhiteboardFromMenu);
            break;
        default: break;
    }
    // The events raised above may have ended the session and its information.
    if (tagConfGlobalInfo* pAfter = GetGlobalInfoPtr()) {
        // Without this reset, the next successful release would start the same share a second
        // time. It has to come after the switch, which still reads the path.
        pAfter->nPendingSubVideoType = 0;
        pAfter->strPendingDocPath = L"";
    }
    return S_OK;
}

HRESULT CCFLToolbarMgr::HandleEvent_ShareUinChanged(IJMData* pData) {
    const ULONGLONG u64Sharer = LogicArg::Get(pData, LogicArg::ul64Arg1, 0);
    // Zero means nobody shares any more. When the local user becomes the sharer no state is raised
    // here, because HandleEvt_OnGetSubVideoRightRet does that when the right is granted.
    if (u64Sharer == 0)
        RaiseToolbarState(CFToolbarDef::TState_StopShare);
    else if (u64Sharer != Util::Contact::GetSelfUin())
        RaiseToolbarState(CFToolbarDef::TState_OtherSharing);
    if (m_dropMenu) m_dropMenu->UpdateConferenceChooseWin(GetUin());
    return S_OK;
}

HRESULT CCFLToolbarMgr::HandleEvt_StartOrStopFunction(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    // Both flags must be set, since they mark requests addressed to this class. The start-or-stop
    // events that StartFolio raises carry other flags, so receiving them back does not open
    // another document share.
    if (LogicArg::Get(pData, StartOrStopArg::bChangeFolioHandleByToolbar, FALSE) &&
        LogicArg::Get(pData, StartOrStopArg::bStartOrStopFolioHandleByToolbar, FALSE)) {
        CJMBSTR bsPath;
        if (FAILED(pData->GetString(StartOrStopArg::bsDocFilePath.pszName, &bsPath))) bsPath.Empty();
        StartFolio(bsPath.m_str != nullptr ? bsPath.m_str : L"");
    }
    return S_OK;
}

HRESULT CCFLToolbarMgr::HandleEvt_OnUserJoinQuit(IJMData* pData) {
    // Somebody else's join or quit matters only through the number of videos. A join that brings
    // the count to 16 reports the main video full, and a quit that leaves 15 reports room again.
    // The local user's own join or quit is shown as the camera state, whatever the count.
    const BOOL bJoined = LogicArg::Get(pData, LogicArg::bArg0, FALSE);
    const bool bSelf = LogicArg::Get(pData, LogicArg::dwArg0, 0) == Util::Contact::GetSelfUin();
    const INT nVideos = LogicArg::Get(pData, LogicArg::nArg0, 0);
    if (bJoined) {
        if (bSelf)
            RaiseToolbarState(CFToolbarDef::TState_CameraOpened);
        else if (nVideos >= kMainVideoFull)
            RaiseToolbarState(CFToolbarDef::TState_MainVideoFull);
    } else {
        if (bSelf)
            RaiseToolbarState(CFToolbarDef::TState_CameraClosed);
        else if (nVideos < kMainVideoFull)
            RaiseToolbarState(CFToolbarDef::TState_MainVideoNotFull);
    }
    if (m_dropMenu) m_dropMenu->UpdateConferenceChooseWin(GetUin());
    return S_OK;
}

// --- the panel's view elements ------------------------------------------------------------

CJMComPtr<IJMCFMainWinCtrl> CCFLToolbarMgr::PanelCtrl() const {
    CJMComPtr<IZKFrame> spPanel;
    if (FAILED(GetMainPanelControl(&spPanel))) return nullptr;
    return com::QueryTo<IJMCFMainWinCtrl>(spPanel.p());
}

namespace {

// Gives the element back as a return value, so a lookup can be nested in another call or tested
// inside an if. Callers must be ready for an empty pointer.
CJMComPtr<IZKElement> Named(IZKElement* pParent, LPCWSTR pszName) {
    CJMComPtr<IZKElement> spElement;
    GetElementByName<IZKElement>(pParent, pszName, &spElement);
    return spElement;
}

}  // namespace

void CCFLToolbarMgr::BindViewElements() {
    CJMComPtr<IJMCFMainWinCtrl> spPanel = PanelCtrl();
    if (!spPanel) return;
    // Runs on each panel creation, since the elements belong to that panel. Any part may be
    // absent, and then only its own listeners are left out.
    if (CJMComPtr<IZKElement> spLayout = GetPanelPart<IZKElement>(spPanel, kPanelPartVideoLayout)) {
        for (DWORD dwEvent = kLayoutEvtFirst; dwEvent <= kLayoutEvtLast; ++dwEvent)
            m_listenerHelper.AddEventListener(spLayout, dwEvent, &CCFLToolbarMgr::OnVideoLayoutEvt);
    }
    CJMComPtr<IZKElement> spAssist = Named(GetPanelPart<IZKElement>(spPanel, kPanelPartViewPanel), L"ViewFrameAssist");
    if (CJMComPtr<IZKElement> spExit = Named(spAssist, L"ExitShareBtn"))
        m_listenerHelper.AddEventListener(spExit, ZKEvent_Click, &CCFLToolbarMgr::OnExitShareBtnClick);
}

HRESULT CCFLToolbarMgr::OnVideoLayoutEvt(DWORD dwEventId, IZKElement*, IJMData*) {
    // The whole id range is subscribed, but only an added view or a changed set of views can alter
    // which view is first, which is what the assist frame depends on.
    if (dwEventId == kLayoutEvt_ViewAdded || dwEventId == kLayoutEvt_ViewsChanged) UpdateViewFrameAssist();
    return S_OK;
}

BOOL CCFLToolbarMgr::UpdateViewFrameAssist() {
    CJMComPtr<IJMCFMainWinCtrl> spPanel = PanelCtrl();
    if (!spPanel) return TRUE;
    CJMComPtr<ICFVideoCtrl> spFirst;
    if (CJMComPtr<ICFVideoLayoutCtrl> spLayout = GetPanelPart<ICFVideoLayoutCtrl>(spPanel, kPanelPartVideoLayout))
        if (FAILED(spLayout->GetMainVideoCtrl(&spFirst))) spFirst = nullptr;
    CJMComPtr<IZKElement> spAssist = Named(GetPanelPart<IZKElement>(spPanel, kPanelPartViewPanel), L"ViewFrameAssist");
    if (!spAssist) return TRUE;
    BOOL bNeed = FALSE;
    if (spFirst && FAILED(spFirst->NeedAssistFrame(&bNeed))) bNeed = FALSE;
    const BOOL bHidden = bNeed ? FALSE : TRUE;
    spAssist->SetHidden(bHidden);
    return bHidden;
}

HRESULT CCFLToolbarMgr::OnExitShareBtnClick(DWORD, IZKElement*, IJMData*) {
    Util::Core::SendReport(kReportExitShare);
    // Refreshes the frame before acting on the click. TRUE means the frame is now hidden, so the
    // first view no longer wants it and there is no share view to leave.
    if (UpdateViewFrameAssist()) return S_OK;
    CJMComPtr<ICFVideoLayoutCtrl> spLayout = GetPanelPart<ICFVideoLayoutCtrl>(PanelCtrl(), kPanelPartVideoLayout);
    CJMComPtr<ICFVideoCtrl> spFirst;
    if (!spLayout || FAILED(spLayout->GetMainVideoCtrl(&spFirst)) || !spFirst) return S_OK;
    // The request goes to the first view itself as an event, so leaving a share is handled there
    // and m_ullSubVideoType is not touched.
    if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(spFirst.p()))
        spEvents->FireEvent(kViewEvt_LeaveShare, nullptr);
    return S_OK;
}
