#include "base/HostAccess.h"

#include "ConfMemberList.h"
#include "calyx/PluginCore.h"
#include "keelson/CSCMgr.h"

HRESULT GetCSCConfigData(DWORD& dwConfigId, IJMData** ppData) {
    CJMComPtr<CSCMgr> spMgr;
    if (!Util::Core::GetService(&spMgr) || !spMgr) return E_FAIL;
    return spMgr->GetCurrentConfigData(&dwConfigId, ppData);
}

CJMComPtr<IZKElement> FindAncestorSidebarCtrl(IZKElement* pElement) {
    CJMComPtr<IYKSidebarCtrl> spSidebar = FindAncestorAnswering<IYKSidebarCtrl>(pElement);
    return spSidebar ? CJMComPtr<IZKElement>(spSidebar.p()) : nullptr;
}

BOOL FindAncestorAnswering(IZKElement* pElement, REFIID riid, void** ppv) {
    if (pElement == nullptr || ppv == nullptr) return FALSE;
    *ppv = nullptr;
    CJMComPtr<IZKElement> spAt;
    pElement->GetParent(&spAt);
    while (spAt) {
        if (SUCCEEDED(spAt->QueryInterface(riid, ppv)) && *ppv != nullptr) return TRUE;
        *ppv = nullptr;
        CJMComPtr<IZKElement> spParent;
        spAt->GetParent(&spParent);
        spAt = spParent;
    }
    return FALSE;
}

BOOL CreateWindowObject(REFCLSID clsid, REFIID riid, void** ppv) {
    if (ppv == nullptr) return FALSE;
    *ppv = nullptr;
    if (Folio::WindowObjectCreator pfn = Folio::GetWindowObjectCreator()) {
        if (SUCCEEDED(pfn(clsid, riid, ppv)) && *ppv != nullptr) return TRUE;
        *ppv = nullptr;
        return FALSE;
    }
    return Util::Core::CreateObject(clsid, riid, ppv) && *ppv != nullptr ? TRUE : FALSE;
}

BOOL UnregisterExtensionByKey(REFIID point, REFGUID key) {
    CJMComPtr<IJMCore> spCore;
    AVCommon::API::GetPluginCore(&spCore);
    if (!spCore) return FALSE;
    return SUCCEEDED(spCore->UnregisterExtensionByKey(point, key)) ? TRUE : FALSE;
}
