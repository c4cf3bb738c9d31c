#include "signalling/SecretText.h"

namespace ConfLog {

namespace {

constexpr int kPrefixFrom = 12;
constexpr int kPrefixChars = 3;

}  // namespace

CJMStringW MaskSecret(const CJMStringW& text) {
    if (text.IsEmpty()) return CJMStringW();
    CJMStringW out;
    if (text.GetLength() >= kPrefixFrom) out = text.Left(kPrefixChars);
    out.AppendFormat(L"***(%d)", text.GetLength());
    return out;
}

CJMStringW MaskUrl(const CJMStringW& url) {
    const int mark = url.Find(L'?');
    if (mark < 0) return url;
    CJMStringW out = url.Left(mark + 1);
    const CJMStringW query = url.Mid(mark + 1);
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
    return out;
}

}  // namespace ConfLog
