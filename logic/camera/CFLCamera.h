// CCFLCamera: opens and closes the member's own camera in a conference. It decides whether a
// start is allowed (the room's mute or a ban, a disabled or missing camera, all video slots
// taken, no engine session), asks the state logic for the main-video right, drives the
// engine's video logic, keeps the toolbar's camera button ("OpenCameraBtn") in step and
// follows camera hot-plug and the camera bubble tips. UI thread only.
#pragma once

#include "ConfLogic.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "base/adapters/AVDeviceHandleSink.h"
#include "base/adapters/AVGEnumCameraCallback.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMString.h"
#include "logic/base/ConfBaseLogic.h"

class CCFLCamera : public com::CComObjectRootEx,
                   public TConfBaseLogic<IConfCameraLogic>,
                   public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLCamera, IConfCameraLogic, com::Via<IConfBaseLogic, IConfCameraLogic>,
                  com::Via<IDispatch, IConfCameraLogic>, IProvideClassInfo)

    // The user-settings key of the chosen camera.
    static constexpr LPCWSTR kCameraIdKey = L"strVideoDevId";
    static constexpr INT kFullViews = 16;
    static constexpr INT kNetStateBeforePanel = 41;
    static constexpr INT kNetStateWithPanel = 42;

    CCFLCamera();
    ~CCFLCamera();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;

    // S_OK when the camera starts (or a box told why not), S_FALSE while a start or stop
    // runs, E_FAIL when it cannot start.
    HRESULT InternalStartCamera(BOOL bDevChange = FALSE);
    HRESULT InternalStopCamera();

    BOOL IsStarting() const { return bStartingCamera; }
    BOOL IsFull() const { return bFull; }
    BOOL TargetEnabled() const { return bTargetEnable; }
    INT Face() const { return m_nFace; }
    const CJMStringW& CameraId() const { return m_strCameraId; }

private:
    HRESULT HandleEvt_OnSessionStarted();
    HRESULT HandleEvt_OnSessionEnded();
    HRESULT HandleEvt_OnMainPanelBeCreated();
    HRESULT HandleEvt_OnMainPanelDestroy();
    HRESULT HandleEvt_OnGetVideoRightRet(IJMData* pData);
    HRESULT HandleEvt_OnReleaseVideoRightRet(IJMData* pData);
    HRESULT HandleEvt_OnVideoDeviceStart(IJMData* pData);
    HRESULT HandleEvt_OnDeviceEvt(IJMData* pData);
    HRESULT HandleEvt_OnDevBubbleTipEvt(IJMData* pData);
    HRESULT HandleEvt_StartOrStopFunction(IJMData* pData);
    HRESULT HandleEvt_OnUserJoinQuit(IJMData* pData);

    // 0 a camera to use, 1 the camera is disabled, E_FAIL no camera, E_INVALIDARG no engine.
    HRESULT HasVideoDev(BOOL bRefresh);
    void SendCameraDeviceState(HRESULT hrHasVideo);
    void ShowHostDeviceTips();
    void SendAbilityOption();
    void ReleaseMainVideoRight();
    void InternalSetCameraBtn(BOOL bCheck, BOOL bTarget, INT nFace);
    void ShowTips(LPCWSTR pszTextId, BOOL bSecond, BOOL bRaiseVideoCount);
    void ShowCameraTip(INT nType);
    void RemoveCameraTip();
    void VideoDevDetectEvt(BOOL bPlugIn, INT nDeviceNum, const CJMStringW& strGUID);
    void SetNetStateCombo(INT nValue);
    void StoreCameraId();
    void ChangeStartTypeToVideo();
    BOOL ShowMuteRefusal();
    void UnbindButton();
    void AdviseDeviceHandle(BOOL bAdvise);

    HRESULT OnOpenCameraClick(IJMData* pParam);
    HRESULT OnBtnPreMsg(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    HRESULT OnEnumCamera(INT nIndex, LPCWSTR pszId, LPCWSTR pszName);
    HRESULT OnEnumCameraEnd();
    HRESULT OnRestoreCamera(BOOL* pbHandled);

    BOOL m_bMainPanelCreated = FALSE;
    BOOL m_bStartOnPanelCreated = FALSE;
    BOOL bStartingCamera = FALSE;
    BOOL m_bNoStartOnEnum = FALSE;
    CJMStringW m_strCameraId;
    INT m_nFace = 1;
    BOOL bFull = FALSE;
    BOOL bTargetEnable = TRUE;
    BOOL m_bAbilityChanged = FALSE;
    CJMStringW m_strGetRightFull;
    CJMComPtr<IZKElement> m_spCameraBtn;
    BOOL m_bDevHandleAdvised = FALSE;

    CZKEventListenerHelper<CCFLCamera> m_listenerHelper{this};
    CZKMessageListenerHelper<CCFLCamera> m_msgHelper{this};
    CAVGEnumCameraCallbackPtr<CCFLCamera> m_spEnumCallback{this};
    CAVDeviceHandleSinkPtr<CCFLCamera> m_spDevHandle{this};
};

FOLIO_DEFINE_GUID(CLSID_CFLCamera, "{B728EEF2-11F1-42A1-98F6-A5AE9A95192A}");
