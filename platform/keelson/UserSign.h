// The logged-in user's 32-byte signature for the host's web pages, and the host's language.
#pragma once

#include "com/Export.h"
#include "hearth/JMString.h"

namespace Util::Misc {

// The signature as text; empty when nobody is logged in.
FOLIO_EXPORT CJMStringW Get32ByteValueAddedSign();

}  // namespace Util::Misc

namespace JMI18N {

// The language identifier of the host's interface (2052 until set).
FOLIO_EXPORT DWORD GetLCID();

}  // namespace JMI18N
