// How the document ability tells the document share session that its file is open: the path
// to show (the exported page for a word-processor or spreadsheet file, else the file itself),
// whether it worked, and for an export the error bag ("strErrorCode", "strErrorMessage",
// "strErrorDescription", "dwErrorCode", "dwErrorNode"; null otherwise).
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IDocAbilitySink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnOpenFileResult(BSTR bsFilePath, BOOL bResult, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IDocAbilitySink, "{CEF2D0D8-222C-4387-B61F-BBA35A6E2BE5}");
