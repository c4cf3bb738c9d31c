#include "hearth/NumberText.h"

namespace Util::String {

CJMStringW UInt32ToStr(DWORD dwValue) {
    wchar_t digits[11];
    int n = static_cast<int>(sizeof(digits) / sizeof(digits[0]));
    digits[--n] = L'\0';
    do {
        digits[--n] = static_cast<wchar_t>(L'0' + dwValue % 10);
        dwValue /= 10;
    } while (dwValue != 0);
    return CJMStringW(digits + n);
}

}  // namespace Util::String
