#include "Timeline.h"

#include <cstdio>

#include "win/Clock.h"

namespace host {

CTimeline::CTimeline(std::ostream* out) : m_out(out) { Start(); }

void CTimeline::Start() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_startMs = win::CurrentClock().MonotonicMs();
}

std::uint64_t CTimeline::ElapsedMs() const {
    std::lock_guard<std::mutex> guard(m_lock);
    const std::uint64_t now = win::CurrentClock().MonotonicMs();
    return now >= m_startMs ? now - m_startMs : 0;
}

void CTimeline::Add(std::string_view category, std::string_view text) {
    Line line{ElapsedMs(), std::string(category), std::string(text)};
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_out != nullptr) *m_out << Format(line) << '\n' << std::flush;
    m_lines.push_back(std::move(line));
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
    if (line.category.size() < 10) out.append(10 - line.category.size(), ' ');
    out += ' ';
    out += line.text;
    return out;
}

}  // namespace host
