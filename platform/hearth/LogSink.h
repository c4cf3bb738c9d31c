// The delivery point of both log channels: the plain sink here and the audio/video sink
// of the media library format their records the same way and hand them on together.
#pragma once

#include <cstdarg>
#include <string>

#include "com/Export.h"
#include "hearth/JMLog.h"

namespace hearth {

enum class LogChannel { Plain, AV };

// One formatted record as an observer sees it. The record's text pointers are nulled;
// their texts are in `file` and `func`.
struct CapturedLog {
    LogChannel channel = LogChannel::Plain;
    tagLogObj record{};
    std::wstring tag;
    std::wstring text;
    std::wstring file;
    std::wstring func;
};

// The lowest level a record needs to be delivered now: the threshold (hearth/sim.h) while an
// observer or stderr listens, INT_MAX while nobody does. Any thread; costs a load.
FOLIO_EXPORT INT WantedLogLevel();

// Formats `format` with `args` by the Windows wide rules and hands the record to the
// observer (hearth/sim.h) or, without one, to stderr when FOLIO_LOG is set. A record below
// the wanted level is dropped before it is formatted. Any thread.
FOLIO_EXPORT void DeliverLog(LogChannel channel, const tagLogObj& record, LPCWSTR tag, LPCWSTR format,
                             va_list args);

}  // namespace hearth
