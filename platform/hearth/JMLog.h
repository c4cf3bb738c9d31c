// The host's log record and the plain log sink.
#pragma once

#include <cstdarg>

#include "com/ComTypes.h"
#include "com/Export.h"

// Filled by the logging front ends in this order and handed to a sink with the tag and the
// format; the sink formats, filters and stores.
struct tagLogObj {
    DWORD dwHeader;     // the sink's own word; front ends never write it
    INT nLevel;
    INT nLine;
    DWORD dwReserved1;  // 0
    DWORD dwThreadId;
    DWORD dwTick;       // milliseconds of the tick count
    DWORD dwNumber;     // 0, or the caller's number in the extended form
    ULONGLONG u64Time;  // wall time: seconds (audio/video channel) or milliseconds (plain channel) since 1970
    ULONGLONG u64Counter;  // performance counter from level 4 up, else 0
    // The caller's pointer in the extended form; pointer-wide in this 64-bit build.
    UINT_PTR pPointer;
    LPCWSTR pszFile;
    LPCWSTR pszFunc;
    DWORD dwReserved2;  // 0
};

// The lowest level the plain channel's sink takes now (INT_MAX while nobody reads the log): a
// front end asks it before it fills a record.
FOLIO_EXPORT INT JMLog_WantedLevel();

// The plain channel's sink: formats `format` with `args` by the Windows wide rules.
FOLIO_EXPORT void JMLog_DoJMLogVW(tagLogObj* record, LPCWSTR tag, LPCWSTR format, va_list args);
