// The host's connection to its servers, told to every listener registered at this extension
// point.
#pragma once

#include "com/Unknown.h"

struct IJMIMConnectionEventExt : IUnknown {
    // The connection is up (at login, or again after it broke).
    virtual HRESULT STDMETHODCALLTYPE OnConnectionEstablished() = 0;
    // The connection broke.
    virtual HRESULT STDMETHODCALLTYPE OnConnectionBroken() = 0;
    // The host has given the connection up (logged out).
    virtual HRESULT STDMETHODCALLTYPE OnConnectionClosed() = 0;
};
FOLIO_DECLARE_IID(IJMIMConnectionEventExt, "{DC652929-20C0-4AC8-B8C7-2C1689DB2CF6}");
