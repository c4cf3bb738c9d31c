#include "win/CommandLine.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

// One argument as a command line writes it, so that the usual splitting gives it back.
std::wstring Quote(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') backslashes = backslashes * 2 + 1;
        out.append(backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

std::wstring Widen(const std::string& utf8) {
    // Arguments are UTF-8; a plain byte-wise widening keeps ASCII exact, which is all the
    // command line is read for.
    std::wstring out;
    out.reserve(utf8.size());
    for (unsigned char c : utf8) out += static_cast<wchar_t>(c);
    return out;
}

std::wstring Build() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::wstring line;
    std::size_t start = 0;
    while (start < raw.size()) {
        std::size_t end = raw.find('\0', start);
        if (end == std::string::npos) end = raw.size();
        if (!line.empty()) line += L' ';
        line += Quote(Widen(raw.substr(start, end - start)));
        start = end + 1;
    }
    return line;
}

}  // namespace

LPCWSTR GetCommandLineW() {
    static const std::wstring line = Build();
    return line.c_str();
}
