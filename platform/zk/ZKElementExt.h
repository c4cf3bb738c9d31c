// An item that a plug-in offers at a host extension point of a chat window (a toolbar item, a
// menu item): the host asks its properties and its control and passes its events on.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

struct IZKElementExt : IUnknown {
    // The item's display keys ("text", "toolTip", "texture", "enable", ...) in a new bag; the
    // query bag holds "dwUin" and "nChatFrameType" (and what the point adds); no bag handed
    // out means the item is not shown. The target is "default".
    virtual HRESULT STDMETHODCALLTYPE GetProperties(REFGUID guidItem, LPCWSTR pszTarget, IJMData* pQuery,
                                                    IJMData** ppProperties) = 0;
    // The same, for an item that brings its own control under pParent.
    virtual HRESULT STDMETHODCALLTYPE GetControl(REFGUID guidItem, LPCWSTR pszTarget, IJMData* pQuery,
                                                 IZKElement* pParent, IZKElement** ppControl) = 0;
    // An event of the item (0 a click) with its data (may hold "pSourceFrame").
    virtual HRESULT STDMETHODCALLTYPE OnEvent(REFGUID guidItem, DWORD dwEvent, IJMData* pEventData,
                                              IJMData* pQuery) = 0;
};
FOLIO_DECLARE_IID(IZKElementExt, "{C2F3E6A8-1B74-4E0D-9A35-7D8B60F4E215}");
