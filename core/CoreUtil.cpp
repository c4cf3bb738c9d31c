/*
 * Fetches the host's plug-in core afresh for each operation and holds it in a smart pointer just
 * for that call. A listing goes from the core to an extension point and then to its entries; a
 * broadcast narrows those to listeners of the method named in its call text.
 */
#include "core/CoreUtil.h"

#include "ReportExt.h"
#include "calyx/PluginCore.h"

namespace {

CJMComPtr<IJMCore> PluginCore() {
    CJMComPtr<IJMCore> spCore;
    AVCommon::API::GetPluginCore(&spCore);
    return spCore;
}

}  // namespace

namespace Util::Core {

BOOL GetService(REFGUID id, void** out) {
    CJMComPtr<IJMCore> spCore = PluginCore();
    if (!spCore) return FALSE;
    return SUCCEEDED(spCore->GetService(id, out)) ? TRUE : FALSE;
}

std::vector<CJMComPtr<IJMExtensionEntry>> GetExtensionEntries(REFIID point) {
    std::vector<CJMComPtr<IJMExtensionEntry>> entries;
    CJMComPtr<IUnknown> spUnknown;
    if (!CoreGetExtensionPoint(point, &spUnknown) || !spUnknown) return entries;
    CJMComPtr<IJMExtensionPoint> spPoint = com::QueryTo<IJMExtensionPoint>(spUnknown.p());
    if (!spPoint) return entries;
    DWORD dwCount = 0;
    if (FAILED(spPoint->GetEntryCount(&dwCount))) return entries;
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMExtensionEntry> spEntry;
        // An entry that fails or comes back null is dropped, so the result can be shorter than
        // dwCount.
        if (SUCCEEDED(spPoint->GetEntry(i, &spEntry)) && spEntry) entries.push_back(spEntry);
    }
    return entries;
}

void MethodNameOfCall(LPCWSTR pszCallText, wchar_t (&szName)[kMethodNameChars]) {
    int n = 0;
    // Null text gives an empty name. At most 511 characters are copied, which leaves room for the
    // terminator.
    if (pszCallText != nullptr)
        for (; n < kMethodNameChars - 1 && pszCallText[n] != L'\0' && pszCallText[n] != L'('; ++n)
            szName[n] = pszCallText[n];
    szName[n] = L'\0';
}

// The macro turns the call into text, `OnReport(pszReportId)`, and cuts it to `OnReport` to select
// listeners.
void SendReport(LPCWSTR pszReportId) { FOLIO_BROADCAST(IReportExt, OnReport(pszReportId)); }

}  // namespace Util::Core

BOOL CoreGetExtensionPoint(REFIID point, IUnknown** out) {
    CJMComPtr<IJMCore> spCore = PluginCore();
    if (!spCore) return FALSE;
    return SUCCEEDED(spCore->GetExtensionPoint(point, out)) ? TRUE : FALSE;
}

BOOL GetTwinAccountService(CJMComPtr<ITwinAccountService>& spService) {
    return Util::Core::GetService(com::IidOf<ITwinAccountService>(), spService.ppv());
}
