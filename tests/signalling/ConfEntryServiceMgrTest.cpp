/*
 * Tests the service manager that hands out the conference entry managers, the class factories
 * behind it, and the manager that sends group usage reports. The first group reaches the service
 * manager through the host as a started component and stops it by hand, to see which of its
 * managers survive. The second asks the module for class objects directly, without the host
 * fixture. The last calls the report manager and reads the ids that arrive at a recording
 * extension, which depend on whether the group is registered as a colleague group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "IConfEntryServiceMgr.h"
#include "MsgRouteFixture.h"
#include "ReportExt.h"
#include "keelson/ColleagueGroupSim.h"
#include "module/LibraryModule.h"
#include "signalling/ConfEntryGroupDataReportMgr.h"
#include "signalling/DiscFlagMgr.h"
#include "signalling/ConfEntryRichMediaMgr.h"
#include "signalling/ConfEntryServiceMgr.h"
#include "tiller/RichFrameExt.h"

namespace {

// A marker address that must not be dereferenced. It is kept in raw pointers, so nothing tries to
// release it, and finding it unchanged shows that a call left its out parameter alone.
IUnknown* const kPreset = reinterpret_cast<IUnknown*>(0x1);

using folio::test::CReports;

// The service manager as the host has it: a component reached as its service.
class ConfEntryServiceMgrTest : public folio::testkit::HostFixture {
protected:
    // The component has to be added and started before its service can be fetched. The second
    // pointer is another interface of the same object and lets a test call Uninitialize itself.
    ConfEntryServiceMgrTest() {
        AddComponent(CLSID_ConfEntryServiceMgr, {com::IidOf<IConfEntryServiceMgr>()}, L"CConfEntryServiceMgr");
        StartComponents();
        Core().GetService(com::IidOf<IConfEntryServiceMgr>(), m_spMgr.ppv());
        m_spComponent = com::QueryTo<IJMComponent>(m_spMgr.p());
    }
    // The fixture gives up its own references before the host shuts down, so none of them outlasts
    // the host.
    ~ConfEntryServiceMgrTest() override {
        m_spComponent = nullptr;
        m_spMgr = nullptr;
        Core().Shutdown();
    }

    CJMComPtr<IConfEntryServiceMgr> m_spMgr;
    CJMComPtr<IJMComponent> m_spComponent;
};

// The manager registers its listeners when it is made, so the number of rich frame registrations
// tells how many managers are alive: 0 before the first request, 1 however often it is asked for.
TEST_F(ConfEntryServiceMgrTest, TheRichMediaManagerIsMadeOnDemandAndDroppedByAStop) {
    ASSERT_TRUE(m_spMgr);
    EXPECT_EQ(m_spMgr->GetRichMediaMgr(nullptr), E_FAIL);
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKRichFrameExt>()), 0u) << "a null out pointer makes no manager";

    CJMComPtr<IConfEntryRichMediaMgr> spFirst, spAgain;
    ASSERT_EQ(m_spMgr->GetRichMediaMgr(&spFirst), S_OK);
    ASSERT_EQ(m_spMgr->GetRichMediaMgr(&spAgain), S_OK);
    EXPECT_EQ(spFirst.p(), spAgain.p());
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKRichFrameExt>()), 1u);

    // Stops the component directly while the host keeps running, so the service pointer can still
    // be used for the next request.
    ASSERT_EQ(m_spComponent->Uninitialize(), S_OK);
    spAgain = nullptr;
    ASSERT_EQ(m_spMgr->GetRichMediaMgr(&spAgain), S_OK);
    // The comparison is sound because spFirst still holds the old object; had it been freed, the
    // new one could have landed at the same address.
    EXPECT_NE(spFirst.p(), spAgain.p()) << "after a stop a new manager is made";

    // The first one lives on while a caller holds it; its listeners go with it.
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKRichFrameExt>()), 2u);
    spFirst = nullptr;
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKRichFrameExt>()), 1u);
}

// Unlike the rich-media manager, these two are the same objects before and after a stop, so
// pointers that callers hold go on matching what the service hands out.
TEST_F(ConfEntryServiceMgrTest, TheReportAndFlagManagersOutliveAStop) {
    ASSERT_TRUE(m_spMgr);
    EXPECT_EQ(m_spMgr->GetGroupDataReportMgr(nullptr), E_FAIL);
    EXPECT_EQ(m_spMgr->GetDiscFlagMgr(nullptr), S_OK) << "a null out pointer is not written to";
    CJMComPtr<IConfEntryGroupDataReportMgr> spFirst, spAgain;
    ASSERT_EQ(m_spMgr->GetGroupDataReportMgr(&spFirst), S_OK);
    // A raw pointer, so the reference that comes with each successful request has to be given back
    // by hand, as the two Release calls at the end do.
    CDiscFlagMgr* pFlags = nullptr;
    ASSERT_EQ(m_spMgr->GetDiscFlagMgr(&pFlags), S_OK);
    ASSERT_NE(pFlags, nullptr);
    EXPECT_EQ(CDiscFlagMgr::GetInstance(), pFlags) << "the one instance is the service manager's";

    ASSERT_EQ(m_spComponent->Uninitialize(), S_OK);
    ASSERT_EQ(m_spMgr->GetGroupDataReportMgr(&spAgain), S_OK);
    EXPECT_EQ(spFirst.p(), spAgain.p());
    CDiscFlagMgr* pAgain = nullptr;
    ASSERT_EQ(m_spMgr->GetDiscFlagMgr(&pAgain), S_OK);
    EXPECT_EQ(pAgain, pFlags);
    pAgain->Release();
    pFlags->Release();
}

// For the service manager S_OK comes without an object, so a caller must not take success as a
// sign that the out pointer was filled. The other two refuse with E_FAIL and leave it alone as
// well.
TEST_F(ConfEntryServiceMgrTest, OnlyTheServiceManagerAnswersExtensionQuestionsWithSuccess) {
    CJMComPtr<IConfEntryRichMediaMgr> spRichMedia;
    CJMComPtr<IConfEntryGroupDataReportMgr> spReports;
    ASSERT_EQ(m_spMgr->GetRichMediaMgr(&spRichMedia), S_OK);
    ASSERT_EQ(m_spMgr->GetGroupDataReportMgr(&spReports), S_OK);
    struct Case {
        const char* name;
        IUnknown* pObject;
        HRESULT hr;
    } cases[] = {
        {"service manager", m_spMgr.p(), S_OK},
        {"rich-media manager", spRichMedia.p(), E_FAIL},
        {"report manager", spReports.p(), E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJMComPtr<IJMExtensionProvider> spProvider = com::QueryTo<IJMExtensionProvider>(c.pObject);
        ASSERT_TRUE(spProvider);
        // Set anew for each row, so that a write in one row can't hide in the next.
        IUnknown* pOut = kPreset;
        EXPECT_EQ(spProvider->GetExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, &pOut), c.hr);
        EXPECT_EQ(pOut, kPreset) << "the out pointer is not written";
        CJMComPtr<IJMComponent> spComponent = com::QueryTo<IJMComponent>(c.pObject);
        ASSERT_TRUE(spComponent);
        EXPECT_TRUE(com::QueryTo<IProvideClassInfo>(c.pObject));
    }
}

// Goes through the module's exported entry point, as COM would. The object is also asked for the
// report manager's interface, and the refusal shows which of the managers this class id stands
// for.
TEST(ConfEntryClassTable, TheSharedClassIdGivesARichMediaManager) {
    CJMComPtr<IClassFactory> spFactory;
    ASSERT_EQ(DllGetClassObject(CLSID_ConfEntryRichMediaMgr, com::IidOf<IClassFactory>(), spFactory.ppv()), S_OK);
    CJMComPtr<IUnknown> spObject;
    ASSERT_EQ(spFactory->CreateInstance(nullptr, com::IidOf<IUnknown>(), spObject.ppv()), S_OK);
    EXPECT_TRUE(com::QueryTo<IConfEntryRichMediaMgr>(spObject.p()));
    EXPECT_FALSE(com::QueryTo<IConfEntryGroupDataReportMgr>(spObject.p()));

    CJMComPtr<IClassFactory> spServiceFactory;
    ASSERT_EQ(DllGetClassObject(CLSID_ConfEntryServiceMgr, com::IidOf<IClassFactory>(), spServiceFactory.ppv()), S_OK);
    CJMComPtr<IConfEntryServiceMgr> spService;
    EXPECT_EQ(spServiceFactory->CreateInstance(nullptr, com::IidOf<IConfEntryServiceMgr>(), spService.ppv()), S_OK);
}

// --- the group usage reports -----------------------------------------------------------------

constexpr DWORD kColleagueGroup = 30001;
// Deliberately not registered as a colleague group, so it gets the second set of ids.
constexpr DWORD kOtherGroup = 30002;

class ConfEntryGroupDataReportMgrTest : public folio::testkit::HostFixture {
protected:
    // The recorder is registered before the manager is made, and the one colleague group is
    // entered in the simulator. The destructor clears the simulator's groups again, as they live
    // outside the fixture.
    ConfEntryGroupDataReportMgrTest() {
        keelson::sim::SetColleagueGroup(kColleagueGroup, true);
        com::MakeObject(m_spRecorder);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_spRecorder->GetUnknown());
        com::MakeObject(m_spMgr);
    }
    ~ConfEntryGroupDataReportMgrTest() override { keelson::sim::ClearColleagueGroups(); }

    CJMComPtr<com::CComObjectNoLock<CReports>> m_spRecorder;
    CJMComPtr<com::CComObjectNoLock<CConfEntryGroupDataReportMgr>> m_spMgr;
};

TEST_F(ConfEntryGroupDataReportMgrTest, EachOperationSendsItsIdByColleagueGroup) {
    enum class Op { AppBox, RichMedia, PluginApp, Sidebar };
    // A row holds the arguments and the id expected for each kind of group. In the rows with ids
    // the second is 14 above the first: 0X800597D and 0X800598B, for example. Null in both means
    // that the values are accepted but nothing is sent.
    struct Case {
        Op op;
        DWORD a, b;  // start or app type (or the flag), share type
        LPCWSTR pszColleague;  // null: no report
        LPCWSTR pszOther;
    } cases[] = {
        {Op::AppBox, 1, 0, L"0X800597D", L"0X800598B"},
        {Op::AppBox, 2, 0, L"0X800597E", L"0X800598C"},
        {Op::AppBox, 6, 0, L"0X800597F", L"0X800598D"},
        {Op::AppBox, 4, 0, L"0X8005980", L"0X800598E"},
        {Op::AppBox, 9, 0, nullptr, nullptr},  // a whiteboard
        {Op::AppBox, 3, 1, nullptr, nullptr},
        {Op::AppBox, 0, 0, nullptr, nullptr},
        {Op::RichMedia, 1, 0, L"0X8005981", L"0X800598F"},
        {Op::RichMedia, 2, 7, L"0X8005982", L"0X8005990"},  // the share type only counts for shares
        {Op::RichMedia, 3, 3, L"0X8005983", L"0X8005991"},
        {Op::RichMedia, 3, 1, L"0X8005984", L"0X8005992"},
        {Op::RichMedia, 3, 7, nullptr, nullptr},  // a whiteboard share
        {Op::RichMedia, 4, 1, nullptr, nullptr},
        {Op::PluginApp, 1, 0, L"0X8005989", L"0X8005997"},
        {Op::PluginApp, 5, 0, L"0X8005989", L"0X8005997"},  // any non-zero flag
        {Op::PluginApp, 0, 0, L"0X800598A", L"0X8005998"},
        {Op::Sidebar, 1, 0, L"0X8005985", L"0X8005993"},
        {Op::Sidebar, 2, 0, L"0X8005986", L"0X8005994"},
        {Op::Sidebar, 3, 3, L"0X8005987", L"0X8005995"},
        {Op::Sidebar, 3, 1, L"0X8005988", L"0X8005996"},
        {Op::Sidebar, 3, 255, nullptr, nullptr},
        {Op::Sidebar, 0, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        for (DWORD dwGroup : {kColleagueGroup, kOtherGroup}) {
            SCOPED_TRACE(::testing::Message() << "op " << static_cast<int>(c.op) << " (" << c.a << ", " << c.b
                                              << ") in group " << dwGroup);
            m_spRecorder->reports.clear();
            // Preset to a failure, so a row whose operation is not dispatched below can't pass as
            // S_OK.
            HRESULT hr = E_UNEXPECTED;
            switch (c.op) {
                case Op::AppBox: hr = m_spMgr->ReportAppBoxStart(dwGroup, c.a); break;
                case Op::RichMedia: hr = m_spMgr->ReportRichMediaJoin(dwGroup, c.a, c.b); break;
                case Op::PluginApp: hr = m_spMgr->ReportPluginAppOpen(dwGroup, static_cast<BOOL>(c.a)); break;
                // Chat type 1 is the one that lets a sidebar join be reported; the test below
                // covers others.
                case Op::Sidebar: hr = m_spMgr->ReportSidebarJoin(dwGroup, 1, c.a, c.b); break;
            }
            EXPECT_EQ(hr, S_OK);
            const LPCWSTR pszExpected = dwGroup == kColleagueGroup ? c.pszColleague : c.pszOther;
            // Comparing whole lists demands exactly one report, or none at all. Unknown types
            // still return S_OK above, so the list is the only sign that nothing was sent.
            EXPECT_EQ(m_spRecorder->reports,
                      pszExpected != nullptr ? std::vector<std::wstring>{pszExpected} : std::vector<std::wstring>{});
        }
    }
}

// Start type 1 in this group would send 0X8005985 from a group chat, so the chat type alone is the
// cause of the silence. S_FALSE counts as success for SUCCEEDED, so a caller has to compare the
// code itself to notice.
TEST_F(ConfEntryGroupDataReportMgrTest, ASidebarJoinOutsideAGroupChatSendsNothing) {
    for (int nChatType : {0, 2, 3, -1}) {
        SCOPED_TRACE(nChatType);
        EXPECT_EQ(m_spMgr->ReportSidebarJoin(kColleagueGroup, nChatType, 1, 0), S_FALSE);
    }
    EXPECT_TRUE(m_spRecorder->reports.empty());
}

}  // namespace
