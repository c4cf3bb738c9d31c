// The log records of a run, from both channels, kept for expectations and the timeline.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "com/ComTypes.h"

namespace host {

struct LogEntry {
    bool av = false;  // the audio/video channel, else the plain one
    INT level = 0;
    std::wstring tag;
    std::wstring text;
    std::uint64_t tickMs = 0;  // the record's tick count
};

// What a log expectation asks for; empty texts match anything.
struct LogQuery {
    std::wstring tag;       // the whole tag
    std::wstring fragment;  // a part of the text
    INT minLevel = 0;
    enum class Channel { Any, AV, Plain } channel = Channel::Any;

    bool Matches(const LogEntry& entry) const;
    std::string Describe() const;
};

class CLogCapture {
public:
    // Observes the host's log from now until destruction (one capture at a time).
    CLogCapture();
    ~CLogCapture();
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    // Called for every record as it comes, on the thread that logged it.
    void SetListener(std::function<void(const LogEntry&)> listener);

    // Thread-safe.
    std::vector<LogEntry> Entries() const;
    std::size_t Count(const LogQuery& query) const;
    bool Has(const std::wstring& tag, const std::wstring& fragment) const;
    void Clear();

    // "AV L2 Calyx|ConfService  text"
    static std::string Format(const LogEntry& entry);
    // A warning or an error of the plug-in: a level below 2, a text marked "***" or one that
    // says something failed.
    static bool IsWarning(const LogEntry& entry);

private:
    void Add(LogEntry entry);

    mutable std::mutex m_lock;
    std::vector<LogEntry> m_entries;
    std::function<void(const LogEntry&)> m_listener;
};

}  // namespace host
