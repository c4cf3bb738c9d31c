// The rich-frame listener adapter of the chat windows' message view.
#pragma once

#include "base/ListenerAdapter.h"
#include "tiller/RichFrameExt.h"

FOLIO_ADAPTER_KIND(CYKRichFrameExt, IYKRichFrameExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnCreateElem, (GUID clsidElem, IJMData* pCreateData, IZKElement* pOwner),
                           (clsidElem, pCreateData, pOwner))
    FOLIO_ADAPTER_CALLBACK(OnElemNotify, (GUID clsidElem, IJMData* pData), (clsidElem, pData))
};
FOLIO_ADAPTER_PTR(CYKRichFrameExt);
