#include "LogCapture.h"

#include "hearth/StrConv.h"
#include "hearth/sim.h"

namespace host {

bool LogQuery::Matches(const LogEntry& entry) const {
    if (channel == Channel::AV && !entry.av) return false;
    if (channel == Channel::Plain && entry.av) return false;
    if (entry.level < minLevel) return false;
    if (!tag.empty() && entry.tag != tag) return false;
    if (!fragment.empty() && entry.text.find(fragment) == std::wstring::npos) return false;
    return true;
}

std::string LogQuery::Describe() const {
    std::string out;
    auto add = [&](const std::string& part) {
        if (!out.empty()) out += ", ";
        out += part;
    };
    if (!tag.empty()) add("tag \"" + hearth::WideToUtf8(tag) + "\"");
    if (!fragment.empty()) add("text containing \"" + hearth::WideToUtf8(fragment) + "\"");
    if (minLevel > 0) add("level >= " + std::to_string(minLevel));
    if (channel == Channel::AV) add("audio/video channel");
    if (channel == Channel::Plain) add("plain channel");
    return out.empty() ? "any record" : out;
}

CLogCapture::CLogCapture() {
    hearth::sim::SetLogObserver([this](const hearth::CapturedLog& log) {
        LogEntry entry;
        entry.av = log.channel == hearth::LogChannel::AV;
        entry.level = log.record.nLevel;
        entry.tag = log.tag;
        entry.text = log.text;
        entry.tickMs = log.record.dwTick;
        Add(std::move(entry));
    });
}

CLogCapture::~CLogCapture() { hearth::sim::SetLogObserver(nullptr); }

void CLogCapture::SetListener(std::function<void(const LogEntry&)> listener) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_listener = std::move(listener);
}

void CLogCapture::Add(LogEntry entry) {
    std::function<void(const LogEntry&)> listener;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_entries.push_back(entry);
        listener = m_listener;
    }
    if (listener) listener(entry);
}

std::vector<LogEntry> CLogCapture::Entries() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_entries;
}

std::size_t CLogCapture::Count(const LogQuery& query) const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::size_t n = 0;
    for (const LogEntry& e : m_entries)
        if (query.Matches(e)) ++n;
    return n;
}

bool CLogCapture::Has(const std::wstring& tag, const std::wstring& fragment) const {
    LogQuery query;
    query.tag = tag;
    query.fragment = fragment;
    return Count(query) > 0;
}

void CLogCapture::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_entries.clear();
}

std::string CLogCapture::Format(const LogEntry& entry) {
    return std::string(entry.av ? "AV" : "plain") + " L" + std::to_string(entry.level) + " " +
           hearth::WideToUtf8(entry.tag) + "  " + hearth::WideToUtf8(entry.text);
}

bool CLogCapture::IsWarning(const LogEntry& entry) {
    if (entry.level < 2) return true;
    const std::wstring& text = entry.text;
    const auto first = text.find_first_not_of(L' ');
    if (first != std::wstring::npos && text.compare(first, 3, L"***") == 0) return true;
    for (const wchar_t* word : {L"failed", L"Failed", L"FAILED", L"error", L"Error", L"\u5931\u8d25", L"\u9519\u8bef"})
        if (text.find(word) != std::wstring::npos) return true;
    return false;
}

}  // namespace host
