// The host's message packs: an ordered list of typed message elements and a font.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

// Element kinds.
constexpr BYTE kMsgElemText = 1;

// A text element (kind 1).
struct IJMMsgTextElem : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetText(BSTR bsText) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetText(BSTR* pbsText) = 0;
    // A bag of extra format values attached to the element (null detaches).
    virtual HRESULT STDMETHODCALLTYPE SetExtData(IJMData* pData) = 0;
    // S_FALSE and null when none is attached.
    virtual HRESULT STDMETHODCALLTYPE GetExtData(IJMData** ppData) = 0;
};
FOLIO_DECLARE_IID(IJMMsgTextElem, "{5F2797E6-BBEF-4497-A90D-765CB24D082A}");

struct IJMMsgPack : IUnknown {
    // Appends a new element of `kind` and hands it out as `riid`; E_INVALIDARG for a kind the
    // pack does not know.
    virtual HRESULT STDMETHODCALLTYPE AddNewElem(BYTE kind, REFIID riid, void** ppElem) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetElemCount(DWORD* pdwCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetElem(DWORD index, BYTE* pKind, IUnknown** ppElem) = 0;
    // The font bag of the whole message.
    virtual HRESULT STDMETHODCALLTYPE SetFontData(IJMData* pFont) = 0;
    // S_FALSE and null when none was given.
    virtual HRESULT STDMETHODCALLTYPE GetFontData(IJMData** ppFont) = 0;
};
FOLIO_DECLARE_IID(IJMMsgPack, "{A1A62363-EF82-4038-8CAF-2069EAF7C065}");

// The pack's own serialiser, answered by every pack.
struct IJMMsgPackSerializer : IUnknown {
    // Writes the pack into the buffer, replacing what it held.
    virtual HRESULT STDMETHODCALLTYPE Serialize(IJMBuffer* pBuffer) = 0;
    // Appends the elements a buffer of Serialize holds; E_INVALIDARG for any other buffer.
    virtual HRESULT STDMETHODCALLTYPE Load(IJMBuffer* pBuffer) = 0;
};
FOLIO_DECLARE_IID(IJMMsgPackSerializer, "{C0D5E1A2-4B7F-4E36-9A5C-2F8D6B1E7A43}");

namespace Util::Msg {

// A new empty pack.
FOLIO_EXPORT HRESULT CreateMsgPack(IJMMsgPack** ppPack);
// The sequence number the pack got when it was made (1, 2, ... in the process); 0 for null.
FOLIO_EXPORT DWORD GetMsgSeq(IJMMsgPack* pPack);

}  // namespace Util::Msg
