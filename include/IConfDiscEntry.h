// The conference entry of discussion chats, reached with Util::Core::GetService.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IConfDiscEntry : IDispatch {
    // As if the user had chosen that start type in the discussion chat's conference menu.
    virtual HRESULT STDMETHODCALLTYPE StartDiscConf(DWORD dwDiscussUin, DWORD eStartType, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IConfDiscEntry, "{4DFC3374-19E5-43DC-965E-1344166D5BCB}");
