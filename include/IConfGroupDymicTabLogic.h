// The group toolbar's dynamic tab: a small frame of start buttons the plug-in builds into the
// host's group toolbar and wires. The group entry forwards the toolbar's events to it.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IConfGroupDymicTabLogic : IUnknown {
    // E_FAIL without a bag; writes "bDymicBtnUseLocal" = TRUE when "dwCustomLabelId" is 5.
    virtual HRESULT STDMETHODCALLTYPE QueryLocalMode(IJMData* pData) = 0;
    // Builds the group's tab inside the bag's "pParentFrame" and wires its buttons; E_FAIL
    // without a bag, else S_OK.
    virtual HRESULT STDMETHODCALLTYPE CreateTabFrame(DWORD dwGroupUin, IJMData* pData) = 0;
    // Kept in the table for the host's order; does nothing.
    virtual HRESULT STDMETHODCALLTYPE Reserved(DWORD_PTR dwValue1, DWORD_PTR dwValue2) = 0;
    // Unwires and forgets the group's tab; S_OK.
    virtual HRESULT STDMETHODCALLTYPE DestroyTabFrame(DWORD dwGroupUin, DWORD_PTR dwValue) = 0;
};
FOLIO_DECLARE_IID(IConfGroupDymicTabLogic, "{2915AED2-ACCC-42EB-9BE8-7E3CF112C2C8}");
