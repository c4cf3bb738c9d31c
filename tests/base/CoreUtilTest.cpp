#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <string>
#include <vector>

#include "ConfDeviceMarkers.h"
#include "ICFToolbarEventExt.h"
#include "ReportExt.h"
#include "calyx/sim.h"
#include "com/ComObject.h"
#include "base/CoreUtil.h"
#include "base/ListenerAdapter.h"
#include "hearth/JMCore.h"

// A small plug-in core: services by id and extension points whose entries count how often
// they are asked for their listener.
namespace {

class CFakeEntry : public com::CComObjectRootEx, public IJMExtensionEntry {
public:
    FOLIO_COM_MAP(CFakeEntry, IJMExtensionEntry)

    // With `methods` empty the entry asks the listener's IJMMethodInfo, as the host does.
    void Set(IUnknown* listener, std::vector<std::wstring> methods) {
        m_listener = listener;
        m_methods = std::move(methods);
    }
    int ListenerRequests() const { return m_listenerRequests; }

    HRESULT STDMETHODCALLTYPE GetListener(REFIID riid, void** out) override {
        ++m_listenerRequests;
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        return m_listener ? m_listener->QueryInterface(riid, out) : E_NOINTERFACE;
    }
    BOOL STDMETHODCALLTYPE ImplementsMethod(LPCWSTR name) override {
        if (m_methods.empty()) {
            auto info = com::QueryTo<IJMMethodInfo>(m_listener.p());
            return info ? info->IsMethodBound(name) : TRUE;
        }
        for (const auto& m : m_methods)
            if (m == name) return TRUE;
        return FALSE;
    }
    HRESULT STDMETHODCALLTYPE GetMatchData(IJMData** out) override {
        if (out != nullptr) *out = nullptr;
        return S_FALSE;
    }

private:
    CJMComPtr<IUnknown> m_listener;
    std::vector<std::wstring> m_methods;
    int m_listenerRequests = 0;
};

class CFakePoint : public com::CComObjectRootEx, public IJMExtensionPoint {
public:
    FOLIO_COM_MAP(CFakePoint, IJMExtensionPoint)
    std::vector<CJMComPtr<CFakeEntry>> entries;

    HRESULT STDMETHODCALLTYPE GetEntryCount(DWORD* out) override {
        *out = static_cast<DWORD>(entries.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetEntry(DWORD index, IJMExtensionEntry** out) override {
        *out = nullptr;
        if (index >= entries.size()) return E_INVALIDARG;
        *out = entries[index].p();
        (*out)->AddRef();
        return S_OK;
    }
};

class CFakeCore : public com::CComObjectRootEx, public IJMCore {
public:
    FOLIO_COM_MAP(CFakeCore, IJMCore)

    // Adds a listener to `point`; with no method names its IJMMethodInfo decides.
    CFakeEntry* AddListener(REFIID point, IUnknown* listener, std::vector<std::wstring> methods = {}) {
        CJMComPtr<com::CComObjectNoLock<CFakePoint>>& p = m_points[point];
        if (!p) com::MakeObject(p);
        CJMComPtr<com::CComObjectNoLock<CFakeEntry>> entry;
        com::MakeObject(entry);
        entry->Set(listener, std::move(methods));
        p->entries.push_back(CJMComPtr<CFakeEntry>(entry.p()));
        return entry.p();
    }
    // An extension point that exists and lists nothing.
    void AddEmptyPoint(REFIID point) {
        CJMComPtr<com::CComObjectNoLock<CFakePoint>>& p = m_points[point];
        if (!p) com::MakeObject(p);
    }
    void SetService(REFGUID id, IUnknown* service) { m_services[id] = service; }

    HRESULT STDMETHODCALLTYPE CreateObject(REFCLSID, REFIID, void** out) override { return Fail(out); }
    HRESULT STDMETHODCALLTYPE GetService(REFGUID id, void** out) override {
        auto it = m_services.find(id);
        if (it == m_services.end() || !it->second) return Fail(out);
        return it->second->QueryInterface(id, out);
    }
    HRESULT STDMETHODCALLTYPE QueryComponent(REFGUID id, void** out) override { return GetService(id, out); }
    HRESULT STDMETHODCALLTYPE GetExtensionPoint(REFIID point, IUnknown** out) override {
        *out = nullptr;
        auto it = m_points.find(point);
        if (it == m_points.end()) return E_FAIL;
        return it->second->QueryInterface(com::IidOf<IUnknown>(), reinterpret_cast<void**>(out));
    }
    HRESULT STDMETHODCALLTYPE RegisterExtension(REFIID, REFGUID, IJMData*, IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnregisterExtensionByKey(REFIID, REFGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnregisterExtension(REFIID, IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UpdateExtensionItem(REFIID, REFGUID, BSTR, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPluginName(BSTR* out) override {
        *out = SysAllocString(L"Folio");
        return S_OK;
    }

private:
    static HRESULT Fail(void** out) {
        if (out != nullptr) *out = nullptr;
        return E_FAIL;
    }
    std::map<GUID, CJMComPtr<com::CComObjectNoLock<CFakePoint>>> m_points;
    std::map<GUID, CJMComPtr<IUnknown>> m_services;
};

// Installs a fresh fake core for its scope.
class CInstalledFakeCore {
public:
    CInstalledFakeCore() {
        com::MakeObject(m_core);
        calyx::sim::InstallPluginCore(m_core.p());
    }
    ~CInstalledFakeCore() { calyx::sim::InstallPluginCore(nullptr); }
    CFakeCore* operator->() const { return m_core.p(); }

private:
    CJMComPtr<com::CComObjectNoLock<CFakeCore>> m_core;
};


// Report listeners that write what they got into one shared log, so order shows.
class CRecordingReport : public com::CComObjectRootEx, public IReportExt {
public:
    FOLIO_COM_MAP(CRecordingReport, IReportExt)
    void Init(std::wstring name, std::vector<std::wstring>* log) {
        m_name = std::move(name);
        m_log = log;
    }
    HRESULT STDMETHODCALLTYPE OnReport(LPCWSTR reportId) override {
        m_log->push_back(m_name + L":" + reportId);
        return S_OK;
    }

private:
    std::wstring m_name;
    std::vector<std::wstring>* m_log = nullptr;
};

// Something registered under the report point that is no report listener.
struct IOther : IUnknown {};
class COther : public com::CComObjectRootEx, public IOther {
public:
    FOLIO_COM_MAP(COther, IOther)
};

}  // namespace

FOLIO_DECLARE_IID(IOther, "{5B7D2E10-9C3A-4F6B-8D1E-2A3B4C5D6E01}");

namespace {

FOLIO_ADAPTER_KIND(CTestReportExt, IReportExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnReport, (LPCWSTR pszReportId), (pszReportId))
};
FOLIO_ADAPTER_PTR(CTestReportExt);

class CReportOwner {
public:
    HRESULT OnReport(LPCWSTR pszReportId) {
        reports.emplace_back(pszReportId);
        return S_OK;
    }
    std::vector<std::wstring> reports;
    CTestReportExtPtr<CReportOwner> m_spReport{this};
};

CJMComPtr<IUnknown> MakeReport(const wchar_t* name, std::vector<std::wstring>* log) {
    CJMComPtr<com::CComObjectNoLock<CRecordingReport>> report;
    com::MakeObject(report);
    report->Init(name, log);
    return CJMComPtr<IUnknown>(report->GetUnknown());
}

TEST(CoreUtil, WithoutACoreEveryWrapperFails) {
    IUnknown* const preset = reinterpret_cast<IUnknown*>(0x1);
    IUnknown* out = preset;
    EXPECT_FALSE(Util::Core::GetService(com::IidOf<ITwinAccountService>(), reinterpret_cast<void**>(&out)));
    EXPECT_EQ(out, preset) << "the caller's preset stays";
    EXPECT_FALSE(CoreGetExtensionPoint(com::IidOf<IReportExt>(), &out));
    EXPECT_EQ(out, preset);
    CJMComPtr<ITwinAccountService> twin;
    EXPECT_FALSE(GetTwinAccountService(twin));
    EXPECT_FALSE(twin);
    EXPECT_TRUE(Util::Core::GetExtensions<IReportExt>(nullptr, L"OnReport").empty());
    Util::Core::SendReport(L"0X1");  // nothing to call, nothing breaks
}

TEST(CoreUtil, ListsListenersThatImplementTheMethodInOrder) {
    CInstalledFakeCore core;
    std::vector<std::wstring> log;
    CJMComPtr<com::CComObjectNoLock<COther>> other;
    com::MakeObject(other);
    CFakeEntry* first = core->AddListener(com::IidOf<IReportExt>(), MakeReport(L"a", &log), {L"OnReport"});
    CFakeEntry* silent = core->AddListener(com::IidOf<IReportExt>(), MakeReport(L"b", &log), {L"OnOther"});
    CFakeEntry* wrong = core->AddListener(com::IidOf<IReportExt>(), other->GetUnknown(), {L"OnReport"});
    CFakeEntry* last = core->AddListener(com::IidOf<IReportExt>(), MakeReport(L"c", &log), {L"OnReport"});

    FOLIO_BROADCAST(IReportExt, OnReport(L"0X8006926"));
    EXPECT_EQ(log, (std::vector<std::wstring>{L"a:0X8006926", L"c:0X8006926"}));
    EXPECT_EQ(silent->ListenerRequests(), 0) << "an entry without the method is never asked";
    EXPECT_EQ(wrong->ListenerRequests(), 1);
    EXPECT_EQ(first->ListenerRequests(), 1);
    EXPECT_EQ(last->ListenerRequests(), 1);

    // Without a method name every entry that gives a listener of the interface counts.
    EXPECT_EQ(Util::Core::GetExtensions<IReportExt>(nullptr, nullptr).size(), 3u);

    // A filter leaves entries out before their listener is asked for.
    struct CSkipFirst : Util::Core::CExtensionFilter {
        IJMExtensionEntry* skip = nullptr;
        BOOL IsExcluded(IJMExtensionEntry* entry) override { return entry == skip ? TRUE : FALSE; }
    } filter;
    filter.skip = first;
    const int before = first->ListenerRequests();
    EXPECT_EQ(Util::Core::GetExtensions<IReportExt>(&filter, L"OnReport").size(), 1u);
    EXPECT_EQ(first->ListenerRequests(), before);
}

TEST(CoreUtil, ExistingPointWithoutEntriesCallsNothing) {
    CInstalledFakeCore core;
    core->AddEmptyPoint(com::IidOf<IReportExt>());
    IUnknown* point = nullptr;
    EXPECT_TRUE(CoreGetExtensionPoint(com::IidOf<IReportExt>(), &point));
    CJMComPtr<IUnknown> held;
    held.Attach(point);
    EXPECT_TRUE(Util::Core::GetExtensions<IReportExt>(nullptr, L"OnReport").empty());
}

TEST(CoreUtil, AdaptersAreListedOnlyWhileTheirMethodIsBound) {
    CInstalledFakeCore core;
    CReportOwner owner;
    core->AddListener(com::IidOf<IReportExt>(), owner.m_spReport->GetUnknown());  // asks IJMMethodInfo
    Util::Core::SendReport(L"0x8003D80");
    EXPECT_TRUE(owner.reports.empty());
    owner.m_spReport->BindOnReport(&CReportOwner::OnReport);
    Util::Core::SendReport(L"0x8003D80");
    EXPECT_EQ(owner.reports, std::vector<std::wstring>{L"0x8003D80"});
}

// The toolbar commands reach the listeners registered at the toolbar-event point.
class CRecordingToolbar : public com::CComObjectRootEx, public ICFToolbarEventExt {
public:
    FOLIO_COM_MAP(CRecordingToolbar, ICFToolbarEventExt)
    HRESULT STDMETHODCALLTYPE OnToolbarEventEx(LONG nEvent, IJMData* pData) override {
        events.emplace_back(nEvent, pData);
        return S_OK;
    }
    std::vector<std::pair<LONG, IJMData*>> events;
};

TEST(CoreUtil, ToolbarCommandsAreBroadcastAtTheToolbarEventPoint) {
    CInstalledFakeCore core;
    CJMComPtr<com::CComObjectNoLock<CRecordingToolbar>> toolbar;
    com::MakeObject(toolbar);
    core->AddListener(com::GuidFromText("{4594D1D2-0E17-4618-9B75-5C34466897C7}"), toolbar->GetUnknown(),
                      {L"OnToolbarEventEx"});
    FOLIO_BROADCAST(ICFToolbarEventExt, OnToolbarEventEx(CFToolbarDef::TEvent_ShareScreen, nullptr));
    EXPECT_EQ(toolbar->events, (std::vector<std::pair<LONG, IJMData*>>{{6, nullptr}})) << "share the screen, no bag";
}

TEST(CoreUtil, DeviceMarkersAreTheStoredWords) {
    // Stored settings hold these words; the second keeps its spelling.
    EXPECT_STREQ(strDevDefault.GetString(), L"strDevDefault");
    EXPECT_STREQ(strDevDiabled.GetString(), L"strDevDiabled");
    EXPECT_STREQ(strNoDev.GetString(), L"strNoDev");
}

TEST(CoreUtil, GivesTheTwinAccountServiceOfTheCore) {
    CInstalledFakeCore core;
    CJMComPtr<ITwinAccountService> twin;
    EXPECT_FALSE(GetTwinAccountService(twin)) << "a core without the service";
    class CTwin : public com::CComObjectRootEx, public ITwinAccountService {
    public:
        FOLIO_COM_MAP(CTwin, ITwinAccountService)
        HRESULT STDMETHODCALLTYPE GetAccountState(DWORD dwUin, DWORD* pdwState) override {
            *pdwState = dwUin + 1;
            return S_OK;
        }
    };
    CJMComPtr<com::CComObjectNoLock<CTwin>> service;
    com::MakeObject(service);
    core->SetService(com::IidOf<ITwinAccountService>(), service->GetUnknown());
    ASSERT_TRUE(GetTwinAccountService(twin));
    DWORD state = 0;
    ASSERT_EQ(twin->GetAccountState(41, &state), S_OK);
    EXPECT_EQ(state, 42u);
}

TEST(CoreUtil, MethodNameIsTheTextBeforeTheFirstParenthesis) {
    const std::wstring longName(700, L'x');
    const struct {
        const wchar_t* call;
        std::wstring name;
    } cases[] = {
        {L"OnReport(L\"0X8006926\")", L"OnReport"},
        {L"OnSessionEvt(SessionExtEvt::SEE_SessionStartPreCheck, pEvtInfo)", L"OnSessionEvt"},
        {L"OnDiscussEvent(f(1), 0)", L"OnDiscussEvent"},
        {L"OnBare", L"OnBare"},
        {L"", L""},
        {nullptr, L""},
        {longName.c_str(), std::wstring(Util::Core::kMethodNameChars - 1, L'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name.size());
        wchar_t name[Util::Core::kMethodNameChars];
        Util::Core::MethodNameOfCall(c.call, name);
        EXPECT_EQ(std::wstring(name), c.name);
    }
}

}  // namespace
