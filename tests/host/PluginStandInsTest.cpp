// The host's stand-ins for plug-in classes not built yet, and what the timeline says of them.
#include <gtest/gtest.h>

#include "ConfMemberList.h"
#include "ConfWindowCtrl.h"

#include <string>
#include <utility>
#include <vector>

#include "ConfLogic.h"
#include "HostFixture.h"
#include "ConfStubs.h"
#include "IConfBuddyEntry.h"
#include "IConfDiscEntry.h"
#include "IConfService.h"
#include "HostFrameworkObjects.h"
#include "zk/ToolbarObjects.h"
#include "PluginStandIns.h"
#include "TestObjects.h"

namespace {

using namespace hosttest;
using Line = std::pair<std::string, std::string>;


// The fixture puts a TestClassTable in the place of the plug-in's classes, so a test decides which
// classes the plug-in seems to have. The tests then call the host's offer functions and read the
// result from three sides: the timeline lines, the table's journal of created objects, and what
// the core hands out when asked for a class or service.
class PluginStandInsTest : public folio::testkit::HostFixture {
protected:
    // The plug-in's classes are the table's: none unless a test adds one.
    PluginStandInsTest() { UseClassObjectSource(m_table.Source()); }
    // Shut down in the body, where m_table still exists: the core takes its classes from that
    // table, and members are destroyed after the body has run.
    ~PluginStandInsTest() override { Core().Shutdown(); }

    // Reduces a timeline line to category and text, a pair that the test framework can compare and
    // print. The cast is there because Timeline() cannot be called on a const fixture.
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
    EXPECT_EQ(Lines(), std::vector<Line>{}) << "the plug-in has every class the host stood in for";

    const std::size_t before = Lines().size();
    host::OfferPluginStandIns(Core());
    EXPECT_EQ(Lines().size(), before) << "offered once: a second start says nothing again";
}

TEST_F(PluginStandInsTest, NoStandInWhereThePluginHasTheClass) {
    // The first field is the name that NameOf reads back from a created object; it is how the test
    // tells whose class was used.
    m_table.Add(com::IidOf<IJMCFMainWinCtrl>(), {"main control", nullptr, nullptr, nullptr});
    m_table.Add(com::IidOf<ICFMainWin>(), {"main window", nullptr, nullptr, nullptr});
    for (REFCLSID clsid : {CLSID_CFChatFrameQuickbarFaceBtn, CLSID_CFChatFrameQuickbarPictureBtn,
                           CLSID_CFChatFrameQuickbarScrCapBtn})
        m_table.Add(clsid, {"quick-bar button", nullptr, nullptr, nullptr});
    m_table.Add(com::IidOf<IJMCFToolbar>(), {"toolbar", nullptr, nullptr, nullptr});
    // Taken after the classes are added and before the offer, so the comparison covers just what
    // the offer writes.
    const std::size_t before = Lines().size();

    host::OfferPluginStandIns(Core());
    EXPECT_EQ(Lines().size(), before);
    EXPECT_TRUE(m_table.Journal().empty()) << "asking whether the class is there makes no object of it";
    CJMComPtr<ITestService> spControl;
    // Now an object is wanted, and the request has to reach the table's class, not something the
    // host put over it.
    ASSERT_EQ(CoreInterface()->CreateObject(com::IidOf<IJMCFMainWinCtrl>(), com::IidOf<ITestService>(),
                                            spControl.ppv()),
              S_OK);
    EXPECT_EQ(NameOf(spControl), "main control") << "the plug-in's own class is created";
}

// The member-list control, its item source, the end button's object, the whiteboard canvas,
// the annotation object and the web browser belong to the host's framework: offered as the
// host's even where the plug-in's build has a class of that id.
TEST_F(PluginStandInsTest, TheHostsOwnObjectsAreNeverStoodIn) {
    // A plug-in class under the member list's id is added on purpose, so the test can show that
    // the host's object wins over it.
    m_table.Add(com::IidOf<IZKMemberListCtrl>(), {"member list", nullptr, nullptr, nullptr});
    const GUID endButton = com::GuidFromText("{E80B5869-91D5-40E0-A777-E0DC242B8306}");
    host::OfferHostFrameworkObjects(Core());
    host::OfferPluginStandIns(Core());
    std::vector<std::string> hostLines;
    for (const auto& [category, text] : Lines()) {
        // The ids are searched by their first group of digits, which is enough to tell them apart
        // in a timeline line.
        for (const char* id : {"61BA68AD", "1287830B", "E80B5869"})
            EXPECT_FALSE(category == "stand-in" && text.find(id) != std::string::npos) << "never a stand-in: " << text;
        if (category == "host") hostLines.push_back(text);
    }
    // Text and order are compared exactly, so rewording a host line, adding an object or changing
    // the order of the offers means changing this list too.
    EXPECT_EQ(hostLines, (std::vector<std::string>{
                             "{E80B5869-91D5-40E0-A777-E0DC242B8306} end-button object: the host's own object, given "
                             "to the conference toolbar's end button",
                             "{61BA68AD-6F19-4B0C-840E-1F7AB6B8D191} IZKMemberListCtrl: the host's own object, a "
                             "member-list control that is a \"memberlist\" element and records its calls",
                             "{1287830B-4CFA-4F2F-86DD-4893169247C4} IConfMemListItemSource: the host's own object, an "
                             "item source that records what it is bound to",
                             "{2DAD721F-983A-4CEF-A33A-8D5FC30FBF40} whiteboard canvas: the host's own object, keeps "
                             "and draws the strokes of a whiteboard view",
                             "{4E94AAB1-62E8-4744-8971-D2C13221F596} annotation object: the host's own object, drawn "
                             "over a shared document or presentation",
                             "{AD413F7A-997E-48FE-80FA-457B2CD85A15} web browser: the host's own object, the embedded "
                             "web browser of the document view",
                         }));
    {
        // The smart pointers live in an inner block: when it ends they release their objects, and
        // the live count checked after it must fall from 1 to 0.
        CJMComPtr<IUnknown> spButton;
        // The button's GUID serves as both class id and interface id in this call. The settings
        // interface is then reached by a query on the result.
        ASSERT_EQ(CoreInterface()->CreateObject(endButton, endButton, spButton.ppv()), S_OK);
        EXPECT_EQ(host::LiveEndButtonObjects(), 1u);
        CJMComPtr<IZKEndButtonObject> spSettings = com::QueryTo<IZKEndButtonObject>(spButton.p());
        ASSERT_TRUE(spSettings);
        EXPECT_EQ(spSettings->SetSetting1(-1), S_OK);
        EXPECT_EQ(spSettings->SetSetting6(1), S_OK);
        std::vector<std::string> settings;
        // The category host object holds calls made on the objects; it differs from host, which
        // holds the lines written when they are offered.
        for (const auto& [category, text] : Lines())
            if (category == "host object") settings.push_back(text);
        EXPECT_EQ(settings, (std::vector<std::string>{"EndButton.SetSetting1 -1", "EndButton.SetSetting6 1"}))
            << "the settings go on the timeline as they are made";
        CJMComPtr<IZKMemberListCtrl> spList;
        ASSERT_EQ(CoreInterface()->CreateObject(com::IidOf<IZKMemberListCtrl>(), com::IidOf<IZKMemberListCtrl>(),
                                                spList.ppv()),
                  S_OK);
        // The journal is still empty after the list was created, although the table has a class
        // for that very id.
        EXPECT_TRUE(m_table.Journal().empty()) << "the host's list, not the plug-in's class";
        EXPECT_EQ(Core().Describe(com::IidOf<IZKMemberListCtrl>()),
                  "{61BA68AD-6F19-4B0C-840E-1F7AB6B8D191} IZKMemberListCtrl (host object)");
    }
    EXPECT_EQ(host::LiveEndButtonObjects(), 0u);
}

// The chat entries are the plug-in's own: the host stands in for none of them.
TEST_F(PluginStandInsTest, NoChatEntryIsStoodIn) {
    host::OfferPluginStandIns(Core());
    CJMComPtr<IConfBuddyEntry> spBuddy;
    CJMComPtr<IConfDiscEntry> spDisc;
    // Neither the empty table nor the host supplies the entry, so asking for the service must
    // fail; success would mean that something had stood in for it.
    EXPECT_NE(CoreInterface()->GetService(com::IidOf<IConfBuddyEntry>(), spBuddy.ppv()), S_OK);
    EXPECT_NE(CoreInterface()->GetService(com::IidOf<IConfDiscEntry>(), spDisc.ppv()), S_OK);
}

}  // namespace
