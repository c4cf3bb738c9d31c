// Two switches of an element that the framework reads: its flag (how it takes part in the
// framework's own handling; its meaning is the framework's) and its input flag (whether the
// element keeps the pointer's input for itself). Every element answers it.
#pragma once

#include "com/Unknown.h"
#include "win/WinTypes.h"

struct IZKElementFlags : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFlag(DWORD dwFlag) = 0;
    // S_FALSE and 0 while it was never set.
    virtual HRESULT STDMETHODCALLTYPE GetFlag(DWORD* pdwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetInputFlag(BOOL bInput) = 0;
    // 0 until set.
    virtual HRESULT STDMETHODCALLTYPE GetInputFlag(BOOL* pbInput) = 0;
};
FOLIO_DECLARE_IID(IZKElementFlags, "{5A9D3C64-2B7E-4F1A-8C05-E6B41D9F7A32}");
