// CCFMainWin: the independent conference window, built from "CFShare.xml|CFMainWin". It holds
// the main control in "MainPanelContainer", shows the conference or presentation name, counts
// the maximise, minimise and close commands, and turns the user's close into a confirmed
// request (framework event 66137) that the main-panel logic carries out.
#pragma once

#include "ConfWindowCtrl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "com/ComObject.h"
#include "zk/MsgBoxEx.h"
#include "zk/ZKElementForward.h"

FOLIO_DEFINE_GUID(CLSID_CFMainWin, "{B5987AA8-8032-4646-A8AE-4D3376FF2296}");

// The window's confirmed close, raised on itself.
constexpr DWORD kMainWinEvt_Close = 66137;

class CCFMainWin : public com::CComObjectRootEx, public zk::TZKPopupWinForward<CCFMainWin, ICFMainWin> {
public:
    static constexpr LPCWSTR kClassName = L"CFMainWin";

    IZKElement* ForwardTarget() const { return m_spWin.p(); }
    IUnknown* GetUnknown() { return static_cast<ICFMainWin*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv);

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE Destroy() override;
    HRESULT STDMETHODCALLTYPE GetMainPanelContainer(IZKElement** ppContainer) override;
    HRESULT STDMETHODCALLTYPE SetConferenceTitle(BSTR bsName) override;
    HRESULT STDMETHODCALLTYPE SetPresentationTitle(BSTR bsName) override;

    // One close status for every window of the process: 1 after the close button or while
    // offline, back to 0 when a window's close went through.
    static INT CloseStatus() { return s_nCloseStatus; }
    static void ResetCloseStatus() { s_nCloseStatus = 0; }

private:
    HRESULT OnCloseButtonClick(IJMData* pParam);
    HRESULT OnWindowClose(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnWindowMessage(tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    BOOL QueryCanCloseWindow();
    void ClosePendingBox();
    void SetTitle(LPCWSTR pszPrefix, BSTR bsName);

    static INT s_nCloseStatus;

    CJMComPtr<IZKElement> m_spWin;
    CJMComPtr<IZKElement> m_spMainPanelContainer;
    CJMComPtr<IZKElement> m_spTitleSessionName;
    CJMComPtr<IZKElement> m_spTitleBizName;
    CJMComPtr<IJMMsgBoxEx> m_spPendingBox;
    CZKEventListenerHelper<CCFMainWin> m_listenerHelper{this};
    CZKMessageListenerHelper<CCFMainWin> m_messageHelper{this};
};
