/*
 * Keeps one process-wide, locked table from names to report ids; a name without an entry stands
 * for itself, so setting an empty id brings that default back.
 */
#include "hearth/ReportIds.h"

#include <map>
#include <mutex>
#include <string>

#include "hearth/ReportIdsSim.h"

namespace {

struct ReportIdTable {
    std::mutex lock;
    std::map<std::wstring, std::wstring> ids;
};

ReportIdTable& Table() {
    static auto* table = new ReportIdTable;  // never destroyed: read until the process ends
    return *table;
}

}  // namespace

CJMStringW JMLoadReportId(LPCWSTR pszName) {
    // Null counts as the empty name here and in SetReportId, so both reach the same entry.
    const std::wstring name = pszName != nullptr ? pszName : L"";
    std::lock_guard<std::mutex> guard(Table().lock);
    auto it = Table().ids.find(name);
    // The result is built under the guard, since another thread may replace or erase the entry's
    // text.
    return CJMStringW(it != Table().ids.end() ? it->second.c_str() : name.c_str());
}

namespace hearth::sim {

void SetReportId(LPCWSTR pszName, LPCWSTR pszId) {
    const std::wstring name = pszName != nullptr ? pszName : L"";
    std::lock_guard<std::mutex> guard(Table().lock);
    if (pszId == nullptr || *pszId == L'\0')
        Table().ids.erase(name);
    else
        Table().ids[name] = pszId;
}

}  // namespace hearth::sim
