// CCFWatchMainVideoCtrl: a member's camera video in the video layout, built from
// "CFVideoWin.xml|CFVideoWin". The engine renders into "VideoFrame"; the control shows the
// member's name in "UserInfoPanel" and the start tips of "TipsFrame", and raises 0x100CB on a
// click and 0x100CA on a double-click. View modes 1 tile, 2 thumbnail, 3 main place; video
// states 0 idle, 1 starting, 2 running, 3 a tip for 3 s, then running. UI thread only.
#pragma once

#include "ConfWindowCtrl.h"
#include "TCFVideoCtrl.h"
#include "base/JMTimerCallback.h"
#include "base/ZKCustomControl.h"
#include "base/ZKMessageListenerHelper.h"
#include "base/adapters/AutoShowPanelCallBack.h"

class CCFWatchMainVideoCtrl
    : public TCFVideoCtrl<TZKCustomControl<CCFWatchMainVideoCtrl, ICFWatchMainVideoCtrl>> {
public:
    static constexpr LPCWSTR kClassName = L"CFWatchMainVideoCtrl";
    static constexpr const CLSID& kClassId = CLSID_CFWatchMainVideoCtrl;
    static constexpr DWORD kTipTimer = 1;
    static constexpr DWORD kTipMs = 3000;
    // The DrawText flags of the name: single line, vertically centred, no prefix, ellipsis;
    // and horizontally centred outside the main place.
    static constexpr DWORD kNameFormatMain = 0x8824;
    static constexpr DWORD kNameFormatCentred = 0x8825;
    static constexpr LONG kNameHeight = 22;
    static constexpr LONG kNameInset = 8;

    CCFWatchMainVideoCtrl();
    ~CCFWatchMainVideoCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFWatchMainVideoCtrl, com::Via<ICFVideoCtrl, ICFWatchMainVideoCtrl>>(riid, ppv);
    }

    // IZKElement: the own teardown, then the element's.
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
    HRESULT STDMETHODCALLTYPE GetVideoSize(SIZE* pSize) override;
    HRESULT STDMETHODCALLTYPE GetVideoType(DWORD* pdwType) override;
    // ICFWatchMainVideoCtrl
    HRESULT STDMETHODCALLTYPE SetVideoState(INT nState) override;
    HRESULT STDMETHODCALLTYPE GetVideoState(INT* pnState) override;
    HRESULT STDMETHODCALLTYPE SetInfoPanelParam(DWORD dwValue) override;
    HRESULT STDMETHODCALLTYPE SetVideoSize(const SIZE* pSize) override;
    INT STDMETHODCALLTYPE GetViewMode() override { return m_nViewMode; }

    // Once: finds the tips; E_FAIL without "TipsFrame" or "VideoFrame".
    HRESULT Init();
    void LayoutUserInfo();

    HRESULT OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    HRESULT OnTimer(DWORD dwTimerId);
    HRESULT OnAutoShowPanelEvent(DWORD dwEvent, IJMData* pParam);

private:
    void SetVideoFramePadding(const RECT& padding);
    void RemoveBkgDraw();

    INT m_nVideoState = 0;
    INT m_nViewMode = 0;
    BOOL m_bInit = FALSE;
    DWORD m_dwUin = 0;
    DWORD m_dwChatUin = 0;
    INT m_nChatType = -1;
    SIZE m_videoSize{0, 0};
    CJMComPtr<IZKElement> m_spTips[4];
    CZKMessageListenerHelper<CCFWatchMainVideoCtrl> m_messageHelper{this};
    CJMTimerCallbackPtr<CCFWatchMainVideoCtrl> m_spTimer{this};
    CAutoShowPanelCallBackPtr<CCFWatchMainVideoCtrl> m_spAutoShow{this};
};
