#include "documents/share/FolioLogic.h"

#include "ConfGlobalInfo.h"
#include "ConfLogicEvents.h"
#include "ConfWindowCtrl.h"
#include "ICFToolbarEventExt.h"
#include "IConfSession.h"
#include "ShareViewEvents.h"
#include "base/ConfHelpers.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/AVGVideoLogic.h"
#include "calyx/OuterPluginUpdate.h"
#include "documents/ability/DocAbility.h"
#include "documents/annotation/CFFolioSink.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "win/WinUser.h"
#include "zk/ZKTexture.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CCFFolioLogic";
constexpr int kLogLevel = 2;

constexpr LPCWSTR kAnnotationMenu = L"CFViewCtrl.xml|CFDocAnnotationMenu";
constexpr LPCWSTR kDocFrame = L"DocFrame";
constexpr LPCWSTR kOpenFailedOffer = L"Conference_PptToolbar_OpenFileFailed_MessageBox";

// The sink's events: 0 the session stopped itself, 1 the room's account and chat type.
constexpr LONG kFolioEvtStopped = 0;
constexpr LONG kFolioEvtQueryChat = 1;

// The outer plug-in that shows PDF files, and the check's answer that it is in place.
constexpr int kPdfPluginId = 2;
constexpr LONG kPluginReady = -2;

// UI states of the share: nothing, loading, the document shown.
constexpr LONG kUIStateNone = 0;
constexpr LONG kUIStateLoading = 1;
constexpr LONG kUIStateShown = 2;
// Annotation layer modes while the document is shown and otherwise.
constexpr int kLayerModeShown = 4;
constexpr int kLayerModeHidden = 8;

// The share stream: source kind, encoder's two values, frame format.
constexpr INT kVideoSrcDocument = 2;
constexpr INT kEncodeValue1 = 5;
constexpr INT kEncodeValue2 = 1;
constexpr INT kFrameFormat = 8;
constexpr DWORD kPrintAllLayers = 0x3001F;
constexpr INT kPrintMode = 1;

// Progress codes of the usage report.
constexpr DWORD kNodeWordOpening = 30, kNodeWordOpened = 31, kNodeWordFailed = 33;
constexpr DWORD kNodeExcelOpening = 40, kNodeExcelOpened = 41, kNodeExcelFailed = 43;
constexpr DWORD kNodeOtherOpening = 60, kNodeOtherOpened = 61, kNodeOtherFailed = 62;
constexpr DWORD kNodeWebLoading = 71, kNodeWebFailed = 72;

CDocAbility* Ability() { return CDocAbility::GetInstance(); }

// The kinds the web view shows once opened: the exports of the word processor and the
// spreadsheet program, and what the ability passes as it is.
bool ShownInWebView(int eDocType) {
    return eDocType == kDocTypeWord || eDocType == kDocTypeExcel || CDocAbility::IsShownAsIs(eDocType);
}

CJMStringW BagText(IJMData* pData, LPCSTR pszKey) {
    CJMStringW str;
    if (pData != nullptr) Util::Data::GetJMDataStr(pData, pszKey, str);
    return str;
}

}  // namespace

CCFFolioLogic::CCFFolioLogic() : m_spLayer(new CWBoardAnnotationBehavior(this, FALSE)) {
    m_spTimer->BindOnTimer(&CCFFolioLogic::OnTimer);
    m_spAbilitySink->BindOnOpenFileResult(&CCFFolioLogic::OnOpenFileResult);
    m_spViewSink->BindOnResult(&CCFFolioLogic::OnResult);
    m_spPDFCallback->BindOnCallback(&CCFFolioLogic::OnFetchPDFCallback);
}

CCFFolioLogic::~CCFFolioLogic() {
    m_spPDFCallback.Teardown();
    m_spViewSink.Teardown();
    m_spAbilitySink.Teardown();
    m_spTimer.Teardown([](auto* cb) { JMTimer::EraseTimerCallback(cb); });
}

// --- the share's steps ----------------------------------------------------------------------

HRESULT CCFFolioLogic::PrepareShare() {
    if (!m_spDocCtrl) InitDocCtrl();
    if (!m_spDocCtrl) {
        FOLIO_AVLOG(kLogLevel, kTag, L"StartShare | *** InitDocCtrl() failed.");
        return E_FAIL;
    }
    m_spLayer->LeaveWhiteBoard(TRUE, FALSE);
    SetUIState(kUIStateLoading);
    return S_OK;
}

BOOL CCFFolioLogic::InitDocCtrl() {
    DWORD dwUin = 0;
    LONG nChatType = -1;
    if (m_spSink) m_spSink->OnFolioEvent(kFolioEvtQueryChat, &dwUin, &nChatType);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) {
        spBag->SetUInt64("u64ChatUin", dwUin);
        spBag->SetDWord("dwChatType", static_cast<DWORD>(nChatType));
    }
    CJMComPtr<ICFDocViewCtrl> spCtrl;
    if (!Util::Core::CreateObject(com::IidOf<ICFDocViewCtrl>(), com::IidOf<ICFDocViewCtrl>(), spCtrl.ppv()) ||
        !spCtrl || FAILED(spCtrl->Create(nullptr, spBag))) {
        if (spCtrl) spCtrl->Destroy();
        return FALSE;
    }
    m_spDocCtrl = spCtrl;

    DWORD dwRoomUin = 0;
    INT nRoomChatType = 0;
    if (FolioSinkQuery::RoomChat(m_spSink, &dwRoomUin, &nRoomChatType))
        m_spDocCtrl->SetLoadingText(dwRoomUin, nRoomChatType);

    CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(m_spDocCtrl.p());
    for (DWORD dwEvent = kVideoCtrlEvt_First; dwEvent <= kVideoCtrlEvt_Last; ++dwEvent)
        m_eventHelper.AddEventListener(spElement, dwEvent, &CCFFolioLogic::OnViewEvent);
    CJMBSTR bsMenu((ConfUtil::GetXtmlConferenceDir() + kAnnotationMenu).GetString());
    m_spLayer->Start(spElement, m_spSink, bsMenu, FALSE);
    return TRUE;
}

HRESULT CCFFolioLogic::OnShareRightResult(BOOL bGranted) {
    if (bGranted) return S_OK;
    SetUIState(kUIStateNone);
    m_spLayer->LeaveWhiteBoard(FALSE, FALSE);
    UninitDocCtrl();
    return S_OK;
}

HRESULT CCFFolioLogic::OnLogicEvent(LONG nEvent, IJMData* pData) {
    if (nEvent == Evt_OnFullScreenEntered || nEvent == Evt_OnFullScreenExited) {
        if (m_spDocCtrl) m_spDocCtrl->RefreshBrowser();
        return S_OK;
    }
    return m_spLayer->OnEvent(nEvent, pData);
}

HRESULT CCFFolioLogic::StartAfterShareRightOK(CJMStringW strPath) {
    CDocAbility* pAbility = Ability();
    if (!pAbility->SetFilePath(strPath)) return S_OK;
    switch (pAbility->GetDocType()) {
        case kDocTypeWord:
            m_dwLogicNode = kNodeWordOpening;
            break;
        case kDocTypeExcel:
            m_dwLogicNode = kNodeExcelOpening;
            break;
        default:
            m_dwLogicNode = kNodeOtherOpening;
            break;
    }
    m_dwComNode = 0;
    m_dwComError = 0;
    UpdateShareToolbar(FALSE);
    m_bOpenAnswered = FALSE;
    if (!pAbility->OpenFile(m_spAbilitySink.p())) {
        UpdateShareToolbar(TRUE);
        FOLIO_AVLOG(kLogLevel, kTag, L"StartAfterShareRightOK | *** CDocAbility::GetInstance()->OpenFile() failed.");
        // A refusal the ability answered at once has stopped the share already.
        if (!m_bOpenAnswered) StopShare(TRUE);
        return E_FAIL;
    }
    // The frame carried over from the session before keeps going out while this file opens.
    if (m_spLayer->StartPush(TRUE)) StartEncode();
    return S_OK;
}

void CCFFolioLogic::SetOpenResultNode(BOOL bResult) {
    switch (Ability()->GetDocType()) {
        case kDocTypeWord:
            m_dwLogicNode = bResult ? kNodeWordOpened : kNodeWordFailed;
            break;
        case kDocTypeExcel:
            m_dwLogicNode = bResult ? kNodeExcelOpened : kNodeExcelFailed;
            break;
        default:
            m_dwLogicNode = bResult ? kNodeOtherOpened : kNodeOtherFailed;
            break;
    }
}

HRESULT CCFFolioLogic::OnOpenFileResult(BSTR bsFilePath, BOOL bResult, IJMData* pData) {
    const CJMStringW strFilePath(bsFilePath != nullptr ? bsFilePath : L"");
    FOLIO_AVLOG(kLogLevel, kTag, L"OnOpenFileResult | bsFilePath=%s, bResult=%ld", strFilePath.GetString(), bResult);
    m_bOpenAnswered = TRUE;
    SetOpenResultNode(bResult);
    if (pData != nullptr) {
        pData->GetDWord("dwErrorCode", &m_dwComError);
        pData->GetDWord("dwErrorNode", &m_dwComNode);
    }
    if (bResult == TRUE && ShownInWebView(Ability()->GetDocType())) {
        if (SUCCEEDED(StartWithWebBrowser(strFilePath))) {
            m_dwLogicNode = kNodeWebLoading;
            return S_OK;
        }
        m_dwLogicNode = kNodeWebFailed;
    }

    StopShare(TRUE);
    CJMStringW strError = LoadPluginString(L"Conference_ErrorTips_OpenFileFailed");
    strError += L"\r\n";
    const CJMStringW strMessage = BagText(pData, "strErrorMessage");
    const CJMStringW strDescription = BagText(pData, "strErrorDescription");
    if (strMessage.IsEmpty() && strDescription.IsEmpty()) {
        strError += LoadPluginString(L"Conference_ErrorTips_UnknownError");
    } else {
        strError += strMessage;
        strError += L"\r\n";
        strError += strDescription;
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"OnOpenFileResult | *** %s", strError.GetString());
    OfferScreenShare();
    return S_OK;
}

HRESULT CCFFolioLogic::StartWithWebBrowser(const CJMStringW& strPath) {
    if (!m_spDocCtrl) {
        UpdateShareToolbar(TRUE);
        return E_FAIL;
    }
    m_strWebPath = strPath;
    if (Ability()->GetDocType() == kDocTypePdf) {
        // The load goes on in OnFetchPDFCallback once the PDF plug-in is in place.
        Util::OuterPluginUpdate::CheckAndUpdatePlugin(kPdfPluginId, FALSE, m_spPDFCallback.p());
        return S_OK;
    }
    return LoadPendingPath(L"StartWithWebBrowser");
}

HRESULT CCFFolioLogic::LoadPendingPath(LPCWSTR pszContext) {
    if (m_bLoading) {
        FOLIO_AVLOG(kLogLevel, kTag, L"%s, LoadDocWithWebKit, 上次的加载还没返回", pszContext);
        m_bLoading = FALSE;
    }
    CJMBSTR bsPath(m_strWebPath.GetString());
    const HRESULT hr = m_spDocCtrl->LoadDocWithWebKit(bsPath, m_spViewSink.p());
    if (hr == S_OK)
        m_bLoading = TRUE;
    else
        FOLIO_AVLOG(kLogLevel, kTag, L"%s, LoadDocWithWebKit fail, hr[0x%x]", pszContext, static_cast<UINT>(hr));
    m_strWebPath.Empty();
    return hr;
}

HRESULT CCFFolioLogic::OnFetchPDFCallback(LONG nResult, DWORD dwKey, IJMData* pDataCallback) {
    FOLIO_AVLOG(kLogLevel, kTag, L"OnFetchPDFCallback, nResult[%d], dwKey[%lu], pDataCallback[%p]", nResult, dwKey,
                static_cast<const void*>(pDataCallback));
    // An answer after the share stopped finds nothing to load.
    if (!m_spDocCtrl || m_strWebPath.IsEmpty()) return S_OK;
    if (nResult == kPluginReady) {
        LoadPendingPath(L"OnFetchPDFCallback");
        return S_OK;
    }
    // Without the plug-in the file cannot be shown: end the share rather than leave it opening.
    StopShare(TRUE);
    OfferScreenShare();
    return S_OK;
}

HRESULT CCFFolioLogic::OnResult(IJMData* pData) {
    INT nStatus = 0;
    BOOL bMain = FALSE;
    if (pData != nullptr) {
        pData->GetInt("StatusCode", &nStatus);
        pData->GetBool("bMain", &bMain);
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"OnResult_LoadDocWithWebKit, pParam[%p], Status[%d], bMainPage[%d], loading[%d]",
                static_cast<const void*>(pData), nStatus, bMain, m_bLoading);
    m_bLoading = FALSE;
    // Whatever the status, the page is what there is to show.
    m_spLayer->StartPush(FALSE);
    StopFrameTimer();
    StopEncode();
    UpdateShareToolbar(TRUE);
    SetUIState(kUIStateShown);
    if (m_spDocCtrl) m_spDocCtrl->AlignDocFrame();
    StartEncode();
    StartFrameTimer();
    m_spLayer->OnFirstFrame();
    m_spLayer->SetCurPage(1);
    m_spLayer->SetPageCount(1);
    m_spLayer->UpdatePageInfo();
    return S_OK;
}

HRESULT CCFFolioLogic::StopShare(BOOL bNotify) {
    FOLIO_AVLOG(kLogLevel, kTag, L"StopShare()");
    m_spLayer->StopShare();
    StopEncode();
    SetUIState(kUIStateNone);
    UpdateShareToolbar(TRUE);
    m_spLayer->LeaveWhiteBoard(FALSE, TRUE);
    UninitDocCtrl();
    Ability()->CloseFile();
    if (bNotify && m_spSink && !m_bDetached) m_spSink->OnFolioEvent(kFolioEvtStopped, nullptr, nullptr);
    return S_OK;
}

void CCFFolioLogic::UninitDocCtrl() {
    if (m_bLoading) {
        FOLIO_AVLOG(kLogLevel, kTag, L"UninitDocCtrl, 上次的加载还没返回");
        m_bLoading = FALSE;
    }
    m_strWebPath.Empty();
    if (CJMComPtr<ICFDocViewCtrl> spCtrl = std::move(m_spDocCtrl)) {
        m_eventHelper.RemoveListenersOf(com::QueryTo<IZKElement>(spCtrl.p()));
        spCtrl->Destroy();
    }
    StopFrameTimer();
    m_spLayer->Stop();
}

// --- frames ---------------------------------------------------------------------------------

HRESULT CCFFolioLogic::GetLastFrame(std::vector<BYTE>* pBuffer, SIZE* pSize) {
    m_spLayer->SnapshotFrame();
    m_spLayer->GetFrame(pBuffer, pSize);
    return S_OK;
}

HRESULT CCFFolioLogic::SetLastFrame(const std::vector<BYTE>* pBuffer, const SIZE* pSize) {
    if (pBuffer != nullptr)
        m_spLayer->SetPushFrame(pBuffer->data(), static_cast<DWORD>(pBuffer->size()), pSize);
    if (pSize != nullptr) {
        m_spLayer->SetFrameWidth(pSize->cx);
        m_spLayer->SetFrameHeight(pSize->cy);
    }
    return 1;
}

void CCFFolioLogic::OnWhiteBoardShown(BOOL bShown) {
    if (bShown)
        StopFrameTimer();
    else
        StartFrameTimer();
}

HRESULT CCFFolioLogic::OnTimer(DWORD dwTimerId) {
    if (dwTimerId == kFrameTimerId) return SendFrameToEncode();
    return S_OK;
}

void CCFFolioLogic::StartFrameTimer() {
    JMTimer::EraseTimerCallback(m_spTimer, kFrameTimerId);
    JMTimer::SetInterval(kFrameIntervalMs, m_spTimer, kFrameTimerId);
}

void CCFFolioLogic::StopFrameTimer() { JMTimer::EraseTimerCallback(m_spTimer, kFrameTimerId); }

CJMComPtr<IAVGVideoLogic> CCFFolioLogic::VideoLogic() const {
    CJMComPtr<IAVGVideoLogic> spVideo;
    if (!m_spSink || FAILED(m_spSink->OnGetVideoLogic(&spVideo))) return nullptr;
    return spVideo;
}

HRESULT CCFFolioLogic::SendFrameToEncode() {
    CJMComPtr<IAVGVideoLogic> spVideo = VideoLogic();
    if (!spVideo) {
        FOLIO_AVLOG(kLogLevel, kTag, L"CCFFolioLogic::SendFrameToEncode, Fail. pVideoLogic is null");
        return E_FAIL;
    }
    CJMComPtr<IZKElement> spDocFrame;
    INT nViewMode = kVideoViewTile;
    if (m_spDocCtrl) {
        GetElementByName<IZKElement>(com::QueryTo<IZKElement>(m_spDocCtrl.p()), kDocFrame, &spDocFrame);
        m_spDocCtrl->GetViewMode(&nViewMode);
    }
    if (nViewMode == kVideoViewFull) {
        m_spLayer->SetBaseTexture(Util::ZK::PrintFrame(spDocFrame, kPrintAllLayers, kPrintMode));
        const BYTE* pData = nullptr;
        DWORD dwSize = 0;
        SIZE size{};
        if (m_spLayer->ComposeFrame(&pData, &dwSize, &size) && pData != nullptr)
            spVideo->InputVideoFrame(kFrameFormat, pData, dwSize, static_cast<DWORD>(size.cx),
                                     static_cast<DWORD>(size.cy), 0);
        return S_OK;
    }
    // The compact view is not printed: the last frame goes out again.
    std::vector<BYTE> frame;
    SIZE size{};
    if (!m_spLayer->GetFrame(&frame, &size)) FOLIO_AVLOG(kLogLevel, kTag, L"切换成小窗口，但没有最后一帧");
    spVideo->InputVideoFrame(kFrameFormat, frame.data(), static_cast<DWORD>(frame.size()), static_cast<DWORD>(size.cx),
                             static_cast<DWORD>(size.cy), 0);
    return S_OK;
}

HRESULT CCFFolioLogic::StartEncode() {
    CJMComPtr<IAVGVideoLogic> spVideo = VideoLogic();
    if (spVideo) {
        spVideo->SetVideoSrcType(kVideoSrcDocument);
        spVideo->SetEncodeParam(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), kEncodeValue1,
                                kEncodeValue2);
        spVideo->StartEncode();
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"StartEncode | *** pVideoLogic=%p", static_cast<const void*>(spVideo.p()));
    return spVideo ? S_OK : E_FAIL;
}

HRESULT CCFFolioLogic::StopEncode() {
    CJMComPtr<IAVGVideoLogic> spVideo = VideoLogic();
    if (!spVideo) {
        FOLIO_AVLOG(kLogLevel, kTag, L"StopEncode | ***  pVideoLogic=%p", static_cast<const void*>(nullptr));
        return E_FAIL;
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"StopEncode()");
    spVideo->StopCapture();
    spVideo->StopEncode();
    return S_OK;
}

// --- view and toolbar -----------------------------------------------------------------------

void CCFFolioLogic::SetUIState(LONG eState) {
    FOLIO_AVLOG(kLogLevel, kTag, L"SetUIState | eState=%ld", eState);
    if ((eState == kUIStateLoading || eState == kUIStateShown) && m_spDocCtrl)
        m_spDocCtrl->SetViewState(static_cast<INT>(eState));
    m_spLayer->SetMode(eState == kUIStateShown ? kLayerModeShown : kLayerModeHidden);
}

void CCFFolioLogic::UpdateShareToolbar(BOOL bDone) {
    tagConfGlobalInfo* pGlobal = nullptr;
    if (CJMComPtr<IConfSession> spSession = FolioSinkQuery::Session(m_spSink);
        spSession && SUCCEEDED(spSession->GetGlobalInfo(&pGlobal)) && pGlobal != nullptr)
        pGlobal->bDocLoading = bDone ? FALSE : TRUE;
    FOLIO_BROADCAST(ICFUpdateToolbarStateExt, OnUpdateToolbarState(CFToolbarDef::TState_SharePPT, 0));
}

void CCFFolioLogic::OfferScreenShare() {
    CJMComPtr<IZKElement> spMainWin;
    if (m_spSink) m_spSink->OnGetMainWin(&spMainWin);
    ConfirmSwitchToScreenShare(LoadPluginString(kOpenFailedOffer).GetString(), spMainWin);
}

HRESULT CCFFolioLogic::OnViewEvent(DWORD dwEventId, IZKElement*, IJMData*) {
    if (dwEventId == kViewEvt_LeaveShare) StopShare(TRUE);
    return S_OK;
}
