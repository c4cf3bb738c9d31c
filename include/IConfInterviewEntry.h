// The interview entry: the host hands it a request to start or join an interview conference
// (from a link or an interview page) as a property bag with a sub-command.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IConfInterviewEntry : IDispatch {
    // "subcmd" "start" or "join" (any case); E_FAIL for a null bag, else S_OK.
    virtual HRESULT STDMETHODCALLTYPE JoinHrInterview(IJMData* pRequest) = 0;
};
FOLIO_DECLARE_IID(IConfInterviewEntry, "{6285F023-FC83-4726-8B89-B24F1021C889}");
