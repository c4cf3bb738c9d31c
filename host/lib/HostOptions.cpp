/*
 * Turns the argument list into HostOptions in one pass from left to right and supplies the usage
 * text. An option with a value is first resolved to the field it fills, so "--name value" and
 * "--name=value" share one path; the plain flags come after it. The work is done on a copy of the
 * defaults that reaches the caller only when the whole list has passed.
 */
#include "HostOptions.h"

namespace host {

bool ParseHostOptions(const std::vector<std::string>& args, const HostOptions& defaults, HostOptions& out,
                      std::string& error) {
    HostOptions options = defaults;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Split at the first '=' only, so "--plugin=a=b" gives "a=b". An argument with a single
        // dash is not split: "-q=1" stays whole and is refused as unknown.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        std::string* target = nullptr;
        if (arg == "--plugin")
            target = &options.plugin;
        else if (arg == "--config")
            target = &options.config;
        else if (arg == "--scenario")
            target = &options.scenario;
        else if (arg == "--snapshots")
            target = &options.snapshots;
        if (target != nullptr) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    error = arg + " needs a value";
                    return false;
                }
                // Advancing i consumes the value, so the loop does not read it again as an option.
                value = args[++i];
            }
            // Catches "--config=" as well as an empty argument after "--config".
            if (value.empty()) {
                error = arg + " needs a value";
                return false;
            }
            *target = value;
            continue;
        }
        // What is left takes no value, so "--quiet=1" is refused. The message uses args[i] because
        // arg has already lost its value.
        if (inlineValue) {
            error = "unknown option: " + args[i];
            return false;
        }
        if (arg == "--quiet" || arg == "-q") {
            options.quiet = true;
        } else if (arg == "--snapshot-end") {
            options.snapshotEnd = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            error = "unknown option: " + arg;
            return false;
        }
    }
    // Checked after the loop, so the two options may come in either order and a folder from the
    // defaults counts too.
    if (options.snapshotEnd && options.snapshots.empty()) {
        error = "--snapshot-end needs --snapshots DIR";
        return false;
    }
    out = std::move(options);
    return true;
}

std::string HostUsage() {
    return "usage: folio-host [--plugin PATH] [--config FILE] [--scenario FILE] [--quiet]\n"
           "                  [--snapshots DIR [--snapshot-end]]\n"
           "  --plugin PATH    the plug-in library to load\n"
           "  --config FILE    the plug-in configuration (JSON)\n"
           "  --scenario FILE  the scenario to play (JSON)\n"
           "  --quiet          print only the result, not the timeline\n"
           "  --snapshots DIR  the folder the \"snapshot\" steps draw the windows into (PNG)\n"
           "  --snapshot-end   also draw every open window when the scenario ends\n"
           "exit status: 0 every expectation held, 1 one failed or the plug-in misbehaved, 2 bad input\n";
}

}  // namespace host
