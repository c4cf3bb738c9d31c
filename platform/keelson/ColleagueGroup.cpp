/*
 * Keeps a set of group numbers behind one mutex and answers whether a number is in it. The setters
 * fill the set and the query reads it, so a group counts as a colleague group from its insertion
 * until it is erased or the set is cleared.
 */
#include "keelson/ColleagueGroup.h"

#include <mutex>
#include <set>

#include "keelson/ColleagueGroupSim.h"

namespace {

struct ColleagueGroups {
    std::mutex lock;
    std::set<DWORD> groups;
};

ColleagueGroups& TheGroups() {
    static auto* groups = new ColleagueGroups;  // never destroyed: read until the process ends
    return *groups;
}

}  // namespace

namespace Util::Group {

BOOL IsColleagueGroup(DWORD dwGroupUin) {
    ColleagueGroups& g = TheGroups();
    std::lock_guard<std::mutex> guard(g.lock);
    return g.groups.contains(dwGroupUin) ? TRUE : FALSE;
}

}  // namespace Util::Group

namespace keelson::sim {

void SetColleagueGroup(DWORD dwGroupUin, bool colleague) {
    ColleagueGroups& g = TheGroups();
    std::lock_guard<std::mutex> guard(g.lock);
    // Setting the same state twice changes nothing: the set holds a number once, and erasing an
    // absent one is harmless.
    if (colleague)
        g.groups.insert(dwGroupUin);
    else
        g.groups.erase(dwGroupUin);
}

void ClearColleagueGroups() {
    ColleagueGroups& g = TheGroups();
    std::lock_guard<std::mutex> guard(g.lock);
    g.groups.clear();
}

}  // namespace keelson::sim
