#include "keelson/GroupCode.h"

#include <map>
#include <mutex>

#include "keelson/GroupCodeSim.h"

namespace {

std::mutex g_lock;
std::map<DWORD, DWORD> g_codeOfUin;

}  // namespace

namespace Util::Group {

DWORD GetGroupCodeByUin(DWORD dwGroupUin) {
    std::lock_guard<std::mutex> guard(g_lock);
    auto it = g_codeOfUin.find(dwGroupUin);
    return it != g_codeOfUin.end() ? it->second : 0;
}

DWORD GetGroupUinByCode(DWORD dwGroupCode) {
    if (dwGroupCode == 0) return 0;
    std::lock_guard<std::mutex> guard(g_lock);
    for (const auto& [dwUin, dwCode] : g_codeOfUin)
        if (dwCode == dwGroupCode) return dwUin;
    return 0;
}

}  // namespace Util::Group

namespace keelson::sim {

void SetGroupCode(DWORD dwGroupUin, DWORD dwGroupCode) {
    std::lock_guard<std::mutex> guard(g_lock);
    if (dwGroupCode == 0) g_codeOfUin.erase(dwGroupUin);
    else g_codeOfUin[dwGroupUin] = dwGroupCode;
}

void ClearGroupCodes() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_codeOfUin.clear();
}

}  // namespace keelson::sim
