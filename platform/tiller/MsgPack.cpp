#include "tiller/MsgPack.h"

#include <string>
#include <utility>
#include <vector>

#include "com/ComObject.h"
#include "tiller/Detail.h"

namespace {

class CMsgTextElem : public com::CComObjectRootEx, public IJMMsgTextElem {
public:
    FOLIO_COM_MAP(CMsgTextElem, IJMMsgTextElem)

    HRESULT STDMETHODCALLTYPE SetText(BSTR bsText) override {
        m_text = bsText != nullptr ? bsText : L"";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetText(BSTR* pbsText) override {
        if (pbsText == nullptr) return E_POINTER;
        *pbsText = SysAllocString(m_text.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetExtData(IJMData* pData) override {
        m_ext = pData;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetExtData(IJMData** ppData) override {
        const HRESULT hr = m_ext.CopyTo(ppData);
        return SUCCEEDED(hr) && !m_ext ? S_FALSE : hr;
    }

private:
    std::wstring m_text;
    CJMComPtr<IJMData> m_ext;
};

class CMsgPack : public com::CComObjectRootEx, public IJMMsgPack {
public:
    FOLIO_COM_MAP(CMsgPack, IJMMsgPack)

    HRESULT STDMETHODCALLTYPE AddNewElem(BYTE kind, REFIID riid, void** ppElem) override {
        if (ppElem == nullptr) return E_POINTER;
        *ppElem = nullptr;
        CJMComPtr<IUnknown> elem;
        HRESULT hr = kind == kMsgElemText ? MakeTextElem(elem) : tiller::detail::NewMsgElem(kind, elem);
        if (FAILED(hr)) return hr;
        hr = elem->QueryInterface(riid, ppElem);
        if (FAILED(hr)) return hr;
        m_elems.emplace_back(kind, elem);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetElemCount(DWORD* pdwCount) override {
        if (pdwCount == nullptr) return E_POINTER;
        *pdwCount = static_cast<DWORD>(m_elems.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetElem(DWORD index, BYTE* pKind, IUnknown** ppElem) override {
        if (ppElem == nullptr) return E_POINTER;
        *ppElem = nullptr;
        if (index >= m_elems.size()) return E_INVALIDARG;
        if (pKind != nullptr) *pKind = m_elems[index].first;
        return m_elems[index].second.CopyTo(ppElem);
    }
    HRESULT STDMETHODCALLTYPE SetFontData(IJMData* pFont) override {
        m_font = pFont;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFontData(IJMData** ppFont) override {
        const HRESULT hr = m_font.CopyTo(ppFont);
        return SUCCEEDED(hr) && !m_font ? S_FALSE : hr;
    }

private:
    static HRESULT MakeTextElem(CJMComPtr<IUnknown>& spElem) {
        CJMComPtr<com::CComObjectNoLock<CMsgTextElem>> elem;
        const HRESULT hr = com::MakeObject(elem);
        if (SUCCEEDED(hr)) spElem = elem->GetUnknown();
        return hr;
    }

    std::vector<std::pair<BYTE, CJMComPtr<IUnknown>>> m_elems;
    CJMComPtr<IJMData> m_font;
};

}  // namespace

namespace Util::Msg {

HRESULT CreateMsgPack(IJMMsgPack** ppPack) {
    if (ppPack == nullptr) return E_POINTER;
    *ppPack = nullptr;
    CJMComPtr<com::CComObjectNoLock<CMsgPack>> pack;
    const HRESULT hr = com::MakeObject(pack);
    if (FAILED(hr)) return hr;
    *ppPack = pack.Detach();
    return S_OK;
}

}  // namespace Util::Msg
