// Host extension items: an entry offers an item at a host extension point. The host asks the
// item's properties (no bag handed out: the item is not shown), then its control under a parent
// element, and passes the item's events on. The bag carries the chat the host asks for
// ("dwUin", "nChatFrameType").
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

struct IZKElementExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetProperties(REFGUID item, BSTR target, IJMData* pData,
                                                    IJMData** ppProperties) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetControl(REFGUID item, BSTR target, IJMData* pData, IZKElement* pParent,
                                                 IZKControl** ppControl) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnEvent(REFGUID item, DWORD dwValue1, DWORD_PTR dwValue2, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IZKElementExt, "{6E8A59F8-8025-43DE-95E2-77226FB45028}");
