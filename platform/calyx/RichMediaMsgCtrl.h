// The rich-media message control: the card a chat window draws for a rich-media message (a
// title, a text, an image, an abstract and a response line), and the message-bubble service
// that gives an account's bubble style. The control is made by the host core with its id as
// class and interface id; it is a GUI element, answering the element interfaces of the GUI
// framework (ZKElement.h) for its own element.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

// The GUI event the control raises when the user clicks it; its bag carries "extData", the
// control's custom data bag.
constexpr DWORD ZKEvent_RichMediaMsgCtrlClick = 0x1001F;

struct IRichMediaMsgCtrl : IUnknown {
    // Puts the control into pOwner (appended) with the creation bag of its element.
    virtual HRESULT STDMETHODCALLTYPE Init(IZKElement* pOwner, IJMData* pCreateData) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTitle(LPCWSTR pszText) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetImage(LPCWSTR pszPath) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetContent(LPCWSTR pszText) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAbstract(LPCWSTR pszText) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetResponse(LPCWSTR pszText) = 0;
    // Its owner is done with it.
    virtual HRESULT STDMETHODCALLTYPE Uninit() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetShowMode(DWORD dwMode) = 0;
    // The bag handed back with each click.
    virtual HRESULT STDMETHODCALLTYPE SetCustomData(IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IRichMediaMsgCtrl, "{FD373555-BC0C-4BA0-A661-3569F5A4E98C}");

// Reached through the plug-in core by its id.
struct IMsgBubbleService : IUnknown {
    // dwType 1: the bubble style of dwUin's messages, as "dwMsgBubbleID" in a new bag.
    virtual HRESULT STDMETHODCALLTYPE GetBubbleInfo(DWORD dwUin, DWORD dwType, IJMData** ppInfo) = 0;
};
FOLIO_DECLARE_IID(IMsgBubbleService, "{F81FCE98-6539-4070-B1EE-7B6BE2ADD1BB}");
