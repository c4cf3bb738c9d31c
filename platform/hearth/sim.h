// The control surface of the base library for the host and the tests.
#pragma once

#include <functional>
#include <string>

#include "com/ComTypes.h"
#include "hearth/LogSink.h"

namespace hearth::sim {

// Loads the string table file at `path` into the table of `pluginName`; its ids are added
// to (and override) what the table held. False, with the reason in `error`, when the file
// cannot be read, is too large or has a bad line (named by its number); the table is then
// unchanged.
bool LoadStringTable(LPCWSTR pluginName, const std::string& path, std::string* error);
void SetString(LPCWSTR pluginName, LPCWSTR id, LPCWSTR text);
void ClearStringTables();

// Receives every log record of both channels; null goes back to the default (stderr when
// FOLIO_LOG is set, else nothing). Called on the logging thread, with no lock held.
using LogObserver = std::function<void(const CapturedLog&)>;
void SetLogObserver(LogObserver observer);
// The lowest level the sink takes, for the observer and stderr alike; a record below it is
// dropped before it is formatted. 0 takes every record.
void SetLogLevel(INT minLevel);
// Reads FOLIO_LOG again, as the sink does once at its first record: unset, nothing goes to
// stderr and every level is taken; set, records go to stderr while no observer is set, and a
// number sets the level (FOLIO_LOG=3: levels 3 and up).
void ReadLogEnvironment();

// While set, every Util::Data::NewData gives null, as when a bag cannot be made.
void SetNewDataFails(bool bFails);

}  // namespace hearth::sim
