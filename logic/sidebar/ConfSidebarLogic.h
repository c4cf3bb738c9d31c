// CConfSidebarLogic: the conference marquee of a chat window's sidebar. It builds the marquee
// control for the sidebar entries, shows the running conference in it (its logo, a state
// text, the network-state combo, the conference toolbar while the user is in it) with the
// join, end and go-back buttons, places the relation's member list, and shows a short tip.
#pragma once

#include "ConfLogic.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "logic/base/ConfBaseLogic.h"
#include "quillon/MessageLoop.h"
#include "quillon/TaskFactory.h"

class CConfSidebarLogic : public com::CComObjectRootEx,
                          public TConfBaseLogic<IConfSidebarLogic>,
                          public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CConfSidebarLogic, IConfSidebarLogic, com::Via<IConfBaseLogic, IConfSidebarLogic>,
                  com::Via<IDispatch, IConfSidebarLogic>, IProvideClassInfo)

    static constexpr DWORD kTimerAutoTip = 100;
    static constexpr DWORD kClickEvent = 0x1003;
    static constexpr DWORD kDestroyEvent = 0x1002;

    CConfSidebarLogic();
    ~CConfSidebarLogic();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE GetSidebar(IZKElement* pParent, IZKControl** ppSidebar) override;
    HRESULT STDMETHODCALLTYPE OnSidebarEvent(LONG nEvent) override;
    HRESULT STDMETHODCALLTYPE ShowAutoTip(LPCWSTR pszText, DWORD dwTimeoutMs) override;
    HRESULT STDMETHODCALLTYPE HideAutoTip() override;

    // Shows what the conference is in the marquee; FALSE (the marquee to be hidden) when
    // there is nothing to show. The status text tells what was read.
    BOOL UpdateUI(CJMStringW& strStatus);

private:
    HRESULT HandleEvt_OnSessionStateChanged(IJMData* pData);
    HRESULT HandleEvt_ReshowMainPanel();
    HRESULT HandleEvt_OnCreateSidebar();

    HRESULT CreateSidebarCtrl(IZKElement* pParent);
    void ApplyDisplayCheck();
    void UpdateMemberListContainer();
    void ShowSidebarCtrl(BOOL bShow);
    void ReleaseSidebarCtrl();

    HRESULT OnJoinInBtnClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnEndAVBtnClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnGoBackBtnClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnAutoTipCloseClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnSidebarDestroy(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnTimer(DWORD dwTimerId);

    CZKEventListenerHelper<CConfSidebarLogic> m_listenerHelper{this};
    CJMComPtr<IZKControl> m_pSidebarCtrl;
    CZKEventListenerHelper<CConfSidebarLogic> m_tipCloseHelper{this};
    CJMTimerCallbackPtr<CConfSidebarLogic> m_spTimerCallback{this};
    Quillon::Lock m_taskLock;
    Quillon::ScopedRunnableMethodFactory<CConfSidebarLogic> m_taskFactory{this};
};

FOLIO_DEFINE_GUID(CLSID_ConfSidebarLogic, "{1085AB28-B355-41D1-9ABF-688BBF630C41}");
