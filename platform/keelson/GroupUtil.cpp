#include "keelson/GroupUtil.h"

#include <mutex>
#include <set>

#include "keelson/sim.h"

namespace {

struct ContactWorld {
    std::mutex lock;
    std::set<DWORD> groups;
    std::set<DWORD> discussions;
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

}  // namespace

namespace Util::Group {

BOOL IsGroupExist(DWORD dwGroupUin) { return Contains(World().groups, dwGroupUin); }
BOOL IsDiscussExist(DWORD dwDiscussUin) { return Contains(World().discussions, dwDiscussUin); }

}  // namespace Util::Group

namespace keelson::sim {

void SetGroupExist(DWORD dwGroupUin, bool exists) { Put(World().groups, dwGroupUin, exists); }
void SetDiscussExist(DWORD dwDiscussUin, bool exists) { Put(World().discussions, dwDiscussUin, exists); }

void Reset() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().groups.clear();
    World().discussions.clear();
}

}  // namespace keelson::sim
