// Small helpers of the host's contact library.
#pragma once

#include "com/Export.h"
#include "hearth/JMString.h"

namespace Util::Misc {

// The calling thread's stack as text, one frame a line, innermost first.
FOLIO_EXPORT CJMStringW GetCurrentStackInfo();

}  // namespace Util::Misc
