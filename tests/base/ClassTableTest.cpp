/*
 * Exercises a module that looks up classes in a table, makes their factories on demand and keeps
 * each factory in its table entry. A request runs from DllGetClassObject through the cached
 * factory to CreateInstance, and global counters record how many widgets and factories were made
 * or destroyed. The table is global and changeable, so a module has to empty its cache slots
 * before another one works on the same table. Further tests cover the library's lock count, the
 * entry point after failed initialisation, and the thread locale during registration.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <new>
#include <thread>
#include <vector>

#include "base/ClassTable.h"
#include "module/LibraryModule.h"

namespace {

// Kind tells which table entry built an object, which the class id alone can't show when two
// entries share one.
struct ITestWidget : IUnknown {
    virtual INT STDMETHODCALLTYPE Kind() = 0;
};

}  // namespace

FOLIO_DECLARE_IID(ITestWidget, "{7E0C5A31-1B2D-4C3E-8F40-5A6B7C8D9E01}");

namespace {

FOLIO_DEFINE_GUID(CLSID_TestFirst, "{7E0C5A31-1B2D-4C3E-8F40-5A6B7C8D9EA1}");
FOLIO_DEFINE_GUID(CLSID_TestShared, "{7E0C5A31-1B2D-4C3E-8F40-5A6B7C8D9EA2}");
FOLIO_DEFINE_GUID(CLSID_TestFailing, "{7E0C5A31-1B2D-4C3E-8F40-5A6B7C8D9EA3}");
FOLIO_DEFINE_GUID(CLSID_TestCounted, "{7E0C5A31-1B2D-4C3E-8F40-5A6B7C8D9EA4}");
FOLIO_DEFINE_GUID(CLSID_TestStarved, "{7E0C5A31-1B2D-4C3E-8F40-5A6B7C8D9EA5}");
// The widgets' interface map does not list this id, so asking for it must end in E_NOINTERFACE.
FOLIO_DEFINE_GUID(IID_NotAnswered, "{7E0C5A31-1B2D-4C3E-8F40-5A6B7C8D9EB1}");
FOLIO_DEFINE_GUID(CLSID_NotInTable, "{7E0C5A31-1B2D-4C3E-8F40-5A6B7C8D9EFF}");

// Count the widgets of every kind together. Equal values mean that no widget is still alive.
std::atomic<int> g_constructed{0};
std::atomic<int> g_destroyed{0};

template <INT kKind>
class CTestWidget : public com::CComObjectRootEx, public ITestWidget {
public:
    FOLIO_COM_MAP(CTestWidget, ITestWidget)
    CTestWidget() { ++g_constructed; }
    ~CTestWidget() { ++g_destroyed; }
    INT STDMETHODCALLTYPE Kind() override { return kKind; }
};

// Fails after the constructor has run, so the object is already counted and the creation code must
// destroy it again.
class CFailingWidget : public CTestWidget<99> {
public:
    HRESULT FinalConstruct() { return E_ACCESSDENIED; }
};

// Its objects can never be allocated, as when memory has run out.
class CStarvedWidget : public CTestWidget<98> {
public:
    // This allocation function is noexcept, so a null result makes the new expression skip the
    // constructor: g_constructed stays unchanged and the caller sees null.
    static void* operator new(std::size_t, const std::nothrow_t&) noexcept { return nullptr; }
    // (never reached: nothing is allocated)
    static void operator delete(void* p) noexcept { ::operator delete(p); }
    // The delete that pairs with the nothrow new; the language calls it if a constructor throws
    // after the allocation.
    static void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
};

// A class factory that counts how many exist, for the cache's creation and release.
std::atomic<int> g_factoriesMade{0};
// Not reset in SetUp, unlike the count of factories made. The test that reads it sets it to zero
// itself.
std::atomic<int> g_factoriesLive{0};

class CCountingFactory : public com::CComClassFactory {
public:
    explicit CCountingFactory(com::CreatorFunc creator) : CComClassFactory(creator) {
        ++g_factoriesMade;
        ++g_factoriesLive;
    }
    ~CCountingFactory() { --g_factoriesLive; }
};

// The local pointer holds one reference and QueryInterface adds one for the caller. When the local
// goes out of scope the caller's reference is left, or the factory is destroyed if the interface
// was refused.
HRESULT CreateCountingFactory(com::CreatorFunc creator, REFIID riid, void** ppv) {
    // Widen the window in which racing first requests would both create a factory.
    std::this_thread::yield();
    CJMComPtr<com::CComObjectNoLock<CCountingFactory>> factory;
    const HRESULT hr = com::MakeObject(factory, creator);
    if (FAILED(hr)) return hr;
    return factory->QueryInterface(riid, ppv);
}

std::vector<LCID> g_registryLocales;
// Notes the locale at the moment the entry is registered, which later shows whether that happened
// inside the locale switch.
HRESULT RecordingRegistry(BOOL) {
    g_registryLocales.push_back(GetThreadLocale());
    return S_OK;
}

// CLSID_TestShared stands twice so that table order decides which kind is built. The counted entry
// is written out by hand because it needs its own registry function and factory creator; the
// nullptr in it is the empty cache slot.
Folio::CClassTableEntry g_testTable[] = {
    FOLIO_CLASS_ENTRY_NONE,
    FOLIO_CLASS_ENTRY(CLSID_TestFirst, CTestWidget<1>),
    FOLIO_CLASS_ENTRY(CLSID_TestShared, CTestWidget<2>),
    FOLIO_CLASS_ENTRY(CLSID_TestShared, CTestWidget<3>),
    FOLIO_CLASS_ENTRY(CLSID_TestFailing, CFailingWidget),
    FOLIO_CLASS_ENTRY(CLSID_TestStarved, CStarvedWidget),
    {&CLSID_TestCounted, &RecordingRegistry, &CreateCountingFactory, &com::CComCreator<CTestWidget<4>>::CreateInstance,
     {nullptr}, &Folio::NoObjectDescription, &Folio::NoCategoryMap, &Folio::NoObjectMain},
};

class ClassTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_constructed = 0;
        g_destroyed = 0;
        g_factoriesMade = 0;
        g_registryLocales.clear();
    }
    // Runs before the fixture's module member is destroyed, so widgets must be gone when the test
    // body ends. Factories still cached at that point do no harm, as they are not part of these
    // counts.
    void TearDown() override { EXPECT_EQ(g_constructed.load(), g_destroyed.load()) << "an object leaked"; }

    // Made anew for every test, and gives up its cached factories when the test ends.
    Folio::CFolioModule module{g_testTable};
};

// When factoryResult is a failure, the later fields are not looked at. The interface defaults to
// ITestWidget, so only the refusal case names another one.
struct LookupCase {
    const char* name;
    const CLSID* clsid;
    HRESULT factoryResult;
    HRESULT createResult;  // when a factory was handed out
    INT kind;              // when an object was created
    const IID* iid = &com::IidOf<ITestWidget>();
};

// The shared id must give kind 2, from the earlier of its two entries, and not 3.
TEST_F(ClassTableTest, LooksUpClassesInTableOrder) {
    const LookupCase cases[] = {
        {"plain class", &CLSID_TestFirst, S_OK, S_OK, 1},
        {"shared id: the first entry wins", &CLSID_TestShared, S_OK, S_OK, 2},
        {"failed final construction", &CLSID_TestFailing, S_OK, E_ACCESSDENIED, 0},
        {"no memory for the object", &CLSID_TestStarved, S_OK, E_OUTOFMEMORY, 0},
        {"an interface the object lacks", &CLSID_TestFirst, S_OK, E_NOINTERFACE, 0, &IID_NotAnswered},
        {"id not in the table", &CLSID_NotInTable, CLASS_E_CLASSNOTAVAILABLE, S_OK, 0},
        {"empty entries match nothing", &GUID_NULL, CLASS_E_CLASSNOTAVAILABLE, S_OK, 0},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first pass may create the factory and the second finds it in the cache; a failed
        // object creation in between must not change the answer.
        for (int request = 0; request < 2; ++request) {  // the cached factory answers the same
            void* out = reinterpret_cast<void*>(0x1);  // a stale value the call must clear
            ASSERT_EQ(module.DllGetClassObject(*c.clsid, com::IidOf<IClassFactory>(), &out), c.factoryResult);
            if (FAILED(c.factoryResult)) {
                EXPECT_EQ(out, nullptr);
                continue;
            }
            CJMComPtr<IClassFactory> factory;
            // Attach takes over the reference the call handed out without adding another; a plain
            // assignment would leave one too many.
            factory.Attach(static_cast<IClassFactory*>(out));
            ASSERT_TRUE(factory);
            void* made = reinterpret_cast<void*>(0x1);
            ASSERT_EQ(factory->CreateInstance(nullptr, *c.iid, &made), c.createResult);
            if (SUCCEEDED(c.createResult)) {
                CJMComPtr<ITestWidget> widget;
                widget.Attach(static_cast<ITestWidget*>(made));
                ASSERT_TRUE(widget);
                EXPECT_EQ(widget->Kind(), c.kind);
            } else {
                EXPECT_EQ(made, nullptr) << "a failed creation clears the output";
                // For the starved class both counts simply stay as they were, since its
                // constructor does not run.
                EXPECT_EQ(g_constructed.load(), g_destroyed.load()) << "the failed object is destroyed";
                EXPECT_EQ(::DllCanUnloadNow(), S_OK) << "and holds no lock on the library";
            }
        }
    }
}

TEST_F(ClassTableTest, RefusesBadRequests) {
    EXPECT_EQ(module.DllGetClassObject(CLSID_TestFirst, com::IidOf<IClassFactory>(), nullptr), E_POINTER);

    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(module.DllGetClassObject(CLSID_TestFirst, com::IidOf<ITestWidget>(), &out), E_NOINTERFACE)
        << "the factory is no widget";
    EXPECT_EQ(out, nullptr);

    CJMComPtr<IClassFactory> factory;
    ASSERT_EQ(module.DllGetClassObject(CLSID_TestFirst, com::IidOf<IClassFactory>(), factory.ppv()), S_OK);
    CJMComPtr<IUnknown> outer;
    // The factory itself serves as the outer object, because the refusal needs no more than a
    // non-null pointer.
    ASSERT_EQ(factory->QueryInterface(com::IidOf<IUnknown>(), outer.ppv()), S_OK);
    void* widget = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(factory->CreateInstance(outer, com::IidOf<ITestWidget>(), &widget), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(widget, nullptr) << "the refusal clears the output";
    EXPECT_EQ(factory->CreateInstance(nullptr, com::IidOf<ITestWidget>(), nullptr), E_POINTER);
    EXPECT_EQ(g_constructed.load(), 0) << "nothing is built for a refused aggregation or a null output";
}

TEST_F(ClassTableTest, CachesOneFactoryPerEntry) {
    CJMComPtr<IUnknown> first;
    CJMComPtr<IClassFactory> second;
    ASSERT_EQ(module.DllGetClassObject(CLSID_TestCounted, com::IidOf<IUnknown>(), first.ppv()), S_OK);
    ASSERT_EQ(module.DllGetClassObject(CLSID_TestCounted, com::IidOf<IClassFactory>(), second.ppv()), S_OK);
    // The two pointers have different interface types, so object identity is compared instead of
    // the pointer values.
    EXPECT_TRUE(second.IsEqualObject(first));
    EXPECT_EQ(g_factoriesMade.load(), 1);

    CJMComPtr<IClassFactory> other;
    ASSERT_EQ(module.DllGetClassObject(CLSID_TestFirst, com::IidOf<IClassFactory>(), other.ppv()), S_OK);
    EXPECT_FALSE(other.IsEqualObject(first)) << "each entry has its own factory";
}

// All eight threads spin until the last one has arrived, so their first requests overlap as
// closely as possible.
TEST_F(ClassTableTest, RacingFirstRequestsMakeOneFactory) {
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::vector<IUnknown*> seen(kThreads, nullptr);
    // Sized in advance so that each thread writes its own element and the vectors do not
    // reallocate; that is why no lock is needed. The references held here also keep the factories
    // alive for the comparison.
    std::vector<CJMComPtr<IUnknown>> held(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            ++ready;
            while (ready.load() < kThreads) std::this_thread::yield();
            // The result is not checked inside the thread; a failure shows up after the joins as a
            // null entry in seen.
            module.DllGetClassObject(CLSID_TestCounted, com::IidOf<IUnknown>(), held[i].ppv());
            seen[i] = held[i].p();
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(g_factoriesMade.load(), 1);
    for (int i = 0; i < kThreads; ++i) {
        ASSERT_NE(seen[i], nullptr);
        EXPECT_EQ(seen[i], seen[0]);
    }
}

// Uses no fixture, because it must end the module's life in the middle of the test.
TEST(ClassTableModule, ReleasesCachedFactoriesAtItsEnd) {
    g_factoriesLive = 0;
    CJMComPtr<IClassFactory> kept;
    {
        Folio::CFolioModule module(g_testTable);
        // Declared after the module and so released before it. When the block ends, the cache and
        // kept are the two holders left.
        CJMComPtr<IClassFactory> factory;
        ASSERT_EQ(module.DllGetClassObject(CLSID_TestCounted, com::IidOf<IClassFactory>(), factory.ppv()), S_OK);
        kept = factory;
        EXPECT_EQ(g_factoriesLive.load(), 1);
    }
    EXPECT_EQ(g_factoriesLive.load(), 1) << "a reference the host still holds keeps the factory";
    kept = nullptr;
    EXPECT_EQ(g_factoriesLive.load(), 0) << "the module let go of its cached one";

    // The cache slot is empty again: a new module makes a new factory.
    Folio::CFolioModule module(g_testTable);
    // Set back to zero so that only the factory of the new module is counted. A stale cache slot
    // would leave the count at 0.
    g_factoriesMade = 0;
    CJMComPtr<IClassFactory> fresh;
    ASSERT_EQ(module.DllGetClassObject(CLSID_TestCounted, com::IidOf<IClassFactory>(), fresh.ppv()), S_OK);
    EXPECT_EQ(g_factoriesMade.load(), 1);
}

// Objects and LockServer hold the library's module; cached factories do not.
TEST_F(ClassTableTest, LiveObjectsAndServerLocksHoldTheLibrary) {
    // The lock count belongs to the library's own module, not to the fixture's, so the checks
    // below ask Folio::Module() and the exported function.
    ASSERT_EQ(com::AtlModule(), &Folio::Module()) << "objects lock the library's one module";
    ASSERT_EQ(::DllCanUnloadNow(), S_OK);

    CJMComPtr<IClassFactory> factory;
    ASSERT_EQ(module.DllGetClassObject(CLSID_TestFirst, com::IidOf<IClassFactory>(), factory.ppv()), S_OK);
    EXPECT_EQ(::DllCanUnloadNow(), S_OK) << "a factory reference alone does not hold the library";

    CJMComPtr<ITestWidget> a, b;
    ASSERT_EQ(factory->CreateInstance(nullptr, com::IidOf<ITestWidget>(), a.ppv()), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, com::IidOf<ITestWidget>(), b.ppv()), S_OK);
    // One lock for each live widget: releasing the first leaves one, and the library becomes free
    // with the second.
    EXPECT_EQ(Folio::Module().GetLockCount(), 2);
    EXPECT_EQ(::DllCanUnloadNow(), S_FALSE);
    a = nullptr;
    EXPECT_EQ(::DllCanUnloadNow(), S_FALSE);
    b = nullptr;
    EXPECT_EQ(::DllCanUnloadNow(), S_OK);

    // A server lock holds the library with no object alive, and one matching unlock takes it back.
    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(::DllCanUnloadNow(), S_FALSE);
    ASSERT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(::DllCanUnloadNow(), S_OK);

    // A failed creation leaves no lock behind.
    CJMComPtr<IClassFactory> failing;
    ASSERT_EQ(module.DllGetClassObject(CLSID_TestFailing, com::IidOf<IClassFactory>(), failing.ppv()), S_OK);
    CJMComPtr<ITestWidget> none;
    EXPECT_EQ(failing->CreateInstance(nullptr, com::IidOf<ITestWidget>(), none.ppv()), E_ACCESSDENIED);
    EXPECT_EQ(::DllCanUnloadNow(), S_OK);
}

TEST(FolioModuleExports, AnswersAnUnknownClassAndBadArguments) {
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(::DllGetClassObject(CLSID_NotInTable, com::IidOf<IClassFactory>(), &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(::DllGetClassObject(CLSID_NotInTable, com::IidOf<IClassFactory>(), nullptr), E_POINTER);
    EXPECT_EQ(Folio::CFolioModule::GetLibraryId(), com::GuidFromText("{8D6B5C81-D551-48F3-B252-EE917203298F}"));
}

TEST(FolioModuleExports, EntryPointRefusesToLoadOnlyAfterFailedInitialisation) {
    EXPECT_EQ(::DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr), TRUE);

    // Applies to the next module constructed, so nothing may create one between this line and the
    // next.
    com::SimulateCriticalSectionFailureForNextModule();
    Folio::CFolioModule broken(g_testTable);
    EXPECT_EQ(broken.DllMain(DLL_PROCESS_ATTACH, nullptr), FALSE);
    // Only the process attach can refuse loading; the other reasons answer TRUE even for a module
    // that failed to initialise.
    for (DWORD reason : {DLL_PROCESS_DETACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH}) {
        SCOPED_TRACE(reason);
        EXPECT_EQ(broken.DllMain(reason, nullptr), TRUE);
    }
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_TRUE(FAILED(broken.DllGetClassObject(CLSID_TestFirst, com::IidOf<IClassFactory>(), &out)))
        << "a module without its lock hands out no factory";
    EXPECT_EQ(out, nullptr);
}

// Registration runs in the system's default locale and gives the caller's back.
class ScriptedModule : public Folio::CFolioModule {
public:
    using CFolioModule::CFolioModule;
    std::vector<LCID> scriptLocales;

protected:
    // Replaces the script step with one that succeeds, so registration goes on to the table
    // entries, and notes the locale in force.
    HRESULT UpdateRegistryAppId(BOOL) override {
        scriptLocales.push_back(GetThreadLocale());
        return S_OK;
    }
};

TEST(FolioModuleExports, RegistrationReportsTheMissingScript) {
    const LCID callerLocale = 0x0804;
    // If the two locales were equal, the checks for switching and restoring could not fail.
    ASSERT_NE(callerLocale, GetSystemDefaultLCID());
    SetThreadLocale(callerLocale);
    EXPECT_EQ(::DllRegisterServer(), HRESULT_ERROR_RESOURCE_TYPE_NOT_FOUND);
    EXPECT_EQ(GetThreadLocale(), callerLocale);
    EXPECT_EQ(::DllUnregisterServer(), HRESULT_ERROR_RESOURCE_TYPE_NOT_FOUND);
    EXPECT_EQ(GetThreadLocale(), callerLocale);

    g_registryLocales.clear();
    ScriptedModule scripted(g_testTable);
    EXPECT_EQ(scripted.DllRegisterServer(), S_OK);
    EXPECT_EQ(scripted.DllUnregisterServer(), S_OK);
    EXPECT_EQ(GetThreadLocale(), callerLocale);
    // Two values: one from registering and one from unregistering. The entry list has the same
    // length because a single table entry uses RecordingRegistry.
    const std::vector<LCID> twiceSystem(2, GetSystemDefaultLCID());
    EXPECT_EQ(scripted.scriptLocales, twiceSystem);
    EXPECT_EQ(g_registryLocales, twiceSystem) << "entries register inside the same scope";
    // The locale belongs to the thread, so later tests would otherwise run under 0x0804.
    SetThreadLocale(GetSystemDefaultLCID());
}

}  // namespace
