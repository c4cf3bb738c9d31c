/*
 * Turns trimmed decimal text into a number and answers 0 for anything it refuses, so a caller
 * cannot tell a written zero from a rejected text.
 */
#include "signalling/DecimalText.h"

namespace ConfText {

ULONGLONG ParseDecimal(const CJMStringW& text, ULONGLONG u64Max) {
    CJMStringW digits = text;
    digits.Trim();
    if (digits.IsEmpty()) return 0;
    ULONGLONG value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        const wchar_t c = digits.GetAt(i);
        if (c < L'0' || c > L'9') return 0;
        const ULONGLONG digit = static_cast<ULONGLONG>(c - L'0');
        // Tested before multiplying: with u64Max 255 and value 25, digit 5 passes (25 > 25 is
        // false) and digit 6 is refused (25 > 24).
        if (value > (u64Max - digit) / 10) return 0;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace ConfText
