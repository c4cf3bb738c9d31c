// The discussion chat's sidebar: its member counts changed.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IYKDiscSidebarExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnMemCountUpdate(DWORD dwDiscussUin, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IYKDiscSidebarExt, "{72E54BF5-F4F0-4B8E-BC4D-04A90A97E776}");
