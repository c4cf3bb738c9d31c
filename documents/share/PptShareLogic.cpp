/*
 * Runs one PowerPoint share: it drives a helper through fixed-size command blocks, captures the
 * slide show window or, failing that, pushes slide pictures, and feeds the conference's video
 * engine. PrepareShare brings up the helper, view and annotation; StartAfterShareRightOK sends the
 * open command, and the answer comes back through OnHelperCallback to OnOpenFileRes, which starts
 * encoder, preview and capture. The atomic m_emShareState steers both UI calls and engine
 * callbacks. Engine threads needing annotations drawn into a frame wait for the UI thread, so
 * stopping steps release them first. StopShare and UnInitControl undo everything and must tolerate
 * a half-started share.
 */
#include "documents/share/PptShareLogic.h"

#include <algorithm>
#include <cstring>

#include "ConfDocLogic.h"
#include "ConfLogicEvents.h"
#include "IConfRoomInfo.h"
#include "IConfSession.h"
#include "PptShareBlock.h"
#include "ShareViewEvents.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "documents/annotation/CFFolioSink.h"
#include "documents/ppt/IPCSDocMgr.h"
#include "hearth/FileUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/ContactUtil.h"
#include "quillon/MainLoop.h"
#include "tessel/Tessel.h"
#include "vovido/MessageBox.h"
#include "win/FileApi.h"
#include "win/Foreground.h"
#include "win/SysInfo.h"
#include "zk/ZKTexture.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CCFPptShareLogic";
constexpr int kLogLevel = 2;

namespace Block = PptShareBlock;

// Progress codes of this session.
constexpr DWORD kNodePreparing = 51;
constexpr DWORD kNodeNoPowerPoint = 52;
constexpr DWORD kNodeHelperManager = 53;
constexpr DWORD kNodeHelperInitFailed = 54;
constexpr DWORD kNodePrepared = 55;
constexpr DWORD kNodeRightRefused = 56;
constexpr DWORD kNodeOpenRequested = 80;
constexpr DWORD kNodeOpenSent = 81;
constexpr DWORD kNodeOpenFailed = 82;
constexpr DWORD kNodeFileOpen = 83;

// View states of the presentation view, and the annotation modes that go with them.
constexpr INT kViewStateNone = 0;
constexpr INT kViewStateLoading = 1;
constexpr INT kViewStateSlide = 2;
constexpr INT kViewStateMask = 3;
constexpr int kAnnotationModeDraw = 4;
constexpr int kAnnotationModeHidden = 8;
constexpr INT kViewModeFull = 3;

// The share stream's source, encoder values and picture format.
constexpr INT kVideoSrcFrameInput = 2;
constexpr INT kEncodeValue1 = 10;
constexpr INT kEncodeValue2 = 3;
constexpr INT kFrameFormatArgb = 8;
constexpr int kMaskTextureFormat = 0x20;
// The engine's capture methods for a window: before and from the sixth system version on.
constexpr INT kCaptureKindOld = 1;
constexpr INT kCaptureKindNew = 0;
constexpr DWORD kSystemVersionNewCapture = 6;
// The video render's display switches for the preview.
constexpr DWORD kRenderDisplayModes[] = {1, 2, 3};

constexpr LPCWSTR kAnnotationMenu = L"CFPptShareViewCtrl.xml|CFPPTAnnotationMenu";
constexpr LPCWSTR kIdOldVersion = L"Conference_PptToolbar_OldVsersion_MessageBox";
constexpr LPCWSTR kIdOpenFailed = L"Conference_PptToolbar_OpenFileFailed_MessageBox";

// Usage reports of the open result.
struct OpenReport {
    DWORD dwResult;
    LPCWSTR pszReport;
};
constexpr OpenReport kOpenReports[] = {
    {300, L"0X8004BF5"}, {301, L"0X8004BF6"}, {304, L"0X8004BF7"}, {305, L"0X8004BF8"}, {306, L"0X8004BF9"},
};
constexpr LPCWSTR kOpenReportOther = L"0X8004BFA";
constexpr LPCWSTR kReportOpenFailed = L"0X8005086";

// Looks the result up by exact match: 304 yields the third entry's code, while 302, which has no
// entry, falls through to kOpenReportOther. The result is never null, so the caller can send it
// unchecked.
LPCWSTR OpenReportOf(DWORD dwResult) {
    for (const OpenReport& report : kOpenReports)
        if (report.dwResult == dwResult) return report.pszReport;
    return kOpenReportOther;
}

CJMStringW MakeCacheFolder() { return CJMStringW(L"GlobalSysRoot:") + L"\\Conference\\PowerPoint"; }

// A text field of the open command holds at most this many characters and its terminator.
constexpr int kMaxCommandText = static_cast<int>(Block::kTextChars) - 1;

}  // namespace

// One captured frame handed from an engine thread to the UI thread.
struct CCFPptShareLogic::MaskRequest {
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    // Belongs to the engine and may be touched only while the engine thread still waits in
    // OnVideoMask. Once that thread has left, the pointer must be treated as dead, which is what
    // bAbandoned and nGeneration are for.
    BYTE* pBuffer = nullptr;
    DWORD dwSize = 0;
    // The value of m_nMaskGeneration when the request was made. A differing current value means a
    // stop came in between and the request is void. This field is set before the task is posted;
    // the two flags below change under m_maskMu.
    unsigned nGeneration = 0;
    bool bDone = false;      // the UI thread has masked it
    bool bAbandoned = false; // the engine thread left without it
};

const CJMStringW& CCFPptShareLogic::CacheFolder() {
    // Built on first use and then shared by all sessions. The path keeps its "GlobalSysRoot:"
    // prefix, so code calling Win32 directly, or handing the folder to the helper, passes it
    // through FS::ConvertToPureFile first.
    static const CJMStringW s_folder = MakeCacheFolder();
    return s_folder;
}

CCFPptShareLogic::CCFPptShareLogic() {
    m_spTimer->BindOnTimer(&CCFPptShareLogic::OnTimer);
    if (m_spRenderSink) {
        m_spRenderSink->BindOnFirstFrame(&CCFPptShareLogic::OnFirstFrame);
        m_spRenderSink->BindOnPaintSizeChange(&CCFPptShareLogic::OnPaintSizeChange);
    }
    // A failed creation leaves m_spVideoRender null and the object still usable, which is why the
    // rest of the code tests the pointer before drawing.
    if (Util::Core::CreateObject(com::IidOf<IAVSDKVideoRender>(), com::IidOf<IAVSDKVideoRender>(),
                                 m_spVideoRender.ppv()) &&
        m_spVideoRender)
        m_spVideoRender->SetSink(m_spRenderSink);
    m_pAnnotation = new CWBoardAnnotationBehavior(this, TRUE);
    // This reference is the session's own and is given back in the destructor. Methods between the
    // two use m_pAnnotation without a null test.
    m_pAnnotation->AddRef();
}

CCFPptShareLogic::~CCFPptShareLogic() {
    // Comes first because a waiting engine thread depends on a RunMask task, and RevokeAll below
    // drops such tasks. Closing the mask also keeps new requests from being queued during the
    // teardown.
    WakeMaskWaiters(true);
    // The helper's poll must not call a session that is gone.
    if (m_bControlReady)
        if (IPCSDocMgr* pDocMgr = IPCSDocMgr::GetInstance()) pDocMgr->UnInit();
    m_taskFactory.RevokeAll();
    // The sinks are unhooked before they are torn down, so that neither the renderer nor the timer
    // can call into a half-destroyed session.
    if (m_spVideoRender) m_spVideoRender->SetSink(nullptr);
    m_spRenderSink.Teardown();
    JMTimer::EraseTimerCallback(m_spTimer);
    m_spTimer.Teardown();
    m_listenerHelper.RemoveAllListeners();
    m_spViewCtrl = nullptr;
    if (m_pAnnotation != nullptr) m_pAnnotation->Release();
    m_pAnnotation = nullptr;
}

// --- IUnknown ---

HRESULT STDMETHODCALLTYPE CCFPptShareLogic::QueryInterface(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    // Two bases lead to IUnknown, so the cast names one of them. Answering IUnknown through
    // IAVGVideoRender each time keeps the COM identity rule that an object has a single IUnknown
    // pointer.
    if (riid == com::IidOf<IUnknown>() || riid == com::IidOf<IAVGVideoRender>())
        *ppv = static_cast<IAVGVideoRender*>(this);
    else if (riid == com::IidOf<IAVGVideoMask>())
        *ppv = static_cast<IAVGVideoMask*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

// Both COM interfaces share the base class's reference count, so a reference taken by the engine
// keeps the session alive just as one taken by its owner does.
ULONG STDMETHODCALLTYPE CCFPptShareLogic::AddRef() { return static_cast<ULONG>(CCFFolioLogicBase::AddRef()); }

ULONG STDMETHODCALLTYPE CCFPptShareLogic::Release() { return static_cast<ULONG>(CCFFolioLogicBase::Release()); }

// --- helpers ---

CJMComPtr<IAVGVideoLogic> CCFPptShareLogic::VideoLogic() const {
    // Null when there is no sink or the sink fails. Callers ask anew each time instead of keeping
    // the pointer, and must test it.
    CJMComPtr<IAVGVideoLogic> spVideo;
    if (!m_spSink || FAILED(m_spSink->OnGetVideoLogic(&spVideo))) return nullptr;
    return spVideo;
}

CJMComPtr<IZKElement> CCFPptShareLogic::MainWin() const {
    CJMComPtr<IZKElement> spMain;
    if (!m_spSink || FAILED(m_spSink->OnGetMainWin(&spMain))) return nullptr;
    return spMain;
}

CJMComPtr<IZKElement> CCFPptShareLogic::ViewElement() const {
    if (!m_spViewCtrl) return nullptr;
    return com::QueryTo<IZKElement>(static_cast<ICFVideoCtrl*>(m_spViewCtrl.p()));
}

bool CCFPptShareLogic::LiveAndNoWhiteBoard() const {
    // Called from engine threads as well as the UI thread, hence the two atomic reads. They are
    // separate reads, so the answer may be outdated a moment later; RunMask therefore asks again
    // before it draws.
    return m_emShareState.load() == ShareState_Live && !m_bWhiteBoardShown.load();
}

void CCFPptShareLogic::ShowBox(LPCWSTR pszTitleId, LPCWSTR pszTextId, UINT uType, INT* pnAnswer) {
    CJMComPtr<IZKElement> spMain = MainWin();
    const INT nAnswer = Util::Misc::MessageBoxW(spMain, LoadPluginString(pszTextId).GetString(),
                                                LoadPluginString(pszTitleId).GetString(), uType);
    if (pnAnswer != nullptr) *pnAnswer = nAnswer;
}

void CCFPptShareLogic::OfferScreenShare() {
    CJMComPtr<IZKElement> spMain = MainWin();
    ConfirmSwitchToScreenShare(LoadPluginString(kIdOpenFailed).GetString(), spMain);
}

// --- the share session ---

HRESULT CCFPptShareLogic::PrepareShare() {
    // (1) A frame carried over from the previous session keeps going out meanwhile.
    m_pAnnotation->SetSink(m_spSink);
    bool bEncodeStarted = false;
    // The encoder runs here only if there is a carried-over frame to push. The flag remembers
    // this, because the failure exits below must stop an encoder started here and leave alone one
    // that was not.
    if (m_pAnnotation->StartPush(TRUE)) bEncodeStarted = SUCCEEDED(StartEncode());
    // (2)
    m_dwLogicNode = kNodePreparing;
    if (!IsDocTypeAppInstalled(kDocTypePowerPoint)) {
        m_dwLogicNode = kNodeNoPowerPoint;
        CJMComPtr<IZKElement> spMain = MainWin();
        ConfirmSwitchToScreenShare(LoadPluginString(kIdOldVersion).GetString(), spMain);
        if (bEncodeStarted) StopEncode();
        return E_FAIL;
    }
    // (3)
    AddRef();
    // The extra reference around this call keeps the object alive should something during the
    // initialisation drop the last outside one. Both the failure exit and the normal path have to
    // release it.
    if (FAILED(InitControl())) {
        if (bEncodeStarted) StopEncode();
        Release();
        return E_FAIL;
    }
    m_pAnnotation->LeaveWhiteBoard(TRUE, FALSE);
    const int nState = m_emShareState.load();
    // Preparing again during a running share must not throw it back to the loading view, so the
    // live and picture states stay as they are.
    if (nState != ShareState_Live && nState != ShareState_Pictures) SetState(ShareState_Prepared);
    Release();
    m_dwLogicNode = kNodePrepared;
    return S_OK;
}

// Brings up the helper, then the view, then the listeners and the annotation, and does nothing
// when that is already done. m_bControlReady is set only at the end, and UnInitControl returns at
// once without it, so a failure on the way has to clean up right here.
HRESULT CCFPptShareLogic::InitControl() {
    if (m_bControlReady) return S_OK;
    // (1)
    IPCSDocMgr* pDocMgr = IPCSDocMgr::GetInstance();
    if (pDocMgr == nullptr) {
        FOLIO_AVLOG(kLogLevel, kTag, L"InitControl | *** IPCSDocMgr::GetInstance() failed");
        return E_FAIL;
    }
    // (2)
    m_dwLogicNode = kNodeHelperManager;
    if (FAILED(pDocMgr->Init(&CCFPptShareLogic::OnHelperCallback, this))) {
        // Fetched straight after the failed Init so the progress node and the COM error describe
        // the same attempt.
        pDocMgr->GetInitError(&m_dwComNode, &m_dwComError);
        m_dwLogicNode = kNodeHelperInitFailed;
        FOLIO_AVLOG(kLogLevel, kTag, L"InitControl | *** pDocMgr->Init() failed");
        return E_FAIL;
    }
    // (3)
    CJMComPtr<IJMPptViewCtrl> spView;
    if (!Util::Core::CreateObject(com::IidOf<IJMPptViewCtrl>(), com::IidOf<IJMPptViewCtrl>(), spView.ppv()) ||
        !spView || FAILED(spView->Create(nullptr, nullptr))) {
        // The helper would go on reporting to a session without a view.
        pDocMgr->UnInit();
        FOLIO_AVLOG(kLogLevel, kTag, L"InitControl | *** CreatePptViewCtrl failed");
        return E_FAIL;
    }
    m_spViewCtrl = spView;
    DWORD dwUin = 0;
    INT nChatType = 0;
    if (FolioSinkQuery::RoomChat(m_spSink, &dwUin, &nChatType)) m_spViewCtrl->SetLoadingText(dwUin, nChatType);
    CJMComPtr<IZKElement> spElement = ViewElement();
    // Both bounds are included. All the view's events arrive at OnViewEvent, which ignores the
    // ones it has no case for.
    for (DWORD dwEvent = kShareViewEvt_First; dwEvent <= kShareViewEvt_Last; ++dwEvent)
        m_listenerHelper.AddEventListener(spElement, dwEvent, &CCFPptShareLogic::OnViewEvent);
    CJMBSTR bsMenu((ConfUtil::GetXtmlConferenceDir() + kAnnotationMenu).GetString());
    m_pAnnotation->Start(spElement, m_spSink, bsMenu, FALSE);
    m_bControlReady = TRUE;
    return S_OK;
}

HRESULT CCFPptShareLogic::OnShareRightResult(BOOL bGranted) {
    // A grant needs no work here, since the file is opened by StartAfterShareRightOK. On a refusal
    // the state goes to idle before UnInitControl, because that method calls StopShare(TRUE) for
    // any other state and would report a stop to the sink.
    if (bGranted) return S_OK;
    m_dwLogicNode = kNodeRightRefused;
    SetState(ShareState_Idle);
    m_pAnnotation->LeaveWhiteBoard(FALSE, FALSE);
    UnInitControl();
    return S_OK;
}

HRESULT CCFPptShareLogic::OnLogicEvent(LONG nEvent, IJMData* pData) {
    // A missing slide number reads as 1, which GoToSlideOnStart answers with S_FALSE, leaving the
    // show on its first slide.
    if (nEvent == Evt_OnResumePPTIndex) return GoToSlideOnStart(LogicArg::Get(pData, LogicArg::nPPTIndex, 1));
    return m_pAnnotation->OnEvent(nEvent, pData);
}

HRESULT CCFPptShareLogic::StartAfterShareRightOK(CJMStringW strFilePath) {
    FOLIO_AVLOG(kLogLevel, kTag, L"StartShare | m_emShareState= %d bsFilePath=%s", m_emShareState.load(),
                strFilePath.GetString());
    // The path is stored even if the state test below ends the call. That test relies on the
    // numeric order of the states: idle and anything below it means PrepareShare has not
    // succeeded, so there is nothing to open with.
    m_strFilePath = strFilePath;
    if (m_emShareState.load() <= ShareState_Idle) return S_OK;
    DWORD dwAttribute = 0;
    if (CJMComPtr<IConfRoomInfo> spRoom = FolioSinkQuery::Room(m_spSink)) spRoom->get_Attr1(&dwAttribute);
    return StartShareAfterSubProOK(dwAttribute);
}

HRESULT CCFPptShareLogic::StartShareAfterSubProOK(DWORD dwAttribute) {
    FOLIO_AVLOG(kLogLevel, kTag, L"StartShareAfterSubProOK()");
    if (!m_spViewCtrl) return E_INVALIDARG;
    m_dwComNode = 0;
    m_dwComError = 0;
    m_dwLogicNode = kNodeOpenRequested;
    // A failed open is not returned to the caller. StopShare(TRUE) tears the session down and
    // tells the owner through OnFolioEvent(0), so S_OK here does not mean that the file is
    // opening.
    if (FAILED(OpenFile(dwAttribute, m_strFilePath))) StopShare(TRUE);
    return S_OK;
}

// Checks the path and state, fills the command block and sends it. The result tells only whether
// the command went out; whether the file opened arrives later in OnOpenFileRes. The checks stand
// before the state change, so a rejected call leaves the state untouched.
HRESULT CCFPptShareLogic::OpenFile(DWORD dwAttribute, const CJMStringW& strPath) {
    if (strPath.IsEmpty()) return E_FAIL;
    const int nState = m_emShareState.load();
    if (nState == ShareState_Opening) {
        FOLIO_AVLOG(kLogLevel, kTag, L"OpenFile | *** 子进程正在开打文件(%s)，请稍后重试。", strPath.GetString());
        return E_FAIL;
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"OpenFile | path=%s", strPath.GetString());
    if (!FS::IsFolder(CacheFolder())) FS::CreateFolder(CacheFolder());
    const CJMStringW strCache = FS::ConvertToPureFile(CacheFolder());
    // The helper reads each text up to its terminator inside the field: a longer path would be
    // cut into another file's name.
    if (strPath.GetLength() > kMaxCommandText || strCache.GetLength() > kMaxCommandText) {
        FOLIO_AVLOG(kLogLevel, kTag, L"OpenFile | *** path too long: %d, cache %d", strPath.GetLength(),
                    strCache.GetLength());
        return E_INVALIDARG;
    }
    // Zeroed first, so fields not written below reach the helper as zero and no stack content goes
    // with them.
    BYTE command[Block::kCommandSize] = {};
    Block::WriteWord(command, Block::Cmd::kCode, Block::Cmd::kOpen);
    Block::WriteText(command, Block::Cmd::kPath, Block::kTextChars, strPath.GetString());
    Block::WriteText(command, Block::Cmd::kCacheFolder, Block::kTextChars, strCache.GetString());
    Block::WriteWord(command, Block::Cmd::kAttribute, dwAttribute);
    IPCSDocMgr* pDocMgr = IPCSDocMgr::GetInstance();
    if (pDocMgr == nullptr) return E_FAIL;
    // The pictures of another presentation have their own names.
    m_strSlidePrefix.Empty();
    if (nState == ShareState_Live) {
        // The old show stays captured but paused. m_bCapturePaused remembers this, and
        // StartCaptrue resumes the capture once the next file is up. A picture share needs no
        // pause: its timer goes on sending the current slide meanwhile.
        PauseCapture(TRUE);
        SetState(ShareState_OpeningNext);
    } else if (nState == ShareState_Pictures) {
        SetState(ShareState_OpeningNext);
    } else {
        // The state is set before the command goes out because OnOpenFileRes branches on it:
        // Opening starts encoder and preview, OpeningNext reuses the running ones.
        SetState(ShareState_Opening);
    }
    m_dwLogicNode = kNodeOpenSent;
    return pDocMgr->SendCommand(command);
}

HRESULT CCFPptShareLogic::SendSimpleCommand(DWORD dwCode, DWORD dwSlide) {
    IPCSDocMgr* pDocMgr = IPCSDocMgr::GetInstance();
    if (pDocMgr == nullptr) return E_FAIL;
    BYTE command[Block::kCommandSize] = {};
    Block::WriteWord(command, Block::Cmd::kCode, dwCode);
    // The slide field is filled for the go-to command alone; for previous and next it stays zero
    // and dwSlide is ignored.
    if (dwCode == Block::Cmd::kGoTo) Block::WriteWord(command, Block::Cmd::kSlide, dwSlide);
    return pDocMgr->SendCommand(command);
}

// --- the helper's callbacks ---

void CCFPptShareLogic::OnHelperCallback(void* pContext, BYTE* pRecord) {
    if (pContext == nullptr || pRecord == nullptr) return;
    auto* pThis = static_cast<CCFPptShareLogic*>(pContext);
    // A stop inside the handling must not take the session away under it.
    pThis->AddRef();
    pThis->OnHelperMessage(pRecord);
    pThis->Release();
}

// Decodes the fixed record and dispatches on its code. Several cases end in StopShare, which
// uninitialises the helper and destroys the view; the reference taken by OnHelperCallback is what
// keeps this object valid until the switch is left.
void CCFPptShareLogic::OnHelperMessage(BYTE* pRecord) {
    const DWORD dwCode = Block::ReadWord(pRecord, Block::Cb::kCode);
    const DWORD dwResult = Block::ReadWord(pRecord, Block::Cb::kResult);
    const DWORD dwValue = Block::ReadWord(pRecord, Block::Cb::kValue);
    const DWORD dwWindow = Block::ReadWord(pRecord, Block::Cb::kWindow);
    const int nState = m_emShareState.load();
    switch (dwCode) {
        case Block::Cb::kInitialised:
            FOLIO_AVLOG(kLogLevel, kTag, L"OnClientInitRes | ulRes=%lu", dwResult);
            if (dwResult != Block::Cb::kSuccess) StopShare(TRUE);
            break;
        case Block::Cb::kStopped: StopShare(TRUE); break;
        case Block::Cb::kOpenResult: OnOpenFileRes(pRecord); break;
        case Block::Cb::kPreviousResult:
            if (dwResult != Block::Cb::kSuccess) FOLIO_AVLOG(kLogLevel, kTag, L"OnTurnPreRes | *** ulRes=%lu", dwResult);
            break;
        case Block::Cb::kNextResult:
            if (dwResult != Block::Cb::kSuccess) FOLIO_AVLOG(kLogLevel, kTag, L"OnTurnNextRes | *** ulRes=%lu", dwResult);
            break;
        case Block::Cb::kSlideChanged:
            m_pAnnotation->SetCurPage(static_cast<int>(Block::ReadWord(pRecord, Block::Cb::kSlide)));
            UpdatePageDisplay();
            break;
        case Block::Cb::kShowState: OnShowState(dwResult); break;
        case Block::Cb::kActivateWindow:
            // Meaningful only while the show window is being captured; in any other state a late
            // message is dropped.
            if (nState == ShareState_Live)
                SetForegroundWindow(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(dwWindow)));
            break;
        case Block::Cb::kNotCapturable:
            if (nState == ShareState_Live) OnShowNotCapturable();
            break;
        case Block::Cb::kAlreadyShared:
            ShowBox(L"Conference_Tips_InfoTitle",
                    dwValue == Util::Contact::GetSelfUin() ? L"Conference_Tips_SelfSharingPpt"
                                                           : L"Conference_Tips_OtherSharingPpt",
                    MB_OK, nullptr);
            break;
        case Block::Cb::kClosePrompt: {
            INT nAnswer = IDCANCEL;
            ShowBox(L"Conference_PptCheck_Prompt", L"Conference_PptCheck_CloseCurrPpt", MB_OKCANCEL, &nAnswer);
            // The user's choice goes back to the helper in the value field of the same record,
            // which is why the record is passed as writable memory.
            Block::WriteWord(pRecord, Block::Cb::kValue, static_cast<DWORD>(nAnswer));
            break;
        }
        case Block::Cb::kOfficeError: {
            const CJMStringW strText =
                Block::ReadText<std::wstring>(pRecord, Block::Cb::kText, Block::Cb::kTextBytes / 2);
            FOLIO_AVLOG(kLogLevel, kTag, L"CCFPptShareLogic[%p], OfficeError, %s, hWnd[%lu][%d]", this,
                        strText.GetString(), dwWindow, static_cast<int>(dwWindow));
            // The share is stopped before the offer appears, so the screen share that the user may
            // accept does not meet a presentation share still holding the encoder.
            StopShare(TRUE);
            OfferScreenShare();
            break;
        }
        default: break;  // 6 is the go-to command's number the other way
    }
}

// Turns the helper's answer into a running share. Success leads to live capture of the show
// window, kPictures to exported slide pictures sent by timer, and anything else to a stop with the
// offer of a screen share. If starting the stream fails midway, the common exit at the end stops
// whatever had begun.
void CCFPptShareLogic::OnOpenFileRes(const BYTE* pRecord) {
    // (1)
    m_pAnnotation->StartPush(FALSE);
    const DWORD dwResult = Block::ReadWord(pRecord, Block::Cb::kResult);
    FOLIO_AVLOG(kLogLevel, kTag, L"OnOpenFileRes | ulRes=%lu", dwResult);
    m_dwComNode = dwResult;
    m_dwComError = Block::ReadWord(pRecord, Block::Cb::kValue);
    Util::Core::SendReport(OpenReportOf(dwResult));
    // (3)
    if (dwResult != Block::Cb::kSuccess && dwResult != Block::Cb::kPictures) {
        m_dwLogicNode = kNodeOpenFailed;
        StopShare(TRUE);
        Util::Core::SendReport(kReportOpenFailed);
        OfferScreenShare();
        return;
    }
    // (2)
    m_dwLogicNode = kNodeFileOpen;
    if (CJMComPtr<IZKElement> spMain = MainWin()) {
        CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(spMain.p());
        CJMComPtr<IZKWin> spWin;
        HWND hTop = nullptr;
        if (spFrame && SUCCEEDED(spFrame->GetOwnerWin(&spWin)) && spWin) spWin->GetHWND(&hTop);
        if (hTop != nullptr) SetForegroundWindow(hTop);
    }
    // These values have to be in place before the steps below: StartEncode reads the frame size,
    // ChangeSlide rejects a slide beyond the page count, and StartCaptrue captures m_hShowWnd.
    m_pAnnotation->SetPageCount(static_cast<int>(Block::ReadWord(pRecord, Block::Cb::kSlideCount)));
    m_pAnnotation->SetCurPage(static_cast<int>(Block::ReadWord(pRecord, Block::Cb::kSlide)));
    m_pAnnotation->SetFrameWidth(static_cast<int>(Block::ReadWord(pRecord, Block::Cb::kWidth)));
    m_pAnnotation->SetFrameHeight(static_cast<int>(Block::ReadWord(pRecord, Block::Cb::kHeight)));
    m_hShowWnd = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(Block::ReadWord(pRecord, Block::Cb::kWindow)));

    bool bFailed = false;
    const int nState = m_emShareState.load();
    if (nState == ShareState_Opening) {
        // Only the first file starts the encoder and preview. When a next file opens they are
        // still running from the previous one.
        if (FAILED(StartEncode()) || FAILED(StartPreview())) bFailed = true;
    } else if (nState == ShareState_OpeningNext && m_spVideoRender) {
        m_spVideoRender->SetRenderOption(0, kRenderDisplayModes[0], 1);
    }
    if (!bFailed && dwResult == Block::Cb::kSuccess) {
        JMTimer::EraseTimerCallback(m_spTimer, kTimerSlideFrame);
        if (FAILED(StartCaptrue())) bFailed = true;
        // Set even when the capture failed, so that the StopShare below takes its live branch.
        SetState(ShareState_Live);
        UpdatePageDisplay();
    } else if (!bFailed) {
        StopCaptrue();
        // ChangeSlide ignores a request for the current page. Resetting the page to 0 first makes
        // the request for slide 1 load its picture even if the helper already reported page 1.
        m_pAnnotation->SetCurPage(0);
        ChangeSlide(1);
        JMTimer::SetInterval(kSlideFrameIntervalMs, m_spTimer, kTimerSlideFrame);
        SetState(ShareState_Pictures);
    }
    if (!bFailed) {
        // Must follow SetState, because GoToSlide acts only in the live and picture states. A wish
        // for slide 7 stored during opening is carried out here, then cleared so that the next
        // file does not jump as well.
        if (m_nStartSlide > 1) {
            GoToSlide(m_nStartSlide);
            m_nStartSlide = 0;
        }
        return;
    }
    StopShare(TRUE);
    FOLIO_AVLOG(kLogLevel, kTag, L"OnOpenFileRes | *** StartEncode() || StartPreview() failed");
}

// Switches between pictures and live capture as the show window's condition changes. On success
// only a picture share reacts, and if capture cannot start it keeps its pictures and timer. On any
// other value a live share shows the mask view while its state stays live.
void CCFPptShareLogic::OnShowState(DWORD dwValue) {
    const int nState = m_emShareState.load();
    if (dwValue == Block::Cb::kSuccess) {
        if (nState != ShareState_Pictures) return;
        GoToSlide(m_pAnnotation->GetCurPage());
        if (FAILED(StartCaptrue())) return;
        JMTimer::EraseTimerCallback(m_spTimer, kTimerSlideFrame);
        SetState(ShareState_Live);
        UpdatePageDisplay();
        return;
    }
    if (nState == ShareState_Live && m_spViewCtrl) m_spViewCtrl->SetViewState(kViewStateMask);
}

void CCFPptShareLogic::OnShowNotCapturable() {
    StopCaptrue();
    const int nSlide = m_pAnnotation->GetCurPage();
    // Page 0 matches no slide, so ChangeSlide loads the picture of the slide that was on screen
    // instead of returning because the page is unchanged.
    m_pAnnotation->SetCurPage(0);
    ChangeSlide(nSlide);
    JMTimer::SetInterval(kSlideFrameIntervalMs, m_spTimer, kTimerSlideFrame);
    SetState(ShareState_Pictures);
}

// --- slides ---

void CCFPptShareLogic::GoToSlide(int nSlide) {
    // In a live share the helper turns the slide and the page number follows with its
    // kSlideChanged message. In a picture share ChangeSlide does both here. In other states the
    // request is dropped.
    const int nState = m_emShareState.load();
    if (nState == ShareState_Live)
        SendSimpleCommand(Block::Cmd::kGoTo, static_cast<DWORD>(nSlide));
    else if (nState == ShareState_Pictures)
        ChangeSlide(nSlide);
}

void CCFPptShareLogic::PreviousSlide() {
    const int nState = m_emShareState.load();
    if (nState == ShareState_Live) {
        SendSimpleCommand(Block::Cmd::kPrevious, 0);
    } else if (nState == ShareState_Pictures) {
        const int nPrevious = m_pAnnotation->GetCurPage() - 1;
        // Wraps round in picture mode: from slide 1 of 12 the value is 0, so slide 12 is shown.
        // NextSlide does the reverse, 13 becoming 1.
        ChangeSlide(nPrevious < 1 ? m_pAnnotation->GetPageCount() : nPrevious);
    }
}

void CCFPptShareLogic::NextSlide() {
    const int nState = m_emShareState.load();
    if (nState == ShareState_Live) {
        SendSimpleCommand(Block::Cmd::kNext, 0);
    } else if (nState == ShareState_Pictures) {
        const int nNext = m_pAnnotation->GetCurPage() + 1;
        ChangeSlide(nNext > m_pAnnotation->GetPageCount() ? 1 : nNext);
    }
}

// Slide 1 is where a show begins anyway, so 1 or less returns S_FALSE. A later slide is shown at
// once if the share is up, otherwise kept in m_nStartSlide until OnOpenFileRes can use it.
HRESULT CCFPptShareLogic::GoToSlideOnStart(int nSlide) {
    if (nSlide <= 1) return S_FALSE;
    const int nState = m_emShareState.load();
    if (nState == ShareState_Live || nState == ShareState_Pictures)
        GoToSlide(nSlide);
    else
        m_nStartSlide = nSlide;
    return S_OK;
}

void CCFPptShareLogic::ChangeSlide(int nSlide) {
    if (nSlide == m_pAnnotation->GetCurPage() || nSlide > m_pAnnotation->GetPageCount()) return;
    m_pAnnotation->SetCurPage(nSlide);
    // The picture names' prefix is taken from the first JPG found and kept for the presentation.
    // Five characters are cut, one digit plus the extension: "Slide1.JPG" gives "Slide", and slide
    // 12 then becomes "Slide12.JPG". OpenFile empties the prefix, since another presentation may
    // use other names.
    if (m_strSlidePrefix.IsEmpty()) {
        const CJMStringW strPattern = FS::ConvertToPureFile(CacheFolder() + L"\\*.jpg");
        WIN32_FIND_DATAW data = {};
        const HANDLE hFind = FindFirstFileW(strPattern.GetString(), &data);
        if (hFind == INVALID_HANDLE_VALUE) return;
        FindClose(hFind);
        const CJMStringW strName(data.cFileName);
        m_strSlidePrefix = strName.Left(std::max(0, strName.GetLength() - 5));
    }
    CJMStringW strPicture;
    strPicture.Format(L"%s\\%s%d.JPG", CacheFolder().GetString(), m_strSlidePrefix.GetString(), nSlide);
    if (GetFileAttributesW(FS::ConvertToPureFile(strPicture).GetString()) == INVALID_FILE_ATTRIBUTES) {
        FOLIO_AVLOG(kLogLevel, kTag, L"CCFPptShareLogic::ChangeSlide file not exist:%s", strPicture.GetString());
        return;
    }
    HGTEXTURE hTexture = Util::ZK::CreateTextureFromFile(strPicture.GetString(), TRUE, TRUE);
    if (hTexture == nullptr) return;
    SIZE size{};
    Tessel::GetTextureSize(hTexture, &size);
    int nPitch = 0;
    std::vector<BYTE> pixels;
    if (BYTE* pBits = Tessel::LockTextureBits(hTexture, &nPitch); pBits != nullptr && size.cx > 0 && size.cy > 0) {
        const std::size_t row = static_cast<std::size_t>(size.cx) * 4;
        pixels.resize(row * static_cast<std::size_t>(size.cy));
        // Copied row by row because a locked texture's pitch may exceed the width times four
        // bytes. At a width of 100 a row holds 400 bytes, but the next may begin 512 further on.
        // The renderer gets a frame without such gaps.
        for (LONG y = 0; y < size.cy; ++y)
            std::memcpy(pixels.data() + row * static_cast<std::size_t>(y), pBits + static_cast<std::ptrdiff_t>(nPitch) * y,
                        row);
        Tessel::UnlockTextureBits(hTexture);
    }
    m_pAnnotation->SetBaseTexture(hTexture);
    if (m_spVideoRender && !pixels.empty()) {
        tagAVGVideoFrame frame;
        frame.dwWidth = static_cast<DWORD>(size.cx);
        frame.dwHeight = static_cast<DWORD>(size.cy);
        frame.dwFormat = kFrameFormatArgb;
        frame.pData = pixels.data();
        frame.dwSize = static_cast<DWORD>(pixels.size());
        m_spVideoRender->OnVideoFrame(0, &frame, 0, 0, 0);
    }
    UpdatePageDisplay();
}

void CCFPptShareLogic::UpdatePageDisplay() {
    if (m_spViewCtrl) m_spViewCtrl->SetPageNum(m_pAnnotation->GetCurPage(), m_pAnnotation->GetPageCount());
    m_pAnnotation->UpdatePageInfo();
}

HRESULT CCFPptShareLogic::SendSlideFrame() {
    CJMComPtr<IAVGVideoLogic> spVideo = VideoLogic();
    if (!spVideo) return E_FAIL;
    INT nViewMode = 1;
    if (m_spViewCtrl) m_spViewCtrl->GetViewMode(&nViewMode);
    // In the full view the frame is composed afresh with its annotations. In the other view modes
    // the annotation's last kept frame is sent instead.
    if (nViewMode == kViewModeFull) {
        const BYTE* pData = nullptr;
        DWORD dwSize = 0;
        SIZE size{};
        if (m_pAnnotation->ComposeFrame(&pData, &dwSize, &size) && pData != nullptr)
            spVideo->InputVideoFrame(kFrameFormatArgb, pData, dwSize, static_cast<DWORD>(size.cx),
                                     static_cast<DWORD>(size.cy), 0);
        return S_OK;
    }
    std::vector<BYTE> buffer;
    SIZE size{};
    if (!m_pAnnotation->GetFrame(&buffer, &size)) FOLIO_AVLOG(kLogLevel, kTag, L"切换成小窗口，但没有最后一帧");
    spVideo->InputVideoFrame(kFrameFormatArgb, buffer.data(), static_cast<DWORD>(buffer.size()),
                             static_cast<DWORD>(size.cx), static_cast<DWORD>(size.cy), 0);
    return S_OK;
}

// --- capture, encode and preview ---

HRESULT CCFPptShareLogic::StartCaptrue() {
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFPptShareLogic::StartCaptrue()");
    CJMComPtr<IAVGVideoLogic> spVideo = VideoLogic();
    if (!spVideo) return E_FAIL;
    DWORD dwMajor = 0, dwMinor = 0;
    OSVersion::GetVersionID(&dwMajor, &dwMinor);
    // A major version of 5 selects the old capture method; 6 and above select the new one.
    const INT nKind = dwMajor < kSystemVersionNewCapture ? kCaptureKindOld : kCaptureKindNew;
    const RECT rcEmpty{};
    spVideo->SetCaptureWindow(m_hShowWnd, &rcEmpty, nKind);
    const HRESULT hr = spVideo->StartCapture();
    if (FAILED(hr)) return hr;
    m_bCapturing = true;
    // A capture paused for the next file's opening goes on with it.
    if (m_bCapturePaused) PauseCapture(FALSE);
    m_pAnnotation->StartShare();
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFPptShareLogic::StartEncode emCaptureWindowType=%d", nKind);
    return S_OK;
}

void CCFPptShareLogic::StopCaptrue() {
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFPptShareLogic::StopCaptrue()");
    // An engine thread may be waiting in OnVideoMask for this UI thread. A stop that in turn
    // waited for that thread would never return, so the call runs under WithMaskClosed, as
    // StopEncode and PauseCapture do theirs.
    if (CJMComPtr<IAVGVideoLogic> spVideo = VideoLogic()) WithMaskClosed([&] { spVideo->StopCapture(); });
    m_bCapturing = false;
    m_bCapturePaused = false;
}

HRESULT CCFPptShareLogic::StartEncode() {
    // Without this, the first frame of a new stream could equal the cached last one of the old
    // stream and be dropped by OnVideoFrame as a repeat.
    ClearFrameCache();
    CJMComPtr<IAVGVideoLogic> spVideo = VideoLogic();
    if (!spVideo) return E_FAIL;
    const int nWidth = m_pAnnotation->GetFrameWidth();
    const int nHeight = m_pAnnotation->GetFrameHeight();
    spVideo->SetVideoSrcType(kVideoSrcFrameInput);
    spVideo->SetEncodeParam(nWidth, nHeight, kEncodeValue1, kEncodeValue2);
    const HRESULT hr = spVideo->StartEncode();
    if (FAILED(hr)) return hr;
    m_bEncoding = true;
    m_pAnnotation->StartShare();
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFPptShareLogic::StartEncode nWidth=%d, nHeight=%d", nWidth, nHeight);
    return S_OK;
}

void CCFPptShareLogic::StopEncode() {
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFPptShareLogic::StopEncode()");
    ClearFrameCache();
    if (CJMComPtr<IAVGVideoLogic> spVideo = VideoLogic()) WithMaskClosed([&] { spVideo->StopEncode(); });
    m_bEncoding = false;
}

HRESULT CCFPptShareLogic::StartPreview() {
    m_bPreviewing = TRUE;
    FOLIO_AVLOG(kLogLevel, kTag, L"StartPreview()");
    CJMComPtr<IAVGVideoLogic> spVideo = VideoLogic();
    if (!spVideo) return E_FAIL;
    {
        std::lock_guard<std::mutex> lock(m_maskMu);
        // Opened before the engine learns of the mask interface, since frames may arrive at once
        // and OnVideoMask returns without drawing while the mask is closed.
        m_bMaskOpen = true;
    }
    spVideo->SetPreviewRender(static_cast<IAVGVideoRender*>(this), static_cast<IAVGVideoMask*>(this));
    spVideo->EnablePreview(TRUE);
    // Set before the view is attached, so that if attaching fails StopShare still sees a preview
    // it has to switch off.
    m_bPreviewStarted = true;
    m_pAnnotation->StartShare();
    return AttachOrDetachVideoFrame(TRUE);
}

void CCFPptShareLogic::StopPreview() {
    FOLIO_AVLOG(kLogLevel, kTag, L"StopPreview()");
    // Waiters are let go and the mask is shut before the engine is asked to end the preview, so no
    // frame in progress can block on this thread.
    WakeMaskWaiters(true);
    if (CJMComPtr<IAVGVideoLogic> spVideo = VideoLogic()) {
        spVideo->EnablePreview(FALSE);
        spVideo->SetPreviewRender(nullptr, nullptr);
    }
    m_bPreviewStarted = false;
    AttachOrDetachVideoFrame(FALSE);
}

void CCFPptShareLogic::PauseCapture(BOOL bPause) {
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFPptShareLogic|PauseCapture:bPause=%d", bPause);
    if (CJMComPtr<IAVGVideoLogic> spVideo = VideoLogic()) WithMaskClosed([&] { spVideo->PauseCapture(bPause); });
    m_bCapturePaused = bPause != FALSE;
}

// Ties the renderer's stream 0, the one ChangeSlide also feeds, to the view's video element and
// lays the view's and the annotation's overlays on it. Detaching needs no view and so still works
// when the view was never created.
HRESULT CCFPptShareLogic::AttachOrDetachVideoFrame(BOOL bAttach) {
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFPptShareLogic::AttachOrDetachVideoFrame bAttach[%d]", bAttach);
    if (!m_spVideoRender) return E_FAIL;
    if (!bAttach) {
        m_spVideoRender->UnbindTarget(0);
        m_spVideoRender->RemoveUin(0);
        return S_OK;
    }
    CJMComPtr<IZKElement> spFrame;
    if (!m_spViewCtrl || FAILED(m_spViewCtrl->GetVideoFrame(&spFrame)) || !spFrame) return E_FAIL;
    m_spVideoRender->BindTarget(0, spFrame);
    m_spVideoRender->SetupTarget(spFrame);
    m_spVideoRender->RenderUin(0);
    for (DWORD dwMode : kRenderDisplayModes) m_spVideoRender->SetRenderOption(0, dwMode, 1);
    std::vector<CJMComPtr<IZKElement>> overlays;
    m_spViewCtrl->GetOverlayElements(&overlays);
    m_pAnnotation->GetAnnotationFrames(&overlays);
    for (const CJMComPtr<IZKElement>& spOverlay : overlays) m_spVideoRender->AddOverlay(0, spOverlay);
    return S_OK;
}

// --- stop ---

HRESULT CCFPptShareLogic::StopShare(BOOL bNotify) {
    // Read once at the start, because the branches below have to judge the share as it was before
    // the teardown changes the state.
    const int nState = m_emShareState.load();
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFPptShareLogic::StopShare m_emShareState=%d", nState);
    // An engine thread waiting for its mask must not hold the engine while the preview goes.
    WakeMaskWaiters(true);
    m_pAnnotation->StopShare();
    if (nState == ShareState_Live) {
        m_bPreviewing = FALSE;
        StopCaptrue();
        StopEncode();
        StopPreview();
    } else if (nState == ShareState_Pictures) {
        JMTimer::EraseTimerCallback(m_spTimer, kTimerSlideFrame);
        StopEncode();
        StopPreview();
    }
    // What a share stopped while opening its next file (or before its first) had started.
    if (m_bCapturing) StopCaptrue();
    if (m_bEncoding) StopEncode();
    if (m_bPreviewStarted) StopPreview();
    m_pAnnotation->LeaveWhiteBoard(FALSE, TRUE);
    // Idle has to be set before UnInitControl, which would otherwise call StopShare again, and
    // while the view still exists, as SetState updates it.
    SetState(ShareState_Idle);
    UnInitControl();
    // Comes last, when everything is released, because the owner may react by dropping this
    // session. The notice is skipped once the session is detached.
    if (bNotify && !m_bDetached && m_spSink) m_spSink->OnFolioEvent(0, nullptr, nullptr);
    return S_OK;
}

void CCFPptShareLogic::UnInitControl() {
    if (!m_bControlReady) return;
    // Cleared before anything else: the StopShare below calls this method again, and that inner
    // call must return at the test above.
    m_bControlReady = FALSE;
    // Also ends a slide timer left running when a picture share is stopped while its next file is
    // opening, a state StopShare's picture branch does not cover.
    JMTimer::EraseTimerCallback(m_spTimer);
    if (m_emShareState.load() != ShareState_Idle) StopShare(TRUE);
    // The helper is shut down before the view is destroyed, so no message of its can reach a
    // session without a view.
    if (IPCSDocMgr* pDocMgr = IPCSDocMgr::GetInstance()) pDocMgr->UnInit();
    m_listenerHelper.RemoveAllListeners();
    if (m_spViewCtrl) {
        m_spViewCtrl->Destroy();
        m_spViewCtrl = nullptr;
    }
    m_pAnnotation->Stop();
    m_nStartSlide = 1;
    m_strSlidePrefix.Empty();
    // The exported pictures go with the session; OpenFile creates the folder again when it is
    // missing.
    FS::DeleteFolder(CacheFolder());
}

void CCFPptShareLogic::SetState(int nState) {
    const int nOld = m_emShareState.load();
    if (nOld == nState) return;
    FOLIO_AVLOG(kLogLevel, kTag, L"CCFPptShareLogic::SetState |oldState=%d, newState=%d", nOld, nState);
    INT nViewState = kViewStateNone;
    // Uses the numeric order of the states: everything from Prepared to OpeningNext shows the
    // loading view. Live and Pictures show the slide and allow drawing; the rest hide the
    // annotations and show nothing.
    if (nState >= ShareState_Prepared && nState <= ShareState_OpeningNext)
        nViewState = kViewStateLoading;
    else if (nState == ShareState_Live || nState == ShareState_Pictures)
        nViewState = kViewStateSlide;
    m_pAnnotation->SetMode(nViewState == kViewStateSlide ? kAnnotationModeDraw : kAnnotationModeHidden);
    if (m_spViewCtrl) m_spViewCtrl->SetViewState(nViewState);
    m_emShareState = nState;
}

// --- frames carried between sessions ---

HRESULT CCFPptShareLogic::GetLastFrame(std::vector<BYTE>* pBuffer, SIZE* pSize) {
    // The snapshot must come first, since GetFrame hands out the frame kept last. S_FALSE tells
    // the caller that there was none to carry over.
    m_pAnnotation->SnapshotFrame();
    return m_pAnnotation->GetFrame(pBuffer, pSize) ? S_OK : S_FALSE;
}

HRESULT CCFPptShareLogic::SetLastFrame(const std::vector<BYTE>* pBuffer, const SIZE* pSize) {
    if (pBuffer == nullptr) return E_POINTER;
    m_pAnnotation->SetPushFrame(pBuffer->data(), static_cast<DWORD>(pBuffer->size()), pSize);
    // The value equals S_FALSE, so it passes a SUCCEEDED test; comparing it with S_OK would not
    // work.
    return 1;
}

// --- UI events and timers ---

void CCFPptShareLogic::OnWhiteBoardShown(BOOL bShown) {
    // Set before the capture is touched, so that engine threads stop rendering and masking frames
    // at once through LiveAndNoWhiteBoard.
    m_bWhiteBoardShown = bShown;
    if (m_emShareState.load() == ShareState_Live) {
        if (bShown)
            StopCaptrue();
        else if (m_bPreviewing.load())
            StartCaptrue();
        return;
    }
    // The old timer is removed whatever happens, so showing or hiding the board repeatedly leaves
    // at most one running.
    JMTimer::EraseTimerCallback(m_spTimer, kTimerSlideFrame);
    // Pictures go out only while the share shows them, never after it stopped.
    if (!bShown && m_emShareState.load() == ShareState_Pictures)
        JMTimer::SetInterval(kSlideFrameIntervalMs, m_spTimer, kTimerSlideFrame);
}

HRESULT CCFPptShareLogic::OnFirstFrame(ULONGLONG u64Uin) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[Render_OnFirstFrame] Uin[%lu]", static_cast<DWORD>(u64Uin));
    if (u64Uin == 0) UpdatePageDisplay();
    m_pAnnotation->OnFirstFrame();
    return S_OK;
}

HRESULT CCFPptShareLogic::OnPaintSizeChange(ULONGLONG u64Uin, LONG left, LONG top, LONG right, LONG bottom) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[Render_OnPaintSizeChange] Uin[%lu]", static_cast<DWORD>(u64Uin));
    // The paint area arrives as edges and is passed on as a size: left 10 and right 650 make a
    // width of 640. Together with the frame size this relates the area on screen to the video
    // picture.
    m_pAnnotation->SetPaintSize(m_pAnnotation->GetFrameWidth(), m_pAnnotation->GetFrameHeight(), right - left,
                                bottom - top);
    return S_OK;
}

HRESULT CCFPptShareLogic::OnViewEvent(DWORD dwEventId, IZKElement*, IJMData*) {
    switch (dwEventId) {
        case kShareViewEvt_PageBack: PreviousSlide(); break;
        case kShareViewEvt_PageForward: NextSlide(); break;
        case kShareViewEvt_Exit: StopShare(TRUE); break;
        default: break;
    }
    return S_OK;
}

HRESULT CCFPptShareLogic::OnTimer(DWORD dwTimerId) {
    if (dwTimerId == kTimerSlideFrame) SendSlideFrame();
    return S_OK;
}

// --- engine threads ---

void CCFPptShareLogic::ClearFrameCache() {
    Util::CJMAutoSpinLock lock(m_frameLock);
    m_bFrameCached = false;
    m_frameIdentity = FrameIdentity{};
    m_frameCache.clear();
}

HRESULT STDMETHODCALLTYPE CCFPptShareLogic::OnVideoFrame(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame,
                                                         DWORD dwFlags, DWORD dwValue1, DWORD dwValue2) {
    if (pFrame == nullptr || !LiveAndNoWhiteBoard() || !m_spVideoRender) return S_OK;
    const FrameIdentity identity{u64Uin, pFrame->dwFormat, pFrame->dwWidth, pFrame->dwHeight, dwFlags, dwValue1,
                                 dwValue2};
    {
        Util::CJMAutoSpinLock lock(m_frameLock);
        // A frame counts as a repeat only if its identity and every byte agree with the cached
        // one. The size is compared first, so memcmp never reads past the cache.
        const bool bSameBytes =
            m_frameCache.size() == pFrame->dwSize &&
            (pFrame->dwSize == 0 || std::memcmp(m_frameCache.data(), pFrame->pData, pFrame->dwSize) == 0);
        if (m_bFrameCached && m_frameIdentity == identity && bSameBytes) return S_OK;
        m_bFrameCached = true;
        m_frameIdentity = identity;
        if (pFrame->pData != nullptr)
            m_frameCache.assign(pFrame->pData, pFrame->pData + pFrame->dwSize);
        else
            m_frameCache.clear();
    }
    // Called after the spin lock is released, so that other threads do not spin for as long as the
    // renderer takes.
    return m_spVideoRender->OnVideoFrame(u64Uin, pFrame, 0, dwValue1, dwValue2);
}

HRESULT STDMETHODCALLTYPE CCFPptShareLogic::OnVideoFrameEx(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame,
                                                           DWORD dwValue) {
    if (!m_spVideoRender) return S_OK;
    return m_spVideoRender->OnVideoFrameEx(u64Uin, pFrame, dwValue);
}

HRESULT STDMETHODCALLTYPE CCFPptShareLogic::IsNeedMask(ULONGLONG, BOOL* pbNeed) {
    // Outside a live share, or with the white board up, S_FALSE is returned and *pbNeed is left as
    // the caller set it.
    if (!LiveAndNoWhiteBoard()) return S_FALSE;
    if (pbNeed != nullptr) *pbNeed = TRUE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFPptShareLogic::OnVideoMask(ULONGLONG, DWORD dwWidth, DWORD dwHeight, BYTE* pBuffer,
                                                        DWORD dwSize) {
    if (pBuffer == nullptr || !LiveAndNoWhiteBoard()) return S_OK;
    Quillon::MessageLoop* pLoop = Util::Misc::GetMainThreadLoop();
    if (pLoop == nullptr) return S_OK;
    // On the UI thread itself the work is done directly. Posting a task and waiting for it here
    // would block the very loop that has to run it.
    if (pLoop->IsLoopThread()) {
        MaskOnUiThread(dwWidth, dwHeight, pBuffer, dwSize);
        return S_OK;
    }
    // Shared between this call and the posted task, because the task may still be in the queue
    // after a stop has let this thread leave.
    auto spRequest = std::make_shared<MaskRequest>();
    spRequest->dwWidth = dwWidth;
    spRequest->dwHeight = dwHeight;
    spRequest->pBuffer = pBuffer;
    spRequest->dwSize = dwSize;
    {
        std::lock_guard<std::mutex> lock(m_maskMu);
        if (!m_bMaskOpen) return S_OK;
        // Taken under the same lock as the open test. A stop arriving after this block raises the
        // generation, so the wait below sees the difference and returns even though the
        // notification came before it began.
        spRequest->nGeneration = m_nMaskGeneration;
    }
    pLoop->PostTask(m_taskFactory.NewRunnableMethod(&CCFPptShareLogic::RunMask, spRequest));
    std::unique_lock<std::mutex> lock(m_maskMu);
    m_maskCv.wait(lock, [&] { return spRequest->bDone || spRequest->nGeneration != m_nMaskGeneration; });
    // Woken by a stop: the UI thread must not touch the buffer any more.
    if (!spRequest->bDone) spRequest->bAbandoned = true;
    return S_OK;
}

void CCFPptShareLogic::RunMask(std::shared_ptr<MaskRequest> spRequest) {
    {
        std::lock_guard<std::mutex> lock(m_maskMu);
        // A request overtaken by a stop is dropped without touching its buffer. Its engine thread
        // needs no signal from here, as the changed generation already ends its wait.
        if (spRequest->bAbandoned || spRequest->nGeneration != m_nMaskGeneration) return;
    }
    // The engine thread waits meanwhile; only a stop on this thread could let it go.
    if (LiveAndNoWhiteBoard())
        MaskOnUiThread(spRequest->dwWidth, spRequest->dwHeight, spRequest->pBuffer, spRequest->dwSize);
    {
        std::lock_guard<std::mutex> lock(m_maskMu);
        // Set even if nothing was drawn because the share is no longer live; otherwise the engine
        // thread would go on waiting.
        spRequest->bDone = true;
    }
    m_maskCv.notify_all();
}

// Writes into the engine's frame. The full view draws the annotations over it; other modes replace
// it with the last kept frame. On a missing or unfitting frame the buffer stays as it came.
void CCFPptShareLogic::MaskOnUiThread(DWORD dwWidth, DWORD dwHeight, BYTE* pBuffer, DWORD dwSize) {
    INT nViewMode = 1;
    if (m_spViewCtrl) m_spViewCtrl->GetViewMode(&nViewMode);
    const SIZE request{static_cast<LONG>(dwWidth), static_cast<LONG>(dwHeight)};
    if (nViewMode == kViewModeFull) {
        m_pAnnotation->DoOverWriter(pBuffer, dwSize, request, kMaskTextureFormat);
        return;
    }
    std::vector<BYTE> last;
    SIZE size{};
    if (!m_pAnnotation->GetFrame(&last, &size) || last.empty()) {
        FOLIO_AVLOG(kLogLevel, kTag, L"切换成小窗口，ppt但没有最后一帧");
        return;
    }
    // The dimensions must match exactly and the bytes must fit. A kept 1024x768 frame is refused
    // for a 1280x720 request, since copying it would garble the picture or run past the buffer.
    if (size.cx != request.cx || size.cy != request.cy || last.size() > dwSize) {
        FOLIO_AVLOG(kLogLevel, kTag, L"切换成小窗口，ppt尺寸不一致 request(%d,%d), actual(%d,%d)",
                    static_cast<int>(request.cx), static_cast<int>(request.cy), static_cast<int>(size.cx),
                    static_cast<int>(size.cy));
        return;
    }
    std::memcpy(pBuffer, last.data(), last.size());
}

void CCFPptShareLogic::ReopenMask() {
    std::lock_guard<std::mutex> lock(m_maskMu);
    // Opens again only while a preview runs, so closing the mask briefly around an engine call
    // cannot leave it open after the preview has ended.
    m_bMaskOpen = m_bPreviewStarted;
}

void CCFPptShareLogic::WakeMaskWaiters(bool bClose) {
    {
        std::lock_guard<std::mutex> lock(m_maskMu);
        // Raising the number voids all requests made so far, while later ones take the new value
        // and wait normally. With bClose set, further requests are turned away as well until the
        // mask is opened again.
        ++m_nMaskGeneration;
        if (bClose) m_bMaskOpen = false;
    }
    m_maskCv.notify_all();
}
