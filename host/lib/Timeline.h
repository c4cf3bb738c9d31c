// The readable record of a host run: one time-stamped line per event.
#pragma once

#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class CTimeline {
public:
    struct Line {
        std::uint64_t atMs;  // since Start
        std::string category;
        std::string text;
    };

    // Lines are printed to `out` as they come (null: kept only).
    explicit CTimeline(std::ostream* out = nullptr);

    // Time zero is now (on the process clock).
    void Start();
    std::uint64_t ElapsedMs() const;

    // Thread-safe.
    void Add(std::string_view category, std::string_view text);

    std::vector<Line> Lines() const;
    // The lines as printed, for tests.
    std::vector<std::string> Printed() const;
    static std::string Format(const Line& line);

private:
    std::ostream* m_out;
    mutable std::mutex m_lock;
    std::uint64_t m_startMs = 0;
    std::vector<Line> m_lines;
};

}  // namespace host
