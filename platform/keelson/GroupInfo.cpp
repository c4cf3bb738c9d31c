#include "keelson/GroupInfo.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "com/ComObject.h"
#include "keelson/GroupInfoSim.h"

namespace {

struct GroupWorld {
    std::mutex lock;
    std::map<DWORD, std::wstring> names;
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

namespace Util::Group {

CJMStringW GetGroupName(DWORD dwGroupUin, DWORD) {
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = World().names.find(dwGroupUin);
    return it != World().names.end() ? CJMStringW(it->second.c_str()) : CJMStringW();
}

}  // namespace Util::Group

namespace keelson::sim {

void SetGroupName(DWORD dwGroupUin, const std::wstring& name) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (name.empty())
        World().names.erase(dwGroupUin);
    else
        World().names[dwGroupUin] = name;
}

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

void ResetGroupInfo() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().names.clear();
    World().banStamps.clear();
    World().allBanning.clear();
}

}  // namespace keelson::sim
