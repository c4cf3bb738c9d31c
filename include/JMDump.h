// IJMDump: a readable text of an object's state, for diagnostics.
#pragma once

#include "com/Unknown.h"

struct IJMDump : IUnknown {
    // A new BSTR of the text; E_POINTER for a null output.
    virtual HRESULT STDMETHODCALLTYPE Dump(BSTR* pbsText) = 0;
};
FOLIO_DECLARE_IID(IJMDump, "{7B3D2E91-5C4A-4F08-9E6B-1A2C3D4E5F60}");
