// A string table file as read from disk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hearth/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<hearth::StringTableLine> lines;
    std::string error;
    hearth::ParseStringTable(std::string(reinterpret_cast<const char*>(data), size), lines, &error);
    return 0;
}
