// CConfTabPageLogic: drives the tab control of a discussion's conference panel. It gives the
// fixed tabs their pages (the chat, the member list with its counts in the title), asks the
// host for the history tab and fills it from the discussion page manager, switches back to the
// chat tab on the chat's events, counts unread discussion messages on the panel and removes
// the tab of a page that goes away. Items of another discussion are refused, so several
// panels share the host's points.
#pragma once

#include <map>

#include "IConfTabPageLogic.h"
#include "base/adapters/HostMsgListeners.h"
#include "base/adapters/JMDiscussEventExt.h"
#include "base/adapters/YKChatFrameExt.h"
#include "base/adapters/YKDiscSidebarExt.h"
#include "base/adapters/ZKListeners.h"
#include "base/ListenerAdapter.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"
#include "vovido/DiscSidebarExt.h"

FOLIO_ADAPTER_KIND(CZKTabPageFactory, IZKTabPageFactory, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(CreatePage, (IZKElement * pTabButton, IZKElement * pParent, IZKElement * *ppPage),
                           (pTabButton, pParent, ppPage))
};
FOLIO_ADAPTER_PTR(CZKTabPageFactory);


class CConfTabPageLogic : public com::CComObjectRootEx,
                          public com::IDispatchImpl<IJMExtensionProvider>,
                          public IConfTabPageLogic,
                          public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CConfTabPageLogic, IJMExtensionProvider, com::Via<IJMComponent, IJMExtensionProvider>,
                  com::Via<IDispatch, IJMExtensionProvider>, IConfTabPageLogic, IProvideClassInfo)

    static constexpr DWORD kTabCreated = 0x360;
    static constexpr DWORD kTabSelected = 0x362;

    CConfTabPageLogic();
    ~CConfTabPageLogic();

    // IJMComponent, IJMExtensionProvider
    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID, REFGUID, IJMData*, IUnknown**) override { return E_FAIL; }
    // IConfTabPageLogic
    HRESULT STDMETHODCALLTYPE Init(DWORD dwDiscussUin, IZKElement* pPanel, DWORD dwReserved) override;
    HRESULT STDMETHODCALLTYPE Create() override;
    HRESULT STDMETHODCALLTYPE Uninit() override;

    const GUID& ItemKey() const { return m_guidItemKey; }
    void UpdateMemberListTitle();

private:
    HRESULT CreatePage(IZKElement* pTabButton, IZKElement* pParent, IZKElement** ppPage);
    HRESULT OnTabEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnTabEventByName(LPCWSTR, IZKElement*, IJMData*) { return E_NOTIMPL; }
    HRESULT OnTabPageDestroy(IZKElement* pPage);
    HRESULT GetProperties(REFGUID guidItem, BSTR bsTarget, IJMData* pQuery, IJMData** ppProps);
    HRESULT GetControl(REFGUID guidItem, BSTR bsTarget, IJMData* pQuery, IZKElement* pParent, IZKControl** ppControl);
    HRESULT OnItemEvent(REFGUID guidItem, LONG nEvent, IJMData* pData, IJMData* pQuery);
    HRESULT OnMsgHistoryEvt(DWORD dwUin, DWORD dwValue, IJMData* pData);
    HRESULT OnMemCountUpdate(DWORD dwDiscussUin, IJMData* pData);
    HRESULT OnDiscussMsg(DWORD dwParam, DWORD dwDiscussUin, DWORD dwMsgType, IJMArray* pMsgs);
    HRESULT OnChatFrameEvent(DWORD dwUin, INT nEvent, IJMData* pData);
    HRESULT OnComfirmCanCloseCF(DWORD, IJMData*, BOOL, BOOL*) { return E_NOTIMPL; }
    HRESULT OnDiscussEvent(DWORD dwEvent, DWORD dwParam, DWORD dwDiscussUin, DWORD dwType, DWORD dwReserved);

    // Whether the host's bag names this discussion (and, for the properties, a request is open).
    BOOL IsOwnItem(BSTR bsTarget, IJMData* pQuery) const;
    void RequestHistoryItem();
    void RemoveHistoryPage();
    void SelectChatTab();
    CJMComPtr<IZKElement> Named(LPCWSTR pszName) const;

    CZKTabPageFactoryPtr<CConfTabPageLogic> m_spPageFactory{this};
    CZKEventListenerPtr<CConfTabPageLogic> m_spTabListener{this};
    CZKElementExtPtr<CConfTabPageLogic> m_spHistoryItem{this};
    CYKQuickBarButtonExtPtr<CConfTabPageLogic> m_spQuickBarExt{this};
    std::map<DWORD, DWORD> m_historyRequests;
    CZKElementDestroyListenerPtr<CConfTabPageLogic> m_spPageDestroy{this};
    CYKDiscSidebarExtPtr<CConfTabPageLogic> m_spDiscSidebarExt{this};
    CJMDiscussEventExtPtr<CConfTabPageLogic> m_spDiscussMsgExt{this};
    CYKChatFrameExtPtr<CConfTabPageLogic> m_spChatFrameExt{this};
    CJMDiscussEventExtPtr<CConfTabPageLogic> m_spDiscussEventExt{this};
    CJMComPtr<IZKElement> m_spPanel;
    DWORD m_dwUin = 0;
    GUID m_guidItemKey = GUID_NULL;
};

FOLIO_DEFINE_GUID(CLSID_ConfTabPageLogic, "{B0ED688A-5740-4E20-9BAC-48D4232A9C26}");
