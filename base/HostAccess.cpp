#include "base/HostAccess.h"

#include "calyx/PluginCore.h"
#include "keelson/CSCMgr.h"

HRESULT GetCSCConfigData(DWORD& dwConfigId, IJMData** ppData) {
    CJMComPtr<CSCMgr> spMgr;
    if (!Util::Core::GetService(&spMgr) || !spMgr) return E_FAIL;
    return spMgr->GetCurrentConfigData(&dwConfigId, ppData);
}

CJMComPtr<IZKElement> FindAncestorSidebarCtrl(IZKElement* pElement) {
    if (pElement == nullptr) return nullptr;
    CJMComPtr<IZKElement> spAt;
    pElement->GetParent(&spAt);
    while (spAt) {
        CJMComPtr<IYKSidebarCtrl> spSidebar = com::QueryTo<IYKSidebarCtrl>(spAt.p());
        if (spSidebar) return CJMComPtr<IZKElement>(spSidebar.p());
        CJMComPtr<IZKElement> spParent;
        spAt->GetParent(&spParent);
        spAt = spParent;
    }
    return nullptr;
}

BOOL UnregisterExtensionByKey(REFIID point, REFGUID key) {
    CJMComPtr<IJMCore> spCore;
    AVCommon::API::GetPluginCore(&spCore);
    if (!spCore) return FALSE;
    return SUCCEEDED(spCore->UnregisterExtensionByKey(point, key)) ? TRUE : FALSE;
}
