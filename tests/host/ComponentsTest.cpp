// Objects by class id, services by id and the configured components of the host core.
#include <gtest/gtest.h>

#include <algorithm>

#include "HostFixture.h"
#include "TestObjects.h"
#include "calyx/PluginCore.h"
#include "calyx/sim.h"

namespace {

using namespace hosttest;

// The ids differ in their last byte only. kAbsent is not added to the class table, which makes it
// the class that cannot be created.
constexpr CLSID kClassA = com::GuidFromText("{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9F01}");
constexpr CLSID kClassB = com::GuidFromText("{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9F02}");
constexpr CLSID kAbsent = com::GuidFromText("{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9F03}");
constexpr GUID kAlias = com::GuidFromText("{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9F04}");
// The interface ids double as service ids, so a component found under one can be queried for that
// same interface.
const GUID kServiceA = com::IidOf<ITestService>();
const GUID kServiceB = com::IidOf<ITestPeer>();

// Connects the core to a table of test classes whose journal records initialising, stopping and
// destruction in order. Tests configure components from those classes and compare the journal to
// see what ran and when.
class ComponentsTest : public folio::testkit::HostFixture {
protected:
    ComponentsTest() {
        // The three places after the name are optional hooks, run during initialising, during
        // construction and during stopping, in that order.
        m_table.Add(kClassA, {"A", nullptr, nullptr, nullptr});
        m_table.Add(kClassB, {"B", nullptr, nullptr, nullptr});
        UseClassObjectSource(m_table.Source());
    }
    // The components write into the table's journal: they go before it does.
    ~ComponentsTest() override { Core().Shutdown(); }
    std::vector<std::string>& Journal() { return m_table.Journal(); }
    TestClassTable m_table;
};

TEST_F(ComponentsTest, CreatesObjectsThroughTheClassSourceAliasesAndHostFactories) {
    IJMCore* core = CoreInterface();
    CJMComPtr<ITestService> one, two;
    ASSERT_EQ(core->CreateObject(kClassA, kServiceA, one.ppv()), S_OK);
    ASSERT_EQ(core->CreateObject(kClassA, kServiceA, two.ppv()), S_OK);
    EXPECT_NE(one.p(), two.p()) << "a new object every time";
    EXPECT_EQ(RefCount(one), 1u) << "the caller holds the only reference";
    EXPECT_EQ(NameOf(one), "A");
    EXPECT_TRUE(Journal().empty()) << "a created object is no component: not initialised";

    Core().AddClassAlias(kAlias, kClassB);
    CJMComPtr<ITestService> aliased;
    ASSERT_EQ(core->CreateObject(kAlias, kServiceA, aliased.ppv()), S_OK);
    EXPECT_EQ(NameOf(aliased), "B");

    // A host-own class comes before the plug-in's of the same id.
    auto hostOwn = MakeListener("host");
    // The lambda holds hostOwn by reference, and that variable ends with the test body while the
    // core lives on in the fixture. The factory therefore has to be unregistered before the test
    // returns.
    Core().RegisterObjectFactory(kClassA, [&](REFIID riid, void** out) { return hostOwn->QueryInterface(riid, out); });
    CJMComPtr<ITestListener> fromHost;
    ASSERT_EQ(core->CreateObject(kClassA, com::IidOf<ITestListener>(), fromHost.ppv()), S_OK);
    EXPECT_EQ(fromHost.p(), static_cast<ITestListener*>(hostOwn.p()));
    Core().UnregisterObjectFactory(kClassA);
    // Drops the host object first, so the next call starts from an empty pointer.
    fromHost = nullptr;
    // With the factory gone, kClassA comes from the class table again. That object lacks
    // ITestListener, so the request ends in E_NOINTERFACE instead of finding no class.
    ASSERT_EQ(core->CreateObject(kClassA, com::IidOf<ITestListener>(), fromHost.ppv()), E_NOINTERFACE);
    EXPECT_EQ(Timeline().Lines().back().text, "cannot create {3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9F01} for "
                                              "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9E01}: 0x80004002");

    // A start value other than null shows that a failed call clears the out pointer.
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(core->CreateObject(kAbsent, kServiceA, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(Timeline().Lines().back().text, "cannot create {3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9F03} for "
                                              "{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9E02}: class not registered (0x80040111)");
    // Having no class source at all gives another error than a source that lacks the class, as
    // kAbsent did above.
    UseClassObjectSource(nullptr);
    out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(core->CreateObject(kClassA, kServiceA, &out), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(out, nullptr);
}

TEST_F(ComponentsTest, HostServicesAreFoundByIdFirst) {
    IJMCore* core = CoreInterface();
    auto service = MakeListener("service");
    // Under an interface id it answers: queried for it; under another id: handed out as registered.
    Core().RegisterService(com::IidOf<ITestListener>(), static_cast<ITestListener*>(service.p()));
    // One object may be registered under several ids, and each registration holds its own
    // reference.
    Core().RegisterService(kKeyOne, static_cast<ITestListener*>(service.p()));

    CJMComPtr<ITestListener> byIid, byOtherId, queried;
    ASSERT_EQ(core->GetService(com::IidOf<ITestListener>(), byIid.ppv()), S_OK);
    ASSERT_EQ(core->GetService(kKeyOne, byOtherId.ppv()), S_OK);
    ASSERT_EQ(core->QueryComponent(kKeyOne, queried.ppv()), S_OK);
    EXPECT_EQ(byIid.p(), static_cast<ITestListener*>(service.p()));
    EXPECT_EQ(byOtherId.p(), static_cast<ITestListener*>(service.p()));
    EXPECT_EQ(queried.p(), static_cast<ITestListener*>(service.p()));
    // The count is 1 + 2 + 3 = 6.
    EXPECT_EQ(RefCount(service), 6u) << "ours, two registrations, three handed out";

    Core().UnregisterService(kKeyOne);
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(core->GetService(kKeyOne, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

TEST_F(ComponentsTest, AComponentIsCreatedOnFirstDemandForItsService) {
    AddComponent(kClassA, {kServiceA}, L"A");
    // B is configured without a service, so no GetService call can start it; it waits for
    // StartComponents.
    AddComponent(kClassB, {}, L"B");
    IJMCore* core = CoreInterface();

    CJMComPtr<ITestService> queried;
    // QueryComponent looks only among what already runs. It finds A further down, once GetService
    // has started it.
    EXPECT_EQ(core->QueryComponent(kServiceA, queried.ppv()), E_NOINTERFACE) << "QueryComponent creates nothing";
    EXPECT_TRUE(Journal().empty());

    CJMComPtr<ITestService> first, second;
    ASSERT_EQ(core->GetService(kServiceA, first.ppv()), S_OK);
    ASSERT_EQ(core->GetService(kServiceA, second.ppv()), S_OK);
    EXPECT_EQ(first.p(), second.p());
    EXPECT_EQ(NameOf(first), "A");
    EXPECT_EQ(Journal(), std::vector<std::string>{"init A"});
    ASSERT_EQ(core->QueryComponent(kServiceA, queried.ppv()), S_OK);
    EXPECT_EQ(queried.p(), first.p());

    StartComponents();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"init A", "init B"})) << "A is not created twice";
    // One factory request each for A and B: neither the second GetService nor StartComponents
    // asked for A again.
    EXPECT_EQ(m_table.FactoryRequests(), 2);
    EXPECT_EQ(Core().StateOf(kClassB), host::ComponentState::Running);

    // A reference still held here would keep A alive past the stop, and "destroy A" would be
    // missing from the journal.
    first = nullptr;
    second = nullptr;
    queried = nullptr;
    StopComponents();
    // Both are stopped before either is destroyed, so a component being stopped can still call one
    // that has already stopped.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"init A", "init B", "uninit B", "uninit A", "destroy B", "destroy A"}))
        << "all stop, in reverse order of their start, before any is released";
    EXPECT_EQ(Core().StateOf(kClassA), host::ComponentState::Stopped);
    EXPECT_FALSE(Core().ComponentObject(kClassA));
    EXPECT_TRUE(Core().ReleasedWithReferences().empty());
}

TEST_F(ComponentsTest, ComponentsMayReachEachOtherWhileStarting) {
    // Both start with a value other than the one expected, so a hook that did not run fails the
    // test.
    HRESULT fromConstructor = S_OK;
    HRESULT fromInit = E_FAIL;
    // A asks for its own service while being built (there is nothing yet), and for B's
    // service from its Initialize (B starts then, though it is listed after A).
    m_table.Add(kClassA, {"A",
                          [&] {
                              CJMComPtr<ITestPeer> peer;
                              fromInit = CoreInterface()->GetService(kServiceB, peer.ppv());
                          },
                          [&] {
                              CJMComPtr<ITestService> self;
                              fromConstructor = CoreInterface()->GetService(kServiceA, self.ppv());
                          },
                          nullptr});
    AddComponent(kClassA, {kServiceA}, L"A");
    AddComponent(kClassB, {kServiceB}, L"B");
    StartComponents();
    // While A is still under construction, a request for its service is refused and does not build
    // a second A.
    EXPECT_EQ(fromConstructor, E_UNEXPECTED);
    EXPECT_EQ(fromInit, S_OK);
    // B starts inside A's initialising hook, yet "init A" comes first: the entry is written before
    // the hook runs.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"init A", "init B"}));

    StopComponents();
    const auto& j = Journal();
    ASSERT_GE(j.size(), 4u);
    // The stop order is not the journal reversed. B finished starting while A was still
    // initialising, so A counts as started last and stops first.
    EXPECT_EQ(j[2], "uninit A") << "A needed B: A stops first";
    EXPECT_EQ(j[3], "uninit B");
}

TEST_F(ComponentsTest, NothingIsCreatedOnDemandWhileStopping) {
    HRESULT fromUninit = S_OK;
    m_table.Add(kClassA, {"A", nullptr, nullptr, [&] {
                              CJMComPtr<ITestPeer> peer;
                              fromUninit = CoreInterface()->GetService(kServiceB, peer.ppv());
                          }});
    AddComponent(kClassA, {kServiceA}, L"A");
    // This starts A alone. The pointer is dropped again below so that stopping can destroy the
    // object.
    CJMComPtr<ITestService> a;
    ASSERT_EQ(CoreInterface()->GetService(kServiceA, a.ppv()), S_OK);
    a = nullptr;
    AddComponent(kClassB, {kServiceB}, L"B");  // configured, never started
    StopComponents();
    // Asking for B's service from A's stop hook must not start B, which therefore has no journal
    // entries and stays Configured.
    EXPECT_EQ(fromUninit, E_NOINTERFACE);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"init A", "uninit A", "destroy A"}));
    EXPECT_EQ(Core().StateOf(kClassB), host::ComponentState::Configured);
}

TEST_F(ComponentsTest, AClassNotInTheBuildIsReportedAndSkipped) {
    AddComponent(kAbsent, {kKeyOne}, L"Absent");
    AddComponent(kClassA, {kServiceA}, L"A");
    StartComponents();
    // A missing class gets a state of its own, and the components listed after it still start.
    EXPECT_EQ(Core().StateOf(kAbsent), host::ComponentState::Missing);
    EXPECT_EQ(Core().StateOf(kClassA), host::ComponentState::Running);
    const auto lines = Timeline().Printed();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Absent: class not registered") != std::string::npos;
    }));

    // The count is taken after the failed start, so an equal count later means the Missing state
    // answered without a new try.
    const int requests = m_table.FactoryRequests();
    void* out = nullptr;
    EXPECT_EQ(CoreInterface()->GetService(kKeyOne, &out), E_NOINTERFACE);
    EXPECT_EQ(m_table.FactoryRequests(), requests) << "a missing class is not asked for again";
}

// The calls run while the table is being built; the loop only compares their results. Each
// function must refuse a null out pointer with E_POINTER.
TEST_F(ComponentsTest, OutPointersMustBeGiven) {
    IJMCore* core = CoreInterface();
    struct Case {
        const char* name;
        HRESULT hr;
    } cases[] = {
        {"CreateObject", core->CreateObject(kClassA, kServiceA, nullptr)},
        {"GetService", core->GetService(kServiceA, nullptr)},
        {"QueryComponent", core->QueryComponent(kServiceA, nullptr)},
        {"GetExtensionPoint", core->GetExtensionPoint(kPointA, nullptr)},
        {"GetPluginName", core->GetPluginName(nullptr)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.hr, E_POINTER);
    }
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ComponentsTest, GivesThePluginNameAndIsReachedThroughTheAudioVideoLibrary) {
    Core().SetPluginName(L"Folio");
    BSTR name = nullptr;
    ASSERT_EQ(CoreInterface()->GetPluginName(&name), S_OK);
    // Built from the string's stored length. The caller owns the returned BSTR and has to free it.
    EXPECT_EQ(std::wstring(name, SysStringLen(name)), L"Folio");
    SysFreeString(name);

    CJMComPtr<IJMCore> installed;
    ASSERT_EQ(AVCommon::API::GetPluginCore(&installed), S_OK);
    // Compares object identity, which does not depend on which interface pointer each side holds.
    EXPECT_TRUE(installed.IsEqualObject(CoreInterface()));
    // Takes the core out of the library. Later requests fail and leave the pointer empty, while
    // the reference obtained before stays valid.
    calyx::sim::InstallPluginCore(nullptr);
    CJMComPtr<IJMCore> none;
    EXPECT_EQ(AVCommon::API::GetPluginCore(&none), E_FAIL);
    EXPECT_FALSE(none);
    EXPECT_EQ(AVCommon::API::GetPluginCore(nullptr), E_POINTER);
    EXPECT_EQ(RefCount(installed), 2u) << "ours and the fixture's: the library let its reference go";
}

}  // namespace
