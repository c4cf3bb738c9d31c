// The framework's drawing object for thin lines over an element.
#pragma once

#include "com/Unknown.h"
#include "win/WinTypes.h"

// Created through the plug-in core with its own id as class and interface.
struct IZKLinePainter : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Init(LONG nStyle, LONG nFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOpacity(double dValue) = 0;
    // 0xAARRGGBB.
    virtual HRESULT STDMETHODCALLTYPE SetColor(DWORD dwColor) = 0;
    // Paints the line's rectangle onto the drawing target a paint message carries.
    virtual HRESULT STDMETHODCALLTYPE DrawLine(DWORD dwTarget, const RECT* pLine) = 0;
};
FOLIO_DECLARE_IID(IZKLinePainter, "{A83B9360-5C54-4771-A476-FD687ACAEAD7}");
