// The host's extension point that shows a group's select-contact panel (adding members to the
// group's conference).
#pragma once

#include "com/Unknown.h"

struct IGroupSelectContactExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnGShowSelectContact(DWORD dwGroupUin) = 0;
};
FOLIO_DECLARE_IID(IGroupSelectContactExt, "{A4A64FD1-A87E-4572-9E3A-200C3E1928D5}");
