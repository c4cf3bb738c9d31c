// Registration, listing, unregistration and broadcasts at the host core's extension points.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "TestObjects.h"
#include "hearth/DataUtil.h"

namespace {

using namespace hosttest;

// A broadcast over I goes to the point whose id is I's interface id.
const IID kListenerPoint = com::IidOf<ITestListener>();

class ExtensionPointTest : public folio::testkit::HostFixture {
protected:
    CJMComPtr<IJMExtensionPoint> Listing(REFIID point) {
        CJMComPtr<IUnknown> unknown;
        EXPECT_EQ(CoreInterface()->GetExtensionPoint(point, &unknown), S_OK);
        return com::QueryTo<IJMExtensionPoint>(unknown.p());
    }
    std::vector<CJMComPtr<IJMExtensionEntry>> Entries(IJMExtensionPoint* point) {
        std::vector<CJMComPtr<IJMExtensionEntry>> out;
        DWORD n = 0;
        EXPECT_EQ(point->GetEntryCount(&n), S_OK);
        for (DWORD i = 0; i < n; ++i) {
            CJMComPtr<IJMExtensionEntry> e;
            EXPECT_EQ(point->GetEntry(i, &e), S_OK);
            out.push_back(e);
        }
        return out;
    }
    static std::string ListenerName(IJMExtensionEntry* entry) {
        CJMComPtr<ITestListener> l;
        if (FAILED(entry->GetListener(com::IidOf<ITestListener>(), l.ppv())) || !l) return "?";
        return static_cast<Listener*>(l.p())->Name();
    }
};

TEST_F(ExtensionPointTest, ListsEntriesInRegistrationOrderEachWithAReference) {
    auto a = MakeListener("a"), b = MakeListener("b"), c = MakeListener("c");
    for (Listener* l : {b.p(), a.p(), c.p()})
        ASSERT_EQ(CoreInterface()->RegisterExtension(kPointA, GUID_NULL, nullptr, static_cast<ITestListener*>(l)), S_OK);
    EXPECT_EQ(RefCount(a), 2u) << "the core holds one reference";
    EXPECT_EQ(RegistrationCount(kPointA), 3u);
    EXPECT_EQ(RegistrationCount(kPointB), 0u);

    {
        auto point = Listing(kPointA);
        ASSERT_TRUE(point);
        auto entries = Entries(point);
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(ListenerName(entries[0]), "b");
        EXPECT_EQ(ListenerName(entries[1]), "a");
        EXPECT_EQ(ListenerName(entries[2]), "c");
        EXPECT_EQ(RefCount(a), 3u) << "the listing's entry holds one more";
        CJMComPtr<IJMExtensionEntry> past;
        EXPECT_EQ(point->GetEntry(3, &past), E_INVALIDARG);
        EXPECT_FALSE(past);
    }
    EXPECT_EQ(RefCount(a), 2u) << "released with the listing";

    auto seen = Listeners(kPointA);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].IsEqualObject(static_cast<ITestListener*>(b.p())));
    EXPECT_TRUE(seen[2].IsEqualObject(static_cast<ITestListener*>(c.p())));

    auto empty = Listing(kPointB);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(Entries(empty).empty());
}

TEST_F(ExtensionPointTest, UnregistersByKeyAndByTheListenersIdentity) {
    auto a = MakeListener("a"), b = MakeListener("b", {}, true), c = MakeListener("c"), d = MakeListener("d");
    IJMCore* core = CoreInterface();
    core->RegisterExtension(kPointA, kKeyOne, nullptr, static_cast<ITestListener*>(a.p()));
    core->RegisterExtension(kPointA, kKeyTwo, nullptr, static_cast<ITestListener*>(b.p()));
    core->RegisterExtension(kPointA, kKeyOne, nullptr, static_cast<ITestListener*>(c.p()));
    core->RegisterExtension(kPointB, kKeyOne, nullptr, static_cast<ITestListener*>(d.p()));

    EXPECT_EQ(core->UnregisterExtensionByKey(kPointA, kKeyOne), S_OK);
    ASSERT_EQ(RegistrationCount(kPointA), 1u);
    EXPECT_TRUE(Listeners(kPointA)[0].IsEqualObject(static_cast<ITestListener*>(b.p())));
    EXPECT_EQ(RegistrationCount(kPointB), 1u) << "another point keeps its entries of the same key";
    EXPECT_EQ(RefCount(a), 1u);
    EXPECT_EQ(RefCount(c), 1u);
    EXPECT_EQ(core->UnregisterExtensionByKey(kPointA, kKeyOne), S_FALSE);

    // Registered as ITestListener, unregistered through another interface of the same object.
    EXPECT_EQ(core->UnregisterExtension(kPointB, static_cast<ITestListener*>(b.p())), S_FALSE)
        << "not registered at that point";
    EXPECT_EQ(core->UnregisterExtension(kPointA, static_cast<IJMMethodInfo*>(b.p())), S_OK);
    EXPECT_EQ(RegistrationCount(kPointA), 0u);
    EXPECT_EQ(RefCount(b), 1u);
    EXPECT_EQ(RegistrationCount(kPointB), 1u);
    EXPECT_EQ(core->UnregisterExtension(kPointA, nullptr), E_INVALIDARG);
    EXPECT_EQ(core->RegisterExtension(kPointA, GUID_NULL, nullptr, nullptr), E_INVALIDARG);
}

TEST_F(ExtensionPointTest, ShutdownReleasesWhatThePluginLeftRegistered) {
    auto a = MakeListener("a");
    auto match = Util::Data::NewData();
    CoreInterface()->RegisterExtension(kPointA, GUID_NULL, match, static_cast<ITestListener*>(a.p()));
    EXPECT_EQ(RefCount(a), 2u);
    EXPECT_EQ(RefCount(match), 2u);

    Core().Shutdown();
    EXPECT_EQ(RefCount(a), 1u);
    EXPECT_EQ(RefCount(match), 1u);
    ASSERT_EQ(Core().LeftAtShutdown().size(), 1u);
    EXPECT_EQ(Core().LeftAtShutdown()[0].first, kPointA);
    EXPECT_EQ(CoreInterface()->RegisterExtension(kPointA, GUID_NULL, nullptr, static_cast<ITestListener*>(a.p())),
              E_UNEXPECTED);
    EXPECT_EQ(RefCount(a), 1u);
}

TEST_F(ExtensionPointTest, AnEntryImplementsWhatItsListenerBinds) {
    auto bound = MakeListener("bound", {L"OnEvent"}, true);
    auto plain = MakeListener("plain");
    CoreInterface()->RegisterExtension(kListenerPoint, GUID_NULL, nullptr, static_cast<ITestListener*>(bound.p()));
    CoreInterface()->RegisterExtension(kListenerPoint, GUID_NULL, nullptr, static_cast<ITestListener*>(plain.p()));
    auto entries = Entries(Listing(kListenerPoint));
    ASSERT_EQ(entries.size(), 2u);

    EXPECT_TRUE(entries[0]->ImplementsMethod(L"OnEvent"));
    EXPECT_FALSE(entries[0]->ImplementsMethod(L"OnOther"));
    EXPECT_TRUE(entries[1]->ImplementsMethod(L"OnOther")) << "without IJMMethodInfo every method counts";

    std::vector<std::string> called;
    auto call = [&](ITestListener* l) {
        called.push_back(static_cast<Listener*>(l)->Name());
        l->OnEvent(7);
    };
    EXPECT_EQ(Broadcast<ITestListener>(L"OnOther", call), 1u);
    EXPECT_EQ(called, std::vector<std::string>{"plain"});
    called.clear();
    EXPECT_EQ(Broadcast<ITestListener>(L"OnEvent", call), 2u);
    EXPECT_EQ(called, (std::vector<std::string>{"bound", "plain"}));
    EXPECT_EQ(bound->Values(), std::vector<DWORD>{7});
}

TEST_F(ExtensionPointTest, AnEntryGivesItsMatchData) {
    auto a = MakeListener("a"), b = MakeListener("b");
    auto match = Util::Data::NewData();
    match->SetDWord("dwChatType", 3);
    CoreInterface()->RegisterExtension(kPointA, GUID_NULL, match, static_cast<ITestListener*>(a.p()));
    CoreInterface()->RegisterExtension(kPointA, GUID_NULL, nullptr, static_cast<ITestListener*>(b.p()));
    auto entries = Entries(Listing(kPointA));
    ASSERT_EQ(entries.size(), 2u);

    CJMComPtr<IJMData> got;
    EXPECT_EQ(entries[0]->GetMatchData(&got), S_OK);
    EXPECT_EQ(got.p(), match.p());
    CJMComPtr<IJMData> none;
    EXPECT_EQ(entries[1]->GetMatchData(&none), S_FALSE);
    EXPECT_FALSE(none);
    EXPECT_EQ(entries[1]->GetMatchData(nullptr), E_POINTER);

    auto listed = MatchData(kPointA);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].p(), match.p());
    EXPECT_FALSE(listed[1]);
}

TEST_F(ExtensionPointTest, ABroadcastReachesItsSnapshotWhileListenersUnregister) {
    const int aliveBefore = g_alive;
    std::vector<std::string> called;
    {
        auto a = MakeListener("a"), b = MakeListener("b"), c = MakeListener("c");
        for (Listener* l : {a.p(), b.p(), c.p()}) {
            CoreInterface()->RegisterExtension(kListenerPoint, GUID_NULL, nullptr, static_cast<ITestListener*>(l));
            l->SetOnEvent([&called, name = l->Name()](DWORD) { called.push_back(name); });
        }
        // The first listener drops the other two (and the core their last references) mid-broadcast.
        ITestListener* bp = b.p();
        ITestListener* cp = c.p();
        a->SetOnEvent([&, bp, cp](DWORD) {
            called.push_back("a");
            CoreInterface()->UnregisterExtension(kListenerPoint, bp);
            CoreInterface()->UnregisterExtension(kListenerPoint, cp);
        });
        b = nullptr;
        c = nullptr;
        EXPECT_EQ(Broadcast<ITestListener>(nullptr, [](ITestListener* l) { l->OnEvent(1); }), 3u);
        EXPECT_EQ(RegistrationCount(kListenerPoint), 1u);
        EXPECT_EQ(g_alive, aliveBefore + 1) << "b and c went with the listing";
    }
    EXPECT_EQ(called, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ExtensionPointTest, UpdateExtensionItemIsRecorded) {
    constexpr GUID item = com::GuidFromText("{3F0C6E11-8D24-4B7A-9E51-2A6B7C8D9EC1}");
    auto data = Util::Data::NewData();
    data->SetString("strText", L"x");
    BSTR target = SysAllocString(L"default");
    EXPECT_EQ(CoreInterface()->UpdateExtensionItem(kPointA, item, target, data), S_OK);
    SysFreeString(target);
    EXPECT_EQ(CoreInterface()->UpdateExtensionItem(kPointB, item, nullptr, nullptr), S_OK);

    const auto& records = Core().UpdateItems();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].point, kPointA);
    EXPECT_EQ(records[0].item, item);
    EXPECT_EQ(records[0].target, L"default");
    EXPECT_EQ(records[0].data.p(), data.p());
    EXPECT_EQ(records[1].target, L"");
    EXPECT_FALSE(records[1].data);
    Core().ClearUpdateItems();
    EXPECT_EQ(RefCount(data), 1u);
}

}  // namespace
