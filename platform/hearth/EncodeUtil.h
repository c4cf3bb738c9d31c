// The host's text encodings for addresses.
#pragma once

#include "com/Export.h"
#include "hearth/JMString.h"

namespace Util::Encode {

// Undoes the escapes of an address part: "%XX" becomes the byte XX and "+" a space; with
// `bUtf8` the bytes are read as UTF-8 (invalid sequences become U+FFFD), else one byte gives
// one character. A "%" not followed by two hexadecimal digits stays as it is.
FOLIO_EXPORT CJMStringW DecodeUrl(const CJMStringW& text, BOOL bUtf8);
// Escapes an address part: every character but the letters, digits and "-_.~" becomes "%XX"
// (upper-case digits) for each of its bytes: its UTF-8 bytes with `bUtf8`, else its low byte.
// With `bSpaceAsPlus` a space becomes "+" instead of "%20".
FOLIO_EXPORT CJMStringW EncodeUrl(const CJMStringW& text, BOOL bUtf8, BOOL bSpaceAsPlus);
// The bytes as hexadecimal text, two upper-case digits a byte; empty for no bytes.
FOLIO_EXPORT CJMStringW Encode16(const BYTE* pBytes, DWORD dwLength);

}  // namespace Util::Encode
