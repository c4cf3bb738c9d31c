// CConfToolbarLogic: owns the session's conference toolbar. It creates the toolbar on the
// first request and hands it out, binds its buttons to their actions (the toolbar manager,
// the session, the conference service, the logic events), keeps the buttons' visibility,
// state, styles and tips in step with the panel mode, full screen, the sharer and the number
// of views, refreshes the network state every second and prepares the volume control.
// Created on its first request through the session's GetLogic.
#pragma once

#include "ConfLogic.h"
#include "ConfWindowCtrl.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/ConfRoomInfoExt.h"
#include "base/adapters/ToolbarExts.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "logic/base/ConfBaseLogic.h"
#include "zk/ToolbarObjects.h"

class CConfToolbarLogic : public com::CComObjectRootEx,
                          public TConfBaseLogic<IConfToolbarLogic>,
                          public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CConfToolbarLogic, IConfToolbarLogic, com::Via<IConfBaseLogic, IConfToolbarLogic>,
                  com::Via<IDispatch, IConfToolbarLogic>, IProvideClassInfo)

    CConfToolbarLogic();
    ~CConfToolbarLogic();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE GetToolbar(IZKElement* pParent, IJMCFToolbar** ppToolbar) override;
    HRESULT STDMETHODCALLTYPE Reserved() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetExistingToolbar(IJMCFToolbar** ppToolbar) override;

    // The network level (0 to 5) of the worse of two loss rates in hundredths of a percent.
    static INT NetLevelOfLoss(WORD wLossA, WORD wLossB);

private:
    HRESULT CreateToolbar(IZKElement* pParent);
    void BindToolbar();
    void UpdateToolbarLayout();
    void UpdateButtons();
    // Enables or disables the three share buttons with their tips.
    void SetShareButtons(BOOL bEnable, DWORD dwViewCount);
    void RefreshNetState();
    BOOL IsAdmin() const;
    DWORD ViewCount(std::vector<CJMComPtr<ICFVideoCtrl>>* pViews) const;
    CJMComPtr<IZKElement> Element(LPCWSTR pszName) const;
    CJMComPtr<IConfToolbarMgrLogic> ToolbarMgr() const;
    void DeviceState(DWORD dwDevice, DWORD dwCode);
    void SendNumberedReport(DWORD dwReportId, DWORD dwValue2, LPCWSTR pszText);

    HRESULT HandleEvt_OnSessionStateChanged(IJMData* pData);
    HRESULT HandleEvt_OnMainPanelBeCreated();
    HRESULT HandleEvent_ShareUinChanged(IJMData* pData);
    HRESULT HandleEvt_OnViewCountChange();

    HRESULT OnToolbarDestroyed(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnGoBackBtnClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnEndConfBtnClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnOpenCameraBtnClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnScreenShareBtnClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnWhiteboardBtnClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnFolioBtnClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnFullScreenBtnClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnSwitchVideoViewBtnClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnLayoutViewChange(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnTimer(DWORD dwTimerId);
    HRESULT OnAppInfoUpdate(tagConfSessionID, IConfRoomInfo*) { return S_OK; }
    HRESULT OnUpdateToolbarState(LONG, LONG) { return S_OK; }

    CJMComPtr<IJMCFToolbar> m_pToolbar;
    BOOL m_bFullScreen = FALSE;
    BOOL m_bCanFullScreen = FALSE;
    BOOL m_bMainPanelMode = FALSE;
    BOOL m_bLayoutApplied = FALSE;
    DWORD m_dwSharingUin = 0;
    CJMComPtr<IZKEndButtonObject> m_spEndBtnObject;
    CZKEventListenerHelper<CConfToolbarLogic> m_listenerHelper{this};
    CConfRoomInfoExtPtr<CConfToolbarLogic> m_spRoomInfoExt{this};
    CCFUpdateToolbarStateExtPtr<CConfToolbarLogic> m_spStateExt{this};
    CJMTimerCallbackPtr<CConfToolbarLogic> m_spTimer{this};
};

FOLIO_DEFINE_GUID(CLSID_ConfToolbarLogic, "{9DACD852-86D8-4E6D-B5A7-DBE37699A491}");
