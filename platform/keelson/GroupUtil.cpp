#include "keelson/GroupUtil.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "keelson/AutoRefuseSim.h"
#include "keelson/MobileOrbSim.h"
#include "keelson/MsgRouteSim.h"
#include "keelson/sim.h"

namespace {

struct ContactWorld {
    std::mutex lock;
    std::set<DWORD> groups;
    std::set<DWORD> discussions;
    std::map<std::pair<DWORD, DWORD>, std::wstring> groupMemNames;
    std::map<std::pair<DWORD, DWORD>, std::wstring> discussMemNames;
};

ContactWorld& World() {
    static auto* world = new ContactWorld;  // never destroyed: read until the process ends
    return *world;
}

BOOL Contains(const std::set<DWORD>& set, DWORD uin) {
    std::lock_guard<std::mutex> guard(World().lock);
    return set.count(uin) != 0 ? TRUE : FALSE;
}

void Put(std::set<DWORD>& set, DWORD uin, bool exists) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (exists)
        set.insert(uin);
    else
        set.erase(uin);
}

CJMStringW NameOf(const std::map<std::pair<DWORD, DWORD>, std::wstring>& names, DWORD chat, DWORD member) {
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = names.find({chat, member});
    return it != names.end() ? CJMStringW(it->second) : CJMStringW();
}

void PutName(std::map<std::pair<DWORD, DWORD>, std::wstring>& names, DWORD chat, DWORD member,
             const std::wstring& name) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (name.empty())
        names.erase({chat, member});
    else
        names[{chat, member}] = name;
}

}  // namespace

namespace Util::Group {

BOOL IsGroupExist(DWORD dwGroupUin) { return Contains(World().groups, dwGroupUin); }
BOOL IsDiscussExist(DWORD dwDiscussUin) { return Contains(World().discussions, dwDiscussUin); }

CJMStringW GetGroupMemShowName(DWORD dwGroupUin, DWORD dwMemberUin) {
    return NameOf(World().groupMemNames, dwGroupUin, dwMemberUin);
}

CJMStringW GetDiscussMemShowName(DWORD dwDiscussUin, DWORD dwMemberUin) {
    return NameOf(World().discussMemNames, dwDiscussUin, dwMemberUin);
}

}  // namespace Util::Group

namespace keelson::sim {

void SetGroupExist(DWORD dwGroupUin, bool exists) { Put(World().groups, dwGroupUin, exists); }
void SetDiscussExist(DWORD dwDiscussUin, bool exists) { Put(World().discussions, dwDiscussUin, exists); }

void SetGroupMemShowName(DWORD dwGroupUin, DWORD dwMemberUin, const std::wstring& name) {
    PutName(World().groupMemNames, dwGroupUin, dwMemberUin, name);
}

void SetDiscussMemShowName(DWORD dwDiscussUin, DWORD dwMemberUin, const std::wstring& name) {
    PutName(World().discussMemNames, dwDiscussUin, dwMemberUin, name);
}

void Reset() {
    {
        std::lock_guard<std::mutex> guard(World().lock);
        World().groups.clear();
        World().discussions.clear();
        World().groupMemNames.clear();
        World().discussMemNames.clear();
    }
    ResetContacts();
    ResetDiscussMgr();
    ResetMsgRoute();
    ResetAutoRefuseSettings();
    ResetMobileOrbInfo();
}

}  // namespace keelson::sim
