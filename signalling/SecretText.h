// Credentials in log records: their length and at most a short prefix, never the whole text.
#pragma once

#include "hearth/JMString.h"

namespace ConfLog {

// "" for an empty text; "***(5)" for a short one; "abc***(32)" (three characters) from 12 on.
CJMStringW MaskSecret(const CJMStringW& text);
// The address up to its query as it stands, then every query value masked ("a=***(1)&t=abc***(40)").
CJMStringW MaskUrl(const CJMStringW& url);

}  // namespace ConfLog
