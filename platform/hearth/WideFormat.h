// printf-style formatting by the Windows rules, for wide and 8-bit (UTF-8) formats.
//
// Flags "-+ #0", width and precision (with '*'), conversions d i u o x X c C s S p
// f F e E g G and %%; size prefixes h hh l ll I32 I64 I z j t L w. "%l" integers are
// 32-bit, "%ll"/"%I64" 64-bit, "%I"/"%z" pointer-sized; %p prints 16 upper-case hex
// digits. In a wide format %s/%ls/%ws take a wide string and %S/%hs an 8-bit one (%c and
// %C likewise); in an 8-bit format it is the other way round. Text crossing widths is
// converted (UTF-8 <-> wide). A null string prints "(null)". %n writes nothing and takes
// no argument. An unknown conversion is copied as it stands and takes no argument.
#pragma once

#include <cstdarg>
#include <string>

#include "com/ComTypes.h"

namespace hearth {

std::wstring FormatWideV(LPCWSTR fmt, va_list args);
// Appends to `out`, whose capacity a caller may keep from one text to the next.
void AppendFormatWideV(std::wstring& out, LPCWSTR fmt, va_list args);
std::wstring FormatWide(LPCWSTR fmt, ...);
std::string FormatNarrowV(LPCSTR fmt, va_list args);
std::string FormatNarrow(LPCSTR fmt, ...);

}  // namespace hearth
