#include "tiller/ChatSession.h"

#include "com/ComObject.h"
#include "vovido/ChatBoxExt.h"

namespace {

class CChatFrameType : public com::CComObjectRootEx, public IYKChatFrameType {
public:
    FOLIO_COM_MAP(CChatFrameType, IYKChatFrameType)

    void Set(DWORD dwUin, INT nChatType) {
        m_dwUin = dwUin;
        m_nChatType = nChatType;
    }
    HRESULT STDMETHODCALLTYPE GetChatType(INT* pnChatType) override {
        if (pnChatType == nullptr) return E_POINTER;
        *pnChatType = m_nChatType;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUin(DWORD* pdwUin) override {
        if (pdwUin == nullptr) return E_POINTER;
        *pdwUin = m_dwUin;
        return S_OK;
    }
    INT STDMETHODCALLTYPE Compare(IYKChatFrameType* pOther) override {
        if (pOther == nullptr) return 1;
        DWORD dwUin = 0;
        INT nType = -1;
        pOther->GetUin(&dwUin);
        pOther->GetChatType(&nType);
        if (m_dwUin != dwUin) return m_dwUin < dwUin ? -1 : 1;
        if (m_nChatType != nType) return m_nChatType < nType ? -1 : 1;
        return 0;
    }

private:
    DWORD m_dwUin = 0;
    INT m_nChatType = -1;
};

}  // namespace

namespace Util::ChatSession {

HRESULT CreateChatFrameType(DWORD dwUin, int nChatType, IUnknown** ppType) {
    if (ppType == nullptr) return E_POINTER;
    *ppType = nullptr;
    if (dwUin == 0 || nChatType < 0) return E_INVALIDARG;
    CJMComPtr<com::CComObjectNoLock<CChatFrameType>> sp;
    const HRESULT hr = com::MakeObject(sp);
    if (FAILED(hr)) return hr;
    sp->Set(dwUin, nChatType);
    *ppType = sp->GetUnknown();
    (*ppType)->AddRef();
    return S_OK;
}

}  // namespace Util::ChatSession
