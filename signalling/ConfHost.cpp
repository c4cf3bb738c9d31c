#include "signalling/ConfHost.h"

#include <string>
#include <vector>

#include "base/FolioLog.h"
#include "base/CoreUtil.h"
#include "hearth/FmtString.h"
#include "hearth/StrConv.h"
#include "hearth/StringTable.h"
#include "signalling/ConfUrl.h"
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

CJMStringW GetConfSignLinkHost() { return LoadConfString(kConfSignLinkHostId); }

CJMStringW GetConfShortLinkHost() { return LoadConfString(kConfShortLinkHostId); }

BOOL IsConfUrlAllowed(const CJMStringW& url) {
    ConfUrlOrigin origin;
    if (!ParseConfUrlOrigin(url, origin)) return FALSE;
    if (origin.scheme != "https" && !IsLoopbackUrlHost(origin.host)) return FALSE;
    ConfUrlOrigin confHost;
    if (ParseConfUrlOrigin(GetConfHost(), confHost) && confHost == origin) return TRUE;
    // The sign-link host names no scheme: its port defaults by the address's own.
    const CJMStringW strSignHost = GetConfSignLinkHost();
    ConfUrlOrigin signHost;
    if (!strSignHost.IsEmpty() &&
        ParseConfUrlOrigin(CJMStringW(hearth::Utf8ToWide(origin.scheme)) + L"://" + strSignHost + L"/", signHost) &&
        signHost == origin)
        return TRUE;
    return FALSE;
}

CJMStringW FormatConfUrl(LPCWSTR pszTemplateId, CFmtString& props) {
    const CJMStringW strTemplate = LoadConfString(pszTemplateId);
    if (strTemplate.IsEmpty()) return CJMStringW();
    props.PropertyStr(L"HOST", GetConfHost());
    return props.DoFormat(strTemplate);
}
