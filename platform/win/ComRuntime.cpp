/*
 * Keeps a process-wide registry of classes and error messages behind one mutex, while the
 * initialization depth and the pending error description belong to each thread. Creating an object
 * needs a prior CoInitialize on the calling thread and a class registered for a requested context.
 * Creators and run hooks are copied out of the registry and called after the lock is released.
 */
#include "com/ComRuntime.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "com/ComPtr.h"

namespace {

struct ClassEntry {
    DWORD contexts = 0;
    com::sim::ClassCreator create;
    com::sim::RunHook run;
};

struct Runtime {
    std::mutex mu;
    std::map<CLSID, ClassEntry> classes;
    std::map<HRESULT, std::wstring> messages;
    int openInitializations = 0;
};

Runtime& TheRuntime() {
    static auto* runtime = new Runtime;
    return *runtime;
}

// Counts this thread's nesting; openInitializations sums over all threads. Two threads that each
// initialize twice have a depth of 2 each and a total of 4.
thread_local int t_initCount = 0;
thread_local std::optional<std::wstring> t_errorDescription;


}  // namespace

HRESULT CoInitialize(void*) {
    const bool first = t_initCount++ == 0;
    std::lock_guard<std::mutex> lock(TheRuntime().mu);
    ++TheRuntime().openInitializations;
    return first ? S_OK : S_FALSE;
}

void CoUninitialize() {
    // A surplus call on this thread returns early, so it cannot lower the total that other threads
    // contribute to.
    if (t_initCount == 0) return;
    --t_initCount;
    std::lock_guard<std::mutex> lock(TheRuntime().mu);
    --TheRuntime().openInitializations;
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
    if (t_initCount == 0) return CO_E_NOTINITIALIZED;
    com::sim::ClassCreator create;
    {
        Runtime& r = TheRuntime();
        std::lock_guard<std::mutex> lock(r.mu);
        auto it = r.classes.find(rclsid);
        // One shared context bit is enough: a class registered with 0x5 matches a request for 0x4
        // but not one for 0x2, which is reported like an unknown class.
        if (it == r.classes.end() || (it->second.contexts & dwClsContext) == 0) return REGDB_E_CLASSNOTREG;
        // The copy lets the creator run unlocked. The mutex is not recursive, so a creator that
        // itself creates or registers a class would otherwise deadlock.
        create = it->second.create;
    }
    return create(riid, ppv);
}

HRESULT OleRun(IUnknown* pUnknown) {
    if (pUnknown == nullptr) return E_INVALIDARG;
    // Each registered class may answer for its objects; the first that claims the object decides.
    std::vector<com::sim::RunHook> hooks;
    {
        Runtime& r = TheRuntime();
        std::lock_guard<std::mutex> lock(r.mu);
        for (const auto& [clsid, entry] : r.classes)
            if (entry.run) hooks.push_back(entry.run);
    }
    // S_FALSE from a hook means the object is not its own and the search goes on; any other
    // result, failures included, ends it. An object that no hook claims counts as running.
    for (const auto& hook : hooks) {
        const HRESULT hr = hook(pUnknown);
        if (hr != S_FALSE) return hr;
    }
    return S_OK;
}

void SetErrorDescription(const std::wstring& description) { t_errorDescription = description; }

// Reading consumes the description, even when pDescription is null, so a second call returns
// FALSE. An empty description that was set still gives TRUE, because the optional tells it from
// none.
BOOL GetErrorDescription(std::wstring* pDescription) {
    if (!t_errorDescription) return FALSE;
    if (pDescription != nullptr) *pDescription = *t_errorDescription;
    t_errorDescription.reset();
    return TRUE;
}

std::wstring ErrorMessageOf(HRESULT hr) {
    Runtime& r = TheRuntime();
    std::lock_guard<std::mutex> lock(r.mu);
    auto it = r.messages.find(hr);
    return it == r.messages.end() ? std::wstring() : it->second;
}

namespace com::sim {

void RegisterClass(REFCLSID clsid, DWORD dwContexts, ClassCreator create, RunHook run) {
    Runtime& r = TheRuntime();
    std::lock_guard<std::mutex> lock(r.mu);
    // Registering a clsid again replaces its contexts, creator and hook together.
    r.classes[clsid] = ClassEntry{dwContexts, std::move(create), std::move(run)};
}

void UnregisterClass(REFCLSID clsid) {
    Runtime& r = TheRuntime();
    std::lock_guard<std::mutex> lock(r.mu);
    r.classes.erase(clsid);
}

void SetErrorMessage(HRESULT hr, const std::wstring& message) {
    Runtime& r = TheRuntime();
    std::lock_guard<std::mutex> lock(r.mu);
    r.messages[hr] = message;
}

int OpenComInitializations() {
    Runtime& r = TheRuntime();
    std::lock_guard<std::mutex> lock(r.mu);
    return r.openInitializations;
}

}  // namespace com::sim
