// The host's common-server-configuration manager: configuration files the servers deliver,
// by configuration id.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// Reached through the plug-in core by this id.
struct CSCMgr : IUnknown {
    // The current data of the configuration *pdwConfigId, with a reference for the caller;
    // E_FAIL and null when the servers delivered none.
    virtual HRESULT STDMETHODCALLTYPE GetCurrentConfigData(DWORD* pdwConfigId, IJMData** ppData) = 0;
};
FOLIO_DECLARE_IID(CSCMgr, "{28F7B4EB-A313-4F2E-BE54-9ABE12E2C1BB}");
