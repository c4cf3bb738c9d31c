// Further message elements of the host's message packs: a bubble style and a custom element
// that a chat window draws with a control of its own class.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

constexpr BYTE kMsgElemPicture = 3;
constexpr BYTE kMsgElemFace = 6;
constexpr BYTE kMsgElemCustom = 7;
constexpr BYTE kMsgElemBubble = 14;

// An element that carries a data bag: a picture (kind 3) or a stored face (kind 6).
struct IJMMsgDataElem : IUnknown {
    // S_FALSE and null when the element has no bag yet.
    virtual HRESULT STDMETHODCALLTYPE GetDataBag(IJMData** ppData) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDataBag(IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IJMMsgDataElem, "{377C04A5-AF64-4D37-9858-A49589C1F6AF}");

// The message's bubble style (kind 14).
struct IJMMsgBubbleElem : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetBubbleID(DWORD dwBubbleId) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBubbleID(DWORD* pdwBubbleId) = 0;
};
FOLIO_DECLARE_IID(IJMMsgBubbleElem, "{5500863D-93FB-4609-B23E-FB52FDF51584}");

// A custom element (kind 7): the chat window asks the rich-frame listeners to make the control
// of `clsidElem` for it, handing them the extra bag and the data bag.
struct IJMMsgCustomElem : IUnknown {
    // `pszOwnerModule` names the module the element belongs to (a plug-in's name).
    virtual HRESULT STDMETHODCALLTYPE Init(REFCLSID clsidElem, LPCWSTR pszOwnerModule, IJMData* pExtra) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetData(IJMData* pData) = 0;
    // What the element was given; GUID_NULL, an empty text or S_FALSE and null before it was.
    virtual HRESULT STDMETHODCALLTYPE GetElemClass(GUID* pClsid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOwnerModule(BSTR* pbsModule) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetExtraData(IJMData** ppExtra) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetData(IJMData** ppData) = 0;
};
FOLIO_DECLARE_IID(IJMMsgCustomElem, "{21653B8C-07D6-4A43-B941-545A439D954F}");
