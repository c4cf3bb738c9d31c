// New host objects made through the plug-in core with these ids as class and interface id: a
// popup menu (zk/PopupMenu.h) and an image object (its pixels: zk/ImageObjSim.h). A menu item's
// user data is its property bag; the chosen item raises ZKEvent_MenuItem with {"name" the item's
// name, "frame" the item}.
#pragma once

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "win/WinTypes.h"
#include "zk/ZKElement.h"

struct PopupMenu : IUnknown {
    // A new item (a button of the framework) with a reference, not in the menu yet.
    virtual HRESULT STDMETHODCALLTYPE CreateItem(IZKElement** ppItem) = 0;
    // Appends an item made by this menu; E_INVALIDARG for another element or one appended already.
    virtual HRESULT STDMETHODCALLTYPE AppendItem(IZKElement* pItem) = 0;
    // Opens the menu at the point (screen coordinates), in the direction; the user's choice
    // raises ZKEvent_MenuItem on the item, then the menu closes. S_FALSE when it is open already.
    virtual HRESULT STDMETHODCALLTYPE TrackPopupMenu(LONG x, LONG y, INT nDirection) = 0;
    // Closes an open menu; S_FALSE when it is not open.
    virtual HRESULT STDMETHODCALLTYPE CloseMenu() = 0;
    // Readies the menu (the conference passes no parent and no bag).
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
    // How many items the menu holds.
    virtual HRESULT STDMETHODCALLTYPE GetItemCount(DWORD* pdwCount) = 0;
    // Drops a menu that is not shown, with its items; S_FALSE for an open menu.
    virtual HRESULT STDMETHODCALLTYPE Discard() = 0;
};
FOLIO_DECLARE_IID(PopupMenu, "{99191728-BEDC-4D94-ADB2-B530E6CA691B}");

// A picture the framework can show.
struct ImageObj : IUnknown {
    // Loads the picture from the bytes of an image file (JPEG or PNG), replacing what it held.
    // E_INVALIDARG without bytes; E_FAIL, holding nothing, for bytes that are no picture.
    virtual HRESULT STDMETHODCALLTYPE LoadFromBuffer(IJMBuffer* pBuffer) = 0;
    // The picture's size in pixels; E_FAIL while it holds none.
    virtual HRESULT STDMETHODCALLTYPE GetSize(SIZE* pSize) = 0;
    // Loads the picture from an image file (a host path); E_INVALIDARG for no path, E_FAIL,
    // holding nothing, for a file that cannot be read or holds no picture. The path is kept.
    virtual HRESULT STDMETHODCALLTYPE LoadFromFile(LPCWSTR pszPath) = 0;
    // The path of the last file load (empty when none), as a new BSTR.
    virtual HRESULT STDMETHODCALLTYPE GetFilePath(BSTR* pbsPath) = 0;
};
FOLIO_DECLARE_IID(ImageObj, "{40C0A0B4-33E3-4091-AE36-918F9C09E350}");

// The host's image decoder: the format of an image file by its first bytes and its size in
// pixels from its header (a host path). FALSE when the file cannot be read; a file of another
// format answers kImageFormatUnknown and 0 x 0.
constexpr DWORD kImageFormatUnknown = 0;
constexpr DWORD kImageFormatGif = 2;
constexpr DWORD kImageFormatJpeg = 3;
constexpr DWORD kImageFormatPng = 4;
FOLIO_EXPORT BOOL ReadImageFileInfo(LPCWSTR pszPath, DWORD* pdwFormat, DWORD* pdwWidth, DWORD* pdwHeight);
