#include "base/NewRegistryData.h"

#include "calyx/PluginCore.h"
#include "com/ComPtr.h"
#include "keelson/NewRegistry.h"

namespace {

CJMComPtr<IJMCore> PluginCore() {
    CJMComPtr<IJMCore> spCore;
    AVCommon::API::GetPluginCore(&spCore);
    return spCore;
}

}  // namespace

BOOL GetNewRegistryData(LPCWSTR pszName, DWORD dwType, IJMData** ppData) {
    CJMComPtr<IJMCore> spCore = PluginCore();
    if (!spCore) return FALSE;
    return NewRegistry::GetRegistryData(spCore, pszName, dwType, ppData);
}

BOOL SetNewRegistryData(LPCWSTR pszName, DWORD dwType, IJMData* pData) {
    CJMComPtr<IJMCore> spCore = PluginCore();
    if (!spCore) return FALSE;
    return NewRegistry::SetRegistryData(spCore, pszName, dwType, pData);
}
