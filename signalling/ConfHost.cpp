#include "signalling/ConfHost.h"

#include <string>
#include <vector>

#include "base/FolioLog.h"
#include "base/CoreUtil.h"
#include "hearth/FmtString.h"
#include "win/CommandLine.h"

namespace {

// The arguments of a command line, the program name first.
std::vector<std::wstring> SplitCommandLine(LPCWSTR pszLine) {
    std::vector<std::wstring> args;
    if (pszLine == nullptr) return args;
    const std::wstring line = pszLine;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
        if (i >= line.size()) break;
        std::wstring arg;
        bool quoted = false;
        while (i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t'))) {
            std::size_t backslashes = 0;
            while (i < line.size() && line[i] == L'\\') {
                ++backslashes;
                ++i;
            }
            if (i < line.size() && line[i] == L'"') {
                arg.append(backslashes / 2, L'\\');
                if (backslashes % 2 == 1)
                    arg += L'"';
                else
                    quoted = !quoted;
                ++i;
            } else {
                arg.append(backslashes, L'\\');
                if (i < line.size() && (quoted || (line[i] != L' ' && line[i] != L'\t'))) arg += line[i++];
            }
        }
        args.push_back(std::move(arg));
    }
    return args;
}

bool IsLoopbackHost(std::wstring host) {
    for (wchar_t& c : host)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    if (host == L"localhost" || host == L"[::1]") return true;
    if (host.rfind(L"127.", 0) != 0) return false;
    int dots = 0;
    for (wchar_t c : host) {
        if (c == L'.')
            ++dots;
        else if (c < L'0' || c > L'9')
            return false;
    }
    return dots == 3;
}

}  // namespace

CJMStringW LoadConfString(LPCWSTR pszId) {
    const CJMStringW strText = LoadPluginString(pszId);
    // A missing id comes back as the id itself.
    if (strText == pszId) return CJMStringW();
    return strText;
}

BOOL IsDebugHostCommandLine(LPCWSTR pszCommandLine) {
    const std::vector<std::wstring> args = SplitCommandLine(pszCommandLine);
    for (std::size_t i = 1; i < args.size(); ++i)
        if (args[i] == kDebugHostSwitch) return TRUE;
    return FALSE;
}

CJMStringW GetConfHost() {
    static const BOOL bDebugHost = IsDebugHostCommandLine(GetCommandLineW());
    if (bDebugHost) {
        const CJMStringW strTestHost = LoadConfString(kConfUrlTestHostId);
        if (!strTestHost.IsEmpty()) return strTestHost;
        FOLIO_AVLOG(3, L"Calyx|CConfJob", L"GetConfHost, %s given but no test host is set", kDebugHostSwitch);
    }
    return LoadConfString(kConfUrlHostId);
}

BOOL IsConfUrlAllowed(const CJMStringW& url) {
    const int schemeEnd = url.Find(L"://");
    if (schemeEnd <= 0) return FALSE;
    CJMStringW scheme = url.Left(schemeEnd);
    scheme.MakeLower();
    if (scheme == L"https") return TRUE;
    if (scheme != L"http") return FALSE;
    const std::wstring rest = url.Mid(schemeEnd + 3).str();
    std::wstring authority = rest.substr(0, rest.find_first_of(L"/?#"));
    if (const auto at = authority.rfind(L'@'); at != std::wstring::npos) authority = authority.substr(at + 1);
    std::wstring host;
    if (!authority.empty() && authority[0] == L'[') {
        const auto close = authority.find(L']');
        if (close == std::wstring::npos) return FALSE;
        host = authority.substr(0, close + 1);
    } else {
        host = authority.substr(0, authority.find(L':'));
    }
    return IsLoopbackHost(host) ? TRUE : FALSE;
}

CJMStringW FormatConfUrl(LPCWSTR pszTemplateId, CFmtString& props) {
    const CJMStringW strTemplate = LoadConfString(pszTemplateId);
    if (strTemplate.IsEmpty()) return CJMStringW();
    props.PropertyStr(L"HOST", GetConfHost());
    return props.DoFormat(strTemplate);
}
