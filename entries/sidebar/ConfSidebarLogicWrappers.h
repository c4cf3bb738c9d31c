// The wrappers of the host's sidebar logics, one per chat kind. Each holds the host's logic
// of its kind and passes every call on to it unchanged (E_FAIL while none is wrapped); the
// buddy wrapper decides itself which tabs make its sidebar shown: the contact tab is hidden
// and neither it nor the conference's chat-frame tab counts.
#pragma once

#include "IWrapperSidebarLogic.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "zk/SidebarLogic.h"

FOLIO_DEFINE_GUID(CLSID_ConfBuddySidebarLogic, "{5961DEED-B5F8-4E98-B665-B10BE92FAF3D}");
FOLIO_DEFINE_GUID(CLSID_ConfDiscussSidebarLogic, "{C41F6586-897A-4EAC-B791-406830402B36}");
FOLIO_DEFINE_GUID(CLSID_ConfGroupSidebarLogic, "{4493F1BB-08A4-4C86-A3BD-23E4F45172CD}");

// The wrapper over the host interface I of its kind.
template <class I>
class TConfSidebarLogicWrapper : public com::CComObjectRootEx,
                                 public I,
                                 public com::IDispatchImpl<IWrapperSidebarLogic>,
                                 public com::IProvideClassInfoImpl<> {
public:
#define FOLIO_SIDEBAR_SLOT_FORWARD(n)                                                                       \
    HRESULT STDMETHODCALLTYPE Slot##n(DWORD dwValue, IUnknown* pObject, RECT rcArea, DWORD* pdwOut) override { \
        if (!this->m_spWrapped) return E_FAIL;                                                              \
        return this->m_spWrapped->Slot##n(dwValue, pObject, rcArea, pdwOut);                                \
    }
    FOLIO_SIDEBAR_SLOTS_1_TO_9(FOLIO_SIDEBAR_SLOT_FORWARD)
    FOLIO_SIDEBAR_SLOTS_11_TO_23(FOLIO_SIDEBAR_SLOT_FORWARD)

    HRESULT STDMETHODCALLTYPE CheckSidebarTabs(IZKElement* pSidebar, DWORD dwValue1, DWORD dwValue2,
                                               BOOL* pbShow) override {
        if (!m_spWrapped) return E_FAIL;
        return m_spWrapped->CheckSidebarTabs(pSidebar, dwValue1, dwValue2, pbShow);
    }

    // IWrapperSidebarLogic
    HRESULT STDMETHODCALLTYPE SetWrappedLogic(IUnknown* pLogic) override {
        if (pLogic == nullptr) {
            m_spWrapped = nullptr;
            return S_OK;
        }
        CJMComPtr<I> spLogic = com::QueryTo<I>(pLogic);
        if (!spLogic) return E_FAIL;
        if (spLogic.p() != m_spWrapped.p()) m_spWrapped = spLogic;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetWrappedLogic(IUnknown** ppLogic) override {
        if (ppLogic == nullptr) return E_POINTER;
        *ppLogic = nullptr;
        if (!m_spWrapped) return E_FAIL;
        *ppLogic = static_cast<IUnknown*>(m_spWrapped.p());
        (*ppLogic)->AddRef();
        return S_OK;
    }

protected:
    CJMComPtr<I> m_spWrapped;
};

// The discussion and group kinds' 4 further methods.
template <class I>
class TConfMultiSidebarLogicWrapper : public TConfSidebarLogicWrapper<I> {
public:
    FOLIO_SIDEBAR_SLOTS_24_TO_27(FOLIO_SIDEBAR_SLOT_FORWARD)
};

class CConfBuddySidebarLogic : public TConfSidebarLogicWrapper<IBuddySidebarLogic> {
public:
    FOLIO_COM_MAP(CConfBuddySidebarLogic, IBuddySidebarLogic, IWrapperSidebarLogic,
                  com::Via<IDispatch, IWrapperSidebarLogic>, IProvideClassInfo)

    // Shown when a tab other than the contact tab and the conference's chat-frame tab is
    // there; the contact tab is hidden. The wrapped logic is not asked.
    HRESULT STDMETHODCALLTYPE CheckSidebarTabs(IZKElement* pSidebar, DWORD dwValue1, DWORD dwValue2,
                                               BOOL* pbShow) override;
};

class CConfDiscussSidebarLogic : public TConfMultiSidebarLogicWrapper<IDiscussSidebarLogic> {
public:
    FOLIO_COM_MAP(CConfDiscussSidebarLogic, IDiscussSidebarLogic, IWrapperSidebarLogic,
                  com::Via<IDispatch, IWrapperSidebarLogic>, IProvideClassInfo)
};

class CConfGroupSidebarLogic : public TConfMultiSidebarLogicWrapper<IGroupSidebarLogic> {
public:
    FOLIO_COM_MAP(CConfGroupSidebarLogic, IGroupSidebarLogic, IWrapperSidebarLogic,
                  com::Via<IDispatch, IWrapperSidebarLogic>, IProvideClassInfo)
    FOLIO_SIDEBAR_SLOTS_28_TO_56(FOLIO_SIDEBAR_SLOT_FORWARD)
};
#undef FOLIO_SIDEBAR_SLOT_FORWARD
