// The audio/video channel's log sink.
#pragma once

#include <cstdarg>

#include "com/Export.h"
#include "hearth/JMLog.h"

// The lowest level the audio/video sink takes now (INT_MAX while nobody reads the log).
FOLIO_EXPORT INT JMAVLog_WantedLevel();

// Formats `format` with `args` by the Windows wide rules and hands the record to the host's
// log on the audio/video channel; a null record is dropped.
FOLIO_EXPORT void JMAVLog_DoAVLogVW(tagLogObj* record, LPCWSTR tag, LPCWSTR format, va_list args);
