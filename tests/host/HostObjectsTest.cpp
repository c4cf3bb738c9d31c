// The host's own framework objects, and what the timeline says of them.
#include <gtest/gtest.h>

#include "ConfMemberList.h"
#include "ConfWindowCtrl.h"

#include <string>
#include <utility>
#include <vector>

#include "ConfLogic.h"
#include "HostFixture.h"
#include "ConfStubs.h"
#include "IConfService.h"
#include "HostFrameworkObjects.h"
#include "zk/ToolbarObjects.h"
#include "TestObjects.h"

namespace {

using namespace hosttest;
using Line = std::pair<std::string, std::string>;

// Offers the host's framework objects to a core whose class source is the plug-in's table, and
// checks which side answers. The test first puts a clashing class into the table, then offers the
// host's objects and creates two of them by id. The timeline shows what was offered and which
// settings were made, while the table's journal shows whether its class was used.
class HostObjectsTest : public folio::testkit::HostFixture {
protected:
    // The plug-in's classes are the table's: none unless a test adds one.
    HostObjectsTest() { UseClassObjectSource(m_table.Source()); }
    // The body of a destructor runs before the members are destroyed, so the core is shut down
    // while m_table, the source of its classes, still exists.
    ~HostObjectsTest() override { Core().Shutdown(); }

    // Copies the lines into category and text pairs that can be taken apart in a loop. The cast is
    // needed to call Timeline() from a const method, and the lines are just read.
    std::vector<Line> Lines() const {
        std::vector<Line> out;
        for (const auto& line : const_cast<HostObjectsTest*>(this)->Timeline().Lines())
            out.emplace_back(line.category, line.text);
        return out;
    }

    TestClassTable m_table;
};

// The member-list control, its item source, the end button's object, the whiteboard canvas,
// the annotation object and the web browser belong to the host's framework: offered as the
// host's even where the plug-in's build has a class of that id.
TEST_F(HostObjectsTest, TheHostsOwnObjectsAreOfferedWhateverThePluginHolds) {
    // Gives the table a class under the same id as the host's member list. Without this clash the
    // empty journal checked below would prove nothing.
    m_table.Add(com::IidOf<IZKMemberListCtrl>(), {"member list", nullptr, nullptr, nullptr});
    const GUID endButton = com::GuidFromText("{E80B5869-91D5-40E0-A777-E0DC242B8306}");
    host::OfferHostFrameworkObjects(Core());
    std::vector<std::string> hostLines;
    for (const auto& [category, text] : Lines()) {
        // The start of an id is enough to recognise it. A line of another category that holds
        // "61BA68AD" would mean that the object was also reported as something other than the
        // host's.
        for (const char* id : {"61BA68AD", "1287830B", "E80B5869"})
            EXPECT_FALSE(category != "host" && text.find(id) != std::string::npos) << "told as the host's: " << text;
        if (category == "host") hostLines.push_back(text);
    }
    // The comparison covers wording, order and number, so another host object, or a change in the
    // order of offering, must be entered here too.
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
        // The pointers live in this inner block. Its end releases the button, which is what lets
        // the live count fall from 1 to 0 afterwards.
        CJMComPtr<IUnknown> spButton;
        ASSERT_EQ(CoreInterface()->CreateObject(endButton, endButton, spButton.ppv()), S_OK);
        EXPECT_EQ(host::LiveEndButtonObjects(), 1u);
        CJMComPtr<IZKEndButtonObject> spSettings = com::QueryTo<IZKEndButtonObject>(spButton.p());
        ASSERT_TRUE(spSettings);
        EXPECT_EQ(spSettings->SetSetting1(-1), S_OK);
        EXPECT_EQ(spSettings->SetSetting6(1), S_OK);
        std::vector<std::string> settings;
        for (const auto& [category, text] : Lines())
            if (category == "host object") settings.push_back(text);
        // The -1 appears as a signed number, and the two lines stand in the order of the calls.
        EXPECT_EQ(settings, (std::vector<std::string>{"EndButton.SetSetting1 -1", "EndButton.SetSetting6 1"}))
            << "the settings go on the timeline as they are made";
        CJMComPtr<IZKMemberListCtrl> spList;
        ASSERT_EQ(CoreInterface()->CreateObject(com::IidOf<IZKMemberListCtrl>(), com::IidOf<IZKMemberListCtrl>(),
                                                spList.ppv()),
                  S_OK);
        EXPECT_TRUE(m_table.Journal().empty()) << "the host's list, not the plug-in's class";
        EXPECT_EQ(Core().Describe(com::IidOf<IZKMemberListCtrl>()),
                  "{61BA68AD-6F19-4B0C-840E-1F7AB6B8D191} IZKMemberListCtrl (host object)");
    }
    EXPECT_EQ(host::LiveEndButtonObjects(), 0u);
}

}  // namespace
