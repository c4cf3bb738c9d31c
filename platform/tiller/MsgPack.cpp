/*
 * Keeps a message as an ordered list of kind and element pairs plus a font bag, and can write it
 * to a buffer and read it back. Writing stores an image of the pack in a process-wide table and
 * puts just a tag and the image's number into the buffer; loading looks that number up and appends
 * fresh elements to the pack. Bags are copied on the way in and again on the way out, so a stored
 * image shares none with a pack. The image table has a lock, but a pack's own members have none.
 */
#include "tiller/MsgPack.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/BagCopy.h"
#include "tiller/ChatMsgSim.h"
#include "tiller/Detail.h"
#include "tiller/MsgElems.h"

namespace {

std::atomic<DWORD> g_dwNextSeq{0};
std::atomic<bool> g_bSerializeFails{false};
std::atomic<bool> g_bLoadFails{false};

// What a serialised element holds: its kind, its text and copies of its bags.
struct ElemImage {
    BYTE kind = 0;
    std::wstring text;
    CJMComPtr<IJMData> spBag;  // the text's extra data or the data element's bag
};
struct PackImage {
    std::vector<ElemImage> elems;
    CJMComPtr<IJMData> spFont;
};

// Packs never leave the process here: a buffer carries the number of an image the library
// keeps, so that loading it makes a pack with copies of the elements.
struct ImageStore {
    // Guards both the counter and the map; hold it for each access to either.
    std::mutex lock;
    DWORD dwNext = 0;
    std::map<DWORD, PackImage> images;
};
ImageStore& Images() {
    static auto* store = new ImageStore;  // never destroyed: read until the process ends
    return *store;
}
// Four characters without a terminating zero, so the tag is compared and copied by size, never as
// a string.
constexpr char kImageTag[4] = {'M', 'P', 'K', '1'};

class CMsgTextElem : public com::CComObjectRootEx, public IJMMsgTextElem {
public:
    FOLIO_COM_MAP(CMsgTextElem, IJMMsgTextElem)

    HRESULT STDMETHODCALLTYPE SetText(BSTR bsText) override {
        // A null BSTR is valid input and means empty text.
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
        // S_FALSE tells a text without extra data from one with a bag; an error from CopyTo is
        // returned as it is.
        return SUCCEEDED(hr) && !m_ext ? S_FALSE : hr;
    }

private:
    std::wstring m_text;
    CJMComPtr<IJMData> m_ext;
};

class CMsgPack : public com::CComObjectRootEx, public IJMMsgPack, public IJMMsgPackSerializer {
public:
    FOLIO_COM_MAP(CMsgPack, IJMMsgPack, IJMMsgPackSerializer)

    DWORD Seq() const { return m_dwSeq; }

    HRESULT STDMETHODCALLTYPE AddNewElem(BYTE kind, REFIID riid, void** ppElem) override {
        if (ppElem == nullptr) return E_POINTER;
        *ppElem = nullptr;
        CJMComPtr<IUnknown> elem;
        // Text elements are made in this file, the other kinds by NewMsgElem, which also rejects
        // unknown ones.
        HRESULT hr = kind == kMsgElemText ? MakeTextElem(elem) : tiller::detail::NewMsgElem(kind, elem);
        if (FAILED(hr)) return hr;
        // The query comes before the append, so an interface the element does not answer leaves
        // the pack unchanged and the new element is released on return.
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
        // Valid indexes run from 0 to count - 1: with two elements, index 2 is refused, ppElem is
        // null and pKind is left untouched.
        if (index >= m_elems.size()) return E_INVALIDARG;
        // The kind is optional; callers that want just the element pass null.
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

    HRESULT STDMETHODCALLTYPE Serialize(IJMBuffer* pBuffer) override {
        if (pBuffer == nullptr) return E_POINTER;
        if (g_bSerializeFails.load()) return E_FAIL;
        PackImage image;
        image.spFont = keelson::CopyBag(m_font);
        for (const auto& [kind, spElem] : m_elems) {
            ElemImage elem;
            elem.kind = kind;
            CJMComPtr<IJMData> spBag;
            // The element is asked for its interface instead of being judged by its kind number,
            // so pictures and faces go through the same data branch below.
            if (CJMComPtr<IJMMsgTextElem> spText = com::QueryTo<IJMMsgTextElem>(spElem.p())) {
                BSTR bs = nullptr;
                spText->GetText(&bs);
                elem.text = bs != nullptr ? bs : L"";
                // GetText hands over a newly allocated string, which has to be freed here once its
                // text is copied.
                SysFreeString(bs);
                spText->GetExtData(&spBag);
            } else if (CJMComPtr<IJMMsgDataElem> spData = com::QueryTo<IJMMsgDataElem>(spElem.p())) {
                spData->GetDataBag(&spBag);
            }
            elem.spBag = keelson::CopyBag(spBag);
            image.elems.push_back(std::move(elem));
        }
        DWORD dwId = 0;
        {
            std::lock_guard<std::mutex> guard(Images().lock);
            // The number is raised before use, so the first image is 1. Taking it and inserting
            // the image under one lock keeps two threads from getting the same number.
            dwId = ++Images().dwNext;
            Images().images.emplace(dwId, std::move(image));
        }
        // The buffer is 8 bytes: 4 of tag, then 4 of image number in the machine's own byte order,
        // which suffices because the number has meaning in this process alone.
        BYTE bytes[sizeof(kImageTag) + sizeof(DWORD)];
        std::memcpy(bytes, kImageTag, sizeof(kImageTag));
        std::memcpy(bytes + sizeof(kImageTag), &dwId, sizeof(DWORD));
        return pBuffer->SetData(bytes, sizeof(bytes));
    }
    HRESULT STDMETHODCALLTYPE Load(IJMBuffer* pBuffer) override {
        if (pBuffer == nullptr) return E_POINTER;
        if (g_bLoadFails.load()) return E_FAIL;
        // The size is tested first, so the comparison and the read of the number below stay inside
        // the 8 bytes.
        if (pBuffer->GetSize() != sizeof(kImageTag) + sizeof(DWORD) ||
            std::memcmp(pBuffer->GetData(), kImageTag, sizeof(kImageTag)) != 0)
            return E_INVALIDARG;
        DWORD dwId = 0;
        std::memcpy(&dwId, pBuffer->GetData() + sizeof(kImageTag), sizeof(DWORD));
        PackImage image;
        {
            std::lock_guard<std::mutex> guard(Images().lock);
            auto it = Images().images.find(dwId);
            if (it == Images().images.end()) return E_INVALIDARG;
            // Copies the image's list and references under the lock; the slower copying of the
            // bags follows once it is released.
            image = it->second;
        }
        // An image without a font leaves the font the pack already has.
        if (image.spFont) m_font = keelson::CopyBag(image.spFont);
        for (const ElemImage& elem : image.elems) {
            CJMComPtr<IUnknown> spElem;
            // Asking for IUnknown works for every kind, and going through AddNewElem keeps the
            // append rules in one place. Existing elements stay in front: a pack of two that loads
            // three ends with five.
            if (FAILED(AddNewElem(elem.kind, com::IidOf<IUnknown>(), spElem.ppv()))) return E_FAIL;
            if (CJMComPtr<IJMMsgTextElem> spText = com::QueryTo<IJMMsgTextElem>(spElem.p())) {
                CJMBSTR bs(elem.text.c_str());
                spText->SetText(bs);
                // The copy gives this pack a bag of its own, so loading the same buffer twice
                // yields packs whose bags can be changed independently.
                if (elem.spBag) spText->SetExtData(keelson::CopyBag(elem.spBag));
            } else if (CJMComPtr<IJMMsgDataElem> spData = com::QueryTo<IJMMsgDataElem>(spElem.p())) {
                if (elem.spBag) spData->SetDataBag(keelson::CopyBag(elem.spBag));
            }
        }
        return S_OK;
    }

private:
    static HRESULT MakeTextElem(CJMComPtr<IUnknown>& spElem) {
        CJMComPtr<com::CComObjectNoLock<CMsgTextElem>> elem;
        const HRESULT hr = com::MakeObject(elem);
        if (SUCCEEDED(hr)) spElem = elem->GetUnknown();
        return hr;
    }

    // The order is the order of the message; GetElem indexes into it and Serialize keeps it.
    std::vector<std::pair<BYTE, CJMComPtr<IUnknown>>> m_elems;
    CJMComPtr<IJMData> m_font;
    // Fixed when the pack is constructed and not part of its image, so a pack filled by Load keeps
    // its own number. The atomic counter lets packs be made on several threads.
    const DWORD m_dwSeq = ++g_dwNextSeq;
};

}  // namespace

namespace Util::Msg {

HRESULT CreateMsgPack(IJMMsgPack** ppPack) {
    if (ppPack == nullptr) return E_POINTER;
    *ppPack = nullptr;
    CJMComPtr<com::CComObjectNoLock<CMsgPack>> pack;
    const HRESULT hr = com::MakeObject(pack);
    if (FAILED(hr)) return hr;
    *ppPack = static_cast<IJMMsgPack*>(pack.Detach());
    return S_OK;
}

DWORD GetMsgSeq(IJMMsgPack* pPack) {
    // The cast finds out whether the pack is of this file's class; another implementation of the
    // interface gives 0, as null does, and 0 is below the first number handed out.
    const auto* pOwn = dynamic_cast<const CMsgPack*>(pPack);
    return pOwn != nullptr ? pOwn->Seq() : 0;
}

}  // namespace Util::Msg

namespace tiller::sim {

void SetMsgPackSerializeFails(bool fails) { g_bSerializeFails.store(fails); }
void SetMsgPackLoadFails(bool fails) { g_bLoadFails.store(fails); }

}  // namespace tiller::sim
