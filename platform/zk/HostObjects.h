// New host objects made through the plug-in core with these ids as class and interface id: a
// popup menu (zk/PopupMenu.h) and an image object (its pixels: zk/ImageObjSim.h). A menu item's
// user data is its property bag; the chosen item raises ZKEvent_MenuItem with {"name" the item's
// name, "frame" the item}.
#pragma once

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
};
FOLIO_DECLARE_IID(PopupMenu, "{99191728-BEDC-4D94-ADB2-B530E6CA691B}");

// A picture the framework can show.
struct ImageObj : IUnknown {
    // Loads the picture from the bytes of an image file (JPEG), replacing what it held.
    // E_INVALIDARG without bytes; E_FAIL, holding nothing, for bytes that are no picture.
    virtual HRESULT STDMETHODCALLTYPE LoadFromBuffer(IJMBuffer* pBuffer) = 0;
    // The picture's size in pixels; E_FAIL while it holds none.
    virtual HRESULT STDMETHODCALLTYPE GetSize(SIZE* pSize) = 0;
};
FOLIO_DECLARE_IID(ImageObj, "{40C0A0B4-33E3-4091-AE36-918F9C09E350}");
