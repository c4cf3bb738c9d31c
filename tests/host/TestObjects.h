// Small COM objects for the host's tests: listeners that count their lives and say which
// methods they bind, and components built from a test-only class table.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "HostCore.h"
#include "com/ComObject.h"
#include "hearth/JMCore.h"

namespace hosttest {

struct ITestListener : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnEvent(DWORD value) = 0;
};

}  // namespace hosttest

FOLIO_DECLARE_IID(hosttest::ITestListener, "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9E01}");

namespace hosttest {

FOLIO_DEFINE_GUID(kPointA, "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9EA1}");
FOLIO_DEFINE_GUID(kPointB, "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9EA2}");
FOLIO_DEFINE_GUID(kKeyOne, "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9EB1}");
FOLIO_DEFINE_GUID(kKeyTwo, "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9EB2}");

// Counts objects alive across a test.
inline int g_alive = 0;

// A listener of ITestListener; with `bound` given it also answers IJMMethodInfo with those names.
class CCountingListener : public com::CComObjectRootEx, public ITestListener, public IJMMethodInfo {
public:
    explicit CCountingListener(std::string name, std::set<std::wstring> bound = {}, bool answersMethodInfo = false)
        : m_name(std::move(name)), m_bound(std::move(bound)), m_answersMethodInfo(answersMethodInfo) {
        ++g_alive;
    }
    ~CCountingListener() { --g_alive; }

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        if (!m_answersMethodInfo && riid == com::IidOf<IJMMethodInfo>()) {
            if (ppv != nullptr) *ppv = nullptr;
            return E_NOINTERFACE;
        }
        return com::detail::QueryEntries<CCountingListener, ITestListener, IJMMethodInfo>(this, riid, ppv);
    }
    IUnknown* GetUnknown() { return static_cast<ITestListener*>(this); }

    HRESULT STDMETHODCALLTYPE OnEvent(DWORD value) override {
        m_values.push_back(value);
        if (m_onEvent) m_onEvent(value);
        return S_OK;
    }
    BOOL STDMETHODCALLTYPE IsMethodBound(LPCWSTR methodName) override {
        return methodName != nullptr && m_bound.count(methodName) != 0 ? TRUE : FALSE;
    }

    const std::string& Name() const { return m_name; }
    const std::vector<DWORD>& Values() const { return m_values; }
    void SetOnEvent(std::function<void(DWORD)> onEvent) { m_onEvent = std::move(onEvent); }

private:
    std::string m_name;
    std::set<std::wstring> m_bound;
    bool m_answersMethodInfo;
    std::vector<DWORD> m_values;
    std::function<void(DWORD)> m_onEvent;
};

using Listener = com::CComObjectNoLock<CCountingListener>;

inline CJMComPtr<Listener> MakeListener(std::string name, std::set<std::wstring> bound = {}, bool methodInfo = false) {
    CJMComPtr<Listener> p;
    com::MakeObject(p, std::move(name), std::move(bound), methodInfo);
    return p;
}

template <class T>
ULONG RefCount(const CJMComPtr<T>& p) {
    p->AddRef();
    return p->Release();
}

// A component of a test-only class table: records its start and stop in a shared journal and
// can run a hook inside Initialize (to call the core from there). It answers two service
// interfaces, so that two components can provide different services.
struct ITestService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Name(std::string* out) = 0;
};
struct ITestPeer : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Nothing() = 0;
};

}  // namespace hosttest

FOLIO_DECLARE_IID(hosttest::ITestService, "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9E02}");
FOLIO_DECLARE_IID(hosttest::ITestPeer, "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9E03}");

namespace hosttest {

class CTestComponent : public com::CComObjectRootEx,
                       public com::IDispatchImpl<IJMComponent>,
                       public ITestService,
                       public ITestPeer {
public:
    CTestComponent(std::string name, std::vector<std::string>* journal, std::function<void()> onInit,
                   std::function<void()> onConstruct, std::function<void()> onUninit)
        : m_name(std::move(name)), m_journal(journal), m_onInit(std::move(onInit)), m_onUninit(std::move(onUninit)) {
        ++g_alive;
        if (onConstruct) onConstruct();
    }
    ~CTestComponent() {
        --g_alive;
        m_journal->push_back("destroy " + m_name);
    }
    FOLIO_COM_MAP(CTestComponent, IJMComponent, com::Via<IDispatch, IJMComponent>, ITestService, ITestPeer)

    HRESULT STDMETHODCALLTYPE Initialize() override {
        m_journal->push_back("init " + m_name);
        if (m_onInit) m_onInit();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Uninitialize() override {
        m_journal->push_back("uninit " + m_name);
        if (m_onUninit) m_onUninit();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Name(std::string* out) override {
        *out = m_name;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Nothing() override { return S_OK; }

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
    std::function<void()> m_onInit;
    std::function<void()> m_onUninit;
};

// A class factory over a function that builds one object.
class CTestFactory : public com::CComObjectRootEx, public IClassFactory {
public:
    explicit CTestFactory(std::function<HRESULT(REFIID, void**)> create) : m_create(std::move(create)) {}
    FOLIO_COM_MAP(CTestFactory, IClassFactory)
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        return m_create(riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    std::function<HRESULT(REFIID, void**)> m_create;
};

// The test-only class-object source: class id -> component name, with hooks per class.
class TestClassTable {
public:
    struct Class {
        std::string name;
        std::function<void()> onInit;
        std::function<void()> onConstruct;
        std::function<void()> onUninit;
    };

    void Add(REFCLSID clsid, Class c) { m_classes[clsid] = std::move(c); }
    std::vector<std::string>& Journal() { return m_journal; }
    int FactoryRequests() const { return m_requests; }

    host::ClassObjectSource Source() {
        return [this](REFCLSID clsid, REFIID riid, void** ppv) -> HRESULT {
            *ppv = nullptr;
            ++m_requests;
            auto it = m_classes.find(clsid);
            if (it == m_classes.end()) return CLASS_E_CLASSNOTAVAILABLE;
            const Class c = it->second;
            CJMComPtr<com::CComObjectNoLock<CTestFactory>> factory;
            com::MakeObject(factory, [this, c](REFIID iid, void** out) -> HRESULT {
                CJMComPtr<com::CComObjectNoLock<CTestComponent>> obj;
                const HRESULT hr = com::MakeObject(obj, c.name, &m_journal, c.onInit, c.onConstruct, c.onUninit);
                if (FAILED(hr)) return hr;
                return obj->QueryInterface(iid, out);
            });
            return factory->QueryInterface(riid, ppv);
        };
    }

private:
    std::map<GUID, Class> m_classes;
    std::vector<std::string> m_journal;
    int m_requests = 0;
};

inline std::string NameOf(IUnknown* p) {
    auto s = com::QueryTo<ITestService>(p);
    std::string name;
    if (s) s->Name(&name);
    return name;
}

}  // namespace hosttest
