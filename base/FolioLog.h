// The plug-in's logging front ends.
//
// Two channels fill a log record and hand it, with a tag, a wide printf-style format
// (Windows rules) and its arguments, to a host sink:
//   - the audio/video channel, exported so that sibling modules log the same way:
//     JMAVLog_DoLogV and the JMAVLog_DoLog forms below; wall time in seconds;
//   - the plain channel used inside the library: JMLog_DoLog / JMLog_DoLogV; wall time
//     in milliseconds.
// Call sites use the macros at the end, which pass "file", the line and "func".
//
// On x86-64 a C variable argument list cannot start at a named parameter, so the typed
// JMAVLog_DoLog is a template here that turns each argument into what a C variable list
// carries (text objects into their text pointer, smart pointers into the raw pointer,
// enumerations into int) and calls one C-variadic entry. Any enumeration or pointer type
// goes through it, so no type needs declaring here.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMString.h"

extern "C" {

// Audio/video channel: fills the record and hands it to the audio/video sink.
FOLIO_EXPORT void JMAVLog_DoLogV(LPCWSTR file, INT line, LPCWSTR func, INT level, LPCWSTR tag, LPCWSTR format,
                                 va_list args);
// The same with a C variable list; the typed JMAVLog_DoLog lands here.
FOLIO_EXPORT void JMAVLog_DoLogVA(LPCWSTR file, INT line, LPCWSTR func, INT level, LPCWSTR tag, LPCWSTR format,
                                  ...);
// The extended form: also writes `number` and `pointer` into the record (no wall time, no
// counter) and calls the sink directly.
FOLIO_EXPORT void JMAVLog_DoLogExVA(LPCWSTR file, INT line, LPCWSTR func, INT level, DWORD number,
                                    const void* pointer, LPCWSTR tag, LPCWSTR format, ...);

}  // extern "C"

// Logs `text` unformatted (through "%s").
FOLIO_EXPORT void JMAVLog_DoLog(LPCWSTR file, INT line, LPCWSTR func, INT level, LPCWSTR tag, LPCWSTR text);

// Plain channel (not exported): the record with the millisecond wall time, to the plain sink.
void JMLog_DoLogV(LPCWSTR file, INT line, LPCWSTR func, INT level, LPCWSTR tag, LPCWSTR format, va_list args);
void JMLog_DoLogVA(LPCWSTR file, INT line, LPCWSTR func, INT level, LPCWSTR tag, LPCWSTR format, ...);

namespace Folio::LogArg {

// What one log argument travels as in the C variable list.
inline LPCWSTR Pass(const CJMStringW& text) { return text.GetString(); }
inline BSTR Pass(const CJMBSTR& text) { return text.m_str; }
template <class I>
I* Pass(const CJMComPtr<I>& ptr) {
    return ptr.p();
}
inline const void* Pass(std::nullptr_t) { return nullptr; }
template <class T>
    requires std::is_enum_v<T>
auto Pass(T value) {
    if constexpr (sizeof(T) <= sizeof(INT))
        return static_cast<INT>(value);
    else
        return static_cast<LONGLONG>(value);
}
// Numbers and pointers as they are (the C list promotes the small ones). A 64-bit value
// stays 64-bit: "%I64u" reads all of it, "%lu" its 32-bit low part, as on Windows.
template <class T>
    requires(std::is_arithmetic_v<T> || std::is_pointer_v<T>)
T Pass(T value) {
    return value;
}

}  // namespace Folio::LogArg

// Audio/video channel, formatted: one body for every type of argument.
template <class First, class... Rest>
void JMAVLog_DoLog(LPCWSTR file, INT line, LPCWSTR func, INT level, LPCWSTR tag, LPCWSTR format, First&& first,
                   Rest&&... rest) {
    JMAVLog_DoLogVA(file, line, func, level, tag, format, Folio::LogArg::Pass(std::forward<First>(first)),
                    Folio::LogArg::Pass(std::forward<Rest>(rest))...);
}

// Audio/video channel, extended form with the caller's number and pointer.
template <class... Args>
void JMAVLog_DoLog(LPCWSTR file, INT line, LPCWSTR func, INT level, DWORD number, const void* pointer, LPCWSTR tag,
                   LPCWSTR format, Args&&... args) {
    JMAVLog_DoLogExVA(file, line, func, level, number, pointer, tag, format,
                      Folio::LogArg::Pass(std::forward<Args>(args))...);
}

// Plain channel, formatted.
template <class... Args>
void JMLog_DoLog(LPCWSTR file, INT line, LPCWSTR func, INT level, LPCWSTR tag, LPCWSTR format, Args&&... args) {
    JMLog_DoLogVA(file, line, func, level, tag, format, Folio::LogArg::Pass(std::forward<Args>(args))...);
}

// Call sites: the record carries the position by line and tag only.
#define FOLIO_AVLOG(level, tag, ...) ::JMAVLog_DoLog(L"file", __LINE__, L"func", (level), (tag), __VA_ARGS__)
#define FOLIO_AVLOG_EX(level, number, pointer, tag, ...) \
    ::JMAVLog_DoLog(L"file", __LINE__, L"func", (level), (number), (pointer), (tag), __VA_ARGS__)
#define FOLIO_LOG(level, tag, ...) ::JMLog_DoLog(L"file", __LINE__, L"func", (level), (tag), __VA_ARGS__)
