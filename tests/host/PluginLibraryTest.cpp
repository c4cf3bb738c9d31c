// The loader against small test libraries: exports, the entry point's answer and its detach.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "PluginLibrary.h"
#include "com/ComPtr.h"
#include "plugins/TestPluginIds.h"

namespace {

// Loads small purpose-built libraries through CPluginLibrary and checks what the loader reports
// and what the library's entry point was told. The variant name picks the library file: good goes
// through a whole life of load, class object, live object and unload, while the others fail at
// different stages. The libraries log their attach and detach under a shared tag, so a CLogCapture
// made before the load is what shows whether the entry point ran.
std::string PluginPath(const char* variant) {
    return std::string(FOLIO_TESTPLUGIN_DIR) + "/folio_testplugin_" + variant + ".so";
}

TEST(PluginLibrary, LoadsResolvesAndTellsTheLibraryOfAttachAndDetach) {
    // Declared before the library, so it already captures when Load runs the attach and outlives
    // the library at the end of the test.
    host::CLogCapture logs;
    host::CPluginLibrary library;
    std::string error;
    ASSERT_EQ(library.Load(PluginPath("good"), error), host::CPluginLibrary::LoadResult::Loaded) << error;
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_TRUE(logs.Has(testplugin::kTag, L"attach"));
    EXPECT_FALSE(logs.Has(testplugin::kTag, L"detach"));

    CJMComPtr<IClassFactory> factory;
    ASSERT_EQ(library.GetClassObject()(testplugin::kComponentClass, com::IidOf<IClassFactory>(), factory.ppv()), S_OK);
    ASSERT_TRUE(factory);
    void* absent = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(library.GetClassObject()(testplugin::kAbsentClass, com::IidOf<IClassFactory>(), &absent),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(library.RegisterServer(), E_NOTIMPL);
    {
        CJMComPtr<IUnknown> object;
        ASSERT_EQ(factory->CreateInstance(nullptr, com::IidOf<IUnknown>(), object.ppv()), S_OK);
        // The object lives just in this inner block. While it does the answer is S_FALSE; its
        // release and that of the factory below bring it back to S_OK.
        EXPECT_EQ(library.CanUnloadNow(), S_FALSE) << "a live object holds the library";
    }
    // The factory's code is inside the library, so it must be released before Unload; a later
    // release would jump into unmapped memory.
    factory = nullptr;
    EXPECT_EQ(library.CanUnloadNow(), S_OK);

    library.Unload();
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_TRUE(logs.Has(testplugin::kTag, L"detach"));
}

TEST(PluginLibrary, RefusesLibrariesThatCannotServe) {
    // The attached flag tells whether a case gets as far as the entry point. A library lacking an
    // export is turned down before that, so it logs neither attach nor detach; the refusing one
    // logs both.
    struct Case {
        const char* variant;
        host::CPluginLibrary::LoadResult result;
        const char* fragment;
        bool attached;
    } cases[] = {
        {"noexport", host::CPluginLibrary::LoadResult::NotLoadable, "the library does not export DllUnregisterServer", false},
        {"refuse", host::CPluginLibrary::LoadResult::Refused, "DllMain refused DLL_PROCESS_ATTACH", true},
        {"nonexistent", host::CPluginLibrary::LoadResult::NotLoadable, "cannot load the library", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        // Made anew per case, so an attach logged by an earlier variant cannot satisfy this one.
        host::CLogCapture logs;
        host::CPluginLibrary library;
        std::string error;
        const std::string path = PluginPath(c.variant);
        EXPECT_EQ(library.Load(path, error), c.result);
        EXPECT_FALSE(library.IsLoaded());
        // A reverse search limited to position 0 is a starts-with test: the error has to open with
        // the library's path and a colon.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_EQ(logs.Has(testplugin::kTag, L"attach"), c.attached);
        // A refused library is told of the detach, as the platform's loader does.
        EXPECT_EQ(logs.Has(testplugin::kTag, L"detach"), c.attached);
    }
}

}  // namespace
