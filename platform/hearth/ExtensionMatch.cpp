#include "hearth/ExtensionMatch.h"

#include "hearth/DataUtil.h"

namespace Util::Extension {

HRESULT CreateTypedExtensionAgentMatch(REFGUID guidType, IJMData** ppMatch) {
    if (ppMatch == nullptr) return E_POINTER;
    *ppMatch = nullptr;
    CJMComPtr<IJMData> spMatch = Util::Data::NewData();
    if (!spMatch) return E_OUTOFMEMORY;
    spMatch->SetGUID("guidType", guidType);
    *ppMatch = spMatch.Detach();
    return S_OK;
}

BOOL IsTypedMatchPassed(IJMData* pListenerMatch, IJMData* pMatch) {
    GUID guidListener = GUID_NULL, guidWanted = GUID_NULL;
    if (pListenerMatch == nullptr || FAILED(pListenerMatch->GetGUID("guidType", &guidListener))) return TRUE;
    if (pMatch == nullptr || FAILED(pMatch->GetGUID("guidType", &guidWanted))) return FALSE;
    return guidListener == guidWanted ? TRUE : FALSE;
}

}  // namespace Util::Extension
