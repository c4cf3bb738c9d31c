// folio-host: the simulated host process. Loads the plug-in, creates the components of its
// configuration, plays a scenario on the UI loop and prints a timeline of what happened.
#include <iostream>
#include <string>
#include <vector>

#include "HostApp.h"
#include "HostOptions.h"
#include "ScenarioSteps.h"

int main(int argc, char** argv) {
    host::HostOptions defaults;
    defaults.plugin = FOLIO_DEFAULT_PLUGIN;
    defaults.config = FOLIO_DEFAULT_CONFIG;
    defaults.scenario = std::string(FOLIO_DEFAULT_SCENARIO_DIR) + "/default.json";

    std::vector<std::string> args(argv + 1, argv + argc);
    host::HostOptions options;
    std::string error;
    if (!host::ParseHostOptions(args, defaults, options, error)) {
        std::cerr << "folio-host: " << error << '\n' << host::HostUsage();
        return host::kExitBadInput;
    }
    if (options.help) {
        std::cout << host::HostUsage();
        return host::kExitPassed;
    }
    const host::CStepKinds kinds;
    return host::RunHost(options, kinds, std::cout, std::cerr);
}
