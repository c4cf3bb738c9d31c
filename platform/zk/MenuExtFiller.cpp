#include "zk/MenuExtFiller.h"

#include <map>
#include <mutex>

#include "com/ComObject.h"
#include "com/ComTypes.h"
#include "zk/MenuExtFillerSim.h"

namespace {

struct FillerWorld {
    std::mutex mu;
    std::map<GUID, std::vector<std::wstring>> items;
    std::vector<std::string> calls;
};

FillerWorld& World() {
    static auto* world = new FillerWorld;
    return *world;
}

void Record(std::string call) {
    std::lock_guard<std::mutex> guard(World().mu);
    World().calls.push_back(std::move(call));
}

class CMenuExtFiller : public com::CComObjectRootEx, public IJMMenuExtFiller {
public:
    FOLIO_COM_MAP(CMenuExtFiller, IJMMenuExtFiller)
    HRESULT STDMETHODCALLTYPE SetExtPointId(REFGUID guidPoint) override {
        m_guidPoint = guidPoint;
        Record("point " + com::FormatGuidA(guidPoint));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetData(IJMData* pData) override {
        DWORD dwGroupUin = 0;
        CJMComPtr<IUnknown> spFrame;
        if (pData != nullptr) {
            pData->GetDWord("dwGroupUin", &dwGroupUin);
            pData->GetPtr("ptrMemMenuHostFrame", &spFrame);
        }
        Record("data dwGroupUin=" + std::to_string(dwGroupUin) + " frame=" +
               std::to_string(com::QueryTo<IZKFrame>(spFrame.p()) ? 1 : 0));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FillMenu(PopupMenu* pMenu, DWORD dwFlag) override {
        if (pMenu == nullptr) return E_INVALIDARG;
        std::vector<std::wstring> names;
        {
            std::lock_guard<std::mutex> guard(World().mu);
            auto it = World().items.find(m_guidPoint);
            if (it != World().items.end()) names = it->second;
        }
        for (const std::wstring& name : names) {
            CJMComPtr<IZKElement> spItem;
            if (FAILED(pMenu->CreateItem(&spItem)) || !spItem) continue;
            spItem->SetName(name.c_str());
            spItem->SetText(name.c_str());
            pMenu->AppendItem(spItem);
        }
        Record("fill " + std::to_string(dwFlag) + " -> " + std::to_string(names.size()) + " items");
        return S_OK;
    }

private:
    GUID m_guidPoint = GUID_NULL;
};

}  // namespace

namespace zk::sim {

HRESULT CreateMenuExtFiller(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    CJMComPtr<com::CComObjectNoLock<CMenuExtFiller>> spFiller;
    const HRESULT hr = com::MakeObject(spFiller);
    if (FAILED(hr)) return hr;
    return spFiller->QueryInterface(riid, ppv);
}

void SetMenuExtItems(REFGUID guidPoint, const std::vector<std::wstring>& names) {
    std::lock_guard<std::mutex> guard(World().mu);
    World().items[guidPoint] = names;
}

std::vector<std::string> MenuExtFillerCalls() {
    std::lock_guard<std::mutex> guard(World().mu);
    return World().calls;
}

void ResetMenuExtFillers() {
    std::lock_guard<std::mutex> guard(World().mu);
    World().items.clear();
    World().calls.clear();
}

}  // namespace zk::sim
