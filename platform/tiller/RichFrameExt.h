// The rich-frame extension point of the chat windows' message view: its listeners make the
// controls of custom message elements (MsgElems.h).
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

struct IYKRichFrameExt : IUnknown {
    // A custom element of class `clsidElem` is shown in the view pOwner. pCreateData:
    // "pCustomData" (a pointer to the element's data bag) and "pInfoData" (a pointer to its
    // extra bag). S_OK when the listener filled the control.
    virtual HRESULT STDMETHODCALLTYPE OnCreateElem(GUID clsidElem, IJMData* pCreateData, IZKElement* pOwner) = 0;
    // A further notice about a custom element, with its bag.
    virtual HRESULT STDMETHODCALLTYPE OnElemNotify(GUID clsidElem, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IYKRichFrameExt, "{89E1FE1B-3360-4F70-90BF-F6589FC7C2C5}");
