#include "hearth/LogSink.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>

#include "hearth/StrConv.h"
#include "hearth/WideFormat.h"
#include "hearth/sim.h"

namespace hearth {

namespace {

// Who reads the records and from which level. `wantedFrom` sums the rest up for the hot path:
// the threshold while an observer or stderr listens, INT_MAX while nobody does.
struct SinkState {
    std::mutex lock;
    std::shared_ptr<const sim::LogObserver> observer;
    std::atomic<bool> hasObserver{false};
    std::atomic<bool> toStderr{false};
    INT minLevel = 0;
    std::atomic<INT> wantedFrom{INT_MAX};

    // Under the lock.
    void Update() {
        const bool listened = observer != nullptr || toStderr.load(std::memory_order_relaxed);
        hasObserver.store(observer != nullptr, std::memory_order_release);
        wantedFrom.store(listened ? minLevel : INT_MAX, std::memory_order_release);
    }
    // FOLIO_LOG unset: nothing to stderr, every level; set: stderr, from the level it holds
    // when it is a number.
    void ReadEnvironment() {
        std::lock_guard<std::mutex> guard(lock);
        const char* value = std::getenv("FOLIO_LOG");
        toStderr.store(value != nullptr, std::memory_order_relaxed);
        minLevel = 0;
        if (value != nullptr && *value != 0) {
            char* end = nullptr;
            errno = 0;
            const long level = std::strtol(value, &end, 10);
            if (*end == 0 && errno == 0 && level >= INT_MIN && level <= INT_MAX) minLevel = static_cast<INT>(level);
        }
        Update();
    }
};

// Built on first use and never destroyed: records may come while the process ends.
SinkState& State() {
    static SinkState* const state = [] {
        auto* created = new SinkState;
        created->ReadEnvironment();
        return created;
    }();
    return *state;
}

// The record a thread fills for its observer, kept so that its strings keep their capacity.
// A record logged while the thread delivers one (an observer that logs), or once the thread's
// record is gone at its exit, gets its own.
thread_local bool t_recordGone = false;  // no destructor: readable to the very end
struct ThreadRecord {
    ~ThreadRecord() { t_recordGone = true; }
    CapturedLog log;
    bool busy = false;
};
thread_local ThreadRecord t_record;

// Beyond this the thread's text buffer is given back after the record.
constexpr std::size_t kKeptTextCapacity = 16 * 1024;

void Assign(std::wstring& to, LPCWSTR text) {
    if (text != nullptr)
        to.assign(text);
    else
        to.clear();
}

void WriteToStderr(const CapturedLog& log) {
    std::wstring text = log.text;
    for (wchar_t& c : text)
        if (c == L'\n' || c == L'\r') c = L' ';
    const std::string line = std::to_string(log.record.nLevel) + " [" + WideToUtf8(log.tag) + "] " +
                             WideToUtf8(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

INT WantedLogLevel() { return State().wantedFrom.load(std::memory_order_acquire); }

void DeliverLog(LogChannel channel, const tagLogObj& record, LPCWSTR tag, LPCWSTR format, va_list args) {
    SinkState& state = State();
    if (record.nLevel < state.wantedFrom.load(std::memory_order_acquire)) return;  // before any formatting
    std::shared_ptr<const sim::LogObserver> observer;
    if (state.hasObserver.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> guard(state.lock);
        observer = state.observer;
    }
    if (observer == nullptr && !state.toStderr.load(std::memory_order_relaxed)) return;
    try {
        std::optional<CapturedLog> own;
        const bool threadRecord = !t_recordGone && !t_record.busy;
        CapturedLog* log = threadRecord ? &t_record.log : &own.emplace();
        struct Busy {
            bool mine;
            ~Busy() {
                if (!mine) return;
                t_record.busy = false;
                if (t_record.log.text.capacity() > kKeptTextCapacity) std::wstring().swap(t_record.log.text);
            }
        } busy{threadRecord};
        if (threadRecord) t_record.busy = true;

        log->channel = channel;
        log->record = record;
        log->record.pszFile = nullptr;
        log->record.pszFunc = nullptr;
        Assign(log->tag, tag);
        Assign(log->file, record.pszFile);
        Assign(log->func, record.pszFunc);
        log->text.clear();
        AppendFormatWideV(log->text, format, args);

        if (observer != nullptr)
            (*observer)(*log);
        else
            WriteToStderr(*log);
    } catch (...) {
        // Logging never fails its caller.
    }
}

namespace sim {

void SetLogObserver(LogObserver observer) {
    std::shared_ptr<const LogObserver> next;
    if (observer) next = std::make_shared<const LogObserver>(std::move(observer));
    SinkState& state = State();
    {
        std::lock_guard<std::mutex> guard(state.lock);
        state.observer.swap(next);
        state.Update();
    }
    // The old observer goes here, outside the lock.
}

void SetLogLevel(INT minLevel) {
    SinkState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.minLevel = minLevel;
    state.Update();
}

void ReadLogEnvironment() { State().ReadEnvironment(); }

}  // namespace sim

}  // namespace hearth

INT JMLog_WantedLevel() { return hearth::WantedLogLevel(); }

void JMLog_DoJMLogVW(tagLogObj* record, LPCWSTR tag, LPCWSTR format, va_list args) {
    const tagLogObj empty{};
    hearth::DeliverLog(hearth::LogChannel::Plain, record != nullptr ? *record : empty, tag, format, args);
}
