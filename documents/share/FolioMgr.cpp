#include "documents/share/FolioMgr.h"

#include <new>

#include "ConfLogicEvents.h"
#include "IConfAdapterLogic.h"
#include "base/ConfUtilFiles.h"
#include "base/ConfUtilSystem.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/SelfReference.h"
#include "calyx/AVGVideoLogic.h"
#include "documents/ability/DocAbility.h"
#include "documents/share/FolioLogic.h"
#include "documents/share/PptShareLogic.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMTimer.h"
#include "vovido/MessageBox.h"
#include "zk/ZKElement.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLFolio";
constexpr int kLogLevel = 2;

constexpr DWORD kStartTypeDocShare = 6;
// The asynchronous call that stops the share a session gave up by itself.
constexpr DWORD kAsyncStopFolio = 101;

// The sessions' events to their owner.
constexpr LONG kFolioEvtStopped = 0;
constexpr LONG kFolioEvtRoomInfo = 1;

// The right's result that names a refusal of its own.
constexpr ULONGLONG kRightRefused3 = 3;

// The manager's progress codes.
constexpr DWORD kNodePreparing = 10;
constexpr DWORD kNodePrepareFailed = 12;
constexpr DWORD kNodePrepared = 20;
constexpr DWORD kNodeRightGranted = 21;
constexpr DWORD kNodeRightRefused = 22;
constexpr DWORD kNodeRightRefused3 = 23;

// Usage reports of a start: a switch to another file, then the kind of the new one.
constexpr LPCWSTR kReportSwitchFile = L"0X8004E5B";
struct DocTypeReport {
    int nDocType;
    LPCWSTR pszReport;
};
constexpr DocTypeReport kDocTypeReports[] = {
    {3, L"0X8004E51"},  {1, L"0X8004E52"},  {2, L"0X8004E53"}, {5, L"0X8004E54"}, {9, L"0X8004E55"},
    {10, L"0X8004E56"}, {11, L"0X8004E56"}, {4, L"0X8004E57"}, {12, L"0X8004E58"},
};

// The usage record's keys.
constexpr const char* kKeyFileType = "cFileType";
constexpr const char* kKeyFileSize = "ddwFileSize";
constexpr const char* kKeySessionType = "cSessionType";
constexpr const char* kKeySessionID = "ddwSessionID";
constexpr const char* kKeyLogicNode = "dwLogicNode";
constexpr const char* kKeyComNode = "dwComNode";
constexpr const char* kKeyComError = "dwComError";

// The record's kinds of session.
constexpr BYTE kRecordDiscuss = 1;
constexpr BYTE kRecordBuddy = 3;
constexpr BYTE kRecordOther = 0;

constexpr LPCWSTR kIdOpenFileFailed = L"Conference_ErrorTips_OpenFileFailed";
constexpr LPCWSTR kIdFileNotExist = L"Conference_ErrorTips_FileNotExist";
constexpr LPCWSTR kIdInfoTitle = L"Conference_MsgBox_InfoTitle";
constexpr LPCWSTR kIdUnknownDocType = L"Conference_Folio_UnknownDocType";
constexpr LPCWSTR kIdTipTitle = L"AV_TIP_TITLE";

LPCWSTR ReportOfDocType(int nDocType) {
    for (const DocTypeReport& entry : kDocTypeReports)
        if (entry.nDocType == nDocType) return entry.pszReport;
    return nullptr;
}

}  // namespace

CCFLFolioMgr::CCFLFolioMgr() {
    m_spSink->BindOnFolioEvent(&CCFLFolioMgr::OnFolioEvent);
    m_spSink->BindOnRaiseLogicEvent(&CCFLFolioMgr::OnRaiseLogicEvent);
    m_spSink->BindOnGetMainWin(&CCFLFolioMgr::OnGetMainWin);
    m_spSink->BindOnGetVideoLogic(&CCFLFolioMgr::OnGetVideoLogic);
    m_spSink->BindOnGetSDKLogic(&CCFLFolioMgr::OnGetSDKLogic);
    m_spSink->BindOnGetConfSession(&CCFLFolioMgr::OnGetConfSession);
    m_spAsync->BindOnAsyncCall(&CCFLFolioMgr::OnAsyncCall);
}

// A running share is not stopped here (events 6 and 12 do that); the session only loses its
// way back to the manager.
CCFLFolioMgr::~CCFLFolioMgr() {
    m_spAsync.Teardown([](auto* pAdapter) { JMTimer::EraseAsyncCallback(pAdapter); });
    m_spSink.Teardown();
    m_spSession = nullptr;
}

HRESULT CCFLFolioMgr::SetOwner(IUnknown* pOwner) {
    if (pOwner == nullptr) {
        tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr();
        if (pGlobal != nullptr && pGlobal->pszCurDocPath == m_strFilePath.GetString()) pGlobal->pszCurDocPath = L"";
    }
    return CCFLSubVideoLogicBase::SetOwner(pOwner);
}

// --- events ---

HRESULT CCFLFolioMgr::OnEvent(LONG nEvent, IJMData* pData) {
    if (CJMComPtr<CCFFolioLogicBase> spSession = m_spSession) spSession->OnLogicEvent(nEvent, pData);
    switch (nEvent) {
        case Evt_OnSessionStarted: return HandleEvt_OnSessionStarted(pData);
        case Evt_OnSessionEnded: InternalStopFolio(TRUE); return S_OK;
        case Evt_OnMainPanelBeCreated: return HandleEvt_OnMainPanelCreated();
        case Evt_OnMainPanelDestroy:
            m_bMainWinCreated = FALSE;
            InternalStopFolio(TRUE);
            return S_OK;
        case Evt_StartOrStopFunction: return HandleEvt_StartOrStopFunction(pData);
        default: return CCFLSubVideoLogicBase::OnEvent(nEvent, pData);
    }
}

HRESULT CCFLFolioMgr::HandleEvt_OnSessionStarted(IJMData* pData) {
    const DWORD dwStartType = GetStartType();
    if (dwStartType != kStartTypeDocShare || pData == nullptr) return E_FAIL;
    CJMBSTR bsPath;
    m_strNewFilePath = SUCCEEDED(pData->GetString("strFilePath", &bsPath)) && bsPath.m_str != nullptr ? bsPath.m_str : L"";
    m_spStartData = pData;
    FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnSessionStarted | bsNewFilePath=%s, m_bMainWinCreated=%d, eStartType=%d",
                m_strNewFilePath.GetString(), m_bMainWinCreated, dwStartType);
    if (!m_bMainWinCreated) {
        m_bPendingStart = TRUE;
    } else {
        InternalStartFolio();
    }
    return S_OK;
}

HRESULT CCFLFolioMgr::HandleEvt_OnMainPanelCreated() {
    m_bMainWinCreated = TRUE;
    if (!m_bPendingStart) return S_OK;
    m_bPendingStart = FALSE;
    if (!m_strNewFilePath.IsEmpty()) {
        InternalStartFolio();
    } else {
        PickAndStart();
    }
    return S_OK;
}

HRESULT CCFLFolioMgr::HandleEvt_StartOrStopFunction(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    if (!LogicArg::Get(pData, StartOrStopArg::bChangeFolio, FALSE)) return S_OK;
    const BOOL bStart = LogicArg::Get(pData, StartOrStopArg::bStartOrStopFolio, FALSE);
    CJMBSTR bsPath;
    const CJMStringW strPath =
        bStart && SUCCEEDED(pData->GetString(StartOrStopArg::bsDocFilePath.pszName, &bsPath)) && bsPath.m_str != nullptr
            ? CJMStringW(bsPath.m_str)
            : CJMStringW();
    FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_StartOrStopFunction | bStartOrStopFolio=%d bsNewFilePath=%s", bStart,
                strPath.GetString());
    if (!bStart) {
        InternalStopFolio(TRUE);
        return S_OK;
    }
    if (!m_bMainWinCreated) {
        // Kept for the window's creation, which starts it.
        m_strNewFilePath = strPath;
        m_bPendingStart = TRUE;
        return S_OK;
    }
    if (strPath.IsEmpty()) {
        PickAndStart();
        return S_OK;
    }
    m_strNewFilePath = strPath;
    InternalStartFolio();
    return S_OK;
}

void CCFLFolioMgr::PickAndStart() {
    HWND hChat = nullptr;
    CJMComPtr<IConfAdapterLogic> spAdapter;
    CJMComPtr<IZKWin> spChatWin;
    if (GetAdapterLogic(&spAdapter) && SUCCEEDED(spAdapter->GetChatFrameWin(&spChatWin)) && spChatWin)
        spChatWin->GetHWND(&hChat);
    tagConfSessionID sessionID;
    GetSessionID(&sessionID);
    // The picker runs a nested loop, in which the session may let this object go.
    Folio::CSelfReference selfRef(static_cast<IConfSubVideoLogicBase*>(this));
    CJMStringW strPath;
    if (!ConfUtil::StartDiscConf(sessionID, hChat, 0, &strPath)) return;
    m_strNewFilePath = strPath;
    InternalStartFolio();
}

// --- start and stop ---

void CCFLFolioMgr::InternalStartFolio() {
    FOLIO_AVLOG(kLogLevel, kTag, L"InternalStartFolio | m_strNewFilePath=%s, m_strFilePath=%s",
                m_strNewFilePath.GetString(), m_strFilePath.GetString());
    if (m_strNewFilePath == m_strFilePath) return;

    if (!CDocAbility::CheckFileExist(m_strNewFilePath)) {
        FOLIO_AVLOG(kLogLevel, kTag, L"CCFLFolioMgr::InternalStartFolio() | file not exist:%s",
                    m_strNewFilePath.GetString());
        ShowBox(LoadPluginString(kIdOpenFileFailed) + L"\r\n" + LoadPluginString(kIdFileNotExist), kIdInfoTitle);
        return;
    }

    if (!m_strFilePath.IsEmpty() && m_strFilePath.CompareNoCase(m_strNewFilePath.GetString()) != 0)
        Util::Core::SendReport(kReportSwitchFile);
    if (m_spSession) OnCsReport_DoReport();

    // The kind of the running session stands for the old file's: a refused share keeps its
    // session but not its path.
    const int nNewType = CDocAbility::GetDocType(m_strNewFilePath);
    const bool bKeep = m_spSession && nNewType != kDocTypeUnknown && m_bSessionIsPpt == (nNewType == kDocTypePpt);
    if (!bKeep) {
        std::vector<BYTE> lastFrame;
        SIZE frameSize{};
        if (CJMComPtr<CCFFolioLogicBase> spOld = std::move(m_spSession)) {
            spOld->GetLastFrame(&lastFrame, &frameSize);
            spOld->StopShare(FALSE);
            spOld->SetDetached(TRUE);
        }
        LPCWSTR pszReport = ReportOfDocType(nNewType);
        CJMComPtr<CCFFolioLogicBase> spNew = pszReport != nullptr ? NewSession(nNewType) : nullptr;
        if (!spNew) {
            const CJMStringW strText = LoadPluginString(kIdUnknownDocType);
            FOLIO_AVLOG(kLogLevel, kTag, L"HandleEvt_OnSessionStarted | %s", strText.GetString());
            ShowBox(strText, kIdTipTitle);
            AbandonShare();
            return;
        }
        Util::Core::SendReport(pszReport);
        spNew->SetSink(Sink());
        tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr();
        if (nNewType == kDocTypePpt && pGlobal != nullptr && pGlobal->nPPTIndex != 0) {
            const INT nIndex = pGlobal->nPPTIndex;
            pGlobal->nPPTIndex = 0;
            CJMComPtr<IJMData> spResume = Util::Data::NewData();
            LogicArg::Set(spResume, LogicArg::nPPTIndex, nIndex);
            spNew->OnLogicEvent(Evt_OnResumePPTIndex, spResume);
        }
        spNew->SetLastFrame(&lastFrame, &frameSize);
        m_spSession = spNew;
        m_bSessionIsPpt = nNewType == kDocTypePpt;
    }

    m_strFilePath = m_strNewFilePath;
    SetCurDocPath();
    StartRecord(nNewType);

    m_dwLogicNode = kNodePreparing;
    CJMComPtr<CCFFolioLogicBase> spSession = m_spSession;
    if (FAILED(spSession->PrepareShare())) {
        m_dwLogicNode = kNodePrepareFailed;
        InternalStopFolio(FALSE);
        return;
    }
    m_dwLogicNode = kNodePrepared;
    const DWORD dwAnswersBefore = m_dwRightAnswers;
    GetSubVideoRight(kSubTypeDocument);
    // Nothing is asked on a machine too weak for a share, and no answer will come.
    if (RightState() == emGRState_None && m_dwRightAnswers == dwAnswersBefore && m_spSession == spSession) {
        tagConfSessionID sessionID;
        GetSessionID(&sessionID);
        ConfUtil::DocComm::PPT::CheckForLowQualityPC(sessionID);
        RefuseShare(kNodeRightRefused);
    }
}

void CCFLFolioMgr::InternalStopFolio(BOOL bShouldStop) {
    FOLIO_AVLOG(kLogLevel, kTag, L"InternalStopFolio | bShouldStop = %ld", bShouldStop);
    OnCsReport_DoReport();
    if (CJMComPtr<CCFFolioLogicBase> spSession = std::move(m_spSession)) {
        if (bShouldStop) spSession->StopShare(FALSE);
    }
    m_strFilePath.Empty();
    m_strNewFilePath.Empty();
    SetCurDocPath();
    ReleaseSubVideoRight(kSubTypeDocument);
}

void CCFLFolioMgr::AbandonShare() {
    m_strFilePath.Empty();
    m_strNewFilePath.Empty();
    SetCurDocPath();
    OnCsReport_DoReport();
    ReleaseSubVideoRight(kSubTypeDocument);
}

void CCFLFolioMgr::SetCurDocPath() {
    if (tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr())
        pGlobal->pszCurDocPath = m_strFilePath.IsEmpty() ? L"" : m_strFilePath.GetString();
}

void CCFLFolioMgr::StartRecord(int nDocType) {
    CJMStringW strOsPath = m_strFilePath;
    ConfUtil::ToOsRootPath(strOsPath);
    const ULONGLONG u64FileSize = ConfUtil::GetFileSize(strOsPath);
    const DWORD dwSessionType = GetSessionType();
    const BYTE cSessionType = dwSessionType == kSessionDiscuss ? kRecordDiscuss
                              : dwSessionType == kSessionBuddy ? kRecordBuddy
                                                               : kRecordOther;
    const DWORD dwSessionID = GetUin();
    m_report.StartRecord();
    m_report.SetValueBYTE(kKeyFileType, static_cast<BYTE>(nDocType));
    m_report.SetValueUINT64(kKeyFileSize, u64FileSize);
    m_report.SetValueBYTE(kKeySessionType, cSessionType);
    m_report.SetValueUINT64(kKeySessionID, dwSessionID);
    FOLIO_AVLOG(kLogLevel, kTag,
                L"InternalStartFolio | StartRecord(), cFileType=%d, u64FileSize=%I64d, cSessionType=%d, dwSessionID=%lu",
                nDocType, u64FileSize, static_cast<int>(cSessionType), dwSessionID);
}

void CCFLFolioMgr::OnCsReport_DoReport() {
    if (!m_report.IsStarted()) return;
    DWORD dwLogicNode = 0, dwComNode = 0, dwComError = 0;
    if (m_spSession) {
        dwLogicNode = m_spSession->GetLogicNode(TRUE);
        dwComNode = m_spSession->GetComNode(TRUE);
        dwComError = m_spSession->GetComError(TRUE);
    }
    if (dwLogicNode == 0) dwLogicNode = m_dwLogicNode;
    m_report.SetValueDWORD(kKeyLogicNode, dwLogicNode);
    m_report.SetValueDWORD(kKeyComNode, dwComNode);
    m_report.SetValueDWORD(kKeyComError, dwComError);
    FOLIO_AVLOG(kLogLevel, kTag, L"OnCsReport_DoReport | dwLogicNode=%lu, dwComNode=%lu, dwComErrorCode=0x%08X",
                dwLogicNode, dwComNode, dwComError);
    m_report.DoReport();
    m_dwLogicNode = 0;
}

// --- the right ---

HRESULT CCFLFolioMgr::OnGetSubVideoRightRet(LONG subType, ULONGLONG result) {
    ++m_dwRightAnswers;
    if (subType != kSubTypeDocument || !m_spSession) return E_FAIL;
    FOLIO_AVLOG(kLogLevel, kTag, L"OnGetSubVideoRightRet subType = %d retType = %d ", subType, static_cast<int>(result));
    if (result != 0) {
        RefuseShare(result == kRightRefused3 ? kNodeRightRefused3 : kNodeRightRefused);
        return S_OK;
    }
    CJMComPtr<CCFFolioLogicBase> spSession = m_spSession;
    spSession->OnShareRightResult(TRUE);
    m_dwLogicNode = kNodeRightGranted;
    const CJMStringW strPath = m_strFilePath;
    spSession->StartAfterShareRightOK(strPath);
    return S_OK;
}

void CCFLFolioMgr::RefuseShare(DWORD dwLogicNode) {
    if (CJMComPtr<CCFFolioLogicBase> spSession = m_spSession) spSession->OnShareRightResult(FALSE);
    m_dwLogicNode = dwLogicNode;
    // The session stays until the next start or stop; the same file may be asked for again.
    AbandonShare();
}

HRESULT CCFLFolioMgr::OnReleaseSubVideoRightRet(LONG subType, ULONGLONG result) {
    FOLIO_AVLOG(kLogLevel, kTag,
                L"OnReleaseSubVideoRightRet subType = %d retType = %d m_strFilePath = %s m_strNewFilePath = %s", subType,
                static_cast<int>(result), m_strFilePath.GetString(), m_strNewFilePath.GetString());
    return subType == kSubTypeDocument ? S_OK : E_INVALIDARG;
}

// --- the sessions' sink ---

HRESULT CCFLFolioMgr::OnFolioEvent(LONG nEvent, void* p1, void* p2) {
    switch (nEvent) {
        case kFolioEvtStopped: JMTimer::SetAsyncCallback(m_spAsync, kAsyncStopFolio); break;
        case kFolioEvtRoomInfo:
            if (p1 != nullptr) *static_cast<DWORD*>(p1) = GetUin();
            if (p2 != nullptr) *static_cast<LONG*>(p2) = GetChatType();
            break;
        default: break;
    }
    return S_OK;
}

HRESULT CCFLFolioMgr::OnAsyncCall(DWORD dwCallId) {
    if (dwCallId == kAsyncStopFolio) InternalStopFolio(FALSE);
    return S_OK;
}

HRESULT CCFLFolioMgr::OnRaiseLogicEvent(LONG nEvent, IJMData* pData) { return RaiseEvent(nEvent, pData); }

HRESULT CCFLFolioMgr::OnGetMainWin(IZKElement** ppMainWin) { return FolioSinkAnswers::MainWin(*this, ppMainWin); }

HRESULT CCFLFolioMgr::OnGetVideoLogic(IAVGVideoLogic** ppVideoLogic) {
    return FolioSinkAnswers::VideoLogic(*this, ppVideoLogic);
}

HRESULT CCFLFolioMgr::OnGetSDKLogic(IUnknown** ppSDKLogic) { return FolioSinkAnswers::SDKLogic(*this, ppSDKLogic); }

HRESULT CCFLFolioMgr::OnGetConfSession(IConfSession** ppSession) {
    return FolioSinkAnswers::ConfSession(*this, ppSession);
}

void CCFLFolioMgr::ShowBox(const CJMStringW& strText, LPCWSTR pszTitleId) {
    CJMComPtr<IZKElement> spMainWin;
    OnGetMainWin(&spMainWin);
    Util::Misc::MessageBoxW(spMainWin.p(), strText.GetString(), LoadPluginString(pszTitleId).GetString(), MB_OK);
}

// --- the sessions ---

CJMComPtr<CCFFolioLogicBase> CCFLFolioMgr::NewSession(int nDocType) {
    if (nDocType == kDocTypePpt) return CJMComPtr<CCFFolioLogicBase>(new (std::nothrow) CCFPptShareLogic());
    return CJMComPtr<CCFFolioLogicBase>(new (std::nothrow) CCFFolioLogic());
}
