// The callback the host's annotation and whiteboard objects call when their picture changed.
#pragma once

#include "com/Unknown.h"

struct IAppWBoardInfoSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnTextureChanged() = 0;
};
FOLIO_DECLARE_IID(IAppWBoardInfoSink, "{0E5C7A3B-41D8-4F96-B2A7-93C6D15E8F24}");
