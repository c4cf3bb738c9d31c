// Control surface of the command codec base: what a codec's last list walk called.
#pragma once

#include <vector>

#include "com/Export.h"
#include "hearth/CmdCodec.h"

namespace hearth::sim {

// The (name, kind, type) of every CodeNumber and CodeStringLenHead of the last CodeJMData or
// DecodeBuffer of `pCodec`, in call order; empty for a codec not built on CCmdCodecBase.
FOLIO_EXPORT std::vector<CmdCodecField> CodedFields(ICmdCodec* pCodec);

}  // namespace hearth::sim
