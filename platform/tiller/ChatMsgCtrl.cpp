#include "tiller/ChatMsgCtrl.h"

#include "com/ComObject.h"
#include "tiller/Detail.h"

namespace {

constexpr INT kOptions = 4;

class CChatMsgView : public com::CComObjectRootEx, public ChatMsgView {
public:
    FOLIO_COM_MAP(CChatMsgView, ChatMsgView)
    HRESULT STDMETHODCALLTYPE SetDisplayStyle(INT nStyle) override {
        m_nStyle = nStyle;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDisplayStyle(INT* pnStyle) override {
        if (pnStyle == nullptr) return E_POINTER;
        *pnStyle = m_nStyle;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetOption(INT nOption, BOOL bOn) override {
        if (nOption < 1 || nOption > kOptions) return E_INVALIDARG;
        m_options[nOption - 1] = bOn != FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetOption(INT nOption, BOOL* pbOn) override {
        if (nOption < 1 || nOption > kOptions || pbOn == nullptr) return E_INVALIDARG;
        *pbOn = m_options[nOption - 1] ? TRUE : FALSE;
        return S_OK;
    }

private:
    // As the chat window opens: plain, every option on.
    INT m_nStyle = 1;
    bool m_options[kOptions] = {true, true, true, true};
};

class CChatMsgCtrl : public com::CComObjectRootEx, public ChatMsgCtrl {
public:
    FOLIO_COM_MAP(CChatMsgCtrl, ChatMsgCtrl)
    HRESULT STDMETHODCALLTYPE GetMsgView(ChatMsgView** ppView) override {
        if (ppView == nullptr) return E_POINTER;
        if (!m_spView && FAILED(com::MakeObject(m_spView))) return E_OUTOFMEMORY;
        *ppView = m_spView.p();
        (*ppView)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetDockedFlag(INT nFlag) override {
        m_nDocked = nFlag;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDockedFlag(INT* pnFlag) override {
        if (pnFlag == nullptr) return E_POINTER;
        *pnFlag = m_nDocked;
        return S_OK;
    }

private:
    CJMComPtr<com::CComObjectNoLock<CChatMsgView>> m_spView;
    INT m_nDocked = 0;
};

}  // namespace

namespace tiller::detail {

CJMComPtr<IUnknown> NewChatMsgCtrl() {
    CJMComPtr<com::CComObjectNoLock<CChatMsgCtrl>> sp;
    if (FAILED(com::MakeObject(sp))) return nullptr;
    return CJMComPtr<IUnknown>(static_cast<ChatMsgCtrl*>(sp.p()));
}

}  // namespace tiller::detail
