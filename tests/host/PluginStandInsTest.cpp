// The host's stand-ins for plug-in classes not built yet, and what the timeline says of them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ConfLogic.h"
#include "HostFixture.h"
#include "IConfRelationAdapterMgr.h"
#include "PluginStandIns.h"
#include "TestObjects.h"

namespace {

using namespace hosttest;
using Line = std::pair<std::string, std::string>;

const char* const kAdapterMgrStandIn =
    "{E9511EBC-4393-47B1-A5FD-5DBC1B827E67} IConfRelationAdapterMgr is not in this build of the plug-in yet: the host "
    "stands in for it with a relation adapter manager whose adapters only send the application request of their chat "
    "kind";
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
    auto spAdapterMgr = MakeListener("adapter manager");
    Core().RegisterService(com::IidOf<IConfRelationAdapterMgr>(), static_cast<ITestListener*>(spAdapterMgr.p()));
    const std::size_t before = Lines().size();

    host::OfferPluginStandIns(Core());
    EXPECT_EQ(Lines().size(), before);
    EXPECT_TRUE(m_table.Journal().empty()) << "asking whether the class is there makes no object of it";
    CJMComPtr<ITestService> spLogic;
    ASSERT_EQ(CoreInterface()->CreateObject(com::IidOf<IConfStateLogic>(), com::IidOf<ITestService>(), spLogic.ppv()),
              S_OK);
    EXPECT_EQ(NameOf(spLogic), "state logic") << "the plug-in's own class is created";
}

}  // namespace
