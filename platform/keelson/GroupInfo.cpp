#include "keelson/GroupInfo.h"

#include <map>
#include <mutex>
#include <string>

#include "com/ComObject.h"
#include "keelson/GroupUtil.h"
#include "keelson/MsgRouteDetail.h"
#include "keelson/MsgRouteSim.h"

// The group object: its number, read by CMsgPrevent.
struct IJMGroupObject : IUnknown {
    virtual DWORD STDMETHODCALLTYPE GetUin() = 0;
};
FOLIO_DECLARE_IID(IJMGroupObject, "{1B3E5C7A-9D2F-4A61-8C0E-4F6A2B9D7E13}");

namespace {

struct GroupWorld {
    std::mutex lock;
    std::map<DWORD, std::wstring> groupNames;
    std::map<DWORD, std::wstring> discussNames;
    std::map<DWORD, DWORD> memCounts;
    std::map<DWORD, int> receiveTypes;
};

GroupWorld& World() {
    static auto* world = new GroupWorld;  // never destroyed: read until the process ends
    return *world;
}

class CGroupObject : public com::CComObjectRootEx, public IJMGroupObject {
public:
    FOLIO_COM_MAP(CGroupObject, IJMGroupObject)
    void Init(DWORD dwUin) { m_dwUin = dwUin; }
    DWORD STDMETHODCALLTYPE GetUin() override { return m_dwUin; }

private:
    DWORD m_dwUin = 0;
};

template <class Map, class Value>
Value Lookup(const Map& map, DWORD uin, Value byDefault) {
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = map.find(uin);
    return it != map.end() ? Value(it->second) : byDefault;
}

void PutName(std::map<DWORD, std::wstring>& names, DWORD uin, const std::wstring& name) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (name.empty())
        names.erase(uin);
    else
        names[uin] = name;
}

}  // namespace

namespace Util::Group {

CJMStringW GetGroupName(DWORD dwGroupUin, int) {
    return CJMStringW(Lookup(World().groupNames, dwGroupUin, std::wstring()));
}
CJMStringW GetDiscussName(DWORD dwDiscussUin) {
    return CJMStringW(Lookup(World().discussNames, dwDiscussUin, std::wstring()));
}
DWORD GetGroupMemCount(DWORD dwGroupUin) { return Lookup(World().memCounts, dwGroupUin, DWORD{0}); }

BOOL GetGroupObject(DWORD dwGroupUin, IUnknown** ppGroup) {
    if (ppGroup == nullptr) return FALSE;
    *ppGroup = nullptr;
    if (!IsGroupExist(dwGroupUin)) return FALSE;
    CJMComPtr<com::CComObjectNoLock<CGroupObject>> spGroup;
    if (FAILED(com::MakeObject(spGroup))) return FALSE;
    spGroup->Init(dwGroupUin);
    *ppGroup = spGroup->GetUnknown();
    (*ppGroup)->AddRef();
    return TRUE;
}

int CMsgPrevent::GetSelfConfigTypeEx() const {
    CJMComPtr<IJMGroupObject> spGroup = com::QueryTo<IJMGroupObject>(m_pGroup);
    if (!spGroup) return 0;
    return Lookup(World().receiveTypes, spGroup->GetUin(), 0);
}

}  // namespace Util::Group

namespace keelson::sim {

void SetGroupName(DWORD dwGroupUin, const std::wstring& name) { PutName(World().groupNames, dwGroupUin, name); }
void SetDiscussName(DWORD dwDiscussUin, const std::wstring& name) { PutName(World().discussNames, dwDiscussUin, name); }

void SetGroupMemCount(DWORD dwGroupUin, DWORD dwCount) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().memCounts[dwGroupUin] = dwCount;
}

void SetGroupReceiveType(DWORD dwGroupUin, int nType) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().receiveTypes[dwGroupUin] = nType;
}

void ResetMsgRoute() {
    detail::ResetContactState();
    detail::ResetGroupInfo();
    detail::ResetMsgSettingServices();
    detail::ResetCscConfig();
}

}  // namespace keelson::sim

namespace keelson::detail {

void ResetGroupInfo() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().groupNames.clear();
    World().discussNames.clear();
    World().memCounts.clear();
    World().receiveTypes.clear();
}

}  // namespace keelson::detail
