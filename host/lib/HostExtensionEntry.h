// One registration of an extension point, as handed out in a point's listing.
#pragma once

#include "hearth/JMCore.h"

namespace host {

class CHostExtensionEntry : public com::CComObjectRootEx, public IJMExtensionEntry {
public:
    CHostExtensionEntry(IUnknown* listener, IJMData* match) : m_listener(listener), m_match(match) {}
    FOLIO_COM_MAP(CHostExtensionEntry, IJMExtensionEntry)

    HRESULT STDMETHODCALLTYPE GetListener(REFIID riid, void** out) override;
    // Asks the listener's IJMMethodInfo; a listener without it implements every method.
    BOOL STDMETHODCALLTYPE ImplementsMethod(LPCWSTR methodName) override;
    HRESULT STDMETHODCALLTYPE GetMatchData(IJMData** out) override;

private:
    CJMComPtr<IUnknown> m_listener;
    CJMComPtr<IJMData> m_match;
};

}  // namespace host
