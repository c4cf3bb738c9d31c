#include "base/ZKHelpers.h"

#include "JMPptViewCtrl.h"
#include "ZKElementHelper.h"
#include "base/CoreUtil.h"
#include "calyx/PluginCore.h"
#include "hearth/DataUtil.h"
#include "zk/ZKXtml.h"

void SetElementDWordProp(IZKElement* pElement, LPCSTR pszKey, DWORD dwValue) {
    if (pElement == nullptr) return;
    CJMComPtr<IJMData> spBag;
    pElement->GetPropertyBag(&spBag);
    if (!spBag) spBag = Util::Data::NewData();
    if (!spBag) return;
    spBag->SetDWord(pszKey, dwValue);
    pElement->SetPropertyBag(spBag);
}

void GetElementDWordProp(IZKElement* pElement, LPCSTR pszKey, DWORD* pdwValue) {
    if (pElement == nullptr || pdwValue == nullptr) return;
    CJMComPtr<IJMData> spBag;
    if (FAILED(pElement->GetPropertyBag(&spBag)) || !spBag) return;
    spBag->GetDWord(pszKey, pdwValue);
}

HRESULT CreateZKElementByXtml(LPCWSTR pszLayout, IZKElement** ppElement, IZKElement* pParent, IJMCore* pCore,
                              INT nFlag) {
    CJMComPtr<IJMCore> spCore(pCore);
    if (!spCore) AVCommon::API::GetPluginCore(&spCore);
    return Util::ZK::RawCreateZKElementByXtml(pszLayout, ppElement, pParent, spCore, nFlag);
}

HRESULT FillElementByXtml(LPCWSTR pszLayout, IZKElement* pExisting, IZKElement* pParent, IJMCore* pCore) {
    if (pExisting == nullptr) return E_POINTER;
    IZKElement* pElement = pExisting;
    return CreateZKElementByXtml(pszLayout, &pElement, pParent, pCore, 0);
}

BOOL FindChildMemberList(IZKElement* pParent, LPCWSTR pszName, IZKMemberListCtrl** ppList) {
    if (ppList == nullptr) return FALSE;
    *ppList = nullptr;
    return GetElementByName<IZKMemberListCtrl>(pParent, pszName, ppList);
}

namespace {

// Through the host core with `id` as class and interface id.
template <class I>
BOOL CreateThroughCore(REFGUID id, I** ppOut) {
    if (ppOut == nullptr) return FALSE;
    *ppOut = nullptr;
    return Util::Core::CreateObject(id, id, reinterpret_cast<void**>(ppOut)) && *ppOut != nullptr ? TRUE : FALSE;
}

}  // namespace

BOOL CreateExtSourceObject(IUnknown** ppSource) { return CreateThroughCore(CLSID_ExtSourceObject, ppSource); }

BOOL CreateFontObject(IUnknown** ppFont) { return CreateThroughCore(CLSID_FontObject, ppFont); }

BOOL CreatePptViewCtrl(IJMPptViewCtrl** ppView) {
    return CreateThroughCore(com::IidOf<IJMPptViewCtrl>(), ppView);
}

CJMComPtr<IUnknown> QueryExtTabCtrl(IZKElement* pElement) {
    CJMComPtr<IUnknown> spTab;
    if (pElement != nullptr) pElement->QueryInterface(IID_ExtTabCtrl, spTab.ppv());
    return spTab;
}

BOOL FindChildFrameElement(IZKElement* pParent, LPCWSTR pszName, IUnknown** ppOut) {
    if (pParent == nullptr || pszName == nullptr || ppOut == nullptr) return FALSE;
    CJMComPtr<IZKElement> spElement;
    if (FAILED(pParent->GetElementByName(pszName, &spElement)) || !spElement) return FALSE;
    return SUCCEEDED(spElement->QueryInterface(IID_ChildFrameElement, reinterpret_cast<void**>(ppOut))) &&
                   *ppOut != nullptr
               ? TRUE
               : FALSE;
}

BOOL CreateStandardWinObject(TopWindow** ppWin) {
    if (ppWin == nullptr) return FALSE;
    *ppWin = nullptr;
    return SUCCEEDED(Util::ZK::CreateObject(Util::ZK::CLSID_ZKStandardWin, Util::ZK::CLSID_ZKStandardWin,
                                            reinterpret_cast<void**>(ppWin))) &&
                   *ppWin != nullptr
               ? TRUE
               : FALSE;
}

BOOL CreateBkgDraw(IZKBkgDraw** ppDraw) {
    if (ppDraw == nullptr) return FALSE;
    *ppDraw = nullptr;
    return SUCCEEDED(Util::ZK::CreateObject(com::IidOf<IZKBkgDraw>(), com::IidOf<IZKBkgDraw>(),
                                            reinterpret_cast<void**>(ppDraw))) &&
                   *ppDraw != nullptr
               ? TRUE
               : FALSE;
}

CJMComPtr<IJMData> NewItemTitleProperties(LPCWSTR pszText, BOOL bShowCloseButton) {
    CJMComPtr<IJMData> spProperties = Util::Data::NewData();
    if (!spProperties) return nullptr;
    spProperties->SetString("text", pszText != nullptr ? pszText : L"");
    spProperties->SetBool("bShowCloseButton", bShowCloseButton);
    return spProperties;
}

namespace Util::ZK {

BOOL IsValidZKElement(IZKElement* pElement) {
    BOOL bDestroyed = TRUE;
    return pElement != nullptr && SUCCEEDED(pElement->IsDestroyed(&bDestroyed)) && !bDestroyed ? TRUE : FALSE;
}

}  // namespace Util::ZK
