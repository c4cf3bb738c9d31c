#include "hearth/FileUtil.h"

#include "hearth/JMFile.h"

#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace {

std::mutex g_mutex;

std::map<std::wstring, std::wstring>& Aliases() {
    static std::map<std::wstring, std::wstring> aliases = [] {
        const char* tmp = std::getenv("TMPDIR");
        const std::string root = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
        const std::wstring folder(root.begin(), root.end());
        // The host's machine-wide data folder: a folder of its own under the temporary one.
        const std::wstring data = folder + (folder.empty() || folder.back() != L'/' ? L"/" : L"") + L"folio-root";
        return std::map<std::wstring, std::wstring>{
            {L"usersyswintemp", folder}, {L"globalsystemp", folder}, {L"globalsysroot", data}};
    }();
    return aliases;
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::filesystem::path NativeOf(const CJMStringW& path) { return std::filesystem::path(FS::ConvertToPureFile(path).str()); }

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
    const std::wstring alias = Lower(text.substr(0, colon));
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

BOOL CreateFolder(const CJMStringW& path) {
    std::error_code ec;
    const std::filesystem::path native = NativeOf(path);
    std::filesystem::create_directories(native, ec);
    return std::filesystem::is_directory(native, ec) ? TRUE : FALSE;
}

BOOL DeleteFolder(const CJMStringW& path) {
    std::error_code ec;
    const std::filesystem::path native = NativeOf(path);
    if (!std::filesystem::is_directory(native, ec)) return FALSE;
    std::filesystem::remove_all(native, ec);
    return !std::filesystem::exists(native, ec) ? TRUE : FALSE;
}

BOOL IsFileSystemFile(const CJMStringW& path) {
    const std::wstring& text = path.str();
    const std::size_t colon = text.find(L':');
    if (colon == std::wstring::npos || colon == 0) return FALSE;
    const std::wstring alias = Lower(text.substr(0, colon));
    if (alias == L"osroot") return TRUE;
    std::lock_guard<std::mutex> lock(g_mutex);
    return Aliases().count(alias) != 0 ? TRUE : FALSE;
}

BOOL IsFolder(const CJMStringW& path) {
    std::error_code ec;
    return std::filesystem::is_directory(NativeOf(path), ec) ? TRUE : FALSE;
}

}  // namespace FS

namespace Util::FS {

CJMStringW GetFileName(const CJMStringW& path) {
    const std::wstring& text = path.str();
    const std::size_t at = text.find_last_of(L"\\/:");
    return at == std::wstring::npos ? path : CJMStringW(text.substr(at + 1));
}

}  // namespace Util::FS

namespace hearth::sim {

void SetPathAlias(const std::wstring& alias, const std::wstring& folder) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (folder.empty())
        Aliases().erase(Lower(alias));
    else
        Aliases()[Lower(alias)] = folder;
}

}  // namespace hearth::sim
