#include "HostHarness.h"

#include <stdexcept>

#include "HostObjectKit.h"

#include "calyx/ShareResPoolSim.h"
#include "calyx/sim.h"
#include "module/LibraryModule.h"
#include "hearth/StrConv.h"

namespace folio::testkit {

HostHarness::HostHarness() : m_loop(std::make_unique<Quillon::MessageLoop>(&m_clock)) {
    m_timeline.Start();
    if (FAILED(com::MakeObject(m_core))) throw std::runtime_error("cannot build the host core");
    m_core->SetEventSink([this](std::string_view category, const std::string& text) { m_timeline.Add(category, text); });
    m_core->SetPluginName(L"Folio");
    m_core->SetClassObjectSource(&::DllGetClassObject);
    calyx::sim::InstallPluginCore(m_core);
    calyx::sim::FillShareResPool();
}

HostHarness::~HostHarness() {
    m_core->Shutdown();
    calyx::sim::InstallPluginCore(nullptr);
    calyx::sim::ClearShareResPool();
    // The host's framework objects of a later test must not report to this core.
    if (host::hostobj::Core() == m_core.p()) host::hostobj::SetCore(nullptr);
    m_core = nullptr;
    m_loop.reset();
    win::InstallClock(nullptr);
}

void HostHarness::UseClassObjectSource(host::ClassObjectSource source) { m_core->SetClassObjectSource(std::move(source)); }

void HostHarness::AddComponent(REFCLSID clsid, std::vector<GUID> services, std::wstring name) {
    host::ComponentConfig entry;
    entry.clsid = clsid;
    entry.services = std::move(services);
    entry.name = std::move(name);
    m_core->AddComponent(std::move(entry));
}

void HostHarness::StartComponents() {
    m_core->StartComponents();
    m_loop->RunUntilIdle();
}

void HostHarness::StopComponents() {
    m_core->StopComponents();
    m_loop->RunUntilIdle();
}

void HostHarness::Advance(std::uint64_t ms) { m_loop->AdvanceMs(ms); }

void HostHarness::RunUntilIdle() { m_loop->RunUntilIdle(); }

bool HostHarness::HasLog(const std::wstring& tag, const std::wstring& fragment) const {
    return m_logs.Has(tag, fragment);
}

std::size_t HostHarness::CountLogs(const std::wstring& tag, const std::wstring& fragment) const {
    host::LogQuery query;
    query.tag = tag;
    query.fragment = fragment;
    return m_logs.Count(query);
}

std::size_t HostHarness::CountLogs(const host::LogQuery& query) const { return m_logs.Count(query); }

std::vector<host::LogEntry> HostHarness::Logs() const { return m_logs.Entries(); }

void HostHarness::ClearLogs() { m_logs.Clear(); }

std::string HostHarness::LogText() const {
    std::string out;
    for (const host::LogEntry& e : m_logs.Entries()) out += host::CLogCapture::Format(e) + "\n";
    return out;
}

std::size_t HostHarness::RegistrationCount(REFIID point) const { return m_core->RegistrationCount(point); }

std::vector<CJMComPtr<IUnknown>> HostHarness::Listeners(REFIID point) const {
    std::vector<CJMComPtr<IUnknown>> out;
    for (const auto& r : m_core->Registrations(point)) out.push_back(r.listener);
    return out;
}

std::vector<CJMComPtr<IJMData>> HostHarness::MatchData(REFIID point) const {
    std::vector<CJMComPtr<IJMData>> out;
    for (const auto& r : m_core->Registrations(point)) out.push_back(r.match);
    return out;
}

HRESULT HostHarness::PluginCanUnloadNow() const { return ::DllCanUnloadNow(); }

}  // namespace folio::testkit
