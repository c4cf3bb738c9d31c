/*
 * Passes audio/video log records on to the host's log, adding the channel and dropping null
 * records.
 */
#include "calyx/AVLog.h"

#include "hearth/LogSink.h"

INT JMAVLog_WantedLevel() { return hearth::WantedLogLevel(); }

void JMAVLog_DoAVLogVW(tagLogObj* record, LPCWSTR tag, LPCWSTR format, va_list args) {
    if (record == nullptr) return;
    hearth::DeliverLog(hearth::LogChannel::AV, *record, tag, format, args);
}
