// CCFWatchSubVideoCtrl: another member's shared content on the receiving side, built from
// "ConfShareScreen.xml|CFWatchSubVideoCtrl" (children by index: 0 the picture area, 1 the
// sharer's name, 2 the loading view, 3 the tool panel, an auto-show panel the control hosts,
// 4 the discussion panel). The engine renders into "VideoFrame". The one-to-one display
// (actual size, panned with the hand and fist cursors) starts on. Video states 0 idle,
// 1 loading, 2 showing. UI thread only.
#pragma once

#include "ConfWindowCtrl.h"
#include "TCFVideoCtrl.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "base/adapters/AutoShowPanelCallBack.h"
#include "hearth/JMString.h"

class CCFWatchSubVideoCtrl : public TCFVideoCtrl<TZKCustomControl<CCFWatchSubVideoCtrl, ICFWatchSubVideoCtrl>> {
public:
    static constexpr LPCWSTR kClassName = L"CFWatchSubVideoCtrl";
    static constexpr const CLSID& kClassId = CLSID_CFWatchSubVideoCtrl;
    static constexpr int kChildCount = 5;

    CCFWatchSubVideoCtrl();
    ~CCFWatchSubVideoCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFWatchSubVideoCtrl, com::Via<ICFVideoCtrl, ICFWatchSubVideoCtrl>>(riid, ppv);
    }

    HRESULT STDMETHODCALLTYPE Destroy() override;

    // ICFVideoCtrl
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE SetDisplayMode(INT nMode) override;
    HRESULT STDMETHODCALLTYPE SetViewMode(INT nMode) override;
    HRESULT STDMETHODCALLTYPE SetChatInfo(DWORD dwChatUin, DWORD nChatType) override;
    HRESULT STDMETHODCALLTYPE GetChatInfo(DWORD* pdwUin, DWORD* pdwType) override;
    HRESULT STDMETHODCALLTYPE SetUin(DWORD dwUin) override;
    HRESULT STDMETHODCALLTYPE GetUin(DWORD* pdwUin) override;
    HRESULT STDMETHODCALLTYPE GetOverlayElements(std::vector<CJMComPtr<IZKElement>>* pElements) override;
    HRESULT STDMETHODCALLTYPE GetVideoFrame(IZKElement** ppFrame) override;
    // ICFWatchSubVideoCtrl
    HRESULT STDMETHODCALLTYPE SetOneToOne(BOOL bOneToOne) override;
    HRESULT STDMETHODCALLTYPE SetVideoState(INT nState, IJMData* pInfo) override;
    HRESULT STDMETHODCALLTYPE SetToolPanelHidden(BOOL bHidden) override;
    INT STDMETHODCALLTYPE GetViewMode() override { return m_nViewMode; }

    HRESULT OnOneToOneClick(IJMData* pParam);
    HRESULT OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    HRESULT OnAutoShowPanelEvent(DWORD dwEvent, IJMData* pParam);

private:
    void ToggleOneToOne();
    void UpdateToolPanel();
    void ShowLoading(IJMData* pInfo);
    void SetPictureCursor(bool bHand);
    void HideContent();

    INT m_nViewMode = 3;
    INT m_nVideoState = 0;
    BOOL m_bOneToOne = TRUE;
    BOOL m_bToolPanelHidden = FALSE;
    CJMStringW m_strHandCursor;
    CJMStringW m_strFistCursor;
    HCURSOR m_hHandCursor = nullptr;
    HCURSOR m_hFistCursor = nullptr;
    DWORD m_dwUin = 0;
    DWORD m_dwChatUin = static_cast<DWORD>(-1);
    INT m_nChatType = -1;
    CJMComPtr<IZKElement> m_spParent;
    CJMComPtr<IZKElement> m_spChildren[kChildCount];
    CJMComPtr<IZKElement> m_spOneToOne;
    CJMComPtr<IZKElement> m_spToolPanel;
    CZKEventListenerHelper<CCFWatchSubVideoCtrl> m_listenerHelper{this};
    CZKMessageListenerHelper<CCFWatchSubVideoCtrl> m_messageHelper{this};
    CAutoShowPanelCallBackPtr<CCFWatchSubVideoCtrl> m_spAutoShow{this};
};
