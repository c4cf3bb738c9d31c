#include "screenshare/CaptureUtil.h"

#include "ZKElementHelper.h"

BOOL FindChildMemberList(IZKElement* pParent, LPCWSTR pszName, IZKMemberListCtrl** ppList) {
    if (ppList == nullptr) return FALSE;
    *ppList = nullptr;
    return GetElementByName<IZKMemberListCtrl>(pParent, pszName, ppList);
}
