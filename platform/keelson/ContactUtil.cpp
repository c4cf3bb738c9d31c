/*
 * Serves the own account's number and status, names and avatar files by account, a font setting
 * and a session list from one process-wide world. Queries and setters each take its mutex for the
 * length of one access, so two calls in a row may see different states. Lookups that find nothing
 * give an empty string, and the reset restores the starting values in one locked step.
 */
#include "keelson/ContactUtil.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "keelson/sim.h"

namespace {

// Separate from the struct of the same name behind the buddy and flag queries: the anonymous
// namespace gives each source file its own type and its own World().
struct ContactWorld {
    std::mutex lock;
    DWORD selfUin = 0;
    DWORD selfStatus = 10;
    BOOL yaHei = FALSE;
    std::map<DWORD, std::wstring> publicNames;
    std::map<DWORD, std::wstring> contactNames;
    std::map<DWORD, std::wstring> headFiles;
    std::vector<keelson::sim::SessionListEntry> sessionList;
};

ContactWorld& World() {
    static auto* world = new ContactWorld;  // never destroyed: read until the process ends
    return *world;
}

}  // namespace

namespace Util::Contact {

DWORD GetSelfUin() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().selfUin;
}

DWORD GetStatus(DWORD dwUin) {
    std::lock_guard<std::mutex> guard(World().lock);
    // Just the own account has a stored status here; other numbers give 10, online. While the own
    // number is still 0, asking for account 0 gives the own status.
    return dwUin == World().selfUin ? World().selfStatus : 10;
}

CJMStringW GetContactShowName(DWORD dwUin) {
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = World().contactNames.find(dwUin);
    return it != World().contactNames.end() ? CJMStringW(it->second) : CJMStringW();
}

// Nickname and public name are the same lookup, so SetPublicName changes both. No lock is taken
// here because GetPublicNameEx takes it, and a second lock on the same thread would deadlock.
CJMStringW GetNickname(DWORD dwUin) { return Util::Misc::GetPublicNameEx(dwUin); }

CJMStringW GetPublicName(DWORD dwUin) { return Util::Misc::GetPublicNameEx(dwUin); }

CJMStringW GetPublicHeadFile(DWORD dwUin) {
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = World().headFiles.find(dwUin);
    return it != World().headFiles.end() ? CJMStringW(it->second) : CJMStringW();
}

}  // namespace Util::Contact

namespace Util::Misc {

CJMStringW GetPublicNameEx(DWORD dwUin) {
    std::lock_guard<std::mutex> guard(World().lock);
    auto it = World().publicNames.find(dwUin);
    return it != World().publicNames.end() ? CJMStringW(it->second) : CJMStringW();
}

BOOL IsEnableYaHei() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().yaHei;
}

void AddToSessionListDelay(LPCWSTR pszKind, LPCWSTR pszType, LPCWSTR pszKey) {
    // Turns a null argument into empty text, as a std::wstring must not be built from a null
    // pointer.
    auto text = [](LPCWSTR s) { return std::wstring(s != nullptr ? s : L""); };
    std::lock_guard<std::mutex> guard(World().lock);
    // The entry is on the list as soon as this returns, and repeated calls append repeated entries
    // in call order.
    World().sessionList.push_back({text(pszKind), text(pszType), text(pszKey)});
}

}  // namespace Util::Misc

namespace keelson::sim {

void SetSelfUin(DWORD dwUin) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().selfUin = dwUin;
}

void SetSelfStatus(DWORD dwStatus) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().selfStatus = dwStatus;
}

void SetContactShowName(DWORD dwUin, const std::wstring& name) {
    std::lock_guard<std::mutex> guard(World().lock);
    // An empty name removes the entry instead of storing it; a lookup gives an empty string either
    // way.
    if (name.empty())
        World().contactNames.erase(dwUin);
    else
        World().contactNames[dwUin] = name;
}

void SetPublicName(DWORD dwUin, const std::wstring& name) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (name.empty())
        World().publicNames.erase(dwUin);
    else
        World().publicNames[dwUin] = name;
}

void SetPublicHeadFile(DWORD dwUin, const std::wstring& path) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (path.empty())
        World().headFiles.erase(dwUin);
    else
        World().headFiles[dwUin] = path;
}

void SetYaHeiEnabled(bool enabled) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().yaHei = enabled ? TRUE : FALSE;
}

std::vector<SessionListEntry> SessionList() {
    std::lock_guard<std::mutex> guard(World().lock);
    // Returns a copy made under the lock, so later additions do not disturb a caller that walks
    // it.
    return World().sessionList;
}

void ResetContacts() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().selfUin = 0;
    World().selfStatus = 10;
    World().yaHei = FALSE;
    World().publicNames.clear();
    World().contactNames.clear();
    World().headFiles.clear();
    World().sessionList.clear();
}

}  // namespace keelson::sim
