#include "hearth/FileUtil.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace {

std::mutex g_mutex;

std::map<std::wstring, std::wstring>& Aliases() {
    static std::map<std::wstring, std::wstring> aliases = [] {
        const char* tmp = std::getenv("TMPDIR");
        const std::string root = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
        return std::map<std::wstring, std::wstring>{{L"UserSysWinTemp", std::wstring(root.begin(), root.end())}};
    }();
    return aliases;
}

std::wstring WithSlashes(std::wstring text) {
    for (wchar_t& c : text)
        if (c == L'\\') c = L'/';
    return text;
}

}  // namespace

namespace FS {

CJMStringW ConvertToPureFile(const CJMStringW& path) {
    const std::wstring& text = path.str();
    const std::size_t colon = text.find(L':');
    if (colon == std::wstring::npos) return path;
    const std::wstring alias = text.substr(0, colon);
    const std::wstring rest = text.substr(colon + 1);
    if (alias == L"osroot") return CJMStringW(WithSlashes(rest));
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = Aliases().find(alias);
    if (it == Aliases().end()) return path;
    std::wstring out = it->second;
    if (!out.empty() && out.back() != L'/' && !rest.empty() && rest.front() != L'\\' && rest.front() != L'/')
        out += L'/';
    return CJMStringW(out + WithSlashes(rest));
}

}  // namespace FS

namespace hearth::sim {

void SetPathAlias(const std::wstring& alias, const std::wstring& folder) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (folder.empty())
        Aliases().erase(alias);
    else
        Aliases()[alias] = folder;
}

}  // namespace hearth::sim
