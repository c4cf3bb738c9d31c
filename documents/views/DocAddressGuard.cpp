/*
 * Turns a document's path into a file address and decides whether another address belongs to that
 * document. IsAllowedNavigation passes both addresses through NormalFileAddress, so encoding,
 * slash direction and dot segments are settled before the texts are compared. An address that
 * cannot be normalised becomes empty, and the guard refuses it.
 */
#include "documents/views/DocAddressGuard.h"

#include <cwctype>
#include <string>
#include <vector>

#include "hearth/EncodeUtil.h"

namespace DocAddressGuard {

namespace {

constexpr wchar_t kFileScheme[] = L"file:";
constexpr wchar_t kFilePrefix[] = L"file:///";
constexpr std::size_t kShortestPath = 3;

wchar_t Fold(wchar_t ch) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch))); }

bool StartsWithFolded(const std::wstring& text, const std::wstring& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Fold(text[i]) != Fold(prefix[i])) return false;
    return true;
}

// The path after "file:" with its dot segments resolved; the leading slashes stay as given.
std::wstring ResolveDots(const std::wstring& rest) {
    // The leading slashes are set aside so that no ".." can remove them: "///C:/a/../b" becomes
    // "///C:/b".
    std::size_t lead = 0;
    while (lead < rest.size() && rest[lead] == L'/') ++lead;
    // Query and fragment are no part of the path.
    const std::size_t tail = rest.find_first_of(L"?#", lead);
    const std::wstring path = rest.substr(lead, tail == std::wstring::npos ? std::wstring::npos : tail - lead);
    std::vector<std::wstring> segments;
    std::size_t start = 0;
    // The "<=" lets an empty last segment through, so "C:/a/" keeps its closing slash.
    while (start <= path.size()) {
        std::size_t end = path.find(L'/', start);
        if (end == std::wstring::npos) end = path.size();
        const std::wstring segment = path.substr(start, end - start);
        if (segment == L"..") {
            if (!segments.empty()) segments.pop_back();
        } else if (segment != L".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::wstring out = rest.substr(0, lead);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) out += L'/';
        out += segments[i];
    }
    if (tail != std::wstring::npos) out += rest.substr(tail);
    return out;
}

}  // namespace

CJMStringW MakeDocumentAddress(const CJMStringW& strPath) {
    std::wstring path = strPath.str();
    if (path.size() <= kShortestPath) return CJMStringW();
    for (wchar_t& ch : path)
        if (ch == L'\\') ch = L'/';
    const std::size_t slash = path.rfind(L'/');
    const std::size_t dot = path.rfind(L'.');
    // Only a dot in the last segment starts an extension: "C:/v1.2/plan.doc" becomes
    // "C:/v1.2/plan", while "C:/v1.2/plan" stays whole. The remaining stem is what names such as
    // "plan.htm" and "plan_files/" share.
    if (dot != std::wstring::npos && (slash == std::wstring::npos || slash < dot)) path.erase(dot);
    return Util::Encode::EncodeUrl(CJMStringW(std::wstring(kFilePrefix) + path), TRUE, FALSE);
}

CJMStringW NormalFileAddress(const CJMStringW& strAddress) {
    // Decoding must come first, so that the steps below also see slashes, dots and control
    // characters that were written encoded.
    std::wstring address = Util::Encode::DecodeUrl(strAddress, TRUE).str();
    for (wchar_t& ch : address)
        if (ch == L'\\') ch = L'/';
    const std::wstring scheme = kFileScheme;
    // A control character (a decoded "%00" among them) ends no address the guard lets through.
    for (wchar_t ch : address)
        if (ch < 0x20) return CJMStringW();
    if (!StartsWithFolded(address, scheme)) return CJMStringW();
    return CJMStringW(address.substr(0, scheme.size()) + ResolveDots(address.substr(scheme.size())));
}

bool IsAllowedNavigation(const CJMStringW& strDocumentAddress, const CJMStringW& strAddress) {
    const std::wstring document = NormalFileAddress(strDocumentAddress).str();
    const std::wstring address = NormalFileAddress(strAddress).str();
    if (document.size() <= std::wstring(kFilePrefix).size() || address.empty()) return false;
    if (!StartsWithFolded(address, document)) return false;
    if (address.size() == document.size()) return true;
    // The character after the stem keeps neighbours apart: for ".../plan", ".../plan.htm" passes
    // and ".../planB.htm" does not.
    switch (address[document.size()]) {
        case L'.': case L'_': case L'/': case L'#': case L'?': return true;
        default: return false;
    }
}

}  // namespace DocAddressGuard
