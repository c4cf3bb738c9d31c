/*
 * Keeps a list of the addresses passed to OpenUrlInIM, in call order and under one lock, for
 * OpenedUrls to copy out and ClearOpenedUrls to empty.
 */
#include "keelson/UrlUtil.h"

#include <mutex>

#include "keelson/UrlSim.h"

namespace {

std::mutex g_lock;
std::vector<keelson::sim::OpenedUrl> g_opened;

}  // namespace

namespace Util::URL {

BOOL OpenUrlInIM(LPCWSTR pszUrl, INT nModifyLevel, LPCWSTR pszFrom) {
    keelson::sim::OpenedUrl opened;
    // Null texts are stored as empty ones, since a std::wstring can't be built from a null
    // pointer.
    opened.url = pszUrl != nullptr ? pszUrl : L"";
    opened.nModifyLevel = nModifyLevel;
    opened.from = pszFrom != nullptr ? pszFrom : L"";
    std::lock_guard<std::mutex> guard(g_lock);
    g_opened.push_back(std::move(opened));
    return TRUE;
}

}  // namespace Util::URL

namespace keelson::sim {

std::vector<OpenedUrl> OpenedUrls() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_opened;
}

void ClearOpenedUrls() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_opened.clear();
}

}  // namespace keelson::sim
