// Access to the host's plug-in core: one wrapper per core operation, typed getters of host
// services, extension listing and the broadcast by method name.
//
// Every wrapper obtains the core, calls one operation, releases the core and returns TRUE
// exactly when the core was there and the operation succeeded; without a core it returns
// FALSE and leaves the out pointer as the caller preset it. No wrapper logs.
#pragma once

#include <vector>

#include "FolioWide.h"
#include "com/ComPtr.h"
#include "hearth/JMCore.h"
#include "keelson/TwinAccountService.h"

namespace Util::Core {

BOOL GetService(REFGUID id, void** out);

// Decides which extension entries a listing leaves out.
class CExtensionFilter {
public:
    virtual BOOL IsExcluded(IJMExtensionEntry* pEntry) = 0;

protected:
    ~CExtensionFilter() = default;
};

// The entries of the extension point of `point`, in the host's order; empty without a core
// or a point.
std::vector<CJMComPtr<IJMExtensionEntry>> GetExtensionEntries(REFIID point);

// The listeners of extension point I, in the host's order: an entry is skipped when a method
// name is given and it does not implement that method, or when the filter excludes it; an
// entry that gives no listener of I is left out.
template <class I>
std::vector<CJMComPtr<I>> GetExtensions(CExtensionFilter* pFilter, LPCWSTR pszMethod) {
    std::vector<CJMComPtr<I>> listeners;
    for (const CJMComPtr<IJMExtensionEntry>& spEntry : GetExtensionEntries(com::IidOf<I>())) {
        if (pszMethod != nullptr && !spEntry->ImplementsMethod(pszMethod)) continue;
        if (pFilter != nullptr && pFilter->IsExcluded(spEntry)) continue;
        CJMComPtr<I> spListener;
        if (SUCCEEDED(spEntry->GetListener(com::IidOf<I>(), spListener.ppv())) && spListener)
            listeners.push_back(spListener);
    }
    return listeners;
}

// Every method name is shorter than this.
constexpr int kMethodNameChars = 512;

// The method name of a call text: what stands before its first "(" (all of it when there is
// none), cut to fit the buffer.
void MethodNameOfCall(LPCWSTR pszCallText, wchar_t (&szName)[kMethodNameChars]);

}  // namespace Util::Core

BOOL CoreGetExtensionPoint(REFIID point, IUnknown** out);

// Typed getters of host services (each service is reached by the id of its interface).
BOOL GetTwinAccountService(CJMComPtr<ITwinAccountService>& spService);

// Raises `call`, written as a method call on an I (`OnReport(L"0X8006926")`), on every
// listener of extension point I that implements the method, in the host's order; results
// are not read.
#define FOLIO_BROADCAST(I, call)                                                                       \
    do {                                                                                               \
        wchar_t folioMethodName_[::Util::Core::kMethodNameChars];                                      \
        ::Util::Core::MethodNameOfCall(FOLIO_WIDE(#call), folioMethodName_);                           \
        for (const CJMComPtr<I>& folioListener_ : ::Util::Core::GetExtensions<I>(nullptr, folioMethodName_)) \
            folioListener_->call;                                                                      \
    } while (0)

namespace Util::Core {

// Sends the usage report `pszReportId` (its hexadecimal id text) to every report listener.
void SendReport(LPCWSTR pszReportId);

}  // namespace Util::Core
