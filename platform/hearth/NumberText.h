// The host library's number-to-text conversion.
#pragma once

#include "com/Export.h"
#include "hearth/JMString.h"

namespace Util::String {

// The decimal text of an unsigned 32-bit number.
FOLIO_EXPORT CJMStringW UInt32ToStr(DWORD dwValue);
// The unsigned 32-bit number a decimal text starts with, after leading blanks: digits up to
// the first other character; 0 for a null or empty text or one that starts otherwise; a number
// past 4294967295 gives 4294967295.
FOLIO_EXPORT DWORD StrToUInt32(LPCWSTR pszText);
// TRUE when the whole text is a decimal number of at most 4294967295 (no blanks, no sign),
// written into *pdwValue; FALSE leaves *pdwValue as it was.
FOLIO_EXPORT BOOL TryStrToUInt32(LPCWSTR pszText, DWORD* pdwValue);

}  // namespace Util::String
