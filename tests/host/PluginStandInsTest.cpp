// The host's stand-ins for plug-in classes not built yet, and what the timeline says of them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ConfLogic.h"
#include "HostFixture.h"
#include "IConfBuddyEntry.h"
#include "IConfDiscEntry.h"
#include "IConfGroupEntry.h"
#include "IConfRelationAdapterMgr.h"
#include "IConfService.h"
#include "hearth/DataUtil.h"
#include "PluginStandIns.h"
#include "ConfStubs.h"
#include "TestObjects.h"

namespace {

using namespace hosttest;
using Line = std::pair<std::string, std::string>;

GUID GuidOf(const char* text) {
    GUID guid = GUID_NULL;
    com::ParseGuid(std::string(text), guid);
    return guid;
}

const char* const kAdapterMgrStandIn =
    "{E9511EBC-4393-47B1-A5FD-5DBC1B827E67} IConfRelationAdapterMgr is not in this build of the plug-in yet: the host "
    "stands in for it with a relation adapter manager whose adapters only send the application request of their chat "
    "kind";
const char* const kBuddyEntryStandIn =
    "{8A55BF76-0444-4C42-9563-9603D8CB77C3} IConfBuddyEntry is not in this build of the plug-in yet: the host stands "
    "in for it with a buddy entry that accepts with start type 7 through the conference service and tells the buddy";
const char* const kDiscEntryStandIn =
    "{4DFC3374-19E5-43DC-965E-1344166D5BCB} IConfDiscEntry is not in this build of the plug-in yet: the host stands "
    "in for it with a discussion entry that starts through the conference service";
const char* const kGroupEntryStandIn =
    "{9C012E27-3755-4099-A5C1-ED040FCF5E7E} IConfGroupEntry is not in this build of the plug-in yet: the host stands "
    "in for it with a group entry that lets everybody start and starts through the conference service";
const char* const kStateLogicStandIn =
    "{2150CB45-EE14-4E4F-AC09-32D404231481} IConfStateLogic is not in this build of the plug-in yet: the host stands "
    "in for it with a state logic that only takes the change to the audio state";

class PluginStandInsTest : public folio::testkit::HostFixture {
protected:
    // The plug-in's classes are the table's: none unless a test adds one.
    PluginStandInsTest() { UseClassObjectSource(m_table.Source()); }
    ~PluginStandInsTest() override { Core().Shutdown(); }

    std::vector<Line> Lines() const {
        std::vector<Line> out;
        for (const auto& line : const_cast<PluginStandInsTest*>(this)->Timeline().Lines())
            out.emplace_back(line.category, line.text);
        return out;
    }

    TestClassTable m_table;
};

TEST_F(PluginStandInsTest, TheTimelineSaysInPlainWordsWhatTheHostStandsInFor) {
    host::OfferPluginStandIns(Core());
    EXPECT_EQ(Lines(), (std::vector<Line>{
                           {"stand-in", kAdapterMgrStandIn},
                           {"service", "host service {E9511EBC-4393-47B1-A5FD-5DBC1B827E67} IConfRelationAdapterMgr "
                                       "(host stand-in)"},
                           {"stand-in", kBuddyEntryStandIn},
                           {"service", "host service {8A55BF76-0444-4C42-9563-9603D8CB77C3} IConfBuddyEntry (host stand-in)"},
                           {"stand-in", kDiscEntryStandIn},
                           {"service", "host service {4DFC3374-19E5-43DC-965E-1344166D5BCB} IConfDiscEntry (host stand-in)"},
                           {"stand-in", kGroupEntryStandIn},
                           {"service", "host service {9C012E27-3755-4099-A5C1-ED040FCF5E7E} IConfGroupEntry (host stand-in)"},
                           {"stand-in", kStateLogicStandIn},
                       }))
        << "finding out what the plug-in lacks creates nothing and reports no failure";

    // The session's creation of the class reaches the stand-in, named as such.
    CJMComPtr<IConfBaseLogic> spLogic;
    ASSERT_EQ(CoreInterface()->CreateObject(com::IidOf<IConfStateLogic>(), com::IidOf<IConfBaseLogic>(), spLogic.ppv()),
              S_OK);
    EXPECT_TRUE(com::QueryTo<IConfStateLogic>(spLogic.p()));
    EXPECT_EQ(Lines().back(), Line("object", "created {2150CB45-EE14-4E4F-AC09-32D404231481} IConfStateLogic (host "
                                             "stand-in) for {40BC1230-5C5B-4A67-AB77-E6661BCE1463} IConfBaseLogic"));
    CJMComPtr<IConfRelationAdapterMgr> spAdapterMgr;
    ASSERT_EQ(CoreInterface()->GetService(com::IidOf<IConfRelationAdapterMgr>(), spAdapterMgr.ppv()), S_OK);
    EXPECT_TRUE(spAdapterMgr);

    const std::size_t before = Lines().size();
    host::OfferPluginStandIns(Core());
    EXPECT_EQ(Lines().size(), before) << "offered once: a second start says nothing again";
}

TEST_F(PluginStandInsTest, NoStandInWhereThePluginHasTheClass) {
    m_table.Add(com::IidOf<IConfStateLogic>(), {"state logic", nullptr, nullptr, nullptr});
    // The plug-in's entries: two classes of its table, one service it already gives.
    m_table.Add(GuidOf("{AA09F3C6-7E10-4371-9C72-EB2C024768B5}"), {"buddy entry", nullptr, nullptr, nullptr});
    m_table.Add(GuidOf("{37F3AFC9-1CB8-4380-8BA7-D33486D2C6D2}"), {"group entry", nullptr, nullptr, nullptr});
    auto spAdapterMgr = MakeListener("adapter manager");
    Core().RegisterService(com::IidOf<IConfRelationAdapterMgr>(), static_cast<ITestListener*>(spAdapterMgr.p()));
    auto spDiscEntry = MakeListener("discussion entry");
    Core().RegisterService(com::IidOf<IConfDiscEntry>(), static_cast<ITestListener*>(spDiscEntry.p()));
    const std::size_t before = Lines().size();

    host::OfferPluginStandIns(Core());
    EXPECT_EQ(Lines().size(), before);
    EXPECT_TRUE(m_table.Journal().empty()) << "asking whether the class is there makes no object of it";
    CJMComPtr<ITestService> spLogic;
    ASSERT_EQ(CoreInterface()->CreateObject(com::IidOf<IConfStateLogic>(), com::IidOf<ITestService>(), spLogic.ppv()),
              S_OK);
    EXPECT_EQ(NameOf(spLogic), "state logic") << "the plug-in's own class is created";
}

// What the entries' stand-ins ask of the conference service.
class CRecordingService : public folio::test::CConfServiceStub {
public:
    std::vector<std::string> calls;
    HRESULT hrStart = S_OK;
    HRESULT STDMETHODCALLTYPE StartSession(tagConfSessionID csid, DWORD eStartType, IConfSession**, IJMData* pData,
                                           CConfParam*) override {
        BOOL bInvited = FALSE;
        if (pData != nullptr) pData->GetBool("bInvited", &bInvited);
        calls.push_back("start " + std::to_string(csid.dwUin) + "/" + std::to_string(csid.dwType) + " type " +
                        std::to_string(eStartType) + (bInvited ? " invited" : ""));
        return hrStart;
    }
    HRESULT STDMETHODCALLTYPE SendEmbedCmd(WORD wCmd, tagConfSessionID csid, IJMData*) override {
        calls.push_back("embed " + std::to_string(wCmd) + " to " + std::to_string(csid.dwUin));
        return S_OK;
    }
};

TEST_F(PluginStandInsTest, TheEntriesStartThroughTheConferenceService) {
    CJMComPtr<com::CComObjectNoLock<CRecordingService>> spService;
    ASSERT_EQ(com::MakeObject(spService), S_OK);
    Core().RegisterService(com::IidOf<IConfService>(), static_cast<IConfService*>(spService.p()));
    host::OfferPluginStandIns(Core());
    CJMComPtr<IConfBuddyEntry> spBuddy;
    CJMComPtr<IConfDiscEntry> spDisc;
    CJMComPtr<IConfGroupEntry> spGroup;
    ASSERT_EQ(CoreInterface()->GetService(com::IidOf<IConfBuddyEntry>(), spBuddy.ppv()), S_OK);
    ASSERT_EQ(CoreInterface()->GetService(com::IidOf<IConfDiscEntry>(), spDisc.ppv()), S_OK);
    ASSERT_EQ(CoreInterface()->GetService(com::IidOf<IConfGroupEntry>(), spGroup.ppv()), S_OK);

    INT nReason = -1;
    EXPECT_TRUE(spGroup->CanStart(30003, &nReason));
    EXPECT_EQ(nReason, 0);
    CJMComPtr<IJMData> spArgs = Util::Data::NewData();
    spArgs->SetBool("bInvited", TRUE);
    EXPECT_EQ(spGroup->StartConf(30003, 7, spArgs), S_OK);
    EXPECT_EQ(spDisc->StartDiscConf(40004, 2, nullptr), S_OK);
    EXPECT_EQ(spBuddy->AcceptBuddyConf(20002), S_OK);
    EXPECT_EQ(spService->calls, (std::vector<std::string>{"start 30003/3 type 7 invited", "start 40004/1 type 2",
                                                          "start 20002/2 type 7", "embed 1 to 20002"}));
    // A blocked accept tells the buddy nothing.
    spService->calls.clear();
    spService->hrStart = CONF_E_START_BLOCKED;
    EXPECT_EQ(spBuddy->AcceptBuddyConf(20002), CONF_E_START_BLOCKED);
    EXPECT_EQ(spService->calls, std::vector<std::string>{"start 20002/2 type 7"});
}

}  // namespace
