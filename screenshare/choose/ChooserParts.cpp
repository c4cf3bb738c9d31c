/*
 * Gives the choosers small helpers for finding and enabling parts, making thumbnails, mapping an
 * element back to its thumbnail, and firing events. None keeps state; a missing part, thumbnail or
 * event list yields null or is passed over.
 */
#include "screenshare/choose/ChooserParts.h"

#include "ZKElementHelper.h"
#include "base/CoreUtil.h"
#include "zk/ZKXtml.h"

namespace ChooserParts {

CJMComPtr<IZKElement> Find(IZKElement* pParent, LPCWSTR pszName) {
    CJMComPtr<IZKElement> spElement;
    if (pParent != nullptr) GetElementByName<IZKElement>(pParent, pszName, &spElement);
    return spElement;
}

void Enable(IZKElement* pParent, LPCWSTR pszName, BOOL bEnable) {
    if (CJMComPtr<IZKElement> spElement = Find(pParent, pszName)) spElement->SetEnabled(bEnable);
}

CJMComPtr<ICFWindowThumbnail> NewThumbnail(IZKElement* pList) {
    CJMComPtr<ICFWindowThumbnail> spThumb;
    const GUID& id = com::IidOf<ICFWindowThumbnail>();
    if (!Util::Core::CreateObject(id, id, spThumb.ppv()) || !spThumb) return nullptr;
    CJMComPtr<IZKCreatable> spCreatable = com::QueryTo<IZKCreatable>(spThumb.p());
    // The element has to be created under the list before it can be hidden; on failure the smart
    // pointers release the half-made object.
    if (!spCreatable || FAILED(spCreatable->CreateUnder(pList))) return nullptr;
    spThumb->SetHidden(TRUE);
    return spThumb;
}

CJMComPtr<ICFWindowThumbnail> ThumbnailOf(const std::vector<CJMComPtr<ICFWindowThumbnail>>& thumbnails,
                                          IZKElement* pElement) {
    // Both sides are queried for the same interface before comparing, because pointers to
    // different interfaces of one object can differ.
    const CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(pElement);
    for (const CJMComPtr<ICFWindowThumbnail>& spThumb : thumbnails)
        if (com::QueryTo<IZKElement>(spThumb.p()).p() == spElement.p()) return spThumb;
    return nullptr;
}

void Fire(CShareScreenSinkMgr* pSinkMgr, LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) {
    if (pSinkMgr != nullptr) pSinkMgr->Fire_OnShareScreenEvent(nEvent, wParam, lParam);
}

}  // namespace ChooserParts
