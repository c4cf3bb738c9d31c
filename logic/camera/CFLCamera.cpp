/*
 * Runs the own camera as a chain of requests and answers, driven by conference events, button
 * clicks and device callbacks. A start goes to the engine, comes back as Evt_OnVideoDeviceStart,
 * which asks for the main-video right, and ends with that event's answer or with
 * Evt_OnGetVideoRightRet; a stop ends with Evt_OnReleaseVideoRightRet. bStartingCamera spans both
 * round trips and turns further starts and clicks away, so a path that ends one has to clear it.
 * That flag, bFull and the camera id together decide what the toolbar button shows. Hot-plug
 * events change the id, which is kept in the user settings, and bring up bubble tips whose click
 * can lead back to a start.
 */
#include "logic/camera/CFLCamera.h"

#include "ConfDeviceMarkers.h"
#include "ConfLogicEvents.h"
#include "ConfWindowCtrl.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/AVDeviceState.h"
#include "calyx/AVGAbilityOption.h"
#include "calyx/CscMgr.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/DataReport.h"
#include "keelson/UserSettings.h"
#include "logic/base/ConfLogicHelpers.h"
#include "vovido/MessageBox.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLVideo";
constexpr LPCWSTR kTipTag = L"Calyx|VideoInfo";
constexpr int kLogLevel = 2;

constexpr LPCWSTR kCameraBtn = L"OpenCameraBtn";
constexpr LPCWSTR kNetStateCombo = L"ComboNetState";
constexpr LPCWSTR kIdTurnOnVideo = L"GVideo_TurnOnVideo";
constexpr LPCWSTR kIdGetRightFull = L"Conference_GetRightFull";
constexpr LPCWSTR kIdGetRightTimeOut = L"Conference_GetRightTimeOut";
constexpr LPCWSTR kIdFrameTip = L"AV_Frame_Tip";
constexpr LPCWSTR kIdBanCamRoomMute = L"AV_Quiet_Ban_Cam";
constexpr LPCWSTR kIdBanCam = L"AV_Quiet_Ban_Cam2";
constexpr LPCWSTR kReportCameraOpened = L"0X8003D6A";
constexpr LPCWSTR kReportCameraClosed = L"0X8003D6B";
constexpr DWORD kReportMuteRefusal = 0x800AB7F;
constexpr DWORD kMuteRefusalCamera = 2;
constexpr DWORD kReportChannel = 3;

// kMainVideo travels in ul64Arg0 of the right requests and is checked again in their answers, so
// answers about another kind of video are ignored. The kRight values are results found in ul64Arg1
// of Evt_OnGetVideoRightRet; 0 there means the right was granted.
constexpr ULONGLONG kMainVideo = 1;
constexpr ULONGLONG kMainVideoSubType = 2;
constexpr ULONGLONG kRightTimeOut = 3;
constexpr ULONGLONG kRightFull4 = 4;
constexpr ULONGLONG kRightFull6 = 6;
// The same limit as kFullViews seen from the other side: 15 members are not yet full, 16 are.
// Change both together, or the member count and the view count will disagree about bFull.
constexpr INT kMaxMembersNotFull = 15;
constexpr DWORD kVideoStartSubType = 2;

// Values of "nEvtType" in Evt_OnDeviceEvt: a camera came or went, or a camera was picked for use.
constexpr INT kEvtTypeDeviceChanged = 1;
constexpr INT kEvtTypeNewDevice = 2;
// Sent as "nBubbleTipType" by ShowCameraTip and compared with nArg0 in
// HandleEvt_OnDevBubbleTipEvt, where 16 and 17 start the camera and 18 does nothing.
constexpr INT kTipNewCamera = 16;
constexpr INT kTipNewCameras = 17;
constexpr INT kTipCameraRemoved = 18;
constexpr INT kCameraTipPos = 3;
constexpr INT kCameraTipMs = 60000;

constexpr DWORD kDeviceHostTips = 0;
constexpr DWORD kDeviceCamera = 3;
constexpr DWORD kMsgClick = 0x1003;
constexpr DWORD kMsgButtonDown = 0x6D;

// The camera device state code of a HasVideoDev answer.
DWORD CameraStateCode(HRESULT hr) {
    // S_OK is the answer at a start (1). E_NOTIMPL never comes from HasVideoDev:
    // InternalSetCameraBtn passes it in place of S_OK for a usable camera that is switched off,
    // which gives 16. Results not listed, such as E_INVALIDARG, also give 1.
    switch (hr) {
        case S_OK: return 1;
        case S_FALSE: return 17;
        case E_FAIL: return 15;
        case E_NOTIMPL: return 16;
        default: return 1;
    }
}

}  // namespace

// Connects the two callback sinks to this object's methods. Nothing is enumerated or advised yet;
// the device handle is advised when the session starts.
CCFLCamera::CCFLCamera() {
    if (m_spEnumCallback) {
        m_spEnumCallback->BindOnEnumCamera(&CCFLCamera::OnEnumCamera);
        m_spEnumCallback->BindOnEnumCameraEnd(&CCFLCamera::OnEnumCameraEnd);
    }
    if (m_spDevHandle) m_spDevHandle->BindOnRestoreCamera(&CCFLCamera::OnRestoreCamera);
}

CCFLCamera::~CCFLCamera() {
    UnbindButton();
    // Unadvise comes before the sinks are torn down, because AdviseDeviceHandle does nothing once
    // m_spDevHandle is empty and the device-state service would keep its registration.
    AdviseDeviceHandle(FALSE);
    m_spEnumCallback.Teardown();
    m_spDevHandle.Teardown();
}

// The entry for conference events. Events not listed are answered with S_OK, so they do not look
// like failures to the caller.
HRESULT CCFLCamera::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionStarted: return HandleEvt_OnSessionStarted();
        case Evt_OnSessionEnded: return HandleEvt_OnSessionEnded();
        case Evt_OnMainPanelBeCreated: return HandleEvt_OnMainPanelBeCreated();
        case Evt_OnMainPanelDestroy: return HandleEvt_OnMainPanelDestroy();
        case Evt_OnGetVideoRightRet: return HandleEvt_OnGetVideoRightRet(pData);
        case Evt_OnReleaseVideoRightRet: return HandleEvt_OnReleaseVideoRightRet(pData);
        case Evt_OnVideoDeviceStart: return HandleEvt_OnVideoDeviceStart(pData);
        case Evt_OnDeviceEvt: return HandleEvt_OnDeviceEvt(pData);
        case Evt_OnDevBubbleTipEvt: return HandleEvt_OnDevBubbleTipEvt(pData);
        case Evt_StartOrStopFunction: return HandleEvt_StartOrStopFunction(pData);
        case Evt_OnUserJoinQuit: return HandleEvt_OnUserJoinQuit(pData);
        default: return S_OK;
    }
}

// --- starting and stopping ---

BOOL CCFLCamera::ShowMuteRefusal() {
    CJMComPtr<IAVGRoomLogic> spRoom;
    const BOOL bRoomMute = GetRoomLogic(&spRoom) && spRoom->GetMicOff();
    CJMComPtr<IConfAudioLogic> spAudio;
    const BOOL bBan = FindLogic(&spAudio) && spAudio->GetAudioBan() != 0;
    if ((!bRoomMute && !bBan) || IsSelfGroupAdminOrCreator(GetUin())) return FALSE;
    // Puts the button back to face 0 and enabled before the box opens, since the click may already
    // have flipped it.
    InternalSetCameraBtn(FALSE, TRUE, 0);
    if (bRoomMute) Util::DataReport2::DataReport(kReportMuteRefusal, kMuteRefusalCamera, 0, nullptr, nullptr, kReportChannel);
    CJMComPtr<IUnknown> spParent;
    CJMComPtr<IZKFrame> spPanel;
    // The box belongs to the main panel if there is one, otherwise to the chat window; if neither
    // is found it opens with an empty parent.
    if (SUCCEEDED(GetMainPanelControl(&spPanel)) && spPanel) {
        spParent = spPanel.p();
    } else {
        CJMComPtr<IZKWin> spWin;
        if (SUCCEEDED(ConfUtil::GetChatFrameWin(GetUin(), GetChatType(), &spWin))) spParent = spWin.p();
    }
    const CJMStringW strText = LoadPluginString(bRoomMute ? kIdBanCamRoomMute : kIdBanCam);
    const CJMStringW strCaption = LoadPluginString(kIdFrameTip);
    Util::Misc::MessageBoxW(spParent, strText.GetString(), strCaption.GetString(), MB_OK);
    return TRUE;
}

// Checks everything that can prevent a start, then hands the camera to the engine. S_OK after
// StartLocalVideo means that the start was requested, not that video runs: bStartingCamera stays
// TRUE until a later event handler clears it.
HRESULT CCFLCamera::InternalStartCamera(BOOL bDevChange) {
    if (bStartingCamera) {
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]InternalStartCamera error, bStartingCamera[1], bDevChange[%d]", this,
                    bDevChange);
        return S_FALSE;
    }
    // Comes before the flag is set, so a refusal has no flag to undo. The result is S_OK because
    // the user has already been told, and HandleEvt_StartOrStopFunction would show the device tips
    // on a failure code.
    if (ShowMuteRefusal()) return S_OK;
    bStartingCamera = TRUE;

    CJMComPtr<IZKFrame> spPanel;
    CJMComPtr<ICFVideoLayoutCtrl> spLayout;
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    const BOOL bPanel = SUCCEEDED(GetMainPanelControl(&spPanel)) && spPanel;
    if (bPanel && GetVideoLayoutCtrl(spPanel, &spLayout)) spLayout->GetVideoCtrlList(&views);
    // Counted afresh from the layout's video views, replacing what HandleEvt_OnUserJoinQuit
    // derived from the member count: 16 views give TRUE, 15 give FALSE. Without a panel the list
    // is empty and bFull becomes FALSE, but the start then fails on bPanel below.
    bFull = views.size() >= static_cast<std::size_t>(kFullViews) ? TRUE : FALSE;

    InternalSetCameraBtn(FALSE, FALSE, 0);
    // Refreshes m_strCameraId from the settings as a side effect; SetCamera below uses that id.
    const HRESULT hrHasVideo = HasVideoDev(TRUE);
    // With all slots taken the device is not the obstacle, so its state is not reported and the
    // full tip is shown instead.
    if (!bFull) SendCameraDeviceState(hrHasVideo);

    if (bFull) {
        ShowTips(kIdGetRightFull, FALSE, TRUE);
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]InternalStartCamera 视频路数已满, bStartingCamera[0]", this);
    } else if (hrHasVideo == S_FALSE) {
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]InternalStartCamera 摄像头被禁用, bStartingCamera[0]", this);
    } else if (hrHasVideo == E_FAIL) {
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]InternalStartCamera 没有摄像头, bStartingCamera[0]", this);
    }
    // The flag must be cleared on each early exit from here on. Left TRUE, it would make later
    // starts return S_FALSE and clicks do nothing until another event resets it.
    if (bFull || !bPanel || hrHasVideo != S_OK) {
        bStartingCamera = FALSE;
        return E_FAIL;
    }

    // A hot-plug since the last send may have changed what this machine can do, so the engine's
    // room gets the new ability option before video starts.
    if (m_bAbilityChanged) SendAbilityOption();
    CJMComPtr<IConfAVGLogic> spAVLogic;
    CJMComPtr<IAVGSession> spSession;
    CJMComPtr<IAVGVideoLogic> spVideo;
    if (!FindAVLogic(&spAVLogic) || FAILED(spAVLogic->GetAVGSession(&spSession)) || !spSession ||
        FAILED(spSession->GetVideoLogic(&spVideo, FALSE)) || !spVideo) {
        bStartingCamera = FALSE;
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]InternalStartCamera 没有IAVGSession或IAVGVideoLogic, bStartingCamera[0]",
                    this);
        return E_FAIL;
    }
    spVideo->SetCamera(m_strCameraId.GetString());
    spVideo->StartLocalVideo();
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]InternalStartCamera End, StartLocalVideo", this);
    return S_OK;
}

// Does nothing when local video is off, so callers can call it without checking, even twice in a
// row. Otherwise it sets bStartingCamera, which HandleEvt_OnReleaseVideoRightRet clears once the
// right has been given back.
HRESULT CCFLCamera::InternalStopCamera() {
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]InternalStopCamera, bStartingCamera[%d]", this, bStartingCamera);
    CJMComPtr<IAVGVideoLogic> spVideo;
    if (GetVideoLogic(&spVideo) && spVideo->IsLocalVideoOn()) {
        bStartingCamera = TRUE;
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]InternalStopCamera bStartingCamera[1]", this);
        InternalSetCameraBtn(FALSE, FALSE, 1);
        spVideo->StopLocalVideo();
        ReleaseMainVideoRight();
    }
    return S_OK;
}

void CCFLCamera::ReleaseMainVideoRight() {
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p][CCFLCamera::ReleaseMainVideoRight]", this);
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    LogicArg::Set(spData, LogicArg::ul64Arg0, kMainVideo);
    RaiseEvent(Evt_ReleaseVideoRight, spData);
}

// Answers from m_strCameraId alone unless bRefresh is set, which first brings the id up to date.
// With no camera the id is emptied, giving E_FAIL. With one or more, a stored id replaces it; if
// none can be read the previous id stays, and an empty one becomes strDevDefault.
HRESULT CCFLCamera::HasVideoDev(BOOL bRefresh) {
    CJMComPtr<IAVGVideoLogic> spVideo;
    if (!GetVideoLogic(&spVideo)) return E_INVALIDARG;
    DWORD dwCount = 0;
    if (bRefresh) {
        spVideo->GetCameraCount(&dwCount);
        if (dwCount == 0) {
            m_strCameraId.Empty();
        } else {
            CJMComPtr<IRegistryService> spSettings;
            CJMBSTR bsCameraId;
            if (GetRegistryService(spSettings) &&
                SUCCEEDED(spSettings->GetString(kCameraIdKey, &bsCameraId, 0)) && static_cast<BSTR>(bsCameraId))
                m_strCameraId = static_cast<BSTR>(bsCameraId);
            if (m_strCameraId.IsEmpty()) m_strCameraId = strDevDefault;
        }
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]HasVideoDev nCamCount[%u] m_strCameraId[%s]", this, dwCount,
                    m_strCameraId.GetString());
    }
    if (m_strCameraId.IsEmpty()) return E_FAIL;
    // Disabling the camera is stored as a special id in the same setting, so it is told apart from
    // a real device by comparison here.
    return m_strCameraId == strDevDiabled ? S_FALSE : S_OK;
}

void CCFLCamera::SendCameraDeviceState(HRESULT hrHasVideo) {
    if (CJMComPtr<IAVDeviceStateMgr> spMgr = GetDeviceStateMgr())
        spMgr->SetDeviceState(GetUin(), kDeviceCamera, CameraStateCode(hrHasVideo), 0);
}

void CCFLCamera::ShowHostDeviceTips() {
    if (CJMComPtr<IAVDeviceStateMgr> spMgr = GetDeviceStateMgr()) spMgr->SetDeviceState(GetUin(), kDeviceHostTips, 1, 0);
}

// Fills a new ability option, gives it to the room and releases this method's own reference.
// Clearing m_bAbilityChanged at the end keeps the next start from sending it again.
void CCFLCamera::SendAbilityOption() {
    tagAVGAbilityOption* pOption = new (std::nothrow) tagAVGAbilityOption;
    if (pOption != nullptr) {
        AVGNetwork::API::FillAVGAbilityOption(pOption);
        CJMComPtr<IAVGRoomLogic> spRoom;
        if (GetRoomLogic(&spRoom)) spRoom->SetAbilityOption(pOption, 0);
        pOption->Release();
    }
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]ChangeAVAbility[%d]", this, m_bAbilityChanged);
    m_bAbilityChanged = FALSE;
}

// Writes the id under the key HasVideoDev reads. A change to m_strCameraId that is not stored is
// overwritten by the stored value at the next refresh.
void CCFLCamera::StoreCameraId() {
    CJMComPtr<IRegistryService> spSettings;
    if (GetRegistryService(spSettings)) spSettings->SetString(kCameraIdKey, m_strCameraId.GetString(), 0);
}

void CCFLCamera::ChangeStartTypeToVideo() {
    CJMComPtr<IConfMainLogic> spMain;
    if (FindLogic(&spMain)) spMain->ChangeStartType(kVideoStartSubType);
}

// --- the right and the engine's answers ---

HRESULT CCFLCamera::HandleEvt_OnVideoDeviceStart(IJMData* pData) {
    const BOOL bOk = LogicArg::Get(pData, LogicArg::bArg0, FALSE);
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p][OnVideoDeviceStart] bOk[%d]", this, bOk);
    if (!bOk) {
        bStartingCamera = FALSE;
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]VideoStartFinish not OK, bStartingCamera[0]", this);
    } else {
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]CCFLCamera::GetMainVideoRight", this);
        CJMComPtr<IJMData> spRight = Util::Data::NewData();
        LogicArg::Set(spRight, LogicArg::ul64Arg0, kMainVideo);
        LogicArg::Set(spRight, LogicArg::ul64Arg1, kMainVideoSubType);
        RaiseEvent(Evt_GetVideoRight, spRight);
        // The request bag doubles as the reply: bArg0 is read back as soon as RaiseEvent returns.
        // TRUE means the right is already held and the start is complete. Otherwise the method
        // leaves with bStartingCamera still set, and Evt_OnGetVideoRightRet finishes the job.
        if (!LogicArg::Get(spRight, LogicArg::bArg0, FALSE)) {
            FOLIO_AVLOG(kLogLevel, kTag, L"[%p]###### VideoStartFinish OK, not bSameAdCurRight, bStartingCamera[%d]",
                        this, bStartingCamera);
            return S_OK;
        }
        bStartingCamera = FALSE;
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]VideoStartFinish OK, bSameAdCurRight bStartingCamera[0]", this);
    }
    InternalSetCameraBtn(TRUE, TRUE, 0);
    return S_OK;
}

HRESULT CCFLCamera::HandleEvt_OnGetVideoRightRet(IJMData* pData) {
    if (LogicArg::Get(pData, LogicArg::ul64Arg0, 0) != kMainVideo) return S_OK;
    // A missing result counts as 2, a refusal, so an incomplete answer does not leave the camera
    // running without the right.
    const ULONGLONG ullResult = LogicArg::Get(pData, LogicArg::ul64Arg1, 2);
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]GetMainVideoRightRet:[%I64u] ", this, ullResult);
    if (ullResult == kRightTimeOut)
        ShowTips(kIdGetRightTimeOut, FALSE, TRUE);
    else if (ullResult == kRightFull4 || ullResult == kRightFull6)
        ShowTips(kIdGetRightFull, FALSE, TRUE);
    // Any result but 0 takes back the video the engine has already started. The flag is cleared
    // after this call, not before, because InternalStopCamera sets it to TRUE; in the other order
    // the button would come out disabled.
    if (ullResult != 0) InternalStopCamera();
    bStartingCamera = FALSE;
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]OnGetMainVideoRightRet, src bStartingCamera[0]", this);
    InternalSetCameraBtn(TRUE, TRUE, 0);
    return S_OK;
}

HRESULT CCFLCamera::HandleEvt_OnReleaseVideoRightRet(IJMData* pData) {
    if (LogicArg::Get(pData, LogicArg::ul64Arg0, 0) != kMainVideo) return S_OK;
    // The result is logged and nothing more: whatever it says, the stop is over and the button is
    // worked out again.
    const ULONGLONG ullResult = LogicArg::Get(pData, LogicArg::ul64Arg1, 1);
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]OnReleaseMainVideoRightRet:[%I64u] ", this, ullResult);
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]OnReleaseMainVideoRightRet bStartingCamera[0]", this);
    bStartingCamera = FALSE;
    InternalSetCameraBtn(TRUE, TRUE, 0);
    return S_OK;
}

// --- the button ---

void CCFLCamera::InternalSetCameraBtn(BOOL bCheck, BOOL bTarget, INT nFace) {
    if (!bCheck) {
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]InternalSetCameraBtn bTargetEnable[%d], nTargetFace[%d], bStartingCamera[%d]",
                    this, bTarget, nFace, bStartingCamera);
    } else {
        CJMComPtr<IJMData> spQuery = Util::Data::NewData();
        QueryEvent(Evt_QueryVideoType, spQuery);
        const ULONGLONG ullSelfVideoType = LogicArg::Get(spQuery, LogicArg::ul64Arg0, 0);
        bTarget = bStartingCamera ? FALSE : TRUE;
        HRESULT hrHasVideo = S_OK;
        if (ullSelfVideoType == 0) {
            nFace = 0;
            hrHasVideo = HasVideoDev(TRUE);
            // Fullness and the device matter only while the camera is off; a member whose video
            // already runs must still be able to close it.
            if (hrHasVideo != S_OK || bFull) bTarget = FALSE;
            if (hrHasVideo == S_OK) FOLIO_AVLOG(kLogLevel, kTag, L"InternalSetCameraBtn, hrHasVideo=E_NOTIMPL");
            SendCameraDeviceState(hrHasVideo == S_OK ? E_NOTIMPL : hrHasVideo);
        } else {
            nFace = 1;
        }
        FOLIO_AVLOG(kLogLevel, kTag,
                    L"[%p]InternalSetCameraBtn[bToCheck] bSelfVideoState[%d] bHadDev[%d] bFull[%d] "
                    L"bStartingCamera[%d] bTargetEnable[%d]",
                    this, ullSelfVideoType != 0 ? 1 : 0, hrHasVideo == S_OK ? 1 : 0, bFull, bStartingCamera, bTarget);
    }
    // Without a button the face, bTargetEnable and the global camera flag keep their last values,
    // though the device state above has already been sent. So m_nFace stays at its initial 1 until
    // a bound button is updated for the first time.
    if (!m_spCameraBtn) return;
    m_spCameraBtn->SetFace(nFace);
    // A record rather than a command to the control: OnBtnPreMsg reads it to decide whether a
    // press needs an explanation.
    bTargetEnable = bTarget;
    m_spCameraBtn->SetTooltip(bFull ? m_strGetRightFull.GetString()
                                    : LoadPluginString(kIdTurnOnVideo).GetString());
    m_nFace = nFace;
    if (tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr()) pGlobal->bCameraOn = nFace == 1 ? TRUE : FALSE;
}

// "nFace" is the face after the click: 1 asks for the camera, anything else closes it. A missing
// value counts as 0 and so closes it.
HRESULT CCFLCamera::OnOpenCameraClick(IJMData* pParam) {
    if (bStartingCamera) {
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]OnOpenCameraClick, bStartingCamera[1]", this);
        return S_OK;
    }
    INT nFace = 0;
    if (pParam != nullptr) pParam->GetInt("nFace", &nFace);
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]OnOpenCameraClick, nFace[%d]", this, nFace);
    if (nFace == 1) {
        Util::Core::SendReport(kReportCameraOpened);
        InternalStartCamera();
    } else {
        Util::Core::SendReport(kReportCameraClosed);
        InternalStopCamera();
    }
    return S_OK;
}

// Explains a press on a button that counts as disabled. Full slots and a running start or stop are
// excluded first, which leaves a missing or disabled camera, or a start that failed after
// disabling the button; for these the host's device tips are shown.
HRESULT CCFLCamera::OnBtnPreMsg(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    if (pMsg == nullptr || bTargetEnable || bFull || bStartingCamera) return S_OK;
    if (pMsg->dwMsg != kMsgClick && pMsg->dwMsg != kMsgButtonDown) return S_OK;
    // Both pointers go through the same QueryTo, so like interface pointers are compared even if
    // the element arrived by another route.
    if (!m_spCameraBtn || com::QueryTo<IZKElement>(pElement).p() != com::QueryTo<IZKElement>(m_spCameraBtn.p()).p())
        return S_OK;
    FOLIO_AVLOG(kLogLevel, kTipTag, L"[%p]OnBtnPreMsg ShowTips m_strCameraId[%s]", this, m_strCameraId.GetString());
    pMsg->dwWParam = 0;
    pMsg->dwLParam = 0;
    if (pbHandled != nullptr) *pbHandled = FALSE;
    ShowHostDeviceTips();
    return S_OK;
}

// Removes the listeners before dropping the button reference they were registered on. It is used
// both when the panel goes and in the destructor.
void CCFLCamera::UnbindButton() {
    m_listenerHelper.RemoveAllListeners();
    m_msgHelper.RemoveAllListeners();
    m_spCameraBtn = nullptr;
}

void CCFLCamera::SetNetStateCombo(INT nValue) {
    CJMComPtr<IJMCFToolbar> spToolbar;
    CJMComPtr<NetStateCombo> spCombo;
    if (GetToolbar(&spToolbar) && GetElementByName<NetStateCombo>(com::QueryTo<IZKElement>(spToolbar.p()), kNetStateCombo,
                                                                   &spCombo))
        spCombo->SetFace(nValue);
}

// --- tips ---

void CCFLCamera::ShowTips(LPCWSTR pszTextId, BOOL bSecond, BOOL bRaiseVideoCount) {
    CJMComPtr<IZKFrame> spPanel;
    CJMComPtr<IJMCFMainWinCtrl> spMainWin;
    if (SUCCEEDED(GetMainPanelControl(&spPanel))) spMainWin = com::QueryTo<IJMCFMainWinCtrl>(spPanel.p());
    if (spMainWin) {
        CJMBSTR bsText(LoadPluginString(pszTextId).GetString());
        spMainWin->ShowErrorTip(bsText, TRUE, bSecond);
    }
    if (bRaiseVideoCount) RaiseEvent(Evt_OnVideoCountChanged37, nullptr);
}

// Type 18 gets the text for a removed camera; 16 and 17 share the one for a new camera.
// RemoveCameraTip takes the tip down again through the same nPosType 3.
void CCFLCamera::ShowCameraTip(INT nType) {
    const bool bRemoved = nType == kTipCameraRemoved;
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    spData->SetBool("bShowOrDestroy", TRUE);
    spData->SetInt("nPosType", kCameraTipPos);
    spData->SetInt("nBubbleTipType", nType);
    spData->SetString("bsText",
                      LoadPluginString(bRemoved ? L"Conference_Cam_RemoveCurDev" : L"Conference_Cam_UseNewDev")
                          .GetString());
    spData->SetString("bsLinkText", LoadPluginString(bRemoved ? L"Conference_Cam_RemoveCurDev_Link"
                                                                          : L"Conference_Cam_UseNewDev_Link")
                                        .GetString());
    spData->SetInt("nInterval", kCameraTipMs);
    RaiseEvent(Evt_OnBubbleTip, spData);
}

void CCFLCamera::RemoveCameraTip() {
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    spData->SetBool("bShowOrDestroy", FALSE);
    spData->SetInt("nPosType", kCameraTipPos);
    RaiseEvent(Evt_OnBubbleTip, spData);
}

// --- session and panel ---

void CCFLCamera::AdviseDeviceHandle(BOOL bAdvise) {
    // Keeps advise and unadvise in pairs: a repeated call with the same value is ignored. If the
    // service is absent the flag does not change, so a later call can try again.
    if (bAdvise == m_bDevHandleAdvised || !m_spDevHandle) return;
    CJMComPtr<IAVDeviceStateMgr> spMgr = GetDeviceStateMgr();
    if (!spMgr) return;
    if (bAdvise)
        spMgr->AdviseDeviceHandle(GetUin(), m_spDevHandle);
    else
        spMgr->UnadviseDeviceHandle(GetUin(), m_spDevHandle);
    m_bDevHandleAdvised = bAdvise;
}

HRESULT CCFLCamera::HandleEvt_OnSessionStarted() {
    SetNetStateCombo(m_bMainPanelCreated ? kNetStateWithPanel : kNetStateBeforePanel);
    InternalSetCameraBtn(TRUE, TRUE, 0);
    tagConfGlobalInfo* pGlobal = GetGlobalInfoPtr();
    // bCameraStarted lives in the global info, so the automatic start is tried once however often
    // this event comes. If the panel is not there yet, the start is put off through
    // m_bStartOnPanelCreated, as InternalStartCamera fails without a panel.
    if (pGlobal != nullptr && !pGlobal->bCameraStarted) {
        pGlobal->bCameraStarted = TRUE;
        if (pGlobal->bEnableCam) {
            if (m_bMainPanelCreated) {
                FOLIO_AVLOG(kLogLevel, kTag, L"[%p]InternalStartCamera[HandleEvt_OnSessionStarted]", this);
                InternalStartCamera();
            } else {
                m_bStartOnPanelCreated = TRUE;
            }
        }
    }
    AdviseDeviceHandle(TRUE);
    return S_OK;
}

HRESULT CCFLCamera::HandleEvt_OnMainPanelBeCreated() {
    // A repeated event must not bind the button's listeners twice. HandleEvt_OnMainPanelDestroy
    // resets the flag, so a new panel is bound again.
    if (!m_bMainPanelCreated) {
        m_bMainPanelCreated = TRUE;
        m_strGetRightFull = LoadPluginString(kIdGetRightFull);
        CJMComPtr<IJMCFToolbar> spToolbar;
        if (GetToolbar(&spToolbar) &&
            GetElementByName<IZKElement>(com::QueryTo<IZKElement>(spToolbar.p()), kCameraBtn, &m_spCameraBtn)) {
            m_listenerHelper.AddParamEventListener(m_spCameraBtn, ZKEvent_CheckChanged, &CCFLCamera::OnOpenCameraClick);
            if (SUCCEEDED(m_msgHelper.AddElement(m_spCameraBtn))) {
                m_msgHelper.AddMessageListener(m_spCameraBtn, kMsgClick, &CCFLCamera::OnBtnPreMsg);
                m_msgHelper.AddMessageListener(m_spCameraBtn, kMsgButtonDown, &CCFLCamera::OnBtnPreMsg);
            }
        }
        InternalSetCameraBtn(TRUE, TRUE, 0);
    }
    // Comes after the binding, so that the postponed start finds a button to update.
    if (m_bStartOnPanelCreated) {
        m_bStartOnPanelCreated = FALSE;
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]InternalStartCamera[HandleEvt_OnMainPanelBeCreated]", this);
        InternalStartCamera();
    }
    SetNetStateCombo(kNetStateWithPanel);
    return S_OK;
}

HRESULT CCFLCamera::HandleEvt_OnMainPanelDestroy() {
    m_bMainPanelCreated = FALSE;
    // Ends a start or stop that was still waiting for its answer; otherwise the flag would block
    // the camera in the next panel.
    bStartingCamera = FALSE;
    UnbindButton();
    return S_OK;
}

HRESULT CCFLCamera::HandleEvt_OnSessionEnded() {
    HandleEvt_OnMainPanelDestroy();
    AdviseDeviceHandle(FALSE);
    return S_OK;
}

HRESULT CCFLCamera::HandleEvt_StartOrStopFunction(IJMData* pData) {
    BOOL bOpenVideo = FALSE;
    BOOL bStartOrStopVideo = FALSE;
    // The event also serves other functions; without "bOpenVideo" set to TRUE it does not concern
    // the camera.
    if (pData == nullptr || FAILED(pData->GetBool("bOpenVideo", &bOpenVideo)) || !bOpenVideo) return S_OK;
    pData->GetBool("bStartOrStopVideo", &bStartOrStopVideo);
    if (!bStartOrStopVideo) return InternalStopCamera();
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]InternalStartCamera[HandleEvt_StartOrStopFunction], bStartOrStopVideo[%d]", this,
                bStartOrStopVideo);
    // S_FALSE from a start already running is not a failure code, so it brings up no tips; E_FAIL
    // does.
    if (FAILED(InternalStartCamera())) {
        FOLIO_AVLOG(kLogLevel, kTipTag, L"[%p]HandleEvt_StartOrStopFunction, ShowTips, bStartingCamera[%d]", this,
                    bStartingCamera);
        ShowHostDeviceTips();
    }
    return S_OK;
}

HRESULT CCFLCamera::HandleEvt_OnUserJoinQuit(IJMData* pData) {
    const BOOL bJoin = LogicArg::Get(pData, LogicArg::bArg0, TRUE);
    const DWORD dwUin = LogicArg::Get(pData, LogicArg::dwArg0, 0);
    const INT nCount = LogicArg::Get(pData, LogicArg::nArg0, 0);
    // Going from 15 to 16 members turns bFull from FALSE to TRUE and updates the button; going
    // from 16 to 17 changes nothing. The own departure updates it even if bFull stays the same.
    const BOOL bNewFull = nCount > kMaxMembersNotFull ? TRUE : FALSE;
    const BOOL bChanged = bNewFull != bFull;
    bFull = bNewFull;
    if (bChanged || (!bJoin && dwUin == Util::Calyx::GetSelfUin())) InternalSetCameraBtn(TRUE, TRUE, 0);
    return S_OK;
}

// --- devices ---

HRESULT CCFLCamera::HandleEvt_OnDeviceEvt(IJMData* pData) {
    CJMComPtr<IAVGVideoLogic> spVideo;
    if (pData == nullptr || !GetVideoLogic(&spVideo)) return E_FAIL;
    INT nEvtType = 0;
    pData->GetInt("nEvtType", &nEvtType);
    if (nEvtType == kEvtTypeDeviceChanged) {
        // Remembered rather than sent at once; the next InternalStartCamera passes the new
        // abilities on.
        m_bAbilityChanged = TRUE;
        BOOL bState = FALSE;
        INT nDeviceNum = 0;
        CJMBSTR bsGUID;
        pData->GetBool("bState", &bState);
        pData->GetInt("nDeviceNum", &nDeviceNum);
        pData->GetString("strGUID", &bsGUID);
        VideoDevDetectEvt(bState, nDeviceNum, CJMStringW(static_cast<BSTR>(bsGUID)));
        pData->SetBool("bStartNewDev", FALSE);
    } else if (nEvtType == kEvtTypeNewDevice) {
        BOOL bDefaultDev = FALSE;
        CJMBSTR bsDevPath;
        pData->GetBool("bDefaultDev", &bDefaultDev);
        pData->GetString("bsDevPath", &bsDevPath);
        // The default camera is kept as the strDevDefault marker instead of its path, so the
        // stored choice is not tied to one device.
        m_strCameraId = bDefaultDev ? strDevDefault : CJMStringW(static_cast<BSTR>(bsDevPath));
        spVideo->SetCamera(m_strCameraId.GetString());
        if (m_nFace != 1) spVideo->StartLocalVideo();
        StoreCameraId();
        SendAbilityOption();
        if (m_nFace != 1) spVideo->StartLocalVideo();
    }
    return S_OK;
}

// Handles a camera being plugged in or removed. nDeviceNum is treated as the number of cameras
// left after the change: 0 on removal means none remain, and 1 on arrival means this is the first.
void CCFLCamera::VideoDevDetectEvt(BOOL bPlugIn, INT nDeviceNum, const CJMStringW& strGUID) {
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]VideoDevDetectEvt bPlugIn[%d] nDeviceNum[%u] strGUID[%s]", this, bPlugIn,
                static_cast<DWORD>(nDeviceNum), strGUID.GetString());
    // A tip about the previous change no longer fits, so it goes before a new one may be shown.
    RemoveCameraTip();
    CJMComPtr<IAVGVideoLogic> spVideo;
    if (!GetVideoLogic(&spVideo)) return;
    if (!bPlugIn) {
        CJMBSTR bsCurrent;
        spVideo->GetCurCamera(&bsCurrent);
        const CJMStringW strCurrent(static_cast<BSTR>(bsCurrent));
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]VideoDevDetectEvt VideoSrcPath[%s], nDeviceNum[%d]", this,
                    strCurrent.GetString(), nDeviceNum);
        // Removing a camera that is not in use leaves the video alone unless no camera remains. If
        // the one in use goes while others remain, the choice falls back to the default and a tip
        // offers it, without a restart by itself.
        if (strCurrent == strGUID) {
            InternalStopCamera();
            spVideo->EnumCamera(m_spEnumCallback);
            if (nDeviceNum > 0) {
                m_bNoStartOnEnum = TRUE;
                ShowCameraTip(kTipCameraRemoved);
                m_strCameraId = strDevDefault;
                StoreCameraId();
            } else {
                m_bNoStartOnEnum = FALSE;
                InternalStopCamera();
            }
        } else if (nDeviceNum == 0) {
            InternalStopCamera();
        }
        return;
    }
    // The first camera is announced with tip 16, a further one with 17. Neither starts video; that
    // waits for a click on the tip.
    if (nDeviceNum == 1) {
        spVideo->EnumCamera(m_spEnumCallback);
        m_bNoStartOnEnum = TRUE;
        ShowCameraTip(kTipNewCamera);
    } else {
        ShowCameraTip(kTipNewCameras);
    }
}

HRESULT CCFLCamera::HandleEvt_OnDevBubbleTipEvt(IJMData* pData) {
    const INT nType = LogicArg::Get(pData, LogicArg::nArg0, 0);
    if (nType != kTipNewCamera && nType != kTipNewCameras) return S_OK;
    // The slots may have filled while the tip was showing, so fullness is checked again at the
    // click.
    if (bFull) {
        ShowTips(kIdGetRightFull, TRUE, FALSE);
        InternalSetCameraBtn(TRUE, TRUE, 0);
        return S_OK;
    }
    m_strCameraId = strDevDefault;
    StoreCameraId();
    ChangeStartTypeToVideo();
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    spData->SetBool("bOpenVideo", TRUE);
    spData->SetBool("bStartOrStopVideo", TRUE);
    // Uses the same two keys HandleEvt_StartOrStopFunction reads, so a start from the tip takes
    // the ordinary route, including its device tips on failure.
    RaiseEvent(Evt_StartOrStopFunction, spData);
    return S_OK;
}

// The single cameras are of no interest; the enumeration is run for its end.
HRESULT CCFLCamera::OnEnumCamera(INT, LPCWSTR, LPCWSTR) { return S_OK; }

HRESULT CCFLCamera::OnEnumCameraEnd() {
    // m_bNoStartOnEnum holds for one enumeration: it suppresses the start here and is then reset,
    // so a later enumeration starts the camera unless the flag is set again.
    if (!m_bNoStartOnEnum) {
        FOLIO_AVLOG(kLogLevel, kTag, L"[%p]InternalStartCamera[OnEnumDeviceCallback]", this);
        InternalStartCamera();
    }
    m_bNoStartOnEnum = FALSE;
    InternalSetCameraBtn(TRUE, TRUE, 0);
    return S_OK;
}

HRESULT CCFLCamera::OnRestoreCamera(BOOL* pbHandled) {
    // *pbHandled is shared between the receivers of the request: one already marked as handled is
    // left alone, and taking it marks it for the rest.
    if (pbHandled == nullptr || *pbHandled) return S_OK;
    *pbHandled = TRUE;
    ChangeStartTypeToVideo();
    // Stored before the start, because InternalStartCamera reads the id from the settings again
    // and would otherwise return to the old one, even a disabled one.
    m_strCameraId = strDevDefault;
    StoreCameraId();
    FOLIO_AVLOG(kLogLevel, kTag, L"[%p]InternalStartCamera[OnRestoreCamera]", this);
    InternalStartCamera();
    return S_OK;
}
