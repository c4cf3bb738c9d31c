#include "base/FolioLog.h"

#include "calyx/AVLog.h"
#include "hearth/JMLog.h"
#include "win/WinTypes.h"

namespace {

// File time of 1970-01-01 00:00:00 UTC, in 100 ns units since 1601.
constexpr ULONGLONG kUnixEpochFileTime = 116444736000000000ull;

ULONGLONG SinceUnixEpoch100ns() {
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    const ULONGLONG t = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return t > kUnixEpochFileTime ? t - kUnixEpochFileTime : 0;
}

// The fields both channels fill alike; wall time and counter are left to the caller.
tagLogObj MakeRecord(LPCWSTR file, INT line, LPCWSTR func, INT level) {
    tagLogObj record{};
    record.nLevel = level;
    record.nLine = line;
    record.dwReserved1 = 0;
    record.dwThreadId = GetCurrentThreadId();
    record.dwTick = GetTickCount();
    record.dwNumber = 0;
    record.pPointer = 0;
    record.pszFile = file;
    record.pszFunc = func;
    record.dwReserved2 = 0;
    return record;
}

ULONGLONG CounterFor(INT level) {
    if (level < 4) return 0;
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return static_cast<ULONGLONG>(counter.QuadPart);
}

}  // namespace

// Each entry asks its sink first, so a record nobody wants is neither filled nor formatted.

void JMAVLog_DoLogV(LPCWSTR file, INT line, LPCWSTR func, INT level, LPCWSTR tag, LPCWSTR format, va_list args) {
    if (level < JMAVLog_WantedLevel()) return;
    tagLogObj record = MakeRecord(file, line, func, level);
    record.u64Time = SinceUnixEpoch100ns() / 10000000;
    record.u64Counter = CounterFor(level);
    JMAVLog_DoAVLogVW(&record, tag, format, args);
}

void JMAVLog_DoLogVA(LPCWSTR file, INT line, LPCWSTR func, INT level, LPCWSTR tag, LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    JMAVLog_DoLogV(file, line, func, level, tag, format, args);
    va_end(args);
}

void JMAVLog_DoLogExVA(LPCWSTR file, INT line, LPCWSTR func, INT level, DWORD number, const void* pointer,
                       LPCWSTR tag, LPCWSTR format, ...) {
    if (level < JMAVLog_WantedLevel()) return;
    tagLogObj record = MakeRecord(file, line, func, level);
    record.dwNumber = number;
    record.pPointer = reinterpret_cast<UINT_PTR>(pointer);
    va_list args;
    va_start(args, format);
    JMAVLog_DoAVLogVW(&record, tag, format, args);
    va_end(args);
}

void JMAVLog_DoLog(LPCWSTR file, INT line, LPCWSTR func, INT level, LPCWSTR tag, LPCWSTR text) {
    JMAVLog_DoLogVA(file, line, func, level, tag, L"%s", text);
}

void JMLog_DoLogV(LPCWSTR file, INT line, LPCWSTR func, INT level, LPCWSTR tag, LPCWSTR format, va_list args) {
    if (level < JMLog_WantedLevel()) return;
    tagLogObj record = MakeRecord(file, line, func, level);
    record.u64Time = SinceUnixEpoch100ns() / 10000;
    record.u64Counter = CounterFor(level);
    JMLog_DoJMLogVW(&record, tag, format, args);
}

void JMLog_DoLogVA(LPCWSTR file, INT line, LPCWSTR func, INT level, LPCWSTR tag, LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    JMLog_DoLogV(file, line, func, level, tag, format, args);
    va_end(args);
}
