// The host's tab button object: a button of a tab control whose tabs are the items offered at
// an extension point (each item's control becomes a tab's page when the host shows the item).
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

// Created through the plug-in core with its own id as class and interface.
struct IZKTabButtonObject : IUnknown {
    // The extension point whose items the button's tabs show.
    virtual HRESULT STDMETHODCALLTYPE SetItemPoint(REFGUID guidPoint) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetButtonName(LPCWSTR pszName) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOption(DWORD dwOption) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetButtonData(IJMData* pData) = 0;
    // Builds the button as an item of the tab control.
    virtual HRESULT STDMETHODCALLTYPE CreateIn(IZKElement* pTabCtrl) = 0;
    // The button element once created.
    virtual HRESULT STDMETHODCALLTYPE GetButton(IZKElement** ppButton) = 0;
};
FOLIO_DECLARE_IID(IZKTabButtonObject, "{87ADED84-B0AF-4CDB-828C-D6ABB4A1A31C}");
