// The extension query of entries created at the audio/video plug-in level.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IAVExtensionEntry : IUnknown {
    // The listener for `point` with a new reference and S_OK; E_NOINTERFACE for a point not
    // answered. `key` and `param` are read by no entry.
    virtual HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) = 0;
};
FOLIO_DECLARE_IID(IAVExtensionEntry, "{90A5D71D-EFFA-4A46-8DB4-5301E5232063}");
