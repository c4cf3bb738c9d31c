/*
 * Serves a fixed list of entries by index, so registrations made later do not shift a caller's
 * loop.
 */
#include "HostExtensionPoint.h"

namespace host {

HRESULT STDMETHODCALLTYPE CHostExtensionPoint::GetEntryCount(DWORD* out) {
    if (out == nullptr) return E_POINTER;
    *out = static_cast<DWORD>(m_entries.size());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHostExtensionPoint::GetEntry(DWORD index, IJMExtensionEntry** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // Also refuses index 0 of an empty list.
    if (index >= m_entries.size()) return E_INVALIDARG;
    return m_entries[index].CopyTo(out);
}

}  // namespace host
