#include "base/ZKHelpers.h"

#include "base/CoreUtil.h"
#include "zk/ToolbarObjects.h"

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

CJMComPtr<IUnknown> CreateFontObject() {
    CJMComPtr<IUnknown> spFont;
    if (!Util::Core::CreateObject(com::IidOf<IZKFontDesc>(), com::IidOf<IUnknown>(), spFont.ppv())) return nullptr;
    return spFont;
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
