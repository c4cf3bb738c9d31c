/*
 * Keeps every added line with its time since Start and prints it at once if mode, phase and weight
 * allow. Lines held back are counted by category, and EnterPhase and Finish turn the counts of a
 * set-up or teardown into one summary line. One non-recursive mutex guards the state, so Prints
 * and SummariseLocked take no lock themselves and must be called with it held.
 */
#include "Timeline.h"

#include <algorithm>
#include <cstdio>

#include "win/Clock.h"

namespace host {

CTimeline::CTimeline(std::ostream* out, TimelineMode mode) : m_out(out), m_mode(mode) { Start(); }

// Only the times are reset; lines, counts and phase stay.
void CTimeline::Start() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_startMs = win::CurrentClock().MonotonicMs();
    m_phaseStartMs = 0;
}

std::uint64_t CTimeline::ElapsedMs() const {
    std::lock_guard<std::mutex> guard(m_lock);
    const std::uint64_t now = win::CurrentClock().MonotonicMs();
    // A clock reading before the start gives 0 instead of a huge unsigned difference.
    return now >= m_startMs ? now - m_startMs : 0;
}

bool CTimeline::Prints(Weight weight) const {
    switch (m_mode) {
        case TimelineMode::Quiet: return false;
        case TimelineMode::Verbose: return true;
        case TimelineMode::Normal: break;
    }
    // Only the normal mode gets here: notable lines print in every phase, events only during the
    // run, details not at all.
    if (weight == Weight::Notable) return true;
    return m_phase == Phase::Run && weight == Weight::Event;
}

void CTimeline::Add(std::string_view category, std::string_view text, Weight weight) {
    // ElapsedMs locks m_lock itself, so the stamp has to be taken before the guard below; the
    // other order would deadlock. Two threads may therefore store lines slightly out of time
    // order.
    Line line{ElapsedMs(), std::string(category), std::string(text)};
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_out != nullptr) {
        if (Prints(weight))
            *m_out << Format(line) << '\n' << std::flush;
        else
            ++m_unprinted[line.category];
    }
    m_lines.push_back(std::move(line));
}

void CTimeline::SummariseLocked() {
    if (m_out == nullptr || m_mode != TimelineMode::Normal || m_phase == Phase::Run) {
        m_unprinted.clear();
        return;
    }
    std::vector<std::pair<std::string, std::size_t>> counts(m_unprinted.begin(), m_unprinted.end());
    // The map delivers categories alphabetically and the stable sort keeps that order among equal
    // counts: key 2, core 5, room 2 becomes core 5, key 2, room 2.
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::size_t total = 0;
    std::string parts;
    for (const auto& [category, count] : counts) {
        total += count;
        parts += (parts.empty() ? "" : ", ") + category + " " + std::to_string(count);
    }
    const std::uint64_t now = win::CurrentClock().MonotonicMs();
    // Worked out in place because ElapsedMs would lock again.
    const std::uint64_t at = now >= m_startMs ? now - m_startMs : 0;
    std::string text = std::to_string(total) + " line(s) in " + std::to_string(at - std::min(at, m_phaseStartMs)) + " ms";
    if (total != 0) text += " (" + parts + "); --verbose prints them";
    *m_out << Format(Line{at, m_phase == Phase::SetUp ? "set-up" : "teardown", text}) << '\n' << std::flush;
    m_unprinted.clear();
    m_phaseStartMs = at;
}

void CTimeline::EnterPhase(Phase phase) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_finished || phase == m_phase) return;
    SummariseLocked();
    m_phase = phase;
    const std::uint64_t now = win::CurrentClock().MonotonicMs();
    m_phaseStartMs = now >= m_startMs ? now - m_startMs : 0;
}

void CTimeline::Finish() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_finished) return;
    SummariseLocked();
    m_finished = true;
}

std::vector<CTimeline::Line> CTimeline::Lines() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lines;
}

std::vector<std::string> CTimeline::Printed() const {
    std::vector<std::string> out;
    for (const Line& line : Lines()) out.push_back(Format(line));
    return out;
}

std::string CTimeline::Format(const Line& line) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%7llu ms] ", static_cast<unsigned long long>(line.atMs));
    std::string out = stamp;
    out += line.category;
    // Pads short categories to 10 characters so the texts line up: "key" gets 7 spaces, plus the
    // one below. Longer names are not cut.
    if (line.category.size() < 10) out.append(10 - line.category.size(), ' ');
    out += ' ';
    out += line.text;
    return out;
}

}  // namespace host
