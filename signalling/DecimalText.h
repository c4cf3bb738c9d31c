// Numbers that requests carry as decimal text.
#pragma once

#include "com/ComTypes.h"
#include "hearth/JMString.h"

namespace ConfText {

// The value of a text of decimal digits (leading and trailing white space allowed). 0 for an
// empty text, any other character, or a value past `u64Max`.
ULONGLONG ParseDecimal(const CJMStringW& text, ULONGLONG u64Max);

}  // namespace ConfText
