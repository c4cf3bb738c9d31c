#include "hearth/CoreDataSim.h"

#include "hearth/DataUtil.h"

namespace hearth::sim {

HRESULT CreateCoreData(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (!spData) return E_OUTOFMEMORY;
    if (riid == CLSID_HostCoreData) {
        *ppv = spData.Detach();
        return S_OK;
    }
    return spData->QueryInterface(riid, ppv);
}

}  // namespace hearth::sim
