/*
 * Pairs a listener with its optional match data and holds a reference to both, so they outlive
 * their registration for as long as the entry does.
 */
#include "HostExtensionEntry.h"

namespace host {

HRESULT STDMETHODCALLTYPE CHostExtensionEntry::GetListener(REFIID riid, void** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!m_listener) return E_UNEXPECTED;
    return m_listener->QueryInterface(riid, out);
}

BOOL STDMETHODCALLTYPE CHostExtensionEntry::ImplementsMethod(LPCWSTR methodName) {
    if (methodName == nullptr) return TRUE;
    auto info = com::QueryTo<IJMMethodInfo>(m_listener.p());
    if (!info) return TRUE;
    return info->IsMethodBound(methodName) ? TRUE : FALSE;
}

HRESULT STDMETHODCALLTYPE CHostExtensionEntry::GetMatchData(IJMData** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // S_FALSE is a success code, so callers must check the pointer as well.
    if (!m_match) return S_FALSE;
    return m_match.CopyTo(out);
}

}  // namespace host
