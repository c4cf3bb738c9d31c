#include "keelson/MiscUtil.h"

#include <execinfo.h>

#include <cstdlib>
#include <string>

namespace Util::Misc {

CJMStringW GetCurrentStackInfo() {
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    char** symbols = ::backtrace_symbols(frames, count);
    std::wstring text;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i) {
        if (!text.empty()) text += L'\n';
        if (symbols != nullptr && symbols[i] != nullptr) {
            for (const char* c = symbols[i]; *c != '\0'; ++c) text += static_cast<wchar_t>(static_cast<unsigned char>(*c));
        } else {
            text += L"?";
        }
    }
    std::free(symbols);
    return CJMStringW(text.c_str());
}

}  // namespace Util::Misc
