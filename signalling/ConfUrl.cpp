#include "signalling/ConfUrl.h"

#include <curl/curl.h>

#include <regex>

#include "hearth/StrConv.h"

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

std::string UrlPart(CURLU* url, CURLUPart part, unsigned flags) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || text == nullptr) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

}  // namespace

BOOL ParseConfUrlOrigin(const CJMStringW& url, ConfUrlOrigin& origin) {
    const std::string address = hearth::WideToUtf8(url.str());
    if (address.empty() || address.find('\0') != std::string::npos) return FALSE;
    CURLU* handle = curl_url();
    if (handle == nullptr) return FALSE;
    BOOL bOk = FALSE;
    if (curl_url_set(handle, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK) {
        ConfUrlOrigin parsed;
        parsed.scheme = Lower(UrlPart(handle, CURLUPART_SCHEME, 0));
        parsed.host = Lower(UrlPart(handle, CURLUPART_HOST, 0));
        parsed.port = UrlPart(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT);
        if ((parsed.scheme == "http" || parsed.scheme == "https") && !parsed.host.empty()) {
            origin = std::move(parsed);
            bOk = TRUE;
        }
    }
    curl_url_cleanup(handle);
    return bOk;
}

BOOL IsLoopbackUrlHost(const std::string& host) {
    const std::string h = Lower(host);
    if (h == "localhost" || h == "[::1]") return TRUE;
    if (h.rfind("127.", 0) != 0) return FALSE;
    int dots = 0;
    for (char c : h) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return FALSE;
    }
    return dots == 3 ? TRUE : FALSE;
}

BOOL IsSignLink(const CJMStringW& url, const CJMStringW& signHost) {
    if (signHost.IsEmpty() || url.GetLength() > kMaxSignLinkChars) return FALSE;
    std::wstring host;
    for (const wchar_t c : signHost.str()) {
        if (c == L'.') host += L'\\';
        host += c;
    }
    try {
        const std::wregex pattern(L"^((http|https)://)(" + host + L"/cgi-bin/dc/.+)",
                                  std::regex_constants::ECMAScript | std::regex_constants::icase);
        return std::regex_match(url.str(), pattern) ? TRUE : FALSE;
    } catch (const std::regex_error&) {
        return FALSE;  // a host setting that makes no pattern
    }
}

CJMStringW SignatureOfRedirect(const CJMStringW& url, const CJMStringW& signHost) {
    if (!IsSignLink(url, signHost)) return CJMStringW();
    const int mark = url.Find(L"k=");
    if (mark <= 0) return CJMStringW();
    return url.Mid(mark + 2);
}
