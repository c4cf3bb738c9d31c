// The command line of folio-host.
#pragma once

#include <string>
#include <vector>

namespace host {

struct HostOptions {
    std::string plugin;
    std::string config;
    std::string scenario;
    bool quiet = false;  // no timeline, only the result
    std::string snapshots;     // the folder of the window pictures (empty: none)
    bool snapshotEnd = false;  // a picture of every open window when the scenario ends
    bool help = false;
};

// Reads `args` (without the program name) over `defaults`; false with `error` for an unknown
// option or a missing value.
bool ParseHostOptions(const std::vector<std::string>& args, const HostOptions& defaults, HostOptions& out,
                      std::string& error);

std::string HostUsage();

}  // namespace host
