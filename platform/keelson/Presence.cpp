/*
 * Keeps the set of accounts marked offline, so an account that was never set counts as online.
 * SetOnline and ResetPresence change the set and IsOnline reads it, each under the one lock.
 */
#include "keelson/Presence.h"

#include <mutex>
#include <set>

#include "keelson/PresenceSim.h"

namespace {

struct Presence {
    std::mutex lock;
    std::set<DWORD> offline;
};

Presence& ThePresence() {
    static auto* presence = new Presence;
    return *presence;
}

}  // namespace

namespace Util::Contact {

BOOL IsOnline(DWORD dwUin) {
    // Account 0 is answered before the set is looked at, so SetOnline(0, true) does not make it
    // online.
    if (dwUin == 0) return FALSE;
    Presence& p = ThePresence();
    std::lock_guard<std::mutex> guard(p.lock);
    return p.offline.contains(dwUin) ? FALSE : TRUE;
}

}  // namespace Util::Contact

namespace keelson::sim {

void SetOnline(DWORD dwUin, bool online) {
    Presence& p = ThePresence();
    std::lock_guard<std::mutex> guard(p.lock);
    if (online)
        p.offline.erase(dwUin);
    else
        p.offline.insert(dwUin);
}

void ResetPresence() {
    Presence& p = ThePresence();
    std::lock_guard<std::mutex> guard(p.lock);
    p.offline.clear();
}

}  // namespace keelson::sim
