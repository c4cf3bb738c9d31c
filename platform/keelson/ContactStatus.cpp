/*
 * Stores a status word and a detail text per account in one locked map, and fills in defaults for
 * accounts that have no entry. Clearing the map therefore puts them all back online.
 */
#include "keelson/ContactStatus.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

struct StatusWorld {
    std::mutex lock;
    std::map<DWORD, std::pair<WORD, std::wstring>> statuses;
};

StatusWorld& World() {
    static auto* world = new StatusWorld;  // never destroyed: read until the process ends
    return *world;
}

}  // namespace

namespace Util::Contact {

void GetStatus(DWORD dwUin, WORD& wStatus, CJMStringW& strDetail) {
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = World().statuses.find(dwUin);
    wStatus = it != World().statuses.end() ? it->second.first : kStatusOnline;
    strDetail = it != World().statuses.end() ? it->second.second.c_str() : L"";
}

BOOL IsOnline(DWORD dwUin) {
    WORD wStatus = 0;
    CJMStringW strDetail;
    // Called without the lock, because GetStatus takes the non-recursive mutex itself. A status
    // other than 20 counts as online, so 30 gives TRUE.
    GetStatus(dwUin, wStatus, strDetail);
    return wStatus != kStatusOffline ? TRUE : FALSE;
}

}  // namespace Util::Contact

namespace keelson::sim {

void SetContactStatus(DWORD dwUin, WORD wStatus, const wchar_t* pszDetail) {
    std::lock_guard<std::mutex> guard(World().lock);
    // A null detail is stored as empty text, since a std::wstring must not be built from a null
    // pointer.
    World().statuses[dwUin] = {wStatus, pszDetail != nullptr ? pszDetail : L""};
}

void ResetContactStatus() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().statuses.clear();
}

}  // namespace keelson::sim
