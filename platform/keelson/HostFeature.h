// The host's buddy-feature component: whether a conference may outlive its chat window in a
// window of its own.
#pragma once

#include "com/ComPtr.h"
#include "com/Export.h"
#include "com/Unknown.h"

// Reached through the plug-in core by this id.
struct IHostFeatureComponent : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE IsFeatureOn(BOOL* pbOn) = 0;
};
FOLIO_DECLARE_IID(IHostFeatureComponent, "{41F4CE4E-929D-4C6D-AD5E-900804AAF047}");

namespace keelson::sim {

// A new component (register it under IHostFeatureComponent's id) answering FALSE until set.
FOLIO_EXPORT CJMComPtr<IUnknown> NewHostFeatureComponent();
FOLIO_EXPORT void SetHostFeatureOn(bool bOn);

}  // namespace keelson::sim
