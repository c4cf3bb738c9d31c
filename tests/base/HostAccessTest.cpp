// The host-core wrappers and typed service getters: without a core, through the host core,
// and the keep-connected object and the auto-refuse switches behind them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ConfStubs.h"
#include "HostFixture.h"
#include "IConfChoresMgr.h"
#include "IConfDiscEntry.h"
#include "IConfMsgRouteMgr.h"
#include "IConfEntryServiceMgr.h"
#include "IConfRelationAdapterMgr.h"
#include "IConfService.h"
#include "calyx/AVServices.h"
#include "calyx/KeepConnected.h"
#include "calyx/sim.h"
#include "base/CoreUtil.h"
#include "base/KeepConnected.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/sim.h"
#include "keelson/CsProtoSender.h"
#include "keelson/CscConfig.h"
#include "keelson/HrServices.h"
#include "keelson/DiscussMgr.h"
#include "keelson/DiscussRemarkMgr.h"
#include "keelson/GroupVideoService.h"
#include "keelson/LinkService.h"
#include "keelson/UserSettings.h"
#include "tiller/ChatSessionService.h"
#include "zk/MsgBoxEx.h"

namespace {

// One getter of the table: calls it and hands out what it gave as a plain pointer.
struct Getter {
    // Goes into SCOPED_TRACE, so a failure inside one of the loops tells which getter it belongs
    // to.
    const char* name;
    // The id under which the tests register a service or a factory for this entry. A wrapper that
    // asks the core for another id does not find its object.
    GUID id;
    // The pointer handed out is borrowed: the smart pointer inside the call gives up its reference
    // on return. It may be compared, but used only while something else keeps the object alive.
    std::function<BOOL(void** got)> get;
};

// Wraps a getter that fills a typed smart pointer, so that getters of different interfaces fit
// into one vector. The id comes from the interface type and not from the getter, so the table
// states independently which service the getter has to ask for.
template <class I>
Getter Typed(const char* name, BOOL (*getter)(CJMComPtr<I>&)) {
    return {name, com::IidOf<I>(), [getter](void** got) {
                // Starts null and is copied to the output whatever the getter returns, so a failed
                // getter shows up as a null pointer.
                CJMComPtr<I> sp;
                const BOOL ok = getter(sp);
                *got = sp.p();
                return ok;
            }};
}

// GetConfService and QueryConfService have the same interface and therefore the same id, so code
// that registers one object per entry must allow for a repeated id.
std::vector<Getter> ServiceGetters() {
    return {
        Typed<IConfService>("GetConfService", GetConfService),
        Typed<IConfService>("QueryConfService", QueryConfService),
        Typed<IConfChoresMgr>("GetConfChoresMgr", GetConfChoresMgr),
        Typed<IConfRelationAdapterMgr>("GetConfRelationAdapterMgr", GetConfRelationAdapterMgr),
        Typed<ILinkUrlService>("GetLinkUrlService", GetLinkUrlService),
        Typed<ILinkRouteMgr>("GetLinkRouteMgr", GetLinkRouteMgr),
        Typed<IGroupVideoService>("GetGroupVideoService", GetGroupVideoService),
        Typed<IStartSessionHookService>("GetStartSessionHookService", GetStartSessionHookService),
        Typed<IAutoRefuseService>("GetAutoRefuseService", GetAutoRefuseService),
        Typed<IKeepConnectedService>("GetKeepConnectedService", GetKeepConnectedService),
        Typed<IRegistryService>("GetRegistryService", GetRegistryService),
        Typed<IAVMutexService>("GetAVMutexService", GetAVMutexService),
        Typed<ICsProtoSender>("GetCsProtoSender", GetCsProtoSender),
        Typed<IDiscussMgr>("GetDiscussMgr", GetDiscussMgr),
        Typed<IDiscussRemarkMgr>("GetDiscussRemarkMgr", GetDiscussRemarkMgr),
        Typed<ITwinAccountService>("GetTwinAccountService", GetTwinAccountService),
        Typed<IBuddyAVStateService>("GetBuddyAVStateService", GetBuddyAVStateService),
        Typed<IConfMsgRouteMgr>("GetConfMsgRouteMgr", GetConfMsgRouteMgr),
        Typed<IConfDiscEntry>("GetConfDiscEntry", GetConfDiscEntry),
        Typed<ICscConfigMgr>("GetCscConfigMgr", GetCscConfigMgr),
        Typed<IChatSessionService>("GetChatSessionService", GetChatSessionService),
        Typed<IConfEntryServiceMgr>("GetConfEntryServiceMgr", GetConfEntryServiceMgr),
        Typed<IHrNoticeService>("GetHrNoticeService", GetHrNoticeService),
        Typed<ISessionTraceService>("GetSessionTraceService", GetSessionTraceService),
    };
}

// These wrappers create an object instead of looking up a service. Their ids are written out here
// rather than taken from the interface type, and each serves as the key for the object factory in
// the test below.
std::vector<Getter> ObjectMakers() {
    return {
        {"CreateMsgBoxEx", com::GuidFromText("{1265E0AE-3E9A-4DBD-B348-8C6D7D32895A}"),
         [](void** got) {
             CJMComPtr<IJMMsgBoxEx> sp;
             const BOOL ok = CreateMsgBoxEx(sp);
             *got = sp.p();
             return ok;
         }},
        {"CreateCoreData", com::GuidFromText("{2C3F29CA-F983-4897-A545-2221773BC5A6}"),
         [](void** got) {
             CJMComPtr<IJMData> sp;
             const BOOL ok = CreateCoreData(sp);
             *got = sp.p();
             return ok;
         }},
    };
}

// A host object that answers only IUnknown: the core hands it out under any service id.
class CPlainService : public com::CComObjectRootEx, public IUnknown {
public:
    // Only IUnknown is in the map, so a query for a typed interface would fail. The getters
    // therefore have to pass on the core's pointer as it is.
    FOLIO_COM_MAP(CPlainService, IUnknown)
};

// Runs without the host fixture. The typed wrappers and the raw ones are checked differently,
// because only the raw ones receive the address of the caller's own pointer.
TEST(HostAccessWithoutCore, EveryWrapperFailsAndLeavesThePreset) {
    calyx::sim::InstallPluginCore(nullptr);
    for (const Getter& g : ServiceGetters()) {
        SCOPED_TRACE(g.name);
        // A value other than null, so that the null check below proves that the entry wrote its
        // output. The address is only compared and never followed.
        void* got = reinterpret_cast<void*>(0x1);
        EXPECT_FALSE(g.get(&got));
        EXPECT_EQ(got, nullptr);
    }
    for (const Getter& g : ObjectMakers()) {
        SCOPED_TRACE(g.name);
        void* got = reinterpret_cast<void*>(0x1);
        EXPECT_FALSE(g.get(&got));
        EXPECT_EQ(got, nullptr);
    }

    // The raw wrappers get the address of this variable, so here the preset itself has to survive
    // each failed call. A caller must go by the result: after a failure the pointer still holds
    // its old value, here 0x2, and not null.
    void* const preset = reinterpret_cast<void*>(0x2);
    void* out = preset;
    const GUID id = com::IidOf<IConfService>();
    EXPECT_FALSE(Util::Core::CreateObject(id, id, &out));
    EXPECT_EQ(out, preset);
    EXPECT_FALSE(Util::Core::GetService(id, &out));
    EXPECT_EQ(out, preset);
    EXPECT_FALSE(CoreQueryComponent(id, &out));
    EXPECT_EQ(out, preset);
    EXPECT_FALSE(CoreRegisterExtension(id, nullptr, nullptr));
    EXPECT_FALSE(CoreUnregisterExtension(id, nullptr));
    EXPECT_FALSE(CoreUpdateExtensionItem(id, id, nullptr, nullptr));
    // Wrappers that have no BOOL to return fall back to a neutral value: an empty name, setting 0
    // and a null object.
    EXPECT_TRUE(CoreGetPluginName().IsEmpty());
    EXPECT_EQ(QueryAutoRefuseSetting(7), 0u);
    EXPECT_EQ(CKeepConnected::GetInstance(), nullptr);
}

// The fixture supplies the core behind Core(). What a test registers there is what the free
// wrapper functions find.
class HostAccessTest : public folio::testkit::HostFixture {};

// Walks the table three times: with nothing registered, to register one object per id, and to
// check that each getter returns the object of its own id.
TEST_F(HostAccessTest, TypedGettersHandOutTheServiceOfTheirId) {
    const std::vector<Getter> getters = ServiceGetters();
    for (const Getter& g : getters) {
        SCOPED_TRACE(g.name);
        void* got = nullptr;
        EXPECT_FALSE(g.get(&got)) << "not registered";
    }
    // Each id its own object, so that a getter asking for the wrong id shows.
    std::map<GUID, CJMComPtr<com::CComObjectNoLock<CPlainService>>> services;
    for (const Getter& g : getters) {
        CJMComPtr<com::CComObjectNoLock<CPlainService>>& s = services[g.id];
        // The lookup above creates an empty pointer for a new id. A filled one means the id is
        // already registered, as happens for QueryConfService after GetConfService.
        if (s) continue;
        com::MakeObject(s);
        // The map keeps its own reference until the test ends, so the addresses compared below
        // belong to living objects.
        Core().RegisterService(g.id, s->GetUnknown());
    }
    for (const Getter& g : getters) {
        SCOPED_TRACE(g.name);
        void* got = nullptr;
        EXPECT_TRUE(g.get(&got));
        // Compares with the exact IUnknown pointer that was registered. The object implements none
        // of the typed interfaces, so nothing may be called through the typed pointer.
        EXPECT_EQ(got, static_cast<void*>(services[g.id]->GetUnknown()));
    }
}

// Each maker is tried without a factory first, which must fail, and then with one that records how
// it was called.
TEST_F(HostAccessTest, ObjectMakersCreateTheHostClassOfTheirId) {
    for (const Getter& g : ObjectMakers()) {
        SCOPED_TRACE(g.name);
        void* got = nullptr;
        EXPECT_FALSE(g.get(&got)) << "the host has no such class yet";
        // One data bag serves as the created object for both makers, since the test only looks at
        // its address.
        CJMComPtr<IJMData> bag;
        Util::Data::CreateJMData(&bag);
        int made = 0;
        GUID askedFor = GUID_NULL;
        // The factory hands out its object as whatever is asked for: only identity is compared.
        Core().RegisterObjectFactory(g.id, [&](REFIID riid, void** out) {
            ++made;
            askedFor = riid;
            // CopyTo adds a reference for the caller. The maker's smart pointer can then release
            // it without using up the one that bag holds.
            return bag.CopyTo(reinterpret_cast<IJMData**>(out));
        });
        EXPECT_TRUE(g.get(&got));
        // Counts only the call after the registration; a maker that asked the host twice would
        // give 2.
        EXPECT_EQ(made, 1);
        EXPECT_EQ(got, static_cast<void*>(bag.p()));
        EXPECT_EQ(askedFor, g.id) << "a typed creator passes one id as class and interface";
        // The factory captures bag, made and askedFor by reference, and these end with this pass
        // of the loop. It has to be unregistered before they go.
        Core().UnregisterObjectFactory(g.id);
    }
}

// The conference service as a component the host creates on first demand.
class CConfServiceComponent : public folio::test::CConfServiceStub {
public:
    // Has nothing to set up and reports success. The test expects the component to be Running
    // after the first GetConfService.
    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }
};

// The two functions share an id but differ in effect: the query only finds a running service,
// while the getter may start it. Once it runs, both give the same object.
TEST_F(HostAccessTest, QueryConfServiceNeverCreatesTheService) {
    static constexpr CLSID kClass = com::GuidFromText("{8E51C3A2-7F04-4B69-A1D8-3C2E9B7F6A01}");
    // Stands for the library that holds the class. The output is nulled before the class id is
    // checked, so a refused class leaves null behind and not an old pointer.
    UseClassObjectSource([](REFCLSID clsid, REFIID riid, void** out) -> HRESULT {
        *out = nullptr;
        if (!(clsid == kClass)) return CLASS_E_CLASSNOTAVAILABLE;
        CJMComPtr<com::CComObjectNoLock<com::CComClassFactory>> factory;
        // The factory receives the creator function and not an object, so the service itself is
        // made only when the factory is asked for an instance.
        com::MakeObject(factory, &com::CComCreator<CConfServiceComponent>::CreateInstance);
        // The local pointer releases its reference on return; the one added by QueryInterface
        // keeps the factory alive for the caller.
        return factory->QueryInterface(riid, out);
    });
    // Makes the id known to the host together with the class that provides it. No service object
    // exists after this line.
    AddComponent(kClass, {com::IidOf<IConfService>()}, L"ConfService");
    CJMComPtr<IConfService> queried, got;
    EXPECT_FALSE(QueryConfService(queried));
    // Checks that the failed query had no side effect: the component is still only configured.
    EXPECT_EQ(Core().StateOf(kClass), host::ComponentState::Configured);
    ASSERT_TRUE(GetConfService(got));
    EXPECT_EQ(Core().StateOf(kClass), host::ComponentState::Running);
    ASSERT_TRUE(QueryConfService(queried));
    EXPECT_EQ(queried.p(), got.p());
    // Gives up the test's references before the shutdown, so the service is not held from here
    // while the host takes the component down.
    queried = nullptr;
    got = nullptr;
    Core().Shutdown();
}

TEST_F(HostAccessTest, PluginNameAndExtensionItems) {
    Core().SetPluginName(L"Folio");
    EXPECT_EQ(std::wstring(CoreGetPluginName().GetString()), L"Folio");
    // Texts come from the table of the plug-in's name.
    hearth::sim::SetString(L"Folio", L"Conference_Tips_InfoTitle", L"Note");
    // The same key stands in two tables with different texts, so the loaded text shows which table
    // was read.
    hearth::sim::SetString(L"Other", L"Conference_Tips_InfoTitle", L"Other note");
    EXPECT_EQ(std::wstring(LoadPluginString(L"Conference_Tips_InfoTitle").GetString()), L"Note");
    // Only the name changes between the two loads. The second must follow it, so neither the name
    // nor the text may be kept from the first.
    Core().SetPluginName(L"Other");
    EXPECT_EQ(std::wstring(LoadPluginString(L"Conference_Tips_InfoTitle").GetString()), L"Other note");
    // The tables are filled through free functions and not through Core(), so they are emptied
    // here to keep these texts out of later tests.
    hearth::sim::ClearStringTables();
    Core().SetPluginName(L"Folio");
    constexpr GUID kPoint = com::GuidFromText("{8E51C3A2-7F04-4B69-A1D8-3C2E9B7F6A02}");
    constexpr GUID kItem = com::GuidFromText("{8E51C3A2-7F04-4B69-A1D8-3C2E9B7F6A03}");
    CJMComPtr<IJMData> bag = Util::Data::NewData();
    CJMBSTR target(L"toolbar");
    EXPECT_TRUE(CoreUpdateExtensionItem(kPoint, kItem, target, bag));
    ASSERT_EQ(Core().UpdateItems().size(), 1u);
    EXPECT_EQ(Core().UpdateItems()[0].item, kItem);
    EXPECT_EQ(Core().UpdateItems()[0].target, L"toolbar");
    // Compares the pointers: the update has to carry the caller's own bag, not a copy of its
    // contents.
    EXPECT_EQ(Core().UpdateItems()[0].data.p(), bag.p());
}

// The number asked for selects the outcome: 7 reads as 1, 9 writes a value and then fails, and any
// other number reads as 0 with success.
class CAutoRefuse : public com::CComObjectRootEx, public IAutoRefuseService {
public:
    FOLIO_COM_MAP(CAutoRefuse, IAutoRefuseService)
    HRESULT STDMETHODCALLTYPE GetSetting(DWORD dwNumber, DWORD* pdwValue) override {
        if (dwNumber == 9) {
            *pdwValue = 123;  // written, but the read failed
            return E_FAIL;
        }
        *pdwValue = dwNumber == 7 ? 1 : 0;
        return S_OK;
    }
};

TEST_F(HostAccessTest, AutoRefuseSwitches) {
    EXPECT_EQ(QueryAutoRefuseSetting(7), 0u) << "no service";
    CJMComPtr<com::CComObjectNoLock<CAutoRefuse>> service;
    com::MakeObject(service);
    Core().RegisterService(com::IidOf<IAutoRefuseService>(), service->GetUnknown());
    EXPECT_EQ(QueryAutoRefuseSetting(7), 1u);
    EXPECT_EQ(QueryAutoRefuseSetting(5), 0u);
    // By then the service has put 123 into the output, so the wrapper has to go by the HRESULT and
    // return 0 instead of the value written.
    EXPECT_EQ(QueryAutoRefuseSetting(9), 0u) << "a failed read counts as off";
}

// Notes each call by name. The list shows both how often the sink was told and that closing comes
// before updating.
class CPresenceSink : public com::CComObjectRootEx, public ISelfStatusKeepConnectedCallback {
public:
    FOLIO_COM_MAP(CPresenceSink, ISelfStatusKeepConnectedCallback)
    std::vector<std::string> calls;
    HRESULT STDMETHODCALLTYPE CloseAllConfWhenSelfStatusChanged() override {
        calls.push_back("close");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UpdateAllStatusWhenSelfStatusChanged() override {
        calls.push_back("update");
        return S_OK;
    }
};

TEST_F(HostAccessTest, KeepConnectedObjectOfTheService) {
    EXPECT_EQ(CKeepConnected::GetInstance(), nullptr) << "no service";
    Calyx::CKeepConnected* object = nullptr;
    // The plain pointer written to object holds no reference; the reference in service is what
    // keeps the implementation usable here.
    CJMComPtr<IUnknown> service = calyx::sim::NewKeepConnectedService(&object);
    Core().RegisterService(com::IidOf<IKeepConnectedService>(), service);
    ASSERT_NE(object, nullptr);
    // The wrapper gives the very object behind the registered service, so a state set through one
    // pointer is seen through the other.
    ASSERT_EQ(CKeepConnected::GetInstance(), object);

    CJMComPtr<com::CComObjectNoLock<CPresenceSink>> sink;
    com::MakeObject(sink);
    CKeepConnected::GetInstance()->AddSink(sink);
    CKeepConnected::GetInstance()->AddSink(sink);
    EXPECT_TRUE(object->IsSelfOnline());
    object->SetSelfOnline(FALSE);
    EXPECT_FALSE(CKeepConnected::GetInstance()->IsSelfOnline());
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"close", "update"})) << "added twice, told once";
    // One removal is enough although the sink was added twice: going online again leaves the list
    // at its two entries.
    CKeepConnected::GetInstance()->RemoveSink(sink);
    object->SetSelfOnline(TRUE);
    EXPECT_EQ(sink->calls.size(), 2u);
}

}  // namespace
