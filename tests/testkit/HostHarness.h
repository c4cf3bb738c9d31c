// The host in a test: a manual clock and a UI loop on it, the host core with the plug-in
// linked in, the captured log, and what is registered at each extension point.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Broadcast.h"
#include "HostCore.h"
#include "LogCapture.h"
#include "Timeline.h"
#include "quillon/MessageLoop.h"
#include "win/Clock.h"

namespace folio::testkit {

class HostHarness {
public:
    // Builds the clock, the loop and the core (whose classes come from the linked plug-in's
    // DllGetClassObject) and installs the core as the plug-in core.
    HostHarness();
    // Stops the components and shuts the core down, uninstalls it, destroys the loop and
    // goes back to the real clock. A fixture deriving from the harness whose own members are
    // used by components calls Core().Shutdown() in its destructor: its members go first.
    ~HostHarness();
    HostHarness(const HostHarness&) = delete;
    HostHarness& operator=(const HostHarness&) = delete;

    host::CHostCore& Core() { return *m_core; }
    IJMCore* CoreInterface() { return m_core.p(); }
    win::ManualClock& Clock() { return m_clock; }
    Quillon::MessageLoop& Loop() { return *m_loop; }
    host::CLogCapture& LogCapture() { return m_logs; }
    // The core's events (registrations, components, objects), time-stamped.
    host::CTimeline& Timeline() { return m_timeline; }

    // Classes from somewhere else than the linked plug-in (a test's own class objects).
    void UseClassObjectSource(host::ClassObjectSource source);
    void AddComponent(REFCLSID clsid, std::vector<GUID> services = {}, std::wstring name = L"");
    // Creates and initialises the configured components, then runs what they posted.
    void StartComponents();
    void StopComponents();

    // Moves the clock, running what falls due.
    void Advance(std::uint64_t ms);
    void RunUntilIdle();

    // Log records of both channels since the harness was built (or ClearLogs).
    bool HasLog(const std::wstring& tag, const std::wstring& fragment = L"") const;
    std::size_t CountLogs(const std::wstring& tag, const std::wstring& fragment = L"") const;
    std::size_t CountLogs(const host::LogQuery& query) const;
    std::vector<host::LogEntry> Logs() const;
    void ClearLogs();
    // The records, one per line, for failure messages.
    std::string LogText() const;

    // What is registered at `point`, in registration order.
    std::size_t RegistrationCount(REFIID point) const;
    std::vector<CJMComPtr<IUnknown>> Listeners(REFIID point) const;
    std::vector<CJMComPtr<IJMData>> MatchData(REFIID point) const;
    template <class I>
    std::vector<CJMComPtr<I>> ListenersOf() const {
        std::vector<CJMComPtr<I>> out;
        for (const auto& listener : Listeners(com::IidOf<I>())) out.push_back(com::QueryTo<I>(listener.p()));
        return out;
    }

    // Raises a host event: `call(I*)` on every listener of I's point that implements `method`.
    template <class I, class F>
    std::size_t Broadcast(LPCWSTR method, F&& call) {
        return host::Broadcast<I>(CoreInterface(), method, std::forward<F>(call));
    }

    // DllCanUnloadNow of the linked plug-in.
    HRESULT PluginCanUnloadNow() const;

private:
    win::ManualClock m_clock;
    host::CTimeline m_timeline;
    host::CLogCapture m_logs;
    std::unique_ptr<Quillon::MessageLoop> m_loop;
    CJMComPtr<com::CComObjectNoLock<host::CHostCore>> m_core;
};

}  // namespace folio::testkit
