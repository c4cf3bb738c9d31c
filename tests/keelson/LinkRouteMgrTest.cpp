/*
 * Sends routes through a link route manager and checks which registered filters run, in what
 * order, and what the simulation records. Each filter writes its name into a journal shared by the
 * test, so the journal shows the order of the calls. The records belong to the simulation, not to
 * a test, and are therefore cleared before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/DataRouteFilterExt.h"
#include "keelson/LinkServiceSim.h"

namespace {

using Journal = std::vector<std::wstring>;

// A route filter that writes its name into the journal and may route again or set a behaviour.
class CFilter : public com::CComObjectRootEx, public IJMDataRouteFilterExt {
public:
    FOLIO_COM_MAP(CFilter, IJMDataRouteFilterExt)
    std::wstring name;
    Journal* pJournal = nullptr;
    ILinkRouteMgr* pRouteAgain = nullptr;
    HRESULT STDMETHODCALLTYPE OnRouteData(BSTR bsRoute, IJMData* pRouteData, IJMData* pBehavior) override {
        // Written before routing again, so a filter that was wrongly re-entered would show as a
        // second entry.
        pJournal->push_back(name);
        if (pBehavior != nullptr) pBehavior->SetBool("bMsgBehavior_ShowTip", TRUE);
        if (pRouteAgain != nullptr) pRouteAgain->Route(bsRoute, pRouteData, pBehavior, nullptr);
        return S_OK;
    }
};

class LinkRouteMgrTest : public folio::testkit::HostFixture {
protected:
    LinkRouteMgrTest() {
        keelson::sim::ClearLinkRecords();
        // S_FALSE is the answer this manager is to give; the tests look for it to tell the
        // manager's result from the S_OK of the filters.
        m_spMgr = com::QueryTo<ILinkRouteMgr>(keelson::sim::NewLinkRouteMgr(S_FALSE, CoreInterface()).p());
    }
    ~LinkRouteMgrTest() override {
        Core().Shutdown();
        keelson::sim::ClearLinkRecords();
    }
    // The returned pointer is not counted. It stays valid because m_filters holds a reference
    // until the test ends.
    CFilter* AddFilter(const std::wstring& name, LPCWSTR pszRoute, LPCWSTR pszLevel, LPCWSTR pszSubType) {
        CJMComPtr<com::CComObjectNoLock<CFilter>> spFilter;
        com::MakeObject(spFilter);
        spFilter->name = name;
        spFilter->pJournal = &m_journal;
        CJMComPtr<IJMData> spMatch = Util::Data::NewData();
        spMatch->SetString("route", pszRoute);
        spMatch->SetString("level", pszLevel);
        // Without this key the filter takes every sub type; with it, only an equal one.
        if (pszSubType != nullptr) spMatch->SetString("subtype", pszSubType);
        Core().RegisterExtension(com::IidOf<IJMDataRouteFilterExt>(), GUID_NULL, spMatch, spFilter->GetUnknown());
        m_filters.push_back(spFilter);
        return spFilter.p();
    }
    HRESULT Route(LPCWSTR pszRoute, LPCWSTR pszSubType, IJMData* pBehavior) {
        CJMComPtr<IJMData> spData = Util::Data::NewData();
        spData->SetString("subtype", pszSubType);
        CJMBSTR bsRoute(pszRoute);
        return m_spMgr->Route(bsRoute, spData, pBehavior, nullptr);
    }

    Journal m_journal;
    std::vector<CJMComPtr<com::CComObjectNoLock<CFilter>>> m_filters;
    CJMComPtr<ILinkRouteMgr> m_spMgr;
};

// The filters are added out of order, and levels compare as numbers: 60, 101, 200. Compared as
// text, "60" would come last. The filter at level 5 would run first if its sub type matched.
TEST_F(LinkRouteMgrTest, ARouteRunsTheMatchingFiltersByLevel) {
    AddFilter(L"late", L"group", L"200", nullptr);
    AddFilter(L"invites", L"group", L"101", L"ConfInvite");
    AddFilter(L"other route", L"buddy", L"1", nullptr);
    AddFilter(L"other sub type", L"group", L"5", L"Other");
    AddFilter(L"early", L"group", L"60", nullptr);
    CJMComPtr<IJMData> spBehavior = Util::Data::NewData();
    EXPECT_EQ(Route(L"group", L"ConfInvite", spBehavior), S_FALSE) << "the manager's answer";
    EXPECT_EQ(m_journal, (Journal{L"early", L"invites", L"late"}));
    BOOL bTip = FALSE;
    spBehavior->GetBool("bMsgBehavior_ShowTip", &bTip);
    EXPECT_TRUE(bTip) << "the filters share the behaviour bag";
    ASSERT_EQ(keelson::sim::RouteCalls().size(), 1u);
    EXPECT_EQ(keelson::sim::RouteCalls()[0].route, L"group");
}

TEST_F(LinkRouteMgrTest, AFilterThatRoutesAgainIsNotRunAgain) {
    AddFilter(L"again", L"strLinkRouteName", L"60", nullptr)->pRouteAgain = m_spMgr.p();
    EXPECT_EQ(Route(L"strLinkRouteName", L"", nullptr), S_FALSE);
    EXPECT_EQ(m_journal, (Journal{L"again"}));
    // The guard holds back only the filter; the nested call still reaches the manager and counts.
    EXPECT_EQ(keelson::sim::RouteCalls().size(), 2u) << "the inner route is recorded";
    EXPECT_EQ(Route(L"strLinkRouteName", L"", nullptr), S_FALSE);
    EXPECT_EQ(m_journal.size(), 2u) << "a later route runs the filters again";
}

TEST_F(LinkRouteMgrTest, PassOnRecordsTheBehavioursAsTheyStand) {
    CJMComPtr<IJMData> spBehavior = Util::Data::NewData();
    spBehavior->SetBool("bMsgBehavior_PlaySound", TRUE);
    spBehavior->SetBool("bMsgBehavior_AddTray", TRUE);
    CJMBSTR bsRoute(L"discuss");
    EXPECT_EQ(m_spMgr->PassOn(bsRoute, nullptr, spBehavior), S_OK);
    // Changed after the first call, whose record must still say TRUE: the values are taken when
    // PassOn runs. The second call has no bag, and its flags read as false.
    spBehavior->SetBool("bMsgBehavior_PlaySound", FALSE);
    EXPECT_EQ(m_spMgr->PassOn(bsRoute, nullptr, nullptr), S_OK);
    const auto calls = keelson::sim::PassOnCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].bPlaySound);
    EXPECT_TRUE(calls[0].bAddTray);
    EXPECT_FALSE(calls[0].bShowTip);
    EXPECT_FALSE(calls[0].bDispose);
    EXPECT_FALSE(calls[1].bPlaySound || calls[1].bAddTray);
}

}  // namespace
