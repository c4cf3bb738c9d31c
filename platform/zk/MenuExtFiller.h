// The host's menu extension filler (its id as class and interface id): it asks the item
// listeners of an extension point for items and adds them to a popup menu.
#pragma once

#include "hearth/JMData.h"
#include "zk/HostObjects.h"

struct IJMMenuExtFiller : IUnknown {
    // The extension point whose listeners offer the items.
    virtual HRESULT STDMETHODCALLTYPE SetExtPointId(REFGUID guidPoint) = 0;
    // The bag the listeners are given (what the menu is for).
    virtual HRESULT STDMETHODCALLTYPE SetData(IJMData* pData) = 0;
    // Adds the offered items to the menu (the flag is the host's; 0 here).
    virtual HRESULT STDMETHODCALLTYPE FillMenu(PopupMenu* pMenu, DWORD dwFlag) = 0;
};
FOLIO_DECLARE_IID(IJMMenuExtFiller, "{A9DB1DFD-1075-40EA-8368-1B3BA7C4C384}");
FOLIO_DEFINE_GUID(CLSID_MenuExtFiller, "{A9DB1DFD-1075-40EA-8368-1B3BA7C4C384}");
