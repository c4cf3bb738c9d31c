// The run's own folder of files ("picture file", "choose file", a presentation made there):
// made on first use, removed when the process ends.
#pragma once

#include <filesystem>
#include <string>

namespace host {

// An absolute path as it is; a relative one inside the run's folder.
std::filesystem::path ResolveRunFile(const std::string& path);

}  // namespace host
