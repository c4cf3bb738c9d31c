// The document view's guard over the browser's navigations: the document path on the first
// line, the address the browser asks for after it, both as UTF-8.
#include <cstddef>
#include <cstdint>
#include <cwctype>
#include <string>
#include <string_view>

#include "documents/views/DocAddressGuard.h"
#include "hearth/StrConv.h"

namespace {

bool StartsWithFolded(const std::wstring& text, const std::wstring& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::towlower(static_cast<wint_t>(text[i])) != std::towlower(static_cast<wint_t>(prefix[i]))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const CJMStringW path(hearth::Utf8ToWide(input.substr(0, cut)));
    const CJMStringW url(cut == std::string_view::npos ? std::wstring() : hearth::Utf8ToWide(input.substr(cut + 1)));

    const CJMStringW document = DocAddressGuard::MakeDocumentAddress(path);
    if (!DocAddressGuard::IsAllowedNavigation(document, url)) return 0;
    // What passes is a file address under the document, with no way back up in its path.
    const std::wstring normal = DocAddressGuard::NormalFileAddress(url).str();
    const std::wstring base = DocAddressGuard::NormalFileAddress(document).str();
    if (normal.empty() || base.empty() || !StartsWithFolded(normal, base)) __builtin_trap();
    if (normal.size() > base.size() && std::wstring(L"._/#?").find(normal[base.size()]) == std::wstring::npos)
        __builtin_trap();
    const std::wstring pathPart = normal.substr(0, normal.find_first_of(L"?#"));
    if (pathPart.find(L"/../") != std::wstring::npos || pathPart.ends_with(L"/..")) __builtin_trap();
    for (wchar_t ch : normal)
        if (ch < 0x20) __builtin_trap();
    return 0;
}
