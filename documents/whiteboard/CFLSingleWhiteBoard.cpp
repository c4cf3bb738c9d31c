/*
 * Runs the life of a single whiteboard share from session events, in two phases. StartShare
 * prepares the frame and the annotation layer in a loading state and asks for the video right; the
 * reply comes back through OnEvent, and StartPresenterShare then opens the whiteboard and starts
 * the encoder. StopShare undoes both phases and serves a refusal, the exit button, a stop event
 * and the session's end. The layer lives from session start to session end, while the frame lives
 * for one share, so the methods test both pointers before use.
 */
#include "documents/whiteboard/CFLSingleWhiteBoard.h"

#include "ConfGlobalInfo.h"
#include "ConfLogic.h"
#include "ConfLogicEvents.h"
#include "ConfWindowCtrl.h"
#include "IPPTAnnotationWrapper.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/SelfReference.h"
#include "calyx/AVGVideoLogic.h"
#include "documents/whiteboard/WBoardFrameSize.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "vovido/MessageBox.h"
#include "win/WinUser.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CCFLSingleWhiteBoard";
constexpr int kLogLevel = 2;

constexpr DWORD kStartTypeWhiteBoard = 9;
// The right's video type of the sub video, and the whiteboard's sub type.
constexpr ULONGLONG kVideoTypeSub = 2;
constexpr ULONGLONG kSubTypeWhiteBoard = 4;
// Stands in for the result when a reply carries none. Since any value but 0 counts as a refusal,
// such a reply stops the share.
constexpr ULONGLONG kRightPreset = 2;

constexpr LONG kFrameCX = 464;
constexpr LONG kFrameCY = 348;
// Frame states: both areas hidden, loading shown, whiteboard shown.
constexpr INT kFrameHidden = 0;
constexpr INT kFrameLoading = 1;
constexpr INT kFrameWhiteBoard = 2;

// The share stream: frames from the plug-in's input, the encoder's two values.
constexpr INT kSourceFrameInput = 2;
constexpr INT kEncodeValue1 = 10;
constexpr INT kEncodeValue2 = 3;

constexpr INT kPanelPartSubVideoState = 1;
constexpr LPCWSTR kMenuLayout = L"CFPptShareViewCtrl.xml|CFPPTAnnotationMenu";
constexpr LPCWSTR kBoxCaption = L"AV_Frame_Tip";
constexpr LPCWSTR kReportExit = L"0x8006E9A";

// A request for the right names the video type and the whiteboard sub type; a release names the
// video type alone. The result is null when no bag could be made.
CJMComPtr<IJMData> RightBag(bool bWithSubType) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return spBag;
    LogicArg::Set(spBag, LogicArg::ul64Arg0, kVideoTypeSub);
    if (bWithSubType) LogicArg::Set(spBag, LogicArg::ul64Arg1, kSubTypeWhiteBoard);
    return spBag;
}

// The first key selects which function is meant, and FALSE under the second means stop.
// HandleEvt_StartOrStop reads the whiteboard's pair of keys in the same way.
CJMComPtr<IJMData> StopBag(LogicArg::BoolKey select, LogicArg::BoolKey startOrStop) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return spBag;
    LogicArg::Set(spBag, select, TRUE);
    LogicArg::Set(spBag, startOrStop, FALSE);
    return spBag;
}

// A null parent gives null, so lookups can be nested as in SetExitButton without a check between
// them.
CJMComPtr<IZKElement> ChildNamed(IZKElement* pParent, LPCWSTR pszName) {
    CJMComPtr<IZKElement> spElement;
    if (pParent != nullptr && FAILED(pParent->GetElementByName(pszName, &spElement))) spElement = nullptr;
    return spElement;
}

}  // namespace

// The handlers are bound here, before StartShare passes the sink to the annotation layer, which
// reaches the session through them.
CCFLSingleWhiteBoard::CCFLSingleWhiteBoard() {
    m_spFolioSink->BindOnFolioEvent(&CCFLSingleWhiteBoard::OnFolioEvent);
    m_spFolioSink->BindOnRaiseLogicEvent(&CCFLSingleWhiteBoard::OnRaiseLogicEvent);
    m_spFolioSink->BindOnGetMainWin(&CCFLSingleWhiteBoard::OnGetMainWin);
    m_spFolioSink->BindOnGetVideoLogic(&CCFLSingleWhiteBoard::OnGetVideoLogic);
    m_spFolioSink->BindOnGetSDKLogic(&CCFLSingleWhiteBoard::OnGetSDKLogic);
    m_spFolioSink->BindOnGetConfSession(&CCFLSingleWhiteBoard::OnGetConfSession);
    m_spTimer->BindOnTimer(&CCFLSingleWhiteBoard::OnTimer);
}

// Teardown without events: the session is going and raises nothing through a dying logic.
void CCFLSingleWhiteBoard::FinalRelease() {
    JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerStart);
    m_listenerHelper.RemoveAllListeners();
    m_spWhiteBoardElement = nullptr;
    // The layer goes before the frame, because it was started on the frame's element.
    DestroyAnnotation();
    CloseFrame();
}

// Both callbacks were built with a pointer to this object, so they are torn down while its members
// still exist.
CCFLSingleWhiteBoard::~CCFLSingleWhiteBoard() {
    m_spTimer.Teardown([](auto* cb) { JMTimer::EraseTimerCallback(cb); });
    m_spFolioSink.Teardown();
}

HRESULT CCFLSingleWhiteBoard::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionStarted: return HandleEvt_SessionStart();
        case Evt_OnSessionEnded: return HandleEvt_SessionEnd();
        case Evt_OnGetVideoRightRet: return HandleEvt_RightResult(pData);
        // The release reply is just logged: StopShare closes the share without waiting for it.
        case Evt_OnReleaseVideoRightRet:
            FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnReleaseSubVideoRightRet");
            return S_OK;
        case Evt_StartOrStopFunction: return HandleEvt_StartOrStop(pData);
        case Evt_StartSingleWBoard: return HandleEvt_Request();
        case Evt_OnSingleWBoard68: return StopShare();
        // Events not handled above go to the annotation layer, which exists between session start
        // and session end.
        default:
            if (m_pAnnotation != nullptr) m_pAnnotation->OnEvent(nEvent, pData);
            return S_OK;
    }
}

// --- the session ---

HRESULT CCFLSingleWhiteBoard::HandleEvt_SessionStart() {
    // The flag keeps a repeated start event from making a second layer. The reference added here
    // is the one DestroyAnnotation releases.
    if (!m_bInit) {
        m_pAnnotation = new CWBoardAnnotationBehavior(this, FALSE);
        m_pAnnotation->AddRef();
        m_bInit = TRUE;
    }
    if (GetStartType() == kStartTypeWhiteBoard) {
        JMTimer::SetTimeout(kStartDelayMs, m_spTimer.p(), kTimerStart);
        if (CJMComPtr<ICFSubVideoStateCtrl> spState = SubVideoState()) spState->StopEnteringTimer();
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"CFLWhiteBoard::SessionStart");
    return S_OK;
}

HRESULT CCFLSingleWhiteBoard::HandleEvt_SessionEnd() {
    // A conference ended before its start timer ran must not start a share on a gone layer.
    JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerStart);
    // Clearing the flag first means a second end event stops nothing again. StopShare must come
    // before DestroyAnnotation, since it still uses the layer to end the push and close the
    // whiteboard.
    if (m_bInit) {
        m_bInit = FALSE;
        StopShare();
        DestroyAnnotation();
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"CFLWhiteBoard::SessionEnd");
    return S_OK;
}

HRESULT CCFLSingleWhiteBoard::HandleEvt_StartOrStop(IJMData* pData) {
    if (pData == nullptr) return E_FAIL;
    // The event is shared with other functions, such as the document and screen shares in
    // HandleEvt_Request, so a bag that doesn't select the whiteboard is ignored with success.
    if (!LogicArg::Get(pData, StartOrStopArg::bChangeSingleWBoard, FALSE)) return S_OK;
    if (LogicArg::Get(pData, StartOrStopArg::bStartOrStopSingelWBoard, FALSE)) return StartPreShare();
    return StopShare();
}

// With no share running the whiteboard starts at once. Otherwise the user is asked, the running
// share is told to stop, and the request is left in the global information.
HRESULT CCFLSingleWhiteBoard::HandleEvt_Request() {
    CJMComPtr<IConfToolbarMgrLogic> spToolbarMgr;
    if (!GetLogic(&spToolbarMgr)) return E_FAIL;
    ULONGLONG ullType = kShareTypeNone;
    spToolbarMgr->GetShareState(&ullType);
    if (ullType == kShareTypeNone) return StartPreShare();

    LPCWSTR pszText = nullptr;
    CJMComPtr<IJMData> spStop;
    switch (ullType) {
        case kShareTypeDocument:
            pszText = L"Conference_ErrorTips_DocToSWBoard";
            spStop = StopBag(StartOrStopArg::bChangeFolio, StartOrStopArg::bStartOrStopFolio);
            break;
        case kShareTypeScreen:
            pszText = L"Conference_ErrorTips_ScreenToSWBoard";
            spStop = StopBag(StartOrStopArg::bOpenShareScreen, StartOrStopArg::bStartOrStopShareScreen);
            break;
        case kShareTypeWhiteboard:
            pszText = L"Conference_ErrorTips_NowSWBoarding";
            spStop = StopBag(StartOrStopArg::bChangeSingleWBoard, StartOrStopArg::bStartOrStopSingelWBoard);
            break;
        default: break;
    }
    // A share type outside the three cases has no text, so it skips both the box and the stop
    // event and is just recorded as pending below.
    if (pszText != nullptr) {
        // The box runs a nested loop, in which the session may let this logic go.
        Folio::CSelfReference selfRef(static_cast<IConfSingleWhiteBoardLogic*>(this));
        CJMComPtr<IUnknown> spParent = BoxParent();
        const INT nAnswer = Util::Misc::MessageBoxW(spParent, LoadPluginString(pszText).GetString(),
                                                    LoadPluginString(kBoxCaption).GetString(),
                                                    MB_OKCANCEL | MB_ICONINFORMATION);
        // Any answer but OK leaves the running share alone and records no pending request.
        if (nAnswer != IDOK) return S_OK;
        RaiseEvent(Evt_StartOrStopFunction, spStop);
    }
    // The toolbar manager starts the whiteboard once the running share has given the right back.
    if (tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr()) {
        pGlobal->nPendingSubVideoType = static_cast<INT>(kShareTypeWhiteboard);
        pGlobal->strPendingDocPath = L"";
        pGlobal->pPendingShareData = Util::Data::NewData();
    }
    return S_OK;
}

// The reply's layout differs from the request's: RightBag puts the sub type in ul64Arg1, while
// here ul64Arg1 is the result and the sub type is in ul64Arg2. Video type 2, sub type 4 and result
// 0 start the presenter's share; the same types with result 1 stop it; replies for other types are
// ignored.
HRESULT CCFLSingleWhiteBoard::HandleEvt_RightResult(IJMData* pData) {
    const ULONGLONG ullVideoType = LogicArg::Get(pData, LogicArg::ul64Arg0, 0);
    const ULONGLONG ullSubType = LogicArg::Get(pData, LogicArg::ul64Arg2, 0);
    if (ullVideoType != kVideoTypeSub || ullSubType != kSubTypeWhiteBoard) return S_OK;
    const ULONGLONG ullResult = LogicArg::Get(pData, LogicArg::ul64Arg1, kRightPreset);
    FOLIO_AVLOG(kLogLevel, kTag,
                L"HandleEvt_OnGetSubVideoRightRet, ul64VideoType[%I64u], GetRightRet[%I64u], ul64SubVideoType[%I64u]",
                ullVideoType, ullResult, ullSubType);
    return ullResult == 0 ? StartPresenterShare() : StopShare();
}

HRESULT CCFLSingleWhiteBoard::OnTimer(DWORD dwTimerId) {
    if (dwTimerId != kTimerStart) return S_OK;
    // The entering state, whose own timer HandleEvt_SessionStart stopped, is ended here just
    // before the share appears.
    if (CJMComPtr<ICFSubVideoStateCtrl> spState = SubVideoState()) spState->EndEntering();
    return StartShare();
}

// --- the share ---

HRESULT CCFLSingleWhiteBoard::StartPreShare() {
    // Fails before the session has started or after it has ended, when there is no layer.
    if (m_pAnnotation == nullptr) return E_FAIL;
    const HRESULT hr = StartShare();
    FOLIO_AVLOG(kLogLevel, kTag, L"StartPreShare");
    return hr;
}

// First phase, up to the request for the right. S_OK means that the share is prepared and the
// request was raised, not that the right was granted.
HRESULT CCFLSingleWhiteBoard::StartShare() {
    if (m_pAnnotation == nullptr) return E_FAIL;
    // (1)
    if (!m_spFrame) {
        // A frame that is still open is reused. A new one is stored after its Create succeeded, so
        // a failure leaves the member null and the next start tries again.
        CJMComPtr<IJMSingleWBoardFrame> spFrame;
        if (!Util::Core::CreateObject(com::IidOf<IJMSingleWBoardFrame>(), com::IidOf<IJMSingleWBoardFrame>(),
                                      spFrame.ppv()) ||
            !spFrame || FAILED(spFrame->Create(nullptr, nullptr))) {
            FOLIO_AVLOG(kLogLevel, kTag, L"InternalStartPresShare | the whiteboard frame FAILED");
            return E_FAIL;
        }
        m_spFrame = spFrame;
    }
    CJMComPtr<IZKElement> spFrameElement = com::QueryTo<IZKElement>(static_cast<ICFVideoCtrl*>(m_spFrame.p()));
    if (spFrameElement) spFrameElement->SetSize(kFrameCX, kFrameCY);
    // (2)
    CJMStringW strMenu = ConfUtil::GetXtmlConferenceDir();
    strMenu += kMenuLayout;
    CJMBSTR bsMenu(strMenu.GetString());
    m_pAnnotation->Start(spFrameElement, m_spFolioSink.p(), bsMenu, TRUE);
    m_pAnnotation->OnFirstFrame();
    // The whiteboard is presented as a document with one page, so the layer shows page 1 of 1.
    m_pAnnotation->SetCurPage(1);
    m_pAnnotation->SetPageCount(1);
    m_pAnnotation->UpdatePageInfo();
    m_pAnnotation->LeaveWhiteBoard(TRUE, FALSE);
    // (3), (4)
    SetExitButton(TRUE);
    // The layer stays hidden and the frame shows its loading area until StartPresenterShare
    // switches both.
    m_pAnnotation->SetMode(kAnnotationMode_Hidden);
    m_spFrame->SetFrameState(kFrameLoading);
    // (5)
    RaiseEvent(Evt_GetVideoRight, RightBag(true));
    FOLIO_AVLOG(kLogLevel, kTag, L"InternalStartPresShare");
    return S_OK;
}

// Second phase, run when the right is granted. It needs the layer and the frame that StartShare
// prepared; a grant arriving after StopShare has closed the frame ends here with E_FAIL and starts
// no encoder.
HRESULT CCFLSingleWhiteBoard::StartPresenterShare() {
    if (m_pAnnotation == nullptr || !m_spFrame) return E_FAIL;
    // (1), (2)
    m_pAnnotation->SetPushFrame(nullptr, 0, nullptr);
    m_pAnnotation->StartShare();
    m_pAnnotation->OpenWhiteBoard();
    m_pAnnotation->SetMode(kAnnotationMode_Shown);
    m_spFrame->SetFrameState(kFrameWhiteBoard);
    m_spFrame->AdjustWhiteBoardFrame();
    // (3)
    if (!m_spWhiteBoardElement) m_spFrame->GetFrameElement(0, &m_spWhiteBoardElement);
    // The size is read after the frame was switched to the whiteboard and adjusted, because the
    // encoded size follows from it. Without an element it stays 0 by 0.
    SIZE element{};
    if (m_spWhiteBoardElement) m_spWhiteBoardElement->GetSize(&element);
    const SIZE frame = EncodeSize(element);
    // The layer gets the same width and height as the encoder below, so the pushed picture matches
    // what the encoder was told to expect.
    m_pAnnotation->SetFrameWidth(frame.cx);
    m_pAnnotation->SetFrameHeight(frame.cy);
    // (4)
    m_pAnnotation->StartPush(TRUE);
    return StartEncode(frame.cx, frame.cy);
}

// An element of 470 by 351 is cut to 464 by 350 before the 4:3 fit: 470 % 16 is 6 and 351 % 2 is
// 1.
SIZE CCFLSingleWhiteBoard::EncodeSize(SIZE element) {
    return WBoardFrameSize::PaintSize(SIZE{element.cx - element.cx % 16, element.cy - element.cy % 2});
}

HRESULT CCFLSingleWhiteBoard::StartEncode(int nWidth, int nHeight) {
    CJMComPtr<IAVGVideoLogic> spVideo;
    if (FAILED(OnGetVideoLogic(&spVideo)) || !spVideo) return E_FAIL;
    // The picture is pushed by the annotation layer, so the source is set to frame input. Source
    // and parameters are set before the encoder starts.
    spVideo->SetVideoSrcType(kSourceFrameInput);
    spVideo->SetEncodeParam(nWidth, nHeight, kEncodeValue1, kEncodeValue2);
    spVideo->StartEncode();
    FOLIO_AVLOG(kLogLevel, kTag, L"[%s] | *** pVideoLogic=%p", L"CCFLSingleWhiteBoard::StartEncode", spVideo.p());
    return S_OK;
}

// Also cancels a delayed start, so a stop during the 3000 ms wait isn't undone by the timer. The
// timer is erased before the video logic is looked up, so this holds even when E_FAIL is returned.
HRESULT CCFLSingleWhiteBoard::StopEncode() {
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFLSingleWhiteBoard::StopEncode()");
    // The start timer is the one timer this logic sets.
    JMTimer::EraseTimerCallback(m_spTimer.p(), kTimerStart);
    CJMComPtr<IAVGVideoLogic> spVideo;
    if (FAILED(OnGetVideoLogic(&spVideo)) || !spVideo) return E_FAIL;
    spVideo->StopEncode();
    return S_OK;
}

// May be called in any phase, even when no share runs, because the steps test for the layer and
// the frame themselves. The release of the right is raised each time, and the result is S_OK even
// if StopEncode failed.
HRESULT CCFLSingleWhiteBoard::StopShare() {
    // (1)
    SetExitButton(FALSE);
    if (m_pAnnotation != nullptr) {
        // The push ends before StopEncode runs, so the layer is told to stop sending pictures
        // before the encoder goes.
        m_pAnnotation->StartPush(FALSE);
        m_pAnnotation->CloseWhiteBoard();
        m_pAnnotation->StopShare();
    }
    // (2)
    StopEncode();
    // (3)
    if (m_pAnnotation != nullptr) m_pAnnotation->SetMode(kAnnotationMode_Hidden);
    if (m_spFrame) m_spFrame->SetFrameState(kFrameHidden);
    if (m_pAnnotation != nullptr) m_pAnnotation->LeaveWhiteBoard(FALSE, TRUE);
    // (4)
    RaiseEvent(Evt_ReleaseVideoRight, RightBag(false));
    // (5)
    m_spWhiteBoardElement = nullptr;
    // Drops the click listener, which SetExitButton(FALSE) leaves in place. When the stop came
    // from the exit button, this happens while OnExitShare is still running.
    m_listenerHelper.RemoveAllListeners();
    if (m_pAnnotation != nullptr) m_pAnnotation->Stop();
    // Closed last, after the layer that was started on the frame's element has stopped.
    CloseFrame();
    return S_OK;
}

// The button sits in the main window's view panel, not in the whiteboard frame, so it outlives the
// share and gets its presentation wording back at the stop. If it can't be found, neither text nor
// listener is set.
void CCFLSingleWhiteBoard::SetExitButton(BOOL bWhiteBoard) {
    CJMComPtr<IZKElement> spViewPanel = GetPanelPart<IZKElement>(MainWinCtrl(), kPanelPartViewPanel);
    CJMComPtr<IZKElement> spButton = ChildNamed(ChildNamed(spViewPanel, L"ViewFrameAssist"), L"ExitShareBtn");
    if (!spButton) return;
    if (bWhiteBoard) {
        spButton->SetText(LoadPluginString(L"Conference_WBoardToobar_CloseShare").GetString());
        spButton->SetTooltip(LoadPluginString(L"Conference_WBoardToobar_CloseShareTip").GetString());
        // Without this, starting again before a stop could leave two listeners, and one click
        // would run OnExitShare twice.
        m_listenerHelper.RemoveAllListeners();
        m_listenerHelper.AddEventListener(spButton, ZKEvent_Click, &CCFLSingleWhiteBoard::OnExitShare);
    } else {
        spButton->SetText(LoadPluginString(L"Conference_PptToobar_CloseShare").GetString());
        spButton->SetTooltip(LoadPluginString(L"Conference_PptToobar_CloseShareTip").GetString());
    }
}

HRESULT CCFLSingleWhiteBoard::OnExitShare(DWORD, IZKElement*, IJMData*) {
    Util::Core::SendReport(kReportExit);
    return StopShare();
}

void CCFLSingleWhiteBoard::DestroyAnnotation() {
    if (m_pAnnotation == nullptr) return;
    CWBoardAnnotationBehavior* pAnnotation = m_pAnnotation;
    // The member is cleared before Stop, so a call that comes back into this object meanwhile
    // finds no layer.
    m_pAnnotation = nullptr;
    pAnnotation->Stop();
    pAnnotation->Release();
}

void CCFLSingleWhiteBoard::CloseFrame() {
    if (!m_spFrame) return;
    // Moving the frame out first makes a nested call return at once, and the local reference keeps
    // the frame alive until Destroy has returned.
    CJMComPtr<IJMSingleWBoardFrame> spFrame = std::move(m_spFrame);
    if (CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(static_cast<ICFVideoCtrl*>(spFrame.p())))
        spElement->Destroy();
}

// --- the windows ---

CJMComPtr<IJMCFMainWinCtrl> CCFLSingleWhiteBoard::MainWinCtrl() const {
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IUnknown> spControl;
    // Null when there is no session, no control or no matching interface, so the result may be
    // empty at any time.
    if (!GetSession(&spSession) || FAILED(spSession->GetControl(&spControl)) || !spControl) return nullptr;
    return com::QueryTo<IJMCFMainWinCtrl>(spControl.p());
}

CJMComPtr<ICFSubVideoStateCtrl> CCFLSingleWhiteBoard::SubVideoState() const {
    return GetPanelPart<ICFSubVideoStateCtrl>(MainWinCtrl(), kPanelPartSubVideoState);
}

CJMComPtr<IUnknown> CCFLSingleWhiteBoard::BoxParent() const {
    CJMComPtr<IConfMainPanelLogic> spMainPanel;
    CJMComPtr<IJMCFMainWinCtrl> spPanel;
    if (FindMainPanelLogic(&spMainPanel) && SUCCEEDED(spMainPanel->GetMainPanel(&spPanel)) && spPanel)
        if (CJMComPtr<IUnknown> spView = GetPanelPart<IUnknown>(spPanel, kPanelPartViewPanel)) return spView;
    CJMComPtr<IConfSession> spSession;
    CJMComPtr<IUnknown> spControl;
    if (GetSession(&spSession) && SUCCEEDED(spSession->GetControl(&spControl))) return spControl;
    // HandleEvt_Request passes this null on as the parent of the box.
    return nullptr;
}

// --- ICFFolioSink ---

HRESULT CCFLSingleWhiteBoard::OnFolioEvent(LONG, void*, void*) { return S_OK; }

// Events of the annotation layer are raised as this logic's own.
HRESULT CCFLSingleWhiteBoard::OnRaiseLogicEvent(LONG nEvent, IJMData* pData) { return RaiseEvent(nEvent, pData); }

HRESULT CCFLSingleWhiteBoard::OnGetMainWin(IZKElement** ppMainWin) {
    return FolioSinkAnswers::MainWin(*this, ppMainWin);
}

// StartEncode and StopEncode call this too, so the layer and the encoder control find the video
// logic in the same way.
HRESULT CCFLSingleWhiteBoard::OnGetVideoLogic(IAVGVideoLogic** ppVideoLogic) {
    return FolioSinkAnswers::VideoLogic(*this, ppVideoLogic);
}

HRESULT CCFLSingleWhiteBoard::OnGetSDKLogic(IUnknown** ppSDKLogic) {
    return FolioSinkAnswers::SDKLogic(*this, ppSDKLogic);
}

HRESULT CCFLSingleWhiteBoard::OnGetConfSession(IConfSession** ppSession) {
    return FolioSinkAnswers::ConfSession(*this, ppSession);
}
