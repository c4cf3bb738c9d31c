// The readable record of a host run: one time-stamped line per event.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// How much of the timeline is printed; every line is kept whatever the mode.
enum class TimelineMode {
    Quiet,    // nothing
    Normal,   // the steps and what the host and its peers did; set-up and teardown in a line each
    Verbose,  // every line as it comes
};

class CTimeline {
public:
    struct Line {
        std::uint64_t atMs;  // since Start
        std::string category;
        std::string text;
    };
    // A line's weight in the normal mode: detail lines print only when verbose.
    enum class Weight { Event, Detail, Notable };
    enum class Phase { SetUp, Run, TearDown };

    // Lines are printed to `out` as they come (null: kept only).
    explicit CTimeline(std::ostream* out = nullptr, TimelineMode mode = TimelineMode::Verbose);

    // Time zero is now (on the process clock).
    void Start();
    std::uint64_t ElapsedMs() const;

    // Thread-safe.
    void Add(std::string_view category, std::string_view text, Weight weight = Weight::Event);

    // The run starts in the set-up. In the normal mode the set-up and teardown print only
    // their notable lines and, when they end, a summary line; Finish ends the teardown.
    void EnterPhase(Phase phase);
    void Finish();

    std::vector<Line> Lines() const;
    // Every line formatted as it prints, for tests.
    std::vector<std::string> Printed() const;
    static std::string Format(const Line& line);

private:
    bool Prints(Weight weight) const;
    void SummariseLocked();

    std::ostream* m_out;
    TimelineMode m_mode;
    mutable std::mutex m_lock;
    std::uint64_t m_startMs = 0;
    std::vector<Line> m_lines;
    Phase m_phase = Phase::SetUp;
    bool m_finished = false;
    std::uint64_t m_phaseStartMs = 0;
    std::map<std::string, std::size_t> m_unprinted;  // category: count, in this phase
};

}  // namespace host
