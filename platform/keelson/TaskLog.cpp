#include "keelson/TaskLog.h"

#include <cstdarg>
#include <string>
#include <utility>
#include <vector>

#include "hearth/JMLog.h"
#include "win/Clock.h"
#include "win/WinTypes.h"

namespace {

// The tasks running on this thread, innermost last: name and start in ms.
thread_local std::vector<std::pair<std::wstring, std::uint64_t>> t_running;

void Write(LPCWSTR format, ...) {
    const win::Clock& clock = win::CurrentClock();
    tagLogObj record{};
    record.nLevel = 1;
    record.nLine = __LINE__;
    record.dwThreadId = GetCurrentThreadId();
    record.dwTick = static_cast<DWORD>(clock.MonotonicMs());
    record.u64Time = static_cast<ULONGLONG>(clock.WallUs() / 1000);
    record.pszFile = L"file";
    record.pszFunc = L"func";
    va_list args;
    va_start(args, format);
    JMLog_DoJMLogVW(&record, L"TaskLog", format, args);
    va_end(args);
}

}  // namespace

namespace Util::Misc {

void LogTaskStart(LPCWSTR pszName) {
    t_running.emplace_back(pszName != nullptr ? pszName : L"", win::CurrentClock().MonotonicMs());
}

void LogTaskEnd(LPCWSTR pszName) {
    const std::wstring name = pszName != nullptr ? pszName : L"";
    // The innermost task of that name ends; an end without a start is written with no time.
    for (auto it = t_running.rbegin(); it != t_running.rend(); ++it) {
        if (it->first != name) continue;
        const std::uint64_t cost = win::CurrentClock().MonotonicMs() - it->second;
        t_running.erase(std::next(it).base());
        Write(L"task[%s] end, cost[%I64u]", name.c_str(), static_cast<ULONGLONG>(cost));
        return;
    }
    Write(L"task[%s] end without a start", name.c_str());
}

}  // namespace Util::Misc
