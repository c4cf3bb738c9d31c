// The plug-in's wrapper of a host sidebar logic: it stands between a chat window's sidebar
// control and the control's own logic and passes every call on to the logic it wraps.
#pragma once

#include "com/Unknown.h"

struct IWrapperSidebarLogic : IDispatch {
    // Wraps the object's sidebar logic of the wrapper's kind (E_FAIL, keeping the old one, for
    // another kind); null clears it.
    virtual HRESULT STDMETHODCALLTYPE SetWrappedLogic(IUnknown* pLogic) = 0;
    // The wrapped logic with a new reference; E_FAIL when none is wrapped.
    virtual HRESULT STDMETHODCALLTYPE GetWrappedLogic(IUnknown** ppLogic) = 0;
};
FOLIO_DECLARE_IID(IWrapperSidebarLogic, "{A8FA2CB0-C319-4F59-A82E-604B5D1E1507}");
