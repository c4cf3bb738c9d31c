// Credentials in log records: their length and at most a short prefix, never the whole text.
#pragma once

#include "hearth/JMString.h"

namespace ConfLog {

// "" for an empty text; "***(5)" for a short one; "abc***(32)" (three characters) from 12 on.
CJMStringW MaskSecret(const CJMStringW& text);
// The address with its scheme and host as they stand, every path segment that is not a short
// plain name masked (a short link carries its ticket there), every query value masked
// ("a=***(1)&t=abc***(40)") and the fragment masked.
CJMStringW MaskUrl(const CJMStringW& url);

}  // namespace ConfLog
