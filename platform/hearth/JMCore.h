// The host's plug-in core and the component contract.
#pragma once

#include "com/ComObject.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

// One registered listener of an extension point.
struct IJMExtensionEntry : IUnknown {
    // The listener as interface riid, with a new reference.
    virtual HRESULT STDMETHODCALLTYPE GetListener(REFIID riid, void** out) = 0;
    // TRUE when the listener handles the named method (for a listener adapter: the callback is bound).
    virtual BOOL STDMETHODCALLTYPE ImplementsMethod(LPCWSTR methodName) = 0;
    // The match data given at registration, or S_FALSE and null when none was given.
    virtual HRESULT STDMETHODCALLTYPE GetMatchData(IJMData** out) = 0;
};
FOLIO_DECLARE_IID(IJMExtensionEntry, "{B1D4C2A0-7E35-4F61-9A0B-3C5D6E7F8001}");

// The entries of one extension point, in registration order.
struct IJMExtensionPoint : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetEntryCount(DWORD* out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEntry(DWORD index, IJMExtensionEntry** out) = 0;
};
FOLIO_DECLARE_IID(IJMExtensionPoint, "{B1D4C2A0-7E35-4F61-9A0B-3C5D6E7F8002}");

// Answered by listeners that can tell which of their methods are bound (listener adapters).
struct IJMMethodInfo : IUnknown {
    virtual BOOL STDMETHODCALLTYPE IsMethodBound(LPCWSTR methodName) = 0;
};
FOLIO_DECLARE_IID(IJMMethodInfo, "{B1D4C2A0-7E35-4F61-9A0B-3C5D6E7F8003}");

struct IJMCore : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateObject(REFCLSID clsid, REFIID riid, void** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetService(REFGUID id, void** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryComponent(REFGUID id, void** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetExtensionPoint(REFIID point, IUnknown** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE RegisterExtension(REFIID point, REFGUID key, IJMData* match,
                                                        IUnknown* listener) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnregisterExtensionByKey(REFIID point, REFGUID key) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnregisterExtension(REFIID point, IUnknown* listener) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateExtensionItem(REFIID point, REFGUID item, BSTR target,
                                                          IJMData* data) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPluginName(BSTR* out) = 0;
};
FOLIO_DECLARE_IID(IJMCore, "{B1D4C2A0-7E35-4F61-9A0B-3C5D6E7F8000}");

// Started and stopped by the host for every object it creates itself.
struct IJMComponent : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE Initialize() = 0;
    virtual HRESULT STDMETHODCALLTYPE Uninitialize() = 0;
};
FOLIO_DECLARE_IID(IJMComponent, "{5D206F0D-9BFE-4691-B1CE-1C7659BCAC0D}");

struct IJMExtensionProvider : IJMComponent {
    // The listener for `point` with a new reference; E_NOINTERFACE for a point not answered.
    // `key` and `param` are read by no provider.
    virtual HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param,
                                                   IUnknown** out) = 0;
};
FOLIO_DECLARE_IID(IJMExtensionProvider, "{E094494E-D336-492A-8037-F9581A01EC78}");
