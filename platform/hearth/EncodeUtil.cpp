#include "hearth/EncodeUtil.h"

#include <string>

#include "hearth/StrConv.h"

namespace Util::Encode {

namespace {

int Hex(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

}  // namespace

CJMStringW DecodeUrl(const CJMStringW& text, BOOL bUtf8) {
    const std::wstring& in = text.str();
    std::wstring out;
    out.reserve(in.size());
    std::string run;  // consecutive escaped bytes, decoded together
    auto flush = [&] {
        if (run.empty()) return;
        if (bUtf8) {
            out += hearth::Utf8ToWide(run);
        } else {
            for (unsigned char b : run) out += static_cast<wchar_t>(b);
        }
        run.clear();
    };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const wchar_t c = in[i];
        if (c == L'%' && i + 2 < in.size() && Hex(in[i + 1]) >= 0 && Hex(in[i + 2]) >= 0) {
            run += static_cast<char>(Hex(in[i + 1]) * 16 + Hex(in[i + 2]));
            i += 2;
            continue;
        }
        flush();
        out += c == L'+' ? L' ' : c;
    }
    flush();
    return CJMStringW(out);
}

CJMStringW EncodeUrl(const CJMStringW& text, BOOL bUtf8, BOOL bSpaceAsPlus) {
    static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    auto unreserved = [](wchar_t c) {
        return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'-' ||
               c == L'_' || c == L'.' || c == L'~';
    };
    std::wstring out;
    out.reserve(text.str().size() * 3);
    auto escape = [&](unsigned char b) {
        out += L'%';
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    };
    for (const wchar_t c : text.str()) {
        if (unreserved(c)) {
            out += c;
        } else if (c == L' ' && bSpaceAsPlus) {
            out += L'+';
        } else if (bUtf8) {
            for (const char b : hearth::WideToUtf8(std::wstring(1, c))) escape(static_cast<unsigned char>(b));
        } else {
            escape(static_cast<unsigned char>(c & 0xFF));
        }
    }
    return CJMStringW(out);
}

CJMStringW Encode16(const BYTE* pBytes, DWORD dwLength) {
    static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring text;
    if (pBytes != nullptr) {
        text.reserve(static_cast<std::size_t>(dwLength) * 2);
        for (DWORD i = 0; i < dwLength; ++i) {
            text.push_back(kDigits[pBytes[i] >> 4]);
            text.push_back(kDigits[pBytes[i] & 0x0F]);
        }
    }
    return CJMStringW(text.c_str());
}

}  // namespace Util::Encode
