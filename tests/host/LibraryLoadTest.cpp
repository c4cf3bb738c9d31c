// The real plug-in library loaded and unloaded as the host does: building its load-time
// objects and the attach call the plug-in core, make windows and start threads not at all.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "PluginLibrary.h"
#include "calyx/sim.h"
#include "com/ComRuntime.h"
#include "win/FileSim.h"
#include "win/DisplaySim.h"
#include "win/ModuleSim.h"

namespace {

// A plug-in core that answers nothing and writes down every call made on it.
class CRecordingCore final : public IJMCore {
public:
    // The call is noted before anything is checked, so even one with a null out pointer shows in
    // the list. Ids other than IUnknown and IJMCore get a null pointer and E_NOINTERFACE.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        Note("QueryInterface");
        if (out == nullptr) return E_POINTER;
        if (riid == com::IidOf<IUnknown>() || riid == com::IidOf<IJMCore>()) {
            *out = static_cast<IJMCore*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The object is a local of the test, so no count decides its lifetime and the answer is a
    // constant 1. The call is still noted, because a reference taken at load would already be a
    // use of the core.
    ULONG STDMETHODCALLTYPE AddRef() override {
        Note("AddRef");
        return 1;
    }
    ULONG STDMETHODCALLTYPE Release() override {
        Note("Release");
        return 1;
    }
    // The remaining interface methods go through Refuse, so a caller gets E_FAIL and a null result
    // while its attempt stays on record.
    HRESULT STDMETHODCALLTYPE CreateObject(REFCLSID, REFIID, void** out) override { return Refuse("CreateObject", out); }
    HRESULT STDMETHODCALLTYPE GetService(REFGUID, void** out) override { return Refuse("GetService", out); }
    HRESULT STDMETHODCALLTYPE QueryComponent(REFGUID, void** out) override { return Refuse("QueryComponent", out); }
    HRESULT STDMETHODCALLTYPE GetExtensionPoint(REFIID, IUnknown** out) override {
        return Refuse("GetExtensionPoint", reinterpret_cast<void**>(out));
    }
    HRESULT STDMETHODCALLTYPE RegisterExtension(REFIID, REFGUID, IJMData*, IUnknown*) override {
        return Refuse("RegisterExtension", nullptr);
    }
    HRESULT STDMETHODCALLTYPE UnregisterExtensionByKey(REFIID, REFGUID) override {
        return Refuse("UnregisterExtensionByKey", nullptr);
    }
    HRESULT STDMETHODCALLTYPE UnregisterExtension(REFIID, IUnknown*) override {
        return Refuse("UnregisterExtension", nullptr);
    }
    HRESULT STDMETHODCALLTYPE UpdateExtensionItem(REFIID, REFGUID, BSTR, IJMData*) override {
        return Refuse("UpdateExtensionItem", nullptr);
    }
    HRESULT STDMETHODCALLTYPE GetPluginName(BSTR* out) override {
        return Refuse("GetPluginName", reinterpret_cast<void**>(out));
    }

    // Returns a copy made under the lock, so the caller compares a snapshot that later calls
    // cannot change.
    std::vector<std::string> Calls() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_calls;
    }
    void ClearCalls() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_calls.clear();
    }

private:
    // Takes the lock itself, so it must not be called with m_lock held: std::mutex is not
    // recursive.
    void Note(const char* call) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_calls.emplace_back(call);
    }
    // Methods without an out parameter pass null here; with one, the pointer is cleared so that a
    // caller ignoring E_FAIL does not read a stale value.
    HRESULT Refuse(const char* call, void** out) {
        Note(call);
        if (out != nullptr) *out = nullptr;
        return E_FAIL;
    }

    // Guards m_calls, as a call on the core may come from a thread other than the test's.
    std::mutex m_lock;
    std::vector<std::string> m_calls;
};

// The ids of this process's threads.
std::set<std::string> Threads() {
    std::set<std::string> ids;
    // Linux keeps one directory per thread under /proc/self/task, named by the thread's id, so the
    // file names are the ids.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ids.insert(entry.path().filename());
    return ids;
}

// Keeps the handles in the order the simulation lists them. Comparing two such vectors finds a
// window added, removed or replaced, not just a changed count.
std::vector<HWND> Windows() {
    std::vector<HWND> windows;
    for (const auto& w : win::sim::TopLevelWindows()) windows.push_back(w.hWnd);
    return windows;
}

// Twice: a library that really went away at unload builds its load-time objects anew.
TEST(LibraryLoad, LoadTimeObjectsAndTheAttachCallNothingOutside) {
    CRecordingCore core;
    calyx::sim::InstallPluginCore(&core);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("load " + std::to_string(round));
        // Cleared after the core is installed and again in round two, so the list holds just what
        // this round's load and unload did.
        core.ClearCalls();
        // The baselines are taken before the load, so threads, windows and User32 references the
        // test process already has are not blamed on the library.
        const std::set<std::string> threadsBefore = Threads();
        const std::vector<HWND> windowsBefore = Windows();
        const int user32Before = win::sim::ModuleLoadCount(L"User32.dll");
        win::sim::ClearDebugOutput();

        host::CPluginLibrary library;
        std::string error;
        ASSERT_EQ(library.Load(FOLIO_LIBRARY_PATH, error), host::CPluginLibrary::LoadResult::Loaded) << error;

        EXPECT_EQ(core.Calls(), std::vector<std::string>{}) << "the plug-in core is not called at load";
        EXPECT_EQ(Windows(), windowsBefore) << "no window is made at load";
        // The test looks for new ids instead of comparing the sets, so a thread of the process
        // that happens to end meanwhile does not fail it.
        for (const std::string& id : Threads()) EXPECT_TRUE(threadsBefore.contains(id)) << "thread " << id << " started";
        // The document exporter is built at load with its adapters only: no automation, no COM.
        EXPECT_EQ(win::sim::DebugOutput(), std::vector<std::wstring>{});
        EXPECT_EQ(com::sim::OpenComInitializations(), 0);
        // The work-area object is built at load: it holds User32, and nothing more yet.
        EXPECT_EQ(win::sim::ModuleLoadCount(L"User32.dll"), user32Before + 1);

        // Asked while the library is still mapped and before anything was created from it.
        EXPECT_EQ(library.CanUnloadNow(), S_OK) << "nothing holds a freshly loaded library";
        library.Unload();
        EXPECT_FALSE(library.IsLoaded());
        // With RTLD_NOLOAD dlopen maps nothing and gives a handle just when the library is already
        // resident, so null shows that Unload really removed it. That is what makes the second
        // round a fresh load.
        EXPECT_EQ(dlopen(FOLIO_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library stays mapped";
        // The load raised the count by one; getting back to the starting value shows that the
        // destructors of the load-time objects ran at unload.
        EXPECT_EQ(win::sim::ModuleLoadCount(L"User32.dll"), user32Before) << "the work-area object was destroyed";
        EXPECT_EQ(Windows(), windowsBefore);
        EXPECT_EQ(core.Calls(), std::vector<std::string>{}) << "nor at unload";
        for (const std::string& id : Threads()) EXPECT_TRUE(threadsBefore.contains(id)) << "thread " << id << " at unload";
    }
    calyx::sim::InstallPluginCore(nullptr);
}

}  // namespace
