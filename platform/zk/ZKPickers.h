// The framework's pickers and lists of a drawing toolbar, and a menu built from a layout root.
//
//   colour picker  ("colorpicker")   IZKColorPicker: event 1 when the user picks a colour
//   weight picker  ("weightpicker")  IZKWeightPicker: event 1 when the user picks an entry
//   list           ("listbox")       IZKListBox: event 384 when the selection changed
//   menu           ("menu")          IZKMenu: its items are its button children; a click on
//                                    an item raises 4099 on the menu with {"frame" the item}
//
// A picker panel is refreshed through its layout panel (zk/ZKLayoutPanel.h, Update(0)).
#pragma once

#include "com/Unknown.h"
#include "zk/ZKElement.h"

constexpr DWORD ZKEvent_ValueChanged = 1;
constexpr DWORD ZKEvent_SelChanged = 384;

struct IZKColorPicker : IZKControl {
    // The colour shown, ARGB.
    virtual HRESULT STDMETHODCALLTYPE GetColor(DWORD* pdwColor) = 0;
    // Shows the colour; raises no event.
    virtual HRESULT STDMETHODCALLTYPE SetColor(DWORD dwColor) = 0;
};
FOLIO_DECLARE_IID(IZKColorPicker, "{3C6F0E21-8B4D-4A57-9E13-D27A5B8C0F41}");

// Its entries are numbered from 0.
struct IZKWeightPicker : IZKControl {
    virtual HRESULT STDMETHODCALLTYPE GetSelectedIndex(INT* pnIndex) = 0;
    // Selects the entry; raises no event. E_INVALIDARG outside the entries.
    virtual HRESULT STDMETHODCALLTYPE SetSelectedIndex(INT nIndex) = 0;
};
FOLIO_DECLARE_IID(IZKWeightPicker, "{3C6F0E21-8B4D-4A57-9E13-D27A5B8C0F42}");

// Items are texts numbered from 0; -1 is no selection.
struct IZKListBox : IZKControl {
    // Appends an item; its index in *pnIndex (may be null).
    virtual HRESULT STDMETHODCALLTYPE AddItem(LPCWSTR pszText, INT* pnIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetItemCount(DWORD* pdwCount) = 0;
    // A new BSTR of the item's text; E_INVALIDARG outside the items.
    virtual HRESULT STDMETHODCALLTYPE GetItemText(INT nIndex, BSTR* pbsText) = 0;
    // Selects the item (-1: none) and raises 384; E_INVALIDARG outside the items.
    virtual HRESULT STDMETHODCALLTYPE SelectItem(INT nIndex) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSelectedIndex(INT* pnIndex) = 0;
    // The font the items are drawn in: face, size in points, weight.
    virtual HRESULT STDMETHODCALLTYPE SetItemFont(LPCWSTR pszFace, float fSize, INT nWeight) = 0;
};
FOLIO_DECLARE_IID(IZKListBox, "{3C6F0E21-8B4D-4A57-9E13-D27A5B8C0F43}");

// A context menu made from a layout root; it stays hidden until shown.
struct IZKMenu : IZKControl {
    // The menu's own option word (the framework's meaning).
    virtual HRESULT STDMETHODCALLTYPE SetOption(DWORD dwOption) = 0;
    // Enables or disables the item of that name; E_FAIL when there is none.
    virtual HRESULT STDMETHODCALLTYPE EnableItem(LPCWSTR pszName, BOOL bEnable) = 0;
    // Opens the menu with its top-left corner at the point (window coordinates).
    virtual HRESULT STDMETHODCALLTYPE ShowAt(LONG x, LONG y) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsShown(BOOL* pbShown) = 0;
};
FOLIO_DECLARE_IID(IZKMenu, "{3C6F0E21-8B4D-4A57-9E13-D27A5B8C0F44}");
