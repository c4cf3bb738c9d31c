// The framework's pickers and layout menus: a colour picker ("colorpicker" in layouts), a
// line-weight picker ("weightpicker"), a list of text items ("combolist") and a menu whose
// items are its child buttons ("menu").
//
// Setting a value from code raises nothing; the user's choice raises the event on the element:
// a picker ZKEvent_ValueChanged {"dwColor"} or {"nIndex"}, the list ZKEvent_SelChanged
// {"nIndex"}, a menu item ZKEvent_Click on the menu with {"frame" the item, "name" its name}
// (the menu closes first).
#pragma once

#include "com/Unknown.h"
#include "win/WinTypes.h"
#include "zk/ZKElement.h"

constexpr DWORD ZKEvent_ValueChanged = 1;
constexpr DWORD ZKEvent_SelChanged = 384;

struct IZKColorPicker : IUnknown {
    // 0xAARRGGBB; 0xFF000000 at first.
    virtual HRESULT STDMETHODCALLTYPE SetColor(DWORD dwColor) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColor(DWORD* pdwColor) = 0;
    // Draws the picker again with its current value.
    virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;
};
FOLIO_DECLARE_IID(IZKColorPicker, "{6A3E1F90-5C2B-4D87-9E14-B07C3A5D2F61}");

// Its entries are numbered 0 to 4; entry 1 is chosen at first.
struct IZKWeightPicker : IUnknown {
    // E_INVALIDARG for an index outside the entries.
    virtual HRESULT STDMETHODCALLTYPE SetCurSel(INT nIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurSel(INT* pnIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;
};
FOLIO_DECLARE_IID(IZKWeightPicker, "{6A3E1F90-5C2B-4D87-9E14-B07C3A5D2F62}");

struct IZKComboList : IUnknown {
    // Appends an item; its index into *pnIndex when given.
    virtual HRESULT STDMETHODCALLTYPE AddItem(LPCWSTR pszText, INT* pnIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveAllItems() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetItemCount(DWORD* pdwCount) = 0;
    // A new BSTR of the item's text; E_INVALIDARG past the end.
    virtual HRESULT STDMETHODCALLTYPE GetItemText(INT nIndex, BSTR* pbsText) = 0;
    // -1 selects none; E_INVALIDARG for another index outside the items.
    virtual HRESULT STDMETHODCALLTYPE SetCurSel(INT nIndex) = 0;
    // -1 while none is selected.
    virtual HRESULT STDMETHODCALLTYPE GetCurSel(INT* pnIndex) = 0;
    // The font its items are drawn in: face, size in points, weight (400 normal).
    virtual HRESULT STDMETHODCALLTYPE SetItemFont(LPCWSTR pszFace, float fSize, INT nWeight) = 0;
};
FOLIO_DECLARE_IID(IZKComboList, "{6A3E1F90-5C2B-4D87-9E14-B07C3A5D2F63}");

struct IZKMenu : IUnknown {
    // The menu's own option (the framework's; 1 at first).
    virtual HRESULT STDMETHODCALLTYPE SetMenuOption(INT nOption) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMenuOption(INT* pnOption) = 0;
    // Enables or disables the item of that name; E_FAIL when the menu has none.
    virtual HRESULT STDMETHODCALLTYPE EnableItem(LPCWSTR pszName, BOOL bEnable) = 0;
    // Opens the menu at the point (its top-left corner); an open menu moves there.
    virtual HRESULT STDMETHODCALLTYPE ShowMenu(LONG x, LONG y) = 0;
    // S_FALSE when it is not open.
    virtual HRESULT STDMETHODCALLTYPE CloseMenu() = 0;
    virtual HRESULT STDMETHODCALLTYPE IsMenuShown(BOOL* pbShown) = 0;
};
FOLIO_DECLARE_IID(IZKMenu, "{6A3E1F90-5C2B-4D87-9E14-B07C3A5D2F64}");
