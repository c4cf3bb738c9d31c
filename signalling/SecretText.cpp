#include "signalling/SecretText.h"

namespace ConfLog {

namespace {

constexpr int kPrefixFrom = 12;
constexpr int kPrefixChars = 3;

// A path segment that names a resource rather than carrying a credential: a few letters,
// digits, "-", "_" or ".".
bool IsPlainName(const CJMStringW& segment) {
    if (segment.GetLength() >= kPrefixFrom) return false;
    for (int i = 0; i < segment.GetLength(); ++i) {
        const wchar_t c = segment.GetAt(i);
        const bool plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                           c == L'-' || c == L'_' || c == L'.';
        if (!plain) return false;
    }
    return true;
}

}  // namespace

CJMStringW MaskSecret(const CJMStringW& text) {
    if (text.IsEmpty()) return CJMStringW();
    CJMStringW out;
    if (text.GetLength() >= kPrefixFrom) out = text.Left(kPrefixChars);
    out.AppendFormat(L"***(%d)", text.GetLength());
    return out;
}

CJMStringW MaskUrl(const CJMStringW& url) {
    int fragment = url.Find(L'#');
    if (fragment < 0) fragment = url.GetLength();
    int mark = url.Find(L'?');
    if (mark > fragment) mark = -1;
    const int pathEnd = mark >= 0 ? mark : fragment;
    // The authority stands as it is; the path keeps its plain names and masks the rest.
    const int scheme = url.Find(L"://");
    int pathStart = scheme >= 0 && scheme < pathEnd ? url.Find(L'/', scheme + 3) : 0;
    if (pathStart < 0 || pathStart > pathEnd) pathStart = pathEnd;
    CJMStringW out = url.Left(pathStart);
    for (int start = pathStart; start < pathEnd;) {
        out += L'/';
        int end = url.Find(L'/', start + 1);
        if (end < 0 || end > pathEnd) end = pathEnd;
        const CJMStringW segment = url.Mid(start + 1, end - start - 1);
        out += IsPlainName(segment) ? segment : MaskSecret(segment);
        start = end;
    }
    if (mark >= 0) {
        out += L'?';
        const CJMStringW query = url.Mid(mark + 1, fragment - mark - 1);
        int start = 0;
        while (start <= query.GetLength()) {
            int end = query.Find(L'&', start);
            if (end < 0) end = query.GetLength();
            const CJMStringW part = query.Mid(start, end - start);
            const int eq = part.Find(L'=');
            if (eq < 0) {
                out += MaskSecret(part);
            } else {
                out += part.Left(eq + 1);
                out += MaskSecret(part.Mid(eq + 1));
            }
            if (end >= query.GetLength()) break;
            out += L'&';
            start = end + 1;
        }
    }
    if (fragment < url.GetLength()) {
        out += L'#';
        out += MaskSecret(url.Mid(fragment + 1));
    }
    return out;
}

}  // namespace ConfLog
