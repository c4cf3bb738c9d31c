// The host's contact chooser (the select-contact panel): a host object made by its class id,
// told its sink, a flag and then shown with its options. The sink hears of the chooser's frame
// once it is built and of the user's confirmed selection: one field per chosen entry, named
// after it (an account, or a number followed by "_d"), holding the accounts it stands for.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

struct ISelectContactPanelSink : IUnknown {
    // The chooser's frame; its destruction (event 4098) is the chooser's close.
    virtual HRESULT STDMETHODCALLTYPE OnInitFrame(IZKElement* pFrame) = 0;
    // The user confirmed the chooser with this selection.
    virtual HRESULT STDMETHODCALLTYPE OnSetData(IJMData* pSelection) = 0;
};
FOLIO_DECLARE_IID(ISelectContactPanelSink, "{D0E6A1F2-7B3C-4C58-9E21-6A4F0B8D2C17}");

struct ISelectContactPanel : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetSink(ISelectContactPanelSink* pSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFlag(BOOL bFlag) = 0;
    // Shows the chooser over pParent (may be null) in a show mode with the options.
    virtual HRESULT STDMETHODCALLTYPE ShowSelectContactFrame(IUnknown* pParent, INT nMode, IJMData* pOptions,
                                                             INT nArg) = 0;
};
FOLIO_DECLARE_IID(ISelectContactPanel, "{5E2C7A90-1D64-4B3F-8A05-C93E71B2D468}");

FOLIO_DEFINE_GUID(CLSID_SelectContactPanel, "{93A27090-C37A-4DDF-8B5D-436F470814FE}");
