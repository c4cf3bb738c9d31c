// The host library's number-to-text conversion.
#pragma once

#include "com/Export.h"
#include "hearth/JMString.h"

namespace Util::String {

// The decimal text of an unsigned 32-bit number.
FOLIO_EXPORT CJMStringW UInt32ToStr(DWORD dwValue);

}  // namespace Util::String
