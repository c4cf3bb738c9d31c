// The GUI framework's element tree: elements with names, parents, children and a hidden
// state; frames (elements that sit in a window); windows.
#pragma once

#include "com/Unknown.h"
#include "win/WinTypes.h"

struct IZKWin;

struct IZKElement : IDispatch {
    // A new BSTR of the element's name (empty when it has none).
    virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* pbsName) = 0;
    // The parent with a new reference; S_FALSE and null for an element without one.
    virtual HRESULT STDMETHODCALLTYPE GetParent(IZKElement** ppParent) = 0;
    // Appends `pChild`; E_INVALIDARG when it already has a parent or would become its own ancestor.
    virtual HRESULT STDMETHODCALLTYPE AddChild(IZKElement* pChild) = 0;
    // E_INVALIDARG when `pChild` is not a child of this element.
    virtual HRESULT STDMETHODCALLTYPE RemoveChild(IZKElement* pChild) = 0;
    // The first descendant of that name (depth first, in child order) with a new reference;
    // E_FAIL and null when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetElementByName(LPCWSTR pszName, IZKElement** ppElement) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHidden(BOOL bHidden) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsHidden(BOOL* pbHidden) = 0;
};
FOLIO_DECLARE_IID(IZKElement, "{A1767715-E4D9-464D-B62A-57142C58B9EE}");

struct IZKFrame : IZKElement {
    // The window the frame sits in, with a new reference; E_FAIL and null when none.
    virtual HRESULT STDMETHODCALLTYPE GetOwnerWin(IZKWin** ppWin) = 0;
};
FOLIO_DECLARE_IID(IZKFrame, "{A5DFF81A-B003-4967-A286-87EB38041C7C}");

struct IZKControl : IZKFrame {};
FOLIO_DECLARE_IID(IZKControl, "{7A3C1E52-0B6D-4F8E-9C21-5D4E3F2A1B01}");

struct IZKWin : IZKControl {
    virtual HRESULT STDMETHODCALLTYPE GetHWND(HWND* phWnd) = 0;
};
FOLIO_DECLARE_IID(IZKWin, "{7A3C1E52-0B6D-4F8E-9C21-5D4E3F2A1B02}");
