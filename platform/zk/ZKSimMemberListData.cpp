#include "zk/ZKSimMemberListData.h"

#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "hearth/DataUtil.h"
#include "zk/MemberListDataSim.h"

namespace {

struct MemberWorld {
    std::mutex lock;
    std::map<std::pair<ULONGLONG, DWORD>, std::pair<std::wstring, std::wstring>> members;
    std::vector<zk::sim::MemberDataQuery> queries;
};

MemberWorld& World() {
    static auto* world = new MemberWorld;  // never destroyed: read until the process ends
    return *world;
}

}  // namespace

namespace zk {

HRESULT STDMETHODCALLTYPE CZKSimMemberListData::GetMemberData(DWORD dwSessionUin, tagZKMemberKey key,
                                                              IJMData** ppData) {
    if (ppData == nullptr) return E_POINTER;
    *ppData = nullptr;
    std::pair<std::wstring, std::wstring> found;
    {
        std::lock_guard<std::mutex> guard(World().lock);
        sim::MemberDataQuery query;
        query.dwSessionUin = dwSessionUin;
        std::memcpy(query.key.data(), &key, sizeof key);
        World().queries.push_back(query);
        auto it = World().members.find({key.u64Uin, key.dwKind});
        if (it == World().members.end()) return S_FALSE;
        found = it->second;
    }
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (!spData) return E_OUTOFMEMORY;
    spData->SetString("bsText", found.first.c_str());
    spData->SetString("bsHeadFile", found.second.c_str());
    *ppData = spData.Detach();
    return S_OK;
}

}  // namespace zk

namespace zk::sim {

void SetMemberData(ULONGLONG u64Uin, DWORD dwKind, const std::wstring& name, const std::wstring& head) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().members[{u64Uin, dwKind}] = {name, head};
}

std::vector<MemberDataQuery> MemberDataQueries() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().queries;
}

void ResetMemberData() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().members.clear();
    World().queries.clear();
}

}  // namespace zk::sim
