/*
 * Implements the message elements other than text and hands them out by kind number. The factory
 * at the end maps a kind to a class, builds the object and returns it as IUnknown, so a caller
 * queries for the interface it needs. The elements are plain holders: what a setter stores, the
 * matching getter returns, and bags are kept as references, not duplicated. They take no lock of
 * their own.
 */
#include "tiller/MsgElems.h"

#include <string>

#include "com/ComObject.h"
#include "tiller/Detail.h"

namespace {

class CMsgBubbleElem : public com::CComObjectRootEx, public IJMMsgBubbleElem {
public:
    FOLIO_COM_MAP(CMsgBubbleElem, IJMMsgBubbleElem)

    HRESULT STDMETHODCALLTYPE SetBubbleID(DWORD dwBubbleId) override {
        m_dwBubbleId = dwBubbleId;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetBubbleID(DWORD* pdwBubbleId) override {
        if (pdwBubbleId == nullptr) return E_POINTER;
        *pdwBubbleId = m_dwBubbleId;
        return S_OK;
    }

private:
    DWORD m_dwBubbleId = 0;
};

class CMsgCustomElem : public com::CComObjectRootEx, public IJMMsgCustomElem {
public:
    FOLIO_COM_MAP(CMsgCustomElem, IJMMsgCustomElem)

    HRESULT STDMETHODCALLTYPE Init(REFCLSID clsidElem, LPCWSTR pszOwnerModule, IJMData* pExtra) override {
        m_clsid = clsidElem;
        // The name is copied into a string of our own; null becomes an empty name because
        // std::wstring cannot be assigned from a null pointer.
        m_module = pszOwnerModule != nullptr ? pszOwnerModule : L"";
        m_spExtra = pExtra;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetData(IJMData* pData) override {
        m_spData = pData;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetElemClass(GUID* pClsid) override {
        if (pClsid == nullptr) return E_POINTER;
        *pClsid = m_clsid;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetOwnerModule(BSTR* pbsModule) override {
        if (pbsModule == nullptr) return E_POINTER;
        *pbsModule = SysAllocString(m_module.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetExtraData(IJMData** ppExtra) override { return Give(m_spExtra, ppExtra); }
    HRESULT STDMETHODCALLTYPE GetData(IJMData** ppData) override { return Give(m_spData, ppData); }

private:
    // Shared by both bag getters: a failed CopyTo passes through unchanged, while a successful
    // copy of an empty pointer becomes S_FALSE, so SUCCEEDED alone does not prove that a bag came
    // back.
    static HRESULT Give(const CJMComPtr<IJMData>& spBag, IJMData** ppOut) {
        const HRESULT hr = spBag.CopyTo(ppOut);
        return SUCCEEDED(hr) && !spBag ? S_FALSE : hr;
    }

    GUID m_clsid = GUID_NULL;
    std::wstring m_module;
    CJMComPtr<IJMData> m_spExtra;
    CJMComPtr<IJMData> m_spData;
};

class CMsgDataElem : public com::CComObjectRootEx, public IJMMsgDataElem {
public:
    FOLIO_COM_MAP(CMsgDataElem, IJMMsgDataElem)

    HRESULT STDMETHODCALLTYPE GetDataBag(IJMData** ppData) override {
        const HRESULT hr = m_spData.CopyTo(ppData);
        return SUCCEEDED(hr) && !m_spData ? S_FALSE : hr;
    }
    HRESULT STDMETHODCALLTYPE SetDataBag(IJMData* pData) override {
        m_spData = pData;
        return S_OK;
    }

private:
    CJMComPtr<IJMData> m_spData;
};

template <class T>
HRESULT Make(CJMComPtr<IUnknown>& spElem) {
    CJMComPtr<com::CComObjectNoLock<T>> spObject;
    const HRESULT hr = com::MakeObject(spObject);
    // On failure spElem keeps the null that NewMsgElem put there.
    if (SUCCEEDED(hr)) spElem = spObject->GetUnknown();
    return hr;
}

}  // namespace

namespace tiller::detail {

HRESULT NewMsgElem(BYTE kind, CJMComPtr<IUnknown>& spElem) {
    spElem = nullptr;
    switch (kind) {
        case kMsgElemBubble: return Make<CMsgBubbleElem>(spElem);
        case kMsgElemCustom: return Make<CMsgCustomElem>(spElem);
        case kMsgElemPicture:
        // Kinds 3 and 6 share one class, so the object cannot tell which it is; the kind is kept
        // by the pack, beside the element. Text, kind 1, ends in E_INVALIDARG here because the
        // pack builds it itself.
        case kMsgElemFace: return Make<CMsgDataElem>(spElem);
        default: return E_INVALIDARG;
    }
}

}  // namespace tiller::detail
