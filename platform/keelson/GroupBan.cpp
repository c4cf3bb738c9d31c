#include "keelson/GroupBan.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "com/ComObject.h"
#include "keelson/GroupBanSim.h"

namespace {

struct GroupWorld {
    std::mutex lock;
    std::map<std::pair<DWORD, DWORD>, DWORD> banStamps;
    std::set<DWORD> allBanning;
};

GroupWorld& World() {
    static auto* world = new GroupWorld;  // never destroyed: read until the process ends
    return *world;
}

class CGroupBanMgr : public com::CComObjectRootEx, public GroupBanMgr {
public:
    FOLIO_COM_MAP(CGroupBanMgr, GroupBanMgr)

    HRESULT STDMETHODCALLTYPE GetMemberBanTimeStamp(DWORD dwGroupUin, DWORD dwMemberUin,
                                                    DWORD* pdwTimeStamp) override {
        if (pdwTimeStamp == nullptr) return E_POINTER;
        std::lock_guard<std::mutex> guard(World().lock);
        auto it = World().banStamps.find({dwGroupUin, dwMemberUin});
        *pdwTimeStamp = it != World().banStamps.end() ? it->second : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAllBanning(DWORD dwGroupUin, BOOL* pbAllBanning) override {
        if (pbAllBanning == nullptr) return E_POINTER;
        std::lock_guard<std::mutex> guard(World().lock);
        *pbAllBanning = World().allBanning.count(dwGroupUin) != 0 ? TRUE : FALSE;
        return S_OK;
    }
};

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewGroupBanMgr() {
    CJMComPtr<com::CComObjectNoLock<CGroupBanMgr>> sp;
    if (FAILED(com::MakeObject(sp))) return nullptr;
    return CJMComPtr<IUnknown>(sp->GetUnknown());
}

void SetMemberBanTimeStamp(DWORD dwGroupUin, DWORD dwMemberUin, DWORD dwTimeStamp) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (dwTimeStamp == 0)
        World().banStamps.erase({dwGroupUin, dwMemberUin});
    else
        World().banStamps[{dwGroupUin, dwMemberUin}] = dwTimeStamp;
}

void SetGroupAllBanning(DWORD dwGroupUin, bool bAllBanning) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (bAllBanning)
        World().allBanning.insert(dwGroupUin);
    else
        World().allBanning.erase(dwGroupUin);
}

void ResetGroupBan() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().banStamps.clear();
    World().allBanning.clear();
}

}  // namespace keelson::sim
