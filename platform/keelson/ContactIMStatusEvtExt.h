// The contact-status extension point: the host tells its listeners when an account's
// presence status changes.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IJMContactIMStatusEvtExt : IUnknown {
    // nType 1: the status of dwUin changed; the bag carries "wStatus" (16-bit: 10 online,
    // 20 offline, ...).
    virtual HRESULT STDMETHODCALLTYPE OnContactIMStatusEvt(int nType, DWORD dwUin, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IJMContactIMStatusEvtExt, "{65FDDA98-1AF6-4A28-BBA4-D6C668F0514E}");
