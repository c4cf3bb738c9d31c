// The framework's keyboard focus inside a window: what it asks of a custom element (its element
// type, its state flags, a window's key-down notification), the element cursor it walks the
// tree with, the state calls that show the focus, the style's display switches and alpha, and
// a window's end operation.
#pragma once

#include <string>
#include <vector>

#include "com/Export.h"
#include "com/Unknown.h"
#include "zk/ZKElement.h"

// Raised on an element that has just taken the keyboard focus.
constexpr DWORD ZKEvent_FocusGot = 0x8005;

// Answered by a custom element: the framework's element-type and state-flag queries.
struct IZKElementKind : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetElementType(INT* pnType) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetStateFlags(DWORD* pdwFlags) = 0;
};
FOLIO_DECLARE_IID(IZKElementKind, "{0E4B7C21-93A6-4F58-B1D2-7A6C3E9F1B04}");

// A window's key-down notification: *pbHandled is the framework's handled flag, pbOut (may be
// null) the out-flag the window sets when the key ends it.
struct IZKKeyDownHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnKeyDown(DWORD dwVirtKey, BOOL* pbHandled, BOOL* pbOut) = 0;
};
FOLIO_DECLARE_IID(IZKKeyDownHandler, "{6A1F0D38-2C57-4E9B-8B64-D3E2A7C5F019}");

// The element cursor: the elements of a window in tree order (the window first, then depth
// first in child order), wrapping at both ends.
struct IZKElementCursor : IUnknown {
    // The element the cursor stands on, with a new reference.
    virtual HRESULT STDMETHODCALLTYPE GetCurrent(IZKElement** ppElement) = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveNext() = 0;
    virtual HRESULT STDMETHODCALLTYPE MovePrev() = 0;
};
FOLIO_DECLARE_IID(IZKElementCursor, "{C93E5A72-1B04-4D6F-A8E1-5F27B0C4D3A6}");

namespace Util::ZK {

// A cursor on pStart over the window pStart lies in (the window itself when it is one; the
// tree's root when it lies in none). E_POINTER for null arguments.
FOLIO_EXPORT HRESULT CreateElementCursor(IZKElement* pStart, IZKElementCursor** ppCursor);

// The framework's state call: the bits of dwMask take dwState's; dwFlags is the framework's.
FOLIO_EXPORT HRESULT SetElementState(IZKElement* pElement, DWORD dwState, DWORD dwMask, DWORD dwFlags);
// The framework's own state flags of the element (its state as the state calls left it).
FOLIO_EXPORT DWORD GetFrameworkStateFlags(IZKElement* pElement);

// What the element's style reports for drawing it: its two display switches and its alpha
// (attributes "styleshow", "styledisplay", on by default, and "alpha", 255 by default).
struct StyleDisplay {
    BOOL bShow = TRUE;
    BOOL bDisplay = TRUE;
    LONG nAlpha = 255;
};
FOLIO_EXPORT HRESULT GetStyleDisplay(IZKElement* pElement, StyleDisplay* pDisplay);

// Ends a window with a code: the window closes.
FOLIO_EXPORT HRESULT EndWindow(IZKElement* pWin, INT nCode);

}  // namespace Util::ZK

namespace zk::sim {

// Each state call, as "<element name> <state> <mask> <flags>" in hex, since the last clear.
FOLIO_EXPORT std::vector<std::wstring> StateCalls();
FOLIO_EXPORT void ClearStateCalls();
// The code the window was ended with; -1 while it was not ended.
FOLIO_EXPORT INT EndCodeOf(IZKElement* pWin);
// The user presses a key while the window has the keyboard: its key-down handler is told (a
// window without one ignores the key). The handled flag as the window left it.
FOLIO_EXPORT BOOL PressKey(IZKElement* pWin, DWORD dwVirtKey);

}  // namespace zk::sim
