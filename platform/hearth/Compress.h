// The host base library's page compression: a zlib stream, with zlib's compress and
// uncompress contracts (destination, in/out destination length, source, source length; 0 on
// success, a negative code on failure).
#pragma once

#include "com/Export.h"
#include "com/ComTypes.h"

namespace Util::Compress {

FOLIO_EXPORT int Compress(BYTE* pDest, ULONG* pulDestLen, const BYTE* pSource, ULONG ulSourceLen);
FOLIO_EXPORT int Uncompress(BYTE* pDest, ULONG* pulDestLen, const BYTE* pSource, ULONG ulSourceLen);
// The largest compressed size of a source of that many bytes.
FOLIO_EXPORT ULONG CompressBound(ULONG ulSourceLen);

}  // namespace Util::Compress
