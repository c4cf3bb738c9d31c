// The listing of an extension point: a snapshot of its entries, in registration order.
#pragma once

#include <vector>

#include "hearth/JMCore.h"

namespace host {

class CHostExtensionPoint : public com::CComObjectRootEx, public IJMExtensionPoint {
public:
    explicit CHostExtensionPoint(std::vector<CJMComPtr<IJMExtensionEntry>> entries)
        : m_entries(std::move(entries)) {}
    FOLIO_COM_MAP(CHostExtensionPoint, IJMExtensionPoint)

    HRESULT STDMETHODCALLTYPE GetEntryCount(DWORD* out) override;
    // The entry at `index` with a new reference; E_INVALIDARG past the end.
    HRESULT STDMETHODCALLTYPE GetEntry(DWORD index, IJMExtensionEntry** out) override;

private:
    std::vector<CJMComPtr<IJMExtensionEntry>> m_entries;
};

}  // namespace host
