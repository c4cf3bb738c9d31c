// An item a plug-in offers at a host extension point (a sidebar panel, a toolbar button, a
// menu item): the host asks for its display properties and its control and passes its events.
// The host's bag names the chat ("dwUin", "nChatFrameType"); no properties handed out means
// the item is not shown. The host asks again after an update of the item.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IZKElement;
struct IZKControl;

struct IZKElementExt : IUnknown {
    // The item's display keys ("text", "bShowCloseButton", ...) in a new bag in *ppOut.
    virtual HRESULT STDMETHODCALLTYPE GetProperties(REFGUID guidItem, BSTR bsName, IJMData* pIn, IJMData** ppOut) = 0;
    // The item's control under pParent in *ppControl.
    virtual HRESULT STDMETHODCALLTYPE GetControl(REFGUID guidItem, BSTR bsName, IJMData* pIn, IZKElement* pParent,
                                                 IZKControl** ppControl) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnEvent(REFGUID guidItem, LONG nValue1, LONG nValue2, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IZKElementExt, "{6E8A59F8-8025-43DE-95E2-77226FB45028}");
