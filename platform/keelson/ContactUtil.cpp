#include "keelson/ContactUtil.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "keelson/MsgRouteDetail.h"
#include "keelson/sim.h"

namespace {

struct ContactWorld {
    std::mutex lock;
    DWORD selfUin = 0;
    DWORD selfStatus = 10;
    std::map<DWORD, BOOL> online;  // accounts not listed: the own account online, others not
    BOOL yaHei = FALSE;
    std::map<DWORD, std::wstring> publicNames;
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

BOOL IsOnline(DWORD dwUin) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (auto it = World().online.find(dwUin); it != World().online.end()) return it->second;
    return dwUin != 0 && dwUin == World().selfUin ? TRUE : FALSE;
}

}  // namespace Util::Contact

namespace keelson::detail {

DWORD SelfStatus() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().selfStatus;
}

}  // namespace keelson::detail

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
    auto text = [](LPCWSTR s) { return std::wstring(s != nullptr ? s : L""); };
    std::lock_guard<std::mutex> guard(World().lock);
    World().sessionList.push_back({text(pszKind), text(pszType), text(pszKey)});
}

}  // namespace Util::Misc

namespace keelson::sim {

void SetOnline(DWORD dwUin, bool online) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().online[dwUin] = online ? TRUE : FALSE;
}

void SetSelfUin(DWORD dwUin) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().selfUin = dwUin;
}

void SetSelfStatus(DWORD dwStatus) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().selfStatus = dwStatus;
}

void SetPublicName(DWORD dwUin, const std::wstring& name) {
    std::lock_guard<std::mutex> guard(World().lock);
    if (name.empty())
        World().publicNames.erase(dwUin);
    else
        World().publicNames[dwUin] = name;
}

void SetYaHeiEnabled(bool enabled) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().yaHei = enabled ? TRUE : FALSE;
}

std::vector<SessionListEntry> SessionList() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().sessionList;
}

void ResetContacts() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().selfUin = 0;
    World().selfStatus = 10;
    World().yaHei = FALSE;
    World().publicNames.clear();
    World().sessionList.clear();
    World().online.clear();
}

}  // namespace keelson::sim
