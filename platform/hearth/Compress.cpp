#include "hearth/Compress.h"

#include <zlib.h>

namespace Util::Compress {

int Compress(BYTE* pDest, ULONG* pulDestLen, const BYTE* pSource, ULONG ulSourceLen) {
    if (pDest == nullptr || pulDestLen == nullptr || (pSource == nullptr && ulSourceLen != 0)) return Z_STREAM_ERROR;
    uLongf destLen = *pulDestLen;
    const int rc = ::compress(pDest, &destLen, pSource, ulSourceLen);
    *pulDestLen = static_cast<ULONG>(destLen);
    return rc;
}

int Uncompress(BYTE* pDest, ULONG* pulDestLen, const BYTE* pSource, ULONG ulSourceLen) {
    if (pDest == nullptr || pulDestLen == nullptr || (pSource == nullptr && ulSourceLen != 0)) return Z_STREAM_ERROR;
    uLongf destLen = *pulDestLen;
    const int rc = ::uncompress(pDest, &destLen, pSource, ulSourceLen);
    *pulDestLen = static_cast<ULONG>(destLen);
    return rc;
}

ULONG CompressBound(ULONG ulSourceLen) { return static_cast<ULONG>(::compressBound(ulSourceLen)); }

}  // namespace Util::Compress
