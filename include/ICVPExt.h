// The conference-protocol extension point: links handed to the host ("discconf", "confpstn",
// "confhr") arrive as a command, a sub-command and the link's parameters.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct ICVPExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CVPCall(BSTR bsCommand, BSTR bsSubCommand, IJMData* pParams) = 0;
};
FOLIO_DECLARE_IID(ICVPExt, "{DBB0C223-69E5-4807-A5B1-584D080DAE49}");
