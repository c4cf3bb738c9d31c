/*
 * Answers yes-or-no questions about accounts from sets in one shared, mutex-guarded world.
 * Membership is the whole answer: an account or an account-and-flag pair that was never put in
 * reads as FALSE. The setters go through one helper that inserts or erases, and the reset empties
 * the sets together under a single lock.
 */
#include "keelson/ContactState.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "keelson/MsgRouteDetail.h"
#include "keelson/MsgRouteSim.h"

namespace {

struct ContactWorld {
    std::mutex lock;
    std::set<DWORD> buddies;
    // Keyed by account and flag number together, and the flag is matched as a whole, not as a bit
    // mask: after {100, 3} is put in, flag 3 of account 100 holds while flags 1 and 2 do not.
    std::set<std::pair<DWORD, DWORD>> flags;
    std::set<std::pair<DWORD, DWORD>> vasFlags;
    std::set<DWORD> avoidance;
    std::set<DWORD> wistra;
};

ContactWorld& World() {
    static auto* world = new ContactWorld;  // never destroyed: read until the process ends
    return *world;
}

}  // namespace

namespace Util::Contact {

BOOL IsBuddy(DWORD dwUin) {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().buddies.count(dwUin) != 0 ? TRUE : FALSE;
}

BOOL IsNewFlagValid(DWORD dwUin, DWORD dwFlag) {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().flags.count({dwUin, dwFlag}) != 0 ? TRUE : FALSE;
}

BOOL IsVASFlagValid(DWORD dwUin, DWORD dwFlag) {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().vasFlags.count({dwUin, dwFlag}) != 0 ? TRUE : FALSE;
}

}  // namespace Util::Contact

namespace Util::Misc::Wistra {

BOOL IsWistraUser(DWORD dwUin) {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().wistra.count(dwUin) != 0 ? TRUE : FALSE;
}

}  // namespace Util::Misc::Wistra

namespace Util::Misc::C2CAvodiance {

BOOL GetC2CAvoidanceFlag(DWORD dwUin) {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().avoidance.count(dwUin) != 0 ? TRUE : FALSE;
}

}  // namespace Util::Misc::C2CAvodiance

namespace {

template <class Set, class Key>
void Put(Set& set, const Key& key, bool in) {
    // The callers pass a set of World() by reference without holding the lock; its contents are
    // first touched here, under the lock. The mutex is not recursive, so a caller that already
    // held it would deadlock.
    std::lock_guard<std::mutex> guard(World().lock);
    if (in)
        set.insert(key);
    else
        set.erase(key);
}

}  // namespace

namespace keelson::sim {

void SetBuddy(DWORD dwUin, bool buddy) { Put(World().buddies, dwUin, buddy); }
void SetNewFlag(DWORD dwUin, DWORD dwFlag, bool valid) { Put(World().flags, std::make_pair(dwUin, dwFlag), valid); }
void SetC2CAvoidance(DWORD dwUin, bool avoid) { Put(World().avoidance, dwUin, avoid); }
void SetVASFlag(DWORD dwUin, DWORD dwFlag, bool valid) { Put(World().vasFlags, std::make_pair(dwUin, dwFlag), valid); }
void SetWistraUser(DWORD dwUin, bool wistra) { Put(World().wistra, dwUin, wistra); }

}  // namespace keelson::sim

namespace keelson::detail {

void ResetContactState() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().buddies.clear();
    World().flags.clear();
    World().vasFlags.clear();
    World().avoidance.clear();
    World().wistra.clear();
}

}  // namespace keelson::detail
