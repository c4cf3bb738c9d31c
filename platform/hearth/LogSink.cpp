#include "hearth/LogSink.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "hearth/StrConv.h"
#include "hearth/WideFormat.h"
#include "hearth/sim.h"

namespace hearth {

namespace {

struct ObserverSlot {
    std::mutex lock;
    std::shared_ptr<const sim::LogObserver> observer;
};

ObserverSlot& Slot() {
    static ObserverSlot slot;
    return slot;
}

std::shared_ptr<const sim::LogObserver> CurrentObserver() {
    ObserverSlot& slot = Slot();
    std::lock_guard<std::mutex> guard(slot.lock);
    return slot.observer;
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

void DeliverLog(LogChannel channel, const tagLogObj& record, LPCWSTR tag, LPCWSTR format, va_list args) {
    const auto observer = CurrentObserver();
    const bool toStderr = observer == nullptr && std::getenv("FOLIO_LOG") != nullptr;
    if (observer == nullptr && !toStderr) return;  // nobody reads it: skip the formatting
    try {
        CapturedLog log;
        log.channel = channel;
        log.record = record;
        log.record.pszFile = nullptr;
        log.record.pszFunc = nullptr;
        if (tag != nullptr) log.tag = tag;
        if (record.pszFile != nullptr) log.file = record.pszFile;
        if (record.pszFunc != nullptr) log.func = record.pszFunc;
        log.text = FormatWideV(format, args);

        if (observer != nullptr)
            (*observer)(log);
        else
            WriteToStderr(log);
    } catch (...) {
        // Logging never fails its caller.
    }
}

namespace sim {

void SetLogObserver(LogObserver observer) {
    std::shared_ptr<const LogObserver> next;
    if (observer) next = std::make_shared<const LogObserver>(std::move(observer));
    ObserverSlot& slot = Slot();
    std::lock_guard<std::mutex> guard(slot.lock);
    slot.observer.swap(next);
}

}  // namespace sim

}  // namespace hearth

void JMLog_DoJMLogVW(tagLogObj* record, LPCWSTR tag, LPCWSTR format, va_list args) {
    const tagLogObj empty{};
    hearth::DeliverLog(hearth::LogChannel::Plain, record != nullptr ? *record : empty, tag, format, args);
}
