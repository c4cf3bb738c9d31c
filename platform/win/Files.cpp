#include <unistd.h>

#include <cwctype>
#include <mutex>
#include <set>
#include <string>

#include "win/Detail.h"
#include "win/FileSim.h"
#include "win/WinFile.h"

namespace {

struct Files {
    std::mutex mu;
    std::set<std::wstring> paths;  // canonical: lower case, '\\' separators
};

Files& TheFiles() {
    static auto* files = new Files;
    return *files;
}

// Trailing spaces and dots are not part of a Windows path.
std::wstring Trimmed(std::wstring path) {
    while (!path.empty() && (path.back() == L' ' || path.back() == L'.')) path.pop_back();
    return path;
}

std::wstring Canonical(std::wstring path) {
    for (wchar_t& c : path) c = c == L'/' ? L'\\' : static_cast<wchar_t>(std::towlower(c));
    return Trimmed(std::move(path));
}

}  // namespace

int _waccess(LPCWSTR pszPath, int /*nMode*/) {
    if (pszPath == nullptr) return -1;
    const std::wstring path = Trimmed(pszPath);
    if (path.empty()) return -1;
    {
        Files& f = TheFiles();
        std::lock_guard<std::mutex> lock(f.mu);
        if (f.paths.contains(Canonical(path))) return 0;
    }
    return ::access(win::detail::NativePath(path).c_str(), F_OK) == 0 ? 0 : -1;
}

namespace win::sim {

void AddFile(const std::wstring& path) {
    Files& f = TheFiles();
    std::lock_guard<std::mutex> lock(f.mu);
    f.paths.insert(Canonical(path));
}

void RemoveFile(const std::wstring& path) {
    Files& f = TheFiles();
    std::lock_guard<std::mutex> lock(f.mu);
    f.paths.erase(Canonical(path));
}

void ClearFiles() {
    Files& f = TheFiles();
    std::lock_guard<std::mutex> lock(f.mu);
    f.paths.clear();
}

}  // namespace win::sim
