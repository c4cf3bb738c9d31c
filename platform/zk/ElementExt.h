// The framework's element extension: an item a listener offers at a host extension point
// (a sidebar tab, a toolbar button, a menu entry). The host asks for the item's display
// properties and its control, and passes the item's events on; CoreUpdateExtensionItem makes
// the host ask again.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

struct IZKElementExt : IUnknown {
    // The item's display keys ("text", "bShowCloseButton", ...) for the target (mostly
    // "default"); no bag handed out means the item is not shown.
    virtual HRESULT STDMETHODCALLTYPE GetProperties(REFGUID guidItem, BSTR bsTarget, IJMData* pQuery,
                                                    IJMData** ppProps) = 0;
    // The item's control, created under pParent; no parent only asks.
    virtual HRESULT STDMETHODCALLTYPE GetControl(REFGUID guidItem, BSTR bsTarget, IJMData* pQuery,
                                                 IZKElement* pParent, IZKControl** ppControl) = 0;
    // An event of the item (0 a click), with the item's data and the host's query bag.
    virtual HRESULT STDMETHODCALLTYPE OnEvent(REFGUID guidItem, LONG nEvent, IJMData* pData, IJMData* pQuery) = 0;
};
FOLIO_DECLARE_IID(IZKElementExt, "{6E8A59F8-8025-43DE-95E2-77226FB45028}");
